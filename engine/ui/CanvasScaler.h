#pragma once

#include "engine/math/Vector2.h"
#include "engine/scene/Component.h"
#include "engine/scene/FieldList.h"

namespace Engine {

// Sets its canvas's scale factor before the canvas draws: ConstantPixelSize uses
// scaleFactor; ScaleWithScreenSize fits referenceResolution to the screen, blending the width
// and height ratios logarithmically by matchWidthOrHeight (0: match width, 1: height), so a
// panel made for 1080 x 1920 keeps its proportions on any phone. Main thread only.
class CanvasScaler : public Component {
public:
    enum class ScaleMode { ConstantPixelSize, ScaleWithScreenSize };
    ScaleMode uiScaleMode = ScaleMode::ConstantPixelSize;
    float scaleFactor = 1;
    Vector2 referenceResolution{800, 600};
    float matchWidthOrHeight = 0;

    static void DeclareFields(FieldList<CanvasScaler>& f) {
        f.Field("uiScaleMode", &CanvasScaler::uiScaleMode)
            .Field("scaleFactor", &CanvasScaler::scaleFactor)
            .Field("referenceResolution", &CanvasScaler::referenceResolution)
            .Field("matchWidthOrHeight", &CanvasScaler::matchWidthOrHeight);
    }

    // The factor for a screen of the given size in pixels.
    float ScaleFor(Vector2 screen) const;
    // Writes it into the canvas on the object (the UI renderer calls this).
    void Apply();
};

NLOHMANN_JSON_SERIALIZE_ENUM(CanvasScaler::ScaleMode,
                             {{CanvasScaler::ScaleMode::ConstantPixelSize, "ConstantPixelSize"},
                              {CanvasScaler::ScaleMode::ScaleWithScreenSize, "ScaleWithScreenSize"}})

}  // namespace Engine
