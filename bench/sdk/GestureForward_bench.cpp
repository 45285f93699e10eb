// One gesture estimation of the hand manager (ring update, network input, forward pass through
// the Zorvik binding and the nwrapper runtime), and its forward pass against one invocation of
// the same network (the packaged gesture model) in the pinned reference TensorFlow Lite
// interpreter, each side the median of the same number of runs.
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <memory>

#include "sdk/hand/RingBuffer.h"
#include "sdk/hand/VantrixHandManager.h"
#include "sdk/hand/ZorvikEstimator.h"
#include "sdk/nn/NCSWrapper.h"
#include "tools/oracle/TfLiteOracle.h"

namespace {

using namespace Vantrix::V0::Hand;

// An odd count gives a true middle value: after sorting, index 301 / 2 = 150 has 150 runs on
// either side. The reference run is given the same count.
constexpr int kRuns = 301;
// Path of the model copy. main sets it before anything runs, because Estimation and ForwardPass
// read it as they are constructed.
std::string g_model;

// A right hand moving across the picture, one record per frame.
RecognizeResultProperty Frame(int n) {
    // Successive frames differ, so the network input keeps changing: x grows by 0.002 per frame,
    // and the one high level moves on by one place. For n = 10, point 0 has x = 0.02 and level 10
    // is 0.9, the rest 0.1.
    RecognizeResultProperty r;
    r.handStatus = HandStatus::RightHand;
    auto points = std::make_shared<std::vector<Engine::Vector3>>(19);
    for (int j = 0; j < 19; ++j)
        (*points)[j] = {0.01f * (j % 5) + 0.002f * n, 0.012f * j - 0.1f, 0.45f + 0.001f * j};
    r.featurePointsRight = points;
    std::vector<float> levels(15, 0.1f);
    levels[n % 15] = 0.9f;
    r.poseLevelsRight = std::make_shared<const std::vector<float>>(levels);
    return r;
}

// Holds the hand manager's path in small. The constructor puts 30 frames into the ring, the same
// number Once passes to the estimator, so the first timed call already has a full window.
struct Estimation {
    RingBuffer ring;
    ZorvikEstimator estimator{g_model};
    std::vector<RecognizeResultProperty> frames;
    int next = 0;
    Estimation() {
        for (int n = 0; n < 64; ++n) frames.push_back(Frame(n));
        for (int n = 0; n < 30; ++n) ring.Fill(frames[n], HandStatus::RightHand);
    }
    // The new frame has to go in before Buffer and TopIndex are read, so that the estimate
    // includes it. The 64 prepared frames are replayed in a circle, which keeps building them out
    // of the timing.
    float Once() {
        ring.Fill(frames[next++ % frames.size()], HandStatus::RightHand);
        return estimator.forward(ring.Buffer(), ring.TopIndex(), 5, VantrixHandManager::LastIndexFor(5), 30)[0];
    }
};

void BM_GestureEstimation(benchmark::State& state) {
    Estimation e;
    for (auto _ : state) benchmark::DoNotOptimize(e.Once());
}
BENCHMARK(BM_GestureEstimation)->Unit(benchmark::kMicrosecond);

// The forward pass alone, as the estimator makes it: input in, one pass, scores out.
struct ForwardPass {
    // The context is created once in the constructor, so opening the model is not part of a timed
    // pass. Each pass must set the input, run and then fetch the result, in that order.
    Zorvik::NCSWrapper net;
    std::vector<float> input, output;
    explicit ForwardPass(const std::vector<float>& in) : input(in), output(25) {
        net.CreateContext(g_model, Zorvik::NCSWRAP_EXEC_MODE_CPU);
    }
    float Once() {
        net.SetForwardData(0, 0, static_cast<int32_t>(input.size()), input);
        net.Forward();
        net.GetResultData(0, 0, static_cast<int32_t>(output.size()), output);
        return output[0];
    }
};

// Times each call on its own and returns the middle one, so a few disturbed runs hardly matter.
// The end time is read before push_back runs, which keeps the growth of the vector out of the
// measurement.
template <class F>
double MedianMs(F&& once) {
    std::vector<double> times;
    for (int i = 0; i < kRuns; ++i) {
        const auto start = std::chrono::steady_clock::now();
        benchmark::DoNotOptimize(once());
        times.push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
    }
    std::sort(times.begin(), times.end());
    return times[times.size() / 2];
}

double OursMedianMs(std::vector<float>& lastInput) {
    Estimation e;
    const double median = MedianMs([&] { return e.Once(); });
    // Hands the network input of the last estimation to the caller, so that the forward pass and
    // the reference are measured on the same data.
    lastInput = e.estimator.InputData();
    return median;
}

}  // namespace

int main(int argc, char** argv) {
    std::string pattern = (std::filesystem::temp_directory_path() / "kvar_gesture_bench_XXXXXX").string();
    // mkdtemp replaces the six X characters in place, so from here on pattern holds the name of
    // the new folder.
    if (!mkdtemp(pattern.data())) {
        std::fprintf(stderr, "cannot create a temporary folder\n");
        return 1;
    }
    g_model = pattern + "/gesture.tflite";
    std::filesystem::copy_file(std::filesystem::path(KVAR_SOURCE_DIR) / "assets/Resources/result.bytes", g_model);

    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();

    KvarTools::TfLiteOracle oracle(KVAR_ORACLE_DIR);
    if (std::string why = oracle.Unavailable(); !why.empty()) {
        std::fprintf(stderr, "%s\n", why.c_str());
        return 1;
    }
    std::vector<float> input;
    const double estimation = OursMedianMs(input);
    ForwardPass pass(input);
    const double ours = MedianMs([&] { return pass.Once(); });
    // One job with the same model, input and number of runs as our side. The temporary folder
    // holds the model and the oracle's working path, so it is removed only after this returns.
    std::vector<KvarTools::TfLiteOracle::Result> ref = oracle.RunAll({{g_model, {input}, kRuns}}, pattern + "/oracle");
    std::filesystem::remove_all(pattern);
    // The check for a positive median also protects the division in the ratio below.
    if (!ref[0].ok || ref[0].medianMs <= 0.0) {
        std::fprintf(stderr, "the reference run failed: %s\n", ref[0].error.c_str());
        return 1;
    }
    std::printf("one gesture estimation (ring update, input, forward), median of %d: %.4f ms\n", kRuns, estimation);
    std::printf("its forward pass, median of %d: ours %.4f ms, reference %.4f ms\n", kRuns, ours, ref[0].medianMs);
    std::printf("RATIO gesture_forward_vs_reference %.3f goal <= 1.0\n", ours / ref[0].medianMs);
    return 0;
}
