#include "app/main/StreamRecorder.h"

#include "engine/core/Console.h"
#include "sdk/quillbex/StreamProperties.h"

namespace KvApp {

using Vantrix::V0::Color::VantrixColorManager;
using Vantrix::V0::Tof::VantrixTofManager;

void StreamRecorder::Start() {
    VantrixTofManager::OnStreamStarted.Add({this, &StreamRecorder::TofStarted});
    VantrixColorManager::OnStreamStarted.Add({this, &StreamRecorder::ColorStarted});
}

void StreamRecorder::OnDestroy() {
    VantrixTofManager::OnStreamStarted.Remove({this, &StreamRecorder::TofStarted});
    VantrixColorManager::OnStreamStarted.Remove({this, &StreamRecorder::ColorStarted});
}

template <class Manager>
void StreamRecorder::Record(Manager& manager, bool enabled, const std::string& path,
                            const char* what) {
    try {
        auto stream = manager.IsPlaying() ? manager.StreamPlay() : manager.Stream();
        if (!stream) return;  // closed: the framework finished the recording with it
        auto record = std::make_shared<Quillbex::RecordProperty>();
        record->Enabled = enabled;
        record->Path = path;
        stream->SetProperty(record);
        if (enabled)
            Engine::Console::Log("kvar: recording the " + std::string(what) + " stream into " +
                                 path);
    } catch (const std::exception& e) {
        if (onFailure)
            onFailure(std::string("cannot ") + (enabled ? "record" : "finish the recording of") +
                      " the " + what + " stream into " + path + ": " + e.what());
    }
}

void StreamRecorder::TofStarted(VantrixTofManager* sender, std::shared_ptr<Engine::Texture2D>,
                                std::shared_ptr<Engine::Texture2D>,
                                std::shared_ptr<const Vantrix::V0::Tof::PointCloudData>) {
    if (tofRecording_ || !sender) return;
    tofRecording_ = true;
    Record(*sender, true, folder + "/tof", "ToF");
}

void StreamRecorder::ColorStarted(VantrixColorManager* sender, std::shared_ptr<Engine::Texture2D>) {
    if (colorRecording_ || !sender) return;
    colorRecording_ = true;
    Record(*sender, true, folder + "/color", "colour");
}

void StreamRecorder::OnApplicationQuit() {
    if (auto* tof = VantrixTofManager::Instance(); tof && tofRecording_)
        Record(*tof, false, folder + "/tof", "ToF");
    if (auto* color = VantrixColorManager::Instance(); color && colorRecording_)
        Record(*color, false, folder + "/color", "colour");
}

}  // namespace KvApp
