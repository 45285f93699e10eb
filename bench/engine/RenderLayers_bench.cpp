// The CPU renderer drawing the two full-screen layers of the camera view into a 1080 x 2340
// picture (the camera picture as an RGBA texture, then the colour viewer's NV21 picture through
// its YUV shader), against OpenCV doing the same work: a bilinear resize of the camera picture
// to the screen, then NV21 to RGB and a bilinear resize of that to the screen. Both run on the
// renderer's thread count.
#include <opencv2/core.hpp>
#include <opencv2/imgproc.hpp>

#include <algorithm>
#include <cstdint>
#include <memory>
#include <vector>

#include "bench/RatioReporter.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/RasterThreadPool.h"
#include "engine/render/Rasterizer.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Shader.h"
#include "engine/render/Texture2D.h"

namespace {

constexpr int kScreenW = 1080, kScreenH = 2340;
constexpr int kFrameW = 1280, kFrameH = 720;  // the colour camera's frame

std::uint8_t Pattern(std::size_t i) { return static_cast<std::uint8_t>((i * 7) ^ (i >> 9)); }

// One NV21 frame: a full-resolution Y plane followed by interleaved V,U at half resolution.
std::vector<std::uint8_t> Nv21Frame() {
    std::vector<std::uint8_t> frame(static_cast<std::size_t>(kFrameW) * kFrameH * 3 / 2);
    for (std::size_t i = 0; i < frame.size(); ++i) frame[i] = Pattern(i);
    return frame;
}

std::vector<std::uint8_t> CameraPixels() {
    std::vector<std::uint8_t> rgba(static_cast<std::size_t>(kFrameW) * kFrameH * 4);
    for (std::size_t i = 0; i < rgba.size(); ++i) rgba[i] = Pattern(i * 3);
    return rgba;
}

std::shared_ptr<Engine::Texture2D> Upload(int w, int h, Engine::TextureFormat format,
                                          const std::uint8_t* bytes) {
    auto t = std::make_shared<Engine::Texture2D>(w, h, format);
    auto raw = t->GetRawTextureData();
    std::copy(bytes, bytes + raw.size(), raw.begin());
    t->Apply();
    return t;
}

// Which layers RenderLayers draws.
enum Layers { kCamera = 1, kViewer = 2 };

void RenderLayers(benchmark::State& state, int layers) {
    using namespace Engine;
    RenderTexture target(kScreenW, kScreenH, 24);
    Rasterizer raster;
    raster.SetTarget(target.Target());
    auto quad = Mesh::CreateQuad();
    const Vector3 corners[] = {{0, 0, 0}, {kScreenW, 0, 0}, {0, kScreenH, 0}, {kScreenW, kScreenH, 0}};
    quad->SetVertices(corners);
    const auto matrices =
        Rasterizer::Matrices(Matrix4x4::identity(), Matrix4x4::Scale({1, 1, -1}),
                             Matrix4x4::Ortho(0, kScreenW, 0, kScreenH, -10, 10));

    const auto pixels = CameraPixels();
    Material camera(Shader::Find("Unlit/Texture"));
    camera.mainTexture(Upload(kFrameW, kFrameH, TextureFormat::RGBA32, pixels.data()));
    const auto nv21 = Nv21Frame();
    Material yuv(Shader::Find("Kvar/Color/YUV"));
    yuv.SetTexture("_YTex", Upload(kFrameW, kFrameH, TextureFormat::R8, nv21.data()));
    yuv.SetTexture("_UVTex", Upload(kFrameW / 2, kFrameH / 2, TextureFormat::RGBA4444,
                                    nv21.data() + static_cast<std::size_t>(kFrameW) * kFrameH));
    yuv.SetFloat("_FlipY", 1);
    for (auto _ : state) {
        if (layers & kCamera) raster.DrawMesh(*quad, 0, matrices, camera, nullptr, {.uiState = true});
        if (layers & kViewer) raster.DrawMesh(*quad, 0, matrices, yuv, nullptr, {.uiState = true});
        benchmark::DoNotOptimize(target.colorBuffer().data());
        benchmark::ClobberMemory();
    }
    state.counters["threads"] = RasterThreadPool::Shared().threadCount();
}
void RenderTwoLayers(benchmark::State& state) { RenderLayers(state, kCamera | kViewer); }
BENCHMARK(RenderTwoLayers)->Unit(benchmark::kMillisecond)->UseRealTime();
// Each layer alone, to see which one a change moves.
void RenderCameraLayer(benchmark::State& state) { RenderLayers(state, kCamera); }
BENCHMARK(RenderCameraLayer)->Unit(benchmark::kMillisecond)->UseRealTime();
void RenderViewerLayer(benchmark::State& state) { RenderLayers(state, kViewer); }
BENCHMARK(RenderViewerLayer)->Unit(benchmark::kMillisecond)->UseRealTime();

void OpenCvTwoLayers(benchmark::State& state) {
    cv::setNumThreads(Engine::RasterThreadPool::Shared().threadCount());
    auto pixels = CameraPixels();
    auto nv21 = Nv21Frame();
    const cv::Mat camera(kFrameH, kFrameW, CV_8UC4, pixels.data());
    const cv::Mat frame(kFrameH * 3 / 2, kFrameW, CV_8UC1, nv21.data());
    cv::Mat cameraScreen, rgb, viewerScreen;
    const cv::Size screen(kScreenW, kScreenH);
    for (auto _ : state) {
        cv::resize(camera, cameraScreen, screen, 0, 0, cv::INTER_LINEAR);
        cv::cvtColor(frame, rgb, cv::COLOR_YUV2RGB_NV21);
        cv::resize(rgb, viewerScreen, screen, 0, 0, cv::INTER_LINEAR);
        benchmark::DoNotOptimize(cameraScreen.data);
        benchmark::DoNotOptimize(viewerScreen.data);
        benchmark::ClobberMemory();
    }
    state.counters["threads"] = cv::getNumThreads();
}
BENCHMARK(OpenCvTwoLayers)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

int main(int argc, char** argv) {
    Bench::RatioReporter reporter;
    Bench::RunInterleaved(argc, argv, reporter);
    reporter.PrintRatio("render_two_layers_vs_opencv", "RenderTwoLayers", "OpenCvTwoLayers", 1.5);
    benchmark::Shutdown();
    return 0;
}
