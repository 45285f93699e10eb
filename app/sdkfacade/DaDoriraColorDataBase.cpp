/*
 * Runs the path from camera image to published picture. On the main thread Update checks session
 * and pause state, then Grab copies the planes and submits them to the worker, which calls Convert
 * back on its own thread. The worker is made by the first grab that needs one, so dropping it is
 * enough to stop the work, and a later grab makes another. LoadLocalData takes the same last steps
 * for planes read from files.
 */
#include "app/sdkfacade/DaDoriraColorDataBase.h"

#include <vector>

#include "app/sdkfacade/YuvFrameConverter.h"
#include "engine/core/Application.h"
#include "engine/core/Console.h"
#include "engine/core/DeviceFiles.h"
#include "engine/core/SafeFile.h"
#include "engine/runtime/Time.h"
#include "platform/dadorira/ARSession.h"

namespace KvApp::SDK {

using Platform::DaDorira::ARSession;

namespace {
constexpr float kResumeSeconds = 2.0f;
}

// Empty before the first conversion. The span does not own its bytes, so a caller that keeps them
// past the next publication must hold Latest() too. Each getter loads the newest picture anew;
// planes that must match should come from one Latest() result.
std::span<const std::uint8_t> DaDoriraColorDataBase::GetYbyte() const {
    const auto p = Latest();
    return p ? p->Bytes_Y() : std::span<const std::uint8_t>{};
}
std::span<const std::uint8_t> DaDoriraColorDataBase::GetUbyte() const {
    const auto p = Latest();
    return p ? p->Bytes_U() : std::span<const std::uint8_t>{};
}
std::span<const std::uint8_t> DaDoriraColorDataBase::GetVbyte() const {
    const auto p = Latest();
    return p ? p->Bytes_V() : std::span<const std::uint8_t>{};
}

void DaDoriraColorDataBase::Start() {
    saveFolder_ = Engine::Application::persistentDataPath() + "/ColorData";
    if (!Engine::DeviceFiles::IsDirectory(saveFolder_)) {
        // A failure is only logged: conversions go on without the folder, and only the saves
        // depend on it.
        const auto made = Engine::DeviceFiles::CreateDirectory(saveFolder_);
        if (!made) Engine::Console::LogError("catch :" + made.error);
    }
    savePrefix_ = saveFolder_ + "/";
}

void DaDoriraColorDataBase::Update() {
    if (ARSession::Status() != Platform::DaDorira::SessionStatus::RUNNING) return;
    if (resumed_) {
        // Frames without a running session returned above and add nothing, so a session that comes
        // back late still gets the full wait.
        resumeTimer_ += Engine::Time::deltaTime();
        if (resumeTimer_ >= kResumeSeconds) {
            resumeTimer_ = 0;
            resumed_ = false;
            appPause_ = false;
        }
    }
    // The frame that ends the wait already grabs an image.
    if (!appPause_) Grab();
}

void DaDoriraColorDataBase::Grab() {
    const auto frame = ARSession::CurrentFrame();
    if (!frame) return;
    auto image = frame->AcquireCameraImage();
    if (image.IsAvailable()) {
        // The planes are copied while the image is held, because the worker converts them after
        // Release below.
        auto copy =
            YuvFrameConverter::Copy(image.Width(), image.Height(), image.YPlane(), image.UPlane(), image.VPlane());
        opencv_ = useOpencv;
        if (!worker_) {
            worker_ = std::make_unique<ColorFrameWorker>(
                ColorFrameWorker::Config{.convert = [this](YuvCameraFrame& f) { return Convert(f); },
                                         .startLog = {},
                                         .endLog = {}},
                picture_);
            worker_->Start();
        }
        worker_->Submit(std::move(copy));
    }
    image.Release();
}

// Runs on the worker thread. A null picture skips both the hook and the save. The file writes come
// before the return, so while saving is on they delay the publication of the picture.
std::shared_ptr<ColorPicture> DaDoriraColorDataBase::Convert(YuvCameraFrame& frame) {
    auto picture = YuvFrameConverter::ConvertColorFrame(frame, opencv_);
    if (!picture) return nullptr;
    Converted(picture);
    if (saving_) Save(*picture);
    return picture;
}

void DaDoriraColorDataBase::Save(const ColorPicture& picture) {
    const std::string k = std::to_string(saveIndex_);
    const std::pair<const char*, std::span<const std::uint8_t>> planes[] = {
        {"YData_", picture.Bytes_Y()}, {"UData_", picture.Bytes_U()}, {"VData_", picture.Bytes_V()}};
    for (const auto& [name, bytes] : planes) {
        const auto written = Engine::DeviceFiles::WriteAllBytes(savePrefix_ + name + k,
                                                                std::vector<std::uint8_t>(bytes.begin(), bytes.end()));
        if (!written) Engine::Console::Log("catch :" + written.error);
    }
    // Advances once per picture, even after a failed write, so the three planes of one picture
    // share a number.
    ++saveIndex_;
}

bool DaDoriraColorDataBase::LoadLocalData() {
    const auto latest = Latest();
    const int w = latest ? latest->Tex_Width : 0, h = latest ? latest->Tex_Height : 0;
    const std::size_t pixels = static_cast<std::size_t>(w) * static_cast<std::size_t>(h);
    // Zero pixels also covers a missing picture. Even sides let U and V halve exactly: 640 x 480
    // gives 307200 bytes of Y and 76800 each of U and V.
    if (pixels == 0 || w % 2 || h % 2) {
        Engine::Console::LogError("LoadLocalData: no camera image of even size to convert the planes at");
        return false;
    }
    YuvCameraFrame frame{.width = w, .height = h, .i420 = {}};
    frame.i420.reserve(pixels + pixels / 2);
    const std::string n = std::to_string(localDataNumber);
    const std::pair<const char*, std::size_t> planes[] = {
        {"YData_", pixels}, {"UData_", pixels / 4}, {"VData_", pixels / 4}};
    for (const auto& [name, size] : planes) {
        std::string error;
        const auto bytes = Engine::SafeFile::ReadBytes(Engine::Application::AssetsRoot() / (name + n), error, size);
        // The planes are joined back to back, so one byte too many or too few would shift
        // everything behind it.
        if (!bytes || bytes->size() != size) {
            Engine::Console::LogError("LoadLocalData: " + (bytes ? std::string(name) + n + " holds " +
                                                                       std::to_string(bytes->size()) + " bytes, not " +
                                                                       std::to_string(size)
                                                                 : error));
            return false;
        }
        frame.i420.insert(frame.i420.end(), bytes->begin(), bytes->end());
    }
    std::shared_ptr<ColorPicture> picture;
    // An exception from the conversion becomes a logged false here instead of reaching the caller.
    try {
        picture = YuvFrameConverter::ConvertColorFrame(frame, false);
    } catch (const std::exception& e) {
        Engine::Console::LogError(std::string("LoadLocalData: ") + e.what());
        return false;
    }
    if (!picture) return false;
    // The hook comes before the publication, as on the worker, but here it runs on the main
    // thread. Nothing is saved, even while saving is on.
    Converted(picture);
    picture_.store(picture);
    return true;
}

void DaDoriraColorDataBase::OnApplicationPause(bool paused) {
    if (paused) {
        appPause_ = true;
        worker_.reset();
    } else {
        // appPause_ stays set here; Update clears it after the wait, so no grab can make a worker
        // before then.
        resumeTimer_ = 0;
        resumed_ = true;
    }
}

void DaDoriraColorDataBase::OnDisable() {
    if (variant_.stopWhenDisabled) worker_.reset();
}

// The worker calls back into this component: it must end before the component goes.
void DaDoriraColorDataBase::OnDestroy() { worker_.reset(); }

}  // namespace KvApp::SDK
