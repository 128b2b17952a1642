#pragma once

#include "DesignNames.h"
#include "Form1Design.h"
#include "Form2Design.h"

// The classes of the windows' widgets, so that tests hand them on as QWidgets.
#include "CaptionLabel.h"
#include "ComboBox.h"
#include "GraphicalButton.h"
#include "ListBox.h"
#include "TextBox.h"

#include "Program.h"
#include "ProgramServices.h"
#include <QPushButton>
#include <QTimer>

#include <QDate>
#include <QList>
#include <QObject>
#include <QStringList>
#include <QUrl>

#include <memory>

class Control;
class MainWindow;

// The folder where the build writes the magnetic model's files.
QString buildsMagneticModelFolder();

// What a program under test did through its services, in order: the statuses
// it ended with, the messages it told the user and the addresses it opened,
// instead of leaving the test, showing a message box or starting a browser.
struct ProgramRecord {
    QList<int> exits;
    QStringList told;
    QList<QUrl> opened;
    bool browserWorks = true;  // what an opened address answers
    QDate today{2026, 12, 12}; // the program's clock
    // The magnetic model's folder: the build's, or another to see it missing.
    QString magneticModelFolder = buildsMagneticModelFolder();
    // The sheet's dialogs: the names it proposed for its PDF file, the path
    // the user then gives (empty: gives up), and the PDF file the printer
    // prints into (empty: the user gives up printing).
    QStringList proposedPdfPaths;
    QString pdfAnswer;
    QString printerFile;
    // The printer dialogs asked for, by their titles, and what they offered.
    QStringList printerTitles;
    QList<Dialogs::PrintRange> printRanges;

    // Services that record into this object, which must outlive the program.
    std::unique_ptr<ProgramServices> services();
};

// The windows unloaded since the last call are destroyed now.
void processUnloads();

// The splash's ticks run at once (its clock set to 0 ms) until the main window
// replaces it or the run ends; the program is started first if it has no
// splash. A failed check fails the running test function.
void finishSplashFast(Program& program);

// What the tests of the windows share: a program made afresh for each test
// function, whose services record into m_record, and the steps a user takes
// through it. A failed check fails the running test function.
class ProgramTestCase : public QObject {
protected:
    std::unique_ptr<Program> m_program;
    ProgramRecord m_record;

    Program& program() { return *m_program; }
    MainWindow& main();
    // The widgets of the main and result windows, by what they are; all null
    // while the window is not loaded (a check on them then fails).
    const design::form1::Widgets& mainUi();
    const design::form2::Widgets& resultUi();
    // A control by the design's name, for those the windows do not name.
    Control& mainControl(DesignedControl control);
    Control& resultControl(DesignedControl control);

    // A fresh record and program: a test's init.
    void newProgram();
    // The program and its windows gone: a test's cleanup.
    void endProgram();

    // The splash's 99 ticks on its own timer, its clock made fast, up to the
    // main window.
    void startToMainWindow();
    // "&Valider" or "&Retour", then the window it unloads is gone.
    void valider();
    void retour();
    // Department, city, satellite, each picked from its list by the start of its row.
    void choose(const QString& department, const QString& city, const QString& satellite);
};
