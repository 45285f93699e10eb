/*
 * Derives rectangles, positions and canvas matrices from anchors, pivot and size delta, recursing
 * up the parents to a canvas root or to a parent without a RectTransform. These results are not
 * cached, so a change to an ancestor shows at the next call. SyncWithTransform carries the
 * position over to the Transform and takes outside moves back.
 */
#include "engine/ui/RectTransform.h"

#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/ui/Canvas.h"

namespace Engine {

RectTransform* RectTransform::parentRectTransform() const {
    Transform* p = transform().parent();
    return p ? p->GetComponent<RectTransform>() : nullptr;
}

// A world-space canvas does not count, so its rectangle comes from its own fields.
bool RectTransform::IsCanvasRoot() const {
    const Canvas* c = GetComponent<Canvas>();
    return c && c->isRootCanvas() && c->renderMode != RenderMode::WorldSpace;
}

// The rectangle has the pivot at its origin. With a parent 400 wide, anchors 0.25 to 0.75 and
// sizeDelta.x 20, the width is 200 + 20; a centred pivot puts the left edge at -110. Without a
// parent rectangle sizeDelta is the whole size.
Rect RectTransform::rect() const {
    if (IsCanvasRoot()) {
        Vector2 s = GetComponent<Canvas>()->size();
        return {-s.x * 0.5f, -s.y * 0.5f, s.x, s.y};
    }
    const RectTransform* parent = parentRectTransform();
    const Rect p = parent ? parent->rect() : Rect();
    const Vector2 span = Vector2::Scale(anchorMax - anchorMin, p.size());
    const Vector2 size = span + sizeDelta;
    return {-pivot.x * size.x, -pivot.y * size.y, size.x, size.y};
}

// Gives the pivot's place relative to the parent's pivot: the point at the pivot's fraction
// between the anchors, plus anchoredPosition.
Vector2 RectTransform::PositionInParent() const {
    if (IsCanvasRoot()) return Vector2::zero();
    const RectTransform* parent = parentRectTransform();
    const Rect p = parent ? parent->rect() : Rect();
    const Vector2 lo = p.min() + Vector2::Scale(anchorMin, p.size());
    const Vector2 hi = p.min() + Vector2::Scale(anchorMax, p.size());
    return lo + Vector2::Scale(hi - lo, pivot) + anchoredPosition;
}

Quaternion RectTransform::localRotation() const { return transform().localRotation(); }
void RectTransform::localRotation(const Quaternion& q) { transform().localRotation(q); }

// x and y come from the anchors, not from the Transform, so the matrix is right even before
// SyncWithTransform has run.
Matrix4x4 RectTransform::ToCanvasMatrix() const {
    if (IsCanvasRoot()) return Matrix4x4::identity();
    const Transform& t = transform();
    const Vector2 pos = PositionInParent();
    const Matrix4x4 local = Matrix4x4::TRS({pos.x, pos.y, t.localPosition().z}, t.localRotation(),
                                           t.localScale());
    const RectTransform* parent = parentRectTransform();
    return parent ? parent->ToCanvasMatrix() * local : local;
}

void RectTransform::GetLocalCorners(Vector3 c[4]) const {
    const Rect r = rect();
    c[0] = {r.xMin(), r.yMin(), 0};
    c[1] = {r.xMin(), r.yMax(), 0};
    c[2] = {r.xMax(), r.yMax(), 0};
    c[3] = {r.xMax(), r.yMin(), 0};
}

void RectTransform::GetCanvasCorners(Vector3 c[4]) const {
    GetLocalCorners(c);
    const Matrix4x4 m = ToCanvasMatrix();
    for (int i = 0; i < 4; ++i) c[i] = m.MultiplyPoint3x4(c[i]);
}

void RectTransform::SyncWithTransform() {
    Transform& t = transform();
    Vector3 lp = t.localPosition();
    // A position differing from the last one written was moved by other code, so the difference
    // goes into anchoredPosition instead of being overwritten: 50 written and 65 found adds 15.
    // The first call has nothing to compare with.
    if (synced_ && (lp.x != lastWritten_.x || lp.y != lastWritten_.y))
        anchoredPosition += Vector2(lp.x - lastWritten_.x, lp.y - lastWritten_.y);
    const Vector2 pos = PositionInParent();
    t.localPosition({pos.x, pos.y, lp.z});
    lastWritten_ = pos;
    synced_ = true;
}

}  // namespace Engine
