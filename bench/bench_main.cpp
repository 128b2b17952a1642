// The benchmark program: speed of Vistarel's operations, with the goals they
// are held to printed beside the measures.
#include "BenchReport.h"
#include "CalcBench.h"
#include "DataBench.h"
#include "GrowthBench.h"
#include "ProcessSettings.h"
#include "WindowBench.h"

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QLocale>
#include <cstring>

int main(int argc, char** argv)
{
    // The windows are measured without a display, the same on every machine.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    applyProcessSettings();
    QLocale::setDefault(QLocale::c());
    if (argc > 1 && std::strncmp(argv[1], "--memory-", 9) == 0)
        return runMemoryProbe(argv[1]);
    if (argc > 1 && std::strcmp(argv[1], "--growth") == 0)
        return runGrowthProbe();

    benchmark::Initialize(&argc, argv);
    printCalcColdTimes();
    BenchReport report;
    benchmark::RunSpecifiedBenchmarks(&report);
    report.printRatio("ComputeDishPointing / plain double", "BM_ComputeDishPointing", "BM_PlainDoublePointing", 3);
    printDataGoals(report);
    constexpr double FrameQuarterMs = 4; // a quarter of a 60 Hz frame
    for (const char* name : {"BM_MainWindowLoad", "BM_DepartmentClickWarm/real_time", "BM_CityClick",
                             "BM_SatelliteClick", "BM_ValiderUntilResultShows", "BM_RetourUntilMainShows"})
        report.printGoalMs(name, name, FrameQuarterMs);
    printMemoryComparison(QCoreApplication::applicationFilePath());
    printGrowth(QCoreApplication::applicationFilePath());
    benchmark::Shutdown();
    return 0;
}
