/*
 * Renders a simulated camera picture by picture, encodes the pictures as H.264 into an MP4 held in
 * memory, then writes that and a sidecar with the scenario text and every picture's time. Record
 * drives Encoder in a fixed order: Open once, Add per picture with a rising index, Finish once.
 * Neither output is written before Finish has succeeded. Failures come back as false with the
 * reason in `error`.
 */
#include "platform/device/CameraVideoRecorder.h"

#include <cmath>
#include <vector>

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libavutil/opt.h>
#include <libswscale/swscale.h>
}

#include "engine/core/SafeFile.h"
#include "engine/video/MemoryOutputFile.h"
#include "platform/device/CameraVideoSidecar.h"

namespace kvar::device {
namespace {

// Owns the FFmpeg objects of one recording through raw pointers, and `io` keeps the address of
// `out`, so an Encoder must be neither copied nor moved.
struct Encoder {
    AVFormatContext* format = nullptr;
    AVCodecContext* codec = nullptr;
    AVIOContext* io = nullptr;
    AVStream* stream = nullptr;
    AVFrame* frame = nullptr;
    AVPacket* packet = nullptr;
    SwsContext* sws = nullptr;
    Engine::MemoryOutputFile out;  // the MP4 is written whole through SafeFile; FFmpeg opens no path

    // Also runs after an Open that stopped halfway: members not yet reached are still null, which
    // these free functions accept or the ifs skip.
    ~Encoder() {
        sws_freeContext(sws);
        av_packet_free(&packet);
        av_frame_free(&frame);
        avcodec_free_context(&codec);
        if (io) {
            // Freed through `io`, since libavformat may have replaced the buffer that Open
            // allocated; avio_context_free releases only the context.
            av_freep(&io->buffer);
            avio_context_free(&io);
        }
        if (format) avformat_free_context(format);
    }

    bool Open(const CameraVideoOptions& o, std::string& error) {
        const AVCodec* h264 = avcodec_find_encoder_by_name("libx264");
        if (!h264) return Fail("no H.264 encoder (libx264)", error);
        if (avformat_alloc_output_context2(&format, nullptr, "mp4", nullptr) < 0) return Fail("no MP4 muxer", error);
        constexpr int kBuffer = 1 << 16;
        auto* buffer = static_cast<unsigned char*>(av_malloc(kBuffer));
        // No read callback, as the muxer only writes. It does need Seek, to go back and fill in
        // sizes known only at the end.
        io = avio_alloc_context(buffer, kBuffer, 1, &out, nullptr, &Engine::MemoryOutputFile::Write, &Engine::MemoryOutputFile::Seek);
        if (!io) {
            // Until `io` exists nothing else owns the buffer.
            av_free(buffer);
            return Fail("out of memory", error);
        }
        format->pb = io;
        stream = avformat_new_stream(format, nullptr);
        codec = avcodec_alloc_context3(h264);
        if (!stream || !codec) return Fail("out of memory", error);
        codec->width = o.width;
        codec->height = o.height;
        codec->pix_fmt = AV_PIX_FMT_YUV420P;
        // One tick per picture, so a pts is simply the picture's index: at 30 pictures a second,
        // index 45 is shown at 1.5 s.
        codec->time_base = {1, o.frameRate};
        codec->framerate = {o.frameRate, 1};
        codec->gop_size = o.frameRate;
        // Without B-frames, packets leave the encoder in display order.
        codec->max_b_frames = 0;
        codec->thread_count = 1;  // one thread: the same bytes every run
        av_opt_set(codec->priv_data, "preset", "medium", 0);
        av_opt_set_int(codec->priv_data, "crf", o.quality, 0);
        // MP4 keeps the H.264 parameter sets in its header, so the encoder must be told before it
        // is opened.
        if (format->oformat->flags & AVFMT_GLOBALHEADER) codec->flags |= AV_CODEC_FLAG_GLOBAL_HEADER;
        if (avcodec_open2(codec, h264, nullptr) < 0 || avcodec_parameters_from_context(stream->codecpar, codec) < 0)
            return Fail("the encoder refused " + std::to_string(o.width) + " x " + std::to_string(o.height), error);
        // Only a hint: avformat_write_header may pick another time base, which is why Send
        // rescales.
        stream->time_base = codec->time_base;
        AVDictionary* options = nullptr;
        av_dict_set(&options, "fflags", "+bitexact", 0);  // no library version in the file
        const int rc = avformat_write_header(format, &options);
        // The call above leaves unused entries in the dictionary, so it is freed before either
        // outcome is handled.
        av_dict_free(&options);
        if (rc < 0) return Fail("the MP4 header could not be written", error);
        frame = av_frame_alloc();
        packet = av_packet_alloc();
        if (!frame || !packet) return Fail("out of memory", error);
        frame->format = codec->pix_fmt;
        frame->width = o.width;
        frame->height = o.height;
        if (av_frame_get_buffer(frame, 0) < 0) return Fail("out of memory", error);
        sws = sws_getContext(o.width, o.height, AV_PIX_FMT_RGB24, o.width, o.height, AV_PIX_FMT_YUV420P,
                             SWS_BILINEAR | SWS_ACCURATE_RND, nullptr, nullptr, nullptr);
        return sws != nullptr || Fail("no colour conversion", error);
    }

    // One RGB picture, rows top first.
    bool Add(const std::vector<std::uint8_t>& rgb, std::int64_t index, std::string& error) {
        // The encoder may still hold a reference to the previous picture's planes; this provides
        // fresh ones in that case.
        if (av_frame_make_writable(frame) < 0) return Fail("out of memory", error);
        const std::uint8_t* src[1] = {rgb.data()};
        // Rows are tightly packed: 640 pixels take 1920 bytes.
        const int stride[1] = {codec->width * 3};
        sws_scale(sws, src, stride, 0, codec->height, frame->data, frame->linesize);
        frame->pts = index;
        return Send(frame, error);
    }

    // A null frame drains the encoder, and the trailer must follow the last packet. The flush then
    // moves what `io` still buffers into `out`.
    bool Finish(std::string& error) {
        if (!Send(nullptr, error)) return false;
        if (av_write_trailer(format) < 0) return Fail("the MP4 index could not be written", error);
        avio_flush(io);
        return true;
    }

    bool Send(AVFrame* f, std::string& error) {
        if (avcodec_send_frame(codec, f) < 0) return Fail("the encoder refused a frame", error);
        while (avcodec_receive_packet(codec, packet) == 0) {
            // Set in codec ticks, hence before rescaling: with a stream time base of 1/15360 at 30
            // pictures a second, 1 becomes 512.
            if (packet->duration == 0) packet->duration = 1;
            av_packet_rescale_ts(packet, codec->time_base, stream->time_base);
            packet->stream_index = stream->index;
            // Takes over the packet's data and leaves it blank, so the same packet serves the next
            // round.
            if (av_interleaved_write_frame(format, packet) < 0) return Fail("a frame could not be written", error);
        }
        return true;
    }

    static bool Fail(const std::string& why, std::string& error) {
        error = why;
        return false;
    }
};

}  // namespace

bool CameraVideoRecorder::Record(const SimulatedDevice& device, const std::string& scenarioText,
                                 const CameraVideoOptions& options, const std::filesystem::path& videoPath,
                                 std::string& error) {
    // The negated comparison also turns away NaN.
    if (options.frames < 1 || options.frameRate < 1 || !(options.fromSeconds >= 0)) {
        error = "nothing to record";
        return false;
    }
    auto renderer = device.CreateColorRenderer(options.camera, options.width, options.height);
    if (!renderer) {
        error = "camera \"" + options.camera + "\" has no " + std::to_string(options.width) + " x " +
                std::to_string(options.height) + " pictures";
        return false;
    }
    // The level is global to the process; it is only ever made quieter here, and stays so
    // afterwards.
    if (av_log_get_level() > AV_LOG_ERROR) av_log_set_level(AV_LOG_ERROR);
    Encoder encoder;
    if (!encoder.Open(options, error)) return false;
    CameraVideoSidecar sidecar;
    sidecar.camera = options.camera;
    sidecar.width = options.width;
    sidecar.height = options.height;
    sidecar.frameRate = options.frameRate;
    sidecar.scenarioText = scenarioText;
    ColorFrame picture;
    for (int i = 0; i < options.frames; ++i) {
        // Computed from the index rather than summed, so rounding never builds up: from 2 s at 30
        // pictures a second, picture 1 falls at 2033333333 ns.
        const std::int64_t tNs = std::llround((options.fromSeconds + static_cast<double>(i) / options.frameRate) * 1e9);
        renderer->Render(tNs, ColorFormat::RGB, picture);
        if (!encoder.Add(picture.data, i, error)) return false;
        sidecar.frameTimesNs.push_back(tNs);
    }
    if (!encoder.Finish(error)) return false;
    const std::string sidecarPath = CameraVideoSidecar::SidecarPathOf(videoPath.string());
    auto written = Engine::SafeFile::WriteAtomic(videoPath, encoder.out.bytes);
    if (written.ok) written = Engine::SafeFile::WriteAtomic(sidecarPath, sidecar.ToText());
    if (!written.ok) {
        error = written.error;
        return false;
    }
    return true;
}

}  // namespace kvar::device
