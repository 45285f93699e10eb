#include "sdk/hand/VantrixHandManager.h"

#include <algorithm>
#include <cmath>
#include <exception>

#include "engine/core/Application.h"
#include "engine/core/Console.h"
#include "engine/core/DeviceFiles.h"
#include "engine/core/JsonDocument.h"
#include "engine/render/XRSettings.h"
#include "engine/runtime/Time.h"
#include "sdk/core/CoreProperties.h"
#include "sdk/core/SDKDebug.h"
#include "sdk/core/Utils.h"
#include "sdk/core/VantrixManager.h"
#include "sdk/quillbex/ApiException.h"
#include "sdk/quillbex/FrameProperties.h"
#include "sdk/streams/ManagerHelpers.h"
#include "sdk/streams/ManagerLog.h"
#include "sdk/streams/NewestFrame.h"
#include "sdk/streams/PlaybackRequest.h"

namespace Vantrix::V0::Hand {
namespace {

std::string DescribeForDebugFile(const std::exception& e) { return Utils::DescribeException(e); }

}  // namespace

void VantrixHandManager::DeclareFields(Engine::FieldList<VantrixHandManager>& f) {
    f.Field("autoStart", &VantrixHandManager::autoStart)
        .Field("snpeSupported", &VantrixHandManager::snpeSupported)
        .Field("intervalFramesNotRecognized", &VantrixHandManager::intervalFramesNotRecognized)
        .Field("framesForDetectNoHands", &VantrixHandManager::framesForDetectNoHands)
        .Field("nPointsThreads", &VantrixHandManager::nPointsThreads)
        .Field("nRegionThreads", &VantrixHandManager::nRegionThreads)
        .Field("transformToColorSpace", &VantrixHandManager::transformToColorSpace)
        .Field("autoStartGestureEstimation", &VantrixHandManager::autoStartGestureEstimation)
        .Field("gestureEstimationFrames", &VantrixHandManager::gestureEstimationFrames)
        .Field("minimumGestureNotifyInterval", &VantrixHandManager::minimumGestureNotifyInterval)
        .Field("gestureRecogThreshold", &VantrixHandManager::gestureRecogThreshold)
        .Field("adjustByAccelerationOnGestureEstimation", &VantrixHandManager::adjustByAccelerationOnGestureEstimation);
}

VantrixHandManager::VantrixHandManager()
    : streams_(ManagerStreams::Config{
          .streamKey = TfliteStreamKey,
          .playerKey = StreamPlayerKey,
          .openFailure = ManagerStreams::OpenFailure::ReachesCaller,
          .coreStreamFirst = true,
          .receiver = [this](Quillbex::Stream& stream) { StreamCallBack(stream); },
      }),
      modelFiles_([this](const std::string& msg) { OnReplacedModelFile(msg); }),
      historyLeft_(gestureEstimationFrames),
      historyRight_(gestureEstimationFrames) {}

VantrixHandManager::~VantrixHandManager() = default;

// --- Streams ------------------------------------------------------------------------------------

std::string_view VantrixHandManager::GetStreamKey() const {
    return nnlib == NeuralNetworkLibrary::SNPE ? SnpeStreamKey : TfliteStreamKey;
}

void VantrixHandManager::Detect() {
    std::shared_ptr<DeviceCapabilityProperty> capability = Core().CurrentDeviceCapability();
    bool chosen = false;
    if (capability && capability->isQualcommSupports && !capability->TrimmedDeviceAttributesString().empty()) {
        Engine::FileError error;
        auto attributes = Engine::JsonDocument::Parse(capability->TrimmedDeviceAttributesString(),
                                                      "device attributes", error);
        std::string library;
        if (attributes && attributes->is_object()) {
            auto it = attributes->find("DefaultHandLibrary");
            if (it != attributes->end() && it->is_string()) library = it->get<std::string>();
        }
        nnlib = library == "TFLite" ? NeuralNetworkLibrary::TFLite : NeuralNetworkLibrary::SNPE;
        runtimeMode = runtimeModeAfter = RuntimeMode::Gpu;
        chosen = true;
    }
    if (!chosen) {
        nnlib = NeuralNetworkLibrary::TFLite;
        runtimeMode = runtimeModeAfter = RuntimeMode::Cpu;
    }
    propertyChanged_ = true;
}

std::shared_ptr<Quillbex::Stream> VantrixHandManager::Stream() {
    if (!streams_.IsUnPaused() || streams_.HeldLive() || streamOpenErrorOccured_) return streams_.HeldLive();
    bool detected = false;
    try {
        if (nnlib == NeuralNetworkLibrary::AutoDetect || !snpeSupported) {
            Core().Stream();  // the permission wait and the device profile come first
            Detect();
            detected = true;
        }
        streams_.LiveKey(GetStreamKey());
        return streams_.Live();
    } catch (const Quillbex::ApiException& e) {
        ManagerLog::Caught(e);
        if (detected && nnlib == NeuralNetworkLibrary::SNPE) {
            snpeSupported = false;
            runtimeMode = runtimeModeAfter = RuntimeMode::Cpu;
            nnlib = NeuralNetworkLibrary::TFLite;
            propertyChanged_ = true;
            streams_.LiveKey(GetStreamKey());
            return streams_.Live();  // a second failure reaches the caller
        }
        streamOpenErrorOccured_ = true;
    } catch (const std::exception& e) {
        ManagerLog::Caught(e);
        streamOpenErrorOccured_ = true;
    }
    return nullptr;
}

void VantrixHandManager::NNLibrary(NeuralNetworkLibrary value) {
    if (value == nnlib) return;
    const bool wasStarted = streams_.LiveStarted();
    StopStream();
    streams_.CloseLive();
    nnlib = value;
    if (wasStarted) {
        StartStream();
        ApplyCurrentOrientations();
    }
}

std::vector<std::string> VantrixHandManager::GetPropertyList() {
    std::shared_ptr<Quillbex::Stream> stream = Stream();
    return stream ? stream->GetPropertyList() : std::vector<std::string>{};
}

std::shared_ptr<Quillbex::Stream> VantrixHandManager::ReadTarget() {
    if (!streams_.IsUnPaused() && !streams_.IsPlaying()) return nullptr;
    if (streams_.IsPlaying() && streams_.PlayerStarted()) return streams_.HeldPlayer();
    return Stream();
}

void VantrixHandManager::Adjust(RecognizeConfigProperty& config) const {
    config.isSetThreads = nnlib == NeuralNetworkLibrary::TFLite;
    config.regionThreads = std::clamp(config.regionThreads, 1, 4);
    config.pointThreads = std::clamp(config.pointThreads, 1, 4);
}

void VantrixHandManager::StartStream() { StartStream(nullptr); }

void VantrixHandManager::StartStream(std::shared_ptr<RecognizeConfigProperty> configuration) {
    StartCoroutine(StartStreamRoutine(std::move(configuration)));
}

Engine::Routine VantrixHandManager::StartStreamRoutine(std::shared_ptr<RecognizeConfigProperty> configuration) {
    std::uint32_t attempt = 0;
    isStopStreamRequested_ = false;
    while (!streams_.LiveStarted() && !isStopStreamRequested_ && attempt < maxStreamStartRetry) {
        if (streams_.PlayerStarted()) {
            SDKDebug::Log("hand stream stop StopPlayback", LogType::Save);
            StopPlayback();
        }
        Debug("[Vantrix] VantrixHandManager trying start stream #" + std::to_string(attempt));
        co_await Engine::WaitForNextFrame{};
        if (streams_.LiveStarted()) break;
        try {
            if (configuration) {
                SetProperty(configuration);
            } else if (auto config = GetProperty<RecognizeConfigProperty>()) {
                config->processLevel = processLevel;
                config->processMode = processMode;
                config->recogMode = recogMode;
                config->rotCorrection = rotCorrection;
                config->runtimeMode = runtimeMode;
                SetProperty(config);
            }
            SDKDebug::Log("hand stream start 1", LogType::Save);
            std::shared_ptr<Quillbex::Stream> stream = Stream();
            if (!stream) throw std::runtime_error("the hand stream cannot be opened");
            stream->Start();
            SDKDebug::Log("hand stream start 2", LogType::Save);
            if (startingPlayback_) streams_.IsPlaying(true);
            OnStreamStarted(this);
            break;
        } catch (const std::exception& e) {
            ManagerLog::Failure(e, LogLevel::Debug);
            ++attempt;
        }
    }
    startingPlayback_ = false;
}

void VantrixHandManager::StopStream() {
    if (streams_.LiveStarted()) {
        streams_.HeldLive()->Stop();
        OnStreamStopped(this);
    }
    isStopStreamRequested_ = true;
    streamOpenErrorOccured_ = false;
}

void VantrixHandManager::StartPlayback(const std::string& path) {
    if (!PlaybackRequest::CheckFolder(path)) return;
    std::shared_ptr<Quillbex::Stream> player = streams_.PreparePlayback({
        .play = PlaybackRequest::For(path),
        .probe = [](Quillbex::Stream& s) { s.GetProperty<RecognizeConfigProperty>(); },
        .logToDebugFile = true,
    });
    if (!player) return;
    player->Start();
    streams_.IsPlaying(true);
    OnStreamStarted(this);
}

void VantrixHandManager::StartPlayback() {
    if (std::shared_ptr<Quillbex::Stream> stream = Stream()) {
        Quillbex::FrameRateProperty rate;
        rate.Num = 15;
        stream->SetProperty(rate);
    }
    startingPlayback_ = true;
    StartStream();
}

void VantrixHandManager::StopPlayback() {
    if (streams_.PlayerStarted()) {
        streams_.HeldPlayer()->Stop();
        OnStreamStopped(this);
    } else {
        StopStream();
    }
    streams_.IsPlaying(false);
}

void VantrixHandManager::PauseStream() {
    streams_.IsUnPaused(false);
    if (streams_.HeldLive()) {
        isStreamPausing_ = streams_.LiveStarted();
        if (isStreamPausing_) StopStream();
        streams_.CloseLive();
    } else {
        isStreamPausing_ = false;
    }
}

void VantrixHandManager::UnpauseStream() {
    streams_.IsUnPaused(true);
    if (isStreamPausing_ && !streams_.LiveStarted()) {
        isStreamPausing_ = false;
        StartStream();
    }
}

void VantrixHandManager::Dispose() {
    if (ringLeft_) ringLeft_->Dispose();
    if (ringRight_) ringRight_->Dispose();
    Debug("VantrixHandManager.Dispose()");
    streams_.CloseLive();
    if (streams_.HeldPlayer()) streams_.ClosePlayer();
}

std::vector<RuntimeMode> VantrixHandManager::SupportedRuntimeModes() const {
    if (nnlib == NeuralNetworkLibrary::TFLite) return {RuntimeMode::Cpu, RuntimeMode::Gpu};
    return {RuntimeMode::Cpu, RuntimeMode::Gpu, RuntimeMode::Dsp};
}

std::vector<ProcessLevel> VantrixHandManager::SupportedProcessLevels() const {
    if (nnlib == NeuralNetworkLibrary::TFLite) return {ProcessLevel::HandPoints};
    return {ProcessLevel::HandPoints, ProcessLevel::HandCenterOnly};
}

std::vector<RecogMode> VantrixHandManager::SupportedRecogModes() const {
    if (nnlib == NeuralNetworkLibrary::TFLite)
        return {RecogMode::OneHandHoldSmapho, RecogMode::Face2Face, RecogMode::HeadMount};
    return {RecogMode::OneHandHoldSmapho,     RecogMode::Face2Face,
            RecogMode::HeadMount,             RecogMode::OneHandHoldSmaphoRockPaperScissors,
            RecogMode::OneHandHoldSmaphoShot, RecogMode::HeadMountRockPaperScissors,
            RecogMode::HeadMountShot};
}

// --- Frames (framework thread) ------------------------------------------------------------------

void VantrixHandManager::StreamCallBack(Quillbex::Stream& stream) {
    if (!Instantiated()) return;
    try {
        std::shared_ptr<const HandData> next;
        NewestFrame::Use(stream, [&](Quillbex::Frame& frame) {
            const auto& channels = frame.Channels();
            if (channels.empty()) throw std::out_of_range("the frame has no channel");
            const Quillbex::RawData raw = channels.front()->GetRawData();
            const std::vector<std::uint8_t> bytes = raw.ToArray();
            std::string why;
            std::optional<RecognizeResultProperty> record = RecognizeResultProperty::Decode(bytes, why);
            if (!record) {
                // A damaged record is dropped: the previous frame stays the newest.
                ManagerLog::Write(LogLevel::Debug, "HandManager: dropped " + why);
                return;
            }
            preProcessors_.ForEach([&](IPreProcessHandData& hook) { record = hook.ParseHandData(std::move(*record)); });
            next = std::make_shared<const HandData>(raw, std::move(*record));
        });
        if (!next) return;
        handData_.store(next);
        newDataArrived_.store(true);
        frameRate_.Count();
        OnFrameArrived(this);
        handCalc_.ProcessHandPoints(next, transformToColorSpace);
    } catch (const std::exception& e) {
        SDKDebug::Log(DescribeForDebugFile(e), LogType::Save);
        Debug("HandManager Stream callback - \n" + Utils::DescribeException(e));
    }
}

// --- Lifecycle (main thread) ----------------------------------------------------------------------

void VantrixHandManager::Awake() { Singleton<VantrixHandManager>::Awake(); }

void VantrixHandManager::OnEnable() {
    if (subscribed_) return;
    VantrixManager::OnDeviceOrientationUpdated.Add({this, &VantrixHandManager::OnDeviceOrientation});
    VantrixManager::OnScreenOrientationUpdated.Add({this, &VantrixHandManager::OnScreenOrientation});
    subscribed_ = true;
    ApplyCurrentOrientations();
}

void VantrixHandManager::OnDisable() {
    if (!subscribed_) return;
    VantrixManager::OnDeviceOrientationUpdated.Remove({this, &VantrixHandManager::OnDeviceOrientation});
    VantrixManager::OnScreenOrientationUpdated.Remove({this, &VantrixHandManager::OnScreenOrientation});
    subscribed_ = false;
}

void VantrixHandManager::Start() {
    try {
        Core().AddSubManager(this);
    } catch (const std::exception& e) {
        ManagerLog::Caught(e);
    }
    if (autoStart) StartCoroutine(StartProcess());
}

Engine::Routine VantrixHandManager::StartProcess() {
    co_await Engine::WaitForNextFrame{};
    if (VantrixHandManager* instance = Instance()) instance->StartStream();
}

void VantrixHandManager::Update() {
    try {
        if (!firstFrameDone_) {
            firstFrameDone_ = true;
            gestureInitialized_ = true;
            InitializeGestureRecognition(true);
        }
        if (!streams_.HeldLive()) return;
        if (propertyChanged_) PushConfiguration();
        frameRate_.Measure(Engine::Time::unscaledDeltaTime());
        if (newDataArrived_.exchange(false) && isEstimating_) GestureStep();
    } catch (const std::exception& e) {
        ManagerLog::Frame(e);
    }
}

void VantrixHandManager::PushConfiguration() {
    propertyChanged_ = false;
    std::shared_ptr<RecognizeConfigProperty> config = GetProperty<RecognizeConfigProperty>();
    if (!config) return;
    config->processLevel = processLevel;
    config->processMode = processMode;
    config->recogMode = recogMode;
    config->rotCorrection = rotCorrection;
    config->runtimeMode = runtimeMode;
    config->runtimeModeAfter = runtimeModeAfter;
    config->intervalFramesNotRecognized = intervalFramesNotRecognized;
    config->framesForDetectNoHands = framesForDetectNoHands;
    config->regionThreads = nRegionThreads;
    config->pointThreads = nPointsThreads;
    config->isSetThreads = nnlib == NeuralNetworkLibrary::TFLite;
    SetProperty(config);
    Engine::Console::Log("intervalFramesNotRecognized: " + std::to_string(intervalFramesNotRecognized) +
                         "    framesForDetectNoHands:" + std::to_string(framesForDetectNoHands));
}

void VantrixHandManager::OnApplicationPause(bool paused) {
    if (paused) {
        if (streams_.LiveStarted()) {
            StopStream();
            isStreamPausing_ = true;
        }
        GestureModelFiles::DeleteLocal();
        return;
    }
    if (isStreamPausing_) {
        StartStream();
        isStreamPausing_ = false;
    }
    if (gestureInitialized_) {
        try {
            InitializeGestureRecognition(false);
        } catch (const std::exception& e) {
            ManagerLog::Frame(e);
        }
    }
}

void VantrixHandManager::OnDestroy() {
    OnDisable();
    try {
        streams_.Close();
    } catch (const std::exception& e) {
        ManagerLog::Frame(e);
    }
    if (ringLeft_) ringLeft_->Dispose();
    if (ringRight_) ringRight_->Dispose();
    Singleton<VantrixHandManager>::OnDestroy();
}

// --- Orientation ------------------------------------------------------------------------------------

void VantrixHandManager::ApplyCurrentOrientations() {
    try {
        VantrixManager* core = VantrixManager::Instance();
        if (!core) return;
        std::shared_ptr<DeviceOrientationsProperty> current = core->GetProperty<DeviceOrientationsProperty>();
        if (!current) return;
        OnDeviceOrientation(current->deviceOrientation, current->deviceOrientation);
        OnScreenOrientation(current->screenOrientation, current->screenOrientation);
    } catch (const std::exception& e) {
        ManagerLog::Caught(e);
    }
}

void VantrixHandManager::WriteCameraOrientation(CameraOrientation orientation) {
    auto property = std::make_shared<CameraOrientationProperty>();
    property->cameraOrientation = orientation;
    try {
        SetProperty(property);
    } catch (const std::exception& e) {
        ManagerLog::Caught(e);
    }
}

void VantrixHandManager::OnScreenOrientation(std::int32_t, std::int32_t after) {
    if (Engine::XRSettings::enabled()) return;
    CameraOrientation o;
    const char* name;
    switch (after) {
        case 1: o = CameraOrientation::Portrait, name = "Portrait"; break;
        case 2: o = CameraOrientation::PortraitUpsideDown, name = "PortraitUpsideDown"; break;
        case 3: o = CameraOrientation::LandscapeLeft, name = "LandscapeLeft"; break;
        case 4: o = CameraOrientation::LandscapeRight, name = "LandscapeRight"; break;
        default: return;
    }
    Debug(std::string("Orientation: ") + name);
    WriteCameraOrientation(o);
    if (ringLeft_) ringLeft_->Reset();
    if (ringRight_) ringRight_->Reset();
}

void VantrixHandManager::OnDeviceOrientation(std::int32_t, std::int32_t after) {
    if (Engine::XRSettings::enabled()) {
        VantrixManager* core = VantrixManager::Instance();
        const std::int32_t flags = core ? core->EnabledOrientations : 0;
        const int set = __builtin_popcount(static_cast<unsigned>(flags));
        std::optional<CameraOrientation> o;
        if (set > 1) {
            if (after == 3) o = CameraOrientation::LandscapeLeft;
            if (after == 4) o = CameraOrientation::LandscapeRight;
        } else {
            if (flags == 4) o = CameraOrientation::LandscapeLeft;
            if (flags == 8) o = CameraOrientation::LandscapeRight;
        }
        if (!o) return;
        WriteCameraOrientation(*o);
        if (ringLeft_) ringLeft_->Reset();
        if (ringRight_) ringRight_->Reset();
    }
    for (RingBuffer* ring : {ringLeft_.get(), ringRight_.get()}) {
        if (ring && ring->DeviceAngle != after) {
            ring->Reset();
            ring->DeviceAngle = after;
        }
    }
}

// --- Gestures -----------------------------------------------------------------------------------------

void VantrixHandManager::StartGestureEstimation() {
    if (VantrixHandManager* instance = Instance()) instance->isEstimating_ = true;
}

void VantrixHandManager::StopGestureEstimation() {
    if (VantrixHandManager* instance = Instance()) instance->isEstimating_ = false;
}

bool VantrixHandManager::ExistsBack(const GestureEstimatedEventHandler& handler) {
    return OnGestureEstimated.Contains(handler);
}

std::int32_t VantrixHandManager::LastIndexFor(std::int32_t f) {
    switch (f) {
        case 5: return 20;
        case 6: return 24;
        case 7: return 28;
        case 8: return 24;
        case 9: return 27;
        default: return 30;
    }
}

void VantrixHandManager::InitializeGestureRecognition(bool showMsg) {
    historyLeft_.Reset(gestureEstimationFrames);
    historyRight_.Reset(gestureEstimationFrames);
    if (!modelFiles_.Refresh(showMsg)) return;
    auto host = Engine::DeviceStorage::Resolve(GestureModelFiles::LocalPath());
    if (!host) return;
    auto estimator = std::make_unique<ZorvikEstimator>(host->string());
    const std::int32_t poses = estimator->DataNum() / (RingBuffer::JointArraySize + 9);
    if (poses < 1 || poses > GestureFrameData::MaxFramePerGesture) {
        ManagerLog::Write(LogLevel::Error, "the gesture model takes " + std::to_string(estimator->DataNum()) +
                                               " inputs, " + std::to_string(poses) +
                                               " poses; between 1 and 10 poses of 52 numbers are sampled");
        return;
    }
    estimator_ = std::move(estimator);
    if (ringLeft_) ringLeft_->Dispose();
    if (ringRight_) ringRight_->Dispose();
    ringLeft_ = std::make_unique<RingBuffer>();
    ringRight_ = std::make_unique<RingBuffer>();
    ringLeft_->GestureEstimationRequested.Add({this, &VantrixHandManager::OnLeftRequest});
    ringRight_->GestureEstimationRequested.Add({this, &VantrixHandManager::OnRightRequest});
    ringLeft_->AdjustByAccelerationOnGestureEstimation(adjustByAccelerationOnGestureEstimation);
    ringRight_->AdjustByAccelerationOnGestureEstimation(adjustByAccelerationOnGestureEstimation);
    framesPerGesture_ = poses;
    ApplyCurrentOrientations();
    if (autoStartGestureEstimation) StartGestureEstimation();
}

void VantrixHandManager::GestureStep() {
    if (!ringLeft_ || !ringRight_ || !estimator_) return;
    ringLeft_->AdjustByAccelerationOnGestureEstimation(adjustByAccelerationOnGestureEstimation);
    ringRight_->AdjustByAccelerationOnGestureEstimation(adjustByAccelerationOnGestureEstimation);
    const float dt = Engine::Time::deltaTime();
    historyLeft_.timeElapsed += dt;
    historyRight_.timeElapsed += dt;
    std::shared_ptr<const HandData> data = handData_.load();
    if (!data || !data->Data()) return;
    const RecognizeResultProperty& d = *data->Data();
    RecognizeResultProperty copy;
    copy.handStatus = d.handStatus;
    copy.featurePointsLeft = d.featurePointsLeft;
    copy.featurePointsRight = d.featurePointsRight;
    copy.poseLevelsLeft = d.poseLevelsLeft;
    copy.poseLevelsRight = d.poseLevelsRight;
    const bool left = ringLeft_->Fill(copy, HandStatus::LeftHand);
    const bool right = ringRight_->Fill(copy, HandStatus::RightHand);
    if (!left && !right) OnGestureEstimatedDefault(this, GestureResultProperty{});
}

void VantrixHandManager::OnLeftRequest(const RecognizeResultProperty& r, bool wasInterpolated) {
    Request(GestureHand::LeftHand, r, wasInterpolated);
}

void VantrixHandManager::OnRightRequest(const RecognizeResultProperty& r, bool wasInterpolated) {
    Request(GestureHand::RightHand, r, wasInterpolated);
}

void VantrixHandManager::Request(GestureHand hand, const RecognizeResultProperty& r, bool wasInterpolated) {
    lastIndex_ = LastIndexFor(framesPerGesture_);
    historyLeft_.Resize(gestureEstimationFrames);
    historyRight_.Resize(gestureEstimationFrames);
    RingBuffer& ring = hand == GestureHand::LeftHand ? *ringLeft_ : *ringRight_;
    GestureHistory& history = hand == GestureHand::LeftHand ? historyLeft_ : historyRight_;
    if (ring.DataCount() <= lastIndex_) {
        OnGestureEstimatedDefault(this, {hand, GestureIndex::None, false, wasInterpolated});
        return;
    }
    const std::vector<float> scores =
        estimator_->forward(ring.Buffer(), ring.TopIndex(), framesPerGesture_, lastIndex_, framesPerSec_);
    (hand == GestureHand::LeftHand ? OnLeftGestureDataRead : OnRightGestureDataRead)(
        ring.Buffer(), framesPerGesture_, ring.TopIndex(), lastIndex_);
    int best = -1;
    for (int i = 0; i < static_cast<int>(scores.size()); ++i) {
        if (std::isnan(scores[i])) continue;
        if (best < 0 || scores[i] > scores[best]) best = i;
    }
    const GestureIndex g = best < 0 ? GestureIndex::None : static_cast<GestureIndex>(best);
    history.Push(g, r.handStatus);
    if (history.Decide(g, GestureIndexMask, minimumGestureNotifyInterval, gestureRecogThreshold))
        OnGestureEstimated(this, {hand, g, true, wasInterpolated});
    OnGestureEstimatedDefault(this, {hand, g == GestureIndex::Others ? GestureIndex::None : g, false, wasInterpolated});
}

}  // namespace Vantrix::V0::Hand
