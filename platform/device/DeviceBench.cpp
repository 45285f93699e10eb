// Frame rendering cost of the simulated device on one core: one 640x480 ToF frame (depth,
// confidence and point cloud) and one 1280x720 NV21 colour frame of the sample scenario, at a
// moment with the room, the person and the raised hand in view.
#include <benchmark/benchmark.h>
#include <sched.h>

#include <algorithm>
#include <cstdio>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/device/DeviceTestScenes.h"
#include "platform/device/SimulatedDevice.h"

using namespace kvar::device;

namespace {

std::unique_ptr<SimulatedDevice> SampleDevice() {
    ScenarioError error;
    auto device = SimulatedDevice::Load(testing::SourcePath("assets/Scenarios/sample.json"), error,
                                        DeviceOptions{std::nullopt, 1});
    if (!device) std::fprintf(stderr, "%s\n", error.Message().c_str());
    return device;
}

constexpr int64_t kMoment = 8'000'000'000;  // 8 s: person waving, hand pointing

void BM_Tof640x480(benchmark::State& state) {
    auto device = SampleDevice();
    if (!device) return state.SkipWithError("sample scenario did not load");
    auto tof = device->CreateTofRenderer(0);
    TofFrame frame;
    int64_t t = kMoment;
    for (auto _ : state) {
        tof->Render(t, frame);
        benchmark::DoNotOptimize(frame.depth.data());
        t += 33'333'333;
        if (t > kMoment + 2'000'000'000) t = kMoment;
    }
}
BENCHMARK(BM_Tof640x480)
    ->Name("device_tof_640x480")
    ->Unit(benchmark::kMillisecond)
    ->MinTime(0.5)
    ->Repetitions(5);

void BM_Nv21_1280x720(benchmark::State& state) {
    auto device = SampleDevice();
    if (!device) return state.SkipWithError("sample scenario did not load");
    auto color = device->CreateColorRenderer("0", 1280, 720);
    ColorFrame frame;
    int64_t t = kMoment;
    for (auto _ : state) {
        color->Render(t, ColorFormat::NV21, frame);
        benchmark::DoNotOptimize(frame.data.data());
        t += 33'333'333;
        if (t > kMoment + 2'000'000'000) t = kMoment;
    }
}
BENCHMARK(BM_Nv21_1280x720)
    ->Name("device_nv21_1280x720")
    ->Unit(benchmark::kMillisecond)
    ->MinTime(0.5)
    ->Repetitions(5);

// Console output as usual; the time per frame of every repetition is kept for the TIME lines,
// which report the median (the machine may be shared, and the median resists stray load).
class TimeReporter : public benchmark::ConsoleReporter {
public:
    // Tabular without colour, so the summary lines start at the beginning of their lines.
    TimeReporter() : ConsoleReporter(OO_Tabular) {}
    void ReportRuns(const std::vector<Run>& runs) override {
        ConsoleReporter::ReportRuns(runs);
        for (const Run& r : runs) {
            if (r.run_type == Run::RT_Iteration && !r.error_occurred && r.iterations > 0) {
                ms_[r.run_name.function_name].push_back(r.real_accumulated_time * 1e3 /
                                                        static_cast<double>(r.iterations));
            }
        }
    }
    std::map<std::string, std::vector<double>> ms_;
};

}  // namespace

int main(int argc, char** argv) {
    // One core: the renderers run single-threaded, and staying on one CPU steadies the timing.
    cpu_set_t one;
    CPU_ZERO(&one);
    CPU_SET(sched_getcpu(), &one);
    sched_setaffinity(0, sizeof one, &one);
    benchmark::Initialize(&argc, argv);
    TimeReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    for (const char* name : {"device_tof_640x480", "device_nv21_1280x720"}) {
        auto it = reporter.ms_.find(name);
        if (it == reporter.ms_.end()) continue;
        std::vector<double> v = it->second;
        std::sort(v.begin(), v.end());
        std::printf("TIME %s %.3f goal <= 5\n", name, v[v.size() / 2]);
    }
    return 0;
}
