// The database on the real Villes.mdb, largest department (62, 887 communes):
// CitiesDb::cities and findCity beside the same statements written directly on
// SQLite's C API, and the department click of the main window beside a plain
// QListWidget filled with the same rows.
#include "DataBench.h"

#include "BenchReport.h"
#include "CitiesDb.h"
#include "Control.h"
#include "MainWindow.h"
#include "NumberText.h"
#include "Program.h"
#include "WindowBench.h"

#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <QComboBox>
#include <QListWidget>
#include <QUrl>

namespace {

const QString LargestDepartment = QStringLiteral("62");
const QString CitySeparator = QString(10, QLatin1Char(' '));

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

// The baseline: the same statements and the same rows on the bare C API, with
// the same trimming and number texts, and no checks.
struct RawDb {
    sqlite3* db = nullptr;
    RawDb()
    {
        sqlite3_open_v2("file:" VISTAREL_DB "?immutable=1", &db, SQLITE_OPEN_READONLY | SQLITE_OPEN_URI, nullptr);
    }
    ~RawDb() { sqlite3_close(db); }
    RawDb(const RawDb&) = delete;
    RawDb& operator=(const RawDb&) = delete;

    static QString column(sqlite3_stmt* s, int i)
    {
        return QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(s, i)), sqlite3_column_bytes(s, i));
    }
    std::vector<std::pair<qint64, QString>> listCities(const QString& department) const
    {
        sqlite3_stmt* stmt = nullptr;
        sqlite3_prepare_v2(db, "SELECT rowid, Ville, Code FROM Champ WHERE Num = ?1", -1, &stmt, nullptr);
        const QByteArray num = department.toUtf8();
        sqlite3_bind_text(stmt, 1, num.constData(), int(num.size()), SQLITE_TRANSIENT);
        std::vector<std::pair<qint64, QString>> rows;
        while (sqlite3_step(stmt) == SQLITE_ROW)
            rows.emplace_back(sqlite3_column_int64(stmt, 0),
                              column(stmt, 1).trimmed() + CitySeparator + column(stmt, 2));
        sqlite3_finalize(stmt);
        return rows;
    }
    QString findCity(qint64 key) const
    {
        sqlite3_stmt* stmt = nullptr;
        sqlite3_prepare_v2(db, "SELECT Ville, Code, Latitu, Longi FROM Champ WHERE rowid = ?1", -1, &stmt, nullptr);
        sqlite3_bind_int64(stmt, 1, key);
        QString found;
        if (sqlite3_step(stmt) == SQLITE_ROW)
            found = column(stmt, 0).trimmed() + column(stmt, 1) +
                    numberToText(roundTo2Decimals(sqlite3_column_double(stmt, 2))) +
                    numberToText(roundTo2Decimals(sqlite3_column_double(stmt, 3)));
        sqlite3_finalize(stmt);
        return found;
    }
};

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

// The user's pick of the largest department in Combo3, until the list shows.
void clickLargestDepartment(MainWindow& main)
{
    auto* combo = qobject_cast<QComboBox*>(main.control(u"Combo3").widget());
    const int index = combo->findText(LargestDepartment);
    combo->setCurrentIndex(index);
    emit combo->activated(index);
    settle();
}

// First time: the first click after a load of the main window (a fresh
// connection, an empty list). The load itself is not timed.
void BM_DepartmentClickFirst(benchmark::State& state)
{
    const auto program = quietProgram();
    program->start();
    for (auto _ : state) {
        state.PauseTiming();
        program->loadMainWindow();
        program->unloadSplash();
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
    program->loadMainWindow();
    program->unloadSplash();
    settle();
    clickLargestDepartment(*program->mainWindow());
    for (auto _ : state)
        clickLargestDepartment(*program->mainWindow());
}
BENCHMARK(BM_DepartmentClickWarm)->Unit(benchmark::kMillisecond)->UseRealTime();

// The baseline: a plain QListWidget of the main window's list size and font,
// shown, filled with the same rows in one call (the rows are read beforehand).
struct PlainList {
    QListWidget list;
    PlainList()
    {
        const auto program = quietProgram();
        program->start();
        program->loadMainWindow();
        const QWidget* list2 = program->mainWindow()->control(u"List2").widget();
        list.setFont(list2->font());
        list.resize(list2->size());
        program->unloadMainWindow();
        list.show();
        settle();
    }
};

QStringList rowsOfLargest()
{
    QStringList rows;
    for (const CityRow& city : CitiesDb(QStringLiteral(VISTAREL_DB)).cities(LargestDepartment).cities)
        rows << city.shown();
    return rows;
}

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
