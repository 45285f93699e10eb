#include "sdk/core/VantrixManager.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <stdexcept>
#include <thread>

#include "engine/android/Permission.h"
#include "engine/core/Application.h"
#include "engine/core/JsonDocument.h"
#include "engine/core/JsonReader.h"
#include "engine/render/Screen.h"
#include "engine/runtime/Time.h"
#include "sdk/core/ComponentVersion.h"
#include "sdk/core/Utils.h"
#include "sdk/quillbex/Environment.h"

namespace Vantrix::V0 {
namespace {

void Debug(const std::string& text) { SdkLog::Current()->WriteLog(LogLevel::Debug, text); }

// The platform's current orientation codes.
std::int32_t PlatformDeviceOrientation() {
    return static_cast<std::int32_t>(Engine::Screen::deviceOrientation());
}
std::int32_t PlatformScreenOrientation() {
    return static_cast<std::int32_t>(Engine::Screen::orientation());
}

bool RotationFor(std::int32_t code, std::int32_t& degrees) {
    switch (code) {
        case OrientationCode::Portrait: degrees = 270; return true;
        case OrientationCode::PortraitUpsideDown: degrees = 90; return true;
        case OrientationCode::LandscapeLeft: degrees = 0; return true;
        case OrientationCode::LandscapeRight: degrees = 180; return true;
        default: return false;
    }
}

// The engine's tolerant equality of positions and rotations.
bool SamePosition(const Engine::Vector3& a, const Engine::Vector3& b) {
    float dx = a.x - b.x, dy = a.y - b.y, dz = a.z - b.z;
    return dx * dx + dy * dy + dz * dz < 1e-10f;
}
bool SameRotation(const Engine::Quaternion& a, const Engine::Quaternion& b) {
    float dot = a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w;
    return dot > 0.999999f;
}

// How long a number of permission checks lasts, in words: "30 s (3000 checks)".
std::string WaitText(std::uint32_t checks, std::uint32_t pauseMs) {
    const double seconds = static_cast<double>(checks) * pauseMs / 1000.0;
    char buf[64];
    std::snprintf(buf, sizeof buf, "%g s (%u checks)", seconds, checks);
    return buf;
}

}  // namespace

void VantrixManager::DeclareFields(Engine::FieldList<VantrixManager>& f) {
    f.Field("connectionExists", &VantrixManager::connectionExists)
        .Field("autoTrackCameraPose", &VantrixManager::autoTrackCameraPose)
        .Field("cameraPoseTracker", &VantrixManager::cameraPoseTracker)
        .Field("cameraPoseUpdateIntervalMsOnEditorDebbug",
               &VantrixManager::cameraPoseUpdateIntervalMsOnEditorDebbug)
        .Field("deviceOrientationUpdateIntervalMs", &VantrixManager::deviceOrientationUpdateIntervalMs)
        .Field("deviceOrientationUpdateIntervalMsOnEditorDebbug",
               &VantrixManager::deviceOrientationUpdateIntervalMsOnEditorDebbug)
        .Field("EnabledOrientations", &VantrixManager::EnabledOrientations)
        .Field("permissionCheckPauseMs", &VantrixManager::permissionCheckPauseMs)
        .Field("permissionMaxChecks", &VantrixManager::permissionMaxChecks);
}

VantrixManager::~VantrixManager() = default;

std::string_view VantrixManager::Version() const { return ComponentVersion::version; }

Quillbex::Core& VantrixManager::QuillbexCore() {
    if (!quillbexCore_) {
        DeviceProfileChoice choice = DeviceProfiles::CheckDeviceProfiles();
        configSource_ = choice.configSource;
        currentDeviceCapability_.reset();
        if (choice.found) {
            auto capability = std::make_shared<DeviceCapabilityProperty>();
            capability->isQualcommSupports = false;
            capability->deviceAttributesString = choice.deviceAttributesString;
            capability->modelName = choice.modelName;
            capability->modelGroupName = choice.modelGroupName;
            currentDeviceCapability_ = std::move(capability);
        }
        SetQuillbexFilePath();
        quillbexCore_ = std::make_unique<Quillbex::Core>();
    }
    return *quillbexCore_;
}

std::shared_ptr<Quillbex::Stream> VantrixManager::Stream() {
    if (stream_ || streamOpenErrorOccured_) return stream_;
    try {
        WaitForPermissions();
        VantrixManager* instance = Instance();
        Quillbex::Core& core = (instance ? instance : this)->QuillbexCore();
        stream_ = core.OpenStream(StreamKey);
        if (RuntimeSettings()->runMode == RunMode::Default && stream_ && currentDeviceCapability_ &&
            connectionExists)
            stream_->SetProperty(currentDeviceCapability_);
    } catch (const std::exception& e) {
        Debug(Utils::DescribeException(e));
        streamOpenErrorOccured_ = true;
        // Nothing is half-open afterwards: a stream whose set-up failed is closed again.
        try {
            Quillbex::Stream::DisposeHeld(stream_);
        } catch (const std::exception&) {
        }
    }
    return stream_;
}

void VantrixManager::WaitForPermissions() {
    int counter = 0;
    bool requested = false;
    std::uint32_t checks = 0;
    for (;;) {
        try {
            if (Engine::Android::Permission::HasUserAuthorizedPermission(
                    Engine::Android::Permission::Camera))
                break;
            // The SDK logger is silent unless its level file says otherwise, and the wait
            // blocks the app: say what happens where a user sees it.
            if (checks == 0)
                SdkLog::Current()->ForceWriteLog(
                    LogLevel::Warn, "[VantrixManager] the camera permission (" +
                                        std::string(Engine::Android::Permission::Camera) +
                                        ") is missing: the SDK asks for it and waits up to " +
                                        WaitText(permissionMaxChecks, permissionCheckPauseMs) +
                                        " with the app blocked; no stream opens without it");
            if (++counter > 100) {
                Debug("Ask again");
                StartCoroutine(RequestPermissions());
                requested = true;
                counter = 0;
            }
            Debug("waiting for permissions");
        } catch (const std::exception&) {
            Debug("missing permissions");
        }
        if (++checks >= permissionMaxChecks) {
            SdkLog::Current()->ForceWriteLog(
                LogLevel::Warn,
                "[VantrixManager] the camera permission was not granted after " +
                    WaitText(checks, permissionCheckPauseMs) +
                    ": the SDK runs without its core stream, so the ToF and colour managers "
                    "open no streams (grant android.permission.CAMERA, in a simulated phone's "
                    "/simulation/android.json, and start again)");
            throw std::runtime_error("the camera permission was not granted after " +
                                     std::to_string(checks) + " checks");
        }
        if (permissionCheckPauseMs)
            std::this_thread::sleep_for(std::chrono::milliseconds(permissionCheckPauseMs));
    }
    Debug("We have permissions");
    if (requested) waitedForPermissions_ = true;
}

Engine::Routine VantrixManager::RequestPermissions() {
    if (!Engine::Android::Permission::HasUserAuthorizedPermission(Engine::Android::Permission::Camera))
        Engine::Android::Permission::RequestUserPermission(Engine::Android::Permission::Camera);
    co_await Engine::WaitForNextFrame{};
}

bool VantrixManager::MultiNode() { return RuntimeSettings()->runMode == RunMode::MultiNode; }

std::shared_ptr<RuntimeSettingsProperty> VantrixManager::RuntimeSettings() {
    if (!runtimeSettingsInitialized_ && Engine::Application::IsDesktopOrEditor()) {
        runtimeSettings->runMode = RunMode::MultiNode;
        runtimeSettingsInitialized_ = true;
    }
    return runtimeSettings;
}

::Vantrix::V0::CameraStartOrder VantrixManager::CameraStartOrder() {
    if (cameraStartOrderNotLoaded_) {
        auto capability = GetProperty<DeviceCapabilityProperty>();
        std::string text = capability ? capability->TrimmedDeviceAttributesString() : std::string();
        if (!text.empty()) {
            Engine::FileError error;
            auto j = Engine::JsonDocument::Parse(text, "device attributes", error);
            if (!j || !j->is_object())
                throw std::runtime_error(j ? "the device attributes are not one JSON object"
                                           : error.Message());
            std::int32_t order = 0;
            if (auto it = j->find("cameraStartOrder"); it != j->end() && it->is_number_integer())
                order = Engine::CheckedNumber<std::int32_t>(*it);
            cameraStartOrder_ = static_cast<::Vantrix::V0::CameraStartOrder>(order);
            Debug("Camera start order is " + ToString(cameraStartOrder_));
            cameraStartOrderNotLoaded_ = false;
        }
    }
    return cameraStartOrder_;
}

std::vector<std::string> VantrixManager::GetPropertyList() {
    auto stream = Stream();
    return stream ? stream->GetPropertyList() : std::vector<std::string>{};
}

double VantrixManager::NowMs() const { return Engine::Time::realtimeSinceStartupAsDouble() * 1000.0; }

namespace {
// Whole milliseconds between two clock readings, as a wall clock with microsecond ticks counts
// them (so 0.066 s + 0.001 s is 67 ms, not 66.99999).
bool MoreThan(double nowMs, double sinceMs, std::uint32_t intervalMs) {
    if (!std::isfinite(sinceMs)) return true;
    long long micros = std::llround((nowMs - sinceMs) * 1000.0);
    return micros / 1000 > static_cast<long long>(intervalMs);
}
}  // namespace

std::shared_ptr<DeviceOrientationsProperty> VantrixManager::ReadOrientationCache() {
    std::uint32_t interval = deviceOrientationUpdateIntervalMs;
    if (MultiNode() && !streamOpenErrorOccured_) interval = deviceOrientationUpdateIntervalMsOnEditorDebbug;
    double now = NowMs();
    if (MoreThan(now, prevDeviceOrientationsUpdatedMs_, interval)) {
        // The caches come from the framework whatever connectionExists says: it only keeps the
        // uncached reads and the writes away.
        if (auto stream = Stream()) {
            auto fresh = std::make_shared<DeviceOrientationsProperty>();
            stream->GetProperty(std::string(fresh->Key()), fresh, Quillbex::Stream::DefaultPropertyBufferSize);
            currentDeviceOrientation_ = fresh;
            prevDeviceOrientationsUpdatedMs_ = now;
        }
    }
    return currentDeviceOrientation_;
}

std::shared_ptr<CameraPoseProperty> VantrixManager::ReadCameraPose() {
    auto read = [this]() -> std::shared_ptr<CameraPoseProperty> {
        auto stream = Stream();
        if (!stream) return nullptr;
        auto fresh = std::make_shared<CameraPoseProperty>();
        stream->GetProperty(std::string(fresh->Key()), fresh, Quillbex::Stream::DefaultPropertyBufferSize);
        return fresh;
    };
    if (!MultiNode()) {
        auto pose = read();
        return pose ? pose : std::make_shared<CameraPoseProperty>();
    }
    std::uint32_t interval = streamOpenErrorOccured_ ? 0 : cameraPoseUpdateIntervalMsOnEditorDebbug;
    double now = NowMs();
    if (MoreThan(now, prevCameraPoseUpdatedMs_, interval)) {
        if (auto pose = read()) {
            cameraPoseCache_ = pose;
            prevCameraPoseUpdatedMs_ = now;
        }
    }
    return cameraPoseCache_;
}

void VantrixManager::ForceUpdateCameraPose() {
    if (autoTrackCameraPose && !MultiNode()) SetProperty(cameraPoseCache_);
}

void VantrixManager::TrackCameraPose() {
    Engine::Transform* tracker = cameraPoseTracker.get();
    if (!tracker) return;
    Engine::Vector3 position = tracker->position();
    Engine::Quaternion rotation = tracker->rotation();
    if (SamePosition(position, cameraPoseCache_->Position()) &&
        SameRotation(rotation, cameraPoseCache_->Rotation()))
        return;
    cameraPoseCache_->Position(position);
    cameraPoseCache_->Rotation(rotation);
    ForceUpdateCameraPose();
}

void VantrixManager::PushOrientations() {
    std::int32_t device = PlatformDeviceOrientation();
    std::int32_t screen = PlatformScreenOrientation();
    std::int32_t deviceBefore = currentOrientationProperty_->deviceOrientation;
    if (screen != currentOrientationProperty_->screenOrientation) {
        previousScreenOrientation_ = currentOrientationProperty_->screenOrientation;
        currentOrientationProperty_->screenOrientation = screen;
        SetProperty(currentOrientationProperty_);
        screenOrientationUpdated_ = true;
    }
    if (device != deviceBefore) {
        previousDeviceOrientation_ = deviceBefore;
        currentOrientationProperty_->deviceOrientation = device;
        SetProperty(currentOrientationProperty_);
        deviceOrientationUpdated_ = true;
    }
}

void VantrixManager::PollOrientations() {
    if (MultiNode()) {
        auto record = ReadOrientationCache();
        if (record->deviceOrientation != currentOrientationProperty_->deviceOrientation) {
            std::int32_t before = currentOrientationProperty_->deviceOrientation;
            currentOrientationProperty_->deviceOrientation = record->deviceOrientation;
            OnDeviceOrientationUpdated(before, record->deviceOrientation);
        }
        if (record->screenOrientation != currentOrientationProperty_->screenOrientation) {
            std::int32_t before = currentOrientationProperty_->screenOrientation;
            currentOrientationProperty_->screenOrientation = record->screenOrientation;
            OnScreenOrientationUpdated(before, record->screenOrientation);
        }
        return;
    }
    if (!screenOrientationUpdated_ && !deviceOrientationUpdated_) return;
    auto record = ReadOrientationCache();
    if (screenOrientationUpdated_ &&
        record->screenOrientation == currentOrientationProperty_->screenOrientation) {
        screenOrientationUpdated_ = false;
        OnScreenOrientationUpdated(previousScreenOrientation_, record->screenOrientation);
    }
    if (deviceOrientationUpdated_ &&
        record->deviceOrientation == currentOrientationProperty_->deviceOrientation) {
        deviceOrientationUpdated_ = false;
        OnDeviceOrientationUpdated(previousDeviceOrientation_, record->deviceOrientation);
    }
}

std::int32_t VantrixManager::GetDeviceOrientation() {
    RotationFor(currentOrientationProperty_->deviceOrientation, deviceOrientation_);
    return deviceOrientation_;
}

std::int32_t VantrixManager::GetScreenOrientation() {
    RotationFor(currentOrientationProperty_->screenOrientation, screenOrientation_);
    return screenOrientation_;
}

void VantrixManager::SetQuillbexFilePath() {
    if (auto searchPath = DeviceProfiles::PrepareQuillbexFiles())
        Quillbex::Environment::SetQuillbexFilePath(*searchPath);
}

void VantrixManager::AddSubManager(IStreamStoppable* subManager) {
    auto* object = dynamic_cast<Engine::Object*>(subManager);
    subManagers_.push_back({subManager, Engine::Ref<Engine::Object>(object), object != nullptr});
}

void VantrixManager::RemoveSubManager(IStreamStoppable* subManager) {
    auto it = std::find_if(subManagers_.begin(), subManagers_.end(),
                           [&](const SubManager& s) { return s.manager == subManager; });
    if (it != subManagers_.end()) subManagers_.erase(it);
}

void VantrixManager::StopStreams() {
    auto list = subManagers_;
    for (const auto& s : list)
        if (s.Alive()) s.manager->PauseStream();
}

void VantrixManager::StartStreams() {
    auto list = subManagers_;
    for (const auto& s : list)
        if (s.Alive()) s.manager->UnpauseStream();
}

void VantrixManager::CloseStream() { Quillbex::Stream::DisposeHeld(stream_); }

void VantrixManager::Dispose() {
    OnDeviceOrientationUpdated.Clear();
    OnScreenOrientationUpdated.Clear();
    CloseStream();
}

void VantrixManager::Start() {
    SdkLog::Replace();
    if (Engine::Application::IsDesktopOrEditor()) {
        runtimeSettings->runMode = RunMode::MultiNode;
        SetProperty(runtimeSettings);
    }
}

void VantrixManager::Update() {
    if (autoTrackCameraPose && !MultiNode()) TrackCameraPose();
    if (!MultiNode()) PushOrientations();
    PollOrientations();
}

void VantrixManager::OnApplicationPause(bool paused) {
    if (waitedForPermissions_) {
        if (paused) waitedForPermissions_ = false;
        return;
    }
    VantrixManager* instance = Instance();
    if (!instance) instance = this;
    if (paused) {
        if (instance->colorStarted_ && instance->tofStarted_) instance->wasPaused_ = true;
        instance->colorStarted_ = false;
        instance->tofStarted_ = false;
        DeviceProfiles::CleaunpCacheFolder();
    } else {
        if (instance->wasPaused_) StartCoroutine(ResumeApp());
        SetQuillbexFilePath();
    }
}

Engine::Routine VantrixManager::ResumeApp() {
    co_await Engine::WaitUntil{[this] {
        VantrixManager* instance = Instance();
        return instance && instance->colorStarted_ && instance->tofStarted_;
    }};
    if (VantrixManager* instance = Instance()) instance->wasPaused_ = false;
}

void VantrixManager::OnDestroy() {
    Debug("Vantrix.OnDestroy()");
    auto list = subManagers_;
    for (const auto& s : list)
        if (s.Alive()) s.manager->Dispose();
    subManagers_.clear();
    stream_.reset();
    if (quillbexCore_) {
        quillbexCore_->Dispose();
        quillbexCore_.reset();
    }
}

}  // namespace Vantrix::V0
