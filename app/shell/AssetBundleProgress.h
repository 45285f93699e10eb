#pragma once

#include "engine/scene/Component.h"
#include "engine/scene/FieldList.h"

namespace Common {

// The progress view of a menu entry: a bar filled to the progress and an optional background
// bar filled to the rest. The fills are kept here (the entry's images read them). Main thread.
class AssetBundleProgress : public Engine::Component {
public:
    bool hasBgBar = true;
    static void DeclareFields(Engine::FieldList<AssetBundleProgress>& f) {
        f.Field("hasBgBar", &AssetBundleProgress::hasBgBar);
    }

    void SetProgress(float p) {
        progressBarFill_ = p;
        if (hasBgBar) progressBgBarFill_ = 1.0f - p;
    }
    float progressBarFill() const { return progressBarFill_; }
    float progressBgBarFill() const { return progressBgBarFill_; }

private:
    float progressBarFill_ = 0.0f;
    float progressBgBarFill_ = 1.0f;
};

}  // namespace Common
