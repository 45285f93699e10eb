/*
 * Turns colour frames into sky records in two halves. The frame handler copies a frame, runs the
 * segmenter on it and publishes picture and mask as one result; Update, on the main thread,
 * uploads the newest result and replaces the current record. They share only FrameSide, where a
 * mutex guards the segmenter and its buffers and atomics carry the flags and the frame size. Start
 * subscribes the handler, but frames are ignored until StartStream sets the running flag. A pause
 * drops the segmenter, and Update starts the stream again after the resume.
 */
#include "app/sdkfacade/VantrixSkyHelper.h"

#include <exception>

#include "app/sdkfacade/SDKManager.h"
#include "app/sdkfacade/sky/SkySegmenter.h"
#include "app/shell/DebugFileLogger.h"
#include "sdk/color/ColorProperties.h"
#include "sdk/color/VantrixColorManager.h"
#include "sdk/core/VantrixManager.h"

namespace KvApp::SDK {

using Common::DebugFileLogger;
using Common::LogMode;
using Vantrix::V0::Color::VantrixColorManager;

// What the frame thread works with; shared with the frame handler, which may outlive the
// component by one raise.
struct VantrixSkyHelper::FrameSide {
    std::atomic<bool> running = false;
    std::atomic<bool> paused = false;
    // The colour stream's size, read on the main thread (properties are read there).
    std::atomic<int> frameWidth = 0, frameHeight = 0;
    std::mutex lock;  // the segmenter and the buffers below
    std::unique_ptr<SkySegmenter> segmenter;
    // Sized for 1280 x 720 at first; Frame resizes it when the stream delivers another size.
    std::vector<std::uint8_t> frameBuffer = std::vector<std::uint8_t>(1280 * 720 * 3);
    std::vector<float> maskValues = std::vector<float>(SkyData::kMaskLength);
    // Holds just the latest result: a newer frame replaces one that Update has not fetched yet.
    Engine::Published<const Segmented> segmented;

    void Frame(VantrixColorManager* sender);
    void DropSegmenter() {
        std::lock_guard guard(lock);
        segmenter.reset();
    }
};

// The flags are tested before the lock is taken, so a paused or stopped stream costs no waiting.
// An exception is logged and ends here instead of reaching whoever raised the event, and the
// result published before it stays in place.
void VantrixSkyHelper::FrameSide::Frame(VantrixColorManager* sender) {
    if (paused || !running) return;
    if (!sender) return;
    const auto data = sender->ColorData();
    if (!data || data->Data().empty()) {
        DebugFileLogger::Log("color data is ull", LogMode::None);
        return;
    }
    std::lock_guard guard(lock);
    try {
        // Both are 0 until the main thread has read the size, and such frames are refused. A 640 x
        // 480 stream needs 640 * 480 * 3 = 921,600 bytes.
        const int w = frameWidth, h = frameHeight;
        const auto& bytes = data->Data();
        // An RGB frame of the stream's size only: another length (another format, or a size
        // the main thread has not read yet) would be read as a picture it is not.
        if (w < 1 || h < 1 || bytes.size() != static_cast<std::size_t>(w) * h * 3)
            throw std::invalid_argument("colour frame of " + std::to_string(bytes.size()) + " bytes is no " +
                                        std::to_string(w) + "x" + std::to_string(h) + " RGB picture");
        if (frameBuffer.size() != bytes.size()) frameBuffer.resize(bytes.size());
        std::copy(bytes.begin(), bytes.end(), frameBuffer.begin());
        // CloseStream may drop the segmenter after this frame has passed the running test, so it
        // is tested again under the lock.
        if (!segmenter) return;  // closed meanwhile
        segmenter->SetInput(frameBuffer, w, h);
        auto result = std::make_shared<Segmented>();
        result->crop = segmenter->RunAndReadMask(maskValues);
        auto mask = std::make_shared<std::vector<std::uint8_t>>(maskValues.size());
        // The fraction is cut off, 254.9 becoming 254, and only the low byte is kept: values are
        // expected within 0 to 255, as 256 would turn into 0.
        for (std::size_t i = 0; i < maskValues.size(); ++i)
            (*mask)[i] = static_cast<std::uint8_t>(static_cast<int>(maskValues[i]) & 0xff);
        result->width = w;
        result->height = h;
        result->maskBytes = std::move(mask);
        // A copy, because the next frame overwrites frameBuffer while readers may still hold this
        // picture.
        result->colorBytes = std::make_shared<const std::vector<std::uint8_t>>(frameBuffer);
        segmented.store(std::move(result));
    } catch (const std::exception& e) {
        DebugFileLogger::Log(std::string("UseRGB Thread: ") + e.what(), LogMode::None);
    }
}

namespace {
std::shared_ptr<Engine::Texture2D> MakeTexture(int w, int h, Engine::TextureFormat format) {
    auto t = std::make_shared<Engine::Texture2D>(w, h, format, false);
    t->wrapMode(Engine::TextureWrapMode::Clamp);
    return t;
}

// Leaves the last known size in place while the stream is inactive or has no resolution to give.
void ReadFrameSize(VantrixSkyHelper::FrameSide& side) {
    auto* color = VantrixColorManager::Instance();
    if (!color || !color->IsStreamActive()) return;
    if (auto resolution = color->GetProperty<Vantrix::V0::Color::ResolutionProperty>()) {
        side.frameWidth = resolution->width;
        side.frameHeight = resolution->height;
    }
}
}  // namespace

VantrixSkyHelper::VantrixSkyHelper() : side_(std::make_shared<FrameSide>()) {}

VantrixSkyHelper::~VantrixSkyHelper() { OnDestroy(); }

bool VantrixSkyHelper::running() const { return side_->running; }

void VantrixSkyHelper::OnColorFrameArrived(VantrixColorManager* sender) { side_->Frame(sender); }

void VantrixSkyHelper::Start() {
    colorTexture_ = MakeTexture(1280, 720, Engine::TextureFormat::RGB24);
    maskTexture_ = MakeTexture(SkyData::kMaskWidth, SkyData::kMaskHeight, Engine::TextureFormat::R8);
    if (!subscribed_) {
        // Captures the shared frame side and not `this`, so a raise that arrives late still finds
        // valid memory and a cleared running flag.
        handler_ = [side = side_](VantrixColorManager* sender) { side->Frame(sender); };
        VantrixColorManager::OnFrameArrived.Add(handler_);
        subscribed_ = true;
    }
}

// Does nothing without a configuration that asks for sky. The old result is cleared before running
// is set, so Update cannot show a picture from an earlier run, and the fresh record reports a sky
// share of 0 until the first upload.
void VantrixSkyHelper::StartStream(const std::shared_ptr<const SDKScreenConfig>& config) {
    if (!config || !config->Sky) return;
    config_ = config;
    {
        std::lock_guard guard(side_->lock);
        if (!side_->segmenter) side_->segmenter = std::make_unique<SkySegmenter>();
    }
    side_->segmented.store(nullptr);
    shown_ = nullptr;
    ReadFrameSize(*side_);
    side_->running = true;
    started_ = true;
    skyDatas_ = std::make_shared<SkyData>();
}

void VantrixSkyHelper::CloseStream() {
    // Takes the lock, so it waits for a frame in progress to finish with the segmenter.
    side_->DropSegmenter();
    side_->running = false;
}

void VantrixSkyHelper::Update() {
    // After a resume the restart waits until the colour stream is reported as started. Before the
    // first StartStream, started_ keeps a resume from opening anything.
    if (resumed_ && started_) {
        auto* core = Vantrix::V0::VantrixManager::Instance();
        if (core && core->ColorStarted()) {
            paused_ = resumed_ = false;
            side_->paused = false;
            StartStream(SingleClass<SDKManager>::Instance()->CurConfig());
        }
    }
    if (paused_ || !side_->running) return;
    ReadFrameSize(*side_);
    const auto segmented = side_->segmented.load();
    // Each result is uploaded once; frames without a new result end here.
    if (!segmented || segmented == shown_ || !segmented->colorBytes || segmented->colorBytes->empty()) return;
    shown_ = segmented;
    Upload(*segmented);
}

void VantrixSkyHelper::Upload(const Segmented& segmented) {
    // Covers a result that arrives before Start has made the textures.
    if (!colorTexture_) {
        colorTexture_ = MakeTexture(segmented.width, segmented.height, Engine::TextureFormat::RGB24);
        maskTexture_ = MakeTexture(SkyData::kMaskWidth, SkyData::kMaskHeight, Engine::TextureFormat::R8);
    }
    // The texture must have the picture's size before the raw bytes are loaded into it.
    if (colorTexture_->width() != segmented.width || colorTexture_->height() != segmented.height)
        colorTexture_->Resize(segmented.width, segmented.height);
    colorTexture_->LoadRawTextureData(*segmented.colorBytes);
    colorTexture_->Apply();
    maskTexture_->LoadRawTextureData(*segmented.maskBytes);
    maskTexture_->Apply();
    auto record = std::make_shared<SkyData>();
    record->width = segmented.width;
    record->height = segmented.height;
    record->colorBytes = segmented.colorBytes;
    record->maskBytes = segmented.maskBytes;
    record->colorTexture = colorTexture_;
    record->maskTexture = maskTexture_;
    record->maskX = segmented.crop.x;
    record->maskY = segmented.crop.y;
    record->maskWidth = segmented.crop.width;
    record->maskHeight = segmented.crop.height;
    // Replaced last, when both textures already hold the data that the new record describes.
    skyDatas_ = std::move(record);
}

// Closes the stream in both directions, so a resume begins with a new segmenter. The paused flags
// stay set on resume; Update clears them when it restarts the stream.
void VantrixSkyHelper::OnApplicationPause(bool paused) {
    CloseStream();
    if (paused) {
        paused_ = true;
        side_->paused = true;
    } else {
        resumed_ = true;
    }
}

// Also called by the destructor, so it must bear a second call: subscribed_ lets the handler be
// removed once only. Clearing running first turns new frames away before the segmenter is dropped.
void VantrixSkyHelper::OnDestroy() {
    side_->running = false;
    if (subscribed_) {
        VantrixColorManager::OnFrameArrived.Remove(handler_);
        subscribed_ = false;
    }
    side_->DropSegmenter();
}

}  // namespace KvApp::SDK
