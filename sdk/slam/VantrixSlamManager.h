#pragma once

#include <atomic>
#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "engine/core/Published.h"
#include "engine/scene/FieldList.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Ref.h"
#include "sdk/slam/SlamData.h"
#include "sdk/slam/SlamProperties.h"
#include "sdk/streams/StreamManager.h"

namespace Vantrix::V0::Slam {

// The SLAM stream "vantrix_slam_camera2_stream" (recordings on "player_slam_stream"): every
// frame's pose and tracking status as SlamData, on the shared scene-stream frame
// (StreamManager). Around it the pose trackers tie the main camera to the SDK: a tracker made
// from `trackerObject` hangs under the track target while the stream or a playback runs; in the
// Default run mode the core manager reports its pose to the framework, in MultiNode and during
// playback the trackers move the main camera to the stream's poses. An outside tracking system
// announces itself through IExternalSlamConnector and so chooses the pose source.
//
// Threads as StreamManager: frames are parsed on the framework's thread and published whole
// (a new SlamData per frame); everything else on the main thread. Failures: an ApiException of
// the framework, or of two external connectors, reaches the caller of StartStream or
// StartPlayback before anything starts; a record shorter than 29 bytes is logged at Debug
// ("[HANDLED] ...") and the previous SlamData stays.
class VantrixSlamManager
    : public StreamManager<VantrixSlamManager, Engine::Ref<Engine::GameObject>> {
public:
    using Base = StreamManager<VantrixSlamManager, Engine::Ref<Engine::GameObject>>;
    static constexpr std::string_view StreamKey = "vantrix_slam_camera2_stream";
    static constexpr std::string_view StreamPlayerKey = "player_slam_stream";

    // Editor-set: the tracker template's resource path ("Prefabs/GyroPoseTracker"); replaced by
    // the connector's source when one is found.
    std::string trackerObject;

    static void DeclareFields(Engine::FieldList<VantrixSlamManager>& f);

    VantrixSlamManager();

    std::string_view Version() const;
    // The newest frame; none before the first.
    std::shared_ptr<const Slam::SlamData> SlamData() const { return data_.load(); }
    Slam::CameraPoseSource CameraPoseSource() const { return cameraPoseSource_; }
    // Only changes the field.
    void CameraPoseSource(Slam::CameraPoseSource value) { cameraPoseSource_ = value; }
    bool AutoAssignTracker() const { return autoAssignTracker_; }
    // The tracker object while the stream or a playback runs, else null.
    Engine::GameObject* Tracker() const { return tracker_.get(); }
    // The tracker template of each pose source.
    const std::map<Slam::CameraPoseSource, std::string>& PresetTrackers() const { return presetTrackers_; }

    // A camera pose is answered by the core manager (its camera-pose cache), even without a
    // SLAM stream; other records as StreamManager.
    template <class P>
    std::shared_ptr<P> GetProperty() {
        return GetProperty<P>(std::make_shared<P>());
    }
    template <class P>
    std::shared_ptr<P> GetProperty(std::shared_ptr<P> value) {
        return GetProperty<P>(std::move(value), DefaultBufferSize<P>());
    }
    template <class P>
    std::shared_ptr<P> GetProperty(std::shared_ptr<P> value, std::size_t bufferSize) {
        if constexpr (std::is_same_v<P, CameraPoseProperty>) {
            if (!Streams().IsUnPaused() && !IsPlaying()) return nullptr;
            return Core().GetProperty<P>(std::move(value), bufferSize);
        } else {
            return Base::GetProperty<P>(std::move(value), bufferSize);
        }
    }

protected:
    void ParseChannel(const Quillbex::RawData& raw) override;
    void ReadPlaybackProbe(Quillbex::Stream& player) override;
    // Chooses the tracker from an external connector, attaches it under the target and, in the
    // Default run mode, writes the pose source.
    void BeforeStart(const Engine::Ref<Engine::GameObject>& trackTarget) override;
    void StopExtra() override { DetachTracker(); }
    void PlaybackExtra() override;
    // A written CameraPoseSourceProperty also sets the manager's pose source.
    bool FilterWrite(const Quillbex::IBaseProperty& value) override;
    void LogCallbackFailure(const std::exception& e) override;
    // Waits for the colour and ToF managers' first frames of work, then starts.
    Engine::Routine AutoStart() override;

private:
    void ChooseTrackerFromConnector();
    void AttachTracker(Engine::GameObject* trackTarget);
    void DetachTracker();

    Slam::CameraPoseSource cameraPoseSource_ = Slam::CameraPoseSource::Gyro;
    std::map<Slam::CameraPoseSource, std::string> presetTrackers_;
    bool autoAssignTracker_ = true;
    Engine::Ref<Engine::GameObject> tracker_;
    Engine::Published<const Slam::SlamData> data_;
};

}  // namespace Vantrix::V0::Slam
