#pragma once

#include <optional>

#include "engine/math/Vector2.h"
#include "engine/render/Screen.h"
#include "engine/scene/Component.h"
#include "engine/scene/FieldList.h"
#include "engine/scene/Ref.h"
#include "engine/ui/RectTransform.h"

namespace Vantrix::V0::DaDorira::Sample {

// Turns a UI rectangle with the screen orientation: portrait 270 degrees with its width and
// height swapped, upside down 90 swapped, landscape right 180, anything else 0 (sizes as first
// noted). Checked every frame, so also in the first. Main thread only.
class RotateImage : public Engine::Component {
public:
    Engine::Ref<Engine::RectTransform> rectTransform;

    static void DeclareFields(Engine::FieldList<RotateImage>& f) { f.Field("rectTransform", &RotateImage::rectTransform); }

    // The angle and size for an orientation, given the noted size.
    static std::pair<float, Engine::Vector2> TurnFor(Engine::ScreenOrientation orientation, Engine::Vector2 noted);

protected:
    void Start() override;
    void Update() override;

private:
    std::optional<Engine::ScreenOrientation> last_;
    Engine::Vector2 noted_;
};

}  // namespace Vantrix::V0::DaDorira::Sample
