#include "sdk/tof/VantrixTofManager.h"

#include <cctype>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <optional>
#include <set>

#include "engine/core/Resources.h"
#include "engine/runtime/Time.h"
#include "engine/scene/TypeName.h"
#include "sdk/streams/CameraStartWait.h"
#include "sdk/streams/ManagerHelpers.h"
#include "sdk/streams/ManagerLog.h"
#include "sdk/streams/NewestFrame.h"
#include "sdk/streams/PlaybackRequest.h"
#include "sdk/streams/StreamStartStatus.h"
#include "sdk/color/VantrixColorManager.h"
#include "sdk/core/Utils.h"
#include "sdk/core/VantrixManager.h"
#include "sdk/quillbex/ApiException.h"
#include "sdk/quillbex/Frame.h"
#include "sdk/tof/ChannelIds.h"
#include "sdk/tof/ComponentVersion.h"
#include "sdk/tof/DepthConfigSpecialUIDs.h"
#include "sdk/tof/IExternalStreamSource.h"

namespace Vantrix::V0::Tof {
namespace {

constexpr std::uint8_t kDepthFlag = 1, kConfidenceFlag = 2, kPointCloudFlag = 4;

bool IsSpecialUid(std::int32_t uid) {
    return uid == static_cast<std::int32_t>(DepthConfigSpecialUIDs::RecordingPlayback) ||
           uid == static_cast<std::int32_t>(DepthConfigSpecialUIDs::LoopedRecordingPlayback) ||
           uid == static_cast<std::int32_t>(DepthConfigSpecialUIDs::ExternalFunction);
}

bool Named(const Wire::Text& name, std::string_view text) { return name && *name == text; }

}  // namespace

void VantrixTofManager::DeclareFields(Engine::FieldList<VantrixTofManager>& f) {
    f.Field("autoStart", &VantrixTofManager::autoStart)
        .Field("autoSwitchColorCameraId", &VantrixTofManager::autoSwitchColorCameraId)
        .Field("isProcessDepth", &VantrixTofManager::isProcessDepth)
        .Field("isProcessConfidence", &VantrixTofManager::isProcessConfidence)
        .Field("isProcessPointCloud", &VantrixTofManager::isProcessPointCloud)
        .Field("autoloadCalibration", &VantrixTofManager::autoloadCalibration)
        .Field("timeToDetectStreamUnexpectedStop", &VantrixTofManager::timeToDetectStreamUnexpectedStop)
        .Field("desiredFrameRate", &VantrixTofManager::desiredFrameRate)
        .Field("cameraSynchronization", &VantrixTofManager::cameraSynchronization)
        .Field("defaultColorWidth", &VantrixTofManager::defaultColorWidth)
        .Field("defaultColorHeight", &VantrixTofManager::defaultColorHeight)
        .Field("defaultColorId", &VantrixTofManager::defaultColorId);
}

VantrixTofManager::~VantrixTofManager() = default;

std::string_view VantrixTofManager::Version() const { return ComponentVersion::version; }

// --- Lifecycle -------------------------------------------------------------------------------

void VantrixTofManager::Awake() {
    Singleton<VantrixTofManager>::Awake();
    if (Instantiated() && Instance() == this) {
        self_ = Engine::Ref<VantrixTofManager>(this);
        StreamStartStatus::Attach(StartCamera::Tof, this);
    }
}

void VantrixTofManager::OnDestroy() {
    StreamStartStatus::Detach(StartCamera::Tof, this);
    // No frame may reach a destroyed manager: closing waits for a running callback. Closed
    // before the singleton unregisters, since the callback reads the registration.
    try {
        CloseStream();
    } catch (const std::exception& e) {
        ManagerLog::Frame(e);
    }
    Singleton<VantrixTofManager>::OnDestroy();
}

void VantrixTofManager::Start() {
    auto context = Engine::SynchronizationContext::Current();
    context_.store(context ? context : Engine::SynchronizationContext::Main());
    VantrixManager& core = Core();
    core.TofAutoStart(autoStart);
    core.AddSubManager(this);
    if (autoStart) StartCoroutine(StartProcess());

    try {
        auto rate = std::make_shared<FrameRateProperty>();
        rate->desiredFrameRate = desiredFrameRate;
        Instance()->SetProperty(rate);
    } catch (const Quillbex::ApiException& e) {
        ManagerLog::Caught(e);
    }
    if (auto* color = Color::VantrixColorManager::Instance()) {
        if (auto resolution = color->GetProperty<Color::ResolutionProperty>()) {
            Debug("Set camera Id to " + resolution->cameraId.value_or(""));
            defaultColorId = resolution->cameraId.value_or("");
        }
    }
    calibration_.ReadDeviceAttributes();
    if (autoloadCalibration) calibration_.LoadAllDepthSettings();
    lastUpdateTime_.store(Engine::Time::time());
    lastTimeFrameRecieved_.store(Engine::Time::time());
}

void VantrixTofManager::Update() {
    frameRate_.Measure(Engine::Time::unscaledDeltaTime());
    WatchStream();
}

void VantrixTofManager::WatchStream() {
    lastUpdateTime_.store(Engine::Time::time());
    if (!IsStreamActive() || isTofStarting_) return;
    if (lastUpdateTime_.load() - lastTimeFrameRecieved_.load() <= timeToDetectStreamUnexpectedStop) return;
    ManagerLog::Write(LogLevel::Warn, "Tof stopped unexpectedly");
    OnDetectStreamUnexpectedStop(this);
    lastTimeFrameRecieved_.store(lastUpdateTime_.load());
}

void VantrixTofManager::OnApplicationPause(bool paused) {
    if (paused) {
        if (IsStreamActive()) {
            StopStream(true);
            isStreamPausing_ = true;
        }
    } else if (isStreamPausing_) {
        StartCoroutine(StartStreamCoroutine(nullptr, IsProcessTexture()));
        isStreamPausing_ = false;
    }
}

// --- Streams ---------------------------------------------------------------------------------

std::shared_ptr<ProcessTargetsProperty> VantrixTofManager::BuildProcessTargets() const {
    auto targets = std::make_shared<ProcessTargetsProperty>();
    targets->isProcessDepth = isProcessDepth;
    targets->isProcessConfidence = isProcessConfidence;
    targets->isProcessPointCloud = isProcessPointCloud;
    return targets;
}

void VantrixTofManager::ProcessTargets(std::shared_ptr<ProcessTargetsProperty> targets) {
    processTargets_ = std::move(targets);
    std::uint8_t flags = 0;
    if (processTargets_) {
        if (processTargets_->isProcessDepth) flags |= kDepthFlag;
        if (processTargets_->isProcessConfidence) flags |= kConfidenceFlag;
        if (processTargets_->isProcessPointCloud) flags |= kPointCloudFlag;
    }
    processFlags_.store(flags);
}

void VantrixTofManager::SetProcessTargets(bool depth, bool confidence, bool pointCloud) {
    auto targets = std::make_shared<ProcessTargetsProperty>();
    targets->isProcessDepth = depth;
    targets->isProcessConfidence = confidence;
    targets->isProcessPointCloud = pointCloud;
    ProcessTargets(targets);
    SetProperty(targets);
}

std::shared_ptr<Quillbex::Stream> VantrixTofManager::Stream() { return streams_.Live(); }

bool VantrixTofManager::IsStreamActive() const { return streams_.LiveStarted(); }

std::shared_ptr<Quillbex::Stream> VantrixTofManager::StreamPlay() { return streams_.Player(); }

std::shared_ptr<Quillbex::Stream> VantrixTofManager::StreamForRead() {
    // The live stream is opened by a read also while a recording plays.
    std::shared_ptr<Quillbex::Stream> live = streams_.Live();
    return streams_.IsPlaying() ? streams_.Player() : live;
}

std::vector<std::string> VantrixTofManager::GetPropertyList() {
    auto stream = Stream();
    return stream ? stream->GetPropertyList() : std::vector<std::string>{};
}

void VantrixTofManager::CloseStream() { streams_.Close(); }

void VantrixTofManager::Dispose() { CloseStream(); }

// --- Configuration tracking ------------------------------------------------------------------

std::int32_t VantrixTofManager::ConfigurationIdBeforeWrite(const Quillbex::IBaseProperty& value) {
    if (auto* rate = dynamic_cast<const FrameRateProperty*>(&value)) desiredFrameRate = rate->desiredFrameRate;
    std::int32_t id = prevUID_;
    if (auto* configuration = dynamic_cast<const CameraConfigurationProperty*>(&value)) id = configuration->uid;
    if (auto* choice = dynamic_cast<const Camera2SetConfigurationIdProperty*>(&value)) id = choice->uid;
    return id;
}

void VantrixTofManager::ConfigurationWritten(std::int32_t id) {
    constexpr auto external = static_cast<std::int32_t>(DepthConfigSpecialUIDs::ExternalFunction);
    if (id == external) {
        isSpecialConfigs_ = true;
        if (prevUID_ == external) {
            prevUID_ = id;
            return;
        }
    } else {
        if (id == prevUID_ || !isSpecialConfigs_) {
            prevUID_ = id;
            return;
        }
        isSpecialConfigs_ = false;
    }
    auto configurations = GetProperty<CameraConfigurationsProperty>();
    OnAvailableConfigurationsChanged(configurations);
    prevUID_ = id;
}

// --- Starting and stopping -------------------------------------------------------------------

Engine::Routine VantrixTofManager::StartProcess() {
    // An automatic start that ends before starting counts as a failed start.
    struct Outcome {
        bool handedOver = false;
        ~Outcome() {
            if (handedOver) return;
            StreamStartStatus::Begin(StartCamera::Tof);
            StreamStartStatus::End(StartCamera::Tof, false);
        }
    } outcome;
    co_await Engine::WaitForNextFrame{};
    VantrixTofManager* self = Instance();
    if (!self) co_return;
    auto defaultConfiguration = self->GetProperty<Camera2DefaultConfigurationProperty>();
    if (!defaultConfiguration) co_return;
    auto choice = std::make_shared<Camera2SetConfigurationIdProperty>();
    choice->uid = defaultConfiguration->uid;
    self->SetProperty(choice);
    co_await Engine::WaitForNextFrame{};
    if ((self = Instance()) == nullptr) co_return;
    outcome.handedOver = true;
    self->StartCoroutine(self->StartStreamCoroutine(nullptr, true));
}

void VantrixTofManager::StartStream(std::shared_ptr<CameraConfigurationProperty> configuration,
                                    bool isProcessTexture) {
    StartCoroutine(StartStreamCoroutine(std::move(configuration), isProcessTexture));
}

void VantrixTofManager::StartStream(bool isProcessTexture) { StartStream(nullptr, isProcessTexture); }

Engine::Routine VantrixTofManager::StartStreamCoroutine(std::shared_ptr<CameraConfigurationProperty> configuration,
                                                        bool isProcessTexture) {
    if (IsStreamActive() || isTofStarting_) co_return;
    isTofStarting_ = true;
    StreamStartStatus::Begin(StartCamera::Tof);
    // However the routine ends (returns, throws or is stopped), the start is over.
    struct EndOfStart {
        VantrixTofManager* manager;
        ~EndOfStart() {
            manager->isTofStarting_ = false;
            StreamStartStatus::End(StartCamera::Tof, false);
        }
    } endOfStart{this};

    if (streams_.PlayerStarted()) StopPlayback();
    IsProcessTexture(isProcessTexture);

    if (auto* source = FindFirstActiveGameObjectThatImplements<IExternalStreamSource>()) {
        const std::string typeName = ManagerLog::ClassName(typeid(*source));
        Debug("StartStream to ExternalStreamSource : " + typeName);
        Engine::Ref<Engine::Component> alive(dynamic_cast<Engine::Component*>(source));
        co_await source->WaitForStreamStart();
        if (!alive) {
            ManagerLog::Write(LogLevel::Error, "external source " + typeName + " went away during the start");
            co_return;
        }
        configuration = source->StartStream(configuration);
        if (configuration && Named(configuration->name, "failed")) {
            ManagerLog::Write(LogLevel::Error, "external source returned a failed config");
            co_return;
        }
    }
    if (configuration) {
        pauseCurrentConfig_ = configuration;
        if (IsSpecialUid(configuration->uid)) {
            SetProperty(configuration);
        } else {
            auto choice = std::make_shared<SetConfigurationIdProperty>();
            choice->uid = configuration->uid;
            SetProperty(choice);
        }
    }
    if (IsProcessTexture()) {
        auto current = Instance()->GetProperty<CameraConfigurationProperty>();
        if (!current) co_return;
        EnsureTextures(current->width, current->height);
    }
    co_await StartInOrder();
}

Engine::Routine VantrixTofManager::StartInOrder() {
    if (!VantrixManager::Instance()) co_await Engine::WaitForNextFrame{};
    VantrixManager& core = Core();
    if (core.CameraStartOrder() == CameraStartOrder::ColorToDepth && (core.ColorAutoStart() || core.WasPaused())) {
        Debug("Wait for Color to finish");
        // Not for ever: the wait also ends when the colour start failed, never began or its
        // manager went away.
        CameraStartWait wait(StartCamera::Color);
        Engine::WaitUntil until{wait.Done()};
        co_await std::move(until);
        if (!wait.OtherStarted()) {
            ManagerLog::Write(LogLevel::Warn, wait.GiveUpLine("Tof"));
            isTofStarting_ = false;
            StreamStartStatus::End(StartCamera::Tof, false);
            co_return;
        }
        Debug("Color finished");
    }
    bool started = false;
    if (auto stream = Stream()) {
        try {
            stream->Start();
            OnStreamStarted(this, depthTexture_, confidenceTexture_, PointCloudData());
            if (autoloadCalibration) LoadSettings();
            lastTimeFrameRecieved_.store(lastUpdateTime_.load());
            Core().TofStarted(true);
            started = true;
        } catch (const std::exception& e) {
            ManagerLog::Failure(e, LogLevel::Error);
        }
    }
    StreamStartStatus::End(StartCamera::Tof, started);
    isTofStarting_ = false;
    co_await Engine::WaitForNextFrame{};
}

void VantrixTofManager::StopStream(bool isRestart) {
    if (streams_.PlayerStarted()) StopPlayback();
    std::shared_ptr<Quillbex::Stream> live = Stream();
    if (!live) return;
    auto shared = std::make_shared<SharedStreamsProperty>();
    shared->isRestart = isRestart;
    SetProperty(shared);
    const bool wasStarted = live->IsStarted();
    live->Stop();
    if (wasStarted) {
        if (auto* source = FindFirstActiveGameObjectThatImplements<IExternalStreamSource>()) {
            Debug("StopStream to ExternalStreamSource : " + ManagerLog::ClassName(typeid(*source)));
            source->StopStream();
        }
        OnStreamStopped(this);
    }
    streams_.ClearOpenFailure();
}

void VantrixTofManager::StopStreamWithColor() {
    VantrixManager* core = VantrixManager::Instance();
    const bool depthFirst = core && core->CameraStartOrder() == CameraStartOrder::ColorToDepth;
    VantrixTofManager* tof = Instance();
    Color::VantrixColorManager* color = Color::VantrixColorManager::Instance();
    if (depthFirst) {
        if (tof) tof->StopStream(false);
        if (color) color->StopStream(false);
    } else {
        if (color) color->StopStream(false);
        if (tof) tof->StopStream(false);
    }
}

void VantrixTofManager::StartStreamWithColor(std::shared_ptr<CameraConfigurationProperty> tofConf,
                                             bool processTextureTof) {
    StartStreamWithColor(std::move(tofConf), nullptr, processTextureTof, true);
}

void VantrixTofManager::StartStreamWithColor(std::shared_ptr<CameraConfigurationProperty> tofConf,
                                             bool processTextureTof, bool processTextureColor) {
    StartStreamWithColor(std::move(tofConf), nullptr, processTextureTof, processTextureColor);
}

void VantrixTofManager::StartStreamWithColor(std::shared_ptr<CameraConfigurationProperty> tofConf,
                                             std::shared_ptr<Color::ResolutionProperty> colorConf,
                                             bool processTextureTof, bool processTextureColor) {
    StopStreamWithColor();
    if (!tofConf) return;
    Color::VantrixColorManager* color = Color::VantrixColorManager::Instance();
    if (autoSwitchColorCameraId && color) {
        if (!colorConf) colorConf = color->GetProperty<Color::ResolutionProperty>();
        if (colorConf && colorConf->cameraId != tofConf->cameraId) {
            auto available = color->GetProperty<Color::AvailableResolutionsProperty>();
            std::shared_ptr<Color::ResolutionProperty> candidate;
            int candidateDistance = 0;
            bool exact = false;
            if (available && available->resolutions) {
                for (const auto& resolution : *available->resolutions) {
                    if (!resolution || resolution->cameraId != tofConf->colorCameraId) continue;
                    if (resolution->width == colorConf->width && resolution->height == colorConf->height) {
                        colorConf = resolution;
                        exact = true;
                        break;
                    }
                    const int distance = std::abs(resolution->height - colorConf->height) +
                                         std::abs(resolution->width - colorConf->width);
                    if (!candidate || distance < candidateDistance) {
                        candidate = resolution;
                        candidateDistance = distance;
                    }
                }
            }
            if (!exact && candidate) colorConf = candidate;
        }
    }
    VantrixManager* core = VantrixManager::Instance();
    VantrixTofManager* tof = Instance();
    if (core && core->CameraStartOrder() == CameraStartOrder::ColorToDepth) {
        if (color) color->StartStream(colorConf, processTextureColor);
        if (tof) tof->StartCoroutine(tof->StartStreamCoroutine(tofConf, processTextureTof));
    } else {
        if (tof) tof->StartCoroutine(tof->StartStreamCoroutine(tofConf, processTextureTof));
        if (color) color->StartStream(colorConf, processTextureColor);
    }
}

bool VantrixTofManager::CheckDevice() {
    const bool openedHere = !streams_.HeldLive();
    bool reached = false;
    bool usable = false;
    try {
        // Opened directly, without the live stream's preparation, pause and failure checks.
        if (openedHere) streams_.HoldLive(Core().QuillbexCore().OpenStream(StreamKey));
        reached = true;
        auto configurations = Instance()->GetProperty<CameraConfigurationsProperty>();
        const Quillbex::ApiException refusal(
            Quillbex::Status(Quillbex::ErrorLevel::Fail, Quillbex::ErrorCause::InvalidOperation));
        // An empty list is no usable camera either (there is no first configuration to check).
        if (!configurations || !configurations->configurations || configurations->configurations->empty())
            throw refusal;
        const auto& first = configurations->configurations->front();
        if (first && Named(first->name, "camera2recording")) throw refusal;
        usable = true;
    } catch (const std::exception&) {
        ManagerLog::Both("Failed to initialize ToF. Deactivate ToF related samples");
    }
    // Only the stream the probe opened is closed again.
    if (reached && openedHere) {
        try {
            streams_.CloseLive();
        } catch (const std::exception& e) {
            ManagerLog::Caught(e);
        }
    }
    return usable;
}

void VantrixTofManager::PauseStream() {
    streams_.IsUnPaused(false);
    if (!streams_.HeldLive()) {
        isStreamPausing_ = false;
        return;
    }
    isStreamPausing_ = streams_.LiveStarted();
    if (isStreamPausing_) {
        Color::VantrixColorManager* color = Color::VantrixColorManager::Instance();
        if (color && color->IsStreamActive()) {
            StopStreamWithColor();
            isColorPaused_ = true;
        } else {
            StopStream(true);
            isColorPaused_ = false;
        }
    }
    CloseStream();
}

void VantrixTofManager::UnpauseStream() {
    streams_.IsUnPaused(true);
    if (!isStreamPausing_) return;
    isStreamPausing_ = false;
    if (isColorPaused_) {
        isColorPaused_ = false;
        if (pauseCurrentConfig_) {
            StartStreamWithColor(pauseCurrentConfig_, nullptr, IsProcessTexture(), true);
            return;
        }
        // Started without a configuration (the automatic start): both streams start again
        // as they were, in the device's order, rather than staying stopped.
        VantrixManager* core = VantrixManager::Instance();
        Color::VantrixColorManager* color = Color::VantrixColorManager::Instance();
        const bool colorFirst = core && core->CameraStartOrder() == CameraStartOrder::ColorToDepth;
        if (colorFirst && color) color->StartStream(nullptr, true);
        StartCoroutine(StartStreamCoroutine(nullptr, IsProcessTexture()));
        if (!colorFirst && color) color->StartStream(nullptr, true);
        return;
    }
    StartCoroutine(StartStreamCoroutine(pauseCurrentConfig_, IsProcessTexture()));
}

// --- Frames ----------------------------------------------------------------------------------

void VantrixTofManager::StreamCallBack(Quillbex::Stream& stream) {
    if (!Instantiated()) return;
    try {
        lastTimeFrameRecieved_.store(lastUpdateTime_.load());
        NewestFrame::Use(stream, [this](Quillbex::Frame& frame) {
            const auto& channels = frame.Channels();
            ProcessFrame([&channels](std::size_t position) {
                if (position >= channels.size())
                    throw std::out_of_range("the frame has no channel at position " + std::to_string(position));
                return channels[position]->GetRawData();
            });
        });
        OnFrameArrived(this);
    } catch (const std::exception& e) {
        ManagerLog::Frame(e);
    }
}

void VantrixTofManager::ProcessFrame(const std::function<Quillbex::RawData(std::size_t)>& channel) {
    frameRate_.Count();
    const std::uint8_t flags = processFlags_.load();
    const bool textures = isProcessTexture_.load();
    if (flags & kDepthFlag) {
        auto depth = std::make_shared<Tof::DepthData>(channel(static_cast<std::size_t>(ChannelIds::Depth)));
        preProcessors_.ForEach([&](IPreProcessTofData& hook) {
            depth->Data(hook.ParseDepthData(std::move(depth->Data())));
        });
        depthData_.store(depth);
        if (textures) PostUpload(depth, true);
    }
    if (flags & kConfidenceFlag) {
        auto confidence =
            std::make_shared<Tof::ConfidenceData>(channel(static_cast<std::size_t>(ChannelIds::Confidence)));
        preProcessors_.ForEach([&](IPreProcessTofData& hook) {
            confidence->Data(hook.ParseConfidenceData(std::move(confidence->Data())));
        });
        confidenceData_.store(confidence);
        if (textures) PostUpload(confidence, false);
    }
    if (flags & kPointCloudFlag) {
        auto cloud = std::make_shared<Tof::PointCloudData>(channel(static_cast<std::size_t>(ChannelIds::PointCloud)));
        preProcessors_.ForEach([&](IPreProcessTofData& hook) {
            cloud->Data(hook.ParsePointCloudData(std::move(cloud->Data())));
        });
        pointCloudData_.store(cloud);
    }
}

void VantrixTofManager::PostUpload(std::shared_ptr<const SampleChannelData> data, bool depth) {
    auto context = context_.load();
    if (!context) context = Engine::SynchronizationContext::Main();
    if (!context) return;
    // The upload holds the published samples themselves: no buffer a later frame could change.
    context->Post([self = self_, data = std::move(data), depth] {
        VantrixTofManager* m = self.get();
        if (!m) return;
        const std::shared_ptr<Engine::Texture2D>& texture = depth ? m->depthTexture_ : m->confidenceTexture_;
        if (!texture) return;
        const auto& samples = data->Data();
        std::span<const std::uint8_t> bytes(reinterpret_cast<const std::uint8_t*>(samples.data()),
                                            samples.size() * sizeof(std::int16_t));
        if (texture->LoadRawTextureData(bytes)) texture->Apply();
    });
}

void VantrixTofManager::EnsureTextures(std::int32_t width, std::int32_t height) {
    for (auto* texture : {&depthTexture_, &confidenceTexture_}) {
        if (*texture && (*texture)->width() == width && (*texture)->height() == height) continue;
        *texture = std::make_shared<Engine::Texture2D>(width, height, Engine::TextureFormat::RGBA4444, false);
        (*texture)->filterMode(Engine::FilterMode::Point);
    }
}

// --- Playback --------------------------------------------------------------------------------

void VantrixTofManager::StartPlayback(const std::string& path) {
    if (!PlaybackRequest::CheckFolder(path)) return;
    IsProcessTexture(true);
    VantrixTofManager* self = Instance();
    if (!self) self = this;
    std::shared_ptr<Camera2ConfigurationProperty> configuration;
    auto player = self->streams_.PreparePlayback({
        .play = PlaybackRequest::For(path),
        .probe = [&](Quillbex::Stream& p) { configuration = p.GetProperty<Camera2ConfigurationProperty>(); },
        .logToDebugFile = true,
    });
    if (!player) return;
    self->streams_.IsPlaying(true);
    Debug("Tof: " + std::to_string(configuration->width) + "x" + std::to_string(configuration->height));
    EnsureTextures(configuration->width, configuration->height);
    player->Start();
    OnStreamStarted(this, depthTexture_, confidenceTexture_, PointCloudData());
    if (autoloadCalibration) LoadSettings();
    lastTimeFrameRecieved_.store(lastUpdateTime_.load());
}

void VantrixTofManager::StopPlayback() {
    VantrixTofManager* self = Instance();
    if (!self) self = this;
    self->streams_.Player()->Stop();
    self->streams_.IsPlaying(false);
    OnStreamStopped(this);
}

// --- Calibration's host ----------------------------------------------------------------------

std::shared_ptr<CameraConfigurationProperty> VantrixTofManager::CurrentConfiguration() {
    return GetProperty<CameraConfigurationProperty>(std::make_shared<CameraConfigurationProperty>());
}

std::shared_ptr<CameraConfigurationsProperty> VantrixTofManager::ConfigurationList() {
    return GetProperty<CameraConfigurationsProperty>();
}

std::shared_ptr<Camera2ConfigurationProperty> VantrixTofManager::DeviceConfiguration() {
    return GetProperty<Camera2ConfigurationProperty>();
}

void VantrixTofManager::WriteDepthIntrinsics(std::shared_ptr<Camera2IntrinsicsProperty> intrinsics) {
    Instance()->SetProperty(std::move(intrinsics));
}

TofCalibration::ColorDefaults VantrixTofManager::DefaultColor() const {
    return {defaultColorWidth, defaultColorHeight, defaultColorId};
}

void VantrixTofManager::CalibrationLoaded(std::shared_ptr<CalibrationSettingsProperty> settings) {
    CalibrationSettingsLoaded(std::move(settings));
}

void VantrixTofManager::CalibrationFailed(std::int32_t colorWidth, std::int32_t colorHeight,
                                          std::int32_t depthWidth, std::int32_t depthHeight) {
    CalibrationSettingsFailed(colorWidth, colorHeight, depthWidth, depthHeight);
}

}  // namespace Vantrix::V0::Tof
