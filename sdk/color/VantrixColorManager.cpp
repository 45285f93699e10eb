#include "sdk/color/VantrixColorManager.h"

#include <cstring>
#include <stdexcept>

#include "engine/render/Shader.h"
#include "engine/runtime/Time.h"
#include "sdk/color/ChannelIds.h"
#include "sdk/color/ColorRawDataType.h"
#include "sdk/color/ComponentVersion.h"
#include "sdk/streams/CameraStartWait.h"
#include "sdk/streams/ManagerHelpers.h"
#include "sdk/streams/ManagerLog.h"
#include "sdk/streams/NewestFrame.h"
#include "sdk/streams/PlaybackRequest.h"
#include "sdk/streams/StreamStartStatus.h"
#include "sdk/core/Utils.h"
#include "sdk/core/VantrixManager.h"
#include "sdk/quillbex/ApiException.h"
#include "sdk/quillbex/Frame.h"

namespace Vantrix::V0::Color {
namespace {

std::span<const std::uint8_t> Bytes(const Color::ColorData& data) { return data.Data(); }

}  // namespace

const std::map<std::string, Engine::TextureFormat, std::less<>>& VantrixColorManager::ColorTextureFormats() {
    static const std::map<std::string, Engine::TextureFormat, std::less<>> formats = {
        {"BGRA", Engine::TextureFormat::BGRA32},
        {"BGR", Engine::TextureFormat::RGB24},
        {"RGB", Engine::TextureFormat::RGB24},
    };
    return formats;
}

void VantrixColorManager::DeclareFields(Engine::FieldList<VantrixColorManager>& f) {
    f.Field("autoStart", &VantrixColorManager::autoStart);
}

VantrixColorManager::~VantrixColorManager() = default;

std::string_view VantrixColorManager::Version() const { return ComponentVersion::version; }

void VantrixColorManager::Awake() {
    Singleton<VantrixColorManager>::Awake();
    if (Instantiated() && Instance() == this) {
        self_ = Engine::Ref<VantrixColorManager>(this);
        StreamStartStatus::Attach(StartCamera::Color, this);
    }
}

void VantrixColorManager::OnDestroy() {
    StreamStartStatus::Detach(StartCamera::Color, this);
    // No frame may reach a destroyed manager: closing waits for a running callback. Closed
    // before the singleton unregisters, since the callback reads the registration.
    try {
        CloseStreams();
    } catch (const std::exception& e) {
        ManagerLog::Frame(e);
    }
    Singleton<VantrixColorManager>::OnDestroy();
}

void VantrixColorManager::Start() {
    VantrixManager& core = Core();
    core.ColorAutoStart(autoStart);
    core.AddSubManager(this);
    if (autoStart) StartCoroutine(StartProcess());
}

Engine::Routine VantrixColorManager::StartProcess() {
    co_await Engine::WaitForNextFrame{};
    if (VantrixColorManager* instance = Instance()) instance->StartStream(nullptr, true);
}

void VantrixColorManager::Update() { frameRate_.Measure(Engine::Time::unscaledDeltaTime()); }

std::shared_ptr<Quillbex::Stream> VantrixColorManager::Stream() { return streams_.Live(); }

bool VantrixColorManager::IsStreamActive() const { return streams_.LiveStarted(); }

std::shared_ptr<Quillbex::Stream> VantrixColorManager::StreamPlay() { return streams_.Player(); }

std::shared_ptr<Quillbex::Stream> VantrixColorManager::StreamForRead() { return streams_.ReadTarget(); }

std::vector<std::string> VantrixColorManager::GetPropertyList() {
    auto stream = Stream();
    return stream ? stream->GetPropertyList() : std::vector<std::string>{};
}

void VantrixColorManager::SetProperty(std::shared_ptr<FormatConvertProperty> value) {
    if (!value) throw std::invalid_argument("Value cannot be null. (Parameter 'value')");
    if (!streams_.IsUnPaused()) return;
    if (IsStreamActive())
        throw Quillbex::ApiException(Quillbex::Status(Quillbex::ErrorLevel::Fail,
                                                      Quillbex::ErrorCause::InvalidOperation));
    Stream()->SetProperty(value);
}

void VantrixColorManager::DesiredFrameRate(float value) {
    desiredFrameRate_ = value;
    auto rate = std::make_shared<FrameRateProperty>();
    rate->desiredFrameRate = value;
    SetProperty(rate);
}

void VantrixColorManager::StartStream(bool isProcessTexture) { StartStream(nullptr, isProcessTexture); }

void VantrixColorManager::StartStream(std::shared_ptr<ResolutionProperty> configuration,
                                      bool isProcessTexture) {
    if (IsStreamActive()) return;
    if (!streams_.IsUnPaused()) {
        // A start asked for during the SDK's pause (the ToF manager restarting both streams
        // before the colour manager is resumed) happens at the resume.
        Debug("Color stream is paused; it starts when resumed");
        isStreamPausing_ = true;
        deferredConfiguration_ = std::move(configuration);
        isProcessTexture_.store(isProcessTexture);
        return;
    }
    StreamStartStatus::Begin(StartCamera::Color);
    try {
        StartStreamGuarded(std::move(configuration), isProcessTexture);
    } catch (...) {
        StreamStartStatus::End(StartCamera::Color, false);
        throw;
    }
}

void VantrixColorManager::StartStreamGuarded(std::shared_ptr<ResolutionProperty> configuration,
                                             bool isProcessTexture) {
    if (streams_.PlayerStarted()) StopPlayback();
    colorData_.store(nullptr);
    if (configuration) SetProperty<ResolutionProperty>(configuration);
    isProcessTexture_.store(isProcessTexture);
    if (isProcessTexture) {
        auto resolution = GetProperty<ResolutionProperty>();
        auto format = GetProperty<FormatConvertProperty>();
        BuildTextures(resolution->width, resolution->height, ToString(format->format));
    }
    StartCoroutine(StartInOrder());
}

Engine::Routine VantrixColorManager::StartInOrder() {
    if (!VantrixManager::Instance()) co_await Engine::WaitForNextFrame{};
    StreamStartStatus::Begin(StartCamera::Color);
    // However the routine ends, a start that did not get to ColorStarted counts as failed.
    struct EndOfStart {
        ~EndOfStart() {
            StreamStartStatus::End(StartCamera::Color, false);
        }
    } endOfStart;

    VantrixManager& core = Core();
    if (core.CameraStartOrder() == CameraStartOrder::DepthToColor &&
        (core.TofAutoStart() || core.WasPaused())) {
        Debug("Wait for Tof to finish");
        // Not for ever: the wait also ends when the ToF start failed, never began or its
        // manager went away.
        CameraStartWait wait(StartCamera::Tof);
        Engine::WaitUntil until{wait.Done()};
        co_await std::move(until);
        if (!wait.OtherStarted()) {
            ManagerLog::Write(LogLevel::Warn, wait.GiveUpLine("Color"));
            co_return;
        }
        Debug("Tof finished");
    }
    // The SDK's pause may have come while the start waited: no stream can be opened then, and
    // the start is made again when the manager is resumed.
    std::shared_ptr<Quillbex::Stream> stream = Stream();
    if (!stream) {
        ManagerLog::Write(LogLevel::Warn, "Color stream is paused; it starts when resumed");
        isStreamPausing_ = true;
        co_return;
    }
    stream->Start();
    OnStreamStarted(this, colorTexture_);
    try {
        auto rate = std::make_shared<FrameRateProperty>();
        rate->desiredFrameRate = desiredFrameRate_;
        SetProperty(rate);
    } catch (const Quillbex::ApiException& e) {
        Debug(std::string("Failed to set desired framerate: ") + e.what());
    }
    Core().ColorStarted(true);
    StreamStartStatus::End(StartCamera::Color, true);
    co_await Engine::WaitForNextFrame{};
}

void VantrixColorManager::StopStream(bool isRestart) {
    if (streams_.PlayerStarted()) StopPlayback();
    auto shared = std::make_shared<SharedStreamsProperty>();
    shared->isRestart = isRestart;
    SetProperty(shared);
    const std::shared_ptr<Quillbex::Stream>& live = streams_.HeldLive();
    if (!live) return;
    const bool wasStarted = live->IsStarted();
    live->Stop();
    if (wasStarted) OnStreamStopped(this);
}

void VantrixColorManager::BuildTextures(std::int32_t width, std::int32_t height, std::string_view format) {
    colorTexture_.reset();
    const auto& formats = ColorTextureFormats();
    if (auto it = formats.find(format); it != formats.end())
        colorTexture_ = std::make_shared<Engine::Texture2D>(width, height, it->second, false);

    yTexture_ = std::make_shared<Engine::Texture2D>(width, height, Engine::TextureFormat::R8, false);
    auto y = yTexture_->GetRawTextureData();
    std::memset(y.data(), 16, y.size());  // black luma
    yTexture_->Apply();

    uvTexture_ = std::make_shared<Engine::Texture2D>(width / 2, height / 2,
                                                     Engine::TextureFormat::RGBA4444, false);
    auto uv = uvTexture_->GetRawTextureData();
    std::memset(uv.data(), 128, uv.size());  // neutral chroma
    uvTexture_->Apply();

    currentYWidth_ = yTexture_->width();
    originalYWidth_.store(yTexture_->width());
    yHeight_.store(yTexture_->height());
    uvWidth_.store(uvTexture_->width() * 2);
    uvHeight_.store(uvTexture_->height());
    Engine::Shader::SetGlobalFloat(PaddingCutOffName, 1.0f);
}

void VantrixColorManager::StreamCallBack(Quillbex::Stream& stream) {
    if (!Instantiated()) return;
    try {
        bool keep = false;
        NewestFrame::Use(stream, [&](Quillbex::Frame& frame) {
            const auto& channels = frame.Channels();
            if (channels.empty()) throw std::out_of_range("the frame has no picture channel");
            keep = ProcessFrame(channels[static_cast<std::size_t>(ChannelIds::Color)]->GetRawData());
        });
        if (keep) OnFrameArrived(this);
    } catch (const std::exception& e) {
        Debug(Utils::DescribeException(e));
    }
}

bool VantrixColorManager::ProcessFrame(const Quillbex::RawData& picture) {
    auto data = std::make_shared<Color::ColorData>(picture);
    preProcessors_.ForEach([&](IPreProcessColorData& hook) {
        data->Data(hook.ParseColorData(std::move(data->MutableData())));
    });
    std::function<void()> upload;
    if (isProcessTexture_.load()) {
        const std::string& type = data->Type();
        if (type == ColorRawDataType::NV21) {
            upload = YuvUpload(data);
            if (!upload) return false;
        } else if (type == ColorRawDataType::BGRA || type == ColorRawDataType::RGB) {
            upload = ColorUpload(data);
        }
    }
    colorData_.store(data);
    frameRate_.Count();
    if (upload) {
        if (auto context = context_.load()) context->Post(std::move(upload));
    }
    return true;
}

std::function<void()> VantrixColorManager::ColorUpload(std::shared_ptr<const Color::ColorData> data) {
    return [self = self_, data = std::move(data)] {
        VantrixColorManager* m = self.get();
        if (!m || !m->colorTexture_) return;
        if (m->colorTexture_->LoadRawTextureData(Bytes(*data))) m->colorTexture_->Apply();
    };
}

std::function<void()> VantrixColorManager::YuvUpload(std::shared_ptr<const Color::ColorData> data) {
    auto layout = YUVLayout::Read(data->Data());
    const std::int32_t yHeight = yHeight_.load(), uvHeight = uvHeight_.load();
    YUVLayout::Planes planes;
    std::string problem = layout ? layout->Check(data->Data().size(), originalYWidth_.load(), yHeight,
                                                 uvWidth_.load(), uvHeight, planes)
                                 : "shorter than its 16-byte header";
    if (!problem.empty()) {
        ManagerLog::Write(LogLevel::Warn, "Color: dropped an NV21 frame of " +
                                              std::to_string(data->Data().size()) +
                                              " bytes: " + problem);
        return {};
    }
    // The upload reads the published frame itself: nothing a later frame could overwrite.
    return [self = self_, data = std::move(data), layout = *layout, planes, yHeight, uvHeight] {
        if (VantrixColorManager* m = self.get()) m->LoadYuv(*data, layout, planes, yHeight, uvHeight);
    };
}

void VantrixColorManager::LoadYuv(const Color::ColorData& data, const YUVLayout& layout,
                                  const YUVLayout::Planes& planes, std::int32_t yHeight,
                                  std::int32_t uvHeight) {
    if (!yTexture_ || !uvTexture_) return;
    // The textures were rebuilt for another size since the frame was checked.
    if (yHeight != yHeight_.load() || uvHeight != uvHeight_.load()) return;
    // The chroma plane must begin right after YHeight luma rows (a last luma row without
    // padding is accepted); otherwise the frame is not shown.
    if ((layout.yStride - originalYWidth_.load() + layout.vByteOffset) / layout.yStride != yHeight) return;
    if (currentYWidth_ < layout.yStride) {
        Engine::Shader::SetGlobalFloat(PaddingCutOffName, static_cast<float>(currentYWidth_) /
                                                              static_cast<float>(layout.yStride));
        currentYWidth_ = layout.yStride;
    }
    if (yTexture_->width() != layout.yStride || yTexture_->height() != yHeight)
        yTexture_->Reinitialize(layout.yStride, yHeight);
    if (uvTexture_->width() != layout.uvStride / 2 || uvTexture_->height() != uvHeight)
        uvTexture_->Reinitialize(layout.uvStride / 2, uvHeight);

    const std::span<const std::uint8_t> bytes = data.Data();
    if (yTexture_->LoadRawTextureData(bytes.subspan(planes.yOffset, planes.yLength))) yTexture_->Apply();
    const std::size_t uvFull = static_cast<std::size_t>(uvHeight) * static_cast<std::size_t>(layout.uvStride);
    if (planes.uvOffset + uvFull <= bytes.size()) {
        if (uvTexture_->LoadRawTextureData(bytes.subspan(planes.uvOffset, uvFull))) uvTexture_->Apply();
    } else {
        // The last chroma row ends without its padding: the texels past it keep what they hold.
        auto texels = uvTexture_->GetRawTextureData();
        if (planes.uvLength > texels.size()) return;
        std::memcpy(texels.data(), bytes.data() + planes.uvOffset, planes.uvLength);
        uvTexture_->Apply();
    }
}

void VantrixColorManager::StartPlayback(const std::string& path) {
    if (!PlaybackRequest::CheckFolder(path)) return;
    std::shared_ptr<ResolutionProperty> resolution;
    auto player = streams_.PreparePlayback({
        .play = PlaybackRequest::For(path),
        .probe =
            [&](Quillbex::Stream& p) {
                colorData_.store(nullptr);
                resolution = p.GetProperty<ResolutionProperty>();
            },
    });
    if (!player) return;
    auto format = player->GetProperty<FormatConvertProperty>();
    const std::string formatName = ToString(format->format);
    Debug("Recording uses " + std::to_string(resolution->width) + "x" + std::to_string(resolution->height) +
          " - " + formatName);
    isProcessTexture_.store(true);
    BuildTextures(resolution->width, resolution->height, formatName);
    streams_.IsPlaying(true);
    player->Start();
    OnStreamStarted(this, colorTexture_);
}

void VantrixColorManager::StopPlayback() {
    streams_.Player()->Stop();
    streams_.IsPlaying(false);
    OnStreamStopped(this);
}

void VantrixColorManager::PauseStream() {
    streams_.IsUnPaused(false);
    deferredConfiguration_.reset();
    if (!streams_.HeldLive()) {
        isStreamPausing_ = false;
        return;
    }
    isStreamPausing_ = streams_.LiveStarted();
    if (isStreamPausing_) StopStream(true);
    streams_.CloseLive();
}

void VantrixColorManager::UnpauseStream() {
    streams_.IsUnPaused(true);
    if (!isStreamPausing_) return;
    isStreamPausing_ = false;
    StartStream(std::move(deferredConfiguration_), IsProcessTexture());
}

void VantrixColorManager::OnApplicationPause(bool paused) {
    if (paused) {
        if (IsStreamActive()) {
            StopStream(true);
            isStreamPausing_ = true;
        }
    } else if (isStreamPausing_) {
        StartStream(nullptr, IsProcessTexture());
        isStreamPausing_ = false;
    }
}

void VantrixColorManager::CloseStreams() { streams_.Close(); }

void VantrixColorManager::Dispose() {
    Debug("VantrixColorManager.Dispose()");
    ClearStreamEvents();
    CloseStreams();
}

}  // namespace Vantrix::V0::Color
