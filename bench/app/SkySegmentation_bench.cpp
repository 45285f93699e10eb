// One sky segmentation of a 1280 x 720 colour frame of the simulated phone (crop, guide resizes
// and rotation, input sampling, inference, guided refinement, turning back), and its inference
// step against one invocation of the same network (the packaged sky model) on the same input in
// the pinned reference TensorFlow Lite interpreter, each side the median of the same number of
// runs on one thread.
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>

#include "app/sdkfacade/sky/SkySegmenter.h"
#include "bench/RatioReporter.h"
#include "engine/core/Application.h"
#include "platform/device/SimulatedDevice.h"
#include "tools/oracle/TfLiteCApiRunner.h"
#include "tools/oracle/TfLiteOracle.h"

namespace {

using KvApp::SDK::SkySegmenter;

// Odd, so the sorted times have a true middle: index 101 / 2 = 50 has 50 runs on either side. The
// reference is asked for the same count.
constexpr int kRuns = 101;
// The three globals are filled by main before the benchmarks start, and the benchmarks only read
// them.
std::vector<std::uint8_t> g_frame;
std::string g_model;
std::vector<float> g_input;  // the network's input, interleaved as the interpreter takes it

void BM_SkySegmentation(benchmark::State& state) {
    // The segmenter and the mask buffer are built once outside the loop, so their setup is not
    // timed.
    SkySegmenter s;
    std::vector<float> mask(SkySegmenter::MaskSize);
    for (auto _ : state) {
        s.SetInput(g_frame, 1280, 720);
        benchmark::DoNotOptimize(s.RunAndReadMask(mask));
    }
}
BENCHMARK(BM_SkySegmentation)->Unit(benchmark::kMillisecond);

void BM_SkyInference(benchmark::State& state) {
    KvarTools::TfLiteCApiRunner runner(g_model, 1);
    // Hands the input over once before timing; the Invoke calls in the loop take no argument and
    // work on what this run left in place.
    runner.Run({g_input});
    for (auto _ : state) runner.Invoke();
}
BENCHMARK(BM_SkyInference)->Unit(benchmark::kMillisecond);

// Times each Invoke by itself and returns the median in milliseconds, which a few disturbed runs
// hardly move. The result is set against the reference's median, so it is measured here rather
// than taken from the benchmark table, which keeps the fastest repetition.
double OursMedianMs() {
    KvarTools::TfLiteCApiRunner runner(g_model, 1);
    runner.Run({g_input});
    std::vector<double> times;
    for (int i = 0; i < kRuns; ++i) {
        const auto start = std::chrono::steady_clock::now();
        runner.Invoke();
        times.push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
    }
    std::sort(times.begin(), times.end());
    return times[times.size() / 2];
}

}  // namespace

int main(int argc, char** argv) {
    // mkdtemp replaces the X's in place, so after the call this string holds the real folder's
    // path and the later paths are built from it.
    std::string pattern = (std::filesystem::temp_directory_path() / "kvar_sky_bench_XXXXXX").string();
    if (!mkdtemp(pattern.data())) {
        std::fprintf(stderr, "cannot create a temporary folder\n");
        return 1;
    }
    // The storage root lies inside the temporary folder, so removing that folder at the end clears
    // it too.
    Engine::DeviceStorage::SetRoot(pattern + "/device");
    std::filesystem::create_directories(pattern + "/device");
    kvar::device::ScenarioError error;
    const std::string scenario = std::string(KVAR_SOURCE_DIR) + "/app/sdkfacade/sky/testdata/scenarios/sky_heldout_00.json";
    auto device = kvar::device::SimulatedDevice::Load(scenario, error);
    if (!device) {
        std::fprintf(stderr, "%s\n", error.Message().c_str());
        return 1;
    }
    kvar::device::ColorFrame frame;
    device->CreateColorRenderer("0", 1280, 720)->Render(0, kvar::device::ColorFormat::RGB, frame);
    g_frame = frame.data;
    g_model = SkySegmenter::CopyModelToPersistent("tflite/sky256.tflite");
    std::vector<float> planar(SkySegmenter::InputSize);
    SkySegmenter::FillInput(g_frame, 1280, 720, SkySegmenter::CenterCrop(1280, 720), planar);
    g_input.resize(planar.size());
    // Turns three planes, one per channel, into interleaved pixels. For pixel p = 2 and channel c
    // = 1, element 2 * 3 + 1 = 7 is read from planar[MaskSize + 2].
    for (int c = 0; c < 3; ++c)
        for (int p = 0; p < SkySegmenter::MaskSize; ++p) g_input[p * 3 + c] = planar[c * SkySegmenter::MaskSize + p];

    Bench::RatioReporter reporter;
    Bench::RunInterleaved(argc, argv, reporter);
    benchmark::Shutdown();

    // Asked for only after the benchmarks have run, so their table is printed even when the
    // reference interpreter is unavailable.
    KvarTools::TfLiteOracle oracle(KVAR_ORACLE_DIR);
    if (std::string why = oracle.Unavailable(); !why.empty()) {
        std::fprintf(stderr, "%s\n", why.c_str());
        return 1;
    }
    const double ours = OursMedianMs();
    // Gets the same model file, input and run count as OursMedianMs. The temporary folder must
    // still exist here, since it holds the oracle's working folder.
    const auto ref = oracle.RunAll({{g_model, {g_input}, kRuns}}, pattern + "/oracle");
    std::filesystem::remove_all(pattern);
    // A median of zero is refused as well, because it is the divisor of the ratio below.
    if (!ref[0].ok || ref[0].medianMs <= 0.0) {
        std::fprintf(stderr, "the reference run failed: %s\n", ref[0].error.c_str());
        return 1;
    }
    std::printf("one sky segmentation of 1280 x 720, fastest repetition: %.3f ms\n",
                reporter.Fastest("BM_SkySegmentation"));
    std::printf("its inference, median of %d: ours %.3f ms, reference %.3f ms\n", kRuns, ours, ref[0].medianMs);
    std::printf("RATIO sky_inference_vs_reference %.3f goal <= 1.0\n", ours / ref[0].medianMs);
    return 0;
}
