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

    // "RATIO <name> <ours / reference> goal <= <limit>" when both ran.
    void PrintRatio(const char* name, const std::string& ours, const std::string& reference,
                    double limit) {
        const double a = timeNs[ours], b = timeNs[reference];
        if (a > 0 && b > 0) std::printf("RATIO %s %.3f goal <= %g\n", name, a / b, limit);
    }

    std::map<std::string, double> timeNs;
};

// Runs the benchmarks with 7 repetitions interleaved in random order (unless the command line
// says otherwise) and returns the reporter for the RATIO lines.
inline void RunInterleaved(int argc, char** argv, RatioReporter& reporter) {
    std::vector<char*> args(argv, argv + argc);
    static char repetitions[] = "--benchmark_repetitions=7";
    static char interleave[] = "--benchmark_enable_random_interleaving=true";
    args.insert(args.begin() + 1, {repetitions, interleave});
    int count = static_cast<int>(args.size());
    benchmark::Initialize(&count, args.data());
    benchmark::RunSpecifiedBenchmarks(&reporter);
}

}  // namespace Bench
