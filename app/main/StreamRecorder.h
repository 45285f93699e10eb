#pragma once

#include <functional>
#include <memory>
#include <string>

#include "engine/render/Texture2D.h"
#include "engine/scene/Component.h"
#include "sdk/color/VantrixColorManager.h"
#include "sdk/tof/VantrixTofManager.h"

namespace KvApp {

// `kvar --record DIR`: records the run's ToF and colour streams as the framework does, through
// the SDK's RecordProperty: when a manager's stream starts (live, or a playback), it asks the
// framework to record that stream into `folder` + "/tof" or "/color" (phone paths, which must
// not exist yet), and when the app quits it asks it to finish them. Only the first start of
// each stream is recorded. Main thread; created by the boot code.
class StreamRecorder : public Engine::Component {
public:
    // The phone folder of the recording.
    std::string folder;

    // Told why a recording could not be started or finished (main thread).
    std::function<void(const std::string&)> onFailure;

protected:
    void Start() override;
    void OnApplicationQuit() override;
    void OnDestroy() override;

private:
    void TofStarted(Vantrix::V0::Tof::VantrixTofManager* sender,
                    std::shared_ptr<Engine::Texture2D> depth,
                    std::shared_ptr<Engine::Texture2D> confidence,
                    std::shared_ptr<const Vantrix::V0::Tof::PointCloudData> pointCloud);
    void ColorStarted(Vantrix::V0::Color::VantrixColorManager* sender,
                      std::shared_ptr<Engine::Texture2D> color);
    // Writes the record property to the manager's running stream (its player stream while it
    // plays); a refusal becomes the failure.
    template <class Manager>
    void Record(Manager& manager, bool enabled, const std::string& path, const char* what);

    bool tofRecording_ = false, colorRecording_ = false;
};

}  // namespace KvApp
