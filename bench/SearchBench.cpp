// Search as the user types, on the real Villes.mdb, in wall time, each figure
// beside a plain baseline doing the same work in the same run:
//   - all of France's 34,746 communes matched against the text typed so far,
//     key by key (CityIndex::find beside a loop of QString::contains);
//   - the all-of-France index built: the database read, the keys made (beside
//     the same statements on SQLite's C API and the same folding);
//   - a letter typed in the main window's city list of department 62, until
//     the list shows the rows found (beside a QListWidget hiding rows).
// Warm figures come from Google Benchmark in this process; cold ones (the
// first time in a fresh process) from child processes, "--search-cold".
#include "SearchBench.h"
#include "Form1Design.h"
#include "SplashDesigns.h"

#include "BenchReport.h"
#include "CitiesDb.h"
#include "Control.h"
#include "DataBench.h"
#include "MainWindow.h"
#include "PlaceIndex.h"
#include "PlaceSearch.h"
#include "Program.h"
#include "RawCities.h"
#include "WindowBench.h"

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QKeyEvent>
#include <QListWidget>
#include <QProcess>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <iterator>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <tuple>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

constexpr double FrameMs = 16; // one frame at 60 Hz: a key answered before the next frame
// Ours over a plain loop, per key over all of France. Ours tries the typed
// key and, for "st"/"ste", its "saint"/"sainte" form, then the key without
// spaces, then the 3,355 former names; the plain loop tries the typed key on
// the names alone. Half as much again covers that extra matching when done
// without waste; a copy or an allocation per name and per key does not fit.
constexpr double SearchRatioGoal = 1.5;
constexpr double IndexRatioGoal = 1.1;  // as the department's list: the same statements, the same folding
constexpr double WindowRatioGoal = 1.3; // as the other window actions
constexpr int ColdProcesses = 7;        // per program and part, for the cold figures

// What the user types, key by key: a town with "st" for "saint", a postal
// code, a text that finds nothing.
constexpr const char* TypedTexts[] = {"st etienne", "29200", "zzzq"};
constexpr int TypedTextCount = int(std::size(TypedTexts));

constexpr int keyCount()
{
    int n = 0;
    for (const char* text : TypedTexts)
        n += int(std::char_traits<char>::length(text));
    return n;
}
constexpr int KeyCount = keyCount(); // 19: every prefix of every text

// The text typed so far at one key: a prefix of one of TypedTexts.
struct TypedKey {
    int text; // in TypedTexts
    QString typed;
};

const std::vector<TypedKey>& typedKeys()
{
    static const std::vector<TypedKey> keys = [] {
        std::vector<TypedKey> all;
        for (int t = 0; t < TypedTextCount; ++t) {
            const QString text = QString::fromUtf8(TypedTexts[t]);
            for (qsizetype n = 1; n <= text.size(); ++n)
                all.push_back({t, text.left(n)});
        }
        return all;
    }();
    return keys;
}

std::string quoted(const QString& text)
{
    return '"' + text.toStdString() + '"';
}

// The letters typed in the city list of department 62, one key each.
const QString TypedInList = QStringLiteral("saint");
const int ListKeyCount = int(TypedInList.size());

// The baseline's folding, as a plain program writes it: lower case, accents
// dropped, every run of characters other than letters and digits one space.
QString plainFold(const QString& text)
{
    QString folded;
    bool space = false;
    for (const QChar c : text.normalized(QString::NormalizationForm_KD)) {
        if (c.category() == QChar::Mark_NonSpacing)
            continue;
        if (!c.isLetterOrNumber()) {
            space = true;
            continue;
        }
        if (space && !folded.isEmpty())
            folded += QLatin1Char(' ');
        space = false;
        folded += c.toLower();
    }
    return folded;
}

// The baseline's index: the cities as read on SQLite's C API, their names and
// former names folded once.
struct PlainIndex {
    RawCities listed;
    std::vector<QString> names;
    std::vector<QString> formerNames;

    explicit PlainIndex(RawCities raw) : listed(std::move(raw))
    {
        names.reserve(listed.cities.size());
        for (const RawCity& city : listed.cities)
            names.push_back(plainFold(city.name));
        formerNames.reserve(listed.formerNames.size());
        for (const RawFormerName& former : listed.formerNames)
            formerNames.push_back(plainFold(former.name));
    }
};

bool isCodePrefix(const QString& key)
{
    return key.size() >= 2 && key.size() <= 5 &&
           std::all_of(key.begin(), key.end(), [](QChar c) { return c.isDigit(); });
}

// The baseline's search: the cities whose folded name contains the folded
// text (two to five digits: whose postal code starts so), best first by the
// criteria of CityIndex::find: the whole name, its start, a word's start,
// elsewhere; then the larger town, then list order.
std::vector<std::size_t> plainFind(const PlainIndex& index, const QString& typed)
{
    struct Found {
        int rank;
        qint64 population;
        std::size_t city;
    };
    std::vector<Found> found;
    const QString key = plainFold(typed);
    if (key.isEmpty())
        return {};
    const std::vector<RawCity>& cities = index.listed.cities;
    if (isCodePrefix(key)) {
        for (std::size_t i = 0; i < cities.size(); ++i) {
            for (const QString& code : cities[i].postalCodes) {
                if (code.startsWith(key)) {
                    found.push_back({code == key ? 0 : 1, cities[i].population, i});
                    break;
                }
            }
        }
    } else {
        for (std::size_t i = 0; i < cities.size(); ++i) {
            const QString& name = index.names[i];
            if (!name.contains(key))
                continue;
            const int rank = name == key ? 0 : name.startsWith(key) ? 1 : name.contains(QLatin1Char(' ') + key) ? 2 : 3;
            found.push_back({rank, cities[i].population, i});
        }
    }
    std::sort(found.begin(), found.end(), [](const Found& a, const Found& b) {
        return std::tie(a.rank, b.population, a.city) < std::tie(b.rank, a.population, b.city);
    });
    std::vector<std::size_t> rows;
    rows.reserve(found.size());
    for (const Found& f : found)
        rows.push_back(f.city);
    return rows;
}

// Built once for the process, outside any timing.
const PlaceIndex& franceIndex()
{
    static const CitiesDb db(QStringLiteral(VISTAREL_DB));
    return db.placeIndex();
}

const PlainIndex& plainFranceIndex()
{
    static const PlainIndex index(RawDb().allCities());
    return index;
}

// One key typed, warm, per key: CityIndex::find of the text typed so far over
// all of France (34,746 communes: their names, former names and, for two to
// five digits, postal codes), the rows found sorted best first, and freed.
// The index is built beforehand; nothing is shown. "found" counts the rows.
void BM_CitySearchFrance(benchmark::State& state)
{
    const TypedKey& key = typedKeys()[std::size_t(state.range(0))];
    const PlaceIndex& index = franceIndex();
    std::size_t found = 0;
    for (auto _ : state) {
        const std::vector<PlaceMatch> rows = index.find(key.typed);
        found = rows.size();
        benchmark::DoNotOptimize(rows.data());
    }
    state.SetLabel(quoted(key.typed));
    state.counters["found"] = double(found);
}
BENCHMARK(BM_CitySearchFrance)->DenseRange(0, KeyCount - 1)->Unit(benchmark::kMicrosecond)->UseRealTime();

// The baseline, per key: plainFind over the same names folded beforehand.
void BM_PlainSearchFrance(benchmark::State& state)
{
    const TypedKey& key = typedKeys()[std::size_t(state.range(0))];
    const PlainIndex& index = plainFranceIndex();
    std::size_t found = 0;
    for (auto _ : state) {
        const std::vector<std::size_t> rows = plainFind(index, key.typed);
        found = rows.size();
        benchmark::DoNotOptimize(rows.data());
    }
    state.SetLabel(quoted(key.typed));
    state.counters["found"] = double(found);
}
BENCHMARK(BM_PlainSearchFrance)->DenseRange(0, KeyCount - 1)->Unit(benchmark::kMicrosecond)->UseRealTime();

// First: the all-of-France index as a search of all France starts (the
// calculator's --ville): the database opened on a fresh connection and its
// layout checked (SQLite's page cache empty, the file in the system's cache),
// its cities, postal codes and former names read and assembled, each name's
// keys made; then freed.
void BM_FranceIndexFirst(benchmark::State& state)
{
    for (auto _ : state) {
        const CitiesDb db(QStringLiteral(VISTAREL_DB));
        benchmark::DoNotOptimize(db.placeIndex().communeCount());
    }
}
BENCHMARK(BM_FranceIndexFirst)->Unit(benchmark::kMillisecond)->UseRealTime();

// Warm: the same on a connection already open (its pages cached).
void BM_FranceIndexWarm(benchmark::State& state)
{
    for (auto _ : state) {
        const CitiesDb db(QStringLiteral(VISTAREL_DB)); // the index lives as long as its connection
        benchmark::DoNotOptimize(db.placeIndex().communeCount());
    }
}
BENCHMARK(BM_FranceIndexWarm)->Unit(benchmark::kMillisecond)->UseRealTime();

// The baseline, first and warm: the same three statements on SQLite's C API,
// the rows assembled the same way (RawCities.h), the names and former names
// folded.
void BM_FranceIndexRawFirst(benchmark::State& state)
{
    for (auto _ : state) {
        const RawDb raw;
        const PlainIndex index(raw.allCities());
        benchmark::DoNotOptimize(index.names.data());
    }
}
BENCHMARK(BM_FranceIndexRawFirst)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_FranceIndexRawWarm(benchmark::State& state)
{
    const RawDb raw;
    for (auto _ : state) {
        const PlainIndex index(raw.allCities());
        benchmark::DoNotOptimize(index.names.data());
    }
}
BENCHMARK(BM_FranceIndexRawWarm)->Unit(benchmark::kMillisecond)->UseRealTime();

// A key pressed on the keyboard, as the window system delivers it to the
// widget with the focus.
void press(QWidget* widget, int key, const QString& text = QString())
{
    QKeyEvent event(QEvent::KeyPress, key, Qt::NoModifier, text);
    QApplication::sendEvent(widget, &event);
}

void typeLetter(QWidget* widget, QChar letter)
{
    press(widget, Qt::Key_A + (letter.unicode() - 'a'), QString(letter));
}

// The main window with department 62 listed, loaded quietly and settled.
struct ListedMainWindow {
    std::unique_ptr<Program> program = quietProgram();
    QListWidget* list = nullptr;

    ListedMainWindow()
    {
        program->start();
        program->showMainWindow();
        settle();
        clickLargestDepartment(*program->mainWindow());
        list =
            qobject_cast<QListWidget*>(program->mainWindow()->form().control(design::form1::control("List2")).widget());
    }
};

// The baseline's list: a plain QListWidget of List2's size and font with the
// same 887 rows, and their names folded beforehand. A letter hides the rows
// whose name does not contain the text typed so far.
struct PlainFilteredList {
    PlainList plain;
    std::vector<QString> folded;

    PlainFilteredList()
    {
        QStringList rows;
        for (const CityRow& city : CitiesDb(QStringLiteral(VISTAREL_DB)).cities(LargestDepartment).cities) {
            rows << city.shown();
            folded.push_back(plainFold(city.name));
        }
        plain.list.addItems(rows);
        settle();
    }

    void filter(const QString& typed)
    {
        const QString key = plainFold(typed);
        for (std::size_t i = 0; i < folded.size(); ++i)
            plain.list.setRowHidden(int(i), !folded[i].contains(key));
    }

    int shownRows() const
    {
        int shown = 0;
        for (int i = 0; i < plain.list.count(); ++i)
            shown += plain.list.isRowHidden(i) ? 0 : 1;
        return shown;
    }
};

// One letter of "saint" typed in the city list of department 62, warm, per
// letter: from the key press sent to List2 until the list shows the rows
// found: the search field's text, CityIndex::find over the department's 887
// communes, the list emptied and refilled with the rows found best first and
// the first highlighted, then the events run until the painting has ended
// (msUntilPainted, as the window comparison measures). One settle() is not
// enough: the list lays its rows out in one pass and paints them in a later
// one, which would fall outside the measure (the plain list paints half its
// paints there). Before each measured letter, unmeasured: the search taken
// back (Escape: the whole list again) and the letters before it typed, their
// painting ended. "rows" counts the rows shown.
void BM_CityKeyTyped(benchmark::State& state)
{
    const int letter = int(state.range(0));
    ListedMainWindow main;
    for (auto _ : state) {
        msUntilPainted(
            [&] {
                press(main.list, Qt::Key_Escape);
                for (int i = 0; i < letter; ++i)
                    typeLetter(main.list, TypedInList[i]);
            },
            nullptr);
        state.SetIterationTime(msUntilPainted([&] { typeLetter(main.list, TypedInList[letter]); }, main.list) / 1e3);
    }
    state.SetLabel(quoted(TypedInList.left(letter + 1)));
    state.counters["rows"] = main.list->count();
}
BENCHMARK(BM_CityKeyTyped)->DenseRange(0, ListKeyCount - 1)->Unit(benchmark::kMillisecond)->UseManualTime();

// The baseline, per letter: the rows of the plain list hidden or shown by
// their folded name (setRowHidden), then the events run until the painting
// has ended. Before each measured letter, unmeasured: every row shown again
// and the letters before it applied, their painting ended.
void BM_PlainListKeyTyped(benchmark::State& state)
{
    const int letter = int(state.range(0));
    PlainFilteredList plain;
    for (auto _ : state) {
        msUntilPainted([&] { plain.filter(TypedInList.left(letter)); }, nullptr);
        state.SetIterationTime(msUntilPainted([&] { plain.filter(TypedInList.left(letter + 1)); }, &plain.plain.list) /
                               1e3);
    }
    state.SetLabel(quoted(TypedInList.left(letter + 1)));
    state.counters["rows"] = plain.shownRows();
}
BENCHMARK(BM_PlainListKeyTyped)->DenseRange(0, ListKeyCount - 1)->Unit(benchmark::kMillisecond)->UseManualTime();

// The name Google Benchmark gives one key's run: ".../<key>/real_time", or
// ".../<key>/manual_time" for the window's, timed by msUntilPainted.
std::string perKeyName(const char* benchmark, int key)
{
    const bool manual = std::string_view(benchmark).ends_with("KeyTyped");
    return std::string(benchmark) + '/' + std::to_string(key) + (manual ? "/manual_time" : "/real_time");
}

template <typename Work> double wallMs(Work work)
{
    const Clock::time_point start = Clock::now();
    work();
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

// The cold figures of one child, by name: "build", "key<n>", "letter<n>".
using ColdFigures = std::map<std::string, std::vector<double>>;

bool runColdChild(const QString& program, const char* part, bool plain, ColdFigures& figures)
{
    QProcess child;
    child.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    child.start(program, {QStringLiteral("--search-cold"), QString::fromLatin1(part),
                          QString::fromLatin1(plain ? "plain" : "vistarel")});
    if (!child.waitForFinished(300000) || child.exitStatus() != QProcess::NormalExit || child.exitCode() != 0) {
        std::printf("search cold (%s, %s): the child failed\n", part, plain ? "plain" : "vistarel");
        return false;
    }
    for (const QByteArray& line : child.readAllStandardOutput().split('\n')) {
        const QList<QByteArray> words = line.simplified().split(' ');
        if (words.size() == 2)
            figures[words[0].toStdString()].push_back(words[1].toDouble());
    }
    return true;
}

const char* verdict(bool ok)
{
    return ok ? "ok" : "MISSED";
}

// A figure of ours beside the baseline's, in ms, with the ratio and, when
// given, the goals: ours under goalMs, the ratio at most ratioGoal.
void printPair(const std::string& label, double ours, double plain, double goalMs, double ratioGoal)
{
    const double ratio = ours / plain;
    std::printf("  %-46s %9.3f %9.3f %6.2f", label.c_str(), ours, plain, ratio);
    if (goalMs > 0)
        std::printf("   under %4.1f ms %-6s", goalMs, verdict(ours < goalMs));
    else
        std::printf("   %-17s", "");
    if (ratioGoal > 0)
        std::printf("   ratio at most %.2f %s", ratioGoal, verdict(ratio <= ratioGoal));
    std::printf("\n");
}

// The keys of one typed text, in order.
std::vector<int> keysOf(int text)
{
    std::vector<int> keys;
    for (int k = 0; k < KeyCount; ++k) {
        if (typedKeys()[std::size_t(k)].text == text)
            keys.push_back(k);
    }
    return keys;
}

// Per typed text: the mean per key and the worst key of ours, each beside
// the baseline's (its mean, and its time at the same key), from per-key ms.
template <typename MsOf> void printTypedText(int text, MsOf oursMs, MsOf plainMs, const char* when)
{
    double oursSum = 0;
    double plainSum = 0;
    int worst = -1;
    const std::vector<int> keys = keysOf(text);
    for (const int k : keys) {
        const double ours = oursMs(k);
        const double plain = plainMs(k);
        if (std::isnan(ours) || std::isnan(plain))
            return;
        oursSum += ours;
        plainSum += plain;
        if (worst < 0 || ours > oursMs(worst))
            worst = k;
    }
    const std::string typed = quoted(QString::fromUtf8(TypedTexts[text]));
    printPair(std::string(when) + ' ' + typed + ", mean per key", oursSum / double(keys.size()),
              plainSum / double(keys.size()), FrameMs, SearchRatioGoal);
    printPair(std::string(when) + ' ' + typed + ", worst key " + quoted(typedKeys()[std::size_t(worst)].typed),
              oursMs(worst), plainMs(worst), FrameMs, 0);
}

} // namespace

void printSearchGoals(const BenchReport& report)
{
    const auto msOf = [&report](const char* benchmark) {
        return [&report, benchmark](int key) {
            const std::optional<double> ns = report.nsPerIteration(perKeyName(benchmark, key));
            return ns ? *ns / 1e6 : std::nan("");
        };
    };
    if (report.nsPerIteration(perKeyName("BM_CitySearchFrance", 0))) {
        std::printf("\nSearch of all France (34,746 communes), warm, wall ms per key: ours, plain, ratio.\n");
        for (int t = 0; t < TypedTextCount; ++t)
            printTypedText(t, msOf("BM_CitySearchFrance"), msOf("BM_PlainSearchFrance"), "warm");
    }
    report.printRatio("France index, first / SQLite C API (wall)", "BM_FranceIndexFirst/real_time",
                      "BM_FranceIndexRawFirst/real_time", IndexRatioGoal);
    report.printRatio("France index, warm / SQLite C API (wall)", "BM_FranceIndexWarm/real_time",
                      "BM_FranceIndexRawWarm/real_time", IndexRatioGoal);
    const auto oursLetter = msOf("BM_CityKeyTyped");
    const auto plainLetter = msOf("BM_PlainListKeyTyped");
    if (std::isnan(oursLetter(0)))
        return;
    std::printf("\nCity list of 62, a letter typed until the rows found are shown, warm, wall ms: ours, plain list.\n");
    double oursSum = 0;
    double plainSum = 0;
    for (int letter = 0; letter < ListKeyCount; ++letter) {
        oursSum += oursLetter(letter);
        plainSum += plainLetter(letter);
        printPair("warm " + quoted(TypedInList.left(letter + 1)), oursLetter(letter), plainLetter(letter), FrameMs, 0);
    }
    printPair("warm \"saint\", mean per letter", oursSum / ListKeyCount, plainSum / ListKeyCount, FrameMs,
              WindowRatioGoal);
}

int runSearchCold(const char* part, const char* which)
{
    const bool plain = qstrcmp(which, "plain") == 0;
    if (!plain && qstrcmp(which, "vistarel") != 0)
        return 2;
    if (qstrcmp(part, "france") == 0) {
        // The index built, then each text typed key by key, once.
        if (plain) {
            std::unique_ptr<PlainIndex> index;
            std::printf("build %.4f\n", wallMs([&index] {
                            const RawDb raw;
                            index = std::make_unique<PlainIndex>(raw.allCities());
                        }));
            for (int k = 0; k < KeyCount; ++k)
                std::printf("key%d %.4f\n", k,
                            wallMs([&] { benchmark::DoNotOptimize(plainFind(*index, typedKeys()[k].typed)); }));
        } else {
            std::unique_ptr<CitiesDb> db;
            std::printf("build %.4f\n", wallMs([&db] {
                            db = std::make_unique<CitiesDb>(QStringLiteral(VISTAREL_DB));
                            benchmark::DoNotOptimize(db->placeIndex().communeCount());
                        }));
            for (int k = 0; k < KeyCount; ++k)
                std::printf("key%d %.4f\n", k,
                            wallMs([&] { benchmark::DoNotOptimize(db->placeIndex().find(typedKeys()[k].typed)); }));
        }
        return 0;
    }
    if (qstrcmp(part, "window") == 0) {
        // The list shown (the program started, the main window loaded and 62
        // listed), then "saint" typed letter by letter, once.
        if (plain) {
            PlainFilteredList list;
            msUntilPainted([] {}, nullptr);
            for (int letter = 0; letter < ListKeyCount; ++letter)
                std::printf("letter%d %.4f\n", letter,
                            msUntilPainted([&] { list.filter(TypedInList.left(letter + 1)); }, &list.plain.list));
        } else {
            ListedMainWindow main;
            msUntilPainted([] {}, nullptr);
            for (int letter = 0; letter < ListKeyCount; ++letter)
                std::printf("letter%d %.4f\n", letter,
                            msUntilPainted([&] { typeLetter(main.list, TypedInList[letter]); }, main.list));
        }
        return 0;
    }
    return 2;
}

void printSearchColdComparison(const QString& program)
{
    ColdFigures ours[2];
    ColdFigures plain[2];
    const char* const parts[2] = {"france", "window"};
    for (int part = 0; part < 2; ++part) {
        for (int i = 0; i < ColdProcesses; ++i) {
            // Alternating which goes first, so that neither always follows the other.
            const bool plainFirst = i % 2 == 1;
            if (!runColdChild(program, parts[part], plainFirst, plainFirst ? plain[part] : ours[part]) ||
                !runColdChild(program, parts[part], !plainFirst, plainFirst ? ours[part] : plain[part]))
                return;
        }
    }
    const auto msOf = [](const ColdFigures& figures, const char* prefix) {
        return [&figures, prefix](int n) {
            const auto it = figures.find(prefix + std::to_string(n));
            return it == figures.end() ? std::nan("") : median(it->second);
        };
    };
    std::printf("\nSearch, cold: the first time in a fresh process, wall ms, median of %d processes per program.\n",
                ColdProcesses);
    const auto build = [](const ColdFigures& figures) {
        const auto it = figures.find("build");
        return it == figures.end() ? std::nan("") : median(it->second);
    };
    printPair("France index: open, read, keys / C API", build(ours[0]), build(plain[0]), 0, IndexRatioGoal);
    for (int t = 0; t < TypedTextCount; ++t)
        printTypedText(t, msOf(ours[0], "key"), msOf(plain[0], "key"), "cold");
    for (int letter = 0; letter < ListKeyCount; ++letter)
        printPair("cold list of 62, " + quoted(TypedInList.left(letter + 1)) + " typed",
                  msOf(ours[1], "letter")(letter), msOf(plain[1], "letter")(letter), 0, 0);
}
