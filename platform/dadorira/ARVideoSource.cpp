/*
 * Plays a recorded video to the session as its camera feed. Initialize opens and checks the file
 * and its sidecar, and keeps the resulting Playback only if every check passed; Start rewinds and
 * attaches the source. PictureAt then gets the session's clock, adds the time gone by to the
 * played time, decodes the picture due and looks up when it was filmed in the sidecar. A failure
 * while opening or playing goes through Fail, which drops the playback data and leaves the player
 * in Error.
 */
#include "platform/dadorira/ARVideoSource.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstring>

#include "engine/core/Application.h"
#include "engine/core/Console.h"
#include "engine/core/DeviceFiles.h"
#include "engine/core/SafeFile.h"
#include "engine/render/RenderTexture.h"
#include "engine/video/VideoDecoder.h"
#include "engine/video/VideoPlayback.h"
#include "platform/dadorira/ARSession.h"
#include "platform/device/CameraVideoSidecar.h"

namespace Platform::DaDorira {
namespace {

using kvar::device::CameraVideoSidecar;

// RGB (rows top first) to NV21 as the phone's camera delivers it: BT.601 limited range, one
// chroma pair per 2 x 2 block (the block's mean), V before U.
std::shared_ptr<const std::vector<std::uint8_t>> Nv21Of(const std::vector<std::uint8_t>& rgb, int w, int h) {
    // A full plane of luma, then half as many bytes of chroma: 640 x 480 gives 307200 + 153600 =
    // 460800 bytes.
    auto out = std::make_shared<std::vector<std::uint8_t>>(static_cast<std::size_t>(w) * h * 3 / 2);
    std::uint8_t* y = out->data();
    std::uint8_t* vu = y + static_cast<std::size_t>(w) * h;
    auto px = [&](int x, int row) { return rgb.data() + (static_cast<std::size_t>(row) * w + x) * 3; };
    for (int row = 0; row < h; ++row)
        for (int x = 0; x < w; ++x) {
            const std::uint8_t* p = px(x, row);
            // Needs no clamp: black gives 16, and white gives ((220 * 255 + 128) >> 8) + 16 = 235.
            y[static_cast<std::size_t>(row) * w + x] =
                static_cast<std::uint8_t>(((66 * p[0] + 129 * p[1] + 25 * p[2] + 128) >> 8) + 16);
        }
    for (int row = 0; row + 1 < h; row += 2)
        for (int x = 0; x + 1 < w; x += 2) {
            int r = 0, g = 0, b = 0;
            for (int dy = 0; dy < 2; ++dy)
                for (int dx = 0; dx < 2; ++dx) {
                    const std::uint8_t* p = px(x + dx, row + dy);
                    r += p[0], g += p[1], b += p[2];
                }
            r /= 4, g /= 4, b /= 4;
            // A chroma row serves two picture rows and is w bytes long; x is even, so it is also
            // the byte offset of the block's pair.
            std::uint8_t* c = vu + static_cast<std::size_t>(row / 2) * w + x;
            // Grey gives 128 for both values, as the weights sum to 0. Pure red gives V = ((112 *
            // 255 + 128) >> 8) + 128 = 240.
            c[0] = static_cast<std::uint8_t>(std::clamp(((112 * r - 94 * g - 18 * b + 128) >> 8) + 128, 0, 255));
            c[1] = static_cast<std::uint8_t>(std::clamp(((-38 * r - 74 * g + 112 * b + 128) >> 8) + 128, 0, 255));
        }
    return out;
}

// The host file of a video path, and the phone path it came from (empty for other paths).
struct Located {
    std::string host, phone;
};

Located Locate(const std::string& path) {
    const std::string plain = path.rfind("file://", 0) == 0 ? path.substr(7) : path;
    Located at{Engine::VideoPlayback::HostPathOf(plain), {}};
    // The phone path is set only for an absolute path that resolves in the device storage and
    // exists there. Open uses it to choose between the phone's file access and the host's.
    if (!plain.empty() && plain.front() == '/' && Engine::DeviceStorage::Resolve(plain) &&
        Engine::DeviceFiles::Exists(plain))
        at.phone = plain;
    return at;
}

}  // namespace

// Exists only from a successful Open until Fail or destruction. A shownIndex of -1 means that no
// picture of this run has been decoded yet.
struct ARVideoSource::Playback {
    CameraVideoSidecar sidecar;
    std::shared_ptr<const kvar::device::SimulatedDevice> device;
    Engine::VideoDecoder decoder;
    Engine::RenderTexture texture{1, 1, 0};
    std::int64_t shownIndex = -1;
};

std::shared_ptr<ARVideoSource> ARVideoSource::Create(const std::string& path) {
    if (!ARSession::SessionCreated())
        throw DaDoriraException(DaDoriraError::SessionNotCreated, "a video source needs a session");
    return std::make_shared<ARVideoSource>(path);
}

ARVideoSource::ARVideoSource(std::string path) : path_(std::move(path)) {}
// Defined here because the unique_ptr can delete Playback only where that type is complete.
ARVideoSource::~ARVideoSource() = default;

// Frees the Playback, so a caller that holds a reference into it must return at once. Error is
// final: neither Initialize nor Start accepts it.
void ARVideoSource::Fail(const std::string& reason) {
    state_ = VideoPlayerState::Error;
    error_ = reason;
    shown_.reset();
    p_.reset();
    Engine::Console::LogError("DA Dorira: the video source '" + path_ + "' couldn't be opened: " + reason);
}

bool ARVideoSource::Open(std::string& error) {
    const Located at = Locate(path_);
    if (at.host.empty()) return (error = "no file named", false);
    // O_NOFOLLOW below refuses a link only as the last part of the path, so links among the
    // folders need this check.
    if (!at.phone.empty() && Engine::DeviceFiles::PathHasSymlink(at.phone))
        return (error = "the path passes through a symbolic link", false);
    // Read-only, a regular file only (no FIFO to block on, no device), not through a link; the
    // decoder then reads the very file checked, through this descriptor's name.
    const int fd = ::open(at.host.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOFOLLOW);
    if (fd < 0) {
        const int e = errno;
        // With O_NOFOLLOW, a link as the last part of the path makes open fail with ELOOP.
        return (error = e == ENOENT ? "no such file" : e == ELOOP ? "the file is a symbolic link" : std::strerror(e),
                false);
    }
    struct stat st {};
    const bool regular = ::fstat(fd, &st) == 0 && S_ISREG(st.st_mode);
    auto p = std::make_unique<Playback>();
    std::string why;
    const bool opened = regular && p->decoder.Open("/proc/self/fd/" + std::to_string(fd), why);
    ::close(fd);
    // A folder or a FIFO can be opened with these flags, so the type is judged by fstat. Both
    // errors are returned after the close, so neither leaks the descriptor.
    if (!regular) return (error = "not a regular file", false);
    if (!opened) return (error = why, false);

    const std::string sidecarName = CameraVideoSidecar::SidecarPathOf(at.phone.empty() ? at.host : at.phone);
    std::optional<std::string> text = at.phone.empty() ? Engine::SafeFile::Read(sidecarName, why)
                                                       : Engine::DeviceFiles::ReadAllText(sidecarName, why);
    if (!text) return (error = "no recording of the simulated camera beside it (" + why + ")", false);
    Engine::FileError refused;
    auto sidecar = CameraVideoSidecar::Parse(*text, sidecarName, refused);
    if (!sidecar) return (error = refused.Message(), false);
    if (p->decoder.width() != sidecar->width || p->decoder.height() != sidecar->height)
        return (error = "the video is " + std::to_string(p->decoder.width()) + " x " +
                        std::to_string(p->decoder.height()) + ", its recording says " + std::to_string(sidecar->width) +
                        " x " + std::to_string(sidecar->height),
                false);
    kvar::device::ScenarioError world;
    auto scenario = kvar::device::ScenarioLoader::LoadText(sidecar->scenarioText, sidecarName, world);
    const kvar::device::PhoneModel* model =
        !scenario ? nullptr
        : scenario->model.empty() ? &kvar::device::PhoneModel::BuiltinDefault()
                                  : kvar::device::PhoneModel::FindBuiltin(scenario->model);
    if (!model) return (error = sidecarName + ": scenario.device.model: is not a known phone model", false);
    // A model is found only when the scenario loaded, so the dereference holds.
    p->device = std::make_shared<const kvar::device::SimulatedDevice>(std::move(*scenario), *model);
    // The renderer is thrown away; making it only proves that the phone has this camera at this
    // size.
    if (!p->device->CreateColorRenderer(sidecar->camera, sidecar->width, sidecar->height))
        return (error = sidecarName + ": camera: the phone has no such camera at the video's size", false);
    // Moved last, since the checks above still read the sidecar. Setting p_ after them means a
    // failed Open leaves no half-built playback.
    p->sidecar = std::move(*sidecar);
    p_ = std::move(p);
    return true;
}

void ARVideoSource::Initialize() {
    if (state_ != VideoPlayerState::Created) return;
    std::string error;
    if (!Open(error)) {
        Fail(error);
        return;
    }
    state_ = VideoPlayerState::Ready;
}

void ARVideoSource::Start() {
    // These three states can be reached only after a successful Open, so p_ is set below.
    if (state_ != VideoPlayerState::Ready && state_ != VideoPlayerState::Ended && state_ != VideoPlayerState::Stopped)
        return;
    played_ = 0;
    // With no earlier time to measure from, the first update adds nothing and shows the picture at
    // 0 seconds.
    lastSessionSeconds_.reset();
    shown_.reset();
    p_->shownIndex = -1;
    state_ = VideoPlayerState::Playing;
    ARSession::SetCameraFeed(nullptr);  // a new run: what was tracked before is dropped
    ARSession::SetCameraFeed(shared_from_this());
}

void ARVideoSource::Pause() {
    if (state_ == VideoPlayerState::Playing) state_ = VideoPlayerState::Paused;
}

void ARVideoSource::Resume() {
    if (state_ == VideoPlayerState::Paused) state_ = VideoPlayerState::Playing;
}

void ARVideoSource::Stop() {
    // Another source may have taken over the session since; its feed must stay.
    if (ARSession::CameraFeed().get() == this) ARSession::SetCameraFeed(nullptr);
    if (state_ == VideoPlayerState::Playing || state_ == VideoPlayerState::Paused || state_ == VideoPlayerState::Ended)
        state_ = VideoPlayerState::Stopped;
}

std::optional<ARCameraFeed::Picture> ARVideoSource::PictureAt(double sessionSeconds) {
    const bool playing = state_ == VideoPlayerState::Playing;
    if (!playing && state_ != VideoPlayerState::Paused && state_ != VideoPlayerState::Ended) return std::nullopt;
    // A clock that steps back adds nothing, so the played time never shrinks.
    if (playing && lastSessionSeconds_) played_ += std::max(0.0, sessionSeconds - *lastSessionSeconds_);
    lastSessionSeconds_ = sessionSeconds;  // paused time does not count
    // Empty if the player was paused before its first picture.
    if (!playing) return shown_;

    Playback& p = *p_;
    std::string error;
    if (!p.decoder.ShowFrameAt(played_, p.texture, error)) {
        Fail(error);
        return std::nullopt;
    }
    // Rounded, because a shown time a hair below 2/30 s gives 1.9999 at 30 pictures a second,
    // which truncation would turn into picture 1.
    const auto index = static_cast<std::int64_t>(std::llround(p.decoder.shownTime() * p.sidecar.frameRate));
    if (index < 0 || index >= static_cast<std::int64_t>(p.sidecar.frameTimesNs.size())) {
        Fail("picture " + std::to_string(index) + " has no time in its recording");
        return std::nullopt;
    }
    if (p.decoder.ended()) state_ = VideoPlayerState::Ended;
    // The session can update more often than the video changes; the same picture is then handed
    // out again without another copy.
    if (index == p.shownIndex && shown_) return shown_;
    p.shownIndex = index;
    const int w = p.decoder.width(), h = p.decoder.height();
    auto rgb = std::make_shared<std::vector<std::uint8_t>>(static_cast<std::size_t>(w) * h * 3);
    const auto rgba = p.texture.colorBuffer();
    // RGBA needs 4 bytes for every 3 of RGB; a smaller buffer would make the copy below read past
    // its end.
    if (rgba.size() < rgb->size() / 3 * 4) {
        Fail("a picture of the wrong size");
        return std::nullopt;
    }
    for (std::size_t i = 0, n = rgb->size() / 3; i < n; ++i) std::memcpy(rgb->data() + 3 * i, rgba.data() + 4 * i, 3);
    Picture picture;
    picture.device = p.device;
    picture.cameraId = p.sidecar.camera;
    // The time of the filmed world, not of playback, so trackers see the world as it was when the
    // picture was taken.
    picture.worldNs = p.sidecar.frameTimesNs[static_cast<std::size_t>(index)];
    picture.width = w;
    picture.height = h;
    picture.rgb = rgb;
    // Converts only when called. The captured shared pointer keeps the pixels alive even after the
    // source has moved on to another picture.
    picture.nv21 = [rgb, w, h] { return Nv21Of(*rgb, w, h); };
    shown_ = std::move(picture);
    return shown_;
}

}  // namespace Platform::DaDorira
