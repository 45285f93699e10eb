#pragma once

#include "engine/math/Vector2.h"

namespace Engine {

class RectTransform;

// Screen points and UI elements of screen-space canvases (a camera canvas is placed where
// the overlay would be, so one mapping serves both). Main thread only.
class RectTransformUtility {
public:
    // The screen point (pixels, origin bottom-left) in the element's own space; false when
    // the element is not on a screen-space canvas or is turned edge-on.
    static bool ScreenPointToLocal(const RectTransform& rt, Vector2 screen, Vector2& local);
    // Whether the screen point lies inside the element's rectangle.
    static bool RectangleContainsScreenPoint(const RectTransform& rt, Vector2 screen);
    // The element-space point on the screen.
    static Vector2 LocalToScreenPoint(const RectTransform& rt, Vector2 local);
};

}  // namespace Engine
