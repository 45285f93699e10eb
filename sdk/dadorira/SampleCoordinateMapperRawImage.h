#pragma once

#include <optional>

#include "engine/input/InputEvent.h"
#include "engine/scene/Coroutine.h"
#include "sdk/coordinate/CoordinateMapperRawImage.h"

namespace Vantrix::V0::DaDorira::Sample {

// The AR sample scenes' colour-to-depth view: the SDK view's fitting, mapping rule (32001 where
// no depth sample maps) and texture upload, run differently. It starts its routine once, when
// it first runs, and ignores enabling and disabling; the routine maps every frame from the
// first, straight from the ToF manager's current depth frame (no own copy), and then, with
// AutoRotation, turns the element with the device orientation the engine's input reports
// (portrait 270, upside down 90, landscape left 0, landscape right 180; face up, face down and
// unknown keep the last turn and are checked again next frame). The texture keeps the
// engine's default filtering. A failure of the mapping is logged and ends the routine.
// Main thread only.
class CoordinateMapperRawImage : public Coordinate::CoordinateMapperRawImage {
public:
    // One mapping of the current depth frame into the texture.
    void MapCurrentFrame();
    // Turns the element when the input reports a new portrait or landscape orientation.
    void PollOrientation();

    // The turn for an orientation, none for unknown, face up and face down.
    static std::optional<std::int32_t> RotationFor(Engine::DeviceOrientation orientation);

protected:
    void Awake() override;
    void OnEnable() override {}
    void OnDisable() override {}
    void Start() override;

private:
    Engine::Routine Run();

    std::optional<Engine::DeviceOrientation> latestOrientation;
};

}  // namespace Vantrix::V0::DaDorira::Sample
