// The pointing calculation beside a plain double-precision implementation of
// the same geometry with the same text round trips, and the magnetic model.
#include "CalcBench.h"

#include "DishPointing.h"
#include "MagneticDeclination.h"
#include "NumberText.h"
#include "ReportWords.h"
#include "SunInAxis.h"
#include "VistarelError.h"

#include <benchmark/benchmark.h>

#include <QDate>
#include <QLocale>
#include <QString>

#include <chrono>
#include <cmath>
#include <cstdio>

namespace {

const QDate BenchDate(2026, 12, 12);
constexpr double StationLatitudeDeg = 48.85;
constexpr double StationLongitudeDeg = 2.35;
constexpr double GeographicAzimuthDeg = 158.08;
constexpr double SatelliteDeg = 19.2;
constexpr double ParisDeclinationDeg = 2.11;

// One result window's worth of work: the inputs read in degrees as the main
// window's capture tick reads them, then the calculation with its conversions.
PointingInputs capturedInputs()
{
    return {roundTo2Decimals(textToNumber(QStringLiteral("48.85"))),
            roundTo2Decimals(textToNumber(QStringLiteral("2.35"))), textToNumber(QStringLiteral("19.2"))};
}

void BM_ComputeDishPointing(benchmark::State& state)
{
    for (auto _ : state) {
        const DishPointing pointing =
            computeDishPointing(capturedInputs(), MagneticNorth::compass(ParisDeclinationDeg));
        benchmark::DoNotOptimize(pointing.azimuthText);
    }
    state.counters["calls_per_second"] =
        benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_ComputeDishPointing);

// The baseline: the same inputs and the same texts written and read back
// (inputs, radians, distance, elevation, azimuth), the geometry in plain
// doubles without single-precision stores or floating-point status checks.
// The texts it writes, as the calculation's result holds them.
struct PlainTexts {
    QString latitudeText, longitudeText, satPositionText, distanceText, elevationText, azimuthText;
};

PlainTexts plainPointing(const PointingInputs& inputs, double declinationDeg)
{
    PlainTexts m;
    constexpr double degToRad = 3.1415927410125732 / 180;
    constexpr double earthRadiusKm = 6378;
    constexpr double orbitRadiusKm = 42164.16;
    const NumberFormat format = NumberFormat::current();
    m.latitudeText = numberToText(inputs.latitudeDeg * degToRad, format);
    m.longitudeText = numberToText(inputs.longitudeDeg * degToRad, format);
    m.satPositionText = numberToText(inputs.satelliteDeg * degToRad, format);
    const double lat = textToNumber(m.latitudeText, format);
    const double lon = textToNumber(m.longitudeText, format);
    const double sat = textToNumber(m.satPositionText, format);
    const double station[3] = {std::cos(lat) * earthRadiusKm * std::cos(lon),
                               std::cos(lat) * earthRadiusKm * std::sin(lon), std::sin(lat) * earthRadiusKm};
    const double sight[3] = {std::cos(sat) * orbitRadiusKm - station[0], std::sin(sat) * orbitRadiusKm - station[1],
                             -station[2]};
    m.distanceText = numberToText(
        roundTo2Decimals(std::sqrt(sight[0] * sight[0] + sight[1] * sight[1] + sight[2] * sight[2])), format);
    const double distanceKm = textToNumber(m.distanceText, format);
    const double north[3] = {-std::sin(lat) * std::cos(lon), -std::sin(lat) * std::sin(lon), std::cos(lat)};
    const double up[3] = {std::cos(lat) * std::cos(lon), std::cos(lat) * std::sin(lon), std::sin(lat)};
    const double sinElevation = (up[0] * sight[0] + up[1] * sight[1] + up[2] * sight[2]) / distanceKm;
    m.elevationText = numberToText(roundTo2Decimals(std::asin(sinElevation) / degToRad), format);
    const double cosAzimuth = (north[0] * sight[0] + north[1] * sight[1] + north[2] * sight[2]) / distanceKm /
                              std::cos(textToNumber(m.elevationText, format) * degToRad);
    m.azimuthText = numberToText(std::acos(std::fmax(-1.0, std::fmin(1.0, cosAzimuth))) / degToRad, format);
    double azimuthDeg = textToNumber(m.azimuthText, format);
    if (std::sin(sat - lon) < 0)
        azimuthDeg = 360 - azimuthDeg;
    m.azimuthText = numberToText(roundTo2Decimals(std::fmod(azimuthDeg - declinationDeg + 360, 360)), format);
    return m;
}

void BM_PlainDoublePointing(benchmark::State& state)
{
    for (auto _ : state) {
        const PlainTexts texts = plainPointing(capturedInputs(), ParisDeclinationDeg);
        benchmark::DoNotOptimize(texts.azimuthText);
    }
}
BENCHMARK(BM_PlainDoublePointing);

// What the result window adds at each load: the declination (the model read
// once), the sun's passage and the two tooltips' texts.
void BM_ResultToolTips(benchmark::State& state)
{
    MagneticModelOnce model;
    for (auto _ : state) {
        const Declination d = declinationAt(model, StationLatitudeDeg, StationLongitudeDeg, BenchDate);
        benchmark::DoNotOptimize(
            headingToolTip(GeographicAzimuthDeg, d,
                           sunSentenceAt(StationLatitudeDeg, StationLongitudeDeg, GeographicAzimuthDeg, BenchDate)));
        benchmark::DoNotOptimize(lnbSkewSentence(lnbSkewDeg(StationLatitudeDeg, StationLongitudeDeg, SatelliteDeg)));
    }
}
BENCHMARK(BM_ResultToolTips)->Unit(benchmark::kMicrosecond);

// The sun's passage alone: a day scanned every 5 minutes, then halved.
void BM_SunInAxis(benchmark::State& state)
{
    for (auto _ : state)
        benchmark::DoNotOptimize(
            sunInAxisTime(StationLatitudeDeg, StationLongitudeDeg, GeographicAzimuthDeg, BenchDate));
}
BENCHMARK(BM_SunInAxis)->Unit(benchmark::kMicrosecond);

// The declination alone, the model already read.
void BM_Declination(benchmark::State& state)
{
    const WorldMagneticModel model;
    for (auto _ : state)
        benchmark::DoNotOptimize(model.declinationDeg(StationLatitudeDeg, StationLongitudeDeg, BenchDate));
}
BENCHMARK(BM_Declination);

template <typename Work> double wallMicroseconds(Work work)
{
    const auto start = std::chrono::steady_clock::now();
    work();
    return std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - start).count();
}

} // namespace

QString sunSentenceAt(double latitudeDeg, double longitudeDeg, double azimuthDeg, QDate date)
{
    try {
        return sunInAxisSentence(date, sunInAxisReport(latitudeDeg, longitudeDeg, azimuthDeg, date), {});
    } catch (const VistarelError& e) {
        return sunInAxisSentence(date, std::nullopt, e.message());
    }
}

void printCalcColdTimes()
{
    const double calcUs = wallMicroseconds([] {
        benchmark::DoNotOptimize(computeDishPointing(capturedInputs(), MagneticNorth::compass(ParisDeclinationDeg)));
    });
    MagneticModelOnce model;
    const double modelUs = wallMicroseconds([&model] { model.model(); });
    const double toolTipUs = wallMicroseconds([&model] {
        headingToolTip(GeographicAzimuthDeg, declinationAt(model, StationLatitudeDeg, StationLongitudeDeg, BenchDate),
                       sunSentenceAt(StationLatitudeDeg, StationLongitudeDeg, GeographicAzimuthDeg, BenchDate));
    });
    std::printf("Cold, first of the process (wall time):\n");
    std::printf("  %-48s %8.1f us\n", "computeDishPointing with its input texts", calcUs);
    std::printf("  %-48s %8.1f us\n", "WMM2025 files checked and read (once a run)", modelUs);
    std::printf("  %-48s %8.1f us\n", "declination, sun's passage, tooltip", toolTipUs);
}
