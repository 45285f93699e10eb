// The two-convolution model (1x256x144x3, two 3x3 convolutions of 8 channels, a 1x1
// convolution and a logistic) on one thread in the host's interpreter and in the reference
// TensorFlow Lite interpreter (WebAssembly with XNNPACK under Node, timed inside Node around
// Infer). Each side takes the median of the same number of invocations.

#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <memory>

#include "tools/oracle/TfLiteCApiRunner.h"
#include "tools/oracle/TfLiteOracle.h"
#include "tools/oracle/TfLiteTestModels.h"

namespace {

using KvarTools::TfLiteCApiRunner;
using KvarTools::TfLiteOracle;
using KvarTools::TfLiteTestModels;

constexpr int kRuns = 31;

std::string g_model;
std::vector<std::vector<float>> g_inputs;

void BM_HostTwoConv(benchmark::State& state) {
    TfLiteCApiRunner runner(g_model, 1);
    runner.Run(g_inputs);
    for (auto _ : state) runner.Invoke();
}
BENCHMARK(BM_HostTwoConv)->Unit(benchmark::kMillisecond);

double HostMedianMs() {
    TfLiteCApiRunner runner(g_model, 1);
    runner.Run(g_inputs);
    std::vector<double> times;
    for (int i = 0; i < kRuns; ++i) {
        auto start = std::chrono::steady_clock::now();
        runner.Invoke();
        times.push_back(std::chrono::duration<double, std::milli>(
                            std::chrono::steady_clock::now() - start).count());
    }
    std::sort(times.begin(), times.end());
    return times[times.size() / 2];
}

}  // namespace

int main(int argc, char** argv) {
    std::string pattern =
        (std::filesystem::temp_directory_path() / "kvar_tflite_bench_XXXXXX").string();
    if (!mkdtemp(pattern.data())) {
        std::fprintf(stderr, "cannot create a temporary folder\n");
        return 1;
    }
    TfLiteTestModels::Entry model = TfLiteTestModels::TwoConv();
    g_model = pattern + "/two_conv.tflite";
    g_inputs = model.inputs;
    model.builder.Save(g_model);

    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();

    TfLiteOracle oracle(KVAR_ORACLE_DIR);
    if (std::string why = oracle.Unavailable(); !why.empty()) {
        std::fprintf(stderr, "%s\n", why.c_str());
        return 1;
    }
    std::vector<TfLiteOracle::Result> ref =
        oracle.RunAll({{g_model, g_inputs, kRuns}}, pattern + "/oracle");
    if (!ref[0].ok || ref[0].medianMs <= 0.0) {
        std::fprintf(stderr, "the reference run failed: %s\n", ref[0].error.c_str());
        return 1;
    }
    const double ours = HostMedianMs();
    std::filesystem::remove_all(pattern);
    std::printf("two_conv 1x256x144x3, one thread, median of %d: host %.3f ms, reference %.3f ms\n",
                kRuns, ours, ref[0].medianMs);
    std::printf("RATIO tflite_conv_vs_reference %.3f goal <= 1.5\n", ours / ref[0].medianMs);
    return 0;
}
