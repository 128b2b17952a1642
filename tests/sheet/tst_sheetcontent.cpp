#include "CitiesDb.h"
#include "MagneticDeclination.h"
#include "PointingReport.h"
#include "SheetContent.h"
#include "SheetText.h"

#include <QDate>
#include <QLocale>
#include <QTest>

// A sheet is made of the report it is given, not of one computed again; its
// table finds the report's satellite; its PDF's proposed name says the place,
// the satellite and the day in ASCII.
class tst_SheetContent : public QObject {
    Q_OBJECT

    MagneticModelOnce m_model{QStringLiteral(VISTAREL_MAGNETIC_DIR)};

    PointingReport parisReport(double satelliteDeg)
    {
        return makePointingReport({{48.85, 2.35, satelliteDeg}, QDate(2026, 12, 12), false, {}, {}}, m_model);
    }

    static std::vector<SkySatellite> table()
    {
        return {{QStringLiteral("Eutelsat 5 West B — Fransat"), -5},
                {QStringLiteral("Astra 1KR — TNTSAT"), 19.2},
                {QStringLiteral("Hot Bird 13"), 13}};
    }

private slots:
    void initTestCase() { QLocale::setDefault(QLocale::c()); }

    // The report's satellite is the table's row at its position, bold and
    // "choisi" in the sheet's table; a position no row has chooses none.
    void chosenSatellite_data()
    {
        QTest::addColumn<double>("satellite");
        QTest::addColumn<int>("chosen"); // -1: none
        QTest::newRow("first row") << -5.0 << 0;
        QTest::newRow("second row") << 19.2 << 1;
        QTest::newRow("typed position of no row") << 7.0 << -1;
        QTest::newRow("a hundredth off a row") << 19.21 << -1;
    }
    void chosenSatellite()
    {
        QFETCH(double, satellite);
        QFETCH(int, chosen);
        const PointingReport report = parisReport(satellite);
        const SheetContent content = makeSheetContent({}, report, table());
        QCOMPARE(content.sights.size(), table().size());
        QCOMPARE(content.chosen.has_value(), chosen >= 0);
        const int choices = int(everySatelliteHtml(content).count(QStringLiteral("<b>choisi</b>")));
        QCOMPARE(choices, chosen >= 0 ? 1 : 0);
        if (chosen < 0)
            return;
        QCOMPARE(*content.chosen, std::size_t(chosen));
        // The chosen row's numbers are the report's.
        const SatelliteSight& sight = content.sights[std::size_t(chosen)];
        QCOMPARE(sight.elevationDeg, report.elevationDeg);
        QCOMPARE(sight.headingDeg, report.headingDeg);
        QCOMPARE(sight.skewDeg, report.skewDeg);
    }

    // The sheet keeps the report handed over (its sun, searched once) and
    // sees the table from that report's place and day.
    void reportTakenAsGiven()
    {
        PointingReport report = parisReport(19.2);
        QVERIFY(report.sun && !report.sun->day.passages.empty());
        report.sun->day.passages.clear(); // a mark no computation leaves
        const SheetContent content = makeSheetContent({}, report, table());
        QVERIFY(content.report.sun && content.report.sun->day.passages.empty());
        QCOMPARE(content.report.inputs.date, QDate(2026, 12, 12));
        QCOMPARE(content.sights[0].elevationDeg, parisReport(-5).elevationDeg);
    }

    // The database's satellites become the table's rows, in their order.
    void satellitesFromTheDatabase()
    {
        const std::vector<SatelliteRow> rows{{QStringLiteral("Astra 1KR — TNTSAT"), QStringLiteral("19,2"), 19.2},
                                             {QStringLiteral("Eutelsat 5 West B"), QStringLiteral("-5"), -5}};
        const std::vector<SkySatellite> sky = skySatellites(rows);
        QCOMPARE(sky.size(), rows.size());
        for (std::size_t i = 0; i < rows.size(); ++i) {
            QCOMPARE(sky[i].name, rows[i].name);
            QCOMPARE(sky[i].positionDeg, rows[i].positionDeg);
        }
    }

    void proposedPdfName_data()
    {
        QTest::addColumn<QString>("town");
        QTest::addColumn<double>("latitude");
        QTest::addColumn<double>("longitude");
        QTest::addColumn<double>("satellite");
        QTest::addColumn<QString>("expected");
        QTest::newRow("town, satellite west")
            << "Brest" << 48.39 << -4.49 << -5.0 << "Vistarel-Brest-5W-2026-12-19.pdf";
        QTest::newRow("accents and apostrophe")
            << "L'Haÿ-les-Roses" << 48.78 << 2.34 << 19.2 << "Vistarel-L-Hay-les-Roses-19.2E-2026-12-19.pdf";
        QTest::newRow("typed coordinates")
            << "" << 48.85 << 2.35 << 19.2 << "Vistarel-48.85N-2.35E-19.2E-2026-12-19.pdf";
        QTest::newRow("south and west, satellite at 0")
            << "" << -33.87 << -70.5 << 0.0 << "Vistarel-33.87S-70.5W-0-2026-12-19.pdf";
        QTest::newRow("a position rounded as shown")
            << "" << 48.85 << 2.35 << 19.199 << "Vistarel-48.85N-2.35E-19.2E-2026-12-19.pdf";
        QTest::newRow("a name without ASCII letters: the coordinates")
            << "Αθήνα" << 37.98 << 23.73 << 19.2 << "Vistarel-37.98N-23.73E-19.2E-2026-12-19.pdf";
    }
    void proposedPdfName()
    {
        QFETCH(QString, town);
        SheetContent content;
        content.subject.town = town;
        QFETCH(double, latitude);
        QFETCH(double, longitude);
        QFETCH(double, satellite);
        content.report.latitudeDeg = latitude;
        content.report.longitudeDeg = longitude;
        content.report.satelliteDeg = satellite;
        content.report.inputs.date = QDate(2026, 12, 19);
        QTEST(::proposedPdfName(content), "expected");
    }
};

QTEST_GUILESS_MAIN(tst_SheetContent)
#include "tst_sheetcontent.moc"
