// The benchmark program: speed of Vistarel's operations, with the goals they
// are held to printed beside the measures.
#include "BenchReport.h"
#include "CitiesDb.h"
#include "DishPointing.h"
#include "GrowthBench.h"
#include "Module1.h"
#include "NumberText.h"
#include "ProcessSettings.h"
#include "WindowBench.h"

#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <QApplication>
#include <QLocale>
#include <cstring>

namespace {

const QString LargestDepartment = QStringLiteral("59");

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

void BM_ListCities(benchmark::State& state)
{
    OpenCitiesDb(QStringLiteral(VISTAREL_DB));
    for (auto _ : state)
        benchmark::DoNotOptimize(ListCities(LargestDepartment));
    CloseCitiesDb();
}
BENCHMARK(BM_ListCities);

void BM_FindCityLast(benchmark::State& state)
{
    OpenCitiesDb(QStringLiteral(VISTAREL_DB));
    const QString lastRow = ListCities(LargestDepartment).constLast();
    for (auto _ : state)
        benchmark::DoNotOptimize(FindCity(lastRow));
    CloseCitiesDb();
}
BENCHMARK(BM_FindCityLast);

// The same two operations on SQLite's own C API, building the same rows.
struct RawDb {
    sqlite3* db = nullptr;
    sqlite3_stmt* stmt = nullptr;
    RawDb()
    {
        sqlite3_open_v2(VISTAREL_DB, &db, SQLITE_OPEN_READONLY, nullptr);
        sqlite3_prepare_v2(db, "Select * from Champ WHERE Num=?", -1, &stmt, nullptr);
    }
    ~RawDb()
    {
        sqlite3_finalize(stmt);
        sqlite3_close(db);
    }
    static QString column(sqlite3_stmt* s, int i)
    {
        return QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(s, i)), sqlite3_column_bytes(s, i));
    }
    QStringList listCities(const QByteArray& department)
    {
        QStringList rows;
        sqlite3_bind_text(stmt, 1, department.constData(), int(department.size()), SQLITE_STATIC);
        while (sqlite3_step(stmt) == SQLITE_ROW)
            rows << column(stmt, 1).trimmed() + QString(10, QLatin1Char(' ')) + column(stmt, 2);
        sqlite3_reset(stmt);
        return rows;
    }
    QString findCity(const QByteArray& department, const QString& name)
    {
        QString found;
        sqlite3_bind_text(stmt, 1, department.constData(), int(department.size()), SQLITE_STATIC);
        while (sqlite3_step(stmt) == SQLITE_ROW) {
            if (column(stmt, 1).trimmed() == name) {
                found = column(stmt, 2) + NumberToText(RoundTo2Decimals(sqlite3_column_double(stmt, 3))) +
                        NumberToText(RoundTo2Decimals(sqlite3_column_double(stmt, 4)));
                break;
            }
        }
        sqlite3_reset(stmt);
        return found;
    }
};

void BM_ListCitiesRawSqlite(benchmark::State& state)
{
    RawDb raw;
    const QByteArray department = LargestDepartment.toUtf8();
    for (auto _ : state)
        benchmark::DoNotOptimize(raw.listCities(department));
}
BENCHMARK(BM_ListCitiesRawSqlite);

void BM_FindCityLastRawSqlite(benchmark::State& state)
{
    RawDb raw;
    const QString lastRow = raw.listCities(LargestDepartment.toUtf8()).constLast();
    const QString name = lastRow.left(lastRow.size() - 6).trimmed();
    for (auto _ : state)
        benchmark::DoNotOptimize(raw.findCity(LargestDepartment.toUtf8(), name));
}
BENCHMARK(BM_FindCityLastRawSqlite);

} // namespace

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
    BenchReport report;
    benchmark::RunSpecifiedBenchmarks(&report);
    report.printRatio("ListCities, Qt SQL / SQLite C API", "BM_ListCities", "BM_ListCitiesRawSqlite", 1.3);
    report.printRatio("FindCity, Qt SQL / SQLite C API", "BM_FindCityLast", "BM_FindCityLastRawSqlite", 1.3);
    constexpr double FrameQuarterMs = 4; // a quarter of a 60 Hz frame
    for (const char* name : {"BM_MainWindowLoad", "BM_DepartmentClickLargest", "BM_CityClick", "BM_SatelliteClick",
                             "BM_ValiderUntilResultShows", "BM_RetourUntilMainShows"})
        report.printGoalMs(name, name, FrameQuarterMs);
    printMemoryComparison(QCoreApplication::applicationFilePath());
    printGrowth(QCoreApplication::applicationFilePath());
    benchmark::Shutdown();
    return 0;
}
