#pragma once

#include <cstdint>

#include "engine/scene/Ref.h"

namespace Engine {
class Component;
}

namespace Vantrix::V0 {

// The two cameras whose starts may wait for each other (the device's camera start order).
enum class StartCamera : std::int32_t { Tof = 0, Color = 1 };

// How the last start of a camera stream went.
enum class StartOutcome : std::int32_t { None = 0, Starting = 1, Started = 2, Failed = 3 };

// Beside the core manager's TofStarted and ColorStarted flags (which only tell success): per
// camera, the manager that starts it, how its last start went and how many starts it began,
// so that a start waiting for the other camera (CameraStartWait) can tell a start under way
// from one that failed, never began, or whose manager is gone. The ToF and colour managers
// write it; main thread only.
class StreamStartStatus {
public:
    // The manager of the camera registers itself (a new manager starts with no outcome and
    // no attempts) and unregisters when it goes; unregistering another manager does nothing.
    static void Attach(StartCamera camera, Engine::Component* manager);
    static void Detach(StartCamera camera, const Engine::Component* manager);
    // The registered manager exists and is active and enabled.
    static bool Present(StartCamera camera);

    // A start begins: Starting, one more attempt.
    static void Begin(StartCamera camera);
    // The start under way ends (nothing when none is under way).
    static void End(StartCamera camera, bool started);

    static StartOutcome Outcome(StartCamera camera);
    // Starts begun since the manager registered.
    static std::uint64_t Attempts(StartCamera camera);

private:
    struct Entry {
        Engine::Ref<Engine::Component> manager;
        StartOutcome outcome = StartOutcome::None;
        std::uint64_t attempts = 0;
    };
    static Entry& Of(StartCamera camera);
};

}  // namespace Vantrix::V0
