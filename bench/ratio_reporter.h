#pragma once
// The usual console table, then each figure as a multiple of its floor from the same run.
// With --benchmark_repetitions the median stands for a figure, otherwise the last run.

#include <benchmark/benchmark.h>

#include <cstdio>
#include <map>
#include <string>
#include <utility>
#include <vector>

namespace vornik {

struct RatioTarget {
    const char* what;    // how the ratio line names it
    const char* figure;  // benchmark names, with "/argument" where the benchmark takes one
    const char* floor;
    double target;       // within this many times the floor; 0 for a figure shown for comparison
};

class RatioReporter : public benchmark::ConsoleReporter {
public:
    explicit RatioReporter(std::vector<RatioTarget> targets) : targets_(std::move(targets)) {}

    void ReportRuns(const std::vector<Run>& runs) override {
        for (const Run& run : runs) {
            if (run.error_occurred) continue;
            const auto& run_name = run.run_name;
            const std::string name = run_name.function_name + (run_name.args.empty() ? "" : "/" + run_name.args);
            if (run.run_type == Run::RT_Aggregate && run.aggregate_name == "median") {
                medians_[name] = run.GetAdjustedRealTime();
            } else if (run.run_type == Run::RT_Iteration) {
                last_runs_[name] = run.GetAdjustedRealTime();
            }
        }
        ConsoleReporter::ReportRuns(runs);
    }

    void Finalize() override {
        ConsoleReporter::Finalize();
        for (const RatioTarget& t : targets_) {
            for (const auto& [source, times] : {std::pair{"median", &medians_}, std::pair{"last run", &last_runs_}}) {
                if (times->count(t.figure) && times->count(t.floor)) {
                    std::printf("%-24s %6.2f x its floor (%s", t.what, times->at(t.figure) / times->at(t.floor), source);
                    if (t.target > 0) std::printf("; target: within %.1f x", t.target);
                    std::printf(")\n");
                    break;
                }
            }
        }
    }

private:
    std::vector<RatioTarget> targets_;
    std::map<std::string, double> medians_, last_runs_;
};

}  // namespace vornik
