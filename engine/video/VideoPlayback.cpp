/*
 * Keeps a play head in seconds and has the decoder write the matching frame into one shared
 * texture. Open, Stop and Seek jump to a time through the decoder's Seek, while Advance moves the
 * head on and asks for the frame due through Show. The texture object stays the same across Open
 * and Close, so whatever ShowOn connected keeps showing the current video.
 */
#include "engine/video/VideoPlayback.h"

#include <algorithm>
#include <cmath>
#include <filesystem>

#include "engine/core/Application.h"
#include "engine/core/Console.h"
#include "engine/render/Renderer.h"
#include "engine/render/RenderTexture.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/RawImage.h"

namespace Engine {

std::string VideoPlayback::HostPathOf(const std::string& url) {
    std::string path = url.rfind("file://", 0) == 0 ? url.substr(7) : url;
    if (path.empty()) return path;
    if (path.front() == '/') {
        std::error_code ec;
        if (auto host = DeviceStorage::Resolve(path); host && std::filesystem::exists(*host, ec))
            return host->string();
        return path;
    }
    return (Application::streamingAssetsPath() / path).string();
}

VideoPlayback::VideoPlayback(std::string who)
    : who_(std::move(who)), texture_(std::make_shared<RenderTexture>(1, 1, 0)) {
    texture_->wrapMode(TextureWrapMode::Clamp);
}

bool VideoPlayback::Open(const std::string& hostPath) {
    Close();
    std::string error;
    if (!decoder_.Open(hostPath, error)) {
        Console::LogError(who_ + ": '" + hostPath + "' couldn't be opened: " + error);
        return false;
    }
    path_ = hostPath;
    // Writes the first frame at once, so the texture has a picture and the video's size before
    // Play. The path is set first because Seek names it when it logs.
    Seek(0);
    return true;
}

void VideoPlayback::Close() {
    decoder_.Close();
    path_.clear();
    time_ = 0;
    playing_ = false;
}

void VideoPlayback::Play() {
    if (!isOpen()) return;
    if (!looping && time_ >= length()) Seek(0);  // a finished video plays again from the start
    playing_ = true;
}

void VideoPlayback::Stop() {
    playing_ = false;
    if (isOpen()) Seek(0);
}

void VideoPlayback::Seek(double seconds) {
    if (!isOpen()) return;
    time_ = std::clamp(seconds, 0.0, length());
    std::string error;
    // The decoder can also return false without a reason, when it found no frame to show; that
    // case is not logged.
    if (!decoder_.Seek(time_, *texture_, error) && !error.empty())
        Console::LogError(who_ + ": '" + path_ + "': " + error);
}

void VideoPlayback::Advance(double seconds) {
    if (!playing_ || !isOpen()) return;
    time_ += seconds;
    const double end = length();
    if (time_ >= end) {
        // Runs before the head is wrapped or clamped, so a handler that reads the time can see a
        // value beyond the length.
        if (onEnd) onEnd();
        if (looping && end > 0) {
            // Carries the overshoot into the next pass: at 10.5 in a video of 10 seconds the head
            // goes to 0.5. A length of 0 never gets here, as fmod by 0 has no valid result.
            Seek(std::fmod(time_, end));
            return;
        }
        time_ = end;
        playing_ = false;
    }
    Show();
}

void VideoPlayback::Show() {
    std::string error;
    if (!decoder_.ShowFrameAt(time_, *texture_, error)) {
        Console::LogError(who_ + ": '" + path_ + "': " + error);
        // Stops the playback so that a decoding error is not logged again on every frame.
        playing_ = false;
    }
}

void VideoPlayback::ShowOn(GameObject& object) const {
    // The frames' rows run top first: v is flipped where they are shown.
    if (auto* renderer = object.GetComponent<Renderer>()) {
        if (auto m = renderer->material()) {
            m->mainTexture(texture_);
            // Scale -1 with offset 1 maps v to 1 - v, so v = 0 reads the last row and v = 1 the
            // first.
            m->mainTextureScale({1, -1});
            m->mainTextureOffset({0, 1});
        }
    } else if (auto* image = object.GetComponent<RawImage>()) {
        image->texture = texture_;
        image->uvRect = Rect(0, 1, 1, -1);
    }
}

}  // namespace Engine
