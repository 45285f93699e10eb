/*
 * Carries the AR session's depth images to the ToF manager through one process-wide buffer. A
 * coroutine begun in Start waits for the colour and depth sizes, then calls StartStream, which
 * sets up calibration, intrinsics and the native callback, and writes the resulting configuration
 * to the manager. Afterwards each session update tries to copy a new image in and, on success,
 * signals the manager, whose pull copies it out through the callback. The size must be known
 * before a stream can start, and a change of size restarts the stream.
 */
#include "sdk/dadorira/DaDoriraTofConnector.h"

#include <cstring>
#include <exception>

#include <nlohmann/json.hpp>

#include "platform/dadorira/ARSession.h"
#include "sdk/core/SdkLog.h"
#include "sdk/core/VantrixManager.h"
#include "sdk/dadorira/DaDoriraNativeMethods.h"
#include "sdk/dadorira/DaDoriraSessionHandler.h"
#include "sdk/quillbex/ApiException.h"
#include "sdk/streams/ManagerLog.h"
#include "sdk/tof/DepthConfigSpecialUIDs.h"
#include "sdk/tof/VantrixTofManager.h"

namespace Vantrix::ThirdParty::DaDoriraConnector {
namespace {

using Platform::DaDorira::ARSession;
using V0::LogLevel;
using V0::Tof::VantrixTofManager;

void Write(LogLevel level, const std::string& text) { V0::SdkLog::Current()->WriteLog(level, text); }

// The depth state shared by every connector and the SDK's stream thread.
struct Shared {
    std::mutex lock;  // over buffer, size and time stamp together
    // Atomic because StartStream, WaitForStreamStart and the public getters read the size without
    // the lock. Zero means that it is not known yet.
    std::atomic<std::int32_t> depthWidth{0};
    std::atomic<std::int32_t> depthHeight{0};
    // Holds -1 until the first copy. Afterwards it is the stamp of the last copied frame, which
    // AcquireDepthFrame compares to avoid copying a frame twice.
    std::int64_t lastTimestamp = -1;
    std::vector<std::uint8_t> depthBuffer;
    bool copied = false;     // an image is in depthBuffer
    bool withdrawn = false;  // the connector that handed the callback out is gone
};

// The static is built on first use, and the language makes that thread-safe, so the main thread
// and the callback get the same object whichever comes first.
Shared& State() {
    static Shared shared;
    return shared;
}

// The JSON key under which the device attributes name the depth camera.
constexpr const char* kDepthCameraIdKey = "depthCameraId";

// Releases an acquired image on every way out.
struct ImageGuard {
    // Null means there is nothing to release, so the guard can be set up before an image is
    // acquired.
    DaDoriraNativeMethods::Handle image = nullptr;
    ~ImageGuard() {
        if (!image) return;
        // An exception leaving a destructor would end the program, so a failed release is
        // swallowed.
        try {
            DaDoriraNativeMethods::DdArImage_release(image);
        } catch (const std::exception&) {
        }
    }
};

}  // namespace

DaDoriraTofConnector::~DaDoriraTofConnector() = default;

std::int32_t DaDoriraTofConnector::DepthWidth() { return State().depthWidth.load(); }
std::int32_t DaDoriraTofConnector::DepthHeight() { return State().depthHeight.load(); }
// The time stamp is a plain integer, unlike the atomic sizes, so reading it needs the lock.
std::int64_t DaDoriraTofConnector::LastTimestamp() {
    std::lock_guard lock(State().lock);
    return State().lastTimestamp;
}

void DaDoriraTofConnector::ResetSharedState() {
    Shared& s = State();
    std::lock_guard lock(s.lock);
    s.depthWidth = 0;
    s.depthHeight = 0;
    s.lastTimestamp = -1;
    s.depthBuffer.clear();
    s.copied = false;
    s.withdrawn = false;
}

// Without a handler no session update could reach the connector, so this throws. The flag is set
// after the subscription succeeds, which leaves OnDisable nothing to undo after a failed enable.
void DaDoriraTofConnector::OnEnable() {
    auto* handler = DaDoriraSessionHandler::Instance();
    if (!handler) throw std::logic_error("the DA Dorira session handler must exist before the connector is enabled");
    handler->SessionUpdated.Add(Engine::Event<void()>::Handler(this, &DaDoriraTofConnector::OnSessionUpdated));
    subscribed_ = true;
}

void DaDoriraTofConnector::OnDisable() {
    if (!subscribed_) return;
    subscribed_ = false;
    // The handler is looked up again because it may be gone by now.
    if (auto* handler = DaDoriraSessionHandler::Instance())
        handler->SessionUpdated.Remove(Engine::Event<void()>::Handler(this, &DaDoriraTofConnector::OnSessionUpdated));
}

void DaDoriraTofConnector::Start() { StartCoroutine(ConfigureWhenReady()); }

void DaDoriraTofConnector::OnDestroy() { Withdraw(); }

// Takes the callback back, once until StartStream clears withdrawn_ again. The shared flag is
// raised first, so a pull that arrives while the stream is being stopped already gets false.
void DaDoriraTofConnector::Withdraw() {
    if (withdrawn_) return;
    withdrawn_ = true;
    {
        // Taking the lock waits for a callback that is copying out.
        std::lock_guard lock(State().lock);
        State().withdrawn = true;
    }
    VantrixTofManager* tof = VantrixTofManager::Instance();
    // If this connector has not started a stream, the manager is left alone and the shared flag is
    // enough.
    if (!tof || !started_) return;
    try {
        if (tof->IsStreamActive()) tof->StopStream(false);
        // A new property, without the fields StartStream fills in, takes the place of the one that
        // carries the callback's address.
        auto withdrawn = std::make_shared<V0::Tof::FunctionStreamParametersProperty>();
        tof->SetProperty(withdrawn);
    } catch (const std::exception& e) {
        V0::ManagerLog::Failure(e, LogLevel::Error);
    }
}

// Runs in stages over several frames: colour size, depth size, StartStream, and finally the write
// of the configuration. Errors while reading images are logged and the attempt is repeated on a
// later frame.
Engine::Routine DaDoriraTofConnector::ConfigureWhenReady() {
    // The callback is a plain function of this program: its address stays valid for its life.
    co_await Engine::WaitForNextFrame{};
    Shared& shared = State();
    // In multi-node mode no image is read. The fixed 240 x 180 size is enough to end
    // WaitForStreamStart, and no configuration is written.
    if (auto* core = V0::VantrixManager::Instance();
        core && core->RuntimeSettings()->runMode == V0::RunMode::MultiNode) {
        shared.depthWidth = 240;
        shared.depthHeight = 180;
        co_return;
    }
    std::int32_t colorWidth = 0, colorHeight = 0;
    while (isActiveAndEnabled() && (colorWidth == 0 || colorHeight == 0)) {
        try {
            auto* handler = DaDoriraSessionHandler::Instance();
            if (handler && handler->IsSessionAvailable()) {
                if (auto frame = ARSession::CurrentFrame()) {
                    auto image = frame->AcquireCameraImage();
                    if (image.IsAvailable()) {
                        colorWidth = image.Width();
                        colorHeight = image.Height();
                    }
                }
            }
        } catch (const std::exception& e) {
            V0::ManagerLog::Failure(e, LogLevel::Error);
        }
        // The wait stands outside the try block, so a failed attempt also yields a frame instead
        // of spinning. Once both sizes are there the routine goes on in the same frame.
        if (colorWidth == 0 || colorHeight == 0) co_await Engine::WaitForEndOfFrame{};
    }
    // The colour size goes in before StartStream calls LoadSettings, which is passed only the
    // depth size.
    if (VantrixTofManager* tof = VantrixTofManager::Instance()) {
        tof->defaultColorWidth = colorWidth;
        tof->defaultColorHeight = colorHeight;
    }
    // The shared size can already be set from elsewhere, so this flag records whether this routine
    // itself saw a depth image or merely stopped because the component was disabled.
    bool known = false;
    while (isActiveAndEnabled()) {
        try {
            auto* handler = DaDoriraSessionHandler::Instance();
            if (handler && handler->IsSessionAvailable()) {
                if (auto frame = ARSession::CurrentFrame()) {
                    auto depth = frame->AcquireDepthImage();
                    if (depth && depth->width > 0 && depth->height > 0) {
                        Write(LogLevel::Debug, "ARFrame Depth " + std::to_string(depth->width) + "x" +
                                                   std::to_string(depth->height));
                        shared.depthWidth = depth->width;
                        shared.depthHeight = depth->height;
                        known = true;
                        break;
                    }
                }
            }
        } catch (const std::exception& e) {
            V0::ManagerLog::Failure(e, LogLevel::Error);
        }
        co_await Engine::WaitForEndOfFrame{};
    }
    auto configuration = StartStream(nullptr);
    // A "failed" answer (the size never came: the component stopped waiting) is no camera
    // configuration; writing it would select uid 0 with no size.
    if (!known || !configuration || configuration->name.value_or("") == "failed") co_return;
    if (VantrixTofManager* tof = VantrixTofManager::Instance()) tof->SetProperty(configuration);
}

// Has three answers: the given configuration unchanged when the run mode is not Default, one named
// "failed" while the size is unknown, or the external-function configuration. It throws if there
// is no ToF manager once the size is known.
std::shared_ptr<V0::Tof::CameraConfigurationProperty> DaDoriraTofConnector::StartStream(
    std::shared_ptr<V0::Tof::CameraConfigurationProperty> configuration) {
    Write(LogLevel::Debug, "DaDorira start stream");
    auto* core = V0::VantrixManager::Instance();
    if (core && core->RuntimeSettings()->runMode != V0::RunMode::Default) return configuration;
    Write(LogLevel::Debug, "Starting DaDoriraTofConnector");
    Shared& shared = State();
    // One local pair serves the settings, the stream parameters and the result, so all three carry
    // the same size.
    const std::int32_t width = shared.depthWidth, height = shared.depthHeight;
    if (width == 0 || height == 0) {
        auto failed = std::make_shared<V0::Tof::CameraConfigurationProperty>();
        failed->name = "failed";
        return failed;
    }
    VantrixTofManager* tof = VantrixTofManager::Instance();
    if (!tof) throw std::logic_error("the ToF manager must exist when its stream starts");
    const std::string id = DepthCameraId();
    // Height comes before width here. Both are integers, so swapping them would still compile.
    auto settings = tof->LoadSettings(id, height, width, false);
    tof->CalibrationSettings(settings);

    auto intrinsics = std::make_shared<V0::Tof::Camera2IntrinsicsProperty>();
    intrinsics->fx = settings->d.fx;
    intrinsics->fy = settings->d.fy;
    intrinsics->cx = settings->d.cx;
    intrinsics->cy = settings->d.cy;
    // Only the distortion terms come from the caller; focal lengths and principal point stay those
    // of the loaded settings.
    if (configuration && configuration->intrinsics) {
        const auto& given = *configuration->intrinsics;
        intrinsics->k1 = given.k1;
        intrinsics->k2 = given.k2;
        intrinsics->k3 = given.k3;
        intrinsics->p1 = given.p1;
        intrinsics->p2 = given.p2;
    }
    tof->SetProperty(intrinsics);

    auto& p = *functionStreamParameters_;
    p.fx = settings->d.fx;
    p.fy = settings->d.fy;
    p.cx = settings->d.cx;
    p.cy = settings->d.cy;
    p.width = width;
    p.height = height;
    // Two bytes per sample, which the width x height x 2 sizes in AcquireDepthFrame and the
    // callback depend on.
    p.isDepthSixteen = true;
    p.useExternalFunctionStream = true;
    p.useExternalFunctionCallback = true;
    // Assigning to the delegate type first lets the compiler check the signature, which the cast
    // to an integer below would hide.
    V0::Tof::TofFunctionStreamDelegate callback = &DaDoriraTofConnector::TofDaDoriraCallback;
    p.functionPointer = static_cast<std::int64_t>(reinterpret_cast<std::intptr_t>(callback));
    {
        // The withdrawal is lifted before the manager gets the callback, or pulls from the new
        // stream would be refused.
        std::lock_guard lock(shared.lock);
        shared.withdrawn = false;
    }
    withdrawn_ = false;
    try {
        tof->SetProperty(functionStreamParameters_);
    } catch (const Quillbex::ApiException&) {
        // The framework refuses new parameters while the stream runs.
        tof->StopStream(true);
        // A second refusal is not caught and goes to the caller.
        tof->SetProperty(functionStreamParameters_);
    }

    auto result = std::make_shared<V0::Tof::Camera2ConfigurationProperty>();
    result->uid = static_cast<std::int32_t>(V0::Tof::DepthConfigSpecialUIDs::ExternalFunction);
    result->width = width;
    result->height = height;
    result->frameRate = 30.0f;
    result->isCalibrated = tof->CalibrationSettingsStatus() != VantrixTofManager::CalibrationSettingsStatusType::BasicCalibration;
    auto resultIntrinsics = std::make_shared<V0::Tof::Camera2IntrinsicsProperty>();
    resultIntrinsics->fx = settings->d.fx;
    resultIntrinsics->fy = settings->d.fy;
    resultIntrinsics->cx = settings->d.cx;
    resultIntrinsics->cy = settings->d.cy;
    result->intrinsics = resultIntrinsics;
    result->lensFacing = 1;
    result->cameraId = id;
    result->colorCameraId = id;
    result->isDepthPrivate = false;
    result->name = "ExternalFunction";
    // Set at the end, so a start that throws on the way leaves the flag unchanged.
    started_ = true;
    Write(LogLevel::Debug, "DaDorira stream started");
    return result;
}

// Ends at once if both dimensions are set. There is no time limit, so it keeps yielding until
// ConfigureWhenReady or AcquireDepthFrame stores a size.
Engine::Routine DaDoriraTofConnector::WaitForStreamStart() {
    // Static state only: the routine runs on the ToF manager and may outlive this component.
    while (State().depthWidth == 0 || State().depthHeight == 0) {
        Write(LogLevel::Debug, "waiting for width " + std::to_string(State().depthWidth.load()) + " height " +
                                   std::to_string(State().depthHeight.load()) + " to be set");
        co_await Engine::WaitForEndOfFrame{};
    }
}

// Clears just the flag: the size, the buffer and the session subscription stay, and a later
// Withdraw then leaves the manager alone.
void DaDoriraTofConnector::StopStream() { started_ = false; }

std::string DaDoriraTofConnector::DepthCameraId() {
    auto* core = V0::VantrixManager::Instance();
    auto capability = core ? core->CurrentDeviceCapability() : nullptr;
    if (!capability) return "0";
    // With exceptions turned off, malformed text yields a discarded value, which is not an object
    // and so falls back to "0".
    const auto attributes = nlohmann::json::parse(capability->TrimmedDeviceAttributesString(), nullptr, false);
    if (!attributes.is_object()) return "0";
    auto it = attributes.find(kDepthCameraIdKey);
    // The id has to be a non-empty string: "3" gives "3", while the number 3 gives "0".
    if (it == attributes.end() || !it->is_string() || it->get<std::string>().empty()) return "0";
    return it->get<std::string>();
}

void DaDoriraTofConnector::OnSessionUpdated() {
    VantrixTofManager* tof = VantrixTofManager::Instance();
    // The activity check comes before the copy, so no image is acquired while the ToF stream is
    // not running.
    if (!tof || !tof->IsStreamActive() || !AcquireDepthFrame()) return;
    // The signal carries no data. It follows the copy, so the pull it causes finds the new image.
    tof->SetProperty(std::make_shared<V0::Tof::FunctionStreamCallbackProperty>());
}

// Returns true only when a new image is in the shared buffer. A repeated time stamp, a missing
// image, a changed size, a short plane or an exception all give false.
bool DaDoriraTofConnector::AcquireDepthFrame() {
    auto* handler = DaDoriraSessionHandler::Instance();
    if (!handler || !handler->IsSessionAvailable() ||
        ARSession::Status() != Platform::DaDorira::SessionStatus::RUNNING)
        return false;
    // Declared outside the try block so that the image outlives the copy: data points into the
    // image's memory.
    ImageGuard guard;
    try {
        DaDoriraNativeMethods::Handle frame = nullptr;
        // Starts nonzero, so a call that leaves it untouched counts as a failure.
        std::int32_t status = -2;
        DaDoriraNativeMethods::GetCurrentFrameHandleAndStatus(frame, status);
        if (status != 0 || !frame) return false;
        auto* session = reinterpret_cast<DaDoriraNativeMethods::Handle>(ARSession::NativeSessionHandle());
        std::int64_t timestamp = -1;
        DaDoriraNativeMethods::DdArFrame_getTimestamp(session, frame, timestamp);
        Shared& shared = State();
        {
            // Held just for the comparison, so the stream thread is not kept waiting during the
            // native calls that follow.
            std::lock_guard lock(shared.lock);
            if (timestamp == shared.lastTimestamp) return false;
        }
        DaDoriraNativeMethods::Handle image = nullptr;
        if (DaDoriraNativeMethods::DdArFrame_acquireDepthImage(session, frame, image) != 0 || !image) return false;
        guard.image = image;
        DaDoriraNativeMethods::Handle ndk = nullptr;
        DaDoriraNativeMethods::DdArImage_getNdkImage(image, ndk);
        if (!ndk) return false;
        std::int32_t width = 0, height = 0, length = 0;
        std::uint8_t* data = nullptr;
        DaDoriraNativeMethods::AImage_getWidth(ndk, width);
        DaDoriraNativeMethods::AImage_getHeight(ndk, height);
        const std::int32_t plane = DaDoriraNativeMethods::AImage_getPlaneData(ndk, 0, data, length);
        if (plane != 0 || !data || width <= 0 || height <= 0) return false;
        if (width != shared.depthWidth || height != shared.depthHeight) {
            // Another configuration brought another size: take it and start the ToF stream
            // again, so that the stream announces it; this image is skipped.
            Write(LogLevel::Debug, "ARFrame Depth " + std::to_string(width) + "x" + std::to_string(height));
            {
                // Width and height change together under the lock. The buffer keeps its old
                // length, so the callback refuses it until an image of the new size is copied.
                std::lock_guard lock(shared.lock);
                shared.depthWidth = width;
                shared.depthHeight = height;
            }
            // The lock has to be released by now, because StartStream takes the same non-recursive
            // mutex.
            if (VantrixTofManager* tof = VantrixTofManager::Instance()) {
                const bool textures = tof->IsProcessTexture();
                tof->StopStream(true);
                tof->StartStream(textures);
            }
            // The time stamp is not stored for the skipped image, so the same frame can still be
            // copied by a later call.
            return false;
        }
        // Widened before multiplying, so large sizes do not overflow 32 bits; 240 x 180 gives
        // 86400 bytes.
        const auto bytes = static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 2;
        // A shorter plane would make the copy read past its end. A longer one is accepted and its
        // tail ignored.
        if (static_cast<std::size_t>(length) < bytes) return false;
        std::lock_guard lock(shared.lock);
        if (shared.depthBuffer.size() != bytes) shared.depthBuffer.assign(bytes, 0);
        std::memcpy(shared.depthBuffer.data(), data, bytes);
        shared.lastTimestamp = timestamp;
        shared.copied = true;
        return true;
    } catch (const std::exception& e) {
        V0::ManagerLog::Failure(e, LogLevel::Error);
        return false;
    }
}

// The destination comes without a length, so the caller must provide width x height x 2 bytes for
// the current size.
bool DaDoriraTofConnector::TofDaDoriraCallback(std::int64_t* timestamp, void* dataArray) {
    if (!dataArray) {
        Write(LogLevel::Debug, "function stream output array was not allocated");
        return false;
    }
    Shared& shared = State();
    std::lock_guard lock(shared.lock);
    if (!shared.copied || shared.withdrawn) return false;
    const auto bytes = static_cast<std::size_t>(shared.depthWidth.load()) * shared.depthHeight.load() * 2;
    // Happens between a size change and the next copy: after 240 x 180 becomes 160 x 120, the
    // buffer still has 86400 bytes where 38400 are expected.
    if (shared.depthBuffer.size() != bytes) {
        Write(LogLevel::Debug, "wrong length of buffer");
        return false;
    }
    if (timestamp) *timestamp = shared.lastTimestamp;
    std::memcpy(dataArray, shared.depthBuffer.data(), bytes);
    return true;
}

}  // namespace Vantrix::ThirdParty::DaDoriraConnector
