// Networks on one thread in the host's interpreter and in the reference TensorFlow Lite
// interpreter (WebAssembly with XNNPACK under Node, timed inside Node around Infer): the
// two-convolution model (1x256x144x3, two 3x3 convolutions of 8 channels, a 1x1 convolution and
// a logistic) and a MobileNet-like classifier of 1x128x128x3 with float16 weights (32 layers).
// Each side takes the median of the same number of invocations.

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

// An odd count, so the sorted times have a true middle at index 15.
constexpr int kRuns = 31;

// One network to compare: its model and inputs, the label and goal printed on the RATIO line, and
// the path main fills in after saving. The goal is printed for the reader and does not affect the
// exit status.
struct Net {
    TfLiteTestModels::Entry entry;
    const char* ratio;
    double goal;
    std::string path;
};
// Filled by main before the benchmarks start, since BM_Host picks its network by index.
std::vector<Net> g_nets;

void BM_Host(benchmark::State& state) {
    const Net& net = g_nets[static_cast<size_t>(state.range(0))];
    TfLiteCApiRunner runner(net.path, 1);
    // Places the inputs and takes the first invocation out of the timing; the loop then measures
    // Invoke alone.
    runner.Run(net.entry.inputs);
    for (auto _ : state) runner.Invoke();
    state.SetLabel(net.entry.name);
}
// The arguments are indices into g_nets, so they must stay in step with the networks main adds.
BENCHMARK(BM_Host)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

double HostMedianMs(const Net& net) {
    TfLiteCApiRunner runner(net.path, 1);
    runner.Run(net.entry.inputs);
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
    // mkdtemp replaces the X characters in place, so from here on pattern is the path of the new
    // folder.
    if (!mkdtemp(pattern.data())) {
        std::fprintf(stderr, "cannot create a temporary folder\n");
        return 1;
    }
    g_nets.push_back({TfLiteTestModels::TwoConv(), "tflite_conv_vs_reference", 1.5, {}});
    g_nets.push_back(
        {TfLiteTestModels::MobileNetFp16(128, 10), "tflite_fp16_net_vs_reference", 1.0, {}});
    for (Net& net : g_nets) {
        net.path = pattern + "/" + net.entry.name + ".tflite";
        net.entry.builder.Save(net.path);
    }

    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();

    TfLiteOracle oracle(KVAR_ORACLE_DIR);
    if (std::string why = oracle.Unavailable(); !why.empty()) {
        std::fprintf(stderr, "%s\n", why.c_str());
        return 1;
    }
    std::vector<TfLiteOracle::Run> runs;
    for (const Net& net : g_nets) runs.push_back({net.path, net.entry.inputs, kRuns});
    // Both sides read the same saved models and take kRuns timed invocations, one side after the
    // other.
    std::vector<TfLiteOracle::Result> ref = oracle.RunAll(runs, pattern + "/oracle");
    std::vector<double> ours;
    for (const Net& net : g_nets) ours.push_back(HostMedianMs(net));
    // The models can go now that both sides have been timed.
    std::filesystem::remove_all(pattern);
    int status = 0;
    for (size_t i = 0; i < g_nets.size(); ++i) {
        if (!ref[i].ok || ref[i].medianMs <= 0.0) {
            std::fprintf(stderr, "the reference run of %s failed: %s\n",
                         g_nets[i].entry.name.c_str(), ref[i].error.c_str());
            status = 1;
            // A failed reference run sets the exit status but still lets the other networks
            // report.
            continue;
        }
        std::printf("%s, one thread, median of %d: host %.3f ms, reference %.3f ms\n",
                    g_nets[i].entry.name.c_str(), kRuns, ours[i], ref[i].medianMs);
        // Below 1 the host is the faster one: 12 ms against 8 ms prints 1.500, which just meets a
        // goal of 1.5.
        std::printf("RATIO %s %.3f goal <= %.1f\n", g_nets[i].ratio, ours[i] / ref[i].medianMs,
                    g_nets[i].goal);
    }
    return status;
}
