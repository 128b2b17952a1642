// The benchmark program: speed and memory of Vistarel's operations.
#include "DishPointing.h"
#include "Module1.h"
#include "NumberText.h"

#include <benchmark/benchmark.h>

#include <QLocale>

namespace {

// One result window's worth of work: the inputs written in degrees as the main
// window's capture tick writes them, then the calculation with its conversions.
void BM_ComputeDishPointing(benchmark::State& state)
{
    QLocale::setDefault(QLocale::c());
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

BENCHMARK_MAIN();
