/*
 * Turns WAV bytes into interleaved floats by letting FFmpeg read them through a custom I/O
 * context. ReadMemory and SeekMemory serve a cursor over the caller's bytes, the demuxer yields
 * packets, the decoder yields frames, and swresample converts each frame to packed float at the
 * same rate. Resources owns the FFmpeg objects, so every early return in DecodeWav releases what
 * was made so far. The result is written after the whole stream has decoded, so a failed call
 * leaves the caller's DecodedAudio untouched.
 */
#include "engine/audio/AudioDecoder.h"

#include <algorithm>
#include <cstring>
#include <memory>
#include <mutex>

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libavutil/opt.h>
#include <libswresample/swresample.h>
}

namespace Engine {
namespace {

constexpr int kMaxChannels = 8;
constexpr int kMinRate = 8000;
constexpr int kMaxRate = 192000;
constexpr std::int64_t kMaxSeconds = 600;
constexpr int kIoBuffer = 1 << 14;

// Read cursor over bytes owned by the caller; FFmpeg gets its address as the opaque pointer, so it
// must outlive the I/O context's use.
struct Memory {
    const std::uint8_t* data;
    std::int64_t size;
    std::int64_t pos = 0;
};

// Copies at most what is left and moves the cursor. The end must be reported as AVERROR_EOF, since
// FFmpeg does not take 0 as end of file here.
int ReadMemory(void* opaque, std::uint8_t* buf, int size) {
    auto* m = static_cast<Memory*>(opaque);
    std::int64_t left = m->size - m->pos;
    if (left <= 0) return AVERROR_EOF;
    int n = static_cast<int>(std::min<std::int64_t>(left, size));
    std::memcpy(buf, m->data + m->pos, n);
    m->pos += n;
    return n;
}

std::int64_t SeekMemory(void* opaque, std::int64_t offset, int whence) {
    auto* m = static_cast<Memory*>(opaque);
    // AVSEEK_SIZE asks for the total size and must not move the cursor.
    if (whence & AVSEEK_SIZE) return m->size;
    std::int64_t base = 0;
    switch (whence & ~AVSEEK_FORCE) {
        case SEEK_SET: base = 0; break;
        case SEEK_CUR: base = m->pos; break;
        case SEEK_END: base = m->size; break;
        default: return -1;
    }
    std::int64_t to = base + offset;
    // Seeking exactly to the end is allowed; the next read then reports end of file. A refused
    // seek leaves the cursor where it was.
    if (to < 0 || to > m->size) return -1;
    m->pos = to;
    return to;
}

std::string AvError(int code) {
    char text[AV_ERROR_MAX_STRING_SIZE] = {};
    av_strerror(code, text, sizeof text);
    return text;
}

// Frees in reverse order of use; the format context goes before the I/O context it reads through.
// The FFmpeg free functions accept pointers to null, so a partly filled object is fine.
struct Resources {
    AVIOContext* io = nullptr;
    AVFormatContext* format = nullptr;
    AVCodecContext* codec = nullptr;
    SwrContext* swr = nullptr;
    AVPacket* packet = nullptr;
    AVFrame* frame = nullptr;
    ~Resources() {
        av_frame_free(&frame);
        av_packet_free(&packet);
        swr_free(&swr);
        avcodec_free_context(&codec);
        if (format) avformat_close_input(&format);
        // avio_context_free does not free the buffer, and FFmpeg may have replaced the one first
        // given, so the context's current pointer is freed.
        if (io) av_freep(&io->buffer);
        avio_context_free(&io);
    }
};

}  // namespace

bool AudioDecoder::DecodeWav(std::span<const std::uint8_t> bytes, DecodedAudio& out,
                             std::string& error) {
    if (bytes.empty()) {
        error = "empty file";
        return false;
    }
    // Failures are reported once by the caller; FFmpeg's own console lines would repeat them.
    static std::once_flag quiet;
    std::call_once(quiet, [] { av_log_set_level(AV_LOG_QUIET); });
    Memory memory{bytes.data(), static_cast<std::int64_t>(bytes.size())};
    Resources r;
    auto* buffer = static_cast<std::uint8_t*>(av_malloc(kIoBuffer));
    r.io = avio_alloc_context(buffer, kIoBuffer, 0, &memory, &ReadMemory, nullptr, &SeekMemory);
    r.format = avformat_alloc_context();
    if (!r.io || !r.format) {
        // Without an I/O context nothing owns the buffer yet, so it is freed by hand.
        if (!r.io) av_free(buffer);
        error = "out of memory";
        return false;
    }
    r.format->pb = r.io;
    // Tells FFmpeg that the I/O context belongs to the caller, so closing the input leaves it for
    // Resources to free.
    r.format->flags |= AVFMT_FLAG_CUSTOM_IO;
    const AVInputFormat* wav = av_find_input_format("wav");
    int rc = avformat_open_input(&r.format, nullptr, wav, nullptr);
    if (rc < 0) {
        r.format = nullptr;  // freed by the failed open
        error = "not a WAV file (" + AvError(rc) + ")";
        return false;
    }
    if ((rc = avformat_find_stream_info(r.format, nullptr)) < 0) {
        error = "unreadable stream (" + AvError(rc) + ")";
        return false;
    }
    const AVCodec* decoder = nullptr;
    int stream = av_find_best_stream(r.format, AVMEDIA_TYPE_AUDIO, -1, -1, &decoder, 0);
    if (stream < 0 || !decoder) {
        error = "no audio stream that can be decoded";
        return false;
    }
    AVCodecParameters* par = r.format->streams[stream]->codecpar;
    const int channels = par->ch_layout.nb_channels;
    const int rate = par->sample_rate;
    if (channels < 1 || channels > kMaxChannels) {
        error = std::to_string(channels) + " channels (1 to 8 are supported)";
        return false;
    }
    if (rate < kMinRate || rate > kMaxRate) {
        error = "sample rate " + std::to_string(rate) + " Hz (8000 to 192000 are supported)";
        return false;
    }
    r.codec = avcodec_alloc_context3(decoder);
    if (!r.codec || avcodec_parameters_to_context(r.codec, par) < 0 ||
        (rc = avcodec_open2(r.codec, decoder, nullptr)) < 0) {
        error = "the decoder refused the stream";
        return false;
    }
    AVChannelLayout layout;
    av_channel_layout_default(&layout, channels);
    rc = swr_alloc_set_opts2(&r.swr, &layout, AV_SAMPLE_FMT_FLT, rate, &r.codec->ch_layout,
                             r.codec->sample_fmt, r.codec->sample_rate, 0, nullptr);
    av_channel_layout_uninit(&layout);
    if (rc < 0 || swr_init(r.swr) < 0) {
        error = "unsupported sample format";
        return false;
    }
    r.packet = av_packet_alloc();
    r.frame = av_frame_alloc();
    // Counts floats, not frames: 48000 Hz stereo allows 600 * 48000 * 2 = 57,600,000 values.
    const std::int64_t maxValues = kMaxSeconds * rate * channels;
    std::vector<float> samples;
    bool tooLong = false;
    // Takes every frame the decoder has ready and appends it to samples. False means a decode or
    // conversion error, or the length limit, which tooLong tells apart.
    auto drain = [&]() -> bool {
        while ((rc = avcodec_receive_frame(r.codec, r.frame)) == 0) {
            const int n = r.frame->nb_samples;
            const std::size_t at = samples.size();
            if (static_cast<std::int64_t>(at) + static_cast<std::int64_t>(n) * channels > maxValues) {
                tooLong = true;
                return false;
            }
            samples.resize(at + static_cast<std::size_t>(n) * channels);
            auto* dst = reinterpret_cast<std::uint8_t*>(samples.data() + at);
            int got = swr_convert(r.swr, &dst, n, const_cast<const std::uint8_t**>(r.frame->extended_data), n);
            if (got < 0) return false;
            // swr_convert returns frames per channel, so the vector is cut to what was really
            // written.
            samples.resize(at + static_cast<std::size_t>(got) * channels);
            av_frame_unref(r.frame);
        }
        // EAGAIN means the decoder wants another packet and EOF that it is fully flushed; both are
        // normal ends of this loop.
        return rc == AVERROR(EAGAIN) || rc == AVERROR_EOF;
    };
    bool ok = true;
    while (ok && (rc = av_read_frame(r.format, r.packet)) >= 0) {
        if (r.packet->stream_index == stream) {
            ok = avcodec_send_packet(r.codec, r.packet) >= 0 && drain();
        }
        av_packet_unref(r.packet);
    }
    // drain also writes rc, but with ok still true the last value came from av_read_frame, so
    // anything except end of file is a read error.
    if (ok && rc != AVERROR_EOF) {
        error = "damaged data (" + AvError(rc) + ")";
        return false;
    }
    // A null packet starts flushing, which brings out frames the decoder still held back.
    if (ok) ok = avcodec_send_packet(r.codec, nullptr) >= 0 && drain();
    if (!ok) {
        error = tooLong ? "longer than 10 minutes" : "damaged data";
        return false;
    }
    if (samples.empty()) {
        error = "no samples";
        return false;
    }
    out.channels = channels;
    out.frequency = rate;
    out.samples = std::move(samples);
    return true;
}

}  // namespace Engine
