/*
 * Applies the RawImageFitting results to a viewer's rectangle. Find comes first, because without a
 * rectangle nothing is turned or resized; Turn comes before Fit, which reads the stored turn to
 * choose the parent side that limits the size.
 */
#include "sdk/streams/RawImageElement.h"

#include "sdk/streams/RawImageFitting.h"
#include "sdk/core/VantrixManager.h"

namespace Vantrix::V0 {

void RawImageElement::Find(const Engine::Component& viewer) {
    rectTransform = viewer.GetComponent<Engine::RectTransform>();
    parentRectTransform = rectTransform ? rectTransform->parentRectTransform() : nullptr;
    rawImage = viewer.GetComponent<Engine::RawImage>();
}

void RawImageElement::Turn(std::int32_t degrees) {
    // Kept even when there is no rectangle to turn.
    imageRotation = degrees;
    if (Engine::RectTransform* rt = rectTransform.get())
        rt->localRotation(RawImageFitting::RotationFor(degrees));
}

void RawImageElement::TurnWithDevice() {
    if (VantrixManager* core = VantrixManager::Instance()) Turn(core->GetDeviceOrientation());
}

void RawImageElement::Fit(bool maximize, float aspectRatio, bool force) {
    Engine::RectTransform* rt = rectTransform.get();
    if (!rt) return;
    // Stays empty without a parent or when the fitting declines; the element then keeps its
    // present size.
    std::optional<Engine::Vector2> size;
    if (!maximize) {
        size = RawImageFitting::KeepHeight(rt->rect().height, aspectRatio);
    } else if (Engine::RectTransform* parent = parentRectTransform.get()) {
        const Engine::Rect r = parent->rect();
        size = RawImageFitting::FitIntoParent({r.width, r.height}, imageRotation, aspectRatio,
                                              force, latestParentSize);
    }
    if (size) rt->sizeDelta = *size;
}

}  // namespace Vantrix::V0
