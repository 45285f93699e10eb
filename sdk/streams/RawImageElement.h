#pragma once

#include <cstdint>

#include "engine/math/Vector2.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/RectTransform.h"

namespace Vantrix::V0 {

// The UI element of a raw-image viewer (the depth, confidence, colour and camera viewers): its
// raw image, its rectangle and its parent's, the turn last applied and the parent size of the
// last fitting. Weak references: a destroyed part counts as missing. Main thread only.
class RawImageElement {
public:
    // Looks the parts up on the viewer's object (the parent's rectangle when there is a parent).
    void Find(const Engine::Component& viewer);

    // Turns the element by `degrees` about its z axis and remembers the turn.
    void Turn(std::int32_t degrees);
    // Turns it by the core manager's device orientation; nothing without a core manager.
    void TurnWithDevice();

    // Resizes the element (RawImageFitting): fitted into its parent with `maximize`, which
    // happens again only for a new parent size or with `force`; else keeping its height.
    void Fit(bool maximize, float aspectRatio, bool force);

    // The next fitting into the parent runs whatever the parent's size.
    void ForgetParentSize() { latestParentSize = {0.0f, 0.0f}; }

    Engine::Ref<Engine::RawImage> rawImage;
    Engine::Ref<Engine::RectTransform> parentRectTransform;
    Engine::Ref<Engine::RectTransform> rectTransform;
    // Parent size of the last fitting, after the swap for the turn.
    Engine::Vector2 latestParentSize{0.0f, 0.0f};
    // The turn last applied: 0, 90, 180 or 270 degrees.
    std::int32_t imageRotation = 0;
};

}  // namespace Vantrix::V0
