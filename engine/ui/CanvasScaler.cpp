/*
 * Computes a canvas's scale factor from the screen size and writes it into the canvas on the same
 * object.
 */
#include "engine/ui/CanvasScaler.h"

#include <algorithm>
#include <cmath>

#include "engine/render/Screen.h"
#include "engine/ui/Canvas.h"

namespace Engine {

float CanvasScaler::ScaleFor(Vector2 screen) const {
    if (uiScaleMode == ScaleMode::ConstantPixelSize) return scaleFactor > 0 ? scaleFactor : 1;
    if (referenceResolution.x <= 0 || referenceResolution.y <= 0 || screen.x <= 0 || screen.y <= 0)
        return 1;
    const float w = std::log2(screen.x / referenceResolution.x);
    const float h = std::log2(screen.y / referenceResolution.y);
    const float m = std::clamp(matchWidthOrHeight, 0.0f, 1.0f);
    // Blending logarithms averages ratios evenly: width ratio 4 and height ratio 1 at 0.5 give 2,
    // not 2.5.
    return std::pow(2.0f, w + (h - w) * m);
}

void CanvasScaler::Apply() {
    auto* c = GetComponent<Canvas>();
    // World-space canvases keep their own factor, since their size does not come from the screen.
    if (!c || !isActiveAndEnabled() || c->renderMode == RenderMode::WorldSpace) return;
    c->scaleFactor = ScaleFor({static_cast<float>(Screen::width()), static_cast<float>(Screen::height())});
}

}  // namespace Engine
