#include "app/main/StreamPlayer.h"

#include "engine/core/Console.h"
#include "sdk/color/VantrixColorManager.h"
#include "sdk/tof/VantrixTofManager.h"

namespace KvApp {
namespace {

using Vantrix::V0::Color::VantrixColorManager;
using Vantrix::V0::Tof::VantrixTofManager;

// Plays one recording on a manager; the reason when it does not play.
template <class Manager>
std::string Play(Manager* manager, const std::string& path, const char* what) {
    if (!manager) return std::string("the scene has no ") + what + " manager to play " + path;
    try {
        manager->StartPlayback(path);
    } catch (const std::exception& e) {
        return std::string("the ") + what + " manager cannot play " + path + ": " + e.what();
    }
    if (!manager->IsPlaying())
        return std::string("the ") + what + " manager could not start playing " + path +
               " (the SDK's log level file shows why)";
    Engine::Console::Log(std::string("kvar: the ") + what + " manager plays " + path);
    return {};
}

}  // namespace

void StreamPlayer::Awake() {
    // A recording stands in for the cameras: no live stream starts by itself.
    if (auto* tof = VantrixTofManager::Instance()) tof->autoStart = false;
    if (auto* color = VantrixColorManager::Instance()) color->autoStart = false;
}

void StreamPlayer::Start() {
    std::string failure;
    if (playTof) failure = Play(VantrixTofManager::Instance(), folder + "/tof", "ToF");
    if (playColor && failure.empty())
        failure = Play(VantrixColorManager::Instance(), folder + "/color", "colour");
    if (!failure.empty() && onFailure) onFailure(failure);
}

}  // namespace KvApp
