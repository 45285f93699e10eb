#pragma once

#include <cstdint>
#include <optional>

#include "engine/math/Quaternion.h"
#include "engine/math/Vector2.h"

namespace Vantrix::V0 {

// The size and turn of a raw-image viewer (the depth, confidence and colour pictures in UI
// elements): pure functions shared by the ToF and the colour viewers. Sizes are UI units,
// rotations degrees about the element's z axis, aspect ratios width / height. Any thread.
class RawImageFitting {
public:
    // The parent's size as the turned picture sees it: sides swapped at 90 and 270 degrees.
    static Engine::Vector2 ParentSizeFor(Engine::Vector2 parentSize, std::int32_t rotation);

    // Fitting into the parent ("Maximize"): the largest size of `aspectRatio` inside the
    // parent's size as the turned picture sees it. Nothing when that size equals
    // `latestParentSize` (within float tolerance) and `force` is false, or when the aspect
    // ratio is not a positive number; otherwise `latestParentSize` takes the swapped size.
    static std::optional<Engine::Vector2> FitIntoParent(Engine::Vector2 parentSize,
                                                        std::int32_t rotation, float aspectRatio,
                                                        bool force,
                                                        Engine::Vector2& latestParentSize);

    // Keeping the element's height: (height x aspect ratio, height).
    static Engine::Vector2 KeepHeight(float height, float aspectRatio);

    // A turn of `degrees` about the z axis.
    static Engine::Quaternion RotationFor(std::int32_t degrees);

    // Width / height of a picture, or nothing when either side is not positive.
    static std::optional<float> AspectOf(std::int32_t width, std::int32_t height);
};

}  // namespace Vantrix::V0
