// Timings of the windows on the real database, and peak memory beside a
// minimal Qt Widgets window.
#include "WindowBench.h"

#include "Backdrop.h"
#include "Control.h"
#include "MainWindow.h"
#include "Module1.h"
#include "Program.h"
#include "ResultWindow.h"

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QComboBox>
#include <QFile>
#include <QListWidget>
#include <QProcess>
#include <QWidget>

#include <cstdio>
#include <memory>

std::unique_ptr<Program> quietProgram()
{
    return std::make_unique<Program>(Program::Services{
        [](int) {}, [](QWidget*, const QString& text) { std::fprintf(stderr, "%s\n", qPrintable(text)); },
        [](const QUrl&) { return true; }});
}

void settle()
{
    QCoreApplication::processEvents();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

namespace {

const QString LargestDepartment = QStringLiteral("62"); // 887 communes

void pick(Control& control, const QString& start)
{
    if (auto* combo = qobject_cast<QComboBox*>(control.widget())) {
        const int index = combo->findText(start, Qt::MatchStartsWith);
        combo->setCurrentIndex(index);
        emit combo->activated(index);
    } else if (auto* list = qobject_cast<QListWidget*>(control.widget())) {
        list->setCurrentRow(list->count() - 1);
    }
}

// The backdrop measures the screen once, as at start.
struct Session {
    std::unique_ptr<Program> program = quietProgram();
    Session()
    {
        program->start(); // backdrop and splash
        program->loadMainWindow();
        program->unloadSplash();
        settle();
    }
    MainWindow& main() { return *program->mainWindow(); }
    void toCityState() { pick(main().control(u"Combo3"), LargestDepartment); }
    void toReadyState()
    {
        toCityState();
        pick(main().control(u"List2"), {});
        pick(main().control(u"Combo1"), QStringLiteral("Astra 1N"));
    }
};

void BM_MainWindowLoad(benchmark::State& state)
{
    Session s;
    for (auto _ : state) {
        s.program->loadMainWindow();
        settle();
        state.PauseTiming();
        s.program->unloadMainWindow();
        settle();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_MainWindowLoad)->Unit(benchmark::kMillisecond);

void BM_CityClick(benchmark::State& state)
{
    Session s;
    for (auto _ : state) {
        state.PauseTiming();
        s.program->unloadMainWindow();
        s.program->loadMainWindow();
        s.toCityState();
        settle();
        state.ResumeTiming();
        pick(s.main().control(u"List2"), {});
        settle();
    }
}
BENCHMARK(BM_CityClick)->Unit(benchmark::kMillisecond);

void BM_SatelliteClick(benchmark::State& state)
{
    Session s;
    s.toReadyState();
    for (auto _ : state) {
        pick(s.main().control(u"Combo1"), QStringLiteral("Astra 1N"));
        settle();
    }
}
BENCHMARK(BM_SatelliteClick)->Unit(benchmark::kMillisecond);

void BM_ValiderUntilResultShows(benchmark::State& state)
{
    Session s;
    for (auto _ : state) {
        state.PauseTiming();
        if (!s.program->mainWindow())
            s.program->loadMainWindow();
        s.toReadyState();
        settle();
        state.ResumeTiming();
        s.main().Command1_Click();
        settle();
        state.PauseTiming();
        s.program->unloadResultWindow();
        settle();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_ValiderUntilResultShows)->Unit(benchmark::kMillisecond);

void BM_RetourUntilMainShows(benchmark::State& state)
{
    Session s;
    for (auto _ : state) {
        state.PauseTiming();
        s.toReadyState();
        s.main().Command1_Click();
        settle();
        state.ResumeTiming();
        s.program->resultWindow()->Command1_Click();
        settle();
    }
}
BENCHMARK(BM_RetourUntilMainShows)->Unit(benchmark::kMillisecond);

long peakResidentKb()
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly | QIODevice::Text))
        return -1;
    for (const QByteArray& line : status.readAll().split('\n')) {
        if (line.startsWith("VmHWM:"))
            return line.mid(6).trimmed().split(' ').front().toLong();
    }
    return -1;
}

} // namespace

int runMemoryProbe(const char* mode)
{
    if (qstrcmp(mode, "--memory-minimal") == 0) {
        QWidget window;
        window.resize(400, 300);
        window.show();
        settle();
    } else {
        Session s;
        s.toReadyState();
        s.main().Command1_Click();
        settle();
        s.program->resultWindow()->Command1_Click();
        settle();
    }
    std::printf("%ld\n", peakResidentKb());
    return 0;
}

void printMemoryComparison(const QString& program)
{
    const auto probe = [&](const char* mode) {
        QProcess child;
        child.start(program, {QString::fromLatin1(mode)});
        child.waitForFinished(60000);
        return child.readAllStandardOutput().trimmed().toLong();
    };
    const long minimal = probe("--memory-minimal");
    const long vistarel = probe("--memory-flow");
    if (minimal <= 0 || vistarel <= 0)
        return;
    const double ratio = double(vistarel) / double(minimal);
    std::printf("%-50s %6ld kB\n", "peak memory, minimal Qt Widgets window", minimal);
    std::printf("%-50s %6ld kB\n", "peak memory, Vistarel (splash to result and back)", vistarel);
    std::printf("%-50s %6.2f   (goal: at most 1.20) %s\n", "memory ratio", ratio, ratio <= 1.2 ? "ok" : "MISSED");
}
