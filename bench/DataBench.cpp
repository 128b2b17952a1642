// The database on the real Villes.mdb, largest department (62, 887 communes):
// ListCities and FindCity beside the same statements written directly on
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
constexpr int CodeTailChars = 6;

// The last row of the largest department: FindCity's slowest case on a scan.
QString lastRowOfLargest()
{
    OpenCitiesDb(QStringLiteral(VISTAREL_DB));
    const QString row = ListCities(LargestDepartment).constLast();
    CloseCitiesDb();
    return row;
}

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
    const QString row = lastRowOfLargest();
    OpenCitiesDb(QStringLiteral(VISTAREL_DB));
    for (auto _ : state)
        benchmark::DoNotOptimize(FindCity(row));
    CloseCitiesDb();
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
    QStringList listCities(const QString& department) const
    {
        sqlite3_stmt* stmt = nullptr;
        sqlite3_prepare_v2(db, "SELECT Ville, Code FROM Champ WHERE Num = ?1", -1, &stmt, nullptr);
        const QByteArray num = department.toUtf8();
        sqlite3_bind_text(stmt, 1, num.constData(), int(num.size()), SQLITE_TRANSIENT);
        QStringList rows;
        while (sqlite3_step(stmt) == SQLITE_ROW)
            rows << column(stmt, 0).trimmed() + CitySeparator + column(stmt, 1);
        sqlite3_finalize(stmt);
        return rows;
    }
    QString findCity(const QString& row) const
    {
        sqlite3_stmt* stmt = nullptr;
        sqlite3_prepare_v2(db, "SELECT Code, Latitu, Longi FROM Champ WHERE Num = ?1 AND trim(Ville, ' ') = ?2 LIMIT 1",
                           -1, &stmt, nullptr);
        const QByteArray num = row.right(CodeTailChars).trimmed().left(2).toUtf8();
        const QByteArray name = row.left(row.size() - CodeTailChars).trimmed().toUtf8();
        sqlite3_bind_text(stmt, 1, num.constData(), int(num.size()), SQLITE_TRANSIENT);
        sqlite3_bind_text(stmt, 2, name.constData(), int(name.size()), SQLITE_TRANSIENT);
        QString found;
        if (sqlite3_step(stmt) == SQLITE_ROW)
            found = column(stmt, 0) + NumberToText(RoundTo2Decimals(sqlite3_column_double(stmt, 1))) +
                    NumberToText(RoundTo2Decimals(sqlite3_column_double(stmt, 2)));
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
    const QString row = lastRowOfLargest();
    const RawDb raw;
    for (auto _ : state)
        benchmark::DoNotOptimize(raw.findCity(row));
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
    OpenCitiesDb(QStringLiteral(VISTAREL_DB));
    const QStringList rows = ListCities(LargestDepartment);
    CloseCitiesDb();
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
    report.printRatio("ListCities 62, ours / SQLite C API", "BM_ListCities", "BM_ListCitiesRawSqlite", 1.1);
    report.printRatio("FindCity 62 last, ours / SQLite C API", "BM_FindCityLast", "BM_FindCityLastRawSqlite", 1.1);
    report.printRatio("department click 62, first / plain list (wall)", "BM_DepartmentClickFirst/real_time",
                      "BM_PlainListFirst/real_time", 1.3);
    report.printRatio("department click 62, warm / plain list (wall)", "BM_DepartmentClickWarm/real_time",
                      "BM_PlainListWarm/real_time", 1.3);
}
