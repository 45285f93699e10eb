// 10,000 particles moved one frame and drawn as billboards into a 1080 x 2340 picture, against
// a plain copy of one 1080 x 2340 RGBA picture.
#include <algorithm>
#include <cstdint>
#include <vector>

#include "bench/RatioReporter.h"
#include "engine/core/Console.h"
#include "engine/math/Matrix4x4.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/particles/ParticleSystemRenderer.h"
#include "engine/render/Material.h"
#include "engine/render/Rasterizer.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Shader.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Player.h"
#include "engine/scene/Transform.h"

namespace {

constexpr int kWidth = 1080, kHeight = 2340, kParticles = 10000;

void ParticlesUpdateAndDraw(benchmark::State& state) {
    Engine::ConsoleCapture quiet;
    Engine::Player player;
    player.Boot();
    auto* o = Engine::GameObject::Create("Fx");
    o->transform().position({0, 0, 10});
    auto* system = o->AddComponent<Engine::ParticleSystem>();
    // Clears the system before it is set up, so that the Emit call below decides how many
    // particles there are.
    system->Stop(true, Engine::ParticleSystemStopBehavior::StopEmittingAndClear);
    system->main().maxParticles = kParticles;
    // At 1/30 per step a particle lasts about 30,000 steps, which keeps the population from
    // shrinking during the run.
    system->main().startLifetime = 1000;
    system->main().startSpeed = 0.1f;
    system->main().startSize = 0.02f;
    system->main().startColor = Engine::Color(1, 0.6f, 0.2f, 1);
    system->main().gravityModifier = 0.01f;
    system->shape().shapeType = Engine::ParticleSystemShapeType::Sphere;
    system->shape().radius = 3;
    auto* renderer = o->AddComponent<Engine::ParticleSystemRenderer>();
    renderer->sharedMaterial(
        std::make_shared<Engine::Material>(Engine::Shader::Find("Unlit/VertexColor")));
    // Emitted in one burst after the settings above, as the start values apply to particles when
    // they are born.
    system->Emit(kParticles);
    Engine::RenderTexture target(kWidth, kHeight, 24);
    Engine::Rasterizer raster;
    raster.SetTarget(target.Target());
    // Cleared once, outside the loop: clearing is not part of the timed work, and each frame is
    // drawn over the ones before it.
    raster.Clear(true, true, Engine::Color::black());
    // Flips z, so the system placed at z = 10 lands at -10 in view space, in front of a camera
    // looking down negative z and between the planes at 0.3 and 100.
    const Engine::Matrix4x4 view = Engine::Matrix4x4::Scale({1, 1, -1});
    const Engine::Matrix4x4 projection =
        Engine::Matrix4x4::Perspective(60, static_cast<float>(kWidth) / kHeight, 0.3f, 100);
    for (auto _ : state) {
        system->Simulate(1.0f / 30);
        renderer->Draw(raster, view, projection);
    }
    // Puts the live count in the table, where a loss of particles during the run would show.
    state.counters["particles"] = system->particleCount();
    player.Quit();
}
BENCHMARK(ParticlesUpdateAndDraw)->Unit(benchmark::kMicrosecond);

void BlitPicture(benchmark::State& state) {
    // 1080 * 2340 * 4 = 10,108,800 bytes. Both buffers are allocated before the loop, so only the
    // copy is timed.
    std::vector<std::uint8_t> from(static_cast<std::size_t>(kWidth) * kHeight * 4, 7);
    std::vector<std::uint8_t> to(from.size());
    for (auto _ : state) {
        std::copy(from.begin(), from.end(), to.begin());
        benchmark::DoNotOptimize(to.data());
        // Makes the compiler treat the written bytes as observed, so it cannot drop the copy.
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BlitPicture)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
    Bench::RatioReporter reporter;
    Bench::RunInterleaved(argc, argv, reporter);
    // The goal allows the particle frame up to three times the time of the copy.
    reporter.PrintRatio("particles_vs_blit", "ParticlesUpdateAndDraw", "BlitPicture", 3);
    benchmark::Shutdown();
    return 0;
}
