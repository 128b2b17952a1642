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

namespace {

// Services that answer from a record and write what the program asks into it.
class RecordingServices : public ProgramServices {
public:
    explicit RecordingServices(ProgramRecord& record) : m_record(record) {}

    void exit(int status) override { m_record.exits << status; }
    void tell(QWidget*, const QString& text) override { m_record.told << text; }
    bool openUrl(const QUrl& url) override
    {
        m_record.opened << url;
        return m_record.browserWorks;
    }
    QDate today() override { return m_record.today; }
    QString magneticModelFolder() override { return m_record.magneticModelFolder; }
    QString pdfPath(QWidget*, const QString&, const QString& proposedPath) override
    {
        m_record.proposedPdfPaths << proposedPath;
        return m_record.pdfAnswer;
    }
    bool printer(QWidget*, const QString& title, QPrinter& printer, PrintRange range) override
    {
        m_record.printerTitles << title;
        m_record.printRanges << range;
        if (m_record.printerFile.isEmpty())
            return false;
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(m_record.printerFile);
        return true;
    }

private:
    ProgramRecord& m_record;
};

} // namespace

std::unique_ptr<ProgramServices> ProgramRecord::services()
{
    return std::make_unique<RecordingServices>(*this);
}

void processUnloads()
{
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

void finishSplashFast(Program& program)
{
    if (!program.splash())
        program.start();
    program.splash()->widgets().ticks->setInterval(0);
    QTRY_VERIFY(!program.splash() || program.hasEnded());
}

MainWindow& ProgramTestCase::main()
{
    return *m_program->mainWindow();
}

Control& ProgramTestCase::mainControl(DesignedControl control)
{
    return main().control(control);
}

Control& ProgramTestCase::resultControl(DesignedControl control)
{
    return m_program->resultWindow()->control(control);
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
