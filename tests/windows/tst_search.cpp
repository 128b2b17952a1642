#include "Colours.h"
#include "Control.h"
#include "FixtureDb.h"
#include "FormWindow.h"
#include "MainWindow.h"
#include "Program.h"
#include "ProgramRecord.h"
#include "ResultWindow.h"
#include "ShownControls.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QCoreApplication>
#include <QLineEdit>
#include <QListWidget>
#include <QLocale>
#include <QMessageBox>
#include <QTest>

namespace {

constexpr Colour Red = rgbColour(255, 0, 0);

QString dbPath()
{
    return QCoreApplication::applicationDirPath() + "/Villes.mdb";
}

// Places people name otherwise than a department's list does: a resort, a
// name several towns share, a code of Paris that Issy-les-Moulineaux shares.
const QStringList SearchRows = {
    "INSERT INTO Champ VALUES ('73', 'Courchevel', '73120', 45.41538, 6.63643, '73227', 2290)",
    "INSERT INTO Champ VALUES ('73', 'Les Belleville', '73440', 45.38175, 6.50519, '73257', 3498)",
    "INSERT INTO LieuDit VALUES ('Val Thorens', '73257', 2000)",
    "INSERT INTO Champ VALUES ('92', 'Boulogne-Billancourt', '92100', 48.83545, 2.24128, '92012', 121000)",
    "INSERT INTO Champ VALUES ('92', 'Issy-les-Moulineaux', '92130', 48.82104, 2.27718, '92040', 68000)",
    "INSERT INTO Champ VALUES ('62', 'Boulogne-sur-Mer', '62200', 50.72571, 1.61392, '62160', 40539)",
    "INSERT INTO Champ VALUES ('85', 'Essarts-en-Bocage', '85140', 46.77, -1.23, '85084', 9000)",
    "INSERT INTO AncienNom VALUES ('Boulogne', '85084')",
    "INSERT INTO CodePostal VALUES ('75015', '75056', 1)",
    "INSERT INTO CodePostal VALUES ('75015', '92040', 0)",
};

} // namespace

// Towns, postal codes, satellites and coordinates typed as people write them,
// on the real widgets of the main window, up to the result they lead to.
class tst_Search : public ProgramTestCase {
    Q_OBJECT

    QListWidget* cityList() { return qobject_cast<QListWidget*>(mainUi().cityList); }
    QStringList shownCities()
    {
        QStringList rows;
        for (int i = 0; i < cityList()->count(); ++i)
            rows << cityList()->item(i)->text().simplified();
        return rows;
    }

    // Where the keyboard sends a key: an open drop-down list first, as X does.
    static QWidget* keyboardTarget()
    {
        QWidget* popup = QApplication::activePopupWidget();
        return popup ? popup : QApplication::focusWidget();
    }
    // Letters one by one and named keys, each to the widget the keyboard reaches then.
    static void keys(const QStringList& sequence)
    {
        const std::pair<const char*, Qt::Key> named[] = {{"Enter", Qt::Key_Return},
                                                         {"Tab", Qt::Key_Tab},
                                                         {"Down", Qt::Key_Down},
                                                         {"Backspace", Qt::Key_Backspace},
                                                         {"Escape", Qt::Key_Escape}};
        for (const QString& part : sequence) {
            const auto it =
                std::find_if(std::begin(named), std::end(named), [&](const auto& n) { return part == n.first; });
            if (it != std::end(named)) {
                QTest::keyClick(keyboardTarget(), it->second);
            } else {
                for (const QChar c : part)
                    QTest::keyClick(keyboardTarget(), c.toLatin1());
            }
            QCoreApplication::processEvents();
        }
    }
    // A department typed in its box and confirmed, as the window starts.
    void typeDepartment(const QString& text)
    {
        QCOMPARE(QApplication::focusWidget(), mainUi().department); // its edit field by proxy
        keys({text, "Enter"});
    }

private slots:
    void initTestCase()
    {
        makeFixtureDb(dbPath(), CitiesDbSchema + WindowFixtureRows + SearchRows);
        QLocale::setDefault(QLocale::c());
    }
    void init()
    {
        newProgram();
        startToMainWindow();
        QTRY_VERIFY(main().isActiveWindow());
    }
    void cleanup() { endProgram(); }

    // What the city list shows while the user types, and what Enter chooses.
    void cities_data()
    {
        QTest::addColumn<QString>("department");
        QTest::addColumn<QStringList>("typed");
        QTest::addColumn<QStringList>("shown"); // before Enter
        QTest::addColumn<QString>("chosen");    // Label4 after Enter
        const QStringList bre{"Brest 29200", "Brélès 29810", "Brennilis 29690", "Loc-Brévalaire 29260"};
        QTest::newRow("bre: Brest first") << "29" << QStringList{"bre"} << bre << "Brest   29200";
        QTest::newRow("brest is Brest") << "29" << QStringList{"brest"} << QStringList{"Brest 29200"}
                                        << "Brest   29200";
        QTest::newRow("the row moved to") << "29" << QStringList{"bre", "Down"} << bre << "Brélès   29810";
        QTest::newRow("Backspace") << "29" << QStringList{"brx", "Backspace", "est"} << QStringList{"Brest 29200"}
                                   << "Brest   29200";
        QTest::newRow("st etienne") << "42" << QStringList{"st etienne"}
                                    << QStringList{"Saint-Étienne 42000", "Saint-Étienne-le-Molard 42130"}
                                    << "Saint-Étienne   42000";
        QTest::newRow("without the accent")
            << "42" << QStringList{"Saint-Etienne"}
            << QStringList{"Saint-Étienne 42000", "Saint-Étienne-le-Molard 42130"} << "Saint-Étienne   42000";
        QTest::newRow("merged commune") << "50" << QStringList{"tourlaville"}
                                        << QStringList{"Tourlaville → Cherbourg-en-Cotentin 50100"}
                                        << "Cherbourg-en-Cotentin   50100";
        QTest::newRow("postal code in the list")
            << "29" << QStringList{"29200"} << QStringList{"Brest 29200"} << "Brest   29200";
        QTest::newRow("another department's code")
            << "29" << QStringList{"75011"} << QStringList{"Paris 75001 (75)"} << "Paris   75001";
        // Nothing found: said in the list, and Enter chooses nothing.
        QTest::newRow("nothing found") << "29" << QStringList{"xyz"}
                                       << QStringList{"Aucune commune ne correspond à « xyz »"}
                                       << "Choisissez votre Ville";
        // Escape gives the whole list back, in its order, nothing highlighted by the search.
        QTest::newRow("Escape") << "29" << QStringList{"bre", "Escape"}
                                << QStringList{"Brennilis 29690", "Brélès 29810", "Brest 29200", "Loc-Brévalaire 29260"}
                                << "Choisissez votre Ville";
    }
    void cities()
    {
        QFETCH(QString, department);
        QFETCH(QStringList, typed);
        QFETCH(QString, chosen);
        typeDepartment(department);
        QTRY_COMPARE(QApplication::focusWidget(), cityList());
        keys(typed);
        QTEST(shownCities(), "shown");
        // The typed text stays in sight while it searches.
        const auto* field = cityList()->findChild<QWidget*>(QStringLiteral("search"));
        QVERIFY(field);
        QCOMPARE(field->isVisible(), !typed.contains("Escape"));
        const bool found = !shownCities().value(0).startsWith("Aucune");
        if (found && !typed.contains("Escape"))
            QCOMPARE(cityList()->currentItem()->text().simplified(), shownCities().at(typed.contains("Down") ? 1 : 0));
        keys({"Enter"});
        QCOMPARE(shownText(mainUi().cityCaption), chosen);
        QCOMPARE(m_record.told, QStringList{});
    }

    // The department box takes a town's name, a postal code or coordinates
    // too, over all of France: the one meant is taken, else the candidates
    // are listed with their departments, the likeliest highlighted.
    void placeInTheDepartmentBox_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QStringList>("shown");  // the list, when asked
        QTest::addColumn<QString>("chosen");     // Label4 once taken or after Enter in the list
        QTest::addColumn<QString>("department"); // the department box then
        QTest::addColumn<QString>("told");       // a part of the message, when one is said
        QTest::newRow("a resort's commune") << "Courchevel" << QStringList{} << "Courchevel   73120"
                                            << "73" << QString();
        QTest::newRow("a resort that is no commune") << "val thorens" << QStringList{} << "Les Belleville   73440"
                                                     << "73" << QString();
        QTest::newRow("a name several towns bear")
            << "Boulogne"
            << QStringList{"Boulogne-Billancourt 92100 (92)", "Boulogne-sur-Mer 62200 (62)",
                           "Boulogne → Essarts-en-Bocage 85140 (85)"}
            << "Boulogne-Billancourt   92100"
            << "92" << QString();
        QTest::newRow("Brest's code") << "29200" << QStringList{} << "Brest   29200"
                                      << "29" << QString();
        QTest::newRow("a code of Paris Issy shares") << "75015" << QStringList{} << "Paris   75001"
                                                     << "75" << QString();
        QTest::newRow("an arrondissement") << "paris 15" << QStringList{} << "Paris   75001"
                                           << "75" << QString();
        QTest::newRow("Corse-du-Sud") << "ajaccio" << QStringList{} << "Ajaccio   20000"
                                      << "2A" << QString();
        QTest::newRow("a CEDEX code") << "75700"
                                      << QStringList{"75700 n'est pas le code d'une commune :",
                                                     "code CEDEX ? communes du 75", "Paris 75001 (75)",
                                                     "Atlantis 69999 (75)"}
                                      << "Paris   75001"
                                      << "75" << QString();
        QTest::newRow("coordinates") << "48.8566, 2.3522" << QStringList{} << "Coordonnées saisies" << QString()
                                     << QString();
        QTest::newRow("a GPS's minutes") << "N 48° 51.400 E 002° 21.050" << QStringList{} << "Coordonnées saisies"
                                         << QString() << QString();
        QTest::newRow("Réunion's code") << "97400" << QStringList{} << "Choisissez votre Ville" << QString()
                                        << "France métropolitaine et de Corse";
        QTest::newRow("Réunion's department")
            << "974" << QStringList{} << "Choisissez votre Ville" << QString() << "donnez ses coordonnées";
        QTest::newRow("nothing") << "xyz" << QStringList{} << "Choisissez votre Ville" << QString()
                                 << "Aucune commune ne correspond à « xyz »";
    }
    void placeInTheDepartmentBox()
    {
        QFETCH(QString, typed);
        QFETCH(QStringList, shown);
        QFETCH(QString, told);
        typeDepartment(typed);
        if (!shown.isEmpty()) {
            QCOMPARE(shownCities(), shown);
            QCOMPARE(QApplication::focusWidget(), cityList());
            QCOMPARE(cityList()->currentItem()->text().simplified(),
                     shown.at(shown.first().contains("n'est pas le code") ? 2 : 0));
            keys({"Enter"});
        }
        QTEST(shownText(mainUi().cityCaption), "chosen");
        QFETCH(QString, department);
        if (!department.isEmpty())
            QCOMPARE(mainUi().department->currentText(), department);
        if (told.isEmpty()) {
            QCOMPARE(m_record.told, QStringList{});
        } else {
            QCOMPARE(m_record.told.size(), 1);
            QVERIFY2(m_record.told.front().contains(told), qPrintable(m_record.told.front()));
            QVERIFY(!!mainUi().latitude->isHidden()); // nothing chosen
        }
    }

    // A town typed once a department is listed: its own department is set.
    void townAfterADepartment()
    {
        typeDepartment("29");
        auto* combo = mainUi().department;
        combo->setFocus();
        combo->lineEdit()->selectAll();
        keys({"courchevel", "Enter"});
        QCOMPARE(shownText(mainUi().cityCaption), "Courchevel   73120");
        QCOMPARE(combo->currentText(), "73");
    }

    // Enter in the department box sends the keyboard to the city list, also
    // for the department shown already.
    void sameDepartmentAgain()
    {
        typeDepartment("29");
        QTRY_COMPARE(QApplication::focusWidget(), cityList());
        auto* combo = mainUi().department;
        combo->setFocus();
        combo->lineEdit()->selectAll();
        keys({"29", "Enter"});
        QTRY_COMPARE(QApplication::focusWidget(), cityList());
        keys({"brest", "Enter"});
        QCOMPARE(shownText(mainUi().cityCaption), "Brest   29200");
    }

    void corsicaInTheDepartmentBox()
    {
        const QStringList items = rows(mainUi().department);
        QCOMPARE(items.mid(items.indexOf("19"), 5), (QStringList{"19", "20", "2A", "2B", "21"}));
    }

    // The satellite box offers what a name, a bouquet or a position finds;
    // Enter takes the highlighted row.
    void satellites_data()
    {
        QTest::addColumn<QStringList>("typed");
        QTest::addColumn<QString>("position");     // Text4 after Enter
        QTest::addColumn<DesignedControl>("side"); // the satellite's button in red
        QTest::newRow("fransat") << QStringList{"fransat"} << "-5" << form1("Option8");
        QTest::newRow("tntsat") << QStringList{"tntsat"} << "19.2" << form1("Option9");
        QTest::newRow("canal") << QStringList{"canal"} << "19.2" << form1("Option9");
        QTest::newRow("hot bird") << QStringList{"hot bird"} << "13" << form1("Option9");
        QTest::newRow("19,2") << QStringList{"19,2"} << "19.2" << form1("Option9");
        QTest::newRow("5 ouest") << QStringList{"5 ouest"} << "-5" << form1("Option8");
        QTest::newRow("-5") << QStringList{"-5"} << "-5" << form1("Option8");
        // Two of one name: the one with a bouquet received in France first.
        QTest::newRow("astra") << QStringList{"astra"} << "19.2" << form1("Option9");
        QTest::newRow("astra, the second offered") << QStringList{"astra", "Down"} << "28.2" << form1("Option9");
        // The names viewers use: a former bouquet, a broadcaster, a family and a number.
        QTest::newRow("canalsat") << QStringList{"canalsat"} << "19.2" << form1("Option9");
        QTest::newRow("sky: Astra 28.2 first") << QStringList{"sky"} << "28.2" << form1("Option9");
        QTest::newRow("sky, the second offered") << QStringList{"sky", "Down"} << "19.2" << form1("Option9");
        QTest::newRow("astra 19") << QStringList{"astra 19"} << "19.2" << form1("Option9");
        QTest::newRow("astra 28") << QStringList{"astra 28"} << "28.2" << form1("Option9");
    }
    void satellites()
    {
        QFETCH(QStringList, typed);
        typeDepartment("29");
        keys({"brest", "Enter"});
        QTRY_COMPARE(QApplication::focusWidget(), mainUi().satellite);
        keys(typed);
        QVERIFY(QApplication::activePopupWidget()); // the rows found, in sight
        keys({"Enter"});
        QTEST(shownText(mainUi().satellitePosition), "position");
        QFETCH(DesignedControl, side);
        QCOMPARE(backColour(mainControl(side)), Red);
        QVERIFY(!mainUi().validate->isHidden());
    }

    // Tab in the offered rows chooses the highlighted one too: the box is
    // never left showing a satellite that was not chosen.
    void tabChoosesTheOffered()
    {
        typeDepartment("29");
        keys({"brest", "Enter", "fransat", "Enter"});
        QCOMPARE(shownText(mainUi().satellitePosition), "-5");
        mainUi().satellite->setFocus();
        mainUi().satellite->lineEdit()->selectAll();
        keys({"tntsat"});
        QVERIFY(QApplication::activePopupWidget());
        keys({"Tab"});
        QVERIFY(!QApplication::activePopupWidget());
        QCOMPARE(shownText(mainUi().satellitePosition), "19.2");
        QCOMPARE(mainUi().satellite->currentText(), "Astra 1N/1P — TNTSAT, Canal+ :    19.2");
    }

    // A search that finds nothing says so under the box and undoes the
    // satellite chosen before: "&Valider" then computes nothing.
    void satelliteNotFound()
    {
        typeDepartment("29");
        keys({"brest", "Enter", "fransat", "Enter"});
        QCOMPARE(shownText(mainUi().satellitePosition), "-5");
        QVERIFY(!mainUi().validate->isHidden());
        auto* satellite = mainUi().satellite;
        satellite->setFocus();
        satellite->lineEdit()->selectAll();
        keys({"xyz"});
        auto* offered = qobject_cast<QAbstractItemView*>(QApplication::activePopupWidget());
        QVERIFY(offered);
        QCOMPARE(offered->model()->rowCount(), 1);
        QCOMPARE(offered->model()->index(0, 0).data().toString(), "Aucun satellite ne correspond à « xyz »");
        QCOMPARE(satellite->currentText(), "xyz");
        QCOMPARE(shownText(mainUi().satellitePosition), QString());
        QVERIFY(!!mainUi().validate->isHidden());
        keys({"Enter"}); // the row that says so is not a satellite
        QCOMPARE(shownText(mainUi().satellitePosition), QString());
        QTest::keyClick(keyboardTarget(), Qt::Key_Escape);
        QTest::keyClick(keyboardTarget(), Qt::Key_V, Qt::AltModifier);
        QCoreApplication::processEvents();
        QVERIFY(!program().resultWindow());
        QVERIFY(main().isVisible());

        // A sign and a side that disagree: said in place of a candidate,
        // never Intelsat 35e by its name.
        satellite->setFocus();
        satellite->lineEdit()->selectAll();
        keys({"-5 E"});
        offered = qobject_cast<QAbstractItemView*>(QApplication::activePopupWidget());
        QVERIFY(offered);
        QCOMPARE(offered->model()->rowCount(), 1);
        QCOMPARE(offered->model()->index(0, 0).data().toString(), "« -5 E » se contredit : « 5 ouest » ou « 5 est » ?");
        QVERIFY2(offered->width() <= main().width(), qPrintable(QString::number(offered->width())));
    }

    // A postal code of another department found in the city list: once
    // chosen, that department is the one the box shows.
    void codeOfAnotherDepartment()
    {
        typeDepartment("29");
        QTRY_COMPARE(QApplication::focusWidget(), cityList());
        keys({"75011", "Enter"});
        QCOMPARE(shownText(mainUi().cityCaption), "Paris   75001");
        QCOMPARE(mainUi().department->currentText(), "75");
    }

    // A position typed over the chosen satellite's: the satellite box no
    // longer names a satellite that is not computed.
    void positionTypedOverTheSatellite()
    {
        typeDepartment("29");
        keys({"brest", "Enter", "tntsat", "Enter"});
        QCOMPARE(mainUi().satellite->currentText(), "Astra 1N/1P — TNTSAT, Canal+ :    19.2");
        auto* position = qobject_cast<QLineEdit*>(mainUi().satellitePosition);
        position->setFocus();
        position->selectAll();
        keys({"-5"});
        QCOMPARE(mainUi().satellite->currentText(), QString());
        QTest::keyClick(keyboardTarget(), Qt::Key_V, Qt::AltModifier);
        QTRY_VERIFY(program().resultWindow());
        QVERIFY2(shownText(resultUi().subject).endsWith("satellite à 5° Ouest"),
                 qPrintable(shownText(resultUi().subject)));
    }

    // Both coordinates pasted in the latitude box, as a GPS or a map gives them.
    void pastedCoordinates_data()
    {
        QTest::addColumn<QString>("locale");
        QTest::addColumn<QString>("pasted");
        QTest::addColumn<QStringList>("boxes");          // Text2, Text3
        QTest::addColumn<QList<DesignedControl>>("red"); // of NORD/SUD, then of EST/OUEST
        QTest::addColumn<int>("told");                   // notes
        QTest::newRow("decimal degrees") << "C"
                                         << "48.8566, 2.3522" << QStringList{"48.8566", "2.3522"}
                                         << QList<DesignedControl>{form1("Option4"), form1("Option6")} << 0;
        QTest::newRow("in the user's format") << "fr_FR"
                                              << "48.8566, 2.3522" << QStringList{"48,8566", "2,3522"}
                                              << QList<DesignedControl>{form1("Option4"), form1("Option6")} << 0;
        QTest::newRow("decimal commas") << "fr_FR"
                                        << "48,8566 2,3522" << QStringList{"48,8566", "2,3522"}
                                        << QList<DesignedControl>{form1("Option4"), form1("Option6")} << 0;
        QTest::newRow("degrees, minutes, seconds, west")
            << "C"
            << "48°23'24\"N 4°29'24\"O" << QStringList{"48.39", "-4.49"}
            << QList<DesignedControl>{form1("Option4"), form1("Option7")} << 0;
        QTest::newRow("decimal minutes") << "C"
                                         << "N 48° 51.4' E 2° 21.1'"
                                         << QStringList{"48.8566666666667", "2.35166666666667"}
                                         << QList<DesignedControl>{form1("Option4"), form1("Option6")} << 0;
        QTest::newRow("letters after") << "C"
                                       << "48.8566N 2.3522E" << QStringList{"48.8566", "2.3522"}
                                       << QList<DesignedControl>{form1("Option4"), form1("Option6")} << 0;
        // Elsewhere: taken, with a note that the satellites were chosen for France.
        QTest::newRow("Madrid") << "C"
                                << "40.4168, -3.7038" << QStringList{"40.4168", "-3.7038"}
                                << QList<DesignedControl>{form1("Option4"), form1("Option7")} << 1;
        QTest::newRow("south") << "C"
                               << "-33.9, 18.4" << QStringList{"-33.9", "18.4"}
                               << QList<DesignedControl>{form1("Option5"), form1("Option6")} << 1;
    }
    void pastedCoordinates()
    {
        QFETCH(QString, locale);
        QFETCH(QString, pasted);
        QFETCH(QList<DesignedControl>, red);
        QFETCH(int, told);
        QLocale::setDefault(QLocale(locale));
        typeDepartment("75");
        keys({"paris", "Enter"});
        auto* latitude = qobject_cast<QLineEdit*>(mainUi().latitude);
        latitude->setFocus();
        latitude->selectAll();
        QApplication::clipboard()->setText(pasted);
        QTest::keyClick(latitude, Qt::Key_V, Qt::ControlModifier);
        QTEST((QStringList{shownText(mainUi().latitude), shownText(mainUi().longitude)}), "boxes");
        for (const DesignedControl button : red)
            QCOMPARE(backColour(mainControl(button)), Red);
        QCOMPARE(m_record.told.size(), told);
        if (told)
            QVERIFY2(m_record.told.front().contains("choisie pour la France"), qPrintable(m_record.told.front()));
        QLocale::setDefault(QLocale::c());
    }

    // Typed key by key, a pair is taken once confirmed, not while it grows:
    // "48.85 2" is on its way to "48.85 2.35".
    void typedCoordinates_data()
    {
        QTest::addColumn<QString>("confirm"); // Enter, or Tab to leave the box
        QTest::newRow("Enter") << "Enter";
        QTest::newRow("leaving the box") << "Tab";
    }
    void typedCoordinates()
    {
        QFETCH(QString, confirm);
        typeDepartment("75");
        keys({"paris", "Enter"});
        auto* latitude = qobject_cast<QLineEdit*>(mainUi().latitude);
        latitude->setFocus();
        latitude->selectAll();
        keys({"48.85 2.3"});
        QCOMPARE(shownText(mainUi().latitude), "48.85 2.3");
        keys({"5"});
        QCOMPARE(shownText(mainUi().latitude), "48.85 2.35");
        if (confirm == "Tab")
            QTest::keyClick(latitude, Qt::Key_Tab);
        else
            keys({confirm});
        QCOMPARE(shownText(mainUi().latitude), "48.85");
        QCOMPARE(shownText(mainUi().longitude), "2.35");
        QCOMPARE(m_record.told, QStringList{});
    }

    // A second paste over a longer first one is a paste too.
    void secondPaste()
    {
        typeDepartment("75");
        keys({"paris", "Enter"});
        auto* latitude = qobject_cast<QLineEdit*>(mainUi().latitude);
        for (const char* pasted : {"48.8566, 2.3522", "45.75 4.85"}) {
            latitude->setFocus();
            latitude->selectAll();
            QApplication::clipboard()->setText(QString::fromLatin1(pasted));
            QTest::keyClick(latitude, Qt::Key_V, Qt::ControlModifier);
        }
        QCOMPARE(shownText(mainUi().latitude), "45.75");
        QCOMPARE(shownText(mainUi().longitude), "4.85");
    }

    // A text that is neither a latitude nor a pair, confirmed: the forms that work.
    void unreadableCoordinates()
    {
        typeDepartment("75");
        keys({"paris", "Enter"});
        auto* latitude = qobject_cast<QLineEdit*>(mainUi().latitude);
        latitude->setFocus();
        latitude->selectAll();
        keys({"48 N 2", "Enter"});
        QCOMPARE(m_record.told.size(), 1);
        QVERIFY2(m_record.told.front().contains("« 48 N 2 » n'est ni une latitude ni un couple de coordonnées") &&
                     m_record.told.front().contains("48°51'24\"N 2°21'08\"E"),
                 qPrintable(m_record.told.front()));
        // A latitude alone is one.
        latitude->selectAll();
        keys({"48.5", "Enter"});
        QCOMPARE(m_record.told.size(), 1);
        QCOMPARE(shownText(mainUi().longitude), "2.35");

        // A page pasted by mistake, escapes included: quoted short and
        // printable, in a message box that fits a 1024 × 768 screen.
        latitude->selectAll();
        QApplication::clipboard()->setText(QString("48 nord \x1b]0;titre\x07 ").repeated(800));
        QTest::keyClick(latitude, Qt::Key_V, Qt::ControlModifier);
        keys({"Enter"});
        QCOMPARE(m_record.told.size(), 2);
        const QString told = m_record.told.back();
        QVERIFY2(told.startsWith("« 48 nord \\e]0;titre\\x07 48 nord") && told.contains("… » n'est ni une latitude"),
                 qPrintable(told));
        QVERIFY(!told.contains(QChar(0x1b)) && !told.contains(QChar(0x07)));
        QMessageBox box(QMessageBox::Warning, "Vistarel", told, QMessageBox::Ok);
        box.setTextFormat(Qt::PlainText);
        box.show();
        QVERIFY2(box.width() <= 1024 && box.height() <= 768,
                 qPrintable(QString("%1 × %2").arg(box.width()).arg(box.height())));
    }

    // The result says which place and satellite it is for, and says it to a
    // screen reader with the window's name.
    void resultNamesItsSubject_data()
    {
        QTest::addColumn<bool>("coordinatesTyped");
        QTest::addColumn<QString>("subject");
        QTest::newRow("chosen town") << false << "Brest (29200) — Eutelsat 5 West B — Fransat, 5° Ouest";
        QTest::newRow("coordinates typed") << true << "coordonnées saisies — Eutelsat 5 West B — Fransat, 5° Ouest";
    }
    void resultNamesItsSubject()
    {
        QFETCH(bool, coordinatesTyped);
        QFETCH(QString, subject);
        typeDepartment("29");
        keys({"brest", "Enter", "fransat", "Enter"});
        if (coordinatesTyped) {
            auto* latitude = qobject_cast<QLineEdit*>(mainUi().latitude);
            latitude->setFocus();
            latitude->selectAll();
            keys({"48.4"});
        }
        QTest::keyClick(keyboardTarget(), Qt::Key_V, Qt::AltModifier);
        QTRY_VERIFY(program().resultWindow());
        ResultWindow* result = program().resultWindow();
        const QWidget* label = resultUi().subject;
        QCOMPARE(shownText(resultUi().subject), subject);
        QVERIFY(label->isVisible());
        // Below every control of the design, none covered.
        for (const Control* c : result->controls()) {
            if (c->name() != "Subject" && c->widget() && c->widget()->isVisible())
                QVERIFY2(!c->widget()->geometry().intersects(label->geometry()), qPrintable(c->name()));
        }
        QVERIFY2(result->accessibleName().endsWith(subject), qPrintable(result->accessibleName()));
    }
};

QTEST_MAIN(tst_Search)
#include "tst_search.moc"
