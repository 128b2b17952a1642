// The benchmark program: speed of Vistarel's operations, with the goals they
// are held to printed beside the measures.
#include "BenchReport.h"
#include "DataBench.h"
#include "DishPointing.h"
#include "Module1.h"
#include "NumberText.h"
#include "WindowBench.h"

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QLocale>
#include <cstring>

namespace {

// One result window's worth of work: the inputs written in degrees as the main
// window's capture tick writes them, then the calculation with its conversions.
void BM_ComputeDishPointing(benchmark::State& state)
{
    Module1& m = module1();
    for (auto _ : state) {
        m.LatitudeText = NumberToText(RoundTo2Decimals(TextToNumber(QStringLiteral("48.85"))));
        m.LongitudeText = NumberToText(RoundTo2Decimals(TextToNumber(QStringLiteral("2.35"))));
        m.SatPositionText = QStringLiteral("19.2");
        ComputeDishPointing();
        benchmark::DoNotOptimize(m.AzimuthText);
    }
    state.counters["calls_per_second"] =
        benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_ComputeDishPointing);

} // namespace

int main(int argc, char** argv)
{
    // The windows are measured without a display, the same on every machine.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QLocale::setDefault(QLocale::c());
    if (argc > 1 && std::strncmp(argv[1], "--memory-", 9) == 0)
        return runMemoryProbe(argv[1]);

    benchmark::Initialize(&argc, argv);
    BenchReport report;
    benchmark::RunSpecifiedBenchmarks(&report);
    printDataGoals(report);
    constexpr double FrameQuarterMs = 4; // a quarter of a 60 Hz frame
    for (const char* name : {"BM_MainWindowLoad", "BM_DepartmentClickWarm/real_time", "BM_CityClick",
                             "BM_SatelliteClick", "BM_ValiderUntilResultShows", "BM_RetourUntilMainShows"})
        report.printGoalMs(name, name, FrameQuarterMs);
    printMemoryComparison(QCoreApplication::applicationFilePath());
    benchmark::Shutdown();
    return 0;
}
