#include "CitiesDb.h"
#include "FixtureDb.h"
#include "Module1.h"
#include "VistarelError.h"

#include <QCryptographicHash>
#include <QFile>
#include <QLocale>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QTest>

namespace {

const QStringList& Schema = CitiesDbSchema;

// A small database for one test.
QString makeDb(const QTemporaryDir& dir, const QStringList& statements)
{
    const QString path = dir.filePath("Villes.mdb");
    makeFixtureDb(path, statements);
    return path;
}

QStringList withSchema(const QStringList& rows)
{
    return CitiesDbSchema + rows;
}

// Lyon twice in 69 (the first one wins), trailing spaces, coordinates that
// round on a half, satellites out of order with long and negative positions.
const QStringList FixtureRows = {
    "INSERT INTO Champ VALUES ('69', 'Lyon', '69001', 45.7578, 4.832)",
    "INSERT INTO Champ VALUES ('69', 'Villeurbanne   ', '69100', 45.125, 4.88)",
    "INSERT INTO Champ VALUES ('69', 'Lyon', '69009', 40.0, 4.0)",
    "INSERT INTO Champ VALUES ('75', 'Paris', '75001', 48.85341, 2.3488)",
    "INSERT INTO Champ VALUES ('01', 'Bourg-en-Bresse', '01000', 46.5, 5.22)",
    "INSERT INTO Champ VALUES ('29', 'Brest', '29200', 48.39029, -4.48628)",
    "INSERT INTO Sat VALUES ('  Astra 1N/1P  ', 19.2)",
    "INSERT INTO Sat VALUES ('Eutelsat 5 West B', -5)",
    "INSERT INTO Sat VALUES ('Telstar 12', -15.55)",
    "INSERT INTO Sat VALUES ('Hot Bird', 13)",
};

QByteArray digest(const QString& path)
{
    QFile f(path);
    f.open(QIODevice::ReadOnly);
    return QCryptographicHash::hash(f.readAll(), QCryptographicHash::Sha256);
}

} // namespace

class tst_CitiesDb : public QObject {
    Q_OBJECT

    QTemporaryDir m_dir;
    QString m_fixture;

private slots:
    void initTestCase()
    {
        QVERIFY(m_dir.isValid());
        m_fixture = makeDb(m_dir, withSchema(FixtureRows));
    }
    void init()
    {
        resetModule1();
        OpenCitiesDb(m_fixture);
    }
    void cleanup()
    {
        CloseCitiesDb();
        QLocale::setDefault(QLocale::c());
    }

    void departmentNumbers()
    {
        const QStringList items = DepartmentNumbers();
        QCOMPARE(items.size(), 95);
        QCOMPARE(items.first(), "01");
        QCOMPARE(items.mid(8, 2), (QStringList{"09", "10"}));
        QVERIFY(items.contains("20"));
        QCOMPARE(items.last(), "95");
    }

    void satelliteRows_data()
    {
        QTest::addColumn<QString>("locale");
        QTest::addColumn<QStringList>("rows");
        QTest::addColumn<QStringList>("positions");
        QTest::newRow("period") << "C"
                                << QStringList{"Astra 1N/1P :    19.2", "Eutelsat 5 West B :    -5",
                                               "Telstar 12 :    -15.55", "Hot Bird :    13"}
                                << QStringList{"19.2", "-5", "15.55", "13"};
        QTest::newRow("comma") << "fr_FR"
                               << QStringList{"Astra 1N/1P :    19,2", "Eutelsat 5 West B :    -5",
                                              "Telstar 12 :    -15,55", "Hot Bird :    13"}
                               << QStringList{"19,2", "-5", "15,55", "13"};
    }
    void satelliteRows()
    {
        QFETCH(QString, locale);
        QFETCH(QStringList, positions);
        QLocale::setDefault(QLocale(locale));
        const QStringList rows = ListSatellites();
        QTEST(rows, "rows"); // in the table's order, names trimmed
        QStringList cut;
        for (const QString& row : rows)
            cut << SatelliteRowPosition(row);
        QCOMPARE(cut, positions); // a six-character position loses its first character
        QVERIFY(module1().CurrentRecordset.isEmpty());
    }

    void cityRows()
    {
        const QStringList rows = ListCities("69");
        QCOMPARE(rows, (QStringList{"Lyon          69001", "Villeurbanne          69100", "Lyon          69009"}));
        QCOMPARE(module1().DepartmentCode, "69");
        QCOMPARE(ListCities("01 (Ain)"), QStringList{"Bourg-en-Bresse          01000"}); // first two characters
        QCOMPARE(module1().DepartmentCode, "01");
        QVERIFY(module1().CurrentRecordset.isEmpty());
    }

    void findCity_data()
    {
        QTest::addColumn<QString>("locale");
        QTest::addColumn<QString>("row");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("code");
        QTest::addColumn<QString>("latitude");
        QTest::addColumn<QString>("longitude");
        QTest::newRow("first of two names wins") << "C"
                                                 << "Lyon          69009"
                                                 << "Lyon"
                                                 << "69001"
                                                 << "45.76"
                                                 << "4.83";
        QTest::newRow("trailing spaces, half to even") << "C"
                                                       << "Villeurbanne          69100"
                                                       << "Villeurbanne"
                                                       << "69100"
                                                       << "45.12"
                                                       << "4.88";
        QTest::newRow("no trailing zero") << "C"
                                          << "Bourg-en-Bresse          01000"
                                          << "Bourg-en-Bresse"
                                          << "01000"
                                          << "46.5"
                                          << "5.22";
        QTest::newRow("west, comma") << "fr_FR"
                                     << "Brest          29200"
                                     << "Brest"
                                     << "29200"
                                     << "48,39"
                                     << "-4,49";
    }
    void findCity()
    {
        QFETCH(QString, locale);
        QFETCH(QString, row);
        QLocale::setDefault(QLocale(locale));
        const std::optional<FoundCity> city = FindCity(row);
        QVERIFY(city);
        QTEST(city->name, "name");
        QTEST(city->code, "code");
        QTEST(city->latitudeText, "latitude");
        QTEST(city->longitudeText, "longitude");
        QTEST(module1().SelectedCity, "name");
        QCOMPARE(module1().DepartmentCode, city->code.left(2));
        QVERIFY(module1().CurrentRecordset.isEmpty());
    }

    void notFoundIsNoError()
    {
        QCOMPARE(FindCity("Lyon          75001"), std::nullopt); // Lyon is not in 75
        QCOMPARE(FindCity("lyon          69001"), std::nullopt); // case counts
        QCOMPARE(FindCity(""), std::nullopt);
        QCOMPARE(ListCities("02"), QStringList{});
    }

    // The department text comes from a combo box the user can type into.
    void textsCannotChangeTheQuery()
    {
        QCOMPARE(ListCities("0' OR '1'='1"), QStringList{});
        QCOMPARE(ListCities("'"), QStringList{});
        QCOMPARE(ListCities("6'--"), QStringList{});
        QCOMPARE(FindCity("Lyon   ' OR 1=1 --   '69"), std::nullopt);
        QCOMPARE(FindCity("Paris          '9001"), std::nullopt);
    }

    void emptySatelliteTable()
    {
        QTemporaryDir dir;
        OpenCitiesDb(makeDb(dir, withSchema({"INSERT INTO Champ VALUES ('01', 'Bourg', '01000', 46.2, 5.2)"})));
        QCOMPARE(ListSatellites(), QStringList{});
    }

    void neverWritten()
    {
        // Read-only for real: the driver refuses a write, and a whole session
        // leaves the file byte for byte as it was.
        const QByteArray before = digest(m_fixture);
        QSqlQuery write(QSqlDatabase::database(module1().CitiesDb));
        QVERIFY(!write.exec("INSERT INTO Sat VALUES ('Pirate', 1)"));
        QVERIFY2(write.lastError().text().contains("readonly"), qPrintable(write.lastError().text()));
        ListSatellites();
        ListCities("69");
        FindCity("Lyon          69001");
        CloseCitiesDb();
        QCOMPARE(digest(m_fixture), before);
    }

    void oneConnectionHowEverOftenOpened()
    {
        for (int i = 0; i < 1000; ++i)
            OpenCitiesDb(m_fixture);
        QCOMPARE(QSqlDatabase::connectionNames().size(), 1);
        QCOMPARE(ListCities("75"), QStringList{"Paris          75001"});
        CloseCitiesDb();
        QVERIFY(QSqlDatabase::connectionNames().isEmpty());
        QVERIFY(module1().CitiesDb.isEmpty());
    }

    void failures_data()
    {
        QTest::addColumn<QStringList>("statements"); // empty: a text file, not a database
        QTest::addColumn<QString>("problem");
        QTest::addColumn<QString>("operation"); // what reveals it
        QTest::newRow("not a database") << QStringList{} << "n'est pas une base de données"
                                        << "open";
        QTest::newRow("table missing") << QStringList{Schema[0]} << "la table « Sat » manque"
                                       << "open";
        QTest::newRow("field missing")
            << QStringList{"CREATE TABLE Champ (Num TEXT, Ville TEXT, Code TEXT, Lat REAL, Longi REAL)", Schema[1]}
            << "le champ « Latitu » manque dans la table « Champ »"
            << "open";
        QTest::newRow("null name")
            << QStringList{"CREATE TABLE Champ (Num TEXT, Ville TEXT, Code TEXT, Latitu REAL, Longi REAL)", Schema[1],
                           "INSERT INTO Champ VALUES ('01', NULL, '01000', 46.2, 5.2)"}
            << "le champ « Ville » de la table « Champ » est vide"
            << "cities";
        QTest::newRow("null position") << QStringList{Schema[0], "CREATE TABLE Sat (satel TEXT, Longi REAL)",
                                                      "INSERT INTO Sat VALUES ('A', NULL)"}
                                       << "le champ « Longi » de la table « Sat » est vide"
                                       << "satellites";
        QTest::newRow("latitude not a number")
            << QStringList{Schema[0], Schema[1], "INSERT INTO Champ VALUES ('01', 'Bourg', '01000', 'nord', 5.2)"}
            << "le champ « Latitu » de la table « Champ » n'est pas un nombre"
            << "find";
    }
    void failures()
    {
        QFETCH(QStringList, statements);
        QFETCH(QString, problem);
        QFETCH(QString, operation);
        QTemporaryDir dir;
        QString path = dir.filePath("Villes.mdb");
        if (statements.isEmpty()) {
            QFile text(path);
            QVERIFY(text.open(QIODevice::WriteOnly));
            text.write("Num;Ville;Code\n01;Bourg;01000\n");
        } else {
            path = makeDb(dir, statements);
        }
        try {
            OpenCitiesDb(path);
            if (operation == "cities")
                ListCities("01");
            else if (operation == "satellites")
                ListSatellites();
            else if (operation == "find")
                FindCity("Bourg          01000");
            QFAIL("no error");
        } catch (const VistarelError& e) {
            QVERIFY2(e.message().contains(problem), qPrintable(e.message()));
            QVERIFY2(e.message().contains(path), qPrintable(e.message()));
        }
        QVERIFY(module1().CurrentRecordset.isEmpty());
    }

    void missingFileIsNotCreated()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath("Villes.mdb");
        QVERIFY_THROWS_EXCEPTION(VistarelError, OpenCitiesDb(path));
        QVERIFY(!QFile::exists(path));
        QVERIFY(QSqlDatabase::connectionNames().isEmpty());
    }

    // The database the build makes from data/*.csv.
    void builtDatabase()
    {
        OpenCitiesDb(QStringLiteral(VISTAREL_DB));
        const QStringList departments = DepartmentNumbers();
        int cities = 0;
        for (const QString& department : departments) {
            const QStringList rows = ListCities(department);
            QVERIFY2(!rows.isEmpty(), qPrintable(department));
            QSet<QString> names;
            for (const QString& row : rows) {
                const QString code = row.right(5);
                QVERIFY2(code.startsWith(department) && row.at(row.size() - 6) == ' ', qPrintable(row));
                const QString name = row.left(row.size() - 15);
                QVERIFY2(!names.contains(name), qPrintable(row));
                names.insert(name);
            }
            cities += rows.size();
        }
        QVERIFY(cities > 14000);

        // The satellites as receivers list them, from east to west, each
        // position whole after the cut.
        double previous = 180;
        const QStringList satellites = ListSatellites();
        QVERIFY(satellites.size() > 40);
        for (const QString& row : satellites) {
            const QString position = SatelliteRowPosition(row);
            QVERIFY2(row.endsWith(" :    " + position), qPrintable(row));
            QVERIFY2(position.toDouble() < previous, qPrintable(row));
            previous = position.toDouble();
        }
        QCOMPARE(satellites.filter("Astra 1N/1P :    19.2").size(), 1);

        const std::optional<FoundCity> paris = FindCity("Paris          75001");
        QVERIFY(paris);
        QCOMPARE(paris->latitudeText, "48.85");
        QCOMPARE(paris->longitudeText, "2.35");
    }
};

QTEST_GUILESS_MAIN(tst_CitiesDb)
#include "tst_citiesdb.moc"
