#pragma once

#include <cstdint>
#include <string>

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libavutil/opt.h>
}

namespace Engine::Testing {

// Writes an H.264 MP4 (libx264, ultrafast, a key frame every `gop` frames) for tests and
// benchmarks, so no video file is kept in the repository. With `flat`, frame i is one grey of
// luma 16 + 7 * i (tests tell the frames apart by it); otherwise a moving pattern with detail,
// closer to what a camera gives.
inline bool WriteTestVideo(const std::string& path, int width, int height, int frames, int fps,
                           bool flat, std::string& error, int gop = 10) {
    if (av_log_get_level() > AV_LOG_ERROR) av_log_set_level(AV_LOG_ERROR);
    AVFormatContext* fmt = nullptr;
    if (avformat_alloc_output_context2(&fmt, nullptr, "mp4", path.c_str()) < 0) {
        error = "no mp4 muxer";
        return false;
    }
    const AVCodec* codec = avcodec_find_encoder_by_name("libx264");
    AVStream* st = codec ? avformat_new_stream(fmt, nullptr) : nullptr;
    AVCodecContext* c = codec ? avcodec_alloc_context3(codec) : nullptr;
    bool ok = st && c;
    if (ok) {
        c->width = width;
        c->height = height;
        c->pix_fmt = AV_PIX_FMT_YUV420P;
        c->time_base = {1, fps};
        c->framerate = {fps, 1};
        c->gop_size = gop;
        c->max_b_frames = 0;
        av_opt_set(c->priv_data, "preset", "ultrafast", 0);
        if (fmt->oformat->flags & AVFMT_GLOBALHEADER) c->flags |= AV_CODEC_FLAG_GLOBAL_HEADER;
        ok = avcodec_open2(c, codec, nullptr) >= 0 && avcodec_parameters_from_context(st->codecpar, c) >= 0;
        st->time_base = c->time_base;
    }
    ok = ok && avio_open(&fmt->pb, path.c_str(), AVIO_FLAG_WRITE) >= 0 && avformat_write_header(fmt, nullptr) >= 0;
    AVFrame* frame = av_frame_alloc();
    AVPacket* pkt = av_packet_alloc();
    if (ok) {
        frame->format = c->pix_fmt;
        frame->width = width;
        frame->height = height;
        ok = av_frame_get_buffer(frame, 0) >= 0;
    }
    auto drain = [&] {
        while (avcodec_receive_packet(c, pkt) == 0) {
            if (pkt->duration == 0) pkt->duration = 1;  // one frame, so the stream lasts its full length
            av_packet_rescale_ts(pkt, c->time_base, st->time_base);
            pkt->stream_index = st->index;
            av_interleaved_write_frame(fmt, pkt);
        }
    };
    for (int i = 0; ok && i < frames; ++i) {
        ok = av_frame_make_writable(frame) >= 0;
        for (int y = 0; ok && y < height; ++y)
            for (int x = 0; x < width; ++x)
                frame->data[0][y * frame->linesize[0] + x] =
                    flat ? static_cast<std::uint8_t>(16 + 7 * i)
                         : static_cast<std::uint8_t>((x * 3 + y * 2 + i * 5 + ((x ^ y) & 15)) & 255);
        for (int y = 0; ok && y < height / 2; ++y)
            for (int x = 0; x < width / 2; ++x) {
                frame->data[1][y * frame->linesize[1] + x] = flat ? 128 : static_cast<std::uint8_t>(x + i);
                frame->data[2][y * frame->linesize[2] + x] = flat ? 128 : static_cast<std::uint8_t>(y + i);
            }
        frame->pts = i;
        ok = ok && avcodec_send_frame(c, frame) >= 0;
        if (ok) drain();
    }
    if (ok) {
        avcodec_send_frame(c, nullptr);
        drain();
        ok = av_write_trailer(fmt) >= 0;
    }
    if (!ok) error = "encoding failed";
    av_packet_free(&pkt);
    av_frame_free(&frame);
    avcodec_free_context(&c);
    if (fmt && fmt->pb) avio_closep(&fmt->pb);
    avformat_free_context(fmt);
    return ok;
}

}  // namespace Engine::Testing
