// The windows as the user waits for them: each action from the user's click
// (or the program's own step) until the window has painted, in wall time, cold
// (the first time in a fresh process) and warm (again in the same process),
// beside a plain Qt Widgets program (PlainProgram) doing the same in the same
// run; and the peak memory of the whole flow beside that program's.
#include "WindowBench.h"
#include "Form1Design.h"
#include "SplashDesigns.h"

#include "Backdrop.h"
#include "Control.h"
#include "MainWindow.h"
#include "PlainProgram.h"
#include "ProcessStatus.h"
#include "Program.h"
#include "ProgramServices.h"
#include "ResultWindow.h"
#include "Splash.h"
#include "WindowFlow.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QListWidget>
#include <QProcess>
#include <QProgressBar>
#include <QScreen>
#include <QTest>
#include <QTimer>

#include <QDate>
#include <algorithm>
#include <array>

#include <chrono>
#include <cmath>
#include <cstdio>
#include <functional>
#include <memory>
#include <vector>

namespace {

// A program that never ends the process and writes its messages to standard
// error: a benchmark measures, no one answers a message box.
class QuietServices : public ProgramServices {
public:
    void exit(int) override {}
    void tell(QWidget*, const QString& text) override { std::fprintf(stderr, "%s\n", qPrintable(text)); }
    bool openUrl(const QUrl&) override { return true; }
    QDate today() override { return QDate::currentDate(); }
};

} // namespace

std::unique_ptr<Program> quietProgram()
{
    return std::make_unique<Program>(std::make_unique<QuietServices>());
}

void settle()
{
    QCoreApplication::processEvents();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

namespace {

using Clock = std::chrono::steady_clock;

constexpr int FreshProcesses = 11; // per program, for the cold figures
constexpr int WarmRounds = 15;     // per process, after the cold round
constexpr double TimeGoal = 1.3;
constexpr double MemoryGoal = 1.2;
constexpr auto PaintDeadline = std::chrono::seconds(20);

const char* const Department = "62"; // the largest: 887 communes
const char* const City = "Arras ";
const char* const Satellite = "Astra 1N";
constexpr int TicksBeforeHandOver = 98; // the 99th tick loads the main window

enum Action { Start, SplashToMain, DepartmentChosen, CityChosen, SatelliteChosen, Valider, Retour, ActionCount };

const char* const ActionNames[ActionCount] = {
    "start: backdrop and splash painted",       "99th splash tick: main window painted",
    "department 62 clicked: city list painted", "city clicked: coordinates painted",
    "satellite clicked: position painted",      "\"&Valider\" clicked: result painted",
    "\"&Retour\" clicked: main window painted",
};

class VistarelFlow : public WindowFlow {
public:
    void start() override { m_program->start(); }

    QWidget* window(FlowWindow which) const override { return loaded(which); }

    QWidget* widget(FlowWindow which, const char* name) const override
    {
        DesignedWindow* w = loaded(which);
        return w ? w->findChild<QWidget*>(QString::fromLatin1(name)) : nullptr;
    }

    QTimer* splashTimer() const override
    {
        return m_program->splash() ? m_program->splash()->widgets().ticks : nullptr;
    }

    int splashTicksShown() const override
    {
        const auto* bar = qobject_cast<const QProgressBar*>(widget(FlowWindow::Splash, "ProgressBar1"));
        return bar ? static_cast<int>(std::lround(double(bar->value()) * 100 / bar->maximum())) : 0;
    }

private:
    DesignedWindow* loaded(FlowWindow which) const
    {
        switch (which) {
        case FlowWindow::Backdrop:
            return m_program->backdrop();
        case FlowWindow::Splash:
            return m_program->splash();
        case FlowWindow::Main:
            return m_program->mainWindow();
        case FlowWindow::Result:
            return m_program->resultWindow();
        }
        return nullptr;
    }

    std::unique_ptr<Program> m_program = quietProgram();
};

std::unique_ptr<WindowFlow> makeFlow(bool plain)
{
    if (plain)
        return std::make_unique<PlainProgram>(QStringLiteral(VISTAREL_DB));
    return std::make_unique<VistarelFlow>();
}

using WidgetOf = std::function<QWidget*()>;

// Counts the paint events of the whole application and notes which of the
// awaited widgets (or a widget inside them) have been painted.
class PaintWatch : public QObject {
public:
    explicit PaintWatch(std::vector<WidgetOf> awaited) : m_awaited(std::move(awaited)), m_seen(m_awaited.size())
    {
        qApp->installEventFilter(this);
    }
    ~PaintWatch() override { qApp->removeEventFilter(this); }

    int paints() const { return m_paints; }
    bool allSeen() const
    {
        return std::all_of(m_seen.begin(), m_seen.end(), [](bool b) { return b; });
    }

protected:
    bool eventFilter(QObject* object, QEvent* event) override
    {
        if (event->type() == QEvent::Paint && object->isWidgetType()) {
            ++m_paints;
            auto* painted = static_cast<QWidget*>(object);
            for (std::size_t i = 0; i < m_awaited.size(); ++i) {
                if (QWidget* w = m_awaited[i](); w && (w == painted || w->isAncestorOf(painted)))
                    m_seen[i] = true;
            }
        }
        return false;
    }

private:
    std::vector<WidgetOf> m_awaited;
    std::vector<bool> m_seen;
    int m_paints = 0;
};

[[noreturn]] void fail(const char* what)
{
    std::fprintf(stderr, "window flow: %s\n", what);
    std::exit(1);
}

// Runs the events until the condition holds, without sleeping.
void pumpUntil(const std::function<bool()>& done, const char* what)
{
    const auto deadline = Clock::now() + PaintDeadline;
    while (!done()) {
        QCoreApplication::processEvents();
        if (Clock::now() > deadline)
            fail(what);
    }
}

// Work left over from a measured action, outside the measure: the windows
// unloaded by it are destroyed, and whatever else was posted runs.
void settleUntimed()
{
    for (int i = 0; i < 5; ++i)
        settle();
}

// Wall time in ms from the action to the end of the last event pass that
// painted, once every awaited widget has painted and three passes in a row
// have painted nothing more (a list lays out its rows in a later pass, and
// paints once more then). The events run without pause, as the program's own
// event loop runs them while the user waits. Also gives the moment the
// painting ended. Never inlined: a profiler can then take the measured part
// alone (valgrind --tool=callgrind --toggle-collect='*measure*').
[[gnu::noinline]] std::pair<double, Clock::time_point> measure(const std::function<void()>& action,
                                                               std::vector<WidgetOf> awaited, const char* what)
{
    PaintWatch watch(std::move(awaited));
    const Clock::time_point begin = Clock::now();
    action();
    Clock::time_point end = begin;
    int quietPasses = 0;
    const auto deadline = begin + PaintDeadline;
    for (;;) {
        const int before = watch.paints();
        QCoreApplication::processEvents();
        const Clock::time_point now = Clock::now();
        if (watch.paints() != before) {
            end = now;
            quietPasses = 0;
        } else if (watch.allSeen() && ++quietPasses == 3) {
            break;
        }
        if (now > deadline)
            fail(what);
    }
    return {std::chrono::duration<double, std::milli>(end - begin).count(), end};
}

// The measure, then the work it left over, unmeasured.
[[gnu::noinline]] std::pair<double, Clock::time_point> timed(const std::function<void()>& action,
                                                             std::vector<WidgetOf> awaited, const char* what)
{
    const auto figures = measure(action, std::move(awaited), what);
    settleUntimed();
    return figures;
}

// Opens a combo box's list with Alt+Down, as the keyboard does, and gives back
// the click on the row that starts with the text; the opening is not measured.
std::function<void()> openAndAim(QWidget* widget, const char* start)
{
    auto* combo = qobject_cast<QComboBox*>(widget);
    if (!combo)
        fail("no combo box");
    const int index = combo->findText(QString::fromUtf8(start), Qt::MatchStartsWith);
    if (index < 0)
        fail(start);
    QTest::keyClick(combo, Qt::Key_Down, Qt::AltModifier);
    QAbstractItemView* view = combo->view();
    pumpUntil([view] { return view->isVisible(); }, "the drop-down list does not open");
    const QModelIndex row = view->model()->index(index, combo->modelColumn());
    view->scrollTo(row);
    settleUntimed();
    const QPoint at = view->visualRect(row).center();
    return [view, at] { QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, at); };
}

struct FlowTimes {
    std::array<double, ActionCount> ms{};
    Clock::time_point splashPainted; // end of the first action
};

FlowTimes runFlow(WindowFlow& f)
{
    FlowTimes t;
    const auto windowOf = [&f](FlowWindow w) -> WidgetOf { return [&f, w] { return f.window(w); }; };
    const auto widgetOf = [&f](FlowWindow w, const char* name) -> WidgetOf {
        return [&f, w, name] { return f.widget(w, name); };
    };

    std::tie(t.ms[Start], t.splashPainted) =
        timed([&] { f.start(); }, {windowOf(FlowWindow::Backdrop), windowOf(FlowWindow::Splash)},
              "the splash is not painted");

    // The splash waits 99 ticks of 100 ms by design; ticks 1 to 98 run here
    // at once, unmeasured, and the 99th, which hands over to the main window,
    // is measured from its start.
    QTimer* timer = f.splashTimer();
    {
        QObject guard;
        QObject::connect(timer, &QTimer::timeout, &guard, [&] {
            if (f.splashTicksShown() >= TicksBeforeHandOver)
                timer->stop();
        });
        timer->start(0);
        pumpUntil([timer] { return !timer->isActive(); }, "the splash does not count");
    }
    settleUntimed();
    t.ms[SplashToMain] =
        timed([timer] { timer->start(0); }, {windowOf(FlowWindow::Main)}, "the main window is not painted").first;

    t.ms[DepartmentChosen] = timed(openAndAim(f.widget(FlowWindow::Main, "Combo3"), Department),
                                   {widgetOf(FlowWindow::Main, "List2")}, "the city list is not painted")
                                 .first;

    auto* cities = qobject_cast<QListWidget*>(f.widget(FlowWindow::Main, "List2"));
    const QList<QListWidgetItem*> found = cities->findItems(QString::fromUtf8(City), Qt::MatchStartsWith);
    if (found.isEmpty())
        fail(City);
    cities->scrollToItem(found.front());
    settleUntimed();
    const QPoint at = cities->visualItemRect(found.front()).center();
    t.ms[CityChosen] = timed([cities, at] { QTest::mouseClick(cities->viewport(), Qt::LeftButton, {}, at); },
                             {widgetOf(FlowWindow::Main, "Text2")}, "the coordinates are not painted")
                           .first;

    t.ms[SatelliteChosen] = timed(openAndAim(f.widget(FlowWindow::Main, "Combo1"), Satellite),
                                  {widgetOf(FlowWindow::Main, "Text4")}, "the position is not painted")
                                .first;

    QWidget* valider = f.widget(FlowWindow::Main, "Command1");
    t.ms[Valider] = timed([valider] { QTest::mouseClick(valider, Qt::LeftButton); }, {windowOf(FlowWindow::Result)},
                          "the result window is not painted")
                        .first;

    QWidget* retour = f.widget(FlowWindow::Result, "Command1");
    t.ms[Retour] = timed([retour] { QTest::mouseClick(retour, Qt::LeftButton); }, {windowOf(FlowWindow::Main)},
                         "the main window is not painted again")
                       .first;
    return t;
}

long long sinceClockEpochNs(Clock::time_point t)
{
    return std::chrono::duration_cast<std::chrono::nanoseconds>(t.time_since_epoch()).count();
}

void printTimes(const char* label, const FlowTimes& t)
{
    std::printf("%s", label);
    for (double ms : t.ms)
        std::printf(" %.4f", ms);
    std::printf("\n");
}

// What the children report, gathered over the fresh processes.
struct Figures {
    std::array<std::vector<double>, ActionCount> cold;
    std::array<std::vector<double>, ActionCount> warm;
    std::vector<double> launchToSplash; // ms, from the start of the process
    std::vector<double> peakKb;
};

bool runChild(const QString& program, bool plain, Figures& figures)
{
    QProcess child;
    child.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    const Clock::time_point launched = Clock::now();
    child.start(program, {QStringLiteral("--window-flow"), QString::fromLatin1(plain ? "plain" : "vistarel")});
    if (!child.waitForFinished(300000) || child.exitStatus() != QProcess::NormalExit || child.exitCode() != 0) {
        std::printf("window flow (%s): the child failed\n", plain ? "plain" : "vistarel");
        return false;
    }
    for (const QByteArray& line : child.readAllStandardOutput().split('\n')) {
        const QList<QByteArray> words = line.simplified().split(' ');
        if (words.size() == ActionCount + 1 && (words[0] == "cold" || words[0] == "warm")) {
            auto& into = words[0] == "cold" ? figures.cold : figures.warm;
            for (int a = 0; a < ActionCount; ++a)
                into[a].push_back(words[a + 1].toDouble());
        } else if (words.size() == 2 && words[0] == "splash-painted-ns") {
            const long long ns = words[1].toLongLong() - sinceClockEpochNs(launched);
            figures.launchToSplash.push_back(double(ns) / 1e6);
        } else if (words.size() == 2 && words[0] == "peak-kb") {
            figures.peakKb.push_back(words[1].toDouble());
        }
    }
    return true;
}

const char* verdict(double ratio, double goal)
{
    return ratio <= goal ? "ok" : "MISSED";
}

void printRow(const char* name, double coldOurs, double coldPlain, double warmOurs, double warmPlain)
{
    const double coldRatio = coldOurs / coldPlain;
    const bool hasWarm = !std::isnan(warmOurs);
    const double warmRatio = hasWarm ? warmOurs / warmPlain : 0;
    const bool ok = coldRatio <= TimeGoal && (!hasWarm || warmRatio <= TimeGoal);
    std::printf("  %-42s %8.2f %8.2f %6.2f", name, coldOurs, coldPlain, coldRatio);
    if (hasWarm)
        std::printf("   %8.2f %8.2f %6.2f", warmOurs, warmPlain, warmRatio);
    else
        std::printf("   %8s %8s %6s", "-", "-", "-");
    std::printf("   %4.1f %s\n", TimeGoal, ok ? "ok" : "MISSED");
}

} // namespace

double median(std::vector<double> v)
{
    if (v.empty())
        return std::nan("");
    std::sort(v.begin(), v.end());
    const std::size_t n = v.size();
    return n % 2 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2;
}

double msUntilPainted(const std::function<void()>& action, QWidget* awaited)
{
    std::vector<WidgetOf> widgets;
    if (awaited)
        widgets.push_back([awaited] { return awaited; });
    return measure(action, std::move(widgets), "the widget is not painted").first;
}

void keepOnlyErrorMessages()
{
    qInstallMessageHandler([](QtMsgType type, const QMessageLogContext&, const QString& message) {
        if (type == QtCriticalMsg || type == QtFatalMsg)
            std::fprintf(stderr, "%s\n", qPrintable(message));
    });
}

int runWindowFlow(const char* which)
{
    const bool plain = qstrcmp(which, "plain") == 0;
    if (!plain && qstrcmp(which, "vistarel") != 0)
        return 2;
    {
        const auto flow = makeFlow(plain);
        const FlowTimes cold = runFlow(*flow);
        std::printf("splash-painted-ns %lld\n", sinceClockEpochNs(cold.splashPainted));
        printTimes("cold", cold);
        std::printf("peak-kb %ld\n", processStatusKb("VmHWM"));
    }
    settleUntimed();
    for (int round = 0; round < WarmRounds; ++round) {
        const auto flow = makeFlow(plain);
        printTimes("warm", runFlow(*flow));
        settleUntimed();
    }
    return 0;
}

void printWindowComparison(const QString& program)
{
    Figures ours;
    Figures plain;
    for (int i = 0; i < FreshProcesses; ++i) {
        // Alternating which goes first, so that neither always follows the other.
        const bool plainFirst = i % 2 == 1;
        if (!runChild(program, plainFirst, plainFirst ? plain : ours) ||
            !runChild(program, !plainFirst, plainFirst ? ours : plain))
            return;
    }
    const QScreen* screen = QGuiApplication::primaryScreen();
    std::printf("\nWindows on %s, screen %dx%d: wall time in ms until the window has painted.\n",
                qPrintable(QGuiApplication::platformName()), screen->size().width(), screen->size().height());
    std::printf("Cold: each action the first time in a fresh process, median of %d processes per program.\n"
                "Warm: the same flow again in the same process, median of %d flows (%d in each process).\n"
                "Plain: the same windows and flow built directly with Qt Widgets (bench/PlainProgram.cpp).\n",
                FreshProcesses, FreshProcesses * WarmRounds, WarmRounds);
    std::printf("  %-42s %8s %8s %6s   %8s %8s %6s   %4s\n", "action", "cold", "plain", "ratio", "warm", "plain",
                "ratio", "goal");
    printRow("launch: process start to splash painted", median(ours.launchToSplash), median(plain.launchToSplash),
             std::nan(""), std::nan(""));
    for (int a = 0; a < ActionCount; ++a)
        printRow(ActionNames[a], median(ours.cold[a]), median(plain.cold[a]), median(ours.warm[a]),
                 median(plain.warm[a]));
    const double oursKb = median(ours.peakKb);
    const double plainKb = median(plain.peakKb);
    std::printf("  %-42s %8.0f %8.0f %6.2f   (kB, VmHWM, median)            %4.1f %s\n",
                "peak memory: start to \"&Retour\"", oursKb, plainKb, oursKb / plainKb, MemoryGoal,
                verdict(oursKb / plainKb, MemoryGoal));
}
