/*
 * Reads the inputs one after the other, shifts their packet timestamps behind the end of the input
 * before, and hands the packets to one FFmpeg muxer that writes into memory. The first input
 * defines the output's streams and stays open until the loop reads it; later inputs are opened and
 * compared with those streams in the loop. Header, packets, trailer and flush must come in this
 * order before the bytes are taken. A failure fills `error` and returns nullopt, and the owning
 * types release the FFmpeg objects.
 */
#include "platform/android/Mp4Concat.h"

#include <algorithm>
#include <cstring>
#include <limits>
#include <memory>

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libavutil/error.h>
#include <libavutil/mathematics.h>
#include <libavutil/mem.h>
}

#include "engine/video/MemoryOutputFile.h"

namespace Platform::Android {
namespace {

std::string AvError(int code) {
    char text[AV_ERROR_MAX_STRING_SIZE] = {};
    av_strerror(code, text, sizeof text);
    return text;
}

using MemoryFile = Engine::MemoryOutputFile;

struct InputDeleter {
    void operator()(AVFormatContext* c) const { avformat_close_input(&c); }
};
using Input = std::unique_ptr<AVFormatContext, InputDeleter>;

struct Output {
    AVFormatContext* format = nullptr;
    AVIOContext* io = nullptr;
    MemoryFile file;
    ~Output() {
        // avio_context_free leaves the buffer alone, so it is freed first, through io->buffer
        // because libavformat may have replaced the one passed in. `file`, the callbacks' target,
        // outlives this body.
        if (io) {
            av_freep(&io->buffer);
            avio_context_free(&io);
        }
        if (format) avformat_free_context(format);
    }
};

Input Open(const std::filesystem::path& path, std::string& error) {
    AVFormatContext* raw = nullptr;
    int r = avformat_open_input(&raw, path.c_str(), nullptr, nullptr);
    if (r < 0) {
        error = path.string() + ": " + AvError(r);
        return nullptr;
    }
    // Takes ownership before the streams are probed, so a failed probe still closes the input. A
    // failed avformat_open_input has already freed its context.
    Input in(raw);
    if ((r = avformat_find_stream_info(raw, nullptr)) < 0) {
        error = path.string() + ": " + AvError(r);
        return nullptr;
    }
    return in;
}

}  // namespace

std::optional<std::string> Mp4Concat::Join(const std::vector<std::filesystem::path>& inputs,
                                           std::string& error) {
    if (inputs.empty()) {
        error = "no input to join";
        return std::nullopt;
    }
    Input first = Open(inputs.front(), error);
    if (!first) return std::nullopt;

    Output out;
    if (avformat_alloc_output_context2(&out.format, nullptr, "mp4", nullptr) < 0 || !out.format) {
        error = "the MP4 muxer is missing";
        return std::nullopt;
    }
    constexpr int kBufferSize = 1 << 16;
    auto* buffer = static_cast<unsigned char*>(av_malloc(kBufferSize));
    // The 1 makes the context writable, and there is no read callback. The MP4 muxer seeks back to
    // fill in sizes, hence the seek callback. The context keeps the address of out.file, so `out`
    // must stay where it is.
    out.io = avio_alloc_context(buffer, kBufferSize, 1, &out.file, nullptr, &MemoryFile::Write,
                                &MemoryFile::Seek);
    if (!out.io) {
        // Without a context, Output's destructor has no way to reach the buffer, so it is freed
        // here.
        av_free(buffer);
        error = "out of memory";
        return std::nullopt;
    }
    out.format->pb = out.io;
    out.format->flags |= AVFMT_FLAG_CUSTOM_IO;
    const unsigned streams = first->nb_streams;
    for (unsigned i = 0; i < streams; ++i) {
        AVStream* s = avformat_new_stream(out.format, nullptr);
        if (!s || avcodec_parameters_copy(s->codecpar, first->streams[i]->codecpar) < 0) {
            error = "cannot copy the streams of " + inputs.front().string();
            return std::nullopt;
        }
        // Zero lets the muxer choose a tag that suits MP4; a tag carried over from the input may
        // be refused.
        s->codecpar->codec_tag = 0;
        // This is a hint to the muxer. avformat_write_header may change it, so the loop below
        // reads the time base from the output stream again.
        s->time_base = first->streams[i]->time_base;
    }
    if (int r = avformat_write_header(out.format, nullptr); r < 0) {
        error = inputs.front().string() + ": " + AvError(r);
        return std::nullopt;
    }

    // Where the next input starts, in microseconds, and each stream's last written dts.
    std::int64_t offsetUs = 0;
    // Starts at the lowest value so that a stream's first dts passes unchanged, even a negative
    // one.
    std::vector<std::int64_t> lastDts(streams, std::numeric_limits<std::int64_t>::min());
    AVPacket* packet = av_packet_alloc();
    std::unique_ptr<AVPacket, void (*)(AVPacket*)> packetGuard(packet, [](AVPacket* p) { av_packet_free(&p); });
    for (std::size_t n = 0; n < inputs.size(); ++n) {
        Input in = n == 0 ? std::move(first) : Open(inputs[n], error);
        if (!in) return std::nullopt;
        // The count is checked before the codecs, so index i below is valid in both files.
        if (in->nb_streams != streams) {
            error = inputs[n].string() + ": has " + std::to_string(in->nb_streams) +
                    " streams, the first input " + std::to_string(streams);
            return std::nullopt;
        }
        for (unsigned i = 0; i < streams; ++i) {
            if (in->streams[i]->codecpar->codec_id != out.format->streams[i]->codecpar->codec_id) {
                error = inputs[n].string() + ": stream " + std::to_string(i) +
                        " has another codec than in the first input";
                return std::nullopt;
            }
        }
        // Starting at the offset means that an input without timed packets leaves the next one's
        // start where it was.
        std::int64_t endUs = offsetUs;
        int r;
        while ((r = av_read_frame(in.get(), packet)) >= 0) {
            const unsigned i = static_cast<unsigned>(packet->stream_index);
            const AVRational from = in->streams[i]->time_base;
            const AVRational to = out.format->streams[i]->time_base;
            // An offset of 2,000,000 us becomes 180000 in a 1/90000 time base.
            const std::int64_t offset = av_rescale_q(offsetUs, AV_TIME_BASE_Q, to);
            if (packet->pts != AV_NOPTS_VALUE) packet->pts = av_rescale_q(packet->pts, from, to) + offset;
            if (packet->dts != AV_NOPTS_VALUE) packet->dts = av_rescale_q(packet->dts, from, to) + offset;
            packet->duration = av_rescale_q(packet->duration, from, to);
            if (packet->dts != AV_NOPTS_VALUE) {
                // The muxer wants rising dts within a stream, but rounding or an input that starts
                // at a negative dts can overlap the input before. With 180000 written last, a dts
                // of 179990 becomes 180001.
                if (packet->dts <= lastDts[i]) packet->dts = lastDts[i] + 1;
                // Raising dts may have pushed it past pts, which the muxer refuses.
                if (packet->pts != AV_NOPTS_VALUE && packet->pts < packet->dts) packet->pts = packet->dts;
                lastDts[i] = packet->dts;
                const std::int64_t end = (packet->pts != AV_NOPTS_VALUE ? packet->pts : packet->dts) +
                                         packet->duration;
                // The latest end over the streams counts: video ending at 2.00 s and audio at 2.02
                // s start the next input at 2,020,000 us.
                endUs = std::max(endUs, av_rescale_q(end, to, AV_TIME_BASE_Q));
            }
            // The byte position in the input means nothing in the output; -1 marks it unknown.
            packet->pos = -1;
            r = av_interleaved_write_frame(out.format, packet);
            av_packet_unref(packet);
            if (r < 0) {
                error = inputs[n].string() + ": " + AvError(r);
                return std::nullopt;
            }
        }
        // av_read_frame returns a negative code both at the end and on failure, so anything but
        // AVERROR_EOF is a read error.
        if (r != AVERROR_EOF) {
            error = inputs[n].string() + ": " + AvError(r);
            return std::nullopt;
        }
        offsetUs = endUs;
    }
    if (int r = av_write_trailer(out.format); r < 0) {
        error = AvError(r);
        return std::nullopt;
    }
    // Bytes may still wait in the 64 KiB buffer; they must reach out.file before its content is
    // moved out.
    avio_flush(out.io);
    return std::move(out.file.bytes);
}

}  // namespace Platform::Android
