// The pointing sheet: its numbers (the report and the table of every
// satellite) when it opens or its day changes, the window as the user waits
// for it, and its PDF page; each beside a plain baseline doing the same work
// without the sheet's code around it.
#include "SheetBench.h"

#include "BenchReport.h"
#include "CitiesDb.h"
#include "MagneticDeclination.h"
#include "NumberText.h"
#include "ProgramFiles.h"
#include "SheetContent.h"
#include "SheetPage.h"
#include "SheetPictures.h"
#include "SheetText.h"
#include "SheetWindow.h"
#include "SunInAxis.h"
#include "WindowBench.h"

#include <benchmark/benchmark.h>

#include <QDateEdit>
#include <QDir>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QPainter>
#include <QPdfWriter>
#include <QScreen>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QTextBrowser>
#include <QTextDocument>
#include <QVBoxLayout>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <functional>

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
    return {{textToNumber(QString::fromLatin1(c.latitude)), textToNumber(QString::fromLatin1(c.longitude)),
             textToNumber(QString::fromLatin1(c.satellite))},
            c.date,
            false,
            26.0,
            Obstacle{10, 4}};
}

SheetContent sheetOf(const Case& c, MagneticModelOnce& model)
{
    return makeSheetContent({QStringLiteral("Paris (75001)"), QStringLiteral("Astra 1N/1P — TNTSAT, Canal+, 19,2° Est"),
                             QStringLiteral("Paris"), QStringLiteral("19.2")},
                            makePointingReport(inputsOf(c), model), databaseSatellites());
}

void BM_SheetContent(benchmark::State& state, const Case& c)
{
    MagneticModelOnce model;
    const std::vector<SkySatellite> sky = databaseSatellites();
    for (auto _ : state)
        benchmark::DoNotOptimize(makeSheetContent({}, makePointingReport(inputsOf(c), model), sky));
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
                {inputs.pointing.latitudeDeg, inputs.pointing.longitudeDeg, s.positionDeg}, d.north()));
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

// The table of every satellite for 60 satellites: the database's and more, a
// tenth of a degree apart from its last, as a fuller list would have.
constexpr int TableSatellites = 60;
std::vector<SkySatellite> sixtySatellites()
{
    std::vector<SkySatellite> sky = databaseSatellites();
    for (int i = 0; sky.size() < TableSatellites; ++i)
        sky.push_back({QStringLiteral("Satellite %1").arg(i), -30.0 + 0.1 * i});
    return sky;
}

void BM_EverySatellite60(benchmark::State& state)
{
    MagneticModelOnce model;
    const std::vector<SkySatellite> sky = sixtySatellites();
    const ReportInputs inputs = inputsOf(UsableDay);
    const Declination d = declinationAt(model, 48.85, 2.35, UsableDay.date);
    for (auto _ : state)
        benchmark::DoNotOptimize(satellitesFrom(inputs, d, sky));
}
BENCHMARK(BM_EverySatellite60)->Unit(benchmark::kMillisecond)->UseRealTime();

// The baseline: the pointing and the skew of each satellite called one after
// the other.
void BM_PlainEverySatellite60(benchmark::State& state)
{
    MagneticModelOnce model;
    const std::vector<SkySatellite> sky = sixtySatellites();
    const ReportInputs inputs = inputsOf(UsableDay);
    const Declination d = declinationAt(model, 48.85, 2.35, UsableDay.date);
    for (auto _ : state)
        for (const SkySatellite& s : sky) {
            benchmark::DoNotOptimize(computeDishPointing(
                {inputs.pointing.latitudeDeg, inputs.pointing.longitudeDeg, s.positionDeg}, d.north()));
            benchmark::DoNotOptimize(lnbSkewDeg(48.85, 2.35, s.positionDeg));
        }
}
BENCHMARK(BM_PlainEverySatellite60)->Unit(benchmark::kMillisecond)->UseRealTime();

// The PDF page as "Enregistrer en PDF…" writes it, pictures included, to a
// file of a temporary folder: drawn in memory, the target checked, written
// beside it, flushed to the disk and put in its place.
void BM_SheetPdf(benchmark::State& state)
{
    MagneticModelOnce model;
    const SheetContent content = sheetOf(UsableDay, model);
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("fiche.pdf"));
    for (auto _ : state)
        writeSheetPdf(path, content, programOwnFiles());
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
    const double pdfMs =
        wallMilliseconds([&] { writeSheetPdf(dir.filePath(QStringLiteral("first.pdf")), content, programOwnFiles()); });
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
    report.printRatio("table of 60 satellites / plain calls", "BM_EverySatellite60/real_time",
                      "BM_PlainEverySatellite60/real_time", 1.5);
    report.printGoalMs("table of 60 satellites", "BM_EverySatellite60/real_time", 5);
    report.printGoalMs("sheet's PDF page", "BM_SheetPdf/real_time", 300);
    // A day picked in the sheet: the numbers within a frame, 16 ms (the
    // window's table below times the same with its painting).
    report.printGoalMs("sheet's numbers, days searched", "BM_SheetContent/nearest_days/real_time", 16);
}

namespace {

// The plain twin of the sheet's window: the same numbers, text, pictures and
// table in Qt's widgets laid out directly, without the sheet's fields,
// messages, buttons and accessibility.
class PlainSheet : public QWidget {
public:
    PlainSheet(const Case& c, MagneticModelOnce& model) : m_case(c), m_model(model), m_sky(databaseSatellites())
    {
        auto* columns = new QHBoxLayout(this);
        auto* left = new QVBoxLayout;
        left->addWidget(m_date);
        left->addWidget(m_text);
        columns->addLayout(left);
        auto* pictures = new QVBoxLayout;
        for (Picture* picture : m_pictures)
            pictures->addWidget(picture);
        columns->addLayout(pictures);
        columns->addWidget(m_table);
        m_table->setColumnCount(6);
        m_date->setDisplayFormat(QStringLiteral("dd/MM/yyyy"));
        m_date->setDate(c.date);
        connect(m_date, &QDateEdit::dateChanged, this, [this] { refresh(); });
    }

    void open()
    {
        refresh();
        setGeometry(QGuiApplication::primaryScreen()->availableGeometry());
        showMaximized();
        m_date->setFocus();
    }

    QDateEdit* date() const { return m_date; }
    QWidget* text() const { return m_text; }

private:
    class Picture : public QWidget {
    public:
        Picture(PlainSheet* sheet, std::function<void(QPainter&, const QRectF&)> paint)
            : QWidget(sheet), m_paint(std::move(paint))
        {
            setMinimumSize(120, 120);
        }

    protected:
        void paintEvent(QPaintEvent*) override
        {
            QPainter painter(this);
            m_paint(painter, QRectF(rect()));
        }

    private:
        std::function<void(QPainter&, const QRectF&)> m_paint;
    };

    void refresh()
    {
        // The window's fields left empty (no offset, no obstacle), and the
        // sun of the sheet before reused when it still holds, as the window does.
        ReportInputs inputs = inputsOf(m_case);
        inputs.date = m_date->date();
        inputs.offsetDeg.reset();
        inputs.obstacle.reset();
        SheetContent content =
            makeSheetContent({}, makePointingReport(inputs, m_model, m_shown ? &m_content.report : nullptr), m_sky);
        m_content = std::move(content);
        m_shown = true;
        m_text->setHtml(sheetHeadingHtml(m_content) + sheetNumbersHtml(m_content));
        m_table->setRowCount(int(m_content.sights.size()));
        for (std::size_t i = 0; i < m_content.sights.size(); ++i) {
            const SatelliteSight& sight = m_content.sights[i];
            const QString texts[] = {numberToText(sight.positionDeg), m_sky[i].name,
                                     degreesText(sight.headingDeg),   degreesText(sight.elevationDeg),
                                     degreesText(sight.skewDeg),      skyStateText(sight)};
            for (int column = 0; column < 6; ++column)
                m_table->setItem(int(i), column, new QTableWidgetItem(texts[column]));
        }
        for (Picture* picture : m_pictures)
            picture->update();
    }

    const Case& m_case;
    MagneticModelOnce& m_model;
    std::vector<SkySatellite> m_sky;
    SheetContent m_content;
    bool m_shown = false;
    QDateEdit* m_date = new QDateEdit(this);
    QTextBrowser* m_text = new QTextBrowser(this);
    Picture* m_pictures[3] = {
        new Picture(this, [this](QPainter& p, const QRectF& r) { drawTopView(p, r, m_content.report); }),
        new Picture(this, [this](QPainter& p, const QRectF& r) { drawSideView(p, r, m_content.report); }),
        new Picture(this, [this](QPainter& p, const QRectF& r) { drawLnbSkew(p, r, m_content.report.skewDeg); }),
    };
    QTableWidget* m_table = new QTableWidget(this);
};

constexpr int SheetWarmRounds = 15;
constexpr double FrameMs = 16; // one frame at 60 Hz

struct SheetWindowTimes {
    double coldOpenMs = 0;
    std::vector<double> openMs, dateMs;
};

// Opens the sheet, then moves its date a day on and back by the Up and Down
// keys, each timed from the key or the call until painted; closed between
// rounds, so that each opening shows the window again.
SheetWindowTimes timeSheetWindow(const std::function<void()>& open, const std::function<void()>& close, QWidget* window,
                                 QDateEdit* date, QWidget* text)
{
    SheetWindowTimes times;
    for (int round = 0; round <= SheetWarmRounds; ++round) {
        const double openMs = msUntilPainted(open, window);
        (round == 0 ? times.coldOpenMs : times.openMs.emplace_back()) = openMs;
        settle();
        date->setCurrentSection(QDateTimeEdit::DaySection);
        for (const Qt::Key key : {Qt::Key_Up, Qt::Key_Down}) {
            times.dateMs.push_back(msUntilPainted([date, key] { QTest::keyClick(date, key); }, text));
            settle();
        }
        close();
        settle();
    }
    return times;
}

void printSheetRow(const char* what, double ours, double plain, bool warm)
{
    std::printf("  %-46s %8.2f %8.2f %6.2f", what, ours, plain, ours / plain);
    if (warm)
        std::printf("   %5.0f ms %s", FrameMs, ours <= FrameMs ? "ok" : "MISSED");
    std::printf("\n");
}

void printSheetWindowCase(const char* name, const Case& c, const QString& satelliteName)
{
    // Each its own magnetic model: both first openings read it.
    MagneticModelOnce model;
    MagneticModelOnce plainModel;
    Dialogs dialogs; // never opened: the benchmark neither prints nor saves
    SheetWindow ours(model, dialogs);
    const SheetSubject subject{QStringLiteral("Lieu"), satelliteName, QStringLiteral("Lieu"),
                               QString::fromLatin1(c.satellite)};
    const PointingInputs inputs = inputsOf(c).pointing;
    auto* oursDate = ours.findChild<QDateEdit*>(QStringLiteral("date"));
    auto* oursText = ours.findChild<QTextBrowser*>(QStringLiteral("sheetText"));
    // The report computed as the result window computes it before the sheet.
    const auto show = [&] {
        ours.showSheet(subject, makePointingReport({inputs, c.date, false, {}, {}}, model), databaseSatellites());
    };
    const SheetWindowTimes o = timeSheetWindow(
        show, [&] { ours.close(); }, &ours, oursDate, oursText);
    PlainSheet plain(c, plainModel);
    const SheetWindowTimes p =
        timeSheetWindow([&] { plain.open(); }, [&] { plain.close(); }, &plain, plain.date(), plain.text());
    std::printf("  %s\n", name);
    printSheetRow("first opening in the process", o.coldOpenMs, p.coldOpenMs, false);
    printSheetRow("opening again (median)", median(o.openMs), median(p.openMs), true);
    printSheetRow("date a day on or back, by key (median)", median(o.dateMs), median(p.dateMs), true);
}

} // namespace

void printSheetWindowTimes()
{
    const QScreen* screen = QGuiApplication::primaryScreen();
    std::printf("\nThe sheet's window on %s, screen %dx%d: wall time in ms from the call or the key until\n"
                "the window has painted (the numbers, the text, three pictures and the table of 50\n"
                "satellites). First opening: the window's first showing in this process, its\n"
                "magnetic model read; Vistarel's before the plain twin (which then finds the fonts\n"
                "loaded). Median of %d rounds after it. Plain: the same content in Qt's widgets\n"
                "laid out directly; both reuse the earlier sheet's sun when it still holds.\n",
                qPrintable(QGuiApplication::platformName()), screen->size().width(), screen->size().height(),
                SheetWarmRounds);
    std::printf("  %-46s %8s %8s %6s   %s\n", "action", "ours", "plain", "ratio", "goal");
    printSheetWindowCase("Paris to 19.2 East, 12 December 2026 (a usable sun)", UsableDay,
                         QStringLiteral("Astra 1N/1P, 19,2° Est"));
    printSheetWindowCase("Brest to 57 East, 15 December 2026 (nearest usable days sought)", NearestDays,
                         QStringLiteral("NSS 12, 57° Est"));
}
