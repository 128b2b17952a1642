// Search as the user types, on the real Villes.mdb, in wall time, each figure
// beside a plain baseline doing the same work in the same run:
//   - the first key over all of France from nothing (no connection yet): the
//     database opened, its prepared search read (table Recherche, PlaceIndex.h)
//     and "s" answered, the 200 best kept as the window lists them; beside the
//     same file opened on SQLite's C API, the same keys and entries read and a
//     substring loop over the keys (RawCities.h);
//   - each key of a few texts after it, over all of France's 62,907 names
//     (34,746 communes, 27,990 former and regional names, 171 localities; for
//     digits, the communes' postal codes): PlaceIndex::find beside the plain
//     loop over the same keys;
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
#include "Program.h"
#include "RawCities.h"
#include "WindowBench.h"

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QKeyEvent>
#include <QListWidget>
#include <QProcess>

#include <chrono>
#include <cmath>
#include <cstdio>
#include <iterator>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

constexpr double FrameMs = 16;           // one frame at 60 Hz: a key answered before the next frame
constexpr std::size_t ListedLimit = 200; // rows the window lists at most, as MainWindow asks find for
// The first key from nothing, ours over the plain program's. Ours checks the
// file's layout (two small queries for each of its four tables) where the
// plain one only opens it; reads a third value, the lines a row shows (1.65 MB
// beside the 1.78 MB of keys and entries both read: twice the bytes), checks
// every entry and notes where each key starts; and answers "s" ranked as any
// key is (below: three times the plain loop's time at most). At most three
// times the plain program's in all.
constexpr double FirstKeyRatioGoal = 3;
constexpr double WindowRatioGoal = 1.3; // as the other window actions
constexpr int ColdProcesses = 11;       // per program and part, for the cold figures

// What the user types, key by key, with the goal of ours over the plain loop
// per key (0: none). The plain loop tests the typed text against each key in
// one pass; ours makes a pass over the keys for each form of the text, tells
// a whole word from the start of one and from the inside of one, keeps each
// commune once by its best name (of today, former, regional, a locality),
// orders them by that, then by population, and also reads the arrondissements
// ("paris 15e") in the text.
struct TypedText {
    const char* text;
    double ratioGoal;
};
constexpr TypedText TypedTexts[] = {
    // A town with "st" for "saint": "s" finds half the names, all of which ours
    // ranks; from "st" on, three passes (the key, its "saint" form, the key
    // without spaces) to the plain loop's one.
    {"st etienne", 3},
    // A postal code: ours reads the codes on each commune's line where the
    // plain loop tests the names' keys and finds nothing: not the same work.
    {"29200", 0},
    // A text that finds nothing: two passes (the key, the key without spaces).
    {"zzzq", 2},
};
constexpr int TypedTextCount = int(std::size(TypedTexts));

constexpr int keyCount()
{
    int n = 0;
    for (const TypedText& typed : TypedTexts)
        n += int(std::char_traits<char>::length(typed.text));
    return n;
}
constexpr int KeyCount = keyCount(); // 19: every prefix of every text

// The text typed so far at one key: a prefix of one of TypedTexts. Key 0,
// "s", is the first key of a process.
struct TypedKey {
    int text; // in TypedTexts
    QString typed;
};

const std::vector<TypedKey>& typedKeys()
{
    static const std::vector<TypedKey> keys = [] {
        std::vector<TypedKey> all;
        for (int t = 0; t < TypedTextCount; ++t) {
            const QString text = QString::fromUtf8(TypedTexts[t].text);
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

// The list baseline's folding, as a plain program writes it: lower case,
// accents dropped, every run of characters other than letters and digits one
// space.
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

// Read once for the process, outside any timing.
const PlaceIndex& franceIndex()
{
    static const CitiesDb db(QStringLiteral(VISTAREL_DB));
    return db.placeIndex();
}

const RawPlaces& plainPlaces()
{
    static const RawPlaces places = RawDb().places();
    return places;
}

// The first key from nothing, in wall ms: the opening, the reading of the
// prepared search, the answer, and the whole.
struct FirstKeyTimes {
    double openMs;
    double readMs;
    double findMs;
    double totalMs; // from before the opening to the answer
};

template <typename Open, typename Read, typename Find> FirstKeyTimes timeFirstKey(Open open, Read read, Find find)
{
    const Clock::time_point start = Clock::now();
    open();
    const Clock::time_point opened = Clock::now();
    read();
    const Clock::time_point wasRead = Clock::now();
    find();
    const Clock::time_point answered = Clock::now();
    const auto ms = [](Clock::duration d) { return std::chrono::duration<double, std::milli>(d).count(); };
    return {ms(opened - start), ms(wasRead - opened), ms(answered - wasRead), ms(answered - start)};
}

// Ours: a connection opened (CitiesDb: the file opened, its layout checked),
// the prepared search read (placeIndex: three values read, every entry
// checked, each key's start noted), the first key answered over all of France
// (PlaceIndex::find, the 200 best kept). The connection, kept for the keys
// after the first.
std::unique_ptr<CitiesDb> firstKey(FirstKeyTimes* times)
{
    std::unique_ptr<CitiesDb> db;
    const PlaceIndex* index = nullptr;
    *times = timeFirstKey([&] { db = std::make_unique<CitiesDb>(QStringLiteral(VISTAREL_DB)); },
                          [&] { index = &db->placeIndex(); },
                          [&] { benchmark::DoNotOptimize(index->find(typedKeys()[0].typed, {}, ListedLimit)); });
    return db;
}

// The plain program's: the file opened on SQLite's C API, "cles" and
// "entrees" read, the plain loop over the keys (rawFind, the 200 most
// populous kept). The values, kept for the keys after the first.
RawPlaces plainFirstKey(FirstKeyTimes* times)
{
    std::unique_ptr<RawDb> raw;
    RawPlaces places;
    std::size_t found = 0;
    *times = timeFirstKey(
        [&] { raw = std::make_unique<RawDb>(); }, [&] { places = raw->places(); },
        [&] { benchmark::DoNotOptimize(rawFind(places, typedKeys()[0].typed.toStdString(), ListedLimit, &found)); });
    return places;
}

// One key typed, warm, per key: PlaceIndex::find of the text typed so far
// over all of France, the 200 best kept as the window asks, and freed. The
// prepared search is read beforehand; nothing is shown. "found" counts the
// communes found before the limit.
void BM_CitySearchFrance(benchmark::State& state)
{
    const TypedKey& key = typedKeys()[std::size_t(state.range(0))];
    const PlaceIndex& index = franceIndex();
    std::size_t found = 0;
    for (auto _ : state) {
        const std::vector<PlaceMatch> rows = index.find(key.typed, {}, ListedLimit);
        found = index.lastFoundCount();
        benchmark::DoNotOptimize(rows.data());
    }
    state.SetLabel(quoted(key.typed));
    state.counters["found"] = double(found);
}
BENCHMARK(BM_CitySearchFrance)->DenseRange(0, KeyCount - 1)->Unit(benchmark::kMicrosecond)->UseRealTime();

// The baseline, per key: rawFind over the same keys read beforehand, the
// typed text turned to UTF-8 at each key. "found" counts the entries found
// (a commune may be found by several of its names).
void BM_PlainSearchFrance(benchmark::State& state)
{
    const TypedKey& key = typedKeys()[std::size_t(state.range(0))];
    const RawPlaces& places = plainPlaces();
    std::size_t found = 0;
    for (auto _ : state) {
        const std::vector<RawPlace> rows = rawFind(places, key.typed.toStdString(), ListedLimit, &found);
        benchmark::DoNotOptimize(rows.data());
    }
    state.SetLabel(quoted(key.typed));
    state.counters["found"] = double(found);
}
BENCHMARK(BM_PlainSearchFrance)->DenseRange(0, KeyCount - 1)->Unit(benchmark::kMicrosecond)->UseRealTime();

// The first key from nothing, as in a fresh process but in this one: the file
// in the system's cache, SQLite's page cache empty (a new connection), the
// code and the allocator warm. Timed from before the opening to the answer;
// the freeing afterwards is not.
void BM_FirstKeyFrance(benchmark::State& state)
{
    for (auto _ : state) {
        FirstKeyTimes times{};
        const std::unique_ptr<CitiesDb> db = firstKey(&times);
        state.SetIterationTime(times.totalMs / 1e3);
    }
}
BENCHMARK(BM_FirstKeyFrance)->Unit(benchmark::kMillisecond)->UseManualTime();

void BM_PlainFirstKeyFrance(benchmark::State& state)
{
    for (auto _ : state) {
        FirstKeyTimes times{};
        const RawPlaces places = plainFirstKey(&times);
        state.SetIterationTime(times.totalMs / 1e3);
    }
}
BENCHMARK(BM_PlainFirstKeyFrance)->Unit(benchmark::kMillisecond)->UseManualTime();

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
        list = qobject_cast<QListWidget*>(program->mainWindow()->control(design::form1::control("List2")).widget());
    }
};

// The baseline's list: a plain QListWidget of List2's size and font with the
// same 887 rows (read on SQLite's C API), and their names folded beforehand.
// A letter hides the rows whose name does not contain the text typed so far.
struct PlainFilteredList {
    PlainList plain;
    std::vector<QString> folded;

    PlainFilteredList()
    {
        QStringList rows;
        for (const RawCity& city : RawDb().listCities(LargestDepartment)) {
            rows << city.name + QString(10, QLatin1Char(' ')) + city.code;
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
// found: the search field's text, PlaceIndex::find over all of France's names
// keeping the communes listed under 62 (the 200 best), the list emptied and
// refilled with the rows found best first and the first highlighted, then the
// events run until the painting has ended (msUntilPainted, as the window
// comparison measures). One settle() is not enough: the list lays its rows
// out in one pass and paints them in a later one, which would fall outside
// the measure (the plain list paints half its paints there). Before each
// measured letter, unmeasured: the search taken back (Escape: the whole list
// again) and the letters before it typed, their painting ended. "rows" counts
// the rows shown (beyond 200, one more says how many are left out).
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

// The cold figures of one child, by name: "first", "open", "read", "key<n>",
// "letter<n>".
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
    std::printf("  %-52s %9.3f %9.3f %6.2f", label.c_str(), ours, plain, ratio);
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
// the baseline's (its mean, and its time at the same key), from per-key ms;
// the ratio goal on the mean.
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
    const std::string typed = quoted(QString::fromUtf8(TypedTexts[text].text));
    printPair(std::string(when) + ' ' + typed + ", mean per key", oursSum / double(keys.size()),
              plainSum / double(keys.size()), FrameMs, TypedTexts[text].ratioGoal);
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
    const std::optional<double> firstNs = report.nsPerIteration("BM_FirstKeyFrance/manual_time");
    const std::optional<double> plainFirstNs = report.nsPerIteration("BM_PlainFirstKeyFrance/manual_time");
    if (firstNs && plainFirstNs) {
        std::printf("\nFirst key of all France from nothing, in a warm process, wall ms: ours, plain, ratio.\n");
        printPair("open, read, " + quoted(typedKeys()[0].typed) + " answered (200 kept)", *firstNs / 1e6,
                  *plainFirstNs / 1e6, FrameMs, FirstKeyRatioGoal);
    }
    if (report.nsPerIteration(perKeyName("BM_CitySearchFrance", 0))) {
        std::printf("\nSearch of all France (62,907 names of 34,746 communes), warm, the 200 best kept, wall ms "
                    "per key: ours, plain, ratio.\n");
        for (int t = 0; t < TypedTextCount; ++t)
            printTypedText(t, msOf("BM_CitySearchFrance"), msOf("BM_PlainSearchFrance"), "warm");
    }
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
        // The first key from nothing, then every key of the texts after it,
        // once, each answered with the 200 best kept.
        FirstKeyTimes first{};
        std::unique_ptr<CitiesDb> db;
        RawPlaces places;
        if (plain)
            places = plainFirstKey(&first);
        else
            db = firstKey(&first);
        std::printf("first %.4f\nopen %.4f\nread %.4f\nkey0 %.4f\n", first.totalMs, first.openMs, first.readMs,
                    first.findMs);
        for (int k = 1; k < KeyCount; ++k) {
            const QString& typed = typedKeys()[std::size_t(k)].typed;
            std::size_t found = 0;
            std::printf("key%d %.4f\n", k, wallMs([&] {
                            if (plain)
                                benchmark::DoNotOptimize(rawFind(places, typed.toStdString(), ListedLimit, &found));
                            else
                                benchmark::DoNotOptimize(db->placeIndex().find(typed, {}, ListedLimit));
                        }));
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
    std::printf("\nSearch, cold: the first time in a fresh process, wall ms, median of %d processes per program: "
                "ours, plain, ratio.\n",
                ColdProcesses);
    const auto figure = [](const ColdFigures& figures, const char* name) {
        const auto it = figures.find(name);
        return it == figures.end() ? std::nan("") : median(it->second);
    };
    const std::string first = quoted(typedKeys()[0].typed);
    printPair("first key " + first + " of all France, from nothing", figure(ours[0], "first"),
              figure(plain[0], "first"), FrameMs, FirstKeyRatioGoal);
    printPair("  open: CitiesDb, layout checked / sqlite3_open_v2", figure(ours[0], "open"), figure(plain[0], "open"),
              0, 0);
    printPair("  read: 3 values, checked, key starts / 2 values", figure(ours[0], "read"), figure(plain[0], "read"), 0,
              0);
    printPair("  answer " + first + ", 200 kept: find / plain loop", figure(ours[0], "key0"), figure(plain[0], "key0"),
              0, 0);
    for (int t = 0; t < TypedTextCount; ++t)
        printTypedText(t, msOf(ours[0], "key"), msOf(plain[0], "key"), "cold");
    for (int letter = 0; letter < ListKeyCount; ++letter)
        printPair("cold list of 62, " + quoted(TypedInList.left(letter + 1)) + " typed",
                  msOf(ours[1], "letter")(letter), msOf(plain[1], "letter")(letter), 0, 0);
}
