#pragma once

#include "engine/math/Vector2.h"

namespace Engine {

class Canvas;
class RectTransform;

// The canvas's layout pass: content size fitters and layout groups, children before parents
// for sizes, then parents before children for places. Run by the UI renderer before a canvas
// draws; call it yourself to read laid-out sizes within a frame. Main thread only.
class LayoutRebuilder {
public:
    static void ForceRebuildLayoutImmediate(RectTransform& root);
    static void Rebuild(Canvas& canvas);
    // What an element asks for: a layout element's override, a layout group's content, a
    // text's or image's preferred size, else its current size.
    static Vector2 PreferredSize(RectTransform& rt);
};

}  // namespace Engine
