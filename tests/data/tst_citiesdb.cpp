/*
 * Tests CitiesDb, the program's read-only access to its cities database, against a small fixture
 * and against the database the build ships. initTestCase writes the fixture once in a temporary
 * directory. init opens a fresh CitiesDb on it before each test, and cleanup closes it and
 * restores the C locale, so every test starts with exactly one open connection. The helpers turn
 * lists into the strings the user sees, and pick a city as the user would: by its shown row, then
 * by the key that row carries. The tests cover listing order, department codes including Corsica,
 * locale-dependent positions, French error messages for damaged files, and proof that the file is
 * never written and nothing is created beside it.
 */
#include "CitiesDb.h"
#include "FixtureDb.h"
#include "PlaceIndex.h"
#include "PlaceSearch.h"
#include "Sqlite.h"
#include "VistarelError.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QLocale>
#include <QTemporaryDir>
#include <QTest>

#include <cmath>
#include <cstring>

namespace {

// positionStoredAsText picks single statements of the schema by index, skipping index 3 and adding
// its own Sat table, so those indices depend on the schema's order.
const QStringList& Schema = CitiesDbSchema;

// A small database for one test.
QString makeDb(const QTemporaryDir& dir, const QStringList& statements)
{
    // Every database here has the same file name, each in its own temporary directory; failures()
    // expects this native path at the start of each error message.
    const QString path = dir.filePath("Villes.mdb");
    makeFixtureDb(path, statements);
    // The path is returned so a caller can open the file as a CitiesDb or digest it.
    return path;
}

QStringList withSchema(const QStringList& rows)
{
    // The schema comes first so that the INSERT statements that follow find their tables.
    return CitiesDbSchema + rows;
}

// Lyon twice in 69 (each row its own record), trailing spaces, coordinates that
// round on a half, Corsica under 20 (its two departments told apart by the
// official code), satellites out of order with negative positions.
const QStringList FixtureRows = {
    "INSERT INTO Champ VALUES ('69', 'Lyon', '69001', 45.7578, 4.832, '69123', 0)",
    "INSERT INTO Champ VALUES ('69', 'Villeurbanne   ', '69100', 45.125, 4.88, '69266', 0)",
    "INSERT INTO Champ VALUES ('69', 'Lyon', '69009', 40.0, 4.0, '69123', 0)",
    "INSERT INTO Champ VALUES ('75', 'Paris', '75001', 48.85341, 2.3488, '75056', 0)",
    "INSERT INTO Champ VALUES ('01', 'Bourg-en-Bresse', '01000', 46.5, 5.22, '01053', 0)",
    "INSERT INTO Champ VALUES ('29', 'Brest', '29200', 48.39029, -4.48628, '29019', 0)",
    "INSERT INTO Champ VALUES ('20', 'Ajaccio', '20000', 41.91886, 8.73812, '2A004', 0)",
    "INSERT INTO Champ VALUES ('20', 'Bastia', '20200', 42.70278, 9.45, '2B033', 0)",
    "INSERT INTO Champ VALUES ('20', 'Porto-Vecchio', '20137', 41.59101, 9.27947, '2A247', 0)",
    "INSERT INTO Champ VALUES ('20', 'Aléria', '20270', 42.11424, 9.51365, '2B009', 0)",
    "INSERT INTO Sat VALUES ('  Astra 1N/1P  ', 19.2)",
    "INSERT INTO Sat VALUES ('Eutelsat 5 West B', -5)",
    "INSERT INTO Sat VALUES ('Telstar 12', -27.5)",
    "INSERT INTO Sat VALUES ('Hot Bird', 13)",
    "INSERT INTO CodePostal VALUES ('29200', '29019', 1)",
    "INSERT INTO CodePostal VALUES ('75001', '75056', 1)",
    "INSERT INTO CodePostal VALUES ('75011', '75056', 1)",
    "INSERT INTO CodePostal VALUES ('69001', '69123', 1)",
    "INSERT INTO CodePostal VALUES ('69009', '69123', 1)",
    "INSERT INTO CodePostal VALUES ('20000', '2A004', 1)",
    "INSERT INTO CodePostal VALUES ('20200', '2B033', 1)",
    "INSERT INTO AncienNom VALUES ('Lutèce', '75056')",
    "INSERT INTO AncienNom VALUES ('Adjacciu', '2A004')",
    "INSERT INTO AncienNom VALUES ('Bastìa', '2B033')",
};

QStringList shown(const std::vector<SatelliteRow>& satellites)
{
    // Rows keep the vector's order, so a comparison also checks the order the database returns.
    QStringList rows;
    for (const SatelliteRow& satellite : satellites)
        rows << satellite.shown();
    return rows;
}

QStringList shown(const ListedCities& department)
{
    // The department's code is dropped here; tests that need it read ListedCities::code
    // themselves.
    QStringList rows;
    for (const CityRow& city : department.cities)
        rows << city.shown();
    return rows;
}

// The city a user finds by picking a shown row of a department's list: by the
// key the row carries. Nullopt when no row is shown so.
std::optional<FoundCity> pick(const CitiesDb& db, const QString& department, const QString& row)
{
    // The rows are scanned in list order and the first match wins. Two identical shown rows could
    // therefore never pick the second record, which is why the fixture's two Lyon rows differ by
    // postal code.
    for (const CityRow& city : db.cities(department).cities) {
        if (city.shown() == row)
            return db.findCity(city.key);
    }
    // Reached when no shown row matches, for instance a wrong spacing in the expected text.
    return std::nullopt;
}

QByteArray digest(const QString& path)
{
    // If the file cannot be opened, readAll gives an empty array, so both digests hash the same
    // empty input.
    QFile f(path);
    f.open(QIODevice::ReadOnly);
    // SHA-256 of the whole file, so "unchanged" means byte for byte, not just the same rows.
    return QCryptographicHash::hash(f.readAll(), QCryptographicHash::Sha256);
}

} // namespace

// Each test gets a new CitiesDb on the shared fixture. Tests that need other data build their own
// file in their own temporary directory.
class tst_CitiesDb : public QObject {
    Q_OBJECT

    QTemporaryDir m_dir;
    // Written once in initTestCase and only read afterwards; neverWritten checks that it stays
    // byte-identical.
    QString m_fixture;
    // Held by pointer so that a test can close the connection early with reset() and observe that
    // in SqliteDatabase::openCount().
    std::unique_ptr<CitiesDb> m_db;
    // Dereferences without a check, so a test that resets m_db must not call db() afterwards.
    const CitiesDb& db() const { return *m_db; }

private slots:
    void initTestCase()
    {
        // A temporary directory that could not be created would make every path below meaningless.
        QVERIFY(m_dir.isValid());
        // The fixture is built once for the whole run; only init's connection changes from test to
        // test.
        m_fixture = makeDb(m_dir, withSchema(FixtureRows));
    }
    // A new connection per test, so openCount() is 1 when each test begins.
    void init() { m_db = std::make_unique<CitiesDb>(m_fixture); }
    void cleanup()
    {
        // Closing here keeps a connection from one test from being counted in the next.
        m_db.reset();
        // Some tests set the default locale to fr_FR, which changes how REAL positions are
        // written; without this reset the comma would leak into later tests.
        QLocale::setDefault(QLocale::c());
    }

    void departmentNumbers()
    {
        // A static call that needs no database.
        const QStringList items = CitiesDb::departmentNumbers();
        // The codes 01 to 95 make 95 entries, and 2A and 2B bring the total to 97.
        QCOMPARE(items.size(), 97);
        QCOMPARE(items.first(), "01");
        // Index 0 is "01", so index 8 is "09": the zero padding must hold across the step to two
        // digits.
        QCOMPARE(items.mid(8, 2), (QStringList{"09", "10"}));
        // Corsica as a whole, then its two departments, between 19 and 21.
        QCOMPARE(items.mid(18, 5), (QStringList{"19", "20", "2A", "2B", "21"}));
        QCOMPARE(items.last(), "95");
    }

    // A shown row is the trimmed name, " :    ", then the position. Positions stored as REAL are
    // written with the decimal separator of the default locale.
    void satelliteRows_data()
    {
        QTest::addColumn<QString>("locale");
        QTest::addColumn<QStringList>("rows");
        QTest::addColumn<QStringList>("positions");
        QTest::newRow("period") << "C"
                                << QStringList{"Astra 1N/1P :    19.2", "Eutelsat 5 West B :    -5",
                                               "Telstar 12 :    -27.5", "Hot Bird :    13"}
                                << QStringList{"19.2", "-5", "-27.5", "13"};
        QTest::newRow("comma") << "fr_FR"
                               << QStringList{"Astra 1N/1P :    19,2", "Eutelsat 5 West B :    -5",
                                              "Telstar 12 :    -27,5", "Hot Bird :    13"}
                               << QStringList{"19,2", "-5", "-27,5", "13"};
    }
    void satelliteRows()
    {
        QFETCH(QString, locale);
        QFETCH(QStringList, positions);
        // Set before satellites() is called, so the text built from REAL positions already uses
        // this locale.
        QLocale::setDefault(QLocale(locale));
        const std::vector<SatelliteRow> satellites = db().satellites();
        // -27.5 must come out as "-27,5" under fr_FR: the sign is kept and only the separator
        // changes.
        QTEST(shown(satellites), "rows"); // in the table's order, names trimmed
        QStringList listed;
        for (const SatelliteRow& satellite : satellites)
            listed << satellite.positionText;
        // positionText is compared on its own, because it is the part that travels with the row.
        QCOMPARE(listed, positions);
    }

    void cityRows()
    {
        // The rows come in the table's order, not sorted, which keeps the two Lyon rows apart.
        const ListedCities rhone = db().cities("69");
        QCOMPARE(shown(rhone),
                 (QStringList{"Lyon          69001", "Villeurbanne          69100", "Lyon          69009"}));
        QCOMPARE(rhone.code, "69");
        // Only the first two characters name the department, so the text of a combo box entry with
        // its label works.
        const ListedCities ain = db().cities("01 (Ain)"); // first two characters
        QCOMPARE(shown(ain), QStringList{"Bourg-en-Bresse          01000"});
        QCOMPARE(ain.code, "01");
    }

    // Both Corsican departments have postal codes 20xxx: 2A and 2B are told
    // apart by the official code alone, 20 lists both.
    void corsica_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QStringList>("rows");
        QTest::addColumn<QString>("department");
        // Both halves use postal codes 20xxx, so only each row's official code (2A… or 2B…) can
        // sort them.
        const QStringList corseDuSud{"Ajaccio          20000", "Porto-Vecchio          20137"};
        const QStringList hauteCorse{"Bastia          20200", "Aléria          20270"};
        // Typed "20" gives the table's order, which interleaves the halves: Ajaccio, Bastia,
        // Porto-Vecchio, Aléria.
        QTest::newRow("20") << "20" << QStringList{corseDuSud[0], hauteCorse[0], corseDuSud[1], hauteCorse[1]} << "20";
        // Lowercase letters and a trailing label must both select the same half.
        for (const char* typed : {"2A", "2a", "2A Corse-du-Sud"})
            QTest::newRow(typed) << typed << corseDuSud << "2A";
        for (const char* typed : {"2B", "2b", "2b Haute-Corse"})
            QTest::newRow(typed) << typed << hauteCorse << "2B";
    }
    void corsica()
    {
        QFETCH(QString, typed);
        QFETCH(QStringList, rows);
        QFETCH(QString, department);
        // listed.code is the normalised department, "2A" even when "2a Corse-du-Sud" was typed.
        const ListedCities listed = db().cities(typed);
        QCOMPARE(shown(listed), rows);
        QCOMPARE(listed.code, department);
        // A city chosen from either list is found.
        const std::optional<FoundCity> city = db().findCity(listed.cities.back().key);
        QVERIFY(city);
        // right(5) is the postal code at the end of the shown row.
        QCOMPARE(city->code, rows.last().right(5));
    }

    void departmentsThatDoNotExist_data()
    {
        QTest::addColumn<QString>("typed");
        // The cases are out of range (00, 96, 99), an unknown letter, a single digit, a letter
        // first, a leading space, a sign, and digits of another script. Each must be rejected, not
        // trimmed or converted.
        for (const char* typed : {"00", "96", "99", "2C", "7", "A1", " 75", "+5", "-1", "٠١"})
            QTest::newRow(typed) << typed;
    }
    void departmentsThatDoNotExist()
    {
        QFETCH(QString, typed);
        try {
            // The return value is ignored; only whether the call throws matters.
            db().cities(typed);
            QFAIL("no error");
        } catch (const VistarelError& e) {
            // The message must say that the department does not exist and also point to 2A or 2B
            // for someone who typed a Corsican code.
            QVERIFY2(e.message().contains("n'existe pas") && e.message().contains("2A ou 2B"), qPrintable(e.message()));
        }
    }

    void findCity_data()
    {
        QTest::addColumn<QString>("locale");
        QTest::addColumn<QString>("row");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("code");
        QTest::addColumn<double>("latitude");
        QTest::addColumn<double>("longitude");
        // Coordinates are expected rounded to two decimals: 45.7578 gives 45.76 and 4.832 gives
        // 4.83.
        QTest::newRow("first of two names") << "C"
                                            << "Lyon          69001"
                                            << "Lyon"
                                            << "69001" << 45.76 << 4.83;
        // Every listed row can be chosen, a name listed twice included.
        QTest::newRow("second of two names") << "C"
                                             << "Lyon          69009"
                                             << "Lyon"
                                             << "69009" << 40.0 << 4.0;
        // 45.125 is exact in binary and lies halfway, so half to even gives 45.12 rather than
        // 45.13.
        QTest::newRow("trailing spaces, half to even") << "C"
                                                       << "Villeurbanne          69100"
                                                       << "Villeurbanne"
                                                       << "69100" << 45.12 << 4.88;
        // 46.5 stays 46.5, with no trailing zero added.
        QTest::newRow("no trailing zero") << "C"
                                          << "Bourg-en-Bresse          01000"
                                          << "Bourg-en-Bresse"
                                          << "01000" << 46.5 << 5.22;
        // -4.48628 rounds to -4.49. The French locale must not change the stored doubles, only the
        // text.
        QTest::newRow("west, French locale") << "fr_FR"
                                             << "Brest          29200"
                                             << "Brest"
                                             << "29200" << 48.39 << -4.49;
    }
    void findCity()
    {
        QFETCH(QString, locale);
        QFETCH(QString, row);
        QLocale::setDefault(QLocale(locale));
        QFETCH(QString, code);
        // The first two characters of the postal code give the department to list, and the row is
        // then chosen as a user would choose it.
        const std::optional<FoundCity> city = pick(db(), code.left(2), row);
        QVERIFY(city);
        QTEST(city->name, "name");
        QCOMPARE(city->code, code);
        // QTEST compares doubles with qFuzzyCompare, so the rounded values must match closely, not
        // bit for bit.
        QTEST(city->latitudeDeg, "latitude");
        QTEST(city->longitudeDeg, "longitude");
    }

    // A key no record has (the row was deleted since it was listed) and a
    // department without cities are no errors.
    void notFoundIsNoError()
    {
        // Zero, a negative key and a key far beyond the ten fixture rows all give nullopt, not an
        // exception.
        QCOMPARE(db().findCity(0), std::nullopt);
        QCOMPARE(db().findCity(-1), std::nullopt);
        QCOMPARE(db().findCity(1000000), std::nullopt);
        // "02" is a valid department with no row in the fixture: the result is an empty list, not
        // an error.
        QVERIFY(db().cities("02").cities.empty());
    }

    // A name that is not valid UTF-8 is listed with a replacement character,
    // and its row still finds its record.
    void nameOfInvalidUtf8CanBeChosen()
    {
        QTemporaryDir dir;
        // Casting a blob literal to TEXT stores the bytes as they are, without an encoding check,
        // so the column holds text that is not valid UTF-8.
        const CitiesDb db(makeDb(dir, withSchema({"INSERT INTO Champ VALUES ('13', CAST(x'417273c3' AS TEXT), "
                                                  "'13200', 43.68, 4.63, '13004', 0)"})));
        const ListedCities listed = db.cities("13");
        QCOMPARE(listed.cities.size(), 1u);
        // The bytes that cannot be decoded become one U+FFFD replacement character, so the row can
        // still be shown.
        QCOMPARE(listed.cities.front().name, QStringLiteral("Ars\uFFFD"));
        // The record is found by its key, not by its name, so the damaged name does not prevent
        // the lookup.
        const std::optional<FoundCity> city = db.findCity(listed.cities.front().key);
        QVERIFY(city);
        QCOMPARE(city->code, "13200");
        QCOMPARE(city->latitudeDeg, 43.68);
    }

    // The department text comes from a combo box the user can type into.
    void textsCannotChangeTheQuery()
    {
        // Quotes that would close a string literal must be rejected as a department code, not
        // spliced into SQL.
        QVERIFY_THROWS_EXCEPTION(VistarelError, db().cities("0' OR '1'='1"));
        QVERIFY_THROWS_EXCEPTION(VistarelError, db().cities("'"));
        // % and _ are LIKE wildcards; they must not match departments such as 60 or 69.
        QVERIFY_THROWS_EXCEPTION(VistarelError, db().cities("6%"));
        QVERIFY_THROWS_EXCEPTION(VistarelError, db().cities("_9"));
    }

    // A position stored as text is listed as stored, with either separator,
    // and travels whole with its row, however long.
    void positionStoredAsText()
    {
        QTemporaryDir dir;
        // The standard schema is used except for Sat, which is declared with TEXT columns so that
        // each position keeps its stored spelling.
        const CitiesDb db(
            makeDb(dir, {Schema[0], Schema[1], Schema[2], Schema[4], Schema[5], Schema[6],
                         "CREATE TABLE Sat (satel TEXT, Longi TEXT)", "INSERT INTO Sat VALUES ('Astra', '19.2')",
                         "INSERT INTO Sat VALUES ('Hot', '13,0')", "INSERT INTO Sat VALUES ('Amazonas', '-61.05')"}));
        // Under fr_FR a REAL would be shown with a comma; "19.2" keeping its period shows the
        // stored text is not reformatted.
        QLocale::setDefault(QLocale("fr_FR"));
        const std::vector<SatelliteRow> satellites = db.satellites();
        QCOMPARE(shown(satellites), (QStringList{"Astra :    19.2", "Hot :    13,0", "Amazonas :    -61.05"}));
        // A longer text with a sign and two decimals arrives whole.
        QCOMPARE(satellites.back().positionText, "-61.05");
    }

    void emptySatelliteTable()
    {
        QTemporaryDir dir;
        const CitiesDb db(
            makeDb(dir, withSchema({"INSERT INTO Champ VALUES ('01', 'Bourg', '01000', 46.2, 5.2, '01053', 0)"})));
        // A Sat table with no rows gives an empty vector, not an error.
        QVERIFY(db.satellites().empty());
    }

    void neverWritten()
    {
        // Read-only for real: SQLite refuses a write on such a connection, and
        // a whole session leaves the file byte for byte as it was.
        const QByteArray before = digest(m_fixture);
        {
            // A raw connection opened ReadOnly shows that SQLite itself refuses writes,
            // independently of what CitiesDb does.
            SqliteDatabase db(m_fixture, SqliteDatabase::Access::ReadOnly);
            try {
                db.exec("INSERT INTO Sat VALUES ('Pirate', 1)");
                QFAIL("written");
            } catch (const VistarelError& e) {
                // "readonly" comes from SQLite's own error text, which is appended to the
                // program's message.
                QVERIFY2(e.message().contains("readonly"), qPrintable(e.message()));
            }
        }
        // Reads go through CitiesDb so that its session is included in the byte comparison.
        db().satellites();
        QVERIFY(pick(db(), "69", "Lyon          69001"));
        // Closed before the final digest, so anything written when the connection closes would
        // also be caught.
        m_db.reset();
        QCOMPARE(digest(m_fixture), before);
    }

    // Whatever the file's journal mode, nothing is created beside it, and a
    // folder nobody may write to works (as root, the folder's mode binds
    // nothing, and the listing check carries the test).
    void nothingCreatedBeside_data()
    {
        QTest::addColumn<QString>("mode");
        QTest::newRow("rollback journal") << "DELETE";
        QTest::newRow("write-ahead log") << "WAL";
        QTest::newRow("journal kept") << "PERSIST";
    }
    void nothingCreatedBeside()
    {
        QFETCH(QString, mode);
        m_db.reset();
        QTemporaryDir dir;
        const QString path = makeDb(dir, withSchema(FixtureRows) + QStringList{"PRAGMA journal_mode=" + mode});
        QFile::remove(path + "-journal"); // PERSIST leaves its empty journal: we add nothing to it
        // Hidden entries are listed too, so -journal, -wal and -shm files would all show up.
        const QStringList before = QDir(dir.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden);
        // The content is digested while the folder is still writable, for the final comparison.
        const QByteArray content = digest(path);
        // Owner read and execute only: no file can be created in the folder while the database is
        // open.
        QVERIFY(QFile::setPermissions(dir.path(), QFile::ReadOwner | QFile::ExeOwner));
        {
            const CitiesDb db(path);
            QCOMPARE(shown(db.cities("75")), QStringList{"Paris          75001"});
            QVERIFY(pick(db, "69", "Lyon          69001"));
            QCOMPARE(db.satellites().size(), 4u);
            // Checked while the connection is still open, since a write-ahead log's side files
            // exist only as long as a connection holds them.
            QCOMPARE(QDir(dir.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden), before);
        }
        // Write permission is given back so that QTemporaryDir can delete the folder.
        QVERIFY(QFile::setPermissions(dir.path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner));
        // Checked again after closing, which catches files left behind at close.
        QCOMPARE(QDir(dir.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden), before);
        QCOMPARE(digest(path), content);
    }

    // A connection lives as long as its owner, and no longer.
    void connectionGoesWithItsOwner()
    {
        // The single connection is the one init opened.
        QCOMPARE(SqliteDatabase::openCount(), 1);
        QCOMPARE(db().path(), m_fixture);
        for (int i = 0; i < 1000; ++i)
            CitiesDb(m_fixture).satellites();
        QCOMPARE(SqliteDatabase::openCount(), 1);
        m_db.reset();
        // Resetting the owner closes its connection, and nothing else holds one.
        QCOMPARE(SqliteDatabase::openCount(), 0);
    }

    // A writer holds the file: the message says so in French, SQLite's words
    // only after it. The program's own connection takes no lock (it reads the
    // file as it is); a writing connection meets the lock.
    void lockedByAnotherProgram()
    {
        QTemporaryDir dir;
        const QString path = makeDb(dir, withSchema(FixtureRows));
        // A second, writable connection on the same file, separate from anything CitiesDb opens.
        SqliteDatabase writer(path, SqliteDatabase::Access::Create);
        // BEGIN EXCLUSIVE keeps the lock until ROLLBACK, so every statement below runs while the
        // file is held.
        writer.exec("BEGIN EXCLUSIVE");
        writer.exec("INSERT INTO Sat VALUES ('Nouveau', 9)");
        SqliteDatabase other(path, SqliteDatabase::Access::Create);
        try {
            // A plain read on another writable connection meets the exclusive lock and fails with
            // SQLite's "database is locked".
            other.exec("SELECT * FROM Sat");
            QFAIL("no error");
        } catch (const VistarelError& e) {
            const QString m = e.message();
            // The French explanation must come before SQLite's text, joined by the exact
            // separator.
            QVERIFY2(
                m.contains(" : la base est utilisée par un autre programme. Détail technique : database is locked"),
                qPrintable(m));
        }
        // CitiesDb reads while the lock is held and sees 4 satellites, not the 5 the writer has
        // uncommitted.
        QCOMPARE(CitiesDb(path).satellites().size(), 4u); // the committed file, as it was
        // The lock is released before the writer and the other connection go out of scope.
        writer.exec("ROLLBACK");
    }

    // A department of a million cities: the query is stopped with a message
    // instead of running on.
    void runawayQueryIsStopped()
    {
        QTemporaryDir dir;
        // The recursive CTE produces a million rows, all in department 01.
        const QString path = makeDb(
            dir, withSchema({"WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 1000000) "
                             "INSERT INTO Champ SELECT '01', 'Ville ' || i, '01000', 46, 5, '01053', 0 FROM n"}));
        const CitiesDb db(path);
        try {
            // Listing department 01 would return a million rows, so the query must stop with an
            // error, not run to the end.
            db.cities("01");
            QFAIL("no error");
        } catch (const VistarelError& e) {
            QVERIFY2(e.message().contains("une requête demandait trop de travail et a été arrêtée"),
                     qPrintable(e.message()));
        }
        // A lookup by one key touches one row, so the same limit does not stop it; this shows the
        // limit bounds work, not table size.
        QVERIFY(db.findCity(999999)); // a lookup by key stays well within
    }

    void failures_data()
    {
        QTest::addColumn<QStringList>("statements"); // empty: a text file, not a database
        QTest::addColumn<QString>("problem");
        QTest::addColumn<QString>("operation"); // what reveals it
        // All seven columns with their expected types; each case below removes or changes one
        // thing.
        const QString champ = "CREATE TABLE Champ (Num TEXT, Ville TEXT, Code TEXT, Latitu REAL, Longi REAL, Insee "
                              "TEXT, Habitants INTEGER)";
        // The tables SatNom and Recherche, which CitiesDb also requires.
        const QString search = "CREATE TABLE SatNom (Nom TEXT, Longi REAL); "
                               "CREATE TABLE Recherche (Partie TEXT, Donnees BLOB)";
        // sat adds Sat to those two, which completes the tables besides Champ.
        const QString sat = "CREATE TABLE Sat (satel TEXT, Longi REAL); " + search;
        // "open" means the constructor itself must throw: these faults are found as soon as the
        // file is opened.
        QTest::newRow("not a database") << QStringList{} << "ce fichier n'est pas une base de données. Détail technique"
                                        << "open";
        QTest::newRow("table missing") << QStringList{champ} << "la table « Sat » manque"
                                       << "open";
        QTest::newRow("names viewers use missing")
            << QStringList{champ, "CREATE TABLE Sat (satel TEXT, Longi REAL)"} << "la table « SatNom » manque"
            << "open";
        // Recherche's Donnees must be declared BLOB; a TEXT declaration is refused on opening.
        QTest::newRow("prepared search declared TEXT")
            << QStringList{champ, "CREATE TABLE Sat (satel TEXT, Longi REAL)",
                           "CREATE TABLE SatNom (Nom TEXT, Longi REAL)",
                           "CREATE TABLE Recherche (Partie TEXT, Donnees TEXT)"}
            << "le champ « Donnees » de la table « Recherche » est déclaré « TEXT » ; BLOB est attendu"
            << "open";
        // A Recherche table with no rows passes the opening checks and fails only when
        // placeIndex() reads it.
        QTest::newRow("prepared search empty")
            << QStringList{champ, sat} << "la partie « cles » de la table « Recherche » manque"
            << "search";
        // The table has its parts, but their contents are damaged, and this is found when the
        // index is loaded.
        QTest::newRow("prepared search damaged")
            << QStringList{champ, sat, "INSERT INTO Recherche VALUES ('cles', x'')",
                           "INSERT INTO Recherche VALUES ('entrees', x'00')",
                           "INSERT INTO Recherche VALUES ('lignes', x'')"}
            << "la table « Recherche » est endommagée"
            << "search";
        QTest::newRow("name viewers use not a number")
            << QStringList{champ, sat, "INSERT INTO SatNom VALUES ('Sky', 'est')"}
            << "le champ « Longi » de la table « SatNom » n'est pas un nombre"
            << "aliases";
        QTest::newRow("population missing")
            << QStringList{"CREATE TABLE Champ (Num TEXT, Ville TEXT, Code TEXT, Latitu REAL, Longi REAL, Insee TEXT)",
                           sat}
            << "le champ « Habitants » manque dans la table « Champ »"
            << "open";
        QTest::newRow("official code missing")
            << QStringList{"CREATE TABLE Champ (Num TEXT, Ville TEXT, Code TEXT, Latitu REAL, Longi REAL)", sat}
            << "le champ « Insee » manque dans la table « Champ »"
            << "open";
        QTest::newRow("field missing")
            << QStringList{"CREATE TABLE Champ (Num TEXT, Ville TEXT, Code TEXT, Lat REAL, Longi REAL, Insee TEXT)",
                           sat}
            << "le champ « Latitu » manque dans la table « Champ »"
            << "open";
        QTest::newRow("Sat a view") << QStringList{champ, "CREATE TABLE S (satel TEXT, Longi REAL)",
                                                   "CREATE VIEW Sat AS SELECT * FROM S"}
                                    << "« Sat » est une vue ; une table est attendue"
                                    << "open";
        // A recursive view with no end: it is refused by its type before any row is read, so the
        // test ends.
        QTest::newRow("Sat a recursive view")
            << QStringList{champ, "CREATE VIEW Sat AS WITH RECURSIVE r(satel, Longi) AS (SELECT 'A', 1 UNION ALL "
                                  "SELECT satel || 'A', Longi + 1 FROM r) SELECT * FROM r"}
            << "« Sat » est une vue"
            << "open";
        QTest::newRow("Champ a view") << QStringList{sat, "CREATE VIEW Champ AS SELECT '01' AS Num, 'A' AS Ville, "
                                                          "'01000' AS Code, 46.0 AS Latitu, 5.0 AS Longi"}
                                      << "« Champ » est une vue"
                                      << "open";
        QTest::newRow("name declared BLOB")
            << QStringList{"CREATE TABLE Champ (Num TEXT, Ville BLOB, Code TEXT, Latitu REAL, Longi REAL, Insee TEXT)",
                           sat}
            << "le champ « Ville » de la table « Champ » est déclaré « BLOB » ; un texte (TEXT) est attendu"
            << "open";
        QTest::newRow("latitude declared TEXT")
            << QStringList{"CREATE TABLE Champ (Num TEXT, Ville TEXT, Code TEXT, Latitu TEXT, Longi REAL, Insee TEXT)",
                           sat}
            << "le champ « Latitu » de la table « Champ » est déclaré « TEXT » ; un nombre (REAL) est attendu"
            << "open";
        // A column with no declared type is refused on opening, even before any value is read.
        QTest::newRow("position without a type") << QStringList{champ, "CREATE TABLE Sat (satel TEXT, Longi)", search}
                                                 << "le champ « Longi » de la table « Sat » est déclaré « sans type »"
                                                 << "open";
        // A NULL name is accepted on opening and found only when department 01 is listed.
        QTest::newRow("null name")
            << QStringList{champ, sat, "INSERT INTO Champ VALUES ('01', NULL, '01000', 46.2, 5.2, '01053', 0)"}
            << "le champ « Ville » de la table « Champ » est vide"
            << "cities";
        QTest::newRow("blob name")
            << QStringList{champ, sat, "INSERT INTO Champ VALUES ('01', x'00ff', '01000', 46.2, 5.2, '01053', 0)"}
            << "le champ « Ville » de la table « Champ » n'est pas un texte"
            << "cities";
        QTest::newRow("null position") << QStringList{champ, sat, "INSERT INTO Sat VALUES ('A', NULL)"}
                                       << "le champ « Longi » de la table « Sat » est vide"
                                       << "satellites";
        QTest::newRow("latitude not a number")
            << QStringList{champ, sat, "INSERT INTO Champ VALUES ('01', 'Bourg', '01000', 'nord', 5.2, '01053', 0)"}
            << "le champ « Latitu » de la table « Champ » n'est pas un nombre"
            << "find";
        // SQLite reads 1e999 as infinity, which fails the check that latitude is between -90 and
        // 90.
        QTest::newRow("latitude infinite")
            << QStringList{champ, sat, "INSERT INTO Champ VALUES ('01', 'Bourg', '01000', 1e999, 5.2, '01053', 0)"}
            << "« Latitu » de la table « Champ » de la ville « Bourg » n'est pas un nombre de degrés entre -90 et 90"
            << "find";
        // 1e308 is a finite double, but it is still outside -180 to 180.
        QTest::newRow("longitude 1e308")
            << QStringList{champ, sat, "INSERT INTO Champ VALUES ('01', 'Bourg', '01000', 46.2, 1e308, '01053', 0)"}
            << "« Longi » de la table « Champ » de la ville « Bourg » n'est pas un nombre de degrés entre -180 et 180"
            << "find";
        // In a TEXT column, "est" cannot be read as a number, and the message quotes both the
        // satellite and the stored text.
        QTest::newRow("position not a number")
            << QStringList{champ, "CREATE TABLE Sat (satel TEXT, Longi TEXT)", search,
                           "INSERT INTO Sat VALUES ('B', 'est')"}
            << "du satellite « B » (« est ») n'est pas un nombre de degrés entre -180 et 180"
            << "satellites";
    }
    void failures()
    {
        QFETCH(QStringList, statements);
        QFETCH(QString, problem);
        QFETCH(QString, operation);
        QTemporaryDir dir;
        QString path = dir.filePath("Villes.mdb");
        // An empty list of statements stands for a file that exists but holds plain text, not a
        // database.
        if (statements.isEmpty()) {
            QFile text(path);
            QVERIFY(text.open(QIODevice::WriteOnly));
            text.write("Num;Ville;Code\n01;Bourg;01000\n");
        } else {
            path = makeDb(dir, statements);
        }
        // The digest is taken before the file is opened, so the check below proves that a failure
        // writes nothing either.
        const QByteArray before = digest(path);
        std::unique_ptr<CitiesDb> db;
        try {
            // The constructor may throw already; the operation then never runs, which is what
            // "open" rows expect.
            db = std::make_unique<CitiesDb>(path);
            if (operation == "cities")
                db->cities("01");
            else if (operation == "satellites")
                db->satellites();
            else if (operation == "find")
                db->findCity(1);
            else if (operation == "search")
                db->placeIndex();
            else if (operation == "aliases")
                db->satelliteAliases();
            QFAIL("no error");
        } catch (const VistarelError& e) {
            // Each message starts with the base's path in native separators, followed by " : ".
            QVERIFY2(e.message().contains(problem), qPrintable(e.message()));
            QVERIFY2(e.message().startsWith("Base de données « " + QDir::toNativeSeparators(path) + " » : "),
                     qPrintable(e.message()));
        }
        // If the constructor threw, only the fixture's connection remains. Otherwise db is still
        // alive and holds a second one, so the count is 2.
        QCOMPARE(SqliteDatabase::openCount(), operation == "open" ? 1 : 2); // the fixture's is open too
        // Even a failing open or read leaves the file as it was.
        QCOMPARE(digest(path), before);
    }

    void missingFileIsNotCreated()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath("Villes.mdb");
        // Opening a file that does not exist must throw, not create an empty database.
        QVERIFY_THROWS_EXCEPTION(VistarelError, CitiesDb{path});
        QVERIFY(!QFile::exists(path));
        // The failed open leaves no connection behind.
        QCOMPARE(SqliteDatabase::openCount(), 1); // the fixture's
    }

    // What a search finds the cities by, prepared with them: every postal
    // code, and the names they are no longer listed under.
    void searchedBy_data()
    {
        QTest::addColumn<QString>("department"); // empty: all of France
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QStringList>("found");
        // Typed without accent or capital, "lutece" finds Lutèce, shown as the former name
        // followed by the city it now names.
        QTest::newRow("former name") << "75"
                                     << "lutece" << QStringList{"Lutèce → Paris 75001"};
        // 75011 appears only in CodePostal; its official code 75056 leads to the record listed as
        // Paris 75001.
        QTest::newRow("an arrondissement's code") << ""
                                                  << "75011" << QStringList{"Paris 75001"};
        // Both Lyon records share an official code: each has the city's codes.
        QTest::newRow("one code, two records") << ""
                                               << "69009" << QStringList{"Lyon 69001", "Lyon 69009"};
        // A half of Corsica keeps only its own names.
        QTest::newRow("Corse-du-Sud's name") << "2A"
                                             << "adjacciu" << QStringList{"Adjacciu → Ajaccio 20000"};
        // Bastia's official code is 2B033, so a search limited to 2A must not return it.
        QTest::newRow("Haute-Corse's, not in 2A") << "2A"
                                                  << "bastia" << QStringList{};
        // Quotes are letters like any other: nothing found, nothing broken.
        QTest::newRow("quotes") << ""
                                << "' OR '1'='1" << QStringList{};
        QTest::newRow("no such code") << ""
                                      << "99999" << QStringList{};
    }
    void searchedBy()
    {
        QFETCH(QString, department);
        QFETCH(QString, typed);
        QStringList found;
        // simplified() collapses the padding in a shown row, so "Paris          75001" compares as
        // "Paris 75001".
        for (const PlaceMatch& match : db().placeIndex().find(typed, department))
            found << db().placeIndex().shown(match, false).simplified();
        QTEST(found, "found");
        // The fixture has ten Champ rows, and the two Lyon rows count separately.
        QCOMPARE(db().placeIndex().communeCount(), 10u);
    }

    // The searches the windows and the calculator run, on the data the build
    // ships: a name as people write it, a postal code, a former name.
    void searchesOfTheBuiltDatabase_data()
    {
        QTest::addColumn<QString>("department"); // empty: all of France
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QStringList>("first"); // the first rows shown, best first
        QTest::newRow("bre in 29") << "29"
                                   << "bre" << QStringList{"Brest 29200"};
        QTest::newRow("brest in 29") << "29"
                                     << "brest" << QStringList{"Brest 29200"};
        QTest::newRow("Brennilis is found too") << "29"
                                                << "brenn" << QStringList{"Brennilis 29690"};
        QTest::newRow("st etienne in 42") << "42"
                                          << "st etienne" << QStringList{"Saint-Étienne 42000"};
        QTest::newRow("Saint-Etienne in 42") << "42"
                                             << "Saint-Etienne" << QStringList{"Saint-Étienne 42000"};
        QTest::newRow("today's name") << "01"
                                      << "valserhone" << QStringList{"Valserhône 01200"};
        QTest::newRow("older name") << "01"
                                    << "bellegarde-sur-valserine"
                                    << QStringList{"Bellegarde-sur-Valserine → Valserhône 01200"};
        QTest::newRow("merged commune") << "50"
                                        << "tourlaville" << QStringList{"Tourlaville → Cherbourg-en-Cotentin 50100"};
        QTest::newRow("merged into Annecy") << "74"
                                            << "annecy-le-vieux" << QStringList{"Annecy-le-Vieux → Annecy 74000"};
        QTest::newRow("29200") << ""
                               << "29200" << QStringList{"Brest 29200"};
        QTest::newRow("75011") << ""
                               << "75011" << QStringList{"Paris 75001"};
        QTest::newRow("13008") << ""
                               << "13008" << QStringList{"Marseille 13001"};
        QTest::newRow("69003") << ""
                               << "69003" << QStringList{"Lyon 69001"};
    }
    void searchesOfTheBuiltDatabase()
    {
        QFETCH(QString, department);
        QFETCH(QString, typed);
        QFETCH(QStringList, first);
        // VISTAREL_DB is the path of the database the build produced, which is opened here rather
        // than the fixture.
        const CitiesDb built(QStringLiteral(VISTAREL_DB));
        QStringList rows;
        for (const PlaceMatch& match : built.placeIndex().find(typed, department))
            rows << built.placeIndex().shown(match, false).simplified();
        // At least as many rows as expected must be found; later rows beyond these are not
        // checked.
        QVERIFY2(rows.size() >= first.size(), qPrintable(rows.join(" | ")));
        // Only the leading rows are compared, so the best match must come first.
        QCOMPARE(rows.mid(0, first.size()), first);
    }

    // The database the build makes from data/*.csv.
    void builtDatabase()
    {
        const CitiesDb built(QStringLiteral(VISTAREL_DB));
        const QStringList departments = CitiesDb::departmentNumbers();
        int cities = 0;
        for (const QString& department : departments) {
            // 2A and 2B are skipped because their communes are already counted within "20".
            if (department.endsWith('A') || department.endsWith('B'))
                continue; // within "20", below
            const QStringList rows = shown(built.cities(department));
            QVERIFY2(!rows.isEmpty(), qPrintable(department));
            QSet<QString> names;
            for (const QString& row : rows) {
                // The last five characters are the postal code, which must start with the
                // department; Corsica's 20xxx codes satisfy this for "20".
                const QString code = row.right(5);
                // The character before the code must be a space, which rejects codes longer than
                // five characters.
                QVERIFY2(code.startsWith(department) && row.at(row.size() - 6) == ' ', qPrintable(row));
                // The last 15 characters are ten spaces plus the code: "Brest          29200" has
                // 20 characters, and left(5) gives "Brest".
                const QString name = row.left(row.size() - 15);
                // A name shown twice in one department could not be told apart in its list.
                QVERIFY2(!names.contains(name), qPrintable(row));
                names.insert(name);
            }
            cities += rows.size();
        }
        QVERIFY2(cities >= 34700, qPrintable(QString::number(cities))); // every commune

        // Corsica's two departments, apart and together: 124 communes in
        // Corse-du-Sud and 236 in Haute-Corse (2026), all with postal codes 20xxx.
        const QStringList corseDuSud = shown(built.cities("2A")), hauteCorse = shown(built.cities("2b"));
        QCOMPARE(corseDuSud.size(), 124);
        QCOMPARE(hauteCorse.size(), 236);
        // Listing "20" must give exactly the two halves together, with no commune outside both.
        QCOMPARE(built.cities("20").cities.size(), std::size_t(corseDuSud.size() + hauteCorse.size()));
        for (const char* row : {"Ajaccio          20000", "Porto-Vecchio          20137", "Sartène          20100"})
            QVERIFY2(corseDuSud.contains(row) && !hauteCorse.contains(row), row);
        for (const char* row : {"Bastia          20200", "Aléria          20270", "Corte          20250"})
            QVERIFY2(hauteCorse.contains(row) && !corseDuSud.contains(row), row);

        // Villages of a few hundred inhabitants, within a few km of the
        // coordinates of their French Wikipedia article (the village centre).
        constexpr double EarthRadiusKm = 6371, DegToRad = M_PI / 180, ToleranceKm = 5;
        const struct {
            const char* row;
            double latitudeDeg, longitudeDeg;
        } villages[] = {
            {"Fournels          48310", 44.8175, 3.1217},
            {"Saint-Germain-de-Calberte          48370", 44.21778, 3.80944},
            {"Bassurels          48400", 44.18028, 3.62583},
            {"Gentioux-Pigerolles          23340", 45.78528, 1.995},
            {"Faux-la-Montagne          23340", 45.75167, 1.93556},
            {"La Cellette          23350", 46.4047, 2.015},
            {"Larnagol          46160", 44.47722, 1.77833},
            {"Celoux          15500", 45.14583, 3.265},
            {"Fontanges          15140", 45.11444, 2.50472},
            {"Saint-Martin-Cantalès          15140", 45.0931, 2.3028},
            {"Triaize          85580", 46.39444, -1.19639},
            {"La Celle          63620", 45.85, 2.48333},
        };
        for (const auto& village : villages) {
            // The five-digit code is passed as the department, and cities() reads only its first
            // two characters from it.
            const std::optional<FoundCity> city = pick(built, village.row + std::strlen(village.row) - 5, village.row);
            QVERIFY2(city, village.row);
            // Haversine distance, from the coordinates as the program shows them.
            const double lat1 = city->latitudeDeg * DegToRad, lat2 = village.latitudeDeg * DegToRad;
            const double dLon = (city->longitudeDeg - village.longitudeDeg) * DegToRad;
            const double h = std::pow(std::sin((lat2 - lat1) / 2), 2) +
                             std::cos(lat1) * std::cos(lat2) * std::pow(std::sin(dLon / 2), 2);
            // As a check, 0.01° of latitude is about 6371 × 0.01 × π/180 ≈ 1.11 km, so 5 km allows
            // an error of several hundredths of a degree.
            const double km = 2 * EarthRadiusKm * std::asin(std::sqrt(h));
            QVERIFY2(km < ToleranceKm, qPrintable(QString("%1: %2 km").arg(village.row).arg(km)));
        }

        // The program's queries of cities are searches, the lists in table
        // order without a sort.
        SqliteDatabase db(QStringLiteral(VISTAREL_DB), SqliteDatabase::Access::ReadOnly);
        const auto planOf = [&](const QString& query) {
            // Column 3 of each EXPLAIN QUERY PLAN row is the text of that step.
            SqliteStatement plan(db, QStringLiteral("EXPLAIN QUERY PLAN ") + query);
            QStringList steps;
            while (plan.next())
                steps << plan.text(3);
            return steps.join(" | ");
        };
        // A lookup by rowid, not a scan of the whole table.
        QCOMPARE(planOf(citiesSql::City), "SEARCH Champ USING INTEGER PRIMARY KEY (rowid=?)");
        // The index ChampNum serves the lookup. Since no "USE TEMP B-TREE FOR ORDER BY" step
        // appears, the list is not sorted.
        QCOMPARE(planOf(citiesSql::Cities), "SEARCH Champ USING INDEX ChampNum (Num=?)");
        QCOMPARE(planOf(citiesSql::CorsicanCities), "SEARCH Champ USING INDEX ChampNum (Num=?)");

        // The satellites as receivers list them, from east to west, each
        // position whole after the cut.
        double previous = 180;
        const QStringList satellites = shown(built.satellites());
        QVERIFY(satellites.size() > 40);
        for (const SatelliteRow& satellite : built.satellites()) {
            QVERIFY2(satellite.positionText.toDouble() < previous, qPrintable(satellite.shown()));
            previous = satellite.positionText.toDouble();
        }
        // The bouquets received in France, named after their satellites.
        for (const char* row : {"Astra 1N/1P — TNTSAT, Canal+ :    19.2", "Eutelsat 5 West B — Fransat :    -5"})
            QCOMPARE(satellites.filter(row).size(), 1);

        const std::optional<FoundCity> paris = pick(built, "75", "Paris          75001");
        QVERIFY(paris);
        // Exact comparisons hold because the values are already rounded to two decimals.
        QCOMPARE(paris->latitudeDeg, 48.85);
        QCOMPARE(paris->longitudeDeg, 2.35);
    }
};

// Runs the tests under a QCoreApplication, without a GUI.
QTEST_GUILESS_MAIN(tst_CitiesDb)
#include "tst_citiesdb.moc"
