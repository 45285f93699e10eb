#pragma once

#include <cstdint>
#include <memory>
#include <string>

namespace Engine {

class RenderTexture;

// Decodes the video stream of an MP4 (or MOV, 3GP) file with FFmpeg and converts its frames
// into a render texture's colour (RGBA), sized to the video. The rows are stored as the video
// has them, top row first, so a texture coordinate v runs downwards: show it with v flipped
// (VideoPlayback::ShowOn does). Only those containers are opened, only from local files, so a file
// cannot make the decoder reach other protocols. Times are seconds from the stream's start.
// One thread at a time.
class VideoDecoder {
public:
    VideoDecoder();
    ~VideoDecoder();
    VideoDecoder(const VideoDecoder&) = delete;
    VideoDecoder& operator=(const VideoDecoder&) = delete;

    // Opens the host file; false with the reason when it is missing, no video or damaged.
    bool Open(const std::string& path, std::string& error);
    void Close();
    bool isOpen() const;

    int width() const;
    int height() const;
    double duration() const;   // seconds
    double frameRate() const;  // frames per second (average), 0 when unknown

    // Moves on to the frame shown at `seconds` (the last one whose time is not after it) and
    // writes it into `target` (resized to the video when needed) when it is a new frame; the
    // first frame is written whatever its time. Seconds earlier than the shown frame seek back.
    // False when decoding fails (`error` says why); past the end the last frame stays.
    bool ShowFrameAt(double seconds, RenderTexture& target, std::string& error);
    // Jumps to the frame at `seconds` (clamped to the stream) and writes it.
    bool Seek(double seconds, RenderTexture& target, std::string& error);
    // No frame is left after the one shown.
    bool ended() const;
    // Time of the frame written last, -1 before the first.
    double shownTime() const;
    // Frames written so far.
    std::uint64_t framesShown() const;

private:
    struct State;
    std::unique_ptr<State> s_;
};

}  // namespace Engine
