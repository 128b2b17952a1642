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

const design::form1::Widgets& ProgramTestCase::mainUi()
{
    static const design::form1::Widgets none;
    return m_program->mainWindow() ? m_program->mainWindow()->widgets() : none;
}

const design::form2::Widgets& ProgramTestCase::resultUi()
{
    static const design::form2::Widgets none;
    return m_program->resultWindow() ? m_program->resultWindow()->widgets() : none;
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

void ProgramTestCase::valider()
{
    click(mainUi().validate);
    processUnloads();
}

void ProgramTestCase::retour()
{
    click(resultUi().back);
    processUnloads();
}

void ProgramTestCase::choose(const QString& department, const QString& city, const QString& satellite)
{
    pick(mainUi().department, department);
    pick(mainUi().cityList, city);
    pick(mainUi().satellite, satellite);
}
