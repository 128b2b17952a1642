// The benchmark program: speed of Vistarel's operations, with the goals they
// are held to printed beside the measures.
//   vistarel-bench              everything
//   vistarel-bench --windows    only the windows beside the plain Qt program
//   vistarel-bench --search     only the search's cold figures beside the plain baseline
//   vistarel-bench --sheet      only the sheet's window beside its plain twin
#include "BenchReport.h"
#include "CalcBench.h"
#include "DataBench.h"
#include "GrowthBench.h"
#include "ProcessSettings.h"
#include "SearchBench.h"
#include "SheetBench.h"
#include "WindowBench.h"

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QLocale>

#include <cstring>
#include <filesystem>

int main(int argc, char** argv)
{
    // Without a display the windows are measured on an offscreen screen of
    // 800x600 pixels, the same on every machine; under X (Xvfb for other
    // sizes) on that display's screen. Children inherit the choice.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM") && qEnvironmentVariableIsEmpty("DISPLAY")) {
        const std::filesystem::path config =
            std::filesystem::read_symlink("/proc/self/exe").parent_path() / "offscreen-800x600.json";
        qputenv("QT_QPA_PLATFORM", "offscreen:configfile=" + QByteArray(config.c_str()));
    }
    const bool windowFlow = argc > 2 && std::strcmp(argv[1], "--window-flow") == 0;
    const bool searchCold = argc > 3 && std::strcmp(argv[1], "--search-cold") == 0;
    const bool plainChild =
        (windowFlow && std::strcmp(argv[2], "plain") == 0) || (searchCold && std::strcmp(argv[3], "plain") == 0);
    if (windowFlow || searchCold)
        keepOnlyErrorMessages();
    QApplication app(argc, argv);
    // The plain program runs with Qt's own settings, as any Qt program would.
    if (!plainChild)
        applyProcessSettings();
    QLocale::setDefault(QLocale::c());
    if (windowFlow)
        return runWindowFlow(argv[2]);
    if (searchCold)
        return runSearchCold(argv[2], argv[3]);
    if (argc > 1 && std::strcmp(argv[1], "--growth") == 0)
        return runGrowthProbe();
    if (argc > 1 && std::strcmp(argv[1], "--windows") == 0) {
        printWindowComparison(QCoreApplication::applicationFilePath());
        return 0;
    }
    if (argc > 1 && std::strcmp(argv[1], "--search") == 0) {
        printSearchColdComparison(QCoreApplication::applicationFilePath());
        return 0;
    }
    if (argc > 1 && std::strcmp(argv[1], "--sheet") == 0) {
        printSheetWindowTimes();
        return 0;
    }

    benchmark::Initialize(&argc, argv);
    printCalcColdTimes();
    printSheetColdTimes();
    BenchReport report;
    benchmark::RunSpecifiedBenchmarks(&report);
    report.printRatio("computeDishPointing / plain double", "BM_ComputeDishPointing", "BM_PlainDoublePointing", 3);
    printDataGoals(report);
    constexpr double FrameQuarterMs = 4; // a quarter of a 60 Hz frame
    report.printGoalMs("BM_DepartmentClickWarm/real_time", "BM_DepartmentClickWarm/real_time", FrameQuarterMs);
    printSearchGoals(report);
    printSheetGoals(report);
    printSheetWindowTimes();
    printSearchColdComparison(QCoreApplication::applicationFilePath());
    printWindowComparison(QCoreApplication::applicationFilePath());
    printGrowth(QCoreApplication::applicationFilePath());
    benchmark::Shutdown();
    return 0;
}
