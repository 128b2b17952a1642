#include "BenchReport.h"

#include <cstdio>

void BenchReport::ReportRuns(const std::vector<Run>& runs)
{
    ConsoleReporter::ReportRuns(runs);
    for (const Run& run : runs) {
        if (run.run_type != Run::RT_Iteration || run.iterations <= 0)
            continue;
        // Benchmarks that measure real time are named ".../real_time", those
        // that time themselves with a wall clock ".../manual_time".
        const bool wall =
            run.benchmark_name().ends_with("/real_time") || run.benchmark_name().ends_with("/manual_time");
        m_cpuNs[run.benchmark_name()] = (wall ? run.GetAdjustedRealTime() : run.GetAdjustedCPUTime()) *
                                        benchmark::GetTimeUnitMultiplier(benchmark::kNanosecond) /
                                        benchmark::GetTimeUnitMultiplier(run.time_unit);
    }
}

void BenchReport::printRatio(const char* label, const std::string& numerator, const std::string& denominator,
                             double goal) const
{
    const auto a = m_cpuNs.find(numerator);
    const auto b = m_cpuNs.find(denominator);
    if (a == m_cpuNs.end() || b == m_cpuNs.end() || b->second <= 0)
        return;
    const double ratio = a->second / b->second;
    std::printf("%-50s %6.2f   (goal: at most %.2f) %s\n", label, ratio, goal, ratio <= goal ? "ok" : "MISSED");
}

void BenchReport::printGoalMs(const char* label, const std::string& name, double goalMs) const
{
    const auto it = m_cpuNs.find(name);
    if (it == m_cpuNs.end())
        return;
    const double ms = it->second / 1e6;
    std::printf("%-50s %6.3f ms (goal: under %.1f ms) %s\n", label, ms, goalMs, ms < goalMs ? "ok" : "MISSED");
}

std::optional<double> BenchReport::nsPerIteration(const std::string& name) const
{
    const auto it = m_cpuNs.find(name);
    if (it == m_cpuNs.end())
        return std::nullopt;
    return it->second;
}
