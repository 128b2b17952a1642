#include "ProgramRecord.h"

#include <QPrinter>

#include "Control.h"
#include "FormWindow.h"
#include "MainWindow.h"
#include "ResultWindow.h"
#include "Splash.h"
#include "UserActions.h"

#include <QCoreApplication>
#include <QTest>
#include <QTimer>

QString buildsMagneticModelFolder()
{
    return QStringLiteral(VISTAREL_MAGNETIC_DIR);
}

Program::Services ProgramRecord::services()
{
    return Program::Services{[this](int status) { exits << status; },
                             [this](QWidget*, const QString& text) { told << text; },
                             [this](const QUrl& url) {
                                 opened << url;
                                 return browserWorks;
                             },
                             [this] { return today; },
                             magneticModelFolder,
                             [this](QWidget*, const QString& proposed) {
                                 proposedPdfPaths << proposed;
                                 return pdfAnswer;
                             },
                             [this](QWidget*, QPrinter& printer) {
                                 if (printerFile.isEmpty())
                                     return false;
                                 printer.setOutputFormat(QPrinter::PdfFormat);
                                 printer.setOutputFileName(printerFile);
                                 return true;
                             }};
}

void processUnloads()
{
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

void finishSplashFast(Program& program)
{
    if (!program.splash())
        program.start();
    auto* clock = program.splash()->control(u"Timer1").findChild<QTimer*>();
    QVERIFY(clock);
    clock->setInterval(0);
    QTRY_VERIFY(!program.splash() || program.hasEnded());
}

MainWindow& ProgramTestCase::main()
{
    return *m_program->mainWindow();
}

Control& ProgramTestCase::mainControl(QStringView name)
{
    return main().control(name);
}

void ProgramTestCase::newProgram()
{
    // Fresh lists: Qt 6.4 compares a cleared list and an empty one with memcmp on a null pointer.
    m_record = {};
    m_program = std::make_unique<Program>(m_record.services());
}

void ProgramTestCase::endProgram()
{
    m_program.reset();
    processUnloads();
}

void ProgramTestCase::startToMainWindow()
{
    finishSplashFast(program());
    processUnloads();
    QVERIFY(program().mainWindow());
}

void ProgramTestCase::clickMain(QStringView name)
{
    QVERIFY(program().mainWindow());
    click(mainControl(name));
}

void ProgramTestCase::clickResult(QStringView name)
{
    QVERIFY(program().resultWindow());
    click(program().resultWindow()->control(name));
}

void ProgramTestCase::valider()
{
    clickMain(u"Command1");
    processUnloads();
}

void ProgramTestCase::retour()
{
    clickResult(u"Command1");
    processUnloads();
}

void ProgramTestCase::choose(const QString& department, const QString& city, const QString& satellite)
{
    pick(mainControl(u"Combo3"), department);
    pick(mainControl(u"List2"), city);
    pick(mainControl(u"Combo1"), satellite);
}
