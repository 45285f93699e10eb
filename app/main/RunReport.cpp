/*
 * Logs the stages of a run as the engine calls in: the scene at Start, pauses, returns and the
 * quit. Start also launches a coroutine that describes the SDK once and then prints time and frame
 * count at intervals.
 */
#include "app/main/RunReport.h"

#include <cstdio>
#include <string>

#include "app/main/ReportText.h"
#include "engine/core/Console.h"
#include "engine/runtime/Time.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneManager.h"
#include "sdk/core/VantrixManager.h"

namespace KvApp {

void RunReport::Start() {
    Engine::Scene scene = Engine::SceneManager::GetActiveScene();
    Engine::Console::Log("[RunReport] scene \"" + scene.name() + "\" started with " +
                         std::to_string(scene.rootCount()) + " root objects at " +
                         std::to_string(Engine::Time::targetFrameRate()) + " frames per second");
    StartCoroutine(Report());
}

Engine::Routine RunReport::Report() {
    // The SDK is read a frame after Start, so the line depends less on which component of the
    // scene started first.
    co_await Engine::WaitForNextFrame{};
    if (auto* sdk = Vantrix::V0::VantrixManager::Instance()) {
        bool open = sdk->Stream() != nullptr;
        // There may be no profile, and a profile may lack a group name, which then prints as an
        // empty pair of quotes.
        auto capability = sdk->CurrentDeviceCapability();
        Engine::Console::Log(std::string("[RunReport] SDK ") + std::string(sdk->Version()) +
                             (open ? ": core stream open" : ": no core stream") +
                             (capability ? ", device profile of group \"" +
                                               capability->modelGroupName.value_or("") + "\""
                                         : std::string(", no device profile")));
    }
    for (;;) {
        // An interval of zero or less falls back to one second, which keeps the endless loop from
        // flooding the log. At 30 frames per second that is a line about every 30 frames.
        co_await Engine::WaitForSeconds{reportEverySeconds > 0 ? reportEverySeconds : 1.0f};
        Engine::Console::Log("[RunReport] t=" + Fixed(Engine::Time::timeAsDouble()) +
                             "s frame " + std::to_string(Engine::Time::frameCount()));
    }
}

void RunReport::OnApplicationPause(bool paused) {
    Engine::Console::Log(paused ? "[RunReport] app went to the background"
                                : "[RunReport] app came back");
}

void RunReport::OnApplicationQuit() {
    Engine::Console::Log("[RunReport] quit at t=" + Fixed(Engine::Time::timeAsDouble()) +
                         "s after " + std::to_string(Engine::Time::frameCount()) + " frames");
}

}  // namespace KvApp
