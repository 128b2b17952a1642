#include "Backdrop.h"
#include "CitiesDb.h"
#include "Control.h"
#include "FixtureDb.h"
#include "FormWindow.h"
#include "MainWindow.h"
#include "Module1.h"
#include "Program.h"
#include "ResultWindow.h"
#include "Splash.h"

#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QListWidget>
#include <QLocale>
#include <QProcess>
#include <QSqlDatabase>
#include <QTest>

namespace {

constexpr Colour Red = rgbColour(255, 0, 0);
constexpr Colour ButtonFace = systemColour(15);

// Paris, two cities on Greenwich, a department of two; satellites east and west.
const QStringList FixtureRows = {
    "INSERT INTO Champ VALUES ('75', 'Paris', '75001', 48.85341, 2.3488)",
    "INSERT INTO Champ VALUES ('33', 'Gardonne', '33680', 44.83, 0.0)",
    "INSERT INTO Champ VALUES ('33', 'Bordeaux', '33000', 44.84, -0.01)",
    "INSERT INTO Champ VALUES ('69', 'Lyon', '69001', 45.7578, 4.832)",
    "INSERT INTO Champ VALUES ('69', 'Villeurbanne', '69100', 45.77, 4.88)",
    "INSERT INTO Champ VALUES ('01', 'Equateur', '01000', 0, 5)",
    "INSERT INTO Sat VALUES ('Hot Bird 13F/13G', 13)",
    "INSERT INTO Sat VALUES ('Astra 1N/1P', 19.2)",
    "INSERT INTO Sat VALUES ('Eutelsat 5 West B', -5)",
    "INSERT INTO Sat VALUES ('Au zenith', 5)",
};

QString dbPath()
{
    return QCoreApplication::applicationDirPath() + "/Villes.mdb";
}

// A user's pick in a combo box or list, found by the start of its text.
void pick(Control& control, const QString& start)
{
    if (auto* combo = qobject_cast<QComboBox*>(control.widget())) {
        const int index = combo->findText(start, Qt::MatchStartsWith);
        QVERIFY2(index >= 0, qPrintable(start));
        combo->setCurrentIndex(index);
        emit combo->activated(index);
    } else if (auto* list = qobject_cast<QListWidget*>(control.widget())) {
        const auto items = list->findItems(start, Qt::MatchStartsWith);
        QVERIFY2(!items.isEmpty(), qPrintable(start));
        list->scrollToItem(items.front());
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(items.front()).center());
    }
}

void processUnloads()
{
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

} // namespace

class tst_Windows : public QObject {
    Q_OBJECT

    std::unique_ptr<Program> m_program;
    QStringList m_told;
    QList<QUrl> m_opened;
    bool m_browserWorks = true;
    QList<int> m_exits;

    Program& program() { return *m_program; }
    MainWindow& main() { return *m_program->mainWindow(); }
    Control& mainControl(QStringView name) { return main().control(name); }

    // The splash's 99 ticks, without waiting for its timer.
    void runSplash()
    {
        if (!program().splash())
            program().start();
        for (int tick = 0; tick < 99; ++tick)
            program().splash()->Timer1_Timer();
        processUnloads();
    }
    void startToMainWindow()
    {
        runSplash();
        QVERIFY(program().mainWindow());
    }
    // Department, city, satellite.
    void choose(const QString& department, const QString& city, const QString& satellite)
    {
        pick(mainControl(u"Combo3"), department);
        pick(mainControl(u"List2"), city);
        pick(mainControl(u"Combo1"), satellite);
    }
    bool visible(const char16_t* name) { return mainControl(name).isVisible(); }

private slots:
    void initTestCase()
    {
        makeFixtureDb(dbPath(), CitiesDbSchema + FixtureRows);
        QDir().mkpath(QCoreApplication::applicationDirPath() + "/help");
        QFile help(QCoreApplication::applicationDirPath() + "/help/vistarel.html");
        QVERIFY(help.open(QIODevice::WriteOnly));
        help.write("<html lang=\"fr\"><body id=\"nembra\">Aide</body></html>");
    }
    void init()
    {
        resetModule1();
        m_told.clear();
        m_opened.clear();
        m_exits.clear();
        m_browserWorks = true;
        m_program = std::make_unique<Program>(Program::Services{
            [this](int status) { m_exits << status; }, [this](QWidget*, const QString& text) { m_told << text; },
            [this](const QUrl& url) {
                m_opened << url;
                return m_browserWorks;
            }});
    }
    void cleanup()
    {
        m_program.reset();
        processUnloads();
        CloseCitiesDb();
        QLocale::setDefault(QLocale::c());
        makeFixtureDb(dbPath(), CitiesDbSchema + FixtureRows);
    }

    void wholeFlow_data()
    {
        QTest::addColumn<QString>("locale");
        QTest::addColumn<QStringList>("shown"); // Text4 to Text7, Text3, Text2
        QTest::newRow("decimal period") << "C" << QStringList{"48.85", "2.35", "19.2", "38467.78", "31.63", "160.67"};
        QTest::newRow("decimal comma") << "fr_FR"
                                       << QStringList{"48,85", "2,35", "19,2", "38467,78", "31,63", "160,53"};
    }
    void wholeFlow()
    {
        QFETCH(QString, locale);
        QFETCH(QStringList, shown);
        QLocale::setDefault(QLocale(locale));
        program().start();
        QVERIFY(program().backdrop()->form().isVisible());
        QVERIFY(program().splash()->form().isVisible());
        QCOMPARE(program().splash()->control(u"LabelVersion").text(), "Version 3.0.0");
        startToMainWindow();
        choose("75", "Paris", "Astra");
        QCOMPARE(mainControl(u"Label4").text(), "Paris   75001");
        main().Timer1_Timer();
        main().Command1_Click();
        processUnloads();
        QVERIFY(!program().mainWindow());
        ResultWindow* result = program().resultWindow();
        QVERIFY(result && result->form().isVisible());
        QStringList values;
        for (const char16_t* box : {u"Text4", u"Text5", u"Text6", u"Text7", u"Text3", u"Text2"})
            values << result->control(box).text();
        QCOMPARE(values, shown);
        QVERIFY(program().backdrop()->form().isVisible());
        QCOMPARE(m_told, QStringList{});
    }

    void ninetyNineTicks()
    {
        program().start();
        Splash* splash = program().splash();
        QCOMPARE(splash->splashTicks(), 1);
        for (int tick = 1; tick <= 98; ++tick) {
            splash->Timer1_Timer();
            QCOMPARE(splash->control(u"ProgressBar1").progressValue(), float(tick));
        }
        QVERIFY(!program().mainWindow());
        splash->Timer1_Timer(); // the 99th
        QVERIFY(program().mainWindow());
        QVERIFY(!program().splash());
        processUnloads();
        QVERIFY(program().backdrop()->form().isVisible());
    }

    void splashCaptions()
    {
        program().start();
        const Splash* s = program().splash();
        QCOMPARE(s->control(u"LabelNom").text(), "VISTAREL");
        QCOMPARE(s->control(u"LabelCopyright").text(), "© 2026 Nembra");
        QCOMPARE(s->control(u"LabelCopyright1", 0).text(), "Entreprise Virtuelle Nembra  ");
        QCOMPARE(s->control(u"LabelContinu", 0).text(), "Chargement Des paramètres, Patientez");
        QVERIFY(s->control(u"LabelMiseEnGarde").text().startsWith("Logiciel gratuit : vous pouvez l'utiliser"));
        QVERIFY(s->control(u"Timer1").timerEnabled());
        QVERIFY(s->form().windowFlags() & Qt::WindowStaysOnTopHint);
    }

    void departmentState()
    {
        startToMainWindow();
        for (const char16_t* name : {u"Combo3", u"Label21", u"Shape7", u"Label4", u"Shape3", u"Label11", u"Command2"})
            QVERIFY(visible(name));
        for (const char16_t* name : {u"List2", u"Command1", u"Combo1", u"Text2", u"Shape1", u"Option4", u"Label12"})
            QVERIFY(!visible(name));
        QCOMPARE(mainControl(u"Label4").text(), "Choisissez votre Ville");
        QCOMPARE(mainControl(u"Label4").foreColour(), rgbColour(192, 0, 0));
        QCOMPARE(mainControl(u"Label21").text(), " Choix du Departement");
        QCOMPARE(mainControl(u"Combo3").items().size(), 95);
        QCOMPARE(mainControl(u"Combo1").items(), (QStringList{"Hot Bird 13F/13G :    13", "Astra 1N/1P :    19.2",
                                                              "Eutelsat 5 West B :    -5", "Au zenith :    5"}));
        QVERIFY(!mainControl(u"Timer1").timerEnabled());
        QVERIFY(main().form().windowFlags() & Qt::WindowStaysOnTopHint);
    }

    void secondDepartmentBeforeACity()
    {
        startToMainWindow();
        pick(mainControl(u"Combo3"), "69");
        QVERIFY(mainControl(u"Timer1").timerEnabled());
        QVERIFY(visible(u"List2"));
        pick(mainControl(u"Combo3"), "33");
        QCOMPARE(mainControl(u"List2").items(), (QStringList{"Gardonne          33680", "Bordeaux          33000"}));
    }

    void hemisphereAndSides_data()
    {
        QTest::addColumn<QString>("department");
        QTest::addColumn<QString>("city");
        QTest::addColumn<bool>("east"); // the station's side
        QTest::newRow("longitude 0 is east") << "33"
                                             << "Gardonne" << true;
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
        pick(mainControl(u"Combo3"), department);
        pick(mainControl(u"List2"), city);
        QCOMPARE(module1().CityChosen, 1.0);
        QCOMPARE(mainControl(u"Option4").backColour(), Red); // "NORD", whatever the latitude
        QCOMPARE(mainControl(u"Option5").backColour(), ButtonFace);
        QCOMPARE(module1().Hemisphere, 1.0);
        QCOMPARE(mainControl(u"Option6").backColour(), east ? Red : ButtonFace);
        QCOMPARE(mainControl(u"Option7").backColour(), east ? ButtonFace : Red);
        QVERIFY(!visible(u"List2") && !visible(u"Combo3") && !visible(u"Shape7"));
        QVERIFY(visible(u"Combo1") && visible(u"Text4") && !visible(u"Command1"));

        // "NORD" again changes nothing; "SUD" moves the mark, once.
        main().Option4_Click();
        QCOMPARE(mainControl(u"Option4").backColour(), Red);
        main().Option5_Click();
        QCOMPARE(mainControl(u"Option5").backColour(), Red);
        QCOMPARE(mainControl(u"Option4").backColour(), ButtonFace);
        main().Option5_Click();
        QCOMPARE(module1().Hemisphere, 2.0);
        QCOMPARE(mainControl(u"Option5").backColour(), Red);
        // The station's own "EST" and "OUEST" do nothing.
        emit mainControl(u"Option7").click();
        QCOMPARE(mainControl(u"Option6").backColour(), east ? Red : ButtonFace);
    }

    void satellites()
    {
        startToMainWindow();
        pick(mainControl(u"Combo3"), "75");
        pick(mainControl(u"List2"), "Paris");
        QCOMPARE(mainControl(u"Option9").backColour(), ButtonFace); // design colours until a satellite
        pick(mainControl(u"Combo1"), "Eutelsat 5");
        QCOMPARE(mainControl(u"Text4").text(), "-5");
        QCOMPARE(mainControl(u"Option8").backColour(), Red);
        QCOMPARE(mainControl(u"Option9").backColour(), ButtonFace);
        QVERIFY(visible(u"Command1"));
        pick(mainControl(u"Combo1"), "Astra");
        QCOMPARE(mainControl(u"Text4").text(), "19.2");
        QCOMPARE(mainControl(u"Option9").backColour(), Red);
        QCOMPARE(mainControl(u"Option8").backColour(), ButtonFace);
        // The satellite's "OUEST" and "EST" swap the mark only.
        main().Option8_Click();
        QCOMPARE(mainControl(u"Option8").backColour(), Red);
        QCOMPARE(mainControl(u"Option9").backColour(), ButtonFace);
        QCOMPARE(mainControl(u"Text4").text(), "19.2");
        main().Option9_Click();
        QCOMPARE(mainControl(u"Option9").backColour(), Red);
    }

    void editsReachTheSharedInputs()
    {
        startToMainWindow();
        pick(mainControl(u"Combo3"), "75");
        main().Timer1_Timer(); // before the city: the position only
        QCOMPARE(module1().LatitudeText, "");
        pick(mainControl(u"List2"), "Paris");
        mainControl(u"Text2").setText("45.1234");
        mainControl(u"Text3").setText("-1.005");
        mainControl(u"Text4").setText(" 7");
        main().Timer1_Timer();
        QCOMPARE(module1().LatitudeText, "45.12");
        QCOMPARE(module1().LongitudeText, "-1");   // -1.005 x 100 is -100.4999... in double
        QCOMPARE(module1().SatPositionText, " 7"); // unchanged, not trimmed
        // Halfway through typing: the tick passes over it.
        mainControl(u"Text2").setText("45,");
        main().Timer1_Timer();
        QCOMPARE(module1().LatitudeText, "45.12");
        QCOMPARE(mainControl(u"Option7").backColour(), ButtonFace); // the marks do not follow edits
    }

    void retourStartsAgain()
    {
        startToMainWindow();
        choose("75", "Paris", "Astra");
        main().Command1_Click();
        processUnloads();
        program().resultWindow()->Command1_Click();
        processUnloads();
        QVERIFY(!program().resultWindow());
        QVERIFY(program().mainWindow());
        QCOMPARE(mainControl(u"Label4").text(), "Choisissez votre Ville");
        QCOMPARE(mainControl(u"Label4").foreColour(), rgbColour(192, 0, 0));
        QCOMPARE(mainControl(u"Combo3").items().size(), 95);
        QCOMPARE(mainControl(u"Combo3").items().first(), "01");
        QCOMPARE(mainControl(u"Combo1").items().size(), 4);
        QCOMPARE(mainControl(u"List2").items(), QStringList{});
        QVERIFY(!visible(u"List2") && visible(u"Combo3"));
        QCOMPARE(module1().CityChosen, 0.0);
        QCOMPARE(QSqlDatabase::connectionNames().size(), 1);
        // And a second round computes again from the new choices.
        choose("33", "Bordeaux", "Eutelsat 5");
        main().Command1_Click();
        processUnloads();
        QCOMPARE(program().resultWindow()->control(u"Text6").text(), "-5");
    }

    void quitterClosesTheDatabase()
    {
        startToMainWindow();
        main().Command2_Click();
        QVERIFY(program().hasEnded());
        QCOMPARE(m_exits, QList<int>{0});
        QVERIFY(module1().CitiesDb.isEmpty());
        QVERIFY(QSqlDatabase::connectionNames().isEmpty());
    }

    void quitterFromTheResultWindow()
    {
        startToMainWindow();
        choose("75", "Paris", "Astra");
        main().Command1_Click();
        processUnloads();
        program().resultWindow()->Command2_Click();
        QCOMPARE(m_exits, QList<int>{0});
        QVERIFY(QSqlDatabase::connectionNames().isEmpty());
    }

    void platformCloseEndsTheProgram()
    {
        startToMainWindow();
        QVERIFY(!main().form().close());
        QCOMPARE(m_exits, QList<int>{0});
        QVERIFY(QSqlDatabase::connectionNames().isEmpty());

        init();
        startToMainWindow();
        choose("75", "Paris", "Astra");
        main().Command1_Click();
        processUnloads();
        program().resultWindow()->form().close();
        QCOMPARE(m_exits, QList<int>{0});
    }

    // "&Valider" computes from what the boxes show, even typed just now.
    void validerTakesALastCapture()
    {
        startToMainWindow();
        choose("75", "Paris", "Astra");
        main().Timer1_Timer();
        mainControl(u"Text2").setText("43.3");
        mainControl(u"Text3").setText("5");
        mainControl(u"Text4").setText("5");
        main().Command1_Click();
        processUnloads();
        QCOMPARE(program().resultWindow()->control(u"Text2").text(), "183.37");
    }

    void unusableInputKeepsTheMainWindow_data()
    {
        QTest::addColumn<QString>("box");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("message");
        QTest::newRow("latitude not a number") << "Text2"
                                               << "abc"
                                               << "La latitude « abc » n'est pas un nombre";
        QTest::newRow("latitude with a comma") << "Text2"
                                               << "48,85"
                                               << "La latitude « 48,85 »";
        QTest::newRow("latitude beyond 90") << "Text2"
                                            << "95"
                                            << "entre -90 et 90 degrés";
        QTest::newRow("empty longitude") << "Text3"
                                         << ""
                                         << "La longitude est vide";
        QTest::newRow("longitude beyond 180") << "Text3"
                                              << "-181"
                                              << "La longitude « -181 »";
        QTest::newRow("position not a number") << "Text4"
                                               << "Astra"
                                               << "La position du satellite « Astra »";
        QTest::newRow("position beyond 180") << "Text4"
                                             << "200"
                                             << "entre -180 et 180 degrés";
    }
    void unusableInputKeepsTheMainWindow()
    {
        QFETCH(QString, box);
        QFETCH(QString, text);
        QFETCH(QString, message);
        startToMainWindow();
        choose("75", "Paris", "Astra");
        mainControl(box).setText(text);
        main().Command1_Click();
        processUnloads();
        QCOMPARE(m_told.size(), 1);
        QVERIFY2(m_told.front().contains(message), qPrintable(m_told.front()));
        QVERIFY(program().mainWindow() && !program().resultWindow());
        QCOMPARE(mainControl(box).text(), text); // nothing the user typed is lost
        QCOMPARE(mainControl(u"Label4").text(), "Paris   75001");
        QVERIFY(m_exits.isEmpty());
    }

    void calculationErrorKeepsTheChoices()
    {
        startToMainWindow();
        choose("01", "Equateur", "Au zenith"); // the station right under the satellite
        main().Command1_Click();
        processUnloads();
        QCOMPARE(m_told.size(), 1);
        QVERIFY2(m_told.front().contains("division par zéro"), qPrintable(m_told.front()));
        QVERIFY(program().mainWindow() && !program().resultWindow());
        QCOMPARE(mainControl(u"Text4").text(), "5");
        // The next tick writes the inputs in degrees again, and a fixed choice goes through.
        pick(mainControl(u"Combo1"), "Astra");
        main().Command1_Click();
        processUnloads();
        QVERIFY(program().resultWindow());
    }

    void satelliteBelowTheHorizon()
    {
        startToMainWindow();
        choose("75", "Paris", "Astra");
        mainControl(u"Text4").setText("150");
        main().Command1_Click();
        processUnloads();
        QVERIFY(program().resultWindow());
        QVERIFY(program().resultWindow()->control(u"Text3").text().startsWith('-'));
        QCOMPARE(m_told.size(), 1);
        QVERIFY2(m_told.front().contains("sous l'horizon"), qPrintable(m_told.front()));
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
        QFile::remove(dbPath());
        if (content == "text") {
            QFile f(dbPath());
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write("Num;Ville\n");
        } else if (content == "Sat") {
            makeFixtureDb(dbPath(), {CitiesDbSchema[0]});
        }
        runSplash();
        QVERIFY(!program().mainWindow());
        QCOMPARE(m_told.size(), 1);
        QVERIFY2(m_told.front().contains(message), qPrintable(m_told.front()));
        QVERIFY2(m_told.front().contains(QDir::toNativeSeparators(dbPath())), qPrintable(m_told.front()));
        QCOMPARE(m_exits, QList<int>{1});
        QVERIFY(program().hasEnded());
        if (content == "missing")
            QVERIFY(!QFile::exists(dbPath())); // never created
    }

    void cityNotFoundOrNoCities()
    {
        startToMainWindow();
        pick(mainControl(u"Combo3"), "02");
        QCOMPARE(m_told.size(), 1);
        QVERIFY2(m_told.front().contains("Aucune ville"), qPrintable(m_told.front()));
        pick(mainControl(u"Combo3"), "75");
        mainControl(u"List2").addItem("Atlantis          75001");
        pick(mainControl(u"List2"), "Atlantis");
        QCOMPARE(m_told.size(), 2);
        QVERIFY2(m_told.back().contains("« Atlantis » est introuvable"), qPrintable(m_told.back()));
        QVERIFY(visible(u"List2")); // still choosing
        QCOMPARE(module1().CityChosen, 0.0);
        pick(mainControl(u"List2"), "Paris");
        QCOMPARE(module1().CityChosen, 1.0);
    }

    // The built program, on the offscreen platform: the main window replaces the splash.
    void theProgramItself()
    {
        QProcess vistarel;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert("QT_QPA_PLATFORM", "offscreen");
        env.insert("QT_LOGGING_RULES", "vistarel.windows.debug=true");
        vistarel.setProcessEnvironment(env);
        vistarel.setProcessChannelMode(QProcess::MergedChannels);
        vistarel.start(QStringLiteral(VISTAREL_PROGRAM), {});
        QVERIFY(vistarel.waitForStarted());
        QString log;
        QTRY_VERIFY_WITH_TIMEOUT((log += QString::fromUtf8(vistarel.readAll())).contains("unloaded \"Copyright\""),
                                 30000);
        vistarel.kill();
        vistarel.waitForFinished();
        const qsizetype splash = log.indexOf("loaded Copyright");
        const qsizetype main = log.indexOf("loaded Form1");
        const qsizetype gone = log.indexOf("unloaded \"Copyright\"");
        QVERIFY2(splash >= 0 && splash < main && main < gone, qPrintable(log));
    }
};

QTEST_MAIN(tst_Windows)
#include "tst_windows.moc"
