/*
 * Computes sizes and turns for a picture from plain values, touching no UI object. The one thing
 * remembered between calls is latestParentSize, which the caller holds and passes in again.
 */
#include "sdk/streams/RawImageFitting.h"

#include <cmath>

#include "engine/math/Mathf.h"
#include "engine/math/Vector3.h"

namespace Vantrix::V0 {

Engine::Vector2 RawImageFitting::ParentSizeFor(Engine::Vector2 parentSize, std::int32_t rotation) {
    if (rotation == 90 || rotation == 270) return {parentSize.y, parentSize.x};
    return parentSize;
}

std::optional<Engine::Vector2> RawImageFitting::FitIntoParent(Engine::Vector2 parentSize,
                                                              std::int32_t rotation,
                                                              float aspectRatio, bool force,
                                                              Engine::Vector2& latestParentSize) {
    // The negated comparison also catches NaN, while infinity needs its own test.
    if (!(aspectRatio > 0.0f) || !std::isfinite(aspectRatio)) return std::nullopt;
    Engine::Vector2 size = ParentSizeFor(parentSize, rotation);
    if (!force && Engine::Mathf::Approximately(latestParentSize.x, size.x) &&
        Engine::Mathf::Approximately(latestParentSize.y, size.y))
        return std::nullopt;
    // Stored before the shrinking below, so the next call compares parent size with parent size.
    latestParentSize = size;
    // A 1080 x 1920 parent at 1.333 has ratio 0.5625, so the width stays and the height becomes
    // 1080 / 1.333 = 810.2.
    if (size.x / size.y > aspectRatio)
        size.x = size.y * aspectRatio;
    else
        size.y = size.x / aspectRatio;
    return size;
}

Engine::Vector2 RawImageFitting::KeepHeight(float height, float aspectRatio) {
    return {height * aspectRatio, height};
}

Engine::Quaternion RawImageFitting::RotationFor(std::int32_t degrees) {
    return Engine::Quaternion::AngleAxis(static_cast<float>(degrees), Engine::Vector3::forward());
}

std::optional<float> RawImageFitting::AspectOf(std::int32_t width, std::int32_t height) {
    if (width <= 0 || height <= 0) return std::nullopt;
    // Integer division would turn 320 / 240 into 1 instead of 1.333.
    return static_cast<float>(width) / static_cast<float>(height);
}

}  // namespace Vantrix::V0
