/*
 * Runs the SLAM side of the stream: it publishes parsed frames and keeps one pose tracker object
 * attached under the track target. Before a start or playback, an external connector, if there is
 * one, picks the pose source and with it the tracker template. AttachTracker then replaces the old
 * tracker and hands the new one's transform to the core manager. The remembered source,
 * cameraPoseSource_, is also updated by property writes and is sent out when a stream starts in
 * the Default run mode.
 */
#include "sdk/slam/VantrixSlamManager.h"

#include <typeinfo>

#include "engine/scene/Object.h"
#include "engine/scene/Template.h"
#include "sdk/color/VantrixColorManager.h"
#include "sdk/core/Utils.h"
#include "sdk/quillbex/ApiException.h"
#include "sdk/slam/ComponentVersion.h"
#include "sdk/slam/IExternalSlamConnector.h"
#include "sdk/slam/ITrackTargetFinder.h"
#include "sdk/streams/ManagerLog.h"
#include "sdk/tof/VantrixTofManager.h"

namespace Vantrix::V0::Slam {

void VantrixSlamManager::DeclareFields(Engine::FieldList<VantrixSlamManager>& f) {
    f.Field("autoStart", &VantrixSlamManager::autoStart);
    f.Field("trackerObject", &VantrixSlamManager::trackerObject);
}

VantrixSlamManager::VantrixSlamManager() {
    // ChooseTrackerFromConnector looks sources up here with at(), so a source without an entry
    // throws std::out_of_range.
    presetTrackers_ = {{Slam::CameraPoseSource::Gyro, "Prefabs/GyroPoseTracker"},
                       {Slam::CameraPoseSource::MainCamera, "Prefabs/MainCameraPoseTracker"},
                       {Slam::CameraPoseSource::InternalEngine, "Prefabs/KudanPoseTracker"}};
}

std::string_view VantrixSlamManager::Version() const { return ComponentVersion::version; }

void VantrixSlamManager::ParseChannel(const Quillbex::RawData& raw) {
    // The record is parsed before the store, so one that throws leaves the previous frame
    // published.
    data_.store(std::make_shared<const Slam::SlamData>(raw));
}

void VantrixSlamManager::ReadPlaybackProbe(Quillbex::Stream& player) {
    player.GetProperty<CameraPoseSourceProperty>();
}

void VantrixSlamManager::LogCallbackFailure(const std::exception& e) { Debug(Utils::FormatException(e)); }

bool VantrixSlamManager::FilterWrite(const Quillbex::IBaseProperty& value) {
    // Remembers the written source for the next BeforeStart; trackerObject and the attached
    // tracker stay as they are.
    if (const auto* source = dynamic_cast<const CameraPoseSourceProperty*>(&value))
        cameraPoseSource_ = source->cameraPoseSource;
    return true;
}

void VantrixSlamManager::BeforeStart(const Engine::Ref<Engine::GameObject>& trackTarget) {
    // Must come first: it may change both trackerObject, which AttachTracker loads, and the source
    // sent below.
    ChooseTrackerFromConnector();
    AttachTracker(trackTarget.get());
    if (Core().RuntimeSettings()->runMode == RunMode::Default) {
        auto source = std::make_shared<CameraPoseSourceProperty>();
        source->cameraPoseSource = cameraPoseSource_;
        SetProperty(source);
    }
}

void VantrixSlamManager::PlaybackExtra() {
    ChooseTrackerFromConnector();
    // With no target given, the new tracker names its own through ITrackTargetFinder.
    AttachTracker(nullptr);
}

void VantrixSlamManager::ChooseTrackerFromConnector() {
    std::vector<Engine::Component*> connectors;
    for (Engine::Component* c : Engine::Object::FindObjectsOfType<Engine::Component>())
        if (dynamic_cast<IExternalSlamConnector*>(c)) connectors.push_back(c);
    // Two connectors could name different sources, so neither is taken. Both callers choose before
    // attaching, so a tracker already in place survives this throw.
    if (connectors.size() >= 2) {
        Debug("[VantrixSlam] multiple external slam connectors are found.");
        throw Quillbex::ApiException(Quillbex::Status(Quillbex::ErrorLevel::Fail, Quillbex::ErrorCause::InvalidArgument));
    }
    // Without a connector, the source and the configured trackerObject keep their values.
    if (connectors.empty()) return;
    cameraPoseSource_ = dynamic_cast<IExternalSlamConnector*>(connectors.front())->GetCameraPoseSource();
    Debug("[VantrixSlam] cameraPoseSource updated to " + ToString(cameraPoseSource_) + " by " +
          ManagerLog::ClassName(typeid(*connectors.front())) + ".");
    trackerObject = presetTrackers_.at(cameraPoseSource_);
}

void VantrixSlamManager::AttachTracker(Engine::GameObject* trackTarget) {
    // The old tracker goes first, so two are never attached at once; if a later step throws, none
    // is attached and tracking stays off.
    DetachTracker();
    std::string error;
    auto tracker = trackerObject.empty() ? nullptr : Engine::Template::Load(trackerObject, error);
    if (!tracker)
        throw std::runtime_error("no pose tracker template" + (trackerObject.empty() ? std::string() : " '" + trackerObject + "': " + error));
    Engine::GameObject* object = tracker->Instantiate();
    if (!object) throw std::runtime_error("the pose tracker '" + trackerObject + "' could not be made");
    if (!trackTarget) {
        auto* finder = object->GetComponent<ITrackTargetFinder>();
        trackTarget = finder ? finder->GetTrackTarget() : nullptr;
    }
    if (!trackTarget) {
        // The instance is already in the scene by now and would be left there without an owner.
        Engine::Object::Destroy(object);
        throw std::runtime_error("the pose tracker '" + trackerObject + "' has no track target");
    }
    // Parented with no offset or turn, the tracker shares the target's position and rotation, so
    // its transform gives the core the camera's pose.
    object->transform().SetParent(&trackTarget->transform(), false);
    object->transform().localPosition(Engine::Vector3{0, 0, 0});
    object->transform().localRotation(Engine::Quaternion::identity());
    tracker_ = object;
    // The transform is set before the flag, and DetachTracker clears them in reverse, so the flag
    // is never on without a transform.
    Core().cameraPoseTracker = &object->transform();
    Core().autoTrackCameraPose = true;
}

void VantrixSlamManager::DetachTracker() {
    // Clears the core's raw pointer before the tracker is destroyed, so that it does not dangle;
    // the core itself may already be gone.
    if (VantrixManager* core = VantrixManager::Instance()) {
        core->autoTrackCameraPose = false;
        core->cameraPoseTracker = nullptr;
    }
    if (Engine::GameObject* tracker = tracker_.get()) Engine::Object::Destroy(tracker);
    tracker_ = nullptr;
}

// Delays the start according to which managers exist: with neither color nor ToF it waits for the
// next frame; with both, for two ends of frame and then the next frame.
Engine::Routine VantrixSlamManager::AutoStart() {
    if (Singleton<Color::VantrixColorManager>::Instantiated()) co_await Engine::WaitForEndOfFrame{};
    if (Singleton<Tof::VantrixTofManager>::Instantiated()) {
        co_await Engine::WaitForEndOfFrame{};
        co_await Engine::WaitForNextFrame{};
    } else {
        co_await Engine::WaitForNextFrame{};
    }
    // Fetched after the waits, because the manager may have gone in the meantime.
    if (VantrixSlamManager* instance = Instance()) instance->StartStream();
}

}  // namespace Vantrix::V0::Slam
