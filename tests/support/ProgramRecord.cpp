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
    program.splash()->form().timer(copyright("Timer1")).setInterval(0);
    QTRY_VERIFY(!program.splash() || program.hasEnded());
}

MainWindow& ProgramTestCase::main()
{
    return *m_program->mainWindow();
}

Control& ProgramTestCase::mainControl(DesignedControl control)
{
    return main().form().control(control);
}

Control& ProgramTestCase::resultControl(DesignedControl control)
{
    return m_program->resultWindow()->form().control(control);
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

void ProgramTestCase::clickMain(DesignedControl button)
{
    QVERIFY(program().mainWindow());
    click(mainControl(button));
}

void ProgramTestCase::clickResult(DesignedControl button)
{
    QVERIFY(program().resultWindow());
    click(resultControl(button));
}

void ProgramTestCase::valider()
{
    clickMain(form1("Command1"));
    processUnloads();
}

void ProgramTestCase::retour()
{
    clickResult(form2("Command1"));
    processUnloads();
}

void ProgramTestCase::choose(const QString& department, const QString& city, const QString& satellite)
{
    pick(mainControl(form1("Combo3")), department);
    pick(mainControl(form1("List2")), city);
    pick(mainControl(form1("Combo1")), satellite);
}
