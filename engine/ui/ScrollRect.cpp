/*
 * Scrolls by changing the content's anchoredPosition and measures the result by bringing the
 * content's corners into the viewport's space. A drag feeds pointer movement to MoveBy and to
 * velocity_; after release, LateUpdate moves the content on by that velocity. Both paths end in
 * Clamp, which pushes the content back to the viewport's edges. LateUpdate then compares the
 * normalized position with the last one reported, so movement from any source reaches the
 * listeners.
 */
#include "engine/ui/ScrollRect.h"

#include <algorithm>
#include <cmath>

#include "engine/runtime/Time.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"

namespace Engine {

RectTransform* ScrollRect::View() const {
    if (RectTransform* v = viewport.get()) return v;
    return GetComponent<RectTransform>();
}

float ScrollRect::PixelsPerUnit() const {
    const Canvas* c = GetComponentInParent<Canvas>(true);
    if (!c) return 1;
    const float k = const_cast<Canvas*>(c)->rootCanvas()->scaleFactor;
    return k > 0 ? k : 1;
}

bool ScrollRect::ContentInView(Rect& out, Rect& view) const {
    RectTransform* c = content.get();
    RectTransform* v = View();
    if (!c || !v) return false;
    Vector3 corners[4];
    c->GetCanvasCorners(corners);
    const Matrix4x4 toView = v->ToCanvasMatrix().inverse();
    // The bounds start inside out so that the first corner sets them all. Taking the extremes of
    // four corners gives an upright box even for rotated content.
    float x0 = 1e30f, y0 = 1e30f, x1 = -1e30f, y1 = -1e30f;
    for (const Vector3& p : corners) {
        const Vector3 q = toView.MultiplyPoint3x4(p);
        x0 = std::min(x0, q.x), y0 = std::min(y0, q.y), x1 = std::max(x1, q.x), y1 = std::max(y1, q.y);
    }
    out = Rect::MinMaxRect(x0, y0, x1, y1);
    view = v->rect();
    return true;
}

void ScrollRect::MoveBy(Vector2 d) {
    RectTransform* c = content.get();
    if (!c) return;
    if (!horizontal) d.x = 0;
    if (!vertical) d.y = 0;
    c->anchoredPosition += d;
}

void ScrollRect::Clamp() {
    if (movementType == MovementType::Unrestricted) return;
    Rect cr, vr;
    if (!ContentInView(cr, vr)) return;
    Vector2 fix;
    auto axis = [](float cmin, float cmax, float vmin, float vmax) {
        if (cmax - cmin <= vmax - vmin) return vmax - cmax;  // smaller: keep it at the top / left
        // Content from 10 to 500 in a view from 0 to 200 leaves a gap at the low end and is
        // shifted by -10.
        if (cmin > vmin) return vmin - cmin;
        if (cmax < vmax) return vmax - cmax;
        return 0.0f;
    };
    fix.x = axis(cr.xMin(), cr.xMax(), vr.xMin(), vr.xMax());
    // The lambda lines up the high edges, which is the top for y but the right for x, so content
    // that fits across gets a shift to the left edge instead.
    if (cr.width <= vr.width) fix.x = vr.xMin() - cr.xMin();
    fix.y = axis(cr.yMin(), cr.yMax(), vr.yMin(), vr.yMax());
    if (fix.x != 0 || fix.y != 0) {
        MoveBy(fix);
        if ((fix.x != 0 && horizontal) || (fix.y != 0 && vertical)) {
            if (fix.x != 0) velocity_.x = 0;
            if (fix.y != 0) velocity_.y = 0;
        }
    }
}

Vector2 ScrollRect::normalizedPosition() const {
    Rect cr, vr;
    if (!ContentInView(cr, vr)) return {};
    auto axis = [](float cmin, float csize, float vmin, float vsize) {
        // Content that fits has no range to scroll, and returning here keeps the divisor below
        // above zero.
        if (csize <= vsize) return 0.0f;
        return std::clamp((vmin - cmin) / (csize - vsize), 0.0f, 1.0f);
    };
    return {axis(cr.xMin(), cr.width, vr.xMin(), vr.width), axis(cr.yMin(), cr.height, vr.yMin(), vr.height)};
}

void ScrollRect::normalizedPosition(Vector2 p) {
    Rect cr, vr;
    if (!ContentInView(cr, vr)) return;
    Vector2 d;
    // The inverse of the getter: with 300 units of overflow, p = 0.25 puts the content's low edge
    // 75 below the view's, and d is the distance from where it is now.
    if (cr.width > vr.width) d.x = (vr.xMin() - std::clamp(p.x, 0.0f, 1.0f) * (cr.width - vr.width)) - cr.xMin();
    if (cr.height > vr.height) d.y = (vr.yMin() - std::clamp(p.y, 0.0f, 1.0f) * (cr.height - vr.height)) - cr.yMin();
    MoveBy(d);
}

void ScrollRect::verticalNormalizedPosition(float v) { normalizedPosition({horizontalNormalizedPosition(), v}); }
void ScrollRect::horizontalNormalizedPosition(float v) { normalizedPosition({v, verticalNormalizedPosition()}); }

void ScrollRect::OnInitializePotentialDrag(PointerEventData&) { velocity_ = {}; }

void ScrollRect::OnBeginDrag(PointerEventData& e) {
    dragging_ = true;
    lastPosition_ = e.position;
    velocity_ = {};
}

void ScrollRect::OnDrag(PointerEventData& e) {
    if (!dragging_) return;
    // The pointer moves in pixels, the content in canvas units: at a scale factor of 2, 10 pixels
    // move it by 5.
    const Vector2 d = (e.position - lastPosition_) / PixelsPerUnit();
    lastPosition_ = e.position;
    MoveBy(d);
    const float dt = Time::unscaledDeltaTime();
    // Averaging with the previous velocity evens out uneven drag events. A zero dt gives no speed
    // to measure.
    if (dt > 0) velocity_ = Vector2::Lerp(velocity_, d / dt, 0.5f);
    // Comes after the velocity update, so that hitting an edge can cancel the speed just measured.
    Clamp();
}

void ScrollRect::OnEndDrag(PointerEventData&) { dragging_ = false; }

void ScrollRect::LateUpdate() {
    const float dt = Time::unscaledDeltaTime();
    if (!dragging_ && (velocity_.x != 0 || velocity_.y != 0)) {
        if (inertia) {
            MoveBy(velocity_ * dt);
            // The rate is the share of speed left after one second, and the power makes that
            // independent of frame length: two half-second steps at 0.135 leave 0.135, as one full
            // second does.
            velocity_ = velocity_ * std::pow(decelerationRate, dt);
            // The decay only approaches zero, so a crawl below one unit per second is ended here.
            if (velocity_.magnitude() < 1) velocity_ = {};
        } else {
            velocity_ = {};
        }
    }
    Clamp();
    const Vector2 p = normalizedPosition();
    if (p.x != lastReported_.x || p.y != lastReported_.y) {
        // The starting value of -1 lies outside 0..1, so the first pass records the position
        // without raising the event.
        const bool first = lastReported_.x < 0;
        lastReported_ = p;
        if (!first) onValueChanged.Invoke(p);
    }
}

}  // namespace Engine
