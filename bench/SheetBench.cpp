// The pointing sheet: its numbers (the report and the table of every
// satellite) when it opens or its day changes, and its PDF page; each beside
// a plain baseline doing the same work without the sheet's code around it.
#include "SheetBench.h"

#include "BenchReport.h"
#include "CitiesDb.h"
#include "MagneticDeclination.h"
#include "NumberText.h"
#include "SheetContent.h"
#include "SheetPage.h"
#include "SheetText.h"
#include "SunInAxis.h"

#include <benchmark/benchmark.h>

#include <QDir>
#include <QPdfWriter>
#include <QTemporaryDir>
#include <QTextDocument>

#include <chrono>
#include <cstdio>

namespace {

// A day with a usable passage (Paris to 19.2 East in December) and a day
// without (Brest to 57 East in mid-December: about 120 days searched).
struct Case {
    const char* latitude;
    const char* longitude;
    const char* satellite;
    QDate date;
};
const Case UsableDay{"48.85", "2.35", "19.2", {2026, 12, 12}};
const Case NearestDays{"48.39", "-4.49", "57", {2026, 12, 15}};

std::vector<SkySatellite> databaseSatellites()
{
    std::vector<SkySatellite> sky;
    for (const SatelliteRow& row : CitiesDb(QStringLiteral(VISTAREL_DB)).satellites())
        sky.push_back({row.name, row.positionDeg});
    return sky;
}

ReportInputs inputsOf(const Case& c)
{
    return {{QString::fromLatin1(c.latitude), QString::fromLatin1(c.longitude), QString::fromLatin1(c.satellite)},
            c.date,
            false,
            26.0,
            Obstacle{10, 4}};
}

SheetContent sheetOf(const Case& c, MagneticModelOnce& model)
{
    return makeSheetContent({QStringLiteral("Paris (75001)"), QStringLiteral("Astra 1N/1P — TNTSAT, Canal+, 19,2° Est"),
                             QStringLiteral("Paris")},
                            inputsOf(c), model, databaseSatellites());
}

void BM_SheetContent(benchmark::State& state, const Case& c)
{
    MagneticModelOnce model;
    const std::vector<SkySatellite> sky = databaseSatellites();
    for (auto _ : state)
        benchmark::DoNotOptimize(makeSheetContent({}, inputsOf(c), model, sky));
}
BENCHMARK_CAPTURE(BM_SheetContent, usable_day, UsableDay)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK_CAPTURE(BM_SheetContent, nearest_days, NearestDays)->Unit(benchmark::kMillisecond)->UseRealTime();

// The baseline: the same calculations called one after the other: the
// declination, the pointing of the sheet's satellite and of every satellite,
// the sun's passages of the day and, day by day, of the days searched.
void BM_PlainSheetWork(benchmark::State& state, const Case& c)
{
    MagneticModelOnce model;
    const std::vector<SkySatellite> sky = databaseSatellites();
    const double latitudeDeg = textToNumber(QString::fromLatin1(c.latitude));
    const double longitudeDeg = textToNumber(QString::fromLatin1(c.longitude));
    const ReportInputs inputs = inputsOf(c);
    for (auto _ : state) {
        const Declination d = declinationAt(model, latitudeDeg, longitudeDeg, c.date);
        const DishPointing p = computeDishPointing(inputs.pointing, d.north());
        for (const SkySatellite& s : sky)
            benchmark::DoNotOptimize(computeDishPointing(
                {inputs.pointing.latitudeText, inputs.pointing.longitudeText, numberToText(s.positionDeg)}, d.north()));
        std::vector<SunPassage> day = sunPassages(latitudeDeg, longitudeDeg, p.geographicAzimuthDeg, c.date);
        const auto usable = [](const std::vector<SunPassage>& passages) {
            for (const SunPassage& passage : passages)
                if (passage.altitudeDeg >= SunUsableAltitudeDeg)
                    return true;
            return false;
        };
        if (!usable(day)) {
            for (const int step : {-1, 1})
                for (int n = 1; n <= SunSearchDays; ++n)
                    if (usable(sunPassages(latitudeDeg, longitudeDeg, p.geographicAzimuthDeg,
                                           c.date.addDays(qint64(step) * n))))
                        break;
        }
        benchmark::DoNotOptimize(day);
    }
}
BENCHMARK_CAPTURE(BM_PlainSheetWork, usable_day, UsableDay)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK_CAPTURE(BM_PlainSheetWork, nearest_days, NearestDays)->Unit(benchmark::kMillisecond)->UseRealTime();

// The PDF page as "Enregistrer en PDF…" writes it, pictures included, to a
// file of a temporary folder.
void BM_SheetPdf(benchmark::State& state)
{
    MagneticModelOnce model;
    const SheetContent content = sheetOf(UsableDay, model);
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("fiche.pdf"));
    for (auto _ : state)
        writeSheetPdf(path, content);
}
BENCHMARK(BM_SheetPdf)->Unit(benchmark::kMillisecond)->UseRealTime();

// The baseline: the same text as one rich-text document printed by Qt on a
// PDF writer (QTextDocument::print), without the pictures.
void BM_PlainPdf(benchmark::State& state)
{
    MagneticModelOnce model;
    const SheetContent content = sheetOf(UsableDay, model);
    const QString html = sheetHeadingHtml(content) + sheetNumbersHtml(content) + everySatelliteHtml(content);
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("plain.pdf"));
    for (auto _ : state) {
        QPdfWriter pdf(path);
        pdf.setPageSize(QPageSize(QPageSize::A4));
        QTextDocument document;
        document.setHtml(html);
        document.print(&pdf);
    }
}
BENCHMARK(BM_PlainPdf)->Unit(benchmark::kMillisecond)->UseRealTime();

template <typename Work> double wallMilliseconds(Work work)
{
    const auto start = std::chrono::steady_clock::now();
    work();
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
}

} // namespace

void printSheetColdTimes()
{
    MagneticModelOnce model;
    SheetContent content;
    const double contentMs = wallMilliseconds([&] { content = sheetOf(UsableDay, model); });
    QTemporaryDir dir;
    const double pdfMs = wallMilliseconds([&] { writeSheetPdf(dir.filePath(QStringLiteral("first.pdf")), content); });
    std::printf("Cold, first sheet of the process (wall time):\n");
    std::printf("  %-48s %8.1f ms\n", "report and table of 50 satellites, model read", contentMs);
    std::printf("  %-48s %8.1f ms\n", "its PDF page, fonts and PDF engine first met", pdfMs);
}

void printSheetGoals(const BenchReport& report)
{
    // The sheet's code around the calculations costs little: 1.5 at most.
    report.printRatio("sheet's numbers / plain calls, usable day", "BM_SheetContent/usable_day/real_time",
                      "BM_PlainSheetWork/usable_day/real_time", 1.5);
    report.printRatio("sheet's numbers / plain calls, days searched", "BM_SheetContent/nearest_days/real_time",
                      "BM_PlainSheetWork/nearest_days/real_time", 1.5);
    // Pictures and layout on top of Qt's own printing of the text.
    report.printRatio("sheet's PDF / Qt's PDF of the same text", "BM_SheetPdf/real_time", "BM_PlainPdf/real_time", 3);
    // A day picked in the sheet: within a tenth of a second, as the user waits.
    report.printGoalMs("sheet's numbers, days searched", "BM_SheetContent/nearest_days/real_time", 100);
}
