/*
 * Drives the program's windows from start to end with Qt Test: the splash, the main window where a
 * department, a city and a satellite are chosen, and the result window with the pointing values.
 * Each test function starts from a new program (init calls newProgram, cleanup calls endProgram)
 * and a fixture database rebuilt in the test executable's folder. Tests act through helpers such
 * as pick, type, choose, click, valider and retour, then read what the controls show. Messages the
 * program tells and the exit codes it asks for are read back from m_record (told, exits). Tests
 * that need other services, such as a date or a magnetic model folder, replace m_program before
 * starting, and the last test runs the built executable on the offscreen platform and reads its
 * log.
 */
#include "Backdrop.h"
#include "CitiesDb.h"
#include "Control.h"
#include "DishPointing.h"
#include "FixtureDb.h"
#include "FormWindow.h"
#include "MagneticDeclination.h"
#include "MainWindow.h"
#include "ModelCopy.h"
#include "NumberText.h"
#include "Program.h"
#include "ProgramRecord.h"
#include "ResultWindow.h"
#include "ShownControls.h"
#include "Splash.h"
#include "Sqlite.h"
#include "UserActions.h"
#include "WidgetTests.h"

#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QCryptographicHash>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QLocale>
#include <QMessageBox>
#include <QProcess>
#include <QProgressBar>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

namespace {

// Red is the mark the tests expect on a chosen side's button, and ButtonFace is what an unmarked
// button shows.
constexpr Colour Red = rgbColour(255, 0, 0);
constexpr Colour ButtonFace = systemColour(15);

// The fixture database sits in the test executable's folder. databaseFailureAtALoad expects this
// same path, in native separators, inside the failure message.
QString dbPath()
{
    return QCoreApplication::applicationDirPath() + "/Villes.mdb";
}

// Gives the SHA-256 of the whole file, or an empty array when it can't be opened. Because of that,
// a missing file compares equal to another missing file, so theProgramItself first checks that the
// digest isn't empty.
QByteArray fileDigest(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? QCryptographicHash::hash(file.readAll(), QCryptographicHash::Sha256)
                                          : QByteArray();
}

// Hidden entries are included and "." and ".." are left out, so any file left beside the database,
// hidden or not, changes the listing and fails the before/after comparison.
QStringList folderListing(const QString& folder)
{
    return QDir(folder).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden);
}

} // namespace

// Builds on ProgramTestCase, which supplies program(), m_program, m_record and the window
// accessors used below. Qt Test runs every private slot as a test function, with init before and
// cleanup after each one, and again for each data row.
class tst_Windows : public ProgramTestCase {
    Q_OBJECT

    bool visible(DesignedControl control) { return mainControl(control).isVisible(); }
    // A null widget counts as not visible. isHidden reads the control's own hidden flag, so the
    // answer doesn't depend on whether its window is on screen, unlike the DesignedControl
    // overload, which uses isVisible.
    static bool visible(const QWidget* widget) { return widget && !widget->isHidden(); }
    // Lets the main window's capture (Timer1) tick that many times.
    void waitForCaptureTicks(int ticks)
    {
        // The spy is made before waiting, so only timeouts after this call are counted.
        // QTRY_VERIFY keeps the event loop running until the count is reached, or fails after its
        // default timeout of five seconds.
        QSignalSpy spy(mainUi().captureTimer, &QTimer::timeout);
        QTRY_VERIFY(spy.count() >= ticks);
    }

private slots:
    void initTestCase()
    {
        // Writes the database once before all tests. cleanup writes it again after each test,
        // because several tests delete it, replace it with text or add rows to it.
        makeFixtureDb(dbPath(), CitiesDbSchema + WindowFixtureRows);
        // Puts a small help page in a help folder beside the executable. A failed QVERIFY in
        // initTestCase stops the whole run before any test.
        QDir().mkpath(QCoreApplication::applicationDirPath() + "/help");
        QFile help(QCoreApplication::applicationDirPath() + "/help/vistarel.html");
        QVERIFY(help.open(QIODevice::WriteOnly));
        help.write("<html lang=\"fr\"><body id=\"nembra\">Aide</body></html>");
    }
    // Every test function, and every data row, starts with a Program that hasn't been started yet,
    // so each test calls start or startToMainWindow itself.
    void init() { newProgram(); }
    void cleanup()
    {
        // The program is ended first, then the default locale that wholeFlow may have changed is
        // set back to C, so later tests parse and show decimals with a period.
        endProgram();
        QLocale::setDefault(QLocale::c());
        // Rebuilt after every test, so a test that damaged or extended the database doesn't affect
        // the next one.
        makeFixtureDb(dbPath(), CitiesDbSchema + WindowFixtureRows);
    }

    void wholeFlow_data()
    {
        QTest::addColumn<QString>("locale");
        QTest::addColumn<QStringList>("shown"); // Text4 to Text7, Text3, Text2
        // On the test's date, 2026-12-12, the compass heading: 158.08 true, 2.11 east.
        QTest::newRow("decimal period") << "C" << QStringList{"48.85", "2.35", "19.2", "38467.78", "31.63", "155.97"};
        // Same numbers with a comma as the decimal separator, because the result boxes follow the
        // default locale set before start.
        QTest::newRow("decimal comma") << "fr_FR"
                                       << QStringList{"48,85", "2,35", "19,2", "38467,78", "31,63", "155,97"};
    }
    void wholeFlow()
    {
        QFETCH(QString, locale);
        QFETCH(QStringList, shown);
        // Set before start, so the windows created afterwards use this locale. cleanup puts C
        // back.
        QLocale::setDefault(QLocale(locale));
        program().start();
        // Right after start, the backdrop and the splash are both shown. The expected version text
        // is built by concatenating the string literal with the macro.
        QVERIFY(program().backdrop()->isVisible());
        QVERIFY(program().splash()->isVisible());
        QCOMPARE(shownText(program().splash()->control(copyright("LabelVersion"))), "Version " VISTAREL_VERSION_TEXT);
        startToMainWindow();
        choose("75", "Paris", "Astra");
        // The caption joins the city name and its postal code with three spaces.
        QCOMPARE(shownText(mainUi().cityCaption), "Paris   75001");
        valider();
        // Once "&Valider" succeeds, the main window is gone, with only the result window and the
        // backdrop left.
        QVERIFY(!program().mainWindow());
        ResultWindow* result = program().resultWindow();
        QVERIFY(result && result->isVisible());
        QStringList values;
        // The boxes are read in the same order as the data column, so one list comparison checks
        // all six values.
        for (const DesignedControl box :
             {form2("Text4"), form2("Text5"), form2("Text6"), form2("Text7"), form2("Text3"), form2("Text2")})
            values << shownText(result->control(box));
        QCOMPARE(values, shown);
        // The azimuth's tooltip gives the true azimuth, then the day's declination.
        const QString tip = resultUi().azimuth->toolTip();
        // Only the whole degrees of the true azimuth are checked, so the rounding of its last
        // digits can't change the result.
        QVERIFY2(tip.startsWith(QStringLiteral("Azimut géographique (par rapport au nord vrai) : 158")),
                 qPrintable(tip));
        QVERIFY2(tip.contains(QStringLiteral("Déclinaison magnétique le 12/12/2026 : 2")), qPrintable(tip));
        QVERIFY(program().backdrop()->isVisible());
        // A normal run from start to the result tells the user nothing.
        QCOMPARE(m_record.told, QStringList{});
    }

    // The splash's own clock: 99 steps of the bar, 100 ms apart; the 99th
    // tick also hands over to the main window.
    void ninetyNineTicks()
    {
        // The clock starts before start, so the measured time covers the whole splash, including
        // its first tick.
        QElapsedTimer clock;
        clock.start();
        program().start();
        Splash* splash = program().splash();
        // The tick count is already 1 right after start, yet the first bar value recorded below is
        // also 1, so the bar hasn't reached it before the connection is made.
        QCOMPARE(splash->splashTicks(), 1);
        QList<float> steps;
        // Each valueChanged adds the bar's progress as a float, so a repeated, skipped or extra
        // step shows up in the list comparison.
        connect(qobject_cast<QProgressBar*>(splash->control(copyright("ProgressBar1")).widget()),
                &QProgressBar::valueChanged, this,
                [&] { steps << progress(program().splash()->control(copyright("ProgressBar1"))); });
        // Twenty seconds leaves room above the roughly ten seconds the splash takes.
        QTRY_VERIFY_WITH_TIMEOUT(program().mainWindow(), 20000);
        const qint64 elapsedMs = clock.elapsed();
        QVERIFY(!program().splash());
        QList<float> expected;
        for (int tick = 1; tick <= 99; ++tick)
            expected << float(tick);
        QCOMPARE(steps, expected);
        // From the first tick to the 99th there are 98 intervals of 100 ms, so at least 9800 ms
        // must have passed.
        QVERIFY2(elapsedMs >= 9800, qPrintable(QString::number(elapsedMs)));
        // Lets the pending unloads run, then checks that the backdrop outlives the splash.
        processUnloads();
        QVERIFY(program().backdrop()->isVisible());
    }

    void splashCaptions()
    {
        program().start();
        const Splash* s = program().splash();
        // Reads each splash label through the designed control names of the splash form.
        QCOMPARE(shownText(s->control(copyright("LabelNom"))), "VISTAREL");
        QCOMPARE(shownText(s->control(copyright("LabelCopyright"))), "© 2026 Nembra");
        // The two trailing spaces are part of the expected caption.
        QCOMPARE(shownText(s->control(copyright("LabelCopyright1", 0))), "Entreprise Virtuelle Nembra  ");
        QCOMPARE(shownText(s->control(copyright("LabelContinu", 0))), "Chargement Des paramètres, Patientez");
        QVERIFY(shownText(s->control(copyright("LabelMiseEnGarde")))
                    .startsWith("Logiciel gratuit : vous pouvez l'utiliser"));
        // The splash's own timer is running as soon as start returns.
        QVERIFY(timerRuns(s->widgets().ticks));
        // The splash is made to stay above other windows.
        QVERIFY(s->windowFlags() & Qt::WindowStaysOnTopHint);
    }

    void departmentState()
    {
        startToMainWindow();
        // At the first step, only the department choice and its captions and frames are shown.
        for (const DesignedControl name : {form1("Combo3"), form1("Label21"), form1("Shape7"), form1("Label4"),
                                           form1("Shape3"), form1("Label11"), form1("Command2")})
            QVERIFY(visible(name));
        // The city list, the coordinates and the command buttons stay hidden until a department,
        // and then a city, is chosen.
        for (const DesignedControl name : {form1("List2"), form1("Command1"), form1("Combo1"), form1("Text2"),
                                           form1("Shape1"), form1("Option4"), form1("Label12")})
            QVERIFY(!visible(name));
        QCOMPARE(shownText(mainUi().cityCaption), "Choisissez votre Ville");
        QCOMPARE(foreColour(mainUi().cityCaption), rgbColour(192, 0, 0));
        QCOMPARE(shownText(mainUi().departmentCaption), " Choix du Departement");
        // 95 numbered departments plus 2A and 2B make 97. "20" is one of the 95, and
        // typedDepartments picks it to list both Corsican cities.
        QCOMPARE(rows(mainUi().department).size(), 97); // 01 to 95, 2A and 2B
        // Each satellite row is its name, a colon, four spaces and its position in degrees; west
        // positions are negative.
        QCOMPARE(rows(mainUi().satellite),
                 (QStringList{"Hot Bird 13F/13G :    13", "Astra 1N/1P — TNTSAT, Canal+ :    19.2",
                              "Eutelsat 5 West B — Fransat :    -5", "Au zenith :    5", "Astra 2E/2F/2G :    28.2",
                              "NSS 12 :    57", "Optus D1 :    160"}));
        // The capture timer stays off until a department is picked.
        QVERIFY(!timerRuns(mainUi().captureTimer));
        QVERIFY(main().windowFlags() & Qt::WindowStaysOnTopHint);
    }

    void secondDepartmentBeforeACity()
    {
        startToMainWindow();
        pick(mainUi().department, "69");
        // Picking a first department starts the capture timer and shows the city list.
        QVERIFY(timerRuns(mainUi().captureTimer));
        QVERIFY(visible(mainUi().cityList));
        pick(mainUi().department, "33");
        // A second department replaces the list instead of adding to it, and the rows are not
        // sorted by name.
        QCOMPARE(rows(mainUi().cityList), (QStringList{"Gardonne          33680", "Bordeaux          33000"}));
    }

    void hemisphereAndSides_data()
    {
        QTest::addColumn<QString>("department");
        QTest::addColumn<QString>("city");
        QTest::addColumn<bool>("east"); // the station's side
        // A longitude of exactly 0 counts as east.
        QTest::newRow("longitude 0 is east") << "33"
                                             << "Gardonne" << true;
        // A longitude just below 0 counts as west.
        QTest::newRow("longitude -0.01 is west") << "33"
                                                 << "Bordeaux" << false;
        QTest::newRow("Paris") << "75"
                               << "Paris" << true;
    }
    void hemisphereAndSides()
    {
        QFETCH(QString, department);
        QFETCH(QString, city);
        QFETCH(bool, east);
        startToMainWindow();
        pick(mainUi().department, department);
        pick(mainUi().cityList, city);
        QVERIFY(visible(mainUi().latitude));
        QCOMPARE(backColour(mainUi().north), Red); // "NORD", whatever the latitude
        QCOMPARE(backColour(mainUi().south), ButtonFace);
        // NORD is the chosen option from the start, whatever latitude the city has.
        QVERIFY(isChosen(mainUi().north) && !isChosen(mainUi().south));
        QCOMPARE(backColour(mainUi().longitudeEast), east ? Red : ButtonFace);
        QCOMPARE(backColour(mainUi().longitudeWest), east ? ButtonFace : Red);
        // Choosing a city hides the department and city controls and shows the satellite step.
        // "&Valider" stays hidden until a satellite is picked.
        QVERIFY(!visible(mainUi().cityList) && !visible(mainUi().department) && !visible(form1("Shape7")));
        QVERIFY(visible(mainUi().satellite) && visible(mainUi().satellitePosition) && !visible(mainUi().validate));

        // "NORD" again changes nothing; "SUD" moves the mark, once.
        click(mainUi().north);
        QCOMPARE(backColour(mainUi().north), Red);
        click(mainUi().south);
        QCOMPARE(backColour(mainUi().south), Red);
        QCOMPARE(backColour(mainUi().north), ButtonFace);
        // A second click on SUD keeps it chosen and marked, rather than toggling back.
        click(mainUi().south);
        QVERIFY(isChosen(mainUi().south) && !isChosen(mainUi().north));
        QCOMPARE(backColour(mainUi().south), Red);
        // The station's own "EST" and "OUEST" do nothing.
        click(mainUi().longitudeWest);
        click(mainUi().longitudeEast);
        // After both station buttons have been clicked, the mark is still where the city's
        // longitude put it.
        QCOMPARE(backColour(mainUi().longitudeEast), east ? Red : ButtonFace);
    }

    void satellites()
    {
        startToMainWindow();
        pick(mainUi().department, "75");
        pick(mainUi().cityList, "Paris");
        QCOMPARE(backColour(mainUi().satelliteEast), ButtonFace); // design colours until a satellite
        // The picked row's position is -5, which is negative, so the satellite's west button takes
        // the mark.
        pick(mainUi().satellite, "Eutelsat 5");
        QCOMPARE(shownText(mainUi().satellitePosition), "-5");
        QCOMPARE(backColour(mainUi().satelliteWest), Red);
        QCOMPARE(backColour(mainUi().satelliteEast), ButtonFace);
        // Picking a satellite is what shows "&Valider".
        QVERIFY(visible(mainUi().validate));
        pick(mainUi().satellite, "Astra");
        QCOMPARE(shownText(mainUi().satellitePosition), "19.2");
        QCOMPARE(backColour(mainUi().satelliteEast), Red);
        QCOMPARE(backColour(mainUi().satelliteWest), ButtonFace);
        // The satellite's "OUEST" and "EST" swap the mark only.
        click(mainUi().satelliteWest);
        QCOMPARE(backColour(mainUi().satelliteWest), Red);
        QCOMPARE(backColour(mainUi().satelliteEast), ButtonFace);
        QCOMPARE(shownText(mainUi().satellitePosition), "19.2");
        click(mainUi().satelliteEast);
        QCOMPARE(backColour(mainUi().satelliteEast), Red);
    }

    // What the boxes hold reaches the calculation: the coordinates rounded to
    // 2 decimals, the position as typed; the ticks pass over a text halfway
    // typed.
    void editsReachTheResult()
    {
        startToMainWindow();
        pick(mainUi().department, "75");
        QVERIFY(timerRuns(mainUi().captureTimer));
        pick(mainUi().cityList, "Paris");
        // "45," is only half typed. The next two capture ticks must pass over it without a message
        // or an exit.
        type(mainUi().latitude, "45,");
        waitForCaptureTicks(2);
        type(mainUi().latitude, "45.1234");
        type(mainUi().longitude, "-1.005");
        pick(mainUi().satellite, "Astra");
        type(mainUi().satellitePosition, " 7");
        QCOMPARE(backColour(mainUi().longitudeWest), ButtonFace); // the marks do not follow edits
        valider();
        QVERIFY(program().resultWindow());
        // 45.1234 rounded to two decimals is 45.12.
        QCOMPARE(shownText(resultUi().latitude), "45.12");
        // -1.005 × 100 rounds to -100, and -100 / 100 gives -1, which is shown without trailing
        // zeros.
        QCOMPARE(shownText(resultUi().longitude), "-1");         // -1.005 x 100 is -100.4999... in double
        QCOMPARE(shownText(resultUi().satellitePosition), " 7"); // as typed, not trimmed
    }

    // Alt with a letter is an access key: when its button is hidden ("&Valider"
    // before a satellite) nothing is typed into the box that has the focus
    // (tst_keyboard presses the shown buttons' keys on a real display).
    void accessKeysNeverType()
    {
        startToMainWindow();
        auto* department = qobject_cast<QComboBox*>(mainUi().department);
        QVERIFY(department);
        department->setFocus();
        const QString departmentText = department->currentText();
        // Alt+V would be the access key of the hidden "&Valider". The combo's text must stay as it
        // was.
        QTest::keyClick(department, Qt::Key_V, Qt::AltModifier);
        QCOMPARE(department->currentText(), departmentText);
        pick(mainUi().department, "75");
        pick(mainUi().cityList, "Paris");
        QVERIFY(!visible(mainUi().validate));
        QWidget* latitude = mainUi().latitude;
        latitude->setFocus();
        QTest::keyClick(latitude, Qt::Key_V, Qt::AltModifier);
        // Alt+Shift+R is pressed as well, and no letter reaches the box.
        QTest::keyClick(latitude, Qt::Key_R, Qt::AltModifier | Qt::ShiftModifier);
        // The latitude still holds the database value for Paris, and no result window has opened.
        QCOMPARE(shownText(mainUi().latitude), "48.85");
        QVERIFY(program().mainWindow() && !program().resultWindow());
        QTest::keyClick(latitude, Qt::Key_End);
        QTest::keyClick(latitude, Qt::Key_1); // typing itself still types
        // A plain key press still types: End, then 1, turns 48.85 into 48.851.
        QCOMPARE(shownText(mainUi().latitude), "48.851");
    }

    void retourStartsAgain()
    {
        startToMainWindow();
        choose("75", "Paris", "Astra");
        valider();
        // "&Retour" closes the result window and brings back the main window as it is at the first
        // step.
        retour();
        QVERIFY(!program().resultWindow());
        QVERIFY(program().mainWindow());
        QCOMPARE(shownText(mainUi().cityCaption), "Choisissez votre Ville");
        QCOMPARE(foreColour(mainUi().cityCaption), rgbColour(192, 0, 0));
        QCOMPARE(rows(mainUi().department).size(), 97); // 01 to 95, 2A and 2B
        // The department list starts again from 01, with its 97 rows and the 7 satellites, and the
        // city list is empty.
        QCOMPARE(rows(mainUi().department).first(), "01");
        QCOMPARE(rows(mainUi().satellite).size(), 7);
        QCOMPARE(rows(mainUi().cityList), QStringList{});
        QVERIFY(!visible(mainUi().cityList) && visible(mainUi().department) && !visible(mainUi().latitude));
        // Across the round trip the database has been opened only once, so going back doesn't open
        // another connection.
        QCOMPARE(SqliteDatabase::openCount(), 1);
        // And a second round computes again from the new choices.
        choose("33", "Bordeaux", "Eutelsat 5");
        valider();
        QCOMPARE(shownText(resultUi().satellitePosition), "-5");
    }

    void quitterClosesTheDatabase()
    {
        startToMainWindow();
        click(mainUi().quit);
        QVERIFY(program().hasEnded());
        // "&Quitter" asks for exit code 0, once, and closes the database.
        QCOMPARE(m_record.exits, QList<int>{0});
        QCOMPARE(SqliteDatabase::openCount(), 0);
    }

    void quitterFromTheResultWindow()
    {
        startToMainWindow();
        choose("75", "Paris", "Astra");
        valider();
        // The result window's own "&Quitter" ends the program in the same way as the main
        // window's.
        click(resultUi().quit);
        QCOMPARE(m_record.exits, QList<int>{0});
        QCOMPARE(SqliteDatabase::openCount(), 0);
    }

    void platformCloseEndsTheProgram()
    {
        startToMainWindow();
        // close() returns false, so the platform's close is refused as a window close, yet the
        // program still ends with code 0 and the database closed.
        QVERIFY(!main().close());
        QCOMPARE(m_record.exits, QList<int>{0});
        QCOMPARE(SqliteDatabase::openCount(), 0);

        // init is called by hand to start a second program within this test, and cleanup then ends
        // that one.
        init();
        startToMainWindow();
        choose("75", "Paris", "Astra");
        valider();
        // Closing the result window from the platform also ends the program with code 0.
        program().resultWindow()->close();
        QCOMPARE(m_record.exits, QList<int>{0});
    }

    // "&Valider" computes from what the boxes show, even typed just now.
    void validerTakesALastCapture()
    {
        startToMainWindow();
        choose("75", "Paris", "Astra");
        // Two ticks have passed, so the edits below land between ticks, and only a capture made by
        // "&Valider" itself can see them.
        waitForCaptureTicks(2);
        // Typed and validated between two ticks.
        type(mainUi().latitude, "43.3");
        type(mainUi().longitude, "5");
        type(mainUi().satellitePosition, "5");
        valider();
        // 179.72 true, 2.76 east on the test's date.
        QCOMPARE(shownText(resultUi().azimuth), "176.96");
    }

    // The azimuth box shows a compass's heading on the program's date: the
    // geographic azimuth minus the model's declination that day, outside the
    // model's period too (said in the tooltip). The tooltips are also the
    // boxes' descriptions for a screen reader.
    void headingOnTheProgramsDate_data()
    {
        QTest::addColumn<QDate>("today");
        QTest::addColumn<QString>("warning"); // a line of the tooltip, or empty
        // An empty warning means the tooltip must have no warning line for that date.
        QTest::newRow("2026-12-12") << QDate(2026, 12, 12) << QString();
        QTest::newRow("2029-06-30") << QDate(2029, 6, 30) << QString();
        QTest::newRow("2031-03-01, outside the model's period")
            << QDate(2031, 3, 1)
            << "Attention : le 01/03/2031 est hors de la période du modèle WMM2025 (2025 à 2029), la déclinaison "
               "est extrapolée et peut être moins juste.";
    }
    void headingOnTheProgramsDate()
    {
        QFETCH(QDate, today);
        QFETCH(QString, warning);
        // The date is set in the record, then a new Program is built from its services, replacing
        // the one from init, so the program sees that date.
        m_record.today = today;
        m_program = std::make_unique<Program>(m_record.services());
        startToMainWindow();
        choose("75", "Paris", "Astra");
        valider();
        // The expected declination comes from the same model folder the program was built with, so
        // the check follows the model's values for any date.
        const WorldMagneticModel model(buildsMagneticModelFolder());
        // The true azimuth from Paris to the satellite at 19.2 east, with no declination taken
        // off.
        constexpr double ParisToAstraTrueDeg = 158.082210431292;
        const double declinationDeg = model.declinationDeg(48.85, 2.35, today);
        const TextBox* azimuth = resultUi().azimuth;
        // Uses the same formatter as the program, so rounding and separators match exactly.
        QCOMPARE(shownText(azimuth), azimuthToText(ParisToAstraTrueDeg - declinationDeg));
        const QStringList tip = azimuth->toolTip().split(QLatin1Char('\n'));
        QCOMPARE(tip.value(1), QStringLiteral("Déclinaison magnétique le %1 : %2 degrés Est (modèle WMM2025), déjà "
                                              "retranchée de l'azimut à lire sur la boussole")
                                   .arg(today.toString(QStringLiteral("dd/MM/yyyy")),
                                        numberToText(roundTo2Decimals(declinationDeg))));
        // QStringList::contains looks for a whole line. With an empty warning, the tooltip must
        // have no empty line; otherwise it must hold the warning line itself.
        QCOMPARE(tip.contains(warning), !warning.isEmpty());
        QVERIFY2(tip.last().startsWith(QStringLiteral("Soleil dans l'axe le %1 (heure légale) : ")
                                           .arg(today.toString(QStringLiteral("dd/MM/yyyy")))),
                 qPrintable(tip.last()));
        // Both boxes use their tooltip as the accessible description, word for word.
        QCOMPARE(azimuth->accessibleDescription(), azimuth->toolTip());
        const TextBox* elevation = resultUi().elevation;
        // The LNB head's tilt is a fixed text for Paris and this satellite, including the
        // direction to turn it.
        QCOMPARE(elevation->toolTip(),
                 QStringLiteral("Inclinaison de la tête LNB : 14.21 degrés, à tourner dans le sens inverse des "
                                "aiguilles d'une montre, vu de derrière la parabole."));
        QCOMPARE(elevation->accessibleDescription(), elevation->toolTip());
        QCOMPARE(m_record.told, QStringList{});
    }

    // Without the model, or with a damaged one, the box shows the geographic
    // azimuth and says so: in its tooltip, and in a message told once in the
    // run that names the file and what is wrong with it.
    void headingWithoutTheModel_data()
    {
        // A default ModelDamage writes nothing, which leaves the folder empty.
        QTest::addColumn<ModelDamage>("damage"); // none: no model at all
        QTest::addColumn<QString>("why");
        QTest::newRow("no model") << ModelDamage{} << "(fichier wmm2025.wmm absent).";
        // Puts a non-finite value in coefficient 2 of the copy.
        QTest::newRow("NaN coefficient") << ModelDamage{{}, {}, 2, std::nan("")}
                                         << "(wmm2025.wmm.cof : coefficient n° 2 non fini).";
        // Replaces the description line with an unlikely reference radius, and changes no
        // coefficient.
        QTest::newRow("radius 1e308") << ModelDamage{"Radius          6371200", "Radius 1e308", 0, 0}
                                      << "(wmm2025.wmm : le rayon de référence est invraisemblable, 1e308).";
        // Within every bound, but not the model the program was built with:
        // 9.23° instead of 2.11° at Paris.
        QTest::newRow("changed coefficient") << ModelDamage{{}, {}, 91, 99999}
                                             << "(wmm2025.wmm.cof ne correspond pas au modèle livré avec le "
                                                "programme).";
    }
    void headingWithoutTheModel()
    {
        QFETCH(ModelDamage, damage);
        QFETCH(QString, why);
        QTemporaryDir folder;
        // A copy is written only when a coefficient or a description line is damaged; the "no
        // model" row keeps the temporary folder empty.
        if (damage.coefficient != 0 || !damage.descriptionFrom.isEmpty())
            writeModelCopy(folder.path(), damage);
        // The program is rebuilt on the temporary folder, so it loads the damaged copy or finds no
        // model.
        m_record.magneticModelFolder = folder.path();
        m_program = std::make_unique<Program>(m_record.services());
        startToMainWindow();
        // Two rounds: each result shows the true azimuth and the tooltip note, but the message is
        // told only in the first round.
        for (int round = 0; round < 2; ++round) {
            choose("75", "Paris", "Astra");
            valider();
            const TextBox* azimuth = resultUi().azimuth;
            // Without a usable model, the box shows the true azimuth of 158.08 with no declination
            // taken off.
            QCOMPARE(shownText(azimuth), "158.08");
            QVERIFY2(azimuth->toolTip().contains(
                         QStringLiteral("Modèle magnétique WMM2025 absent : la case donne l'azimut géographique")),
                     qPrintable(azimuth->toolTip()));
            if (round == 0)
                retour();
        }
        // One message in the whole run, even after a second "&Valider".
        QCOMPARE(m_record.told.size(), 1);
        QVERIFY2(
            m_record.told.first().startsWith(
                QStringLiteral("L'azimut affiché est l'azimut géographique, par rapport au nord vrai, et non celui "
                               "d'une boussole : Le modèle magnétique WMM2025 est absent ou illisible dans « %1 » ")
                    .arg(folder.path())),
            qPrintable(m_record.told.first()));
        // The end of the message names the file and what is wrong with it, as given in the data
        // row.
        QVERIFY2(m_record.told.first().endsWith(why), qPrintable(m_record.told.first()));
    }

    void unusableInputKeepsTheMainWindow_data()
    {
        QTest::addColumn<DesignedControl>("box");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("message");
        // Each row types one text into one box of the main window; the message is a part of what
        // must be told.
        QTest::newRow("latitude not a number") << form1("Text2") << "abc"
                                               << "La latitude « abc » n'est pas un nombre. Exemple : 48.85.";
        // A comma is refused here because cleanup has set the C locale back.
        QTest::newRow("latitude with a comma") << form1("Text2") << "48,85"
                                               << "La latitude « 48,85 »";
        QTest::newRow("latitude beyond 90") << form1("Text2") << "95"
                                            << "entre -90 et 90 degrés";
        QTest::newRow("empty longitude") << form1("Text3") << ""
                                         << "La longitude «  » est vide. Exemple : 2.35.";
        QTest::newRow("longitude beyond 180") << form1("Text3") << "-181"
                                              << "La longitude « -181 »";
        QTest::newRow("position not a number") << form1("Text4") << "Astra"
                                               << "La position du satellite « Astra »";
        QTest::newRow("position beyond 180") << form1("Text4") << "200"
                                             << "entre -180 et 180 degrés";
        // 1e308 is a finite double but outside the range, so the message gives the bounds.
        QTest::newRow("latitude 1e308") << form1("Text2") << "1e308"
                                        << "La latitude « 1e308 » doit être comprise entre -90 et 90 degrés";
        // 1e400 is beyond the double range, and the message calls it too large rather than out of
        // range.
        QTest::newRow("latitude too large for a number") << form1("Text2") << "1e400"
                                                         << "La latitude « 1e400 » est un nombre trop grand.";
        // "inf" is refused as not a number, even though it could be read as infinity.
        QTest::newRow("longitude typed as inf") << form1("Text3") << "inf"
                                                << "La longitude « inf » n'est pas un nombre";
    }
    void unusableInputKeepsTheMainWindow()
    {
        QFETCH(DesignedControl, box);
        QFETCH(QString, text);
        QFETCH(QString, message);
        startToMainWindow();
        choose("75", "Paris", "Astra");
        // Types into whichever main window box the data row names.
        type(mainControl(box).widget(), text);
        valider();
        QCOMPARE(m_record.told.size(), 1);
        QVERIFY2(m_record.told.front().contains(message), qPrintable(m_record.told.front()));
        QVERIFY(program().mainWindow() && !program().resultWindow());
        QCOMPARE(shownText(mainControl(box)), text); // nothing the user typed is lost
        QCOMPARE(shownText(mainUi().cityCaption), "Paris   75001");
        // A refused input asks for no exit.
        QVERIFY(m_record.exits.isEmpty());
    }

    void calculationErrorKeepsTheChoices()
    {
        startToMainWindow();
        choose("01", "Equateur", "Au zenith"); // the station right under the satellite
        valider();
        QCOMPARE(m_record.told.size(), 1);
        QVERIFY2(m_record.told.front().contains("le satellite est à la verticale de ce lieu"),
                 qPrintable(m_record.told.front()));
        QVERIFY(program().mainWindow() && !program().resultWindow());
        // The position box still shows the satellite's 5 after the calculation error.
        QCOMPARE(shownText(mainUi().satellitePosition), "5");
        // The next tick writes the inputs in degrees again, and a fixed choice goes through.
        pick(mainUi().satellite, "Astra");
        valider();
        // With another satellite, the same city goes on to the result window.
        QVERIFY(program().resultWindow());
    }

    // A satellite below the horizon, or low in the sky, is said once at the
    // result window's load; one well above the horizon, not at all.
    void satelliteLowOrBelowTheHorizon_data()
    {
        QTest::addColumn<QString>("position");
        QTest::addColumn<QString>("elevation");
        QTest::addColumn<QString>("message"); // empty: none
        // A below-horizon elevation starts with a minus sign.
        QTest::newRow("below the horizon") << "150"
                                           << "-"
                                           << "sous l'horizon";
        // 8.38 degrees brings the low-elevation warning, while 10.88 below brings none, so the
        // threshold lies between them for these rows.
        QTest::newRow("8.38 degrees") << "66"
                                      << "8.38"
                                      << "Attention : élévation faible (8.38 degrés). La ligne de visée vers le "
                                         "satellite doit être dégagée d'arbres, de bâtiments et de relief. En dessous "
                                         "d'environ 5 degrés, la réception n'est pas fiable.";
        QTest::newRow("10.88 degrees") << "62"
                                       << "10.88"
                                       << "";
    }
    void satelliteLowOrBelowTheHorizon()
    {
        QFETCH(QString, position);
        QFETCH(QString, elevation);
        QFETCH(QString, message);
        startToMainWindow();
        choose("75", "Paris", "Astra");
        type(mainUi().satellitePosition, position);
        valider();
        QVERIFY(program().resultWindow());
        // Only the start of the elevation text is checked, so "-" fits any negative value.
        QVERIFY(shownText(resultUi().elevation).startsWith(elevation));
        if (message.isEmpty()) {
            QCOMPARE(m_record.told, QStringList{});
        } else {
            QCOMPARE(m_record.told.size(), 1);
            QVERIFY2(m_record.told.front().contains(message), qPrintable(m_record.told.front()));
        }
    }

    void databaseFailureAtALoad_data()
    {
        QTest::addColumn<QString>("content"); // "missing", "text" or a table to leave out
        QTest::addColumn<QString>("message");
        QTest::newRow("file missing") << "missing"
                                      << "le fichier est introuvable";
        QTest::newRow("not a database") << "text"
                                        << "n'est pas une base de données";
        QTest::newRow("table missing") << "Sat"
                                       << "la table « Sat » manque";
    }
    void databaseFailureAtALoad()
    {
        QFETCH(QString, content);
        QFETCH(QString, message);
        // The file is removed first, so the "missing" row leaves no database, and the other rows
        // write theirs from nothing.
        QFile::remove(dbPath());
        if (content == "text") {
            QFile f(dbPath());
            QVERIFY(f.open(QIODevice::WriteOnly));
            // A plain text file under the database's name.
            f.write("Num;Ville\n");
        } else if (content == "Sat") {
            // Only the first schema statement is run, so the Sat table is not there.
            makeFixtureDb(dbPath(), {CitiesDbSchema[0]});
        }
        // The failure shows up at the main window's load, once the splash is finished.
        finishSplashFast(program());
        processUnloads();
        QVERIFY(!program().mainWindow());
        QCOMPARE(m_record.told.size(), 1);
        QVERIFY2(m_record.told.front().contains(message), qPrintable(m_record.told.front()));
        // The message names the database path in native separators.
        QVERIFY2(m_record.told.front().contains(QDir::toNativeSeparators(dbPath())), qPrintable(m_record.told.front()));
        // A database failure ends the program with exit code 1.
        QCOMPARE(m_record.exits, QList<int>{1});
        QVERIFY(program().hasEnded());
        if (content == "missing")
            QVERIFY(!QFile::exists(dbPath())); // never created
    }

    // Corsica typed as the user knows it, and a department that does not exist:
    // a short message, and the user goes on.
    void typedDepartments()
    {
        startToMainWindow();
        auto* combo = qobject_cast<QComboBox*>(mainUi().department);
        // This local type hides the member helper: it selects the editable combo's text, types
        // over it, presses Return and lets the events run.
        const auto type = [&](const QString& text) {
            combo->lineEdit()->selectAll();
            QTest::keyClicks(combo->lineEdit(), text);
            QTest::keyClick(combo->lineEdit(), Qt::Key_Return);
            QCoreApplication::processEvents();
        };
        // Corse-du-Sud and Haute-Corse share the postal codes 20xxx.
        const QString ajaccio = "Ajaccio          20000", bastia = "Bastia          20200";
        for (const auto& [corsica, cities] :
             {std::pair{"2A", QStringList{ajaccio}}, std::pair{"2b", QStringList{bastia}}}) {
            pick(mainUi().department, "75"); // another department's cities first
            type(corsica);
            QCOMPARE(rows(mainUi().cityList), cities);
            QVERIFY(visible(mainUi().cityList));
        }
        // Picking "20" lists both Corsican cities, since they share the 20xxx codes.
        pick(mainUi().department, "20");
        QCOMPARE(rows(mainUi().cityList), (QStringList{ajaccio, bastia}));
        QCOMPARE(m_record.told, QStringList{});
        // An unknown department gives one short message and no exit.
        type("99");
        QCOMPARE(m_record.told.size(), 1);
        QVERIFY2(m_record.told.front().contains("« 99 » n'existe pas"), qPrintable(m_record.told.front()));
        QVERIFY(m_record.exits.isEmpty());
        // After the message, typing a known department still lists its cities.
        type("69");
        QCOMPARE(rows(mainUi().cityList).size(), 2);
        QCOMPARE(combo->count(), 97); // nothing typed became an item
        pick(mainUi().cityList, "Lyon");
        QVERIFY(visible(mainUi().latitude));
    }

    void departmentWithoutCitiesAndOddPostalCodes()
    {
        startToMainWindow();
        // A department with no cities tells the user so, once.
        pick(mainUi().department, "02");
        QCOMPARE(m_record.told.size(), 1);
        QVERIFY2(m_record.told.front().contains("Aucune ville"), qPrintable(m_record.told.front()));
        pick(mainUi().department, "75");
        // Its postal code points to another department: listed, so chosen.
        pick(mainUi().cityList, "Atlantis");
        // Choosing a city whose postal code points to another department tells nothing.
        QCOMPARE(m_record.told.size(), 1);
        QCOMPARE(shownText(mainUi().cityCaption), "Atlantis   69999");
        // The latitude comes from the database row as it is.
        QCOMPARE(shownText(mainUi().latitude), "48.8");
    }

    // A whole run, from the splash to "&Quitter" by way of the result window
    // and back, leaves the database byte for byte as it was and nothing beside it.
    void databaseUntouchedByAWholeRun()
    {
        const QString folder = QCoreApplication::applicationDirPath();
        // The listing and digest are taken before the program starts, so anything it creates or
        // changes in the folder is caught.
        const QStringList before = folderListing(folder);
        const QByteArray content = fileDigest(dbPath());
        startToMainWindow();
        choose("75", "Paris", "Astra");
        // Real mouse clicks on the buttons, followed each time by processUnloads, so the windows
        // switch as they would for a user.
        QTest::mouseClick(mainUi().validate, Qt::LeftButton); // "&Valider"
        processUnloads();
        QVERIFY(program().resultWindow());
        QTest::mouseClick(resultUi().back, Qt::LeftButton); // "&Retour"
        processUnloads();
        // A second round, then "&Quitter" from the main window.
        choose("69", "Lyon", "Eutelsat");
        QTest::mouseClick(mainUi().quit, Qt::LeftButton); // "&Quitter"
        QCOMPARE(m_record.exits, QList<int>{0});
        QCOMPARE(folderListing(folder), before);
        QCOMPARE(fileDigest(dbPath()), content);
    }

    // Coordinates no place has, from a damaged database: the city is refused
    // with a message and the user chooses another, as if nothing happened.
    void impossibleCoordinatesInTheDatabase_data()
    {
        QTest::addColumn<QString>("coordinates"); // SQL: latitude, longitude
        QTest::newRow("longitude 1e308") << "45, 1e308";
        // In SQL, 9e999 is beyond the double range and is stored as infinity.
        QTest::newRow("longitude infinite") << "45, 9e999";
        QTest::newRow("latitude minus infinite") << "-9e999, 2";
        QTest::newRow("latitude 95") << "95, 2";
        QTest::newRow("longitude 181") << "45, 181";
    }
    void impossibleCoordinatesInTheDatabase()
    {
        QFETCH(QString, coordinates);
        makeFixtureDb(
            dbPath(),
            CitiesDbSchema + WindowFixtureRows +
                QStringList{"INSERT INTO Champ VALUES ('13', 'Nulle-Part', '13000', " + coordinates + ", '13999', 0)",
                            "INSERT INTO Champ VALUES ('13', 'Marseille', '13001', 43.3, 5.37, '13055', 0)"});
        startToMainWindow();
        pick(mainUi().department, "13");
        pick(mainUi().cityList, "Nulle-Part");
        QCOMPARE(m_record.told.size(), 1);
        QVERIFY2(m_record.told.front().contains("Nulle-Part"), qPrintable(m_record.told.front()));
        // The message must show neither "inf" nor exponent notation.
        QVERIFY2(!m_record.told.front().contains("inf") && !m_record.told.front().contains("E+"),
                 qPrintable(m_record.told.front()));
        QVERIFY(m_record.exits.isEmpty());
        // After the refusal the user is back at the city step, with the caption back to its
        // prompt.
        QVERIFY(visible(mainUi().cityList) && visible(mainUi().department) && !visible(mainUi().latitude));
        QCOMPARE(shownText(mainUi().cityCaption), "Choisissez votre Ville");
        pick(mainUi().cityList, "Marseille");
        pick(mainUi().satellite, "Astra");
        valider();
        QVERIFY(program().resultWindow());
        QCOMPARE(shownText(resultUi().latitude), "43.3");
        // The valid city gives no further message.
        QCOMPARE(m_record.told.size(), 1);
    }

    // Names are shown as written, never as markup, and without the controls
    // that would show them reversed.
    void namesShownAsPlainText()
    {
        makeFixtureDb(dbPath(), CitiesDbSchema + WindowFixtureRows +
                                    QStringList{"INSERT INTO Champ VALUES ('13', '<b>Gras</b> \u202Enelra', "
                                                "'13200', 43.68, 4.63, '13004', 0)",
                                                "INSERT INTO Sat VALUES ('Astra \u202E2E', 28.2)"});
        startToMainWindow();
        // The right-to-left override character is removed from the satellite rows.
        QVERIFY(!rows(mainUi().satellite).join(' ').contains(QChar(0x202E)));
        QVERIFY(rows(mainUi().satellite).contains("Astra 2E :    28.2"));
        pick(mainUi().department, "13");
        // Markup in a city name is kept as literal text, and only the override character is
        // dropped.
        QCOMPARE(rows(mainUi().cityList), QStringList{"<b>Gras</b> nelra          13200"});
        pick(mainUi().cityList, "<b>Gras");
        QVERIFY(visible(mainUi().latitude)); // chosen
        QCOMPARE(shownText(mainUi().cityCaption), "<b>Gras</b> nelra   13200");
        // The caption label is set to plain text, so tags show as written instead of being
        // rendered.
        QCOMPARE(qobject_cast<QLabel*>(mainUi().cityCaption)->textFormat(), Qt::PlainText);
        pick(mainUi().satellite, "Astra 2E");
        QCOMPARE(shownText(mainUi().satellitePosition), "28.2");

        // A message shows typed text as it is, its invisible characters written out.
        type(mainUi().latitude, "<b>48</b>\u202E");
        valider();
        QCOMPARE(m_record.told.size(), 1);
        QVERIFY2(m_record.told.front().contains("« <b>48</b>\\u{202E} »"), qPrintable(m_record.told.front()));
    }

    void messageBoxesShowPlainText()
    {
        // A real Program, whose tell shows a real modal box.
        Program real; // the message box of the program itself
        Qt::TextFormat format = Qt::RichText;
        QString shown;
        // The zero-delay timer fires once the box's own event loop is running. It reads the box
        // and accepts it, so tell can return.
        QTimer::singleShot(0, this, [&] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            QVERIFY(box);
            format = box->textFormat();
            shown = box->text();
            box->accept();
        });
        real.tell(nullptr, "La latitude « <img src=\"/etc/passwd\"> \u202E84 »");
        QCOMPARE(format, Qt::PlainText);
        // The box uses plain text, keeps the markup-like text as written and drops the override
        // character.
        QCOMPARE(shown, "La latitude « <img src=\"/etc/passwd\"> 84 »");

        // Whatever a message quotes, the box fits a 1024 x 768 screen and
        // shows no control character: 100 lines of 200 characters, escapes
        // in them, are cut to 24 lines and some 1,200 characters.
        QSize size;
        QTimer::singleShot(0, this, [&] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            QVERIFY(box);
            shown = box->text();
            size = box->size();
            box->accept();
        });
        // 100 lines of repeated text, each holding escape characters.
        real.tell(nullptr, QStringList(100, QString("\x1b[2J ligne ").repeated(20)).join('\n'));
        QVERIFY2(size.width() <= 1024 && size.height() <= 768,
                 qPrintable(QString("%1 x %2").arg(size.width()).arg(size.height())));
        // The escape character is shown as \e.
        QVERIFY(shown.startsWith("\\e[2J ligne \\e[2J ligne"));
        QVERIFY(shown.endsWith("…"));
        // Fewer than 24 line breaks and at most 1200 characters plus those breaks.
        QVERIFY(shown.count('\n') < 24 && shown.size() <= 1200 + 24);
        // No control character other than a newline is left in the text.
        QVERIFY(std::none_of(shown.cbegin(), shown.cend(), [](QChar c) { return c < ' ' && c != '\n'; }));
    }

    // Without a satellite list, the position is typed, and "&Valider" shows
    // once the three boxes hold numbers.
    void emptySatelliteTable()
    {
        QStringList rows = WindowFixtureRows;
        // Removes only the satellite rows; the Sat table itself is still created by the schema.
        rows.removeIf([](const QString& row) { return row.startsWith("INSERT INTO Sat"); });
        makeFixtureDb(dbPath(), CitiesDbSchema + rows);
        startToMainWindow();
        // One message at the main window's load says the satellite list is empty and asks for the
        // position to be typed.
        QCOMPARE(m_record.told.size(), 1);
        QVERIFY2(m_record.told.front().contains("aucun satellite") &&
                     m_record.told.front().contains("tapez la position"),
                 qPrintable(m_record.told.front()));
        // The leading :: reaches the free function rows, which the local list named rows hides.
        QCOMPARE(::rows(mainUi().satellite), QStringList{});
        pick(mainUi().department, "75");
        pick(mainUi().cityList, "Paris");
        QVERIFY(!visible(mainUi().validate));
        // "19," isn't a number yet, so "&Valider" stays hidden.
        type(mainUi().satellitePosition, "19,");
        QVERIFY(!visible(mainUi().validate));
        type(mainUi().satellitePosition, "19.2");
        QVERIFY(visible(mainUi().validate));
        // Clearing the latitude hides "&Valider" again, so all three boxes are checked on each
        // change.
        type(mainUi().latitude, "");
        QVERIFY(!visible(mainUi().validate));
        type(mainUi().latitude, "48.85");
        valider();
        QVERIFY(program().resultWindow());
        // The distance matches wholeFlow, since the typed 19.2 equals that satellite's position.
        QCOMPARE(shownText(resultUi().distance), "38467.78");
        QCOMPARE(m_record.told.size(), 1);
    }

    // The built program, on the offscreen platform: the main window replaces the
    // splash; its database and folder are as they were.
    void theProgramItself()
    {
        // VISTAREL_PROGRAM is the built executable's path, and its folder is the one whose
        // contents are compared.
        const QString folder = QFileInfo(QStringLiteral(VISTAREL_PROGRAM)).absolutePath();
        const QStringList before = folderListing(folder);
        const QByteArray content = fileDigest(folder + "/Villes.mdb");
        QVERIFY(!content.isEmpty());
        QProcess vistarel;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        // The offscreen platform needs no display, and the logging rule turns on the window debug
        // messages that the log check below reads.
        env.insert("QT_QPA_PLATFORM", "offscreen");
        env.insert("QT_LOGGING_RULES", "vistarel.windows.debug=true");
        vistarel.setProcessEnvironment(env);
        // Merged channels put both outputs into one stream, so the log keeps their order.
        vistarel.setProcessChannelMode(QProcess::MergedChannels);
        vistarel.start(QStringLiteral(VISTAREL_PROGRAM), {});
        QVERIFY(vistarel.waitForStarted());
        QString log;
        // Each retry adds what has been written so far, until the splash's unload shows up or 30
        // seconds pass.
        QTRY_VERIFY_WITH_TIMEOUT((log += QString::fromUtf8(vistarel.readAll())).contains("unloaded Copyright"), 30000);
        // The program keeps running after the splash, so it is killed once the log is read.
        vistarel.kill();
        vistarel.waitForFinished();
        // indexOf gives the first occurrence. The order check needs the splash's load first, then
        // the main window's load, then the splash's unload.
        const qsizetype splash = log.indexOf("loaded Copyright");
        const qsizetype main = log.indexOf("loaded Form1");
        const qsizetype gone = log.indexOf("unloaded Copyright");
        QVERIFY2(splash >= 0 && splash < main && main < gone, qPrintable(log));
        QCOMPARE(folderListing(folder), before);
        QCOMPARE(fileDigest(folder + "/Villes.mdb"), content);
    }
};

// Creates the QApplication and runs every test slot of tst_Windows.
QTEST_MAIN(tst_Windows)
#include "tst_windows.moc"
