#pragma once

#include <cstdint>
#include <limits>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "engine/runtime/Event.h"
#include "engine/scene/FieldList.h"
#include "engine/scene/Ref.h"
#include "engine/scene/Transform.h"
#include "sdk/core/CoreProperties.h"
#include "sdk/core/DeviceProfiles.h"
#include "sdk/core/IStreamStoppable.h"
#include "sdk/core/Logger.h"
#include "sdk/core/SdkLog.h"
#include "sdk/core/Singleton.h"

#include "sdk/quillbex/Core.h"
#include "sdk/quillbex/Stream.h"

namespace Vantrix::V0 {

enum class CameraStartOrder : std::int32_t { Default = 0, ColorToDepth = 1, DepthToColor = 2 };
KVAR_ENUM_TEXT(CameraStartOrder, Default, ColorToDepth, DepthToColor)

// Flags of the orientations the app enables.
enum class EnabledOrientation : std::int32_t {
    Portrait = 1,
    PortraitUpsideDown = 2,
    LandscapeLeft = 4,
    LandscapeRight = 8,
};

// Orientation codes as the framework and the platform exchange them.
namespace OrientationCode {
inline constexpr std::int32_t Unknown = 0, Portrait = 1, PortraitUpsideDown = 2,
                              LandscapeLeft = 3, LandscapeRight = 4, FaceUp = 5, FaceDown = 6;
}

// The core of the depth SDK: one scene component, kept across scene changes, that owns the
// framework session and the core stream "vantrix_stream", chooses the device profile, prepares
// the framework's configuration files, keeps the orientation and camera-pose caches, and
// pauses, resumes and disposes the component managers registered with it. Everything runs on
// the main thread; the static orientation events may be subscribed to from any thread.
class VantrixManager : public Singleton<VantrixManager> {
public:
    static constexpr std::string_view DeviceAttributesFileName = DeviceProfiles::DeviceAttributesFileName;
    static constexpr std::string_view SpecialDeviceAttributesFilePath =
        DeviceProfiles::SpecialDeviceAttributesFilePath;
    static constexpr std::string_view StreamKey = "vantrix_stream";

    // The SDK-wide logger.
    static std::shared_ptr<const ::Vantrix::V0::Logger> Logger() { return SdkLog::Current(); }

    // (previous code, new code), raised on the main thread once the change is known.
    using OnScreenRotationChangedEvent = Engine::Event<void(std::int32_t, std::int32_t)>;
    using OnDeviceRotationChangedEvent = Engine::Event<void(std::int32_t, std::int32_t)>;
    static inline OnScreenRotationChangedEvent OnScreenOrientationUpdated;
    static inline OnDeviceRotationChangedEvent OnDeviceOrientationUpdated;

    // Editor-set fields (the values of a new component).
    bool connectionExists = true;
    bool autoTrackCameraPose = false;
    Engine::Ref<Engine::Transform> cameraPoseTracker;
    std::uint32_t cameraPoseUpdateIntervalMsOnEditorDebbug = 66;
    std::uint32_t deviceOrientationUpdateIntervalMs = 66;
    std::uint32_t deviceOrientationUpdateIntervalMsOnEditorDebbug = 500;
    std::int32_t EnabledOrientations = 0;
    // The camera-permission wait checks again after this pause (real milliseconds) and gives
    // up after this many checks, so a refusal for good cannot hang the app.
    std::uint32_t permissionCheckPauseMs = 10;
    std::uint32_t permissionMaxChecks = 3000;
    std::shared_ptr<RuntimeSettingsProperty> runtimeSettings = std::make_shared<RuntimeSettingsProperty>();

    static void DeclareFields(Engine::FieldList<VantrixManager>& f);

    ~VantrixManager() override;

    std::string_view Version() const;

    // The core stream, opened on first access: camera-permission wait, device profiles,
    // configuration files, session, stream, device capability. A failure is logged once and
    // the manager then has no core stream for its lifetime (null).
    std::shared_ptr<Quillbex::Stream> Stream();
    // The framework session, created on first access after the profile check and the
    // configuration files. Throws when it cannot be created; the next access tries again.
    Quillbex::Core& QuillbexCore();

    // The runtime settings record (the same object each time). On desktop and editor builds
    // the first read switches it to MultiNode.
    std::shared_ptr<RuntimeSettingsProperty> RuntimeSettings();
    // Read once from the device attributes; Default until then.
    ::Vantrix::V0::CameraStartOrder CameraStartOrder();

    bool TofStarted() const { return tofStarted_; }
    void TofStarted(bool value) { tofStarted_ = value; }
    bool ColorStarted() const { return colorStarted_; }
    void ColorStarted(bool value) { colorStarted_ = value; }
    bool TofAutoStart() const { return tofAutoStart_; }
    void TofAutoStart(bool value) { tofAutoStart_ = value; }
    bool ColorAutoStart() const { return colorAutoStart_; }
    void ColorAutoStart(bool value) { colorAutoStart_ = value; }
    bool WasPaused() const { return wasPaused_; }
    ConfigSource GetConfigSource() const { return configSource_; }
    // The device capability record the profile check made (null when no profile was found).
    std::shared_ptr<DeviceCapabilityProperty> CurrentDeviceCapability() const { return currentDeviceCapability_; }

    // Core property access. The orientation and camera-pose records are served from their
    // caches, which are filled through the core stream; other reads go through the core stream
    // (a fresh record, or the caller's, when the stream is not available or connectionExists
    // is off). Framework refusals and
    // undecodable replies reach the caller.
    template <class T>
    std::shared_ptr<T> GetProperty();
    template <class T>
    std::shared_ptr<T> GetProperty(std::shared_ptr<T> value);
    template <class T>
    std::shared_ptr<T> GetProperty(std::shared_ptr<T> value, std::size_t bufferSize);
    // A camera pose record becomes the pose cache itself; then the record is written through
    // the core stream when connectionExists is set.
    template <class T>
    void SetProperty(std::shared_ptr<T> value);
    std::vector<std::string> GetPropertyList();

    // Instance forwarders of the static orientation events.
    void OnDeviceOrientationChanged(OnDeviceRotationChangedEvent::Handler h) { OnDeviceOrientationUpdated.Add(std::move(h)); }
    void RemoveOnDeviceOrientationChanged(const OnDeviceRotationChangedEvent::Handler& h) { OnDeviceOrientationUpdated.Remove(h); }
    void OnScreenOrientationChanged(OnScreenRotationChangedEvent::Handler h) { OnScreenOrientationUpdated.Add(std::move(h)); }
    void RemoveOnScreenOrientationChanged(const OnScreenRotationChangedEvent::Handler& h) { OnScreenOrientationUpdated.Remove(h); }

    // Rotation in degrees of the last pushed orientation (Portrait 270, PortraitUpsideDown 90,
    // LandscapeLeft 0, LandscapeRight 180; other codes repeat the last value, 0 at first).
    std::int32_t GetDeviceOrientation();
    std::int32_t GetDeviceImageRotation() { return GetDeviceOrientation(); }
    std::int32_t GetScreenOrientation();
    std::int32_t GetScreenImageRotation() { return GetScreenOrientation(); }

    // Pushes the pose cache when pose tracking is on in Default mode.
    void ForceUpdateCameraPose();

    // Copies the framework's configuration files and gives it its search path.
    void SetQuillbexFilePath();

    // Component managers, paused, resumed and disposed in registration order. A manager that
    // is an engine object and has been destroyed is skipped.
    void AddSubManager(IStreamStoppable* subManager);
    void RemoveSubManager(IStreamStoppable* subManager);
    void StopStreams();
    void StartStreams();

    void CloseStream();
    // Drops every orientation listener and closes the core stream.
    void Dispose();

protected:
    void Start() override;
    void Update() override;
    void OnApplicationPause(bool paused) override;
    void OnDestroy() override;

private:
    struct SubManager {
        IStreamStoppable* manager;
        Engine::Ref<Engine::Object> owner;  // empty when the manager is no engine object
        bool isObject;
        bool Alive() const { return !isObject || static_cast<bool>(owner); }
    };

    void WaitForPermissions();
    Engine::Routine RequestPermissions();
    Engine::Routine ResumeApp();
    bool MultiNode();
    std::shared_ptr<DeviceOrientationsProperty> ReadOrientationCache();
    std::shared_ptr<CameraPoseProperty> ReadCameraPose();
    void TrackCameraPose();
    void PushOrientations();
    void PollOrientations();
    double NowMs() const;
    template <class T>
    static constexpr std::size_t DefaultBufferSize(bool withValue);

    bool streamOpenErrorOccured_ = false;
    std::shared_ptr<Quillbex::Stream> stream_;
    std::unique_ptr<Quillbex::Core> quillbexCore_;
    std::shared_ptr<DeviceCapabilityProperty> currentDeviceCapability_;
    ConfigSource configSource_ = ConfigSource::None;

    double prevCameraPoseUpdatedMs_ = -std::numeric_limits<double>::infinity();
    std::shared_ptr<CameraPoseProperty> cameraPoseCache_ = std::make_shared<CameraPoseProperty>();
    bool runtimeSettingsInitialized_ = false;
    double prevDeviceOrientationsUpdatedMs_ = -std::numeric_limits<double>::infinity();
    std::shared_ptr<DeviceOrientationsProperty> currentDeviceOrientation_ =
        std::make_shared<DeviceOrientationsProperty>();

    std::vector<SubManager> subManagers_;
    bool cameraStartOrderNotLoaded_ = true;
    ::Vantrix::V0::CameraStartOrder cameraStartOrder_ = ::Vantrix::V0::CameraStartOrder::Default;
    bool tofStarted_ = false;
    bool colorStarted_ = false;
    bool tofAutoStart_ = false;
    bool colorAutoStart_ = false;
    bool wasPaused_ = false;

    std::shared_ptr<DeviceOrientationsProperty> currentOrientationProperty_ =
        std::make_shared<DeviceOrientationsProperty>();
    std::int32_t deviceOrientation_ = 0;
    std::int32_t screenOrientation_ = 0;
    bool deviceOrientationUpdated_ = false;
    bool screenOrientationUpdated_ = false;
    bool waitedForPermissions_ = false;
    std::int32_t previousDeviceOrientation_ = OrientationCode::LandscapeLeft;
    std::int32_t previousScreenOrientation_ = OrientationCode::LandscapeLeft;
};

template <class T>
constexpr std::size_t VantrixManager::DefaultBufferSize(bool withValue) {
    if constexpr (std::is_same_v<T, DeviceCapabilityProperty>) return 16192;
    if constexpr (std::is_same_v<T, DirectoryListProperty>) return withValue ? 1024 : 16192;
    return 1024;
}

template <class T>
std::shared_ptr<T> VantrixManager::GetProperty() {
    if constexpr (std::is_same_v<T, DeviceOrientationsProperty>) {
        return ReadOrientationCache();
    } else if constexpr (std::is_same_v<T, CameraPoseProperty>) {
        return ReadCameraPose();
    } else {
        return GetProperty<T>(std::make_shared<T>(), DefaultBufferSize<T>(false));
    }
}

template <class T>
std::shared_ptr<T> VantrixManager::GetProperty(std::shared_ptr<T> value) {
    if constexpr (std::is_same_v<T, DeviceOrientationsProperty> || std::is_same_v<T, CameraPoseProperty>) {
        return GetProperty<T>();
    } else {
        return GetProperty<T>(std::move(value), DefaultBufferSize<T>(true));
    }
}

template <class T>
std::shared_ptr<T> VantrixManager::GetProperty(std::shared_ptr<T> value, std::size_t bufferSize) {
    if constexpr (std::is_same_v<T, DeviceOrientationsProperty> || std::is_same_v<T, CameraPoseProperty>) {
        return GetProperty<T>();
    } else {
        if (!value) value = std::make_shared<T>();
        if (!connectionExists) return value;
        auto stream = Stream();
        if (!stream) return value;
        std::string key(value->Key());
        stream->GetProperty(key, value, bufferSize);
        return value;
    }
}

template <class T>
void VantrixManager::SetProperty(std::shared_ptr<T> value) {
    if constexpr (std::is_same_v<T, CameraPoseProperty>) {
        if (value) cameraPoseCache_ = value;
    }
    if (!connectionExists || !value) return;
    if (auto stream = Stream()) stream->SetProperty(value);
}

}  // namespace Vantrix::V0
