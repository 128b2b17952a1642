// Growth of memory with use: a fresh process is driven through a few hundred
// round trips of "&Valider" and "&Retour", as a user does them (a department,
// a city and a satellite picked with the mouse, the two buttons clicked), on
// the real database. Memory is read after a warm-up (fonts, styles, pictures
// and the database pages loaded once) and again at the end; what is left is
// what each round trip keeps.
#include "GrowthBench.h"
#include "Form1Design.h"
#include "Form2Design.h"
#include "SplashDesigns.h"

#include "ProcessStatus.h"

#include "Control.h"
#include "MainWindow.h"
#include "Program.h"
#include "ResultWindow.h"
#include "WindowBench.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QDate>
#include <QListWidget>
#include <QProcess>
#include <QTest>

#include <malloc.h>

#include <cstdio>

namespace {

constexpr int WarmUpRounds = 50;
constexpr int MeasuredRounds = 400;
constexpr double GoalBytesPerRound = 1024;

// Bytes the allocator has handed out and not had back: the heap in use,
// without the pages it keeps for later.
double heapInUseBytes()
{
    return static_cast<double>(mallinfo2().uordblks);
}

// The row starting with the text, picked with the mouse: a list's row
// clicked, or a combo box opened with Alt+Down and its row clicked.
bool pick(Control& control, const QString& start)
{
    if (auto* combo = qobject_cast<QComboBox*>(control.widget())) {
        const int index = combo->findText(start, Qt::MatchStartsWith);
        if (index < 0)
            return false;
        QTest::keyClick(combo, Qt::Key_Down, Qt::AltModifier);
        QAbstractItemView* view = combo->view();
        if (!QTest::qWaitFor([view] { return view->isVisible(); }))
            return false;
        const QModelIndex row = view->model()->index(index, combo->modelColumn());
        view->scrollTo(row);
        QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, view->visualRect(row).center());
        return QTest::qWaitFor([view] { return !view->isVisible(); });
    }
    auto* list = qobject_cast<QListWidget*>(control.widget());
    const auto items = list ? list->findItems(start, Qt::MatchStartsWith) : QList<QListWidgetItem*>{};
    if (items.isEmpty())
        return false;
    list->scrollToItem(items.front());
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(items.front()).center());
    return true;
}

// Department, city and satellite, "&Valider", then "&Retour".
bool roundTrip(Program& program)
{
    MainWindow* main = program.mainWindow();
    if (!main || !pick(main->control(design::form1::control("Combo3")), QStringLiteral("29")) ||
        !pick(main->control(design::form1::control("List2")), QStringLiteral("Brest")) ||
        !pick(main->control(design::form1::control("Combo1")), QStringLiteral("Astra 1N")))
        return false;
    QTest::mouseClick(main->control(design::form1::control("Command1")).widget(), Qt::LeftButton);
    settle();
    ResultWindow* result = program.resultWindow();
    if (!result)
        return false;
    QTest::mouseClick(result->control(design::form2::control("Command1")).widget(), Qt::LeftButton);
    settle();
    return program.mainWindow() != nullptr;
}

} // namespace

int runGrowthProbe()
{
    const std::unique_ptr<Program> quiet = quietProgram();
    Program& program = *quiet;
    program.start(); // the backdrop measures the screen, as at start
    program.showMainWindow();
    settle();
    for (int i = 0; i < WarmUpRounds; ++i) {
        if (!roundTrip(program))
            return 1;
    }
    malloc_trim(0);
    const long rssBefore = processStatusKb("VmRSS");
    const double heapBefore = heapInUseBytes();
    for (int i = 0; i < MeasuredRounds; ++i) {
        if (!roundTrip(program))
            return 1;
    }
    malloc_trim(0);
    const double rssPerRound = double(processStatusKb("VmRSS") - rssBefore) * 1024 / MeasuredRounds;
    const double heapPerRound = (heapInUseBytes() - heapBefore) / MeasuredRounds;
    std::printf("%.0f %.0f\n", rssPerRound, heapPerRound);
    return 0;
}

void printGrowth(const QString& program)
{
    QProcess child;
    child.start(program, {QStringLiteral("--growth")});
    if (!child.waitForFinished(600000) || child.exitCode() != 0) {
        std::printf("growth per round trip: the probe failed\n%s\n", child.readAllStandardError().constData());
        return;
    }
    const QList<QByteArray> figures = child.readAllStandardOutput().trimmed().split(' ');
    if (figures.size() != 2)
        return;
    const double rss = figures[0].toDouble();
    const double heap = figures[1].toDouble();
    std::printf("growth per round trip (\"&Valider\" then \"&Retour\", %d after %d of warm-up):\n", MeasuredRounds,
                WarmUpRounds);
    std::printf("  %-48s %8.0f bytes\n", "resident memory (VmRSS, after malloc_trim)", rss);
    std::printf("  %-48s %8.0f bytes   (goal: under %.0f) %s\n", "heap in use (mallinfo2)", heap, GoalBytesPerRound,
                heap < GoalBytesPerRound ? "ok" : "MISSED");
}
