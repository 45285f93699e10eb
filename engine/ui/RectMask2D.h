#pragma once

#include <functional>

#include "engine/math/Vector2.h"
#include "engine/render/Rect.h"
#include "engine/scene/Component.h"
#include "engine/scene/FieldList.h"

namespace Engine {

class Graphic;
class Mesh;
class RectTransform;

// Clips the graphics under its object to its rectangle (scroll views show their content
// through one): they draw and take touches only inside it. Masks nest. Clipping assumes the
// mask and the graphic are not turned against each other (the UI's lists and panels); a
// turned graphic is drawn unclipped. Main thread only.
class RectMask2D : public Component {
public:
    static void DeclareFields(FieldList<RectMask2D>&) {}

    // The clip rectangle of `g` in its own space from every enabled mask above it; false when
    // no mask applies.
    static bool ClipRectFor(const Graphic& g, Rect& clip);
    // Cuts the quads of a UI mesh (four vertices each, as the UI builds them) to `clip`.
    static void ClipQuads(Mesh& mesh, const Rect& clip);
    // Whether the screen point lies inside every mask above `g`.
    static bool PassesMasks(const Graphic& g, Vector2 screen);
};

}  // namespace Engine
