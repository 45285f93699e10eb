#pragma once

#include <array>
#include <atomic>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Published.h"
#include "engine/runtime/Event.h"
#include "engine/scene/Coroutine.h"
#include "engine/scene/FieldList.h"
#include "sdk/core/IStreamStoppable.h"
#include "sdk/core/Singleton.h"
#include "sdk/hand/GestureHistory.h"
#include "sdk/hand/GestureModelFiles.h"
#include "sdk/hand/HandCalc.h"
#include "sdk/hand/HandData.h"
#include "sdk/hand/HandProperties.h"
#include "sdk/hand/IPreProcessHandData.h"
#include "sdk/hand/RingBuffer.h"
#include "sdk/hand/ZorvikEstimator.h"
#include "sdk/quillbex/Stream.h"
#include "sdk/streams/FrameRateMeter.h"
#include "sdk/streams/ManagerStreams.h"
#include "sdk/streams/PreProcessorList.h"
#include "sdk/streams/StreamEvents.h"

namespace Vantrix::V0::Hand {

// The payload of the gesture events.
struct GestureResultProperty {
    GestureHand gestureHand = GestureHand::Unknown;
    GestureIndex gestureIndex = GestureIndex::None;
    bool isCallback = false;
    bool wasInterpolated = false;
};

// The SDK's hand component: a scene singleton that opens the hand recogniser's stream (the
// TFLite or SNPE build, chosen from the device profile with a fallback to TFLite when SNPE
// cannot be opened), publishes every frame as a new HandData, pushes the recogniser's
// configuration whenever a setting changes, follows the screen and device orientation,
// replays recorded hand streams ("player_hand_stream"), and drives gesture estimation: two
// ring buffers of the hands' recent motion, the gesture network, and the filter that
// announces gestures.
//
// Threads: the frame callback, the pre-processors, OnFrameArrived and the point events
// (HandCalc) run on the framework's thread; everything else, the gesture events included, on
// the main thread. HandData is published whole (one atomic swap of an immutable object).
class VantrixHandManager : public Singleton<VantrixHandManager>,
                           public IStreamStoppable,
                           public StreamEvents<VantrixHandManager> {
public:
    enum class NeuralNetworkLibrary : std::int32_t { AutoDetect = 0, TFLite = 1, SNPE = 2 };

    static constexpr std::string_view TfliteStreamKey = "vantrix_hand_camera2_tflite_stream";
    static constexpr std::string_view SnpeStreamKey = "vantrix_hand_camera2_SNPE_stream";
    static constexpr std::string_view StreamPlayerKey = "player_hand_stream";
    static constexpr std::string_view Version = "2.1.3";

    using GestureEstimatedEvent = Engine::Event<void(VantrixHandManager* sender, GestureResultProperty result)>;
    using GestureEstimatedEventHandler = GestureEstimatedEvent::Handler;
    using GestureDataReadEvent = Engine::Event<void(const std::array<FrameData, RingBuffer::RingBufferSize>& Buffer,
                                                    std::int32_t FramesPerGesture, std::int32_t topindex,
                                                    std::int32_t size)>;
    using ModelFileReplacedEvent = Engine::Event<void(const std::string& msg)>;

    // Class-wide events (main thread), safe to subscribe to from any thread.
    static inline GestureEstimatedEvent OnGestureEstimated;
    static inline GestureEstimatedEvent OnGestureEstimatedDefault;
    static inline GestureDataReadEvent OnLeftGestureDataRead;
    static inline GestureDataReadEvent OnRightGestureDataRead;
    static inline ModelFileReplacedEvent OnReplacedModelFile;

    // --- Editor-set fields ------------------------------------------------------------------
    NeuralNetworkLibrary nnlib = NeuralNetworkLibrary::AutoDetect;
    bool snpeSupported = true;
    bool autoStart = false;
    ProcessLevel processLevel = ProcessLevel::HandPointsAndArmCenter;
    ProcessMode processMode = ProcessMode::Fast;
    RecogMode recogMode = RecogMode::OneHandHoldSmapho;
    RotCorrection rotCorrection = RotCorrection::On;
    RuntimeMode runtimeMode = RuntimeMode::Cpu;
    RuntimeMode runtimeModeAfter = RuntimeMode::Cpu;
    std::int32_t intervalFramesNotRecognized = 15;
    std::int32_t framesForDetectNoHands = 10;
    std::int32_t nPointsThreads = 2;
    std::int32_t nRegionThreads = 2;
    bool transformToColorSpace = false;
    bool autoStartGestureEstimation = false;
    std::int32_t gestureEstimationFrames = 4;
    float minimumGestureNotifyInterval = 0.5f;
    float gestureRecogThreshold = 0.75f;
    std::array<bool, GestureIndexCount> GestureIndexMask = GestureHistory::DefaultMask();
    bool adjustByAccelerationOnGestureEstimation = true;
    std::uint32_t maxStreamStartRetry = 10;

    static void DeclareFields(Engine::FieldList<VantrixHandManager>& f);

    VantrixHandManager();
    ~VantrixHandManager() override;

    // --- Streams (main thread) --------------------------------------------------------------
    // The live stream, opened on first use (library detection first); none while paused or
    // after a failed open (until StopStream).
    std::shared_ptr<Quillbex::Stream> Stream();
    std::shared_ptr<Quillbex::Stream> StreamPlay() { return streams_.Player(); }
    bool IsStreamActive() const { return streams_.LiveStarted(); }
    bool IsPlaying() const { return streams_.IsPlaying(); }
    bool IsStreamPausing() const { return isStreamPausing_; }
    std::string_view GetStreamKey() const;
    std::vector<std::string> GetPropertyList();
    NeuralNetworkLibrary NNLibrary() const { return nnlib; }
    // A different library restarts the stream under its key (when it ran).
    void NNLibrary(NeuralNetworkLibrary value);

    // The retrying start: up to maxStreamStartRetry attempts one frame apart.
    void StartStream();
    void StartStream(std::shared_ptr<RecognizeConfigProperty> configuration);
    void StopStream();
    // The routine StartStream runs on this component.
    Engine::Routine StartStreamRoutine(std::shared_ptr<RecognizeConfigProperty> configuration);
    void StartPlayback(const std::string& path);
    void StartPlayback();
    void StopPlayback();

    void PauseStream() override;
    void UnpauseStream() override;
    void Dispose() override;

    // --- Settings: every write pushes the configuration on the next frame ---------------------
    void ProcessLevelSetting(ProcessLevel v) { processLevel = v, propertyChanged_ = true; }
    void ProcessModeSetting(ProcessMode v) { processMode = v, propertyChanged_ = true; }
    void RecogModeSetting(RecogMode v) { recogMode = v, propertyChanged_ = true; }
    void RotCorrectionSetting(RotCorrection v) { rotCorrection = v, propertyChanged_ = true; }
    void RuntimeModeSetting(RuntimeMode v) { runtimeMode = v, propertyChanged_ = true; }
    void RuntimeModeAfterSetting(RuntimeMode v) { runtimeModeAfter = v, propertyChanged_ = true; }
    void IntervalFramesNotRecognized(std::int32_t v) { intervalFramesNotRecognized = v, propertyChanged_ = true; }
    void FramesForDetectNoHands(std::int32_t v) { framesForDetectNoHands = v, propertyChanged_ = true; }
    void NPointThreads(std::int32_t v) { nPointsThreads = v, propertyChanged_ = true; }
    void NRegionThreads(std::int32_t v) { nRegionThreads = v, propertyChanged_ = true; }
    bool PropertyChanged() const { return propertyChanged_; }
    std::vector<ProcessMode> SupportedProcessModes() const { return {ProcessMode::Fast}; }
    std::vector<RuntimeMode> SupportedRuntimeModes() const;
    std::vector<ProcessLevel> SupportedProcessLevels() const;
    std::vector<RecogMode> SupportedRecogModes() const;

    // --- Properties (main thread) -------------------------------------------------------------
    // None while paused and not playing, or without a stream; the started player stream while
    // a recording plays, else the live stream. A framework refusal reaches the caller.
    template <class T>
    std::shared_ptr<T> GetProperty() {
        return GetProperty<T>(std::make_shared<T>(), Quillbex::Stream::DefaultPropertyBufferSize);
    }
    template <class T>
    std::shared_ptr<T> GetProperty(std::shared_ptr<T> value, std::size_t bufferSize) {
        std::shared_ptr<Quillbex::Stream> stream = ReadTarget();
        if (!stream) return nullptr;
        stream->GetProperty(value->Key(), value, bufferSize);
        return value;
    }
    // Dropped while paused or without a stream. A configuration is adjusted in place (after the
    // stream, and with it the library, is chosen):
    // isSetThreads for TFLite, the thread counts clamped to 1..4.
    template <class T>
    void SetProperty(std::shared_ptr<T> value) {
        std::shared_ptr<Quillbex::Stream> stream = streams_.IsUnPaused() ? Stream() : nullptr;
        if constexpr (std::is_same_v<T, RecognizeConfigProperty>) Adjust(*value);
        if (stream) stream->SetProperty(value);
    }

    // --- Hand data ------------------------------------------------------------------------------
    // The newest frame (any thread); none before the first.
    std::shared_ptr<const HandData> GetHandData() const { return handData_.load(); }
    void RegisterHandPreProcessing(IPreProcessHandData* hook) { preProcessors_.Add(hook); }
    void UnregisterHandPreProcessing(IPreProcessHandData* hook) { preProcessors_.Remove(hook); }
    float FrameRate() const { return frameRate_.FrameRate(); }
    void SetTransformFunction(HandCalc::TransformAction action) { handCalc_.SetTransformAction(std::move(action)); }
    HandCalc& Calc() { return handCalc_; }

    // --- Gestures (main thread) ---------------------------------------------------------------
    void StartGestureEstimation();
    void StopGestureEstimation();
    bool IsEstimating() const { return isEstimating_; }
    static bool ExistsBack(const GestureEstimatedEventHandler& handler);
    // Opens the model (refreshing the local copy), makes the ring buffers and the histories.
    void InitializeGestureRecognition(bool showMsg);
    std::int32_t FramesPerGesture() const { return framesPerGesture_; }
    std::int32_t FramesPerSec() const { return framesPerSec_; }
    void FramesPerSec(std::int32_t value) { framesPerSec_ = value; }
    bool GestureInitialized() const { return gestureInitialized_; }
    RingBuffer* GestureRingBufferLeft() { return ringLeft_.get(); }
    RingBuffer* GestureRingBufferRight() { return ringRight_.get(); }
    const GestureHistory& HistoryLeft() const { return historyLeft_; }
    const GestureHistory& HistoryRight() const { return historyRight_; }
    // The rows one network input spans for a pose count (5: 20, 6: 24, 7: 28, 8: 24, 9: 27, else 30).
    static std::int32_t LastIndexFor(std::int32_t framesPerGesture);

    void AddListener() {}
    void RemoveListener() {}

protected:
    void Awake() override;
    void OnEnable() override;
    void Start() override;
    void Update() override;
    void OnDisable() override;
    void OnApplicationPause(bool paused) override;
    void OnDestroy() override;

private:
    void Detect();
    void Adjust(RecognizeConfigProperty& config) const;
    std::shared_ptr<Quillbex::Stream> ReadTarget();
    void StreamCallBack(Quillbex::Stream& stream);
    void PushConfiguration();
    void OnScreenOrientation(std::int32_t before, std::int32_t after);
    void OnDeviceOrientation(std::int32_t before, std::int32_t after);
    void ApplyCurrentOrientations();
    void WriteCameraOrientation(CameraOrientation orientation);
    void GestureStep();
    void OnLeftRequest(const RecognizeResultProperty& r, bool wasInterpolated);
    void OnRightRequest(const RecognizeResultProperty& r, bool wasInterpolated);
    void Request(GestureHand hand, const RecognizeResultProperty& r, bool wasInterpolated);
    Engine::Routine StartProcess();

    ManagerStreams streams_;
    PreProcessorList<IPreProcessHandData> preProcessors_;
    FrameRateMeter frameRate_;
    HandCalc handCalc_;
    GestureModelFiles modelFiles_;
    Engine::Published<const HandData> handData_;
    std::atomic<bool> newDataArrived_{false};
    bool propertyChanged_ = false;
    bool streamOpenErrorOccured_ = false;
    bool isStopStreamRequested_ = false;
    bool isStreamPausing_ = false;
    bool startingPlayback_ = false;
    bool gestureInitialized_ = false;
    bool firstFrameDone_ = false;
    bool isEstimating_ = false;
    bool subscribed_ = false;
    std::int32_t framesPerGesture_ = 5;
    std::int32_t framesPerSec_ = 30;
    std::int32_t lastIndex_ = 0;
    GestureHistory historyLeft_, historyRight_;
    std::unique_ptr<ZorvikEstimator> estimator_;
    std::unique_ptr<RingBuffer> ringLeft_, ringRight_;
};

}  // namespace Vantrix::V0::Hand
