#pragma once

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "engine/render/Texture2D.h"
#include "engine/runtime/Event.h"
#include "engine/core/Published.h"
#include "engine/runtime/SynchronizationContext.h"
#include "engine/scene/FieldList.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Ref.h"
#include "engine/scene/Transform.h"
#include "sdk/color/ColorProperties.h"
#include "sdk/streams/FrameRateMeter.h"
#include "sdk/streams/ManagerStreams.h"
#include "sdk/streams/PreProcessorList.h"
#include "sdk/streams/StreamEvents.h"
#include "sdk/core/IStreamStoppable.h"
#include "sdk/core/Singleton.h"
#include "sdk/quillbex/Stream.h"
#include "sdk/tof/ConfidenceData.h"
#include "sdk/tof/DepthData.h"
#include "sdk/tof/IPreProcessTofData.h"
#include "sdk/tof/PointCloudData.h"
#include "sdk/tof/TofCalibration.h"
#include "sdk/tof/TofProperties.h"

class IExternalStreamSource;

namespace Vantrix::V0::Tof {

// A setting kept for the scene files; nothing reads it.
enum class CameraSynchronization : std::int32_t { Master = 0, Slave = 1 };
NLOHMANN_JSON_SERIALIZE_ENUM(CameraSynchronization,
                             {{CameraSynchronization::Master, "Master"},
                              {CameraSynchronization::Slave, "Slave"}})

// The ToF depth stream "vantrix_tof_camera2_stream": a scene singleton that opens the stream
// lazily through the core manager's session, starts it (by itself, on request, together with
// the colour stream in the device's camera order, or through an outside depth source), turns
// every frame into DepthData, ConfidenceData and PointCloudData, runs the ToF pre-processors,
// keeps a depth and a confidence texture up to date, watches for a started stream that goes
// silent, tracks the camera configurations, and loads, scales and caches the depth-to-colour
// calibration. A second stream, "player_tof_stream", plays a recorded folder.
//
// Threads: the frame callback, the pre-processors and every OnFrameArrived handler run on the
// framework's thread; everything else (starts, stops, accessors, calibration, pause and
// resume, texture uploads, the watchdog) on the main thread. A failed open of the live stream
// is logged once and not retried; framework refusals of the accessors reach the caller as
// Quillbex::ApiException.
class VantrixTofManager;
// OnStreamStarted's handlers receive the manager, its two textures and the last point cloud.
using TofStreamStartedEvent =
    Engine::Event<void(VantrixTofManager* sender, std::shared_ptr<Engine::Texture2D> depthTexture,
                       std::shared_ptr<Engine::Texture2D> confidenceTexture,
                       std::shared_ptr<const Tof::PointCloudData> pointCloudData)>;

class VantrixTofManager : public Singleton<VantrixTofManager>,
                          public IStreamStoppable,
                          public StreamEvents<VantrixTofManager, TofStreamStartedEvent>,
                          private TofCalibration::Host {
public:
    static constexpr std::string_view StreamKey = "vantrix_tof_camera2_stream";
    static constexpr std::string_view StreamPlayerKey = "player_tof_stream";
    // The calibration used when no stored text fits (a 1280 x 720 colour picture).
    static constexpr std::string_view BuiltinCalibration = TofCalibration::BuiltinCalibration;
    // Where the current calibration came from; one entry of the calibration cache.
    using CalibrationSettingsStatusType = TofCalibration::StatusType;
    using PreparedSettings = TofCalibration::PreparedSettings;

    // Event types beside the stream events (StreamEvents); the sender is always the manager.
    using DetectStreamUnexpectedStopEvent = Engine::Event<void(VantrixTofManager* sender)>;
    using AvailableConfigurationsChangedEvent =
        Engine::Event<void(std::shared_ptr<CameraConfigurationsProperty> configs)>;
    using DetectStreamUnexpectedStopEventHandler = DetectStreamUnexpectedStopEvent::Handler;
    using AvailableConfigurationsChanged = AvailableConfigurationsChangedEvent::Handler;
    using CalibrationSettingsLoadedEventHandler =
        Engine::Delegate<void(std::shared_ptr<CalibrationSettingsProperty>)>;
    // (colour width, colour height, depth width, depth height) of the request.
    using CalibrationSettingsFailedEventHandler = Engine::Delegate<void(std::int32_t, std::int32_t,
                                                                        std::int32_t, std::int32_t)>;

    // Static events, safe to change from any thread. OnFrameArrived (StreamEvents) is raised
    // on the framework's thread after each frame, the others on the main thread.
    static inline DetectStreamUnexpectedStopEvent OnDetectStreamUnexpectedStop;
    static inline AvailableConfigurationsChangedEvent OnAvailableConfigurationsChanged;

    // Editor-set fields.
    bool autoStart = false;
    // Pick the colour resolution that belongs to the ToF configuration in StartStreamWithColor.
    bool autoSwitchColorCameraId = true;
    bool isProcessDepth = true;
    bool isProcessConfidence = true;
    bool isProcessPointCloud = true;
    bool autoloadCalibration = true;
    // Seconds (scaled time) without a frame after which a started stream counts as stopped.
    float timeToDetectStreamUnexpectedStop = 1.5f;
    float desiredFrameRate = 30.0f;
    CameraSynchronization cameraSynchronization = CameraSynchronization::Master;
    std::int32_t defaultColorWidth = 1280;
    std::int32_t defaultColorHeight = 720;
    std::string defaultColorId = "0";

    // Raised on the main thread with the calibration now current, and when a request found no
    // calibration for its colour size.
    Engine::Event<void(std::shared_ptr<CalibrationSettingsProperty>)> CalibrationSettingsLoaded;
    Engine::Event<void(std::int32_t, std::int32_t, std::int32_t, std::int32_t)> CalibrationSettingsFailed;

    static void DeclareFields(Engine::FieldList<VantrixTofManager>& f);

    ~VantrixTofManager() override;

    std::string_view Version() const;

    // --- Streams ---------------------------------------------------------------------------
    // The live stream, opened on first use (after the core stream; the channel choice written,
    // the frame callback registered); none while paused or after a failed open.
    std::shared_ptr<Quillbex::Stream> Stream();
    // The live stream is open and started (opens nothing).
    bool IsStreamActive() const;
    // The player stream, opened on first use; an open failure reaches the caller.
    std::shared_ptr<Quillbex::Stream> StreamPlay();
    bool IsPlaying() const { return streams_.IsPlaying(); }

    float FrameRate() const { return frameRate_.FrameRate(); }
    float DesiredFrameRate() const { return desiredFrameRate; }

    // --- Starting and stopping (main thread) -------------------------------------------------
    // The automatic start: selects the default configuration, then starts with textures.
    Engine::Routine StartProcess();
    // Runs StartStreamCoroutine on this manager and returns at once.
    void StartStream(std::shared_ptr<CameraConfigurationProperty> configuration,
                     bool isProcessTexture = false);
    void StartStream(bool isProcessTexture = false);
    // The start: dropped while one runs or the stream runs; goes through an outside source when
    // one is active; applies the configuration; builds the textures; then StartInOrder.
    Engine::Routine StartStreamCoroutine(std::shared_ptr<CameraConfigurationProperty> configuration,
                                         bool isProcessTexture = false);
    // The last part of a start: waits for the colour stream when the order asks for it, starts
    // the stream, raises OnStreamStarted, loads the calibration, sets TofStarted.
    Engine::Routine StartInOrder();
    // Stops the live stream (and a running playback); tells the outside source and raises
    // OnStreamStopped when it ran. The stream stays open.
    void StopStream(bool isRestart = true);
    // Both streams, in the device's camera order, and optionally the colour resolution that
    // belongs to the ToF configuration.
    void StartStreamWithColor(std::shared_ptr<CameraConfigurationProperty> tofConf,
                              std::shared_ptr<Color::ResolutionProperty> colorConf,
                              bool processTextureTof, bool processTextureColor);
    void StartStreamWithColor(std::shared_ptr<CameraConfigurationProperty> tofConf,
                              bool processTextureTof, bool processTextureColor);
    void StartStreamWithColor(std::shared_ptr<CameraConfigurationProperty> tofConf,
                              bool processTextureTof = true);
    void StopStreamWithColor();
    // Whether the ToF camera can be used: its configuration list can be read and is no
    // recording's. A stream that was open before the probe stays open.
    bool CheckDevice();

    // IStreamStoppable: the SDK's pause stops (with the colour stream when it runs) and closes
    // the stream; the resume restarts what ran.
    void PauseStream() override;
    void UnpauseStream() override;
    // Closes both streams; the static events keep their handlers.
    void Dispose() override;
    void CloseStream();

    // --- Properties (main thread) ------------------------------------------------------------
    // Reads go to the player stream while a recording plays, else to the live stream (opened
    // if needed); none while paused or without a live stream, unless a recording plays. Read
    // buffer: 16,384 bytes for CameraConfigurationsProperty and its derived records, 1,024
    // otherwise, unless given.
    template <class T>
    std::shared_ptr<T> GetProperty() {
        return GetProperty<T>(std::make_shared<T>());
    }
    template <class T>
    std::shared_ptr<T> GetProperty(std::shared_ptr<T> value) {
        return GetProperty<T>(std::move(value), DefaultBufferSize<T>());
    }
    template <class T>
    std::shared_ptr<T> GetProperty(std::shared_ptr<T> value, std::size_t bufferSize);
    // Writes to the live stream unless paused or without one (never to the player stream). A
    // FrameRateProperty also becomes DesiredFrameRate (written or not); a configuration choice
    // is tracked, and selecting the external-function configuration, or leaving it, announces
    // the configuration list through OnAvailableConfigurationsChanged.
    template <class T>
    void SetProperty(std::shared_ptr<T> value);
    // The live stream's property keys (opened if needed); empty without one.
    std::vector<std::string> GetPropertyList();

    // --- Frames ------------------------------------------------------------------------------
    // The hook is not owned; unregistering waits for a frame that is running the hooks.
    void RegisterTofPreProcessing(IPreProcessTofData* preProcessTof) { preProcessors_.Add(preProcessTof); }
    void UnregisterTofPreProcessing(IPreProcessTofData* preProcessTof) { preProcessors_.Remove(preProcessTof); }

    // The last frame's data objects (any thread); none before the first frame with the channel.
    // Published whole, after the pre-processors ran, and not changed afterwards.
    std::shared_ptr<const Tof::DepthData> DepthData() const { return depthData_.load(); }
    std::shared_ptr<const Tof::ConfidenceData> ConfidenceData() const { return confidenceData_.load(); }
    std::shared_ptr<const Tof::PointCloudData> PointCloudData() const { return pointCloudData_.load(); }

    bool IsProcessTexture() const { return isProcessTexture_.load(); }
    void IsProcessTexture(bool value) { isProcessTexture_.store(value); }
    // 16-bit RGBA 4-4-4-4 textures holding the samples' two bytes per texel, point filtered;
    // none until a start or playback with textures made them.
    std::shared_ptr<Engine::Texture2D> DepthTexture() const { return depthTexture_; }
    std::shared_ptr<Engine::Texture2D> ConfidenceTexture() const { return confidenceTexture_; }

    // The channel choice the callback reads from the next frame on; setting it tells no one.
    std::shared_ptr<ProcessTargetsProperty> ProcessTargets() const { return processTargets_; }
    void ProcessTargets(std::shared_ptr<ProcessTargetsProperty> targets);
    // Writes the choice to the live stream (when not paused) and uses it from now on.
    void SetProcessTargets(bool depth, bool confidence, bool pointCloud);

    // --- Calibration (main thread; TofCalibration holds it) -----------------------------------
    // The current calibration; the first read loads the one of the current configuration.
    std::shared_ptr<CalibrationSettingsProperty> CalibrationSettings() { return calibration_.CalibrationSettings(); }
    // Hands a calibration over: it becomes current and is cached for its sizes.
    void CalibrationSettings(std::shared_ptr<CalibrationSettingsProperty> value) {
        calibration_.CalibrationSettings(std::move(value));
    }
    CalibrationSettingsStatusType CalibrationSettingsStatus() const { return calibration_.CalibrationSettingsStatus(); }
    // The calibration of the stream's current configuration (320 x 240, camera "0" when it
    // cannot be read), failures reported.
    std::shared_ptr<CalibrationSettingsProperty> LoadSettings() { return calibration_.LoadSettings(); }
    // The calibration of a depth camera and size with the default colour size and the colour
    // camera of the depth camera's configuration.
    std::shared_ptr<CalibrationSettingsProperty> LoadSettings(const std::string& depth_id, std::int32_t depth_h,
                                                              std::int32_t depth_w, bool reportFailure) {
        return calibration_.LoadSettings(depth_id, depth_h, depth_w, reportFailure);
    }
    // The calibration of a colour and a depth camera at their sizes: from the cache, else from
    // the resource texts, else the built-in text.
    std::shared_ptr<CalibrationSettingsProperty> LoadSettings(const std::string& color_cameraId,
                                                              std::int32_t color_h, std::int32_t color_w,
                                                              const std::string& depth_cameraId,
                                                              std::int32_t depth_h, std::int32_t depth_w,
                                                              bool reportFailure) {
        return calibration_.LoadSettings(color_cameraId, color_h, color_w, depth_cameraId, depth_h, depth_w,
                                         reportFailure);
    }
    void ClearLoadedSettings() { calibration_.ClearLoadedSettings(); }
    const std::map<std::string, PreparedSettings>& LoadedSettings() const { return calibration_.LoadedSettings(); }
    // "c<colour id>_<w>x<h>_c<depth id>_<w>x<h>".
    static std::string CalibrationKey(std::int32_t depthHeight, std::int32_t depthWidth,
                                      std::int32_t colorHeight, std::int32_t colorWidth,
                                      const std::string& colorId, const std::string& depthId) {
        return TofCalibration::CalibrationKey(depthHeight, depthWidth, colorHeight, colorWidth, colorId, depthId);
    }

    // --- Events ------------------------------------------------------------------------------
    // Instance forwarders of the static events (the stream events' in StreamEvents).
    void DetectStreamUnexpectedStop(DetectStreamUnexpectedStopEventHandler h) {
        OnDetectStreamUnexpectedStop.Add(std::move(h));
    }
    void RemoveDetectStreamUnexpectedStop(const DetectStreamUnexpectedStopEventHandler& h) {
        OnDetectStreamUnexpectedStop.Remove(h);
    }

    // --- Playback (main thread) --------------------------------------------------------------
    // Plays a recorded folder (a phone path) on the player stream: refused with an Error line
    // when the folder is missing or holds a symbolic link; three attempts to read the
    // recording's configuration, each failure logged.
    void StartPlayback(const std::string& path);
    void StopPlayback();

    // The first active and enabled component implementing T, one per scene object in the
    // engine's order (its own, else the first among its children).
    template <class T>
    static T* FindFirstActiveGameObjectThatImplements();

    // The channel step of the frame callback (framework thread): reads the channels that
    // ProcessTargets asks for from `channel(position)`, builds and pre-processes their data
    // objects, publishes each, posts the texture uploads and counts the frame. The callback
    // raises OnFrameArrived after it; exposed for benchmarks.
    void ProcessFrame(const std::function<Quillbex::RawData(std::size_t position)>& channel);

protected:
    void Awake() override;
    void Start() override;
    void Update() override;
    void OnApplicationPause(bool paused) override;
    void OnDestroy() override;

private:
    template <class T>
    static constexpr std::size_t DefaultBufferSize() {
        return std::is_base_of_v<CameraConfigurationsProperty, T> ? 16384 : 1024;
    }

    struct ProcessFlags {
        bool depth = false, confidence = false, pointCloud = false;
    };

    void StreamCallBack(Quillbex::Stream& stream);
    std::shared_ptr<ProcessTargetsProperty> BuildProcessTargets() const;
    std::shared_ptr<Quillbex::Stream> StreamForRead();
    // Configuration tracking around a write: the id the value selects (or the last one).
    std::int32_t ConfigurationIdBeforeWrite(const Quillbex::IBaseProperty& value);
    void ConfigurationWritten(std::int32_t id);
    void EnsureTextures(std::int32_t width, std::int32_t height);
    void PostUpload(std::shared_ptr<const SampleChannelData> data, bool depth);
    void WatchStream();
    void EndStart(bool started);

    // TofCalibration::Host: the calibration reads and writes through this manager's accessors
    // and raises its two event lists.
    std::shared_ptr<CameraConfigurationProperty> CurrentConfiguration() override;
    std::shared_ptr<CameraConfigurationsProperty> ConfigurationList() override;
    std::shared_ptr<Camera2ConfigurationProperty> DeviceConfiguration() override;
    void WriteDepthIntrinsics(std::shared_ptr<Camera2IntrinsicsProperty> intrinsics) override;
    TofCalibration::ColorDefaults DefaultColor() const override;
    void CalibrationLoaded(std::shared_ptr<CalibrationSettingsProperty> settings) override;
    void CalibrationFailed(std::int32_t colorWidth, std::int32_t colorHeight, std::int32_t depthWidth,
                           std::int32_t depthHeight) override;

    Engine::Ref<VantrixTofManager> self_;
    std::shared_ptr<ProcessTargetsProperty> processTargets_;
    std::atomic<std::uint8_t> processFlags_{0};  // what the callback reads: depth 1, conf 2, cloud 4
    // Captured at component start (main thread), read by the frame callback.
    Engine::Published<Engine::SynchronizationContext> context_;
    // The live and player streams: an open failure of the live stream is logged once and
    // latched (until StopStream); the channel choice is built when either opens.
    ManagerStreams streams_{ManagerStreams::Config{
        .streamKey = StreamKey,
        .playerKey = StreamPlayerKey,
        .openFailure = ManagerStreams::OpenFailure::LoggedOnce,
        .receiver = [this](Quillbex::Stream& s) { StreamCallBack(s); },
        .prepareLive =
            [this](Quillbex::Stream& live) {
                ProcessTargets(BuildProcessTargets());
                live.SetProperty(processTargets_);
            },
        .preparePlayer = [this](Quillbex::Stream&) { ProcessTargets(BuildProcessTargets()); },
    }};
    bool isStreamPausing_ = false;

    Engine::Published<const Tof::DepthData> depthData_;
    Engine::Published<const Tof::ConfidenceData> confidenceData_;
    Engine::Published<const Tof::PointCloudData> pointCloudData_;
    std::atomic<bool> isProcessTexture_{false};
    std::shared_ptr<Engine::Texture2D> depthTexture_;
    std::shared_ptr<Engine::Texture2D> confidenceTexture_;

    FrameRateMeter frameRate_;
    // Watchdog clock (engine time, seconds): the last frame and the last per-frame call.
    std::atomic<float> lastTimeFrameRecieved_{0.0f};
    std::atomic<float> lastUpdateTime_{0.0f};

    PreProcessorList<IPreProcessTofData> preProcessors_;
    bool isTofStarting_ = false;
    bool isSpecialConfigs_ = false;
    std::int32_t prevUID_ = -1;
    std::shared_ptr<CameraConfigurationProperty> pauseCurrentConfig_;
    bool isColorPaused_ = false;

    TofCalibration calibration_{*this};
};

template <class T>
std::shared_ptr<T> VantrixTofManager::GetProperty(std::shared_ptr<T> value, std::size_t bufferSize) {
    auto stream = StreamForRead();
    if (!stream) return nullptr;
    if (!value) value = std::make_shared<T>();
    stream->GetProperty(value->Key(), value, bufferSize);
    return value;
}

template <class T>
void VantrixTofManager::SetProperty(std::shared_ptr<T> value) {
    if (!value) throw std::invalid_argument("Value cannot be null. (Parameter 'value')");
    const std::int32_t id = ConfigurationIdBeforeWrite(*value);
    if (!streams_.IsUnPaused()) return;
    std::shared_ptr<Quillbex::Stream> live = streams_.Live();
    if (!live) return;
    live->SetProperty(value);
    ConfigurationWritten(id);
}

template <class T>
T* VantrixTofManager::FindFirstActiveGameObjectThatImplements() {
    for (Engine::Transform* transform : Engine::Object::FindObjectsOfType<Engine::Transform>()) {
        Engine::GameObject& object = transform->gameObject();
        T* found = object.GetComponent<T>();
        if (!found) found = object.GetComponentInChildren<T>();
        auto* component = dynamic_cast<Engine::Component*>(found);
        if (component && component->isActiveAndEnabled()) return found;
    }
    return nullptr;
}

}  // namespace Vantrix::V0::Tof
