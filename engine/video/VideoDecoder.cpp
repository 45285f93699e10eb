#include "engine/video/VideoDecoder.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <vector>
#include <mutex>

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libavutil/imgutils.h>
#include <libavutil/pixdesc.h>
#include <libswscale/swscale.h>
}

#include "engine/render/RenderTexture.h"

namespace Engine {
namespace {

std::string AvError(int code) {
    char text[AV_ERROR_MAX_STRING_SIZE] = {};
    av_strerror(code, text, sizeof text);
    return text;
}

constexpr int kMaxSide = 8192;
constexpr double kSeekAhead = 2.0;  // seconds

}  // namespace

struct VideoDecoder::State {
    AVFormatContext* format = nullptr;
    AVCodecContext* codec = nullptr;
    SwsContext* sws = nullptr;   // the last rows, into `scratch`
    SwsContext* body = nullptr;  // the other rows, into the texture
    AVPacket* packet = nullptr;
    AVFrame* frame = nullptr;    // decoded, not yet shown (time > the asked time)
    AVFrame* held = nullptr;     // the candidate while seeking
    bool pending = false;        // `frame` holds a frame
    bool eof = false;            // no more frames from the decoder
    int stream = -1;
    double timeBase = 0;
    double startTime = 0;
    double duration = 0;
    double frameRate = 0;
    double shown = -1;
    std::uint64_t framesShown = 0;
    std::vector<std::uint8_t> scratch;

    ~State() {
        av_frame_free(&frame);
        av_frame_free(&held);
        av_packet_free(&packet);
        sws_freeContext(sws);
        sws_freeContext(body);
        avcodec_free_context(&codec);
        if (format) avformat_close_input(&format);
    }

    double FrameTime(const AVFrame* f) const {
        std::int64_t pts = f->best_effort_timestamp != AV_NOPTS_VALUE ? f->best_effort_timestamp : f->pts;
        return pts == AV_NOPTS_VALUE ? shown + (frameRate > 0 ? 1 / frameRate : 0)
                                     : pts * timeBase - startTime;
    }

    // Decodes the next frame into `frame`; false at the end or on an error.
    bool Next(std::string& error) {
        for (;;) {
            int rc = avcodec_receive_frame(codec, frame);
            if (rc == 0) return true;
            if (rc == AVERROR_EOF) {
                eof = true;
                return false;
            }
            if (rc != AVERROR(EAGAIN)) {
                error = "damaged frame (" + AvError(rc) + ")";
                return false;
            }
            rc = av_read_frame(format, packet);
            if (rc < 0) {
                avcodec_send_packet(codec, nullptr);  // drain what the decoder still holds
                continue;
            }
            if (packet->stream_index == stream) rc = avcodec_send_packet(codec, packet);
            av_packet_unref(packet);
            if (rc < 0 && rc != AVERROR(EAGAIN)) {
                error = "damaged data (" + AvError(rc) + ")";
                return false;
            }
        }
    }

    void Write(AVFrame* f, RenderTexture& target) {
        const int w = f->width, h = f->height;
        if (target.width() != w || target.height() != h) {
            target.Release();
            target.width(w);
            target.height(h);
        }
        // The frame is written into the render texture's colour as a decoder on the graphics
        // device would write into its target: no upload step.
        std::uint8_t* color = target.Target().color;
        const auto format = static_cast<AVPixelFormat>(f->format);
        const std::size_t row = static_cast<std::size_t>(w) * 4;
        // Rows are written as the video has them, top first, at swscale's full speed (a
        // flip on the way costs a fifth more); whoever shows the texture flips it with its
        // texture coordinates. swscale's vector code writes up to a group of pixels past a
        // row's end, which only harms after the last row: the last two rows go through a
        // padded buffer, the others straight into the texture (each overrun is written over).
        const AVPixFmtDescriptor* d = av_pix_fmt_desc_get(format);
        const int split = (d && h > 2 && h % 2 == 0) ? h - 2 : 0;
        const int chromaShift = d ? d->log2_chroma_h : 0;
        auto rowsFrom = [&](int firstRow, const std::uint8_t* planes[4]) {
            for (int p = 0; p < 4; ++p) {
                const bool chroma = (p == 1 || p == 2) && d && !(d->flags & AV_PIX_FMT_FLAG_RGB);
                const int r = chroma ? firstRow >> chromaShift : firstRow;
                planes[p] = f->data[p] ? f->data[p] + static_cast<std::ptrdiff_t>(r) * f->linesize[p] : nullptr;
            }
        };
        const std::uint8_t* src[4];
        if (split > 0) {
            body = sws_getCachedContext(body, w, split, format, w, split, AV_PIX_FMT_RGBA,
                                        SWS_BILINEAR, nullptr, nullptr, nullptr);
            rowsFrom(0, src);
            std::uint8_t* dst[1] = {color};
            int dstStride[1] = {static_cast<int>(row)};
            sws_scale(body, src, f->linesize, 0, split, dst, dstStride);
        }
        const int lastRows = h - split;
        const int stride = static_cast<int>((row + 63) & ~std::size_t{63});
        scratch.resize(static_cast<std::size_t>(stride) * lastRows + 64);
        sws = sws_getCachedContext(sws, w, lastRows, format, w, lastRows, AV_PIX_FMT_RGBA,
                                   SWS_BILINEAR, nullptr, nullptr, nullptr);
        rowsFrom(split, src);
        std::uint8_t* dst[1] = {scratch.data()};
        int dstStride[1] = {stride};
        sws_scale(sws, src, f->linesize, 0, lastRows, dst, dstStride);
        for (int y = 0; y < lastRows; ++y)
            std::memcpy(color + static_cast<std::size_t>(split + y) * row,
                        scratch.data() + static_cast<std::size_t>(y) * stride, row);
        shown = FrameTime(f);
        ++framesShown;
    }
};

VideoDecoder::VideoDecoder() = default;
VideoDecoder::~VideoDecoder() = default;

bool VideoDecoder::isOpen() const { return s_ != nullptr; }
void VideoDecoder::Close() { s_.reset(); }
int VideoDecoder::width() const { return s_ ? s_->codec->width : 0; }
int VideoDecoder::height() const { return s_ ? s_->codec->height : 0; }
double VideoDecoder::duration() const { return s_ ? s_->duration : 0; }
double VideoDecoder::frameRate() const { return s_ ? s_->frameRate : 0; }
double VideoDecoder::shownTime() const { return s_ ? s_->shown : -1; }
std::uint64_t VideoDecoder::framesShown() const { return s_ ? s_->framesShown : 0; }

bool VideoDecoder::Open(const std::string& path, std::string& error) {
    static std::once_flag quiet;
    std::call_once(quiet, [] { av_log_set_level(AV_LOG_QUIET); });
    Close();
    auto s = std::make_unique<State>();
    AVDictionary* options = nullptr;
    av_dict_set(&options, "protocol_whitelist", "file", 0);
    av_dict_set(&options, "format_whitelist", "mov,mp4,m4a,3gp,3g2,mj2", 0);
    const std::string url = "file:" + path;
    int rc = avformat_open_input(&s->format, url.c_str(), nullptr, &options);
    av_dict_free(&options);
    if (rc < 0) {
        s->format = nullptr;
        error = rc == AVERROR(ENOENT) ? "no such file" : "not an MP4 video (" + AvError(rc) + ")";
        return false;
    }
    if ((rc = avformat_find_stream_info(s->format, nullptr)) < 0) {
        error = "unreadable (" + AvError(rc) + ")";
        return false;
    }
    const AVCodec* decoder = nullptr;
    s->stream = av_find_best_stream(s->format, AVMEDIA_TYPE_VIDEO, -1, -1, &decoder, 0);
    if (s->stream < 0 || !decoder) {
        error = "no video stream that can be decoded";
        return false;
    }
    AVStream* st = s->format->streams[s->stream];
    if (st->codecpar->width <= 0 || st->codecpar->height <= 0 || st->codecpar->width > kMaxSide ||
        st->codecpar->height > kMaxSide) {
        error = "a picture size of " + std::to_string(st->codecpar->width) + " x " +
                std::to_string(st->codecpar->height);
        return false;
    }
    s->codec = avcodec_alloc_context3(decoder);
    if (!s->codec || avcodec_parameters_to_context(s->codec, st->codecpar) < 0) {
        error = "the decoder refused the stream";
        return false;
    }
    s->codec->thread_count = 0;  // as many as FFmpeg finds useful
    if ((rc = avcodec_open2(s->codec, decoder, nullptr)) < 0) {
        error = "the decoder refused the stream (" + AvError(rc) + ")";
        return false;
    }
    s->timeBase = av_q2d(st->time_base);
    s->startTime = st->start_time != AV_NOPTS_VALUE ? st->start_time * s->timeBase : 0;
    s->duration = st->duration != AV_NOPTS_VALUE ? st->duration * s->timeBase
                  : s->format->duration != AV_NOPTS_VALUE ? s->format->duration / double(AV_TIME_BASE)
                                                           : 0;
    s->frameRate = st->avg_frame_rate.den ? av_q2d(st->avg_frame_rate) : 0;
    s->packet = av_packet_alloc();
    s->frame = av_frame_alloc();
    s->held = av_frame_alloc();
    s_ = std::move(s);
    return true;
}

bool VideoDecoder::ShowFrameAt(double seconds, RenderTexture& target, std::string& error) {
    if (!s_) {
        error = "not open";
        return false;
    }
    State& s = *s_;
    // Back in time, or far ahead (a long frame): seek rather than decode every frame between.
    if (seconds + 1e-6 < s.shown || (s.shown >= 0 && seconds > s.shown + kSeekAhead))
        return Seek(seconds, target, error);
    for (;;) {
        if (!s.pending) {
            if (s.eof || !s.Next(error)) break;
            s.pending = true;
        }
        // The pending frame waits for its time, unless nothing was shown yet.
        if (s.FrameTime(s.frame) > seconds + 1e-6 && s.shown >= 0) break;
        s.Write(s.frame, target);
        av_frame_unref(s.frame);
        s.pending = false;
    }
    return error.empty();
}

bool VideoDecoder::Seek(double seconds, RenderTexture& target, std::string& error) {
    if (!s_) {
        error = "not open";
        return false;
    }
    State& s = *s_;
    seconds = std::clamp(seconds, 0.0, std::max(0.0, s.duration));
    const auto ts = static_cast<std::int64_t>(std::floor((seconds + s.startTime) / s.timeBase));
    int rc = av_seek_frame(s.format, s.stream, ts, AVSEEK_FLAG_BACKWARD);
    if (rc < 0) {
        error = "cannot seek (" + AvError(rc) + ")";
        return false;
    }
    avcodec_flush_buffers(s.codec);
    av_frame_unref(s.frame);
    av_frame_unref(s.held);
    s.pending = s.eof = false;
    s.shown = -1;
    // Decode from the key frame on; the newest frame whose time has come is shown, and the
    // first later one waits as the pending frame.
    bool have = false;
    for (;;) {
        if (!s.Next(error)) break;
        const double t = s.FrameTime(s.frame);
        if (have && t > seconds + 1e-6) {
            s.pending = true;
            break;
        }
        av_frame_unref(s.held);
        av_frame_move_ref(s.held, s.frame);
        have = true;
        if (t > seconds + 1e-6) break;  // the stream starts after the asked time
    }
    if (have) {
        s.Write(s.held, target);
        av_frame_unref(s.held);
    }
    return error.empty() && have;
}

bool VideoDecoder::ended() const { return s_ && s_->eof && !s_->pending; }

}  // namespace Engine
