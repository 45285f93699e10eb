#pragma once

#include <benchmark/benchmark.h>

#include <algorithm>
#include <map>
#include <string>
#include <vector>

namespace Kvar::Bench {

// Keeps the fastest repetition of each benchmark (the least disturbed by other load), for the
// RATIO lines of a benchmark program.
class FastestReporter : public benchmark::ConsoleReporter {
public:
    FastestReporter() : ConsoleReporter(OO_Tabular) {}
    void ReportRuns(const std::vector<Run>& runs) override {
        for (const auto& run : runs) {
            if (run.run_type != Run::RT_Iteration) continue;
            auto [it, added] = fastestNs.try_emplace(run.run_name.function_name, run.GetAdjustedRealTime());
            if (!added) it->second = std::min(it->second, run.GetAdjustedRealTime());
        }
        ConsoleReporter::ReportRuns(runs);
    }
    // ours / reference, or -1 when either did not run.
    double Ratio(const char* ours, const char* reference) const {
        auto a = fastestNs.find(ours), b = fastestNs.find(reference);
        return a != fastestNs.end() && b != fastestNs.end() && b->second > 0 ? a->second / b->second : -1;
    }
    std::map<std::string, double> fastestNs;
};

}  // namespace Kvar::Bench
