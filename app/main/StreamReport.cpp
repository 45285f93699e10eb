#include "app/main/StreamReport.h"

#include <cstdio>
#include <string>

#include "app/main/ReportText.h"
#include "engine/core/Console.h"
#include "engine/runtime/Time.h"

namespace KvApp {
namespace {

using Vantrix::V0::Color::VantrixColorManager;
using Vantrix::V0::Tof::VantrixTofManager;

std::string Size(const std::shared_ptr<Engine::Texture2D>& texture) {
    return texture ? std::to_string(texture->width()) + "x" + std::to_string(texture->height())
                   : std::string("no picture");
}

}  // namespace

void StreamReport::Start() {
    VantrixTofManager::OnStreamStarted.Add({this, &StreamReport::TofStarted});
    VantrixTofManager::OnDetectStreamUnexpectedStop.Add({this, &StreamReport::TofStoppedUnexpectedly});
    VantrixColorManager::OnStreamStarted.Add({this, &StreamReport::ColorStarted});
    StartCoroutine(Report());
}

void StreamReport::OnDestroy() {
    VantrixTofManager::OnStreamStarted.Remove({this, &StreamReport::TofStarted});
    VantrixTofManager::OnDetectStreamUnexpectedStop.Remove({this, &StreamReport::TofStoppedUnexpectedly});
    VantrixColorManager::OnStreamStarted.Remove({this, &StreamReport::ColorStarted});
}

void StreamReport::TofStarted(VantrixTofManager*, std::shared_ptr<Engine::Texture2D> depth,
                              std::shared_ptr<Engine::Texture2D>,
                              std::shared_ptr<const Vantrix::V0::Tof::PointCloudData>) {
    Engine::Console::Log("[StreamReport] t=" + Fixed(Engine::Time::timeAsDouble()) +
                         "s ToF stream started, depth " + Size(depth));
}

void StreamReport::ColorStarted(VantrixColorManager* sender, std::shared_ptr<Engine::Texture2D> color) {
    // A packed colour texture exists for BGRA and RGB frames only; the luma texture has the
    // picture's size for every format.
    if (!color && sender) color = sender->YTexture();
    Engine::Console::Log("[StreamReport] t=" + Fixed(Engine::Time::timeAsDouble()) +
                         "s colour stream started, picture " + Size(color));
}

void StreamReport::TofStoppedUnexpectedly(VantrixTofManager*) {
    Engine::Console::Log("[StreamReport] t=" + Fixed(Engine::Time::timeAsDouble()) +
                         "s the ToF stream stopped unexpectedly");
}

Engine::Routine StreamReport::Report() {
    for (;;) {
        co_await Engine::WaitForSeconds{reportEverySeconds > 0 ? reportEverySeconds : 1.0f};
        std::string line = "[StreamReport] t=" + Fixed(Engine::Time::timeAsDouble()) + "s";
        if (auto* tof = VantrixTofManager::Instance()) {
            auto depth = tof->DepthData();
            line += " ToF " + Fixed(tof->FrameRate()) + " frames/s";
            if (depth) line += " (" + std::to_string(depth->Data().size()) + " depth samples)";
        }
        if (auto* color = VantrixColorManager::Instance()) {
            auto data = color->ColorData();
            line += ", colour " + Fixed(color->FrameRate()) + " frames/s";
            if (data) line += " (" + std::to_string(data->Data().size()) + " bytes)";
        }
        Engine::Console::Log(line);
    }
}

}  // namespace KvApp
