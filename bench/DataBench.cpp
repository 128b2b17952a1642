// The database on the real Villes.mdb, largest department (62, 887 communes):
// CitiesDb::cities and findCity beside the same statements written directly on
// SQLite's C API, and the department click of the main window beside a plain
// QListWidget filled with the same rows.
#include "DataBench.h"
#include "Form1Design.h"
#include "SplashDesigns.h"

#include "BenchReport.h"
#include "CitiesDb.h"
#include "Control.h"
#include "MainWindow.h"
#include "Program.h"
#include "RawCities.h"
#include "WindowBench.h"

#include <benchmark/benchmark.h>

#include <QComboBox>

#include "ComboBox.h"

const QString LargestDepartment = QStringLiteral("62");

void clickLargestDepartment(MainWindow& main)
{
    QComboBox* combo = main.widgets().department;
    const int index = combo->findText(LargestDepartment);
    combo->setCurrentIndex(index);
    emit combo->activated(index);
    settle();
}

PlainList::PlainList()
{
    const auto program = quietProgram();
    program->start();
    program->showMainWindow();
    const QWidget* list2 = program->mainWindow()->control(design::form1::control("List2")).widget();
    list.setFont(list2->font());
    list.resize(list2->size());
    program->unloadMainWindow();
    list.show();
    settle();
}

QStringList rowsOfLargest()
{
    QStringList rows;
    for (const CityRow& city : CitiesDb(QStringLiteral(VISTAREL_DB)).cities(LargestDepartment).cities)
        rows << city.shown();
    return rows;
}

namespace {

// The key of the last city of the largest department.
qint64 lastKeyOfLargest()
{
    return CitiesDb(QStringLiteral(VISTAREL_DB)).cities(LargestDepartment).cities.back().key;
}

void BM_ListCities(benchmark::State& state)
{
    const CitiesDb db(QStringLiteral(VISTAREL_DB));
    for (auto _ : state)
        benchmark::DoNotOptimize(db.cities(LargestDepartment));
}
BENCHMARK(BM_ListCities);

void BM_FindCityLast(benchmark::State& state)
{
    const qint64 key = lastKeyOfLargest();
    const CitiesDb db(QStringLiteral(VISTAREL_DB));
    for (auto _ : state)
        benchmark::DoNotOptimize(db.findCity(key));
}
BENCHMARK(BM_FindCityLast);

// The baseline: the same statements on the bare C API, the rows assembled the
// same way (RawCities.h).
void BM_ListCitiesRawSqlite(benchmark::State& state)
{
    const RawDb raw;
    for (auto _ : state)
        benchmark::DoNotOptimize(raw.listCities(LargestDepartment));
}
BENCHMARK(BM_ListCitiesRawSqlite);

void BM_FindCityLastRawSqlite(benchmark::State& state)
{
    const qint64 key = lastKeyOfLargest();
    const RawDb raw;
    for (auto _ : state)
        benchmark::DoNotOptimize(raw.findCity(key));
}
BENCHMARK(BM_FindCityLastRawSqlite);

// First time: the first click after a load of the main window (a fresh
// connection, an empty list). The load itself is not timed.
void BM_DepartmentClickFirst(benchmark::State& state)
{
    const auto program = quietProgram();
    program->start();
    for (auto _ : state) {
        state.PauseTiming();
        program->showMainWindow();
        settle();
        state.ResumeTiming();
        clickLargestDepartment(*program->mainWindow());
        state.PauseTiming();
        program->unloadMainWindow();
        settle();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_DepartmentClickFirst)->Unit(benchmark::kMillisecond)->UseRealTime();

// Warm: the same department picked again: the list is emptied and refilled.
void BM_DepartmentClickWarm(benchmark::State& state)
{
    const auto program = quietProgram();
    program->start();
    program->showMainWindow();
    settle();
    clickLargestDepartment(*program->mainWindow());
    for (auto _ : state)
        clickLargestDepartment(*program->mainWindow());
}
BENCHMARK(BM_DepartmentClickWarm)->Unit(benchmark::kMillisecond)->UseRealTime();

// The baseline: a plain QListWidget of the main window's list size and font
// (PlainList), shown, filled with the same rows in one call (the rows are read
// beforehand).
void BM_PlainListFirst(benchmark::State& state)
{
    const QStringList rows = rowsOfLargest();
    PlainList plain;
    for (auto _ : state) {
        state.PauseTiming();
        plain.list.clear();
        settle();
        state.ResumeTiming();
        plain.list.addItems(rows);
        settle();
    }
}
BENCHMARK(BM_PlainListFirst)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_PlainListWarm(benchmark::State& state)
{
    const QStringList rows = rowsOfLargest();
    PlainList plain;
    plain.list.addItems(rows);
    settle();
    for (auto _ : state) {
        plain.list.clear();
        plain.list.addItems(rows);
        settle();
    }
}
BENCHMARK(BM_PlainListWarm)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace

void printDataGoals(const BenchReport& report)
{
    report.printRatio("cities of 62, ours / SQLite C API", "BM_ListCities", "BM_ListCitiesRawSqlite", 1.1);
    report.printRatio("findCity, last of 62, ours / SQLite C API", "BM_FindCityLast", "BM_FindCityLastRawSqlite", 1.1);
    report.printRatio("department click 62, first / plain list (wall)", "BM_DepartmentClickFirst/real_time",
                      "BM_PlainListFirst/real_time", 1.3);
    report.printRatio("department click 62, warm / plain list (wall)", "BM_DepartmentClickWarm/real_time",
                      "BM_PlainListWarm/real_time", 1.3);
}
