#pragma once

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <stdexcept>
#include <string_view>
#include <type_traits>
#include <vector>

#include "engine/render/Texture2D.h"
#include "engine/runtime/Event.h"
#include "engine/core/Published.h"
#include "engine/runtime/SynchronizationContext.h"
#include "engine/scene/FieldList.h"
#include "engine/scene/Ref.h"
#include "sdk/color/ColorData.h"
#include "sdk/color/ColorProperties.h"
#include "sdk/streams/FrameRateMeter.h"
#include "sdk/streams/ManagerStreams.h"
#include "sdk/color/IPreProcessColorData.h"
#include "sdk/streams/PreProcessorList.h"
#include "sdk/streams/StreamEvents.h"
#include "sdk/color/YUVLayout.h"
#include "sdk/core/IStreamStoppable.h"
#include "sdk/core/Singleton.h"
#include "sdk/quillbex/Stream.h"

namespace Vantrix::V0::Color {

// The colour camera stream "vantrix_color_stream": a scene singleton that opens the stream
// lazily through the core manager's session, starts it in the device's camera order, turns
// every frame into a ColorData, runs the colour pre-processors and keeps the picture's
// textures up to date (a packed colour texture for BGRA and RGB frames, a luma and a chroma
// texture for NV21 frames). A second stream, "player_color_stream", plays a recorded folder.
//
// Threads: the frame callback, the pre-processors and every OnFrameArrived handler run on the
// framework's thread; everything else (starts, stops, accessors, pause and resume, texture
// uploads) on the main thread. Framework refusals reach the caller as Quillbex::ApiException.
class VantrixColorManager;
// OnStreamStarted's handlers receive the manager and its colour texture.
using ColorStreamStartedEvent =
    Engine::Event<void(VantrixColorManager* sender, std::shared_ptr<Engine::Texture2D> colorTexture)>;

class VantrixColorManager : public Singleton<VantrixColorManager>,
                            public IStreamStoppable,
                            public StreamEvents<VantrixColorManager, ColorStreamStartedEvent> {
public:
    static constexpr std::string_view StreamKey = "vantrix_color_stream";
    static constexpr std::string_view StreamPlayerKey = "player_color_stream";
    // The global shader value of the YUV view: the part of a luma row that is picture.
    static constexpr std::string_view PaddingCutOffName = "_YUVShader_paddingCutOff";

    // The static events and their forwarders are StreamEvents': OnStreamStarted and
    // OnStreamStopped are raised on the main thread, OnFrameArrived on the framework's thread
    // after each frame.

    // Texture format of the packed colour texture by format name ("BGRA", "BGR", "RGB").
    static const std::map<std::string, Engine::TextureFormat, std::less<>>& ColorTextureFormats();

    // Editor-set: start the stream by itself one frame after the component starts.
    bool autoStart = false;

    static void DeclareFields(Engine::FieldList<VantrixColorManager>& f);

    ~VantrixColorManager() override;

    std::string_view Version() const;

    // The live stream, opened on first use (after the core stream); none while paused. A
    // failure to open reaches the caller and the next access tries again.
    std::shared_ptr<Quillbex::Stream> Stream();
    // A live stream is open and started (opens nothing).
    bool IsStreamActive() const;
    // The player stream, opened on first use; an open failure reaches the caller.
    std::shared_ptr<Quillbex::Stream> StreamPlay();
    bool IsPlaying() const { return streams_.IsPlaying(); }

    // Starts the live stream (nothing when it runs), first setting a resolution when one is
    // given; with isProcessTexture the textures are built for the stream's resolution and
    // format and follow every frame. The stream itself starts in StartInOrder, which may wait
    // for the ToF stream (the DepthToColor order). Asked for while the SDK is paused, the start
    // happens when the manager is resumed.
    void StartStream(bool isProcessTexture = false);
    void StartStream(std::shared_ptr<ResolutionProperty> configuration, bool isProcessTexture = true);
    // The last step of a start: waits for the ToF stream when the order asks for it, starts
    // the stream, raises OnStreamStarted, asks for the desired frame rate, sets ColorStarted.
    Engine::Routine StartInOrder();
    // Stops the live stream (and a running playback); raises OnStreamStopped when it ran.
    void StopStream(bool isRestart = true);

    // Property access (main thread). Reads go to the player stream while a recording plays,
    // else to the live stream; none while paused and not playing. Read buffers: 4,096 bytes
    // for MetadataEntriesProperty, 16,384 for AvailableResolutionsProperty, 1,024 otherwise.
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
    // Writes to the live stream whenever not paused (opening it if needed); a FrameRateProperty
    // also becomes DesiredFrameRate.
    template <class T>
    void SetProperty(std::shared_ptr<T> value);
    // The output format: nothing while paused, written while the stream is not started, refused
    // with ApiException (Fail, InvalidOperation) while it runs.
    void SetProperty(std::shared_ptr<FormatConvertProperty> value);
    // The live stream's property keys (opened if needed); empty while paused.
    std::vector<std::string> GetPropertyList();

    float DesiredFrameRate() const { return desiredFrameRate_; }
    // Stores the value and writes it as a FrameRateProperty.
    void DesiredFrameRate(float value);
    float FrameRate() const { return frameRate_.FrameRate(); }

    // The hook is not owned; unregistering waits for a frame that is running the hooks.
    void RegisterColorPreProcessing(IPreProcessColorData* preProcess) { preProcessors_.Add(preProcess); }
    void UnregisterColorPreProcessing(IPreProcessColorData* preProcess) { preProcessors_.Remove(preProcess); }

    // The last frame's picture (any thread); none before the first frame and after a start.
    std::shared_ptr<const Color::ColorData> ColorData() const { return colorData_.load(); }
    bool IsProcessTexture() const { return isProcessTexture_.load(); }
    std::shared_ptr<Engine::Texture2D> ColorTexture() const { return colorTexture_; }
    std::shared_ptr<Engine::Texture2D> YTexture() const { return yTexture_; }
    std::shared_ptr<Engine::Texture2D> UVTexture() const { return uvTexture_; }
    std::int32_t CurrentYWidth() const { return currentYWidth_; }
    std::int32_t OriginalYWidth() const { return originalYWidth_.load(); }
    std::int32_t YHeight() const { return yHeight_.load(); }
    std::int32_t UVWidth() const { return uvWidth_.load(); }
    std::int32_t UVHeight() const { return uvHeight_.load(); }

    // Plays a recorded folder (a phone path) on the player stream: refused with an Error line
    // when the folder is missing or holds a symbolic link; three attempts to read the
    // recording's resolution, each failure logged.
    void StartPlayback(const std::string& path);
    void StopPlayback();

    // IStreamStoppable: the SDK's pause stops and closes the stream; the resume restarts it
    // when it ran.
    void PauseStream() override;
    void UnpauseStream() override;
    // Closes both streams and clears the static events.
    void Dispose() override;

    // The frame step of the stream callback on one picture channel (framework thread): builds
    // the ColorData, runs the pre-processors, checks an NV21 header against the frame, publishes
    // the data, counts the frame and posts the texture upload. False when the frame was dropped
    // (logged). The callback raises OnFrameArrived after it; exposed for benchmarks.
    bool ProcessFrame(const Quillbex::RawData& picture);

protected:
    void Awake() override;
    void Start() override;
    void Update() override;
    void OnApplicationPause(bool paused) override;
    void OnDestroy() override;

private:
    template <class T>
    static constexpr std::size_t DefaultBufferSize() {
        if constexpr (std::is_base_of_v<MetadataEntriesProperty, T>) return 4096;
        if constexpr (std::is_base_of_v<AvailableResolutionsProperty, T>) return 16384;
        return 1024;
    }

    Engine::Routine StartProcess();
    void StartStreamGuarded(std::shared_ptr<ResolutionProperty> configuration, bool isProcessTexture);
    void StreamCallBack(Quillbex::Stream& stream);
    // The stream a read goes to, or none.
    std::shared_ptr<Quillbex::Stream> StreamForRead();
    void BuildTextures(std::int32_t width, std::int32_t height, std::string_view format);
    std::function<void()> ColorUpload(std::shared_ptr<const Color::ColorData> data);
    std::function<void()> YuvUpload(std::shared_ptr<const Color::ColorData> data);
    void LoadYuv(const Color::ColorData& data, const YUVLayout& layout,
                 const YUVLayout::Planes& planes, std::int32_t yHeight, std::int32_t uvHeight);
    void CloseStreams();

    Engine::Ref<VantrixColorManager> self_;
    // Captured when a stream opens (main thread), read by the frame callback.
    Engine::Published<Engine::SynchronizationContext> context_;
    // The live and player streams; an open failure reaches the caller. Texture uploads go to
    // the synchronisation context of the thread that opened the live stream.
    ManagerStreams streams_{ManagerStreams::Config{
        .streamKey = StreamKey,
        .playerKey = StreamPlayerKey,
        .openFailure = ManagerStreams::OpenFailure::ReachesCaller,
        .receiver = [this](Quillbex::Stream& s) { StreamCallBack(s); },
        .prepareLive =
            [this](Quillbex::Stream&) {
                auto context = Engine::SynchronizationContext::Current();
                context_.store(context ? context : Engine::SynchronizationContext::Main());
            },
        .preparePlayer =
            [this](Quillbex::Stream&) {
                if (!context_.load()) context_.store(Engine::SynchronizationContext::Main());
            },
    }};
    bool isStreamPausing_ = false;
    std::shared_ptr<ResolutionProperty> deferredConfiguration_;  // of a start asked for while paused
    float desiredFrameRate_ = 30.0f;

    Engine::Published<const Color::ColorData> colorData_;
    std::atomic<bool> isProcessTexture_{false};
    std::shared_ptr<Engine::Texture2D> colorTexture_;
    std::shared_ptr<Engine::Texture2D> yTexture_;
    std::shared_ptr<Engine::Texture2D> uvTexture_;
    std::int32_t currentYWidth_ = 0;
    // Written on the main thread when the textures are built, read by the frame callback.
    std::atomic<std::int32_t> originalYWidth_{0};
    std::atomic<std::int32_t> yHeight_{0};
    std::atomic<std::int32_t> uvWidth_{0};
    std::atomic<std::int32_t> uvHeight_{0};

    PreProcessorList<IPreProcessColorData> preProcessors_;
    FrameRateMeter frameRate_;
};

template <class T>
std::shared_ptr<T> VantrixColorManager::GetProperty(std::shared_ptr<T> value, std::size_t bufferSize) {
    auto stream = StreamForRead();
    if (!stream) return nullptr;
    if (!value) value = std::make_shared<T>();
    stream->GetProperty(value->Key(), value, bufferSize);
    return value;
}

template <class T>
void VantrixColorManager::SetProperty(std::shared_ptr<T> value) {
    if (!value) throw std::invalid_argument("Value cannot be null. (Parameter 'value')");
    if constexpr (std::is_same_v<T, FormatConvertProperty>) {
        SetProperty(std::shared_ptr<FormatConvertProperty>(std::move(value)));
    } else {
        if (auto* rate = dynamic_cast<const FrameRateProperty*>(value.get()))
            desiredFrameRate_ = rate->desiredFrameRate;
        if (!streams_.IsUnPaused()) return;
        streams_.Live()->SetProperty(value);
    }
}

}  // namespace Vantrix::V0::Color
