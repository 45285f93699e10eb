#pragma once

#include <benchmark/benchmark.h>

#include <cstdio>
#include <map>
#include <string>
#include <vector>

namespace Bench {

// Keeps the fastest repetition of each benchmark (the least disturbed by the shared
// machine's other load) so that main can print the RATIO lines.
class RatioReporter : public benchmark::ConsoleReporter {
public:
    RatioReporter() : ConsoleReporter(OO_Tabular) {}

    void ReportRuns(const std::vector<Run>& runs) override {
        for (const auto& run : runs) {
            if (run.run_type != Run::RT_Iteration) continue;
            const std::string name = run.run_name.function_name;
            const double ns = run.GetAdjustedRealTime();
            auto it = timeNs.find(name);
            if (it == timeNs.end() || ns < it->second) timeNs[name] = ns;
        }
        ConsoleReporter::ReportRuns(runs);
    }

    // ours / reference, or a negative number when either did not run.
    double Ratio(const std::string& ours, const std::string& reference) const {
        auto a = timeNs.find(ours), b = timeNs.find(reference);
        if (a == timeNs.end() || b == timeNs.end() || b->second <= 0) return -1;
        return a->second / b->second;
    }

    // The fastest repetition's time in the benchmark's unit; -1 when it did not run.
    double Fastest(const std::string& name) const {
        auto a = timeNs.find(name);
        return a != timeNs.end() ? a->second : -1;
    }

    // "RATIO <name> <ours / reference> goal <= <limit>" when both ran.
    void PrintRatio(const char* name, const std::string& ours, const std::string& reference,
                    double limit) const {
        const double r = Ratio(ours, reference);
        if (r > 0) std::printf("RATIO %s %.3f goal <= %g\n", name, r, limit);
    }

    std::map<std::string, double> timeNs;
};

// Runs the benchmarks with repetitions interleaved in random order (unless the command line
// says otherwise), reporting to `reporter` for the RATIO lines.
inline void RunInterleaved(int argc, char** argv, RatioReporter& reporter, int repetitions = 7) {
    std::vector<char*> args(argv, argv + argc);
    std::string reps = "--benchmark_repetitions=" + std::to_string(repetitions);
    char interleave[] = "--benchmark_enable_random_interleaving=true";
    args.insert(args.begin() + 1, {reps.data(), interleave});
    int count = static_cast<int>(args.size());
    benchmark::Initialize(&count, args.data());
    benchmark::RunSpecifiedBenchmarks(&reporter);
}

}  // namespace Bench
