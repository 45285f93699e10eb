/*
 * Turns a seed and a configuration into scenarios, renders them into samples and trains the
 * network on those. Held-out scenarios come from the same generator under their own seed, and are
 * rendered once here just to drop frames with too little or too much sky. Rendering is spread over
 * threads, but each scenario writes to its own slot and the slots are read in index order, so
 * thread timing cannot change the result. Manifest and LabelFile name the frames that survive the
 * filter, so they expect the list HeldOutScenarios returns.
 */
#include "tools/skytrainer/SkyTraining.h"

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <thread>

#include "tools/skytrainer/SkyRandom.h"
#include "tools/skytrainer/SkySamples.h"

namespace KvarTools {
namespace {

// Runs fn(i) for i in [0, n) on `threads` threads; fn writes only its own slot.
template <class Fn>
void ForEachIndex(size_t n, int threads, Fn&& fn) {
    // Hands out each index once, whichever thread asks first, so slow scenarios do not hold up a
    // fixed share of the work.
    std::atomic<size_t> next{0};
    auto work = [&] {
        for (size_t i = next.fetch_add(1); i < n; i = next.fetch_add(1)) fn(i);
    };
    std::vector<std::thread> pool;
    // Starts at 1 because the calling thread works too: 3 threads means 2 started here, and 0 or
    // less leaves just the caller.
    for (int t = 1; t < std::max(1, threads); ++t) pool.emplace_back(work);
    work();
    for (std::thread& t : pool) t.join();
}

std::vector<SkyScenario> Scenarios(std::uint64_t seed, int count, int frames, const char* prefix) {
    // Seeds are drawn in index order from one stream, so raising count keeps the earlier scenarios
    // as they were.
    SkyRandom seeds(seed);
    std::vector<SkyScenario> out;
    for (int i = 0; i < count; ++i) {
        char name[64];
        std::snprintf(name, sizeof name, "%s_%02d.json", prefix, i);
        out.push_back(SkyScenarios::Generate(seeds.Next(), name, frames));
    }
    return out;
}

}  // namespace

SkyTraining::Config SkyTraining::Reduced() {
    Config c;
    c.scenarios = 6;
    c.framesPerScenario = 2;
    c.network.epochs = 1;
    c.network.batch = 4;
    return c;
}

std::vector<SkyScenario> SkyTraining::TrainingScenarios(const Config& config) {
    return Scenarios(config.seed, config.scenarios, config.framesPerScenario, "sky_training");
}

std::vector<SkySample> SkyTraining::TrainingSet(const Config& config) {
    const std::vector<SkyScenario> scenarios = TrainingScenarios(config);
    std::vector<std::vector<SkySample>> perScenario(scenarios.size());
    ForEachIndex(scenarios.size(), config.network.threads, [&](size_t i) {
        for (const SkySamples::Frame& f : SkySamples::Render(scenarios[i])) perScenario[i].push_back(SkySamples::Sample(f));
    });
    std::vector<SkySample> all;
    for (auto& v : perScenario)
        for (SkySample& s : v) all.push_back(std::move(s));
    return all;
}

SkyNetwork SkyTraining::Train(const Config& config, const std::function<void(int, double)>& progress) {
    return SkyNetwork::Train(TrainingSet(config), config.network, progress);
}

std::vector<SkyScenario> SkyTraining::HeldOutScenarios() {
    std::vector<SkyScenario> all = Scenarios(kHeldOutSeed, 10, 6, "sky_heldout");
    // Kept apart from all[i].frames so that index k still matches the rendered frame while
    // filtering. A scenario that loses all its frames stays in the list.
    std::vector<std::vector<SkyFrame>> kept(all.size());
    ForEachIndex(all.size(), 4, [&](size_t i) {
        const std::vector<SkySamples::Frame> frames = SkySamples::Render(all[i]);
        for (size_t k = 0; k < frames.size(); ++k) {
            const double share = SkySamples::Sample(frames[k]).SkyShare();
            if (share >= 0.1 && share <= 0.9) kept[i].push_back(all[i].frames[k]);
        }
    });
    for (size_t i = 0; i < all.size(); ++i) all[i].frames = kept[i];
    return all;
}

// The time is cut to whole seconds, so frames of one size need different seconds to get different
// names: sky_heldout_03.json at t 2 in 640 x 480 gives sky_heldout_03_t2_640x480.png.
std::string SkyTraining::LabelFile(const SkyScenario& scenario, const SkyFrame& frame) {
    const std::string stem = scenario.file.substr(0, scenario.file.rfind('.'));
    return stem + "_t" + std::to_string(static_cast<int>(frame.t)) + "_" + std::to_string(frame.width) + "x" +
           std::to_string(frame.height) + ".png";
}

nlohmann::json SkyTraining::Manifest(const std::vector<SkyScenario>& heldOut) {
    nlohmann::json m = nlohmann::json::array();
    for (const SkyScenario& s : heldOut) {
        for (const SkyFrame& f : s.frames) {
            m.push_back({{"scenario", s.file}, {"t", f.t}, {"width", f.width}, {"height", f.height}, {"labels", LabelFile(s, f)}});
        }
    }
    return m;
}

std::uint64_t SkyTraining::Digest(const std::vector<std::uint8_t>& bytes) {
    std::uint64_t h = 0xcbf29ce484222325ULL;
    for (std::uint8_t b : bytes) h = (h ^ b) * 0x100000001b3ULL;
    return h;
}

}  // namespace KvarTools
