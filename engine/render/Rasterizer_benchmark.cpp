// Frame costs of the CPU rasteriser at the phone's screen size (1080 x 2340).
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <functional>

#include "engine/render/ImageIO.h"
#include "engine/render/Material.h"
#include "engine/render/Rasterizer.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Texture2D.h"

namespace Engine {
namespace {

// These match the phone's screen. Both are compile-time constants, which lets the float vertices
// in Frame's brace lists take them without a narrowing error.
constexpr int kW = 1080, kH = 2340;

// Holds what every measurement draws into. Nothing clears the target between draws, so each one
// lands on the picture and depth left by the one before.
struct Frame {
    RenderTexture rt{kW, kH, 24};
    Rasterizer raster;
    std::shared_ptr<Mesh> quad = Mesh::CreateQuad();
    // One world unit is one pixel, with (0, 0) at the bottom left corner.
    Matrix4x4 ortho = Matrix4x4::Ortho(0, kW, 0, kH, -10, 10);

    Frame() {
        // Only positions are replaced, so this order (bottom left, bottom right, top left, top
        // right) has to fit the indices and texture coordinates that CreateQuad set up.
        const Vector3 v[] = {{0, 0, 0}, {kW, 0, 0}, {0, kH, 0}, {kW, kH, 0}};
        quad->SetVertices(v);
        raster.SetTarget(rt.Target());
    }
    void Draw(const Material& m) {
        raster.DrawMesh(*quad, 0,
                        Rasterizer::Matrices(Matrix4x4::identity(), Matrix4x4::Scale({1, 1, -1}),
                                             ortho),
                        m, nullptr, {.uiState = true});
    }
};

std::shared_ptr<Texture2D> CameraPicture() {
    auto t = std::make_shared<Texture2D>(640, 480, TextureFormat::RGBA32);
    auto raw = t->GetRawTextureData();
    // The cast wraps at 256, so byte 37 (259) becomes 3. As 7 is odd, all 256 values occur before
    // the pattern repeats.
    for (std::size_t i = 0; i < raw.size(); ++i) raw[i] = static_cast<std::uint8_t>(i * 7);
    t->Apply();
    return t;
}

void BM_FullScreenTexturedQuad(benchmark::State& state) {
    Frame f;
    Material m(Shader::Find("Unlit/Texture"));
    m.mainTexture(CameraPicture());
    // Only the loop is timed; ClobberMemory keeps the compiler from dropping the pixel writes as
    // unused.
    for (auto _ : state) {
        f.Draw(m);
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_FullScreenTexturedQuad)->Unit(benchmark::kMillisecond);

void BM_FullScreenYuvView(benchmark::State& state) {
    Frame f;
    auto y = std::make_shared<Texture2D>(640, 480, TextureFormat::R8);
    // Half the width and height of the first plane: one texel per 2 x 2 block.
    auto vu = std::make_shared<Texture2D>(320, 240, TextureFormat::RGBA4444);
    y->Apply();
    vu->Apply();
    Material m(Shader::Find("Kvar/Color/YUV"));
    m.SetTexture("_YTex", y);
    m.SetTexture("_UVTex", vu);
    for (auto _ : state) {
        f.Draw(m);
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_FullScreenYuvView)->Unit(benchmark::kMillisecond);

void BM_PointCloud76800(benchmark::State& state) {
    Frame f;
    Mesh points;
    std::vector<Vector3> v;
    std::vector<int> idx;
    for (int i = 0; i < 320 * 240; ++i) {
        // Point 321 is column 1, row 1, at (33, 39). The last lies at (987, 2181), still inside
        // the target.
        v.push_back({(i % 320) * 3.0f + 30, (i / 320) * 9.0f + 30, 0});
        idx.push_back(i);
    }
    // 76800 vertices are more than 16-bit indices can address.
    points.indexFormat(IndexFormat::UInt32);
    points.SetVertices(v);
    points.SetIndices(idx, MeshTopology::Points);
    Material m(Shader::Find("Kvar/PointCloud"));
    m.SetShaderPassEnabled("ForwardBase", false);
    m.SetFloat("_PointSize", 2);
    for (auto _ : state) {
        f.raster.DrawMesh(points, 0,
                          Rasterizer::Matrices(Matrix4x4::identity(), Matrix4x4::Scale({1, 1, -1}),
                                               f.ortho),
                          m);
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_PointCloud76800)->Unit(benchmark::kMillisecond);

// Averages over the timed calls only, so 5 frames mean six draws. frames must be above zero, since
// it is the divisor.
double MillisecondsPerFrame(const std::function<void()>& draw, int frames) {
    draw();  // warm caches
    auto start = std::chrono::steady_clock::now();
    for (int i = 0; i < frames; ++i) draw();
    std::chrono::duration<double, std::milli> d = std::chrono::steady_clock::now() - start;
    return d.count() / frames;
}

}  // namespace
}  // namespace Engine

int main(int argc, char** argv) {
    using namespace Engine;
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();

    // The goal: a full-screen camera picture plus a full-screen viewer within a 30 fps frame.
    Frame f;
    Material camera(Shader::Find("Unlit/Texture"));
    camera.mainTexture(CameraPicture());
    Material yuv(Shader::Find("Kvar/Color/YUV"));
    // Both layers together count as one frame. The goal is only printed; missing it doesn't change
    // the exit code.
    double ms = MillisecondsPerFrame([&] { f.Draw(camera); f.Draw(yuv); }, 5);
    std::printf("TIME render_two_fullscreen_layers_1080x2340 %.2f goal <= 33\n", ms);
    if (const char* out = std::getenv("KVAR_BENCH_PNG"))
        ImageIO::WritePng(out, f.rt.colorBuffer(), kW, kH, /*bottomUp=*/true);
    return 0;
}
