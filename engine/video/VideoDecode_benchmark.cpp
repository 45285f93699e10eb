// Decoding a portrait 1080 x 1920 H.264 clip into a texture, against FFmpeg's own decode and
// conversion of the same frames into an RGBA buffer, side by side in one run.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <vector>

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libswscale/swscale.h>
}

#include "engine/render/RenderTexture.h"
#include "engine/video/VideoDecoder.h"
#include "engine/video/testing/VideoFixture.h"

namespace {

constexpr int kW = 1080, kH = 1920, kFrames = 90, kFps = 30;

// The clip is encoded once, on the first call, and later calls only return its path. A failed
// write is printed but the path is still returned; the frame count check in main covers that case.
std::string ClipPath() {
    static const std::string path = [] {
        auto p = std::filesystem::temp_directory_path() / "kvar_video_decode_bench.mp4";
        std::string error;
        if (!Engine::Testing::WriteTestVideo(p.string(), kW, kH, kFrames, kFps, false, error, 30))
            std::fprintf(stderr, "cannot write the clip: %s\n", error.c_str());
        return p.string();
    }();
    return path;
}

// Ours: every frame through the decoder into a texture, as a player at 30 fps shows them.
int DecodeIntoTexture() {
    // The decoder and the texture are new on each call, so opening the file and sizing the texture
    // are part of the measured time, as opening is on the FFmpeg side.
    Engine::VideoDecoder decoder;
    Engine::RenderTexture texture(1, 1, 0);
    std::string error;
    if (!decoder.Open(ClipPath(), error)) return 0;
    // The double division gives the frame times 0, 0.033, 0.067 and so on; integer division would
    // ask for time 0 thirty times in a row.
    for (int i = 0; i < kFrames; ++i) decoder.ShowFrameAt(i / double(kFps), texture, error);
    return static_cast<int>(decoder.framesShown());
}

// FFmpeg by itself: demux, decode (same threads), sws_scale to RGBA.
int DecodeWithFfmpeg() {
    AVFormatContext* fmt = nullptr;
    if (avformat_open_input(&fmt, ClipPath().c_str(), nullptr, nullptr) < 0) return 0;
    avformat_find_stream_info(fmt, nullptr);
    const AVCodec* codec = nullptr;
    int stream = av_find_best_stream(fmt, AVMEDIA_TYPE_VIDEO, -1, -1, &codec, 0);
    AVCodecContext* c = avcodec_alloc_context3(codec);
    avcodec_parameters_to_context(c, fmt->streams[stream]->codecpar);
    // 0 lets FFmpeg pick the thread count, the same setting VideoDecoder uses, so the ratio does
    // not measure a difference in threading.
    c->thread_count = 0;
    avcodec_open2(c, codec, nullptr);
    AVPacket* pkt = av_packet_alloc();
    AVFrame* frame = av_frame_alloc();
    SwsContext* sws = nullptr;
    // Padded rows, as swscale's vector code writes past a row's end.
    const int rowStride = (kW * 4 + 63) & ~63;
    std::vector<std::uint8_t> rgba(static_cast<std::size_t>(rowStride) * kH + 64);
    int frames = 0;
    // One packet can yield no frame or several, so frames are taken until the decoder asks for
    // more input or reports its end; either code ends the loop.
    auto drain = [&] {
        while (avcodec_receive_frame(c, frame) == 0) {
            // Returns the same context while size and format stay the same, so the conversion is
            // set up once and not for each frame.
            sws = sws_getCachedContext(sws, frame->width, frame->height,
                                       static_cast<AVPixelFormat>(frame->format), frame->width,
                                       frame->height, AV_PIX_FMT_RGBA, SWS_BILINEAR, nullptr,
                                       nullptr, nullptr);
            std::uint8_t* dst[1] = {rgba.data()};
            int stride[1] = {rowStride};
            sws_scale(sws, frame->data, frame->linesize, 0, frame->height, dst, stride);
            // Makes the converted pixels count as used, although nothing reads them.
            benchmark::DoNotOptimize(rgba.data());
            ++frames;
        }
    };
    while (av_read_frame(fmt, pkt) >= 0) {
        if (pkt->stream_index == stream && avcodec_send_packet(c, pkt) >= 0) drain();
        // Every packet read holds a reference to its data, including packets of other streams, and
        // has to give it up before the next read.
        av_packet_unref(pkt);
    }
    // A null packet starts draining: frames the decoder still holds back for reordering or
    // threading come out in the last drain. Without it the count would fall short of kFrames.
    avcodec_send_packet(c, nullptr);
    drain();
    sws_freeContext(sws);
    av_frame_free(&frame);
    av_packet_free(&pkt);
    avcodec_free_context(&c);
    avformat_close_input(&fmt);
    return frames;
}

void BM_DecodeIntoTexture(benchmark::State& state) {
    for (auto _ : state) benchmark::DoNotOptimize(DecodeIntoTexture());
}
BENCHMARK(BM_DecodeIntoTexture)->Unit(benchmark::kMillisecond);

void BM_FfmpegDecodeAndConvert(benchmark::State& state) {
    for (auto _ : state) benchmark::DoNotOptimize(DecodeWithFfmpeg());
}
BENCHMARK(BM_FfmpegDecodeAndConvert)->Unit(benchmark::kMillisecond);

// Times one whole run on a clock that cannot jump backwards; the frame count is dropped because
// main has checked it beforehand.
double Milliseconds(int (*run)()) {
    auto start = std::chrono::steady_clock::now();
    run();
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
}

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    // Side by side in pairs, the order alternating, and the median of the pairs' ratios: the
    // machine is shared and noisy.
    if (DecodeIntoTexture() != kFrames || DecodeWithFfmpeg() != kFrames) {
        std::fprintf(stderr, "the two decodes did not see %d frames\n", kFrames);
        return 1;
    }
    std::vector<double> ratios;
    for (int i = 0; i < 15; ++i) {
        double ours, ffmpeg;
        if (i % 2) {
            ours = Milliseconds(&DecodeIntoTexture);
            ffmpeg = Milliseconds(&DecodeWithFfmpeg);
        } else {
            ffmpeg = Milliseconds(&DecodeWithFfmpeg);
            ours = Milliseconds(&DecodeIntoTexture);
        }
        ratios.push_back(ours / ffmpeg);
    }
    // Only the middle element needs its sorted place: of 15 ratios that is index 7, with seven no
    // larger before it and seven no smaller after it.
    std::nth_element(ratios.begin(), ratios.begin() + ratios.size() / 2, ratios.end());
    std::printf("RATIO video_decode_vs_ffmpeg %.3f goal <= 1.2\n", ratios[ratios.size() / 2]);
    std::filesystem::remove(ClipPath());
    return 0;
}
