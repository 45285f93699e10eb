#pragma once

#include "engine/math/Matrix4x4.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/render/Rect.h"
#include "engine/scene/Component.h"
#include "engine/scene/FieldList.h"

namespace Engine {

// The rectangle of a UI element, laid out in its parent's rectangle (the canvas for a top
// element): the anchors pick a part of the parent's rectangle (0..1 per axis), the size delta
// is added to the anchors' span, and the pivot (0..1 in the element) sits at the anchors'
// reference point plus the anchored position. Rotation and scale are those of the object's
// Transform, about the pivot. Units are canvas units (screen pixels / the canvas scale factor).
//
// The Transform's local x and y follow the layout: the UI pass writes them every frame, and a
// change made through the Transform between frames moves the anchored position by as much.
// Main thread only.
class RectTransform : public Component {
public:
    // Editor-set fields.
    Vector2 anchorMin{0.5f, 0.5f};
    Vector2 anchorMax{0.5f, 0.5f};
    Vector2 anchoredPosition{0.0f, 0.0f};
    Vector2 sizeDelta{100.0f, 100.0f};
    Vector2 pivot{0.5f, 0.5f};

    static void DeclareFields(FieldList<RectTransform>& f) {
        f.Field("anchorMin", &RectTransform::anchorMin)
            .Field("anchorMax", &RectTransform::anchorMax)
            .Field("anchoredPosition", &RectTransform::anchoredPosition)
            .Field("sizeDelta", &RectTransform::sizeDelta)
            .Field("pivot", &RectTransform::pivot);
    }

    // The element's rectangle in its own space (the pivot at the origin). For the object of a
    // root screen-space canvas: the canvas's size, centred.
    Rect rect() const;
    // The parent object's RectTransform, or null.
    RectTransform* parentRectTransform() const;

    Quaternion localRotation() const;
    void localRotation(const Quaternion& q);

    // The pivot's position in the parent's rectangle space.
    Vector2 PositionInParent() const;
    // Element space to the space of the root canvas (canvas units, its centre at the origin).
    Matrix4x4 ToCanvasMatrix() const;
    // Corners of rect() in element space and in the root canvas's space: bottom-left,
    // top-left, top-right, bottom-right.
    void GetLocalCorners(Vector3 corners[4]) const;
    void GetCanvasCorners(Vector3 corners[4]) const;

    // Brings the Transform's local x, y in line with the layout (see above).
    void SyncWithTransform();

private:
    bool IsCanvasRoot() const;

    bool synced_ = false;
    Vector2 lastWritten_;
};

}  // namespace Engine
