/*
 * Keeps one number, value_, and derives what is shown from it. Presses and drags become a 0..1
 * fraction of the fill area, which goes through normalizedValue to Set, where the value is
 * clamped, stored and announced. UpdateVisuals goes the other way, writing the fraction into the
 * anchors of fill and handle. It runs in every LateUpdate too, so changes to the public fields
 * show without a setter call.
 */
#include "engine/ui/Slider.h"

#include <algorithm>
#include <cmath>

#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RectTransformUtility.h"

namespace Engine {

float Slider::Clamp(float v) const {
    // minValue may be the larger one, while std::clamp needs its bounds in order.
    const float lo = std::min(minValue, maxValue), hi = std::max(minValue, maxValue);
    // std::clamp would let a NaN through, so it is replaced first.
    if (!std::isfinite(v)) v = lo;
    v = std::clamp(v, lo, hi);
    return wholeNumbers ? std::round(v) : v;
}

// Clamped on reading too, since the limits are public and may have changed after value_ was
// stored.
float Slider::value() const { return Clamp(value_); }

void Slider::Set(float v, bool notify) {
    const float nv = Clamp(v);
    // Keeps a drag that stays on one value from raising the event again, and stops a listener that
    // sets the same value from looping.
    if (nv == value_) return;
    value_ = nv;
    UpdateVisuals();
    if (notify) onValueChanged.Invoke(nv);
}

void Slider::value(float v) { Set(v, true); }
void Slider::SetValueWithoutNotify(float v) { Set(v, false); }

float Slider::normalizedValue() const {
    if (minValue == maxValue) return 0;
    // Reversed limits work because the signs cancel: from 10 to 0, a value of 4 gives -6 / -10 =
    // 0.6.
    return std::clamp((value() - minValue) / (maxValue - minValue), 0.0f, 1.0f);
}

void Slider::normalizedValue(float t) { value(minValue + (maxValue - minValue) * std::clamp(t, 0.0f, 1.0f)); }

void Slider::UpdateFromPointer(const PointerEventData& e) {
    RectTransform* area = nullptr;
    // The parent is measured because the fill's own rectangle changes with the value.
    if (RectTransform* f = fillRect.get()) area = f->parentRectTransform();
    if (!area) area = GetComponent<RectTransform>();
    if (!area) return;
    Vector2 p;
    if (!RectTransformUtility::ScreenPointToLocal(*area, e.position, p)) return;
    const Rect r = area->rect();
    const bool horizontal = direction == Direction::LeftToRight || direction == Direction::RightToLeft;
    const float len = horizontal ? r.width : r.height;
    if (len <= 0) return;
    float t = horizontal ? (p.x - r.xMin()) / len : (p.y - r.yMin()) / len;
    // t was measured from the left or bottom; for a right-to-left slider, 0.2 from the left means
    // 0.8.
    if (direction == Direction::RightToLeft || direction == Direction::TopToBottom) t = 1 - t;
    normalizedValue(t);
}

void Slider::OnPointerDown(PointerEventData& e) {
    Selectable::OnPointerDown(e);
    if (IsInteractable()) UpdateFromPointer(e);
}

void Slider::OnInitializePotentialDrag(PointerEventData&) {}
void Slider::OnBeginDrag(PointerEventData&) {}
void Slider::OnDrag(PointerEventData& e) {
    if (IsInteractable()) UpdateFromPointer(e);
}
void Slider::OnEndDrag(PointerEventData&) {}

void Slider::Start() { UpdateVisuals(); }

void Slider::LateUpdate() {
    Selectable::LateUpdate();
    UpdateVisuals();
}

void Slider::UpdateVisuals() {
    const float t = normalizedValue();
    const bool horizontal = direction == Direction::LeftToRight || direction == Direction::RightToLeft;
    const bool reverse = direction == Direction::RightToLeft || direction == Direction::TopToBottom;
    const int axis = horizontal ? 0 : 1;
    auto set = [axis](Vector2& v, float x) { (axis == 0 ? v.x : v.y) = x; };
    if (RectTransform* f = fillRect.get()) {
        // Starting from the present anchors leaves the other axis alone. At t = 0.3 the fill spans
        // 0 to 0.3, or 0.7 to 1 when reversed.
        Vector2 lo = f->anchorMin, hi = f->anchorMax;
        set(lo, reverse ? 1 - t : 0);
        set(hi, reverse ? 1 : t);
        f->anchorMin = lo;
        f->anchorMax = hi;
    }
    if (RectTransform* h = handleRect.get()) {
        // Both anchors meet in one point on the slider's axis, so the handle moves without
        // stretching.
        Vector2 lo = h->anchorMin, hi = h->anchorMax;
        set(lo, reverse ? 1 - t : t);
        set(hi, reverse ? 1 - t : t);
        h->anchorMin = lo;
        h->anchorMax = hi;
    }
}

}  // namespace Engine
