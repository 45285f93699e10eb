#pragma once

#include "engine/scene/Component.h"
#include "engine/scene/FieldList.h"
#include "engine/scene/Ref.h"
#include "engine/ui/Image.h"

namespace Common {

// The progress view of a menu entry: an image filled to the progress and an optional
// background image filled to the rest. Main thread.
class AssetBundleProgress : public Engine::Component {
public:
    Engine::Ref<Engine::UI::Image> progressBar;
    Engine::Ref<Engine::UI::Image> progressBgBar;
    static void DeclareFields(Engine::FieldList<AssetBundleProgress>& f);

    void SetProgress(float p);
    // The bars' fills (-1 for a missing bar).
    float progressFill() const;
    float backgroundFill() const;
};

}  // namespace Common
