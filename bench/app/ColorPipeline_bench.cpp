// The DA Dorira colour pipeline's YUV to RGB step on one 1440 x 1080 camera image, against
// OpenCV's COLOR_YUV2RGB_I420 of the same image's I420 picture (into a new picture each time):
// - the worker's pass (the camera frame's I420 picture to a new RGB picture);
// - the grab and the pass (the planes copied and de-interleaved from the camera image first;
//   shown in the table, without a goal: the copy is what releasing the camera image costs);
// - the built-in integer conversion of DaDoriraColorDataHelper (YuvToRgb) on the same planes.
// Everything on one thread, as the pipeline's worker runs (OpenCV told to use one thread).
#include <opencv2/core.hpp>
#include <opencv2/imgproc.hpp>

#include <cstdint>
#include <vector>

#include "app/sdkfacade/YuvFrameConverter.h"
#include "bench/RatioReporter.h"

namespace {

using KvApp::SDK::YuvFrameConverter;

constexpr int kW = 1440, kH = 1080;

std::vector<std::uint8_t> Nv21() {
    std::vector<std::uint8_t> nv21(static_cast<std::size_t>(kW) * kH * 3 / 2);
    for (std::size_t i = 0; i < nv21.size(); ++i) nv21[i] = static_cast<std::uint8_t>((i * 7) ^ (i >> 9));
    return nv21;
}

const std::vector<std::uint8_t>& Camera() {
    static const auto nv21 = Nv21();
    return nv21;
}

std::shared_ptr<KvApp::SDK::YuvCameraFrame> Frame() {
    const auto& nv21 = Camera();
    const std::uint8_t* chroma = nv21.data() + kW * kH;
    return YuvFrameConverter::Copy(kW, kH, nv21.data(), chroma + 1, chroma);
}

void PipelineYuvToRgb(benchmark::State& state) {
    const auto frame = Frame();
    for (auto _ : state) {
        auto picture = YuvFrameConverter::ToRgb(*frame);
        benchmark::DoNotOptimize(picture->ColorData.data());
        frame->i420 = std::move(picture->i420);  // the next pass takes the same planes over again
    }
}

void GrabAndYuvToRgb(benchmark::State& state) {
    for (auto _ : state) {
        auto picture = YuvFrameConverter::ToRgb(*Frame());
        benchmark::DoNotOptimize(picture->ColorData.data());
    }
}

void BuiltInYuvToRgb(benchmark::State& state) {
    const auto planes = YuvFrameConverter::ToRgb(*Frame());
    std::vector<std::uint8_t> rgb(static_cast<std::size_t>(kW) * kH * 3);
    for (auto _ : state) {
        YuvFrameConverter::YuvToRgb(planes->Bytes_Y(), planes->Bytes_U(), planes->Bytes_V(), kW, kH, rgb);
        benchmark::DoNotOptimize(rgb.data());
        benchmark::ClobberMemory();
    }
}

void OpenCvI420(benchmark::State& state) {
    const auto planes = YuvFrameConverter::ToRgb(*Frame());
    const cv::Mat i420(kH + kH / 2, kW, CV_8UC1, const_cast<std::uint8_t*>(planes->i420.data()));
    for (auto _ : state) {
        cv::Mat rgb;
        cv::cvtColor(i420, rgb, cv::COLOR_YUV2RGB_I420);
        benchmark::DoNotOptimize(rgb.data);
    }
}

BENCHMARK(PipelineYuvToRgb)->Unit(benchmark::kMillisecond);
BENCHMARK(GrabAndYuvToRgb)->Unit(benchmark::kMillisecond);
BENCHMARK(BuiltInYuvToRgb)->Unit(benchmark::kMillisecond);
BENCHMARK(OpenCvI420)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    cv::setNumThreads(1);
    Bench::RatioReporter reporter;
    Bench::RunInterleaved(argc, argv, reporter);
    reporter.PrintRatio("dadorira_color_yuv_to_rgb_vs_opencv_i420", "PipelineYuvToRgb", "OpenCvI420", 1.2);
    reporter.PrintRatio("dadorira_builtin_yuv_to_rgb_vs_opencv_i420", "BuiltInYuvToRgb", "OpenCvI420", 1.2);
    return 0;
}
