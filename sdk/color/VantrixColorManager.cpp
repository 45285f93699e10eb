/*
 * Takes the colour stream from opening to texture upload. A start passes through StartStream,
 * StartStreamGuarded and the coroutine StartInOrder, which starts the stream itself.
 * StreamCallBack then hands pictures to ProcessFrame on the framework's thread, which publishes
 * them in colorData_ and posts uploads to the main thread. Texture sizes reach the callback as
 * atomics, and LoadYuv compares them again because a restart may have rebuilt the textures in
 * between. Playback uses a second stream with the same callback.
 */
#include "sdk/color/VantrixColorManager.h"

#include <cstring>
#include <stdexcept>

#include "engine/render/Shader.h"
#include "engine/runtime/Time.h"
#include "sdk/color/ChannelIds.h"
#include "sdk/color/ColorRawDataType.h"
#include "sdk/color/ComponentVersion.h"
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

void Debug(std::string_view text) { ManagerLog::Write(LogLevel::Debug, text); }

VantrixManager& Core() {
    VantrixManager* core = VantrixManager::Instance();
    if (!core) throw std::runtime_error("no VantrixManager in the loaded scenes");
    return *core;
}

std::span<const std::uint8_t> Bytes(const Color::ColorData& data) { return data.Data(); }

}  // namespace

// A format that is not listed, such as NV21, leaves BuildTextures without a packed colour texture.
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
    // Only the instance the singleton kept attaches, so a duplicate cannot take over the start
    // status. self_ is copied into the upload lambdas, which test it before they touch the
    // manager.
    if (Instantiated() && Instance() == this) {
        self_ = Engine::Ref<VantrixColorManager>(this);
        StreamStartStatus::Attach(StartCamera::Color, this);
    }
}

void VantrixColorManager::OnDestroy() {
    StreamStartStatus::Detach(StartCamera::Color, this);
    Singleton<VantrixColorManager>::OnDestroy();
    // No frame may reach a destroyed manager: closing waits for a running callback.
    try {
        CloseStreams();
    } catch (const std::exception& e) {
        ManagerLog::Frame(e);
    }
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

// ProcessFrame counts the frames; unscaled time keeps the measured rate independent of the
// engine's time scale.
void VantrixColorManager::Update() { frameRate_.Measure(Engine::Time::unscaledDeltaTime()); }

std::shared_ptr<Quillbex::Stream> VantrixColorManager::Stream() {
    // While paused this returns what is held and opens nothing, so a property access cannot reopen
    // the stream. If OpenStream throws, stream_ stays empty and the next call tries again.
    if (!isUnPaused_ || stream_) return stream_;
    VantrixManager& core = Core();
    core.Stream();
    stream_ = core.QuillbexCore().OpenStream(StreamKey);
    stream_->RegisterFrameCallback([this](Quillbex::Stream& s) { StreamCallBack(s); });
    // The frame callback posts its texture uploads to this context; Main() is used when the
    // opening thread has none.
    auto context = Engine::SynchronizationContext::Current();
    context_.store(context ? context : Engine::SynchronizationContext::Main());
    return stream_;
}

bool VantrixColorManager::IsStreamActive() const { return stream_ && stream_->IsStarted(); }

std::shared_ptr<Quillbex::Stream> VantrixColorManager::StreamPlay() {
    if (streamPlay_) return streamPlay_;
    streamPlay_ = Core().QuillbexCore().OpenStream(StreamPlayerKey);
    streamPlay_->RegisterFrameCallback([this](Quillbex::Stream& s) { StreamCallBack(s); });
    if (!context_.load()) context_.store(Engine::SynchronizationContext::Main());
    return streamPlay_;
}

std::shared_ptr<Quillbex::Stream> VantrixColorManager::StreamForRead() {
    // Playback wins over the pause: a paused manager that plays a recording still answers from the
    // player.
    if (!isUnPaused_ && !isPlaying_) return nullptr;
    return isPlaying_ ? StreamPlay() : Stream();
}

std::vector<std::string> VantrixColorManager::GetPropertyList() {
    auto stream = Stream();
    return stream ? stream->GetPropertyList() : std::vector<std::string>{};
}

void VantrixColorManager::SetProperty(std::shared_ptr<FormatConvertProperty> value) {
    if (!value) throw std::invalid_argument("Value cannot be null. (Parameter 'value')");
    if (!isUnPaused_) return;
    // BuildTextures picks the texture format once per start, so a change under a running stream
    // would leave the textures built for the old format.
    if (IsStreamActive())
        throw Quillbex::ApiException(Quillbex::Status(Quillbex::ErrorLevel::Fail,
                                                      Quillbex::ErrorCause::InvalidOperation));
    Stream()->SetProperty(value);
}

void VantrixColorManager::DesiredFrameRate(float value) {
    desiredFrameRate_ = value;
    auto rate = std::make_shared<FrameRateProperty>();
    rate->desiredFrameRate = value;
    // While paused the write is dropped, but StartInOrder sends the stored value after the next
    // start.
    SetProperty(rate);
}

void VantrixColorManager::StartStream(bool isProcessTexture) { StartStream(nullptr, isProcessTexture); }

void VantrixColorManager::StartStream(std::shared_ptr<ResolutionProperty> configuration,
                                      bool isProcessTexture) {
    if (IsStreamActive()) return;
    if (!isUnPaused_) {
        // A start asked for during the SDK's pause (the ToF manager restarting both streams
        // before the colour manager is resumed) happens at the resume.
        Debug("Color stream is paused; it starts when resumed");
        isStreamPausing_ = true;
        deferredConfiguration_ = std::move(configuration);
        isProcessTexture_.store(isProcessTexture);
        return;
    }
    // Begun before the guarded part so that an exception there is recorded as a failed start and
    // then rethrown. On success the status stays open until StartInOrder ends it.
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
    // Playback has to end first: while isPlaying_ is set, the reads below would return the
    // recording's resolution and format.
    if (streamPlay_ && streamPlay_->IsStarted()) StopPlayback();
    // Viewers wait for ColorData() and choose a material by its type, so the old stream's picture
    // must not be found.
    colorData_.store(nullptr);
    // Written before the read below, because the textures are sized from what the stream reports.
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
    // The wait applies when the ToF stream is expected to start, by its auto start or after a
    // pause; otherwise the colour stream starts at once.
    if (core.CameraStartOrder() == CameraStartOrder::DepthToColor &&
        (core.TofAutoStart() || core.WasPaused())) {
        Debug("Wait for Tof to finish");
        // A ToF start that ended without success (seen from the next frame on, so that an
        // earlier attempt's outcome does not count) ends the wait.
        const int since = Engine::Time::frameCount();
        // With since at 100, a failed outcome seen in frame 100 is ignored and one seen in frame
        // 101 ends the wait. A vanished core manager ends it too, which is why the instance is
        // fetched again below.
        co_await Engine::WaitUntil{[since] {
            VantrixManager* c = VantrixManager::Instance();
            return !c || c->TofStarted() ||
                   (Engine::Time::frameCount() > since && StreamStartStatus::Outcome(StartCamera::Tof) == StartOutcome::Failed);
        }};
        VantrixManager* c = VantrixManager::Instance();
        if (!c || !c->TofStarted()) {
            ManagerLog::Write(LogLevel::Warn, "Tof did not start; the Color start ends without starting");
            co_return;
        }
        Debug("Tof finished");
    }
    Stream()->Start();
    // Raised after Start, so handlers can read the stream's resolution. The texture may be null,
    // as it is for NV21.
    OnStreamStarted(this, colorTexture_);
    try {
        // A refused frame rate is logged and the start still counts as successful.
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
    if (streamPlay_ && streamPlay_->IsStarted()) StopPlayback();
    auto shared = std::make_shared<SharedStreamsProperty>();
    shared->isRestart = isRestart;
    SetProperty(shared);
    if (!stream_) return;
    // Read before Stop, which ends the started state; a stream that was open but not running
    // raises no event.
    const bool wasStarted = stream_->IsStarted();
    stream_->Stop();
    if (wasStarted) OnStreamStopped(this);
}

// A 1280 by 720 stream gets a luma texture of that size and a 640 by 360 chroma texture. The fills
// show black until the first upload.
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

    // The callback checks frames against these sizes. RGBA4444 takes two bytes per texel, so 640
    // chroma texels give a uvWidth_ of 1280 bytes. A cut-off of 1 treats the whole row as picture
    // until LoadYuv meets a wider stride.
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
        // Inside the try, so a standard exception from a handler is logged like one from the hooks
        // and does not pass into the framework.
        if (keep) OnFrameArrived(this);
    } catch (const std::exception& e) {
        Debug(Utils::DescribeException(e));
    }
}

bool VantrixColorManager::ProcessFrame(const Quillbex::RawData& picture) {
    auto data = std::make_shared<Color::ColorData>(picture);
    // Each hook takes the previous one's output. They run before the type and layout checks, so
    // those judge the bytes that will be uploaded.
    preProcessors_.ForEach([&](IPreProcessColorData& hook) {
        data->Data(hook.ParseColorData(std::move(data->MutableData())));
    });
    std::function<void()> upload;
    if (isProcessTexture_.load()) {
        const std::string& type = data->Type();
        if (type == ColorRawDataType::NV21) {
            // An empty function means the frame did not fit: it is neither published nor counted,
            // and ColorData() keeps the previous picture.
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

// The lambda runs later, so it shares ownership of the frame and looks up the manager and the
// texture again, as either may be gone by then.
std::function<void()> VantrixColorManager::ColorUpload(std::shared_ptr<const Color::ColorData> data) {
    return [self = self_, data = std::move(data)] {
        VantrixColorManager* m = self.get();
        if (!m || !m->colorTexture_) return;
        if (m->colorTexture_->LoadRawTextureData(Bytes(*data))) m->colorTexture_->Apply();
    };
}

std::function<void()> VantrixColorManager::YuvUpload(std::shared_ptr<const Color::ColorData> data) {
    auto layout = YUVLayout::Read(data->Data());
    // Loaded once, so the heights used in the check are the same ones LoadYuv later compares with
    // the current textures.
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

// Example for the chroma position test: width 1280, stride 1344, height 720. If the last luma row
// has no padding, chroma begins at 719 * 1344 + 1280 = 967616; adding the 64 padding bytes gives
// 967680, and dividing by 1344 gives 720, so the frame is accepted.
void VantrixColorManager::LoadYuv(const Color::ColorData& data, const YUVLayout& layout,
                                  const YUVLayout::Planes& planes, std::int32_t yHeight,
                                  std::int32_t uvHeight) {
    if (!yTexture_ || !uvTexture_) return;
    // The textures were rebuilt for another size since the frame was checked.
    if (yHeight != yHeight_.load() || uvHeight != uvHeight_.load()) return;
    // The chroma plane must begin right after YHeight luma rows (a last luma row without
    // padding is accepted); otherwise the frame is not shown.
    if ((layout.yStride - originalYWidth_.load() + layout.vByteOffset) / layout.yStride != yHeight) return;
    // A stride of 1344 over a width of 1280 sets the cut-off to about 0.952. currentYWidth_ then
    // takes the stride, so later frames with that stride skip this step and the value stays.
    if (currentYWidth_ < layout.yStride) {
        Engine::Shader::SetGlobalFloat(PaddingCutOffName, static_cast<float>(currentYWidth_) /
                                                              static_cast<float>(layout.yStride));
        currentYWidth_ = layout.yStride;
    }
    // The textures are as wide as the stride, so rows load together with their padding. Two bytes
    // per chroma texel turn a stride of 1344 into 672 texels. Reinitialize keeps the same texture
    // object, so materials that hold it need no new assignment.
    if (yTexture_->width() != layout.yStride || yTexture_->height() != yHeight)
        yTexture_->Reinitialize(layout.yStride, yHeight);
    if (uvTexture_->width() != layout.uvStride / 2 || uvTexture_->height() != uvHeight)
        uvTexture_->Reinitialize(layout.uvStride / 2, uvHeight);

    const std::span<const std::uint8_t> bytes = data.Data();
    if (yTexture_->LoadRawTextureData(bytes.subspan(planes.yOffset, planes.yLength))) yTexture_->Apply();
    // For 360 rows of 1344 bytes this is 483840. A plane whose last row stops after 1280 bytes has
    // 483776, and if the frame ends there the copy below is used.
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
    auto play = PlaybackRequest::For(path);
    for (int attempt = 0; attempt < 3; ++attempt) {
        auto player = StreamPlay();
        colorData_.store(nullptr);
        player->SetProperty(play);
        std::shared_ptr<ResolutionProperty> resolution;
        try {
            // Asked of the player directly: isPlaying_ may still be false, and GetProperty would
            // then go to the live stream.
            resolution = player->GetProperty<ResolutionProperty>();
        } catch (const Quillbex::ApiException&) {
            Debug("Start playback failed. Trying again ");
            // The member is emptied so that the next StreamPlay() opens a new player, while the
            // local pointer keeps the failed one alive for Dispose. After the third failure the
            // method returns without playing.
            streamPlay_.reset();
            player->Dispose();
            continue;
        }
        auto format = player->GetProperty<FormatConvertProperty>();
        const std::string formatName = ToString(format->format);
        Debug("Recording uses " + std::to_string(resolution->width) + "x" +
              std::to_string(resolution->height) + " - " + formatName);
        isProcessTexture_.store(true);
        BuildTextures(resolution->width, resolution->height, formatName);
        // Set before the start event, so handlers that call GetProperty receive the recording's
        // values.
        isPlaying_ = true;
        player->Start();
        OnStreamStarted(this, colorTexture_);
        return;
    }
}

void VantrixColorManager::StopPlayback() {
    StreamPlay()->Stop();
    isPlaying_ = false;
    OnStreamStopped(this);
}

void VantrixColorManager::PauseStream() {
    isUnPaused_ = false;
    // A start deferred during an earlier pause is forgotten; what counts now is whether the stream
    // is running.
    deferredConfiguration_.reset();
    if (!stream_) {
        isStreamPausing_ = false;
        return;
    }
    isStreamPausing_ = stream_->IsStarted();
    if (isStreamPausing_) StopStream(true);
    Quillbex::Stream::DisposeHeld(stream_);
}

void VantrixColorManager::UnpauseStream() {
    // Must come before StartStream, which would otherwise defer the start again. The configuration
    // is null when no deferred start supplied one.
    isUnPaused_ = true;
    if (!isStreamPausing_) return;
    isStreamPausing_ = false;
    StartStream(std::move(deferredConfiguration_), IsProcessTexture());
}

// Unlike PauseStream, this stops the stream without closing it, and the flag asks for the restart
// when the application returns.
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

void VantrixColorManager::CloseStreams() {
    Quillbex::Stream::DisposeHeld(stream_);
    if (streamPlay_) {
        isPlaying_ = false;
        Quillbex::Stream::DisposeHeld(streamPlay_);
    }
}

// The events are static, so clearing them drops the handlers of all listeners, which must register
// again to hear a later stream.
void VantrixColorManager::Dispose() {
    Debug("VantrixColorManager.Dispose()");
    OnStreamStarted.Clear();
    OnStreamStopped.Clear();
    OnFrameArrived.Clear();
    CloseStreams();
}

}  // namespace Vantrix::V0::Color
