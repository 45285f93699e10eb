// One mark recognition (ZvkRuntime::Exec on the packaged network: the picture read back for
// the red box, the crop, the filtered scaling, the grid and the forward pass through the Zorvik
// binding) against OpenCV scaling the same crop of the same picture to 28 x 28 (area
// interpolation, the filtered downscale OpenCV recommends) and thresholding it.
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <memory>

#include <opencv2/core.hpp>
#include <opencv2/imgproc.hpp>

#include "bench/RatioReporter.h"
#include "engine/core/Application.h"
#include "engine/render/Texture2D.h"
#include "sdk/markrecog/MarkGrid.h"
#include "sdk/markrecog/ZvkRuntime.h"

namespace {

using Vantrix::V0::MarkRecog::MarkGrid;
using Vantrix::V0::MarkRecog::ZvkRuntime;

constexpr int kSide = 256;

// A drawn circle as the line camera renders it: white ring 10 pixels wide, radius 70, on a
// transparent black 256 x 256 picture (ARGB, as HandDraw reads its line camera).
std::shared_ptr<Engine::Texture2D> Circle() {
    auto t = std::make_shared<Engine::Texture2D>(kSide, kSide, Engine::TextureFormat::ARGB32, false);
    for (int y = 0; y < kSide; ++y)
        for (int x = 0; x < kSide; ++x) {
            const double d = std::hypot(x - 120.0, y - 136.0);
            if (std::abs(d - 70.0) < 5.0) t->SetPixel(x, y, Engine::Color(1, 1, 1, 1));
        }
    t->Apply();
    return t;
}

struct Fixture {
    std::shared_ptr<Engine::Texture2D> picture = Circle();
    ZvkRuntime runtime;
    cv::Mat rgba;   // the same picture in OpenCV's hands, rows top first
    cv::Rect crop;  // the crop Exec takes
    Fixture() {
        const auto root = std::filesystem::temp_directory_path() / "kvar_mark_exec_bench";
        std::filesystem::create_directories(root);
        Engine::DeviceStorage::SetRoot(root);
        if (runtime.Init() != 0) std::fprintf(stderr, "the packaged mark network did not open\n");
        rgba = cv::Mat(kSide, kSide, CV_8UC4);
        const auto px = picture->GetRawTextureData();
        for (int y = 0; y < kSide; ++y)
            for (int x = 0; x < kSide; ++x) {
                const std::uint8_t* p = &px[(static_cast<std::size_t>(y) * kSide + x) * 4];
                rgba.at<cv::Vec4b>(kSide - 1 - y, x) = {p[1], p[2], p[3], p[0]};
            }
        std::vector<std::uint8_t> rows(px.size());
        for (std::size_t i = 0; i < px.size(); i += 4) rows[i] = px[i + 1];
        const auto box = MarkGrid::RedBox(rows, kSide, kSide);
        const MarkGrid::Crop c = MarkGrid::CropFor(*box, kSide, kSide);
        crop = cv::Rect(c.x, kSide - c.y - c.height, c.width, c.height);
    }
};

Fixture& TheFixture() {
    static Fixture f;
    return f;
}

void BM_MarkExec(benchmark::State& state) {
    Fixture& f = TheFixture();
    for (auto _ : state) {
        auto levels = f.runtime.Exec(f.picture);
        benchmark::DoNotOptimize(levels);
    }
}
BENCHMARK(BM_MarkExec)->Unit(benchmark::kMicrosecond);

void BM_OpenCvResizeThreshold(benchmark::State& state) {
    Fixture& f = TheFixture();
    cv::Mat small, grid;
    for (auto _ : state) {
        cv::resize(f.rgba(f.crop), small, cv::Size(28, 28), 0, 0, cv::INTER_AREA);
        cv::threshold(small, grid, 0, 1, cv::THRESH_BINARY);
        benchmark::DoNotOptimize(grid.data);
    }
}
BENCHMARK(BM_OpenCvResizeThreshold)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
    Bench::RatioReporter reporter;
    Bench::RunInterleaved(argc, argv, reporter);
    reporter.PrintRatio("mark_exec_vs_opencv_resize", "BM_MarkExec", "BM_OpenCvResizeThreshold", 2.0);
    return 0;
}
