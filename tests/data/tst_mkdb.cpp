// The database builder, run as the build runs it, on small CSV files: one city
// in each of the 95 departments and two satellites, plus the line under test.
#include "CitiesDb.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

namespace {

QStringList validCities()
{
    QStringList lines{"Num,Ville,Code,Latitu,Longi,Insee"};
    for (int n = 1; n <= 95; ++n) {
        const QString num = QString("%1").arg(n, 2, 10, QChar('0'));
        lines << QString("%1,Chef-lieu %1,%2,46.5,2.5,%3").arg(num, num + "000", n == 20 ? "2B033" : num + "001");
    }
    return lines;
}

const QStringList ValidSatellites{"# positions in degrees", "satel,Longi", "Astra 1N/1P,19.2", "Eutelsat 5 West B,-5"};

void write(const QString& path, const QStringList& lines)
{
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Text));
    file.write((lines.join('\n') + '\n').toUtf8());
}

} // namespace

class tst_Mkdb : public QObject {
    Q_OBJECT

    struct Run {
        int status;
        QString errors;
    };
    Run build(const QTemporaryDir& dir, const QStringList& cities, const QStringList& satellites,
              const QStringList& extra = {})
    {
        write(dir.filePath("cities.csv"), cities);
        write(dir.filePath("satellites.csv"), satellites);
        QProcess mkdb;
        mkdb.start(VISTAREL_MKDB,
                   QStringList{dir.filePath("Villes.mdb"), dir.filePath("cities.csv"), dir.filePath("satellites.csv")} +
                       extra);
        if (!mkdb.waitForFinished(30000))
            return {-1, "timeout"};
        return {mkdb.exitCode(), QString::fromUtf8(mkdb.readAllStandardError())};
    }

private slots:
    void refused_data()
    {
        QTest::addColumn<QString>("cityLine");      // added to the valid cities
        QTest::addColumn<QString>("satelliteLine"); // added to the valid satellites
        QTest::addColumn<QString>("problem");
        QTest::newRow("latitude infinite") << "75,Ici,75002,inf,2.3,75101"
                                           << ""
                                           << "not a finite number";
        QTest::newRow("latitude nan") << "75,Ici,75002,nan,2.3,75101"
                                      << ""
                                      << "not a finite number";
        QTest::newRow("latitude 1e308") << "75,Ici,75002,1e308,2.3,75101"
                                        << ""
                                        << "outside";
        QTest::newRow("longitude outside France") << "75,Ici,75002,48.8,12.5,75101"
                                                  << ""
                                                  << "outside";
        QTest::newRow("latitude not a number") << "75,Ici,75002,nord,2.3,75101"
                                               << ""
                                               << "not a finite number";
        QTest::newRow("six decimals") << "75,Ici,75002,48.123456,2.3,75101"
                                      << ""
                                      << "more than five decimals";
        QTest::newRow("department 96") << "96,Ici,96000,48.8,2.3,96101"
                                       << ""
                                       << "department must be 01 to 95";
        QTest::newRow("department 00") << "00,Ici,00100,48.8,2.3,00101"
                                       << ""
                                       << "department must be 01 to 95";
        QTest::newRow("department 2A") << "2A,Ajaccio,2A000,41.9,8.7,2A101"
                                       << ""
                                       << "department must be 01 to 95";
        QTest::newRow("code of another department") << "75,Ici,69001,48.8,2.3,75101"
                                                    << ""
                                                    << "start with Num";
        QTest::newRow("code of four digits") << "75,Ici,7500,48.8,2.3,75101"
                                             << ""
                                             << "five digits";
        QTest::newRow("Corsican official code 20") << "20,Bastia,20200,42.7,9.45,20033"
                                                   << ""
                                                   << "official code must be a department (01 to 95, 2A or 2B under 20";
        QTest::newRow("official code 2A outside Corsica") << "75,Ici,75002,48.8,2.3,2A004"
                                                          << ""
                                                          << "official code must be a department";
        QTest::newRow("official code of department 96") << "75,Ici,75002,48.8,2.3,96001"
                                                        << ""
                                                        << "official code must be a department";
        QTest::newRow("official code of four characters") << "75,Ici,75002,48.8,2.3,7500"
                                                          << ""
                                                          << "official code must be a department";
        QTest::newRow("official code twice") << "75,Ici,75002,48.8,2.3,75001"
                                             << ""
                                             << "a second city with that official code";
        QTest::newRow("no official code column") << "75,Ici,75002,48.8,2.3"
                                                 << ""
                                                 << "6 fields expected";
        QTest::newRow("name twice in a department") << "75,Chef-lieu 75 ,75002,48.8,2.3,75101"
                                                    << ""
                                                    << "a second city of that name";
        QTest::newRow("position beyond 180") << ""
                                             << "Loin,181"
                                             << "outside";
        QTest::newRow("position not finite") << ""
                                             << "Nul,nan"
                                             << "not a finite number";
    }
    void refused()
    {
        QFETCH(QString, cityLine);
        QFETCH(QString, satelliteLine);
        QFETCH(QString, problem);
        QTemporaryDir dir;
        QStringList cities = validCities();
        QStringList satellites = ValidSatellites;
        if (!cityLine.isEmpty())
            cities << cityLine;
        if (!satelliteLine.isEmpty())
            satellites << satelliteLine;
        const Run run = build(dir, cities, satellites);
        QCOMPARE(run.status, 1);
        QVERIFY2(run.errors.contains(problem), qPrintable(run.errors));
        QVERIFY(!QFile::exists(dir.filePath("Villes.mdb")));
        QVERIFY(!QFile::exists(dir.filePath("Villes.mdb.partial")));
    }

    void everyDepartmentAndTheCount()
    {
        QTemporaryDir dir;
        QStringList cities = validCities();
        cities.removeAt(42); // department 42
        Run run = build(dir, cities, ValidSatellites);
        QCOMPARE(run.status, 1);
        QVERIFY2(run.errors.contains("department 42 has no city"), qPrintable(run.errors));

        run = build(dir, validCities(), ValidSatellites, {"96"});
        QCOMPARE(run.status, 1);
        QVERIFY2(run.errors.contains("95 cities, at least 96 expected"), qPrintable(run.errors));
    }

    // Positions of any length within the range, and a good file that the
    // program opens and reads.
    void accepted()
    {
        QTemporaryDir dir;
        QStringList cities = validCities();
        cities << "20,Ajaccio,20000,41.91886,8.73812,2A004"
               << "59,Bray-Dunes,59123,51.08,2.51,59107"
               << "01,Chancia,01590,46.34615,5.6424,39102"; // a postal code of the neighbouring department
        const Run run = build(dir, cities,
                              ValidSatellites + QStringList{"Telstar 12,-15", "Intelsat 14,-45.25", "Zéro,-.005"}, {"97"});
        QCOMPARE(run.status, 0);
        QVERIFY2(run.errors.isEmpty(), qPrintable(run.errors));
        QCOMPARE(QDir(dir.path()).entryList(QDir::Files | QDir::NoDotAndDotDot),
                 (QStringList{"cities.csv", "satellites.csv", "Villes.mdb"}));

        const CitiesDb db(dir.filePath("Villes.mdb"));
        const std::vector<SatelliteRow> satellites = db.satellites();
        QCOMPARE(satellites.back().shown(), "Zéro :    -0.005");
        QCOMPARE(satellites.back().positionText, "-0.005");
        QCOMPARE(satellites[satellites.size() - 2].positionText, "-45.25");
        const auto names = [&db](const char* department) {
            QStringList shown;
            for (const CityRow& city : db.cities(QString::fromLatin1(department)).cities)
                shown << city.shown();
            return shown;
        };
        QCOMPARE(names("20"), (QStringList{"Chef-lieu 20          20000", "Ajaccio          20000"}));
        QCOMPARE(names("2a"), QStringList{"Ajaccio          20000"});
        QCOMPARE(names("2B"), QStringList{"Chef-lieu 20          20000"});
        const std::optional<FoundCity> ajaccio = db.findCity(db.cities("2A").cities.front().key);
        QVERIFY(ajaccio);
        QCOMPARE(ajaccio->latitudeText, "41.92");
    }
};

QTEST_GUILESS_MAIN(tst_Mkdb)
#include "tst_mkdb.moc"
