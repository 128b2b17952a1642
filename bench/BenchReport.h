#pragma once

#include <benchmark/benchmark.h>

#include <map>
#include <optional>
#include <string>

// The console report, remembering each benchmark's time per iteration so that
// the program can print ratios and goals after the run.
class BenchReport : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override;

    // Prints "label: ratio (goal: at most goal)" for two benchmarks that ran,
    // from their CPU times, or their wall times for benchmarks that use real time.
    void printRatio(const char* label, const std::string& numerator, const std::string& denominator, double goal) const;

    // Prints "label: time (goal: at most goalMs)" for a benchmark that ran.
    void printGoalMs(const char* label, const std::string& name, double goalMs) const;

    // A benchmark's time per iteration in ns, as the ratios take it; nullopt
    // when it did not run.
    std::optional<double> nsPerIteration(const std::string& name) const;

private:
    std::map<std::string, double> m_cpuNs; // by benchmark name, CPU ns per iteration (wall ns for real-time ones)
};
