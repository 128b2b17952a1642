// The database builder, run as the build runs it, on small CSV files: one city
// in each of the 95 departments, its postal code, two former names and two
// satellites, plus the line under test.
#include "CitiesDb.h"
#include "FixtureDb.h"
#include "PlaceIndex.h"
#include "Sqlite.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

#include <algorithm>

namespace {

// Builds the header and one valid line for each department from 01 to 95. For n = 7 the line is
// "07,Chef-lieu 07,07000,46.5,2.5,07001,7000". The name repeats the department number, so names
// differ across departments, and the population is n × 1000.
QStringList validCities()
{
    // The header that refusedHeader expects the builder to demand, word for word. There is no
    // leading '#' line, so the header is the first line.
    QStringList lines{"Num,Ville,Code,Latitu,Longi,Insee,Habitants"};
    for (int n = 1; n <= 95; ++n) {
        // Pads the number to two digits, so 5 becomes "05". The Num column, the main postal code
        // (num + "000") and the official code (num + "001") are all built from this string.
        const QString num = QString("%1").arg(n, 2, 10, QChar('0'));
        // The three-argument arg fills both %1 markers, then %2 and %3, and the second arg fills
        // %4. Department 20 gets the official code 2B033 because the builder refuses 20033 under
        // Num 20 (see the "Corsican official code 20" row). Chef-lieu 20 therefore lists under
        // "2B", not "2A".
        lines << QString("%1,Chef-lieu %1,%2,46.5,2.5,%3,%4")
                     .arg(num, num + "000", n == 20 ? "2B033" : num + "001")
                     .arg(n * 1000);
    }
    return lines;
}

// Each city's main postal code (Code) with its official code (Insee), its own.
QStringList postalCodesOf(const QStringList& cities)
{
    // Starts with a '#' line and then the header. refusedHeader relies on this order when it looks
    // for the first line not starting with '#'.
    QStringList lines{"# postal codes", "Code,Insee,Propre"};
    for (const QString& line : cities) {
        const QStringList fields = line.split(',');
        // Skips the cities header by its first field, and skips any line without exactly 7 fields.
        // A 6-field line under test, such as "75,Ici,75002,48.8,2.3,1000", gets no postal code
        // line, so the builder reports the field count rather than a missing code. Every 7-field
        // city, including one under test, gets its own code with Propre 1, e.g. "75002,75101,1".
        if (fields.size() == 7 && fields[0] != "Num")
            lines << fields[2] + "," + fields[5] + ",1";
    }
    return lines;
}

// Each of these lists begins with a '#' line and then its header; the rows after them are the ones
// the built tables are compared with through mid(2). The satellite names point at 19.2 and -5,
// both present here. The localities and former names point at official codes that validCities
// produces (73001, 01001, 75001, 69001).
const QStringList ValidSatellites{"# positions in degrees", "satel,Longi", "Astra 1N/1P,19.2", "Eutelsat 5 West B,-5"};
const QStringList ValidFormerNames{"# former names", "Nom,Insee", "Lutèce,75001", "Ancien 69,69001"};
const QStringList ValidLocalities{"# localities", "Nom,Insee,Habitants", "Val Thorens,73001,2000", "Hameau,01001,0"};
// "Fransat,-5.0" is written the way the stored REAL comes back as text, so accepted can compare
// the SatNom rows to these lines unchanged.
const QStringList ValidSatelliteNames{"# names viewers use", "Nom,Longi", "CanalSat,19.2", "Sky,19.2", "Fransat,-5.0"};

// The columns of a table of the built database: "name TYPE", in order.
QStringList columnsOf(SqliteDatabase& db, const QString& table)
{
    SqliteStatement columns(db, "SELECT name, type FROM pragma_table_info(?1)");
    columns.bind(1, table);
    QStringList found;
    while (columns.next())
        found << columns.text(0) + " " + columns.text(1);
    return found;
}

// The rows of a query of that many columns, joined by commas.
QStringList rowsOf(SqliteDatabase& db, const QString& sql, int columnCount)
{
    // Every column is read back as text. Integers and reals are therefore compared as strings,
    // e.g. Propre as "1" and a population at the 64-bit limit as "9223372036854775807".
    SqliteStatement query(db, sql);
    QStringList rows;
    while (query.next()) {
        QStringList fields;
        for (int column = 0; column < columnCount; ++column)
            fields << query.text(column);
        // Joins without quoting, so a field that holds a comma, such as "Saint-Jean, le Vieux",
        // comes back unquoted. The expected lists in accepted are written that way.
        rows << fields.join(',');
    }
    return rows;
}

void write(const QString& path, const QStringList& lines)
{
    QFile file(path);
    // A failed open records the failure and returns from write only. The calling test goes on and
    // runs the builder on whatever the file then holds.
    QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Text));
    // Every line, the last included, ends with a newline. The text is encoded as UTF-8 so that
    // names such as Lutèce and Zéro reach the builder intact.
    file.write((lines.join('\n') + '\n').toUtf8());
}

} // namespace

// Each test writes CSV files into its own QTemporaryDir and runs the builder as a separate process
// through run or build. It then checks the exit status, the standard error text and which files
// are left. The accepted cases also open the result with SqliteDatabase and CitiesDb.
class tst_Mkdb : public QObject {
    Q_OBJECT

    struct Run {
        // 0 when the build is accepted, 1 for a refused file, 2 for an unreadable command line; -1
        // is run's own mark for a timeout.
        int status;
        // Only standard error is kept; whatever the builder prints on standard output is not read.
        QString errors;
    };
    // The builder with these arguments, on what the files hold then.
    static Run run(const QStringList& arguments)
    {
        QProcess mkdb;
        // Starts the program named by VISTAREL_MKDB directly with the argument list, so no shell
        // splits or expands the paths.
        mkdb.start(VISTAREL_MKDB, arguments);
        // Waits up to 30 seconds. A build that hangs reports -1 and "timeout", which no test
        // expects, so the comparisons that follow fail with that text shown.
        if (!mkdb.waitForFinished(30000))
            return {-1, "timeout"};
        return {mkdb.exitCode(), QString::fromUtf8(mkdb.readAllStandardError())};
    }
    // As the build runs it: the postal codes and former names given as options
    // before the three paths; extra after them.
    Run build(const QTemporaryDir& dir, const QStringList& cities, const QStringList& satellites,
              const QStringList& postalCodes, const QStringList& formerNames, const QStringList& extra = {},
              const QStringList& localities = ValidLocalities, const QStringList& satelliteNames = ValidSatelliteNames)
    {
        // All six files are rewritten on every call, which lets a test call build twice in the
        // same folder with different contents.
        write(dir.filePath("cities.csv"), cities);
        write(dir.filePath("satellites.csv"), satellites);
        write(dir.filePath("postal-codes.csv"), postalCodes);
        write(dir.filePath("former-names.csv"), formerNames);
        write(dir.filePath("localities.csv"), localities);
        write(dir.filePath("satellite-names.csv"), satelliteNames);
        // Options first, then the three positional paths (output database, cities, satellites),
        // then extra. A fourth positional, such as "96" in everyDepartmentAndTheCount, is the
        // fewest cities the builder must find.
        return run(QStringList{"--postal-codes", dir.filePath("postal-codes.csv"), "--former-names",
                               dir.filePath("former-names.csv"), "--localities", dir.filePath("localities.csv"),
                               "--satellite-names", dir.filePath("satellite-names.csv"), dir.filePath("Villes.mdb"),
                               dir.filePath("cities.csv"), dir.filePath("satellites.csv")} +
                   extra);
    }
    // With each city's main postal code and the valid former names.
    Run build(const QTemporaryDir& dir, const QStringList& cities, const QStringList& satellites,
              const QStringList& extra = {})
    {
        // The postal codes come from the same cities list, the line under test included. A refused
        // build therefore points at the city or satellite line itself, not at a missing postal
        // code.
        return build(dir, cities, satellites, postalCodesOf(cities), ValidFormerNames, extra);
    }
    static void verifyRefused(const QTemporaryDir& dir, const Run& run, const QString& problem)
    {
        // The status must be 1 and the stderr text must contain the problem. On failure the whole
        // stderr is printed.
        QCOMPARE(run.status, 1);
        QVERIFY2(run.errors.contains(problem), qPrintable(run.errors));
        // A refused build must leave neither the database nor the ".partial" file behind, so no
        // failed run leaves a file that a later run or the program could pick up.
        QVERIFY(!QFile::exists(dir.filePath("Villes.mdb")));
        QVERIFY(!QFile::exists(dir.filePath("Villes.mdb.partial")));
    }

private slots:
    void refused_data()
    {
        // Each row appends a line to the valid cities or to the valid satellites, never to both;
        // an empty string adds nothing to that file.
        QTest::addColumn<QString>("cityLine");      // added to the valid cities
        QTest::addColumn<QString>("satelliteLine"); // added to the valid satellites
        QTest::addColumn<QString>("problem");
        QTest::newRow("latitude infinite") << "75,Ici,75002,inf,2.3,75101,1000"
                                           << ""
                                           << "not a finite number";
        QTest::newRow("latitude nan") << "75,Ici,75002,nan,2.3,75101,1000"
                                      << ""
                                      << "not a finite number";
        // 1e308 is finite, so it passes the finiteness check and is refused instead for lying
        // outside the accepted range.
        QTest::newRow("latitude 1e308") << "75,Ici,75002,1e308,2.3,75101,1000"
                                        << ""
                                        << "outside";
        QTest::newRow("longitude outside France") << "75,Ici,75002,48.8,12.5,75101,1000"
                                                  << ""
                                                  << "outside";
        QTest::newRow("latitude not a number") << "75,Ici,75002,nord,2.3,75101,1000"
                                               << ""
                                               << "not a finite number";
        // 48.123456 has six decimals; accepted shows that five, as in 41.91886, pass.
        QTest::newRow("six decimals") << "75,Ici,75002,48.123456,2.3,75101,1000"
                                      << ""
                                      << "more than five decimals";
        QTest::newRow("department 96") << "96,Ici,96000,48.8,2.3,96101,1000"
                                       << ""
                                       << "department must be 01 to 95";
        QTest::newRow("department 00") << "00,Ici,00100,48.8,2.3,00101,1000"
                                       << ""
                                       << "department must be 01 to 95";
        // Num must be numeric, even for Corsica, whose cities use Num 20 and carry 2A or 2B only
        // in the official code.
        QTest::newRow("department 2A") << "2A,Ajaccio,2A000,41.9,8.7,2A101,1000"
                                       << ""
                                       << "department must be 01 to 95";
        // The postal code 69001 does not begin with the Num 75 of its line.
        QTest::newRow("code of another department") << "75,Ici,69001,48.8,2.3,75101,1000"
                                                    << ""
                                                    << "start with Num";
        QTest::newRow("code of four digits") << "75,Ici,7500,48.8,2.3,75101,1000"
                                             << ""
                                             << "five digits";
        QTest::newRow("Corsican official code 20") << "20,Bastia,20200,42.7,9.45,20033,1000"
                                                   << ""
                                                   << "official code must be a department (01 to 95, 2A or 2B under 20";
        QTest::newRow("official code 2A outside Corsica") << "75,Ici,75002,48.8,2.3,2A004,1000"
                                                          << ""
                                                          << "official code must be a department";
        QTest::newRow("official code of department 96") << "75,Ici,75002,48.8,2.3,96001,1000"
                                                        << ""
                                                        << "official code must be a department";
        QTest::newRow("official code of four characters") << "75,Ici,75002,48.8,2.3,7500,1000"
                                                          << ""
                                                          << "official code must be a department";
        // 75001 is already the official code of Chef-lieu 75 from validCities.
        QTest::newRow("official code twice") << "75,Ici,75002,48.8,2.3,75001,1000"
                                             << ""
                                             << "a second city with that official code";
        // Both this row and the next have 6 fields. postalCodesOf skips them, so only the field
        // count can be reported.
        QTest::newRow("no official code column") << "75,Ici,75002,48.8,2.3,1000"
                                                 << ""
                                                 << "7 fields expected";
        QTest::newRow("no population column") << "75,Ici,75002,48.8,2.3,75101"
                                              << ""
                                              << "7 fields expected";
        const QString notPopulation = "the population must be a whole number, 0 or more";
        QTest::newRow("population -1") << "75,Ici,75002,48.8,2.3,75101,-1"
                                       << "" << notPopulation;
        QTest::newRow("population +5") << "75,Ici,75002,48.8,2.3,75101,+5"
                                       << "" << notPopulation;
        QTest::newRow("population 1.5") << "75,Ici,75002,48.8,2.3,75101,1.5"
                                        << "" << notPopulation;
        QTest::newRow("population 1e3") << "75,Ici,75002,48.8,2.3,75101,1e3"
                                        << "" << notPopulation;
        QTest::newRow("population empty") << "75,Ici,75002,48.8,2.3,75101,"
                                          << "" << notPopulation;
        QTest::newRow("population after a space") << "75,Ici,75002,48.8,2.3,75101, 12"
                                                  << "" << notPopulation;
        // One more than the largest 64-bit signed integer; accepted shows that 9223372036854775807
        // itself is stored.
        QTest::newRow("population 2^63") << "75,Ici,75002,48.8,2.3,75101,9223372036854775808"
                                         << "" << notPopulation;
        // The trailing blank is not enough to tell this name apart from Chef-lieu 75 in the same
        // department.
        QTest::newRow("name twice in a department") << "75,Chef-lieu 75 ,75002,48.8,2.3,75101,1000"
                                                    << ""
                                                    << "a second city of that name";
        // Satellite positions must stay within ±180; 181 is just past the limit.
        QTest::newRow("position beyond 180") << ""
                                             << "Loin,181"
                                             << "outside";
        QTest::newRow("position not finite") << ""
                                             << "Nul,nan"
                                             << "not a finite number";
    }
    void refused()
    {
        // Each row runs the builder on the valid files plus one added line and expects the build
        // to be refused with the problem named.
        QFETCH(QString, cityLine);
        QFETCH(QString, satelliteLine);
        QFETCH(QString, problem);
        QTemporaryDir dir;
        QStringList cities = validCities();
        QStringList satellites = ValidSatellites;
        // An empty column means nothing is added, so each row changes only one of the two files.
        if (!cityLine.isEmpty())
            cities << cityLine;
        if (!satelliteLine.isEmpty())
            satellites << satelliteLine;
        verifyRefused(dir, build(dir, cities, satellites), problem);
    }

    void refusedCodeOrFormerName_data()
    {
        QTest::addColumn<QString>("postalCodeLine"); // added to each city's main postal code
        QTest::addColumn<QString>("formerNameLine"); // added to the valid former names
        QTest::addColumn<QString>("problem");
        // Each row appends one line to the postal codes derived from validCities, or one to the
        // valid former names.
        const QString fiveDigits = "the postal code must have five digits";
        QTest::newRow("postal code of four digits") << "7500,75001,1"
                                                    << "" << fiveDigits;
        QTest::newRow("postal code of six digits") << "750011,75001,1"
                                                   << "" << fiveDigits;
        QTest::newRow("postal code with a letter") << "2A000,2B033,1"
                                                   << "" << fiveDigits;
        // The trailing blank is kept when the postal code is checked; it is not trimmed away.
        QTest::newRow("postal code with a space") << "75011 ,75001,1"
                                                  << "" << fiveDigits;
        QTest::newRow("postal code of no city") << "75011,75999,1"
                                                << ""
                                                << "no city has the official code 75999";
        // 75000 is Chef-lieu 75's postal code, not an official code, so it matches no city.
        QTest::newRow("postal code of a postal code") << "75011,75000,1"
                                                      << ""
                                                      << "no city has the official code 75000";
        // Official codes are matched case-sensitively here: 2b033 does not find 2B033, although
        // CitiesDb::cities accepts "2a" in accepted.
        QTest::newRow("postal code of 2b033") << "20000,2b033,1"
                                              << ""
                                              << "no city has the official code 2b033";
        // postalCodesOf already holds "75000,75001,1". The repeated code and city pair is refused
        // even though its Propre differs.
        QTest::newRow("postal code twice") << "75000,75001,0"
                                           << ""
                                           << "a second line for that postal code and city";
        QTest::newRow("postal code without its city") << "75011,1"
                                                      << ""
                                                      << "3 fields expected";
        QTest::newRow("own, neither 0 nor 1") << "75011,75001,2"
                                              << ""
                                              << "Propre must be 1 (the city's own code) or 0 (shared)";
        QTest::newRow("own, empty") << "75011,75001,"
                                    << ""
                                    << "Propre must be 1";
        const QString blank = "the name must not be empty, nor start or end with a blank";
        QTest::newRow("former name empty") << ""
                                           << ",75001" << blank;
        QTest::newRow("former name after a space") << ""
                                                   << " Paris,75001" << blank;
        QTest::newRow("former name before a space") << ""
                                                    << "Paris ,75001" << blank;
        // A tab counts as a blank, not only a space.
        QTest::newRow("former name before a tab") << ""
                                                  << "Paris\t,75001" << blank;
        QTest::newRow("former name of no city") << ""
                                                << "Paris,75999"
                                                << "no city has the official code 75999";
        // Exactly the current name is refused; accepted shows that "chef-lieu 75", differing only
        // in case, is taken as a former name.
        QTest::newRow("former name of today") << ""
                                              << "Chef-lieu 75,75001"
                                              << "the city's name of today";
        QTest::newRow("former name twice") << ""
                                           << "Lutèce,75001"
                                           << "a second line for that name and city";
        QTest::newRow("former name without its city") << ""
                                                      << "Lutèce"
                                                      << "2 fields expected";
    }
    void refusedCodeOrFormerName()
    {
        QFETCH(QString, postalCodeLine);
        QFETCH(QString, formerNameLine);
        QFETCH(QString, problem);
        QTemporaryDir dir;
        // Built from validCities alone, which is also what the builder is given below, so only the
        // added line can cause the refusal.
        QStringList postalCodes = postalCodesOf(validCities());
        QStringList formerNames = ValidFormerNames;
        if (!postalCodeLine.isEmpty())
            postalCodes << postalCodeLine;
        if (!formerNameLine.isEmpty())
            formerNames << formerNameLine;
        verifyRefused(dir, build(dir, validCities(), ValidSatellites, postalCodes, formerNames), problem);
    }

    // Localities and the names viewers give positions: each line checked.
    void refusedLocalityOrSatelliteName_data()
    {
        QTest::addColumn<QString>("localityLine");      // added to the valid localities
        QTest::addColumn<QString>("satelliteNameLine"); // added to the valid satellite names
        QTest::addColumn<QString>("problem");
        const QString blank = "the name must not be empty, nor start or end with a blank";
        // Population 0 is accepted for a locality (Hameau in ValidLocalities); the negative and
        // empty rows below are not.
        QTest::newRow("locality empty") << ",73001,0"
                                        << "" << blank;
        QTest::newRow("locality after a space") << " Tignes,73001,0"
                                                << "" << blank;
        QTest::newRow("locality of no city") << "Tignes,73999,0"
                                             << ""
                                             << "no city has the official code 73999";
        QTest::newRow("locality's population negative") << "Tignes,73001,-1"
                                                        << ""
                                                        << "the population must be a whole number";
        QTest::newRow("locality's population empty") << "Tignes,73001,"
                                                     << ""
                                                     << "the population must be a whole number";
        // Val Thorens and 73001 are already paired in ValidLocalities. The line is refused
        // although the population differs.
        QTest::newRow("locality twice") << "Val Thorens,73001,5"
                                        << ""
                                        << "a second line for that name and city";
        QTest::newRow("satellite name empty") << ""
                                              << ",19.2" << blank;
        // 28.2 is within range, but no line of ValidSatellites has that position.
        QTest::newRow("satellite name of no satellite") << ""
                                                        << "Sky,28.2"
                                                        << "no satellite at that position";
        QTest::newRow("satellite name of a position beyond 180") << ""
                                                                 << "Loin,181"
                                                                 << "outside";
        QTest::newRow("satellite name twice") << ""
                                              << "Sky,19.2"
                                              << "a second line for that name and position";
    }
    void refusedLocalityOrSatelliteName()
    {
        QFETCH(QString, localityLine);
        QFETCH(QString, satelliteNameLine);
        QFETCH(QString, problem);
        QTemporaryDir dir;
        QStringList localities = ValidLocalities;
        QStringList satelliteNames = ValidSatelliteNames;
        if (!localityLine.isEmpty())
            localities << localityLine;
        if (!satelliteNameLine.isEmpty())
            satelliteNames << satelliteNameLine;
        // Passes the derived postal codes and valid former names explicitly, because the
        // three-argument build has no parameters for localities or satellite names.
        verifyRefused(dir,
                      build(dir, validCities(), ValidSatellites, postalCodesOf(validCities()), ValidFormerNames, {},
                            localities, satelliteNames),
                      problem);
    }

    // The header of each file, as the builder reads it: the list before the
    // population column is refused, not read without it.
    void refusedHeader_data()
    {
        QTest::addColumn<QString>("file");
        QTest::addColumn<QString>("header");
        QTest::addColumn<QString>("problem");
        QTest::newRow("cities without Habitants") << "cities"
                                                  << "Num,Ville,Code,Latitu,Longi,Insee"
                                                  << "header should be Num,Ville,Code,Latitu,Longi,Insee,Habitants";
        QTest::newRow("postal codes the other way") << "postal codes"
                                                    << "Insee,Code,Propre"
                                                    << "header should be Code,Insee,Propre";
        QTest::newRow("postal codes before Propre") << "postal codes"
                                                    << "Code,Insee"
                                                    << "header should be Code,Insee,Propre";
        QTest::newRow("former names as Ville") << "former names"
                                               << "Ville,Insee"
                                               << "header should be Nom,Insee";
    }
    void refusedHeader()
    {
        QFETCH(QString, file);
        QFETCH(QString, header);
        QFETCH(QString, problem);
        QTemporaryDir dir;
        QStringList cities = validCities();
        QStringList postalCodes = postalCodesOf(cities);
        QStringList formerNames = ValidFormerNames;
        // A reference to whichever of the three lists the row names, so the header replaced below
        // is the one passed to build.
        QStringList& changed = file == "cities" ? cities : file == "postal codes" ? postalCodes : formerNames;
        // The first line not starting with '#' is the header: index 0 for cities, index 1 for the
        // postal codes and former names.
        const auto headerLine =
            std::find_if(changed.begin(), changed.end(), [](const QString& line) { return !line.startsWith('#'); });
        *headerLine = header;
        verifyRefused(dir, build(dir, cities, ValidSatellites, postalCodes, formerNames), problem);
    }

    // A city's main postal code (Code) must be among its postal codes, the
    // same code of another city being no help.
    void everyMainPostalCodeListed()
    {
        QTemporaryDir dir;
        QStringList postalCodes = postalCodesOf(validCities());
        // removeOne returns true only if the exact line "42000,42001,1" was there, which also
        // checks the format postalCodesOf produces.
        QVERIFY(postalCodes.removeOne("42000,42001,1"));
        // The code 42000 stays listed, but only for the city 43001, so city 42001's own main code
        // is missing.
        postalCodes << "42000,43001,1";
        verifyRefused(dir, build(dir, validCities(), ValidSatellites, postalCodes, ValidFormerNames),
                      "the postal code 42000 of Chef-lieu 42 (42001) is missing or not marked its own");
        // Listed, but as a code it shares: its own main code is its own.
        postalCodes << "42000,42001,0";
        // Same folder as the first build; the first refusal removed any database, so this run
        // starts from the same state.
        verifyRefused(dir, build(dir, validCities(), ValidSatellites, postalCodes, ValidFormerNames),
                      "the postal code 42000 of Chef-lieu 42 (42001) is missing or not marked its own");
    }

    // Exit status 2 for a command line the builder cannot read, 1 for a file
    // it cannot read; nothing is written either way.
    void commandLine_data()
    {
        // The files are in positional order: output, cities, satellites. Each "@" is replaced
        // below by the temporary folder's path.
        QTest::addColumn<QStringList>("arguments"); // "@" stands for the folder of valid files
        QTest::addColumn<int>("status");
        QTest::addColumn<QString>("problem");
        const QStringList files{"@/Villes.mdb", "@/cities.csv", "@/satellites.csv"};
        const QString usage = "usage: vistarel-mkdb [--postal-codes CSV] [--former-names CSV] [--localities CSV] "
                              "[--satellite-names CSV] OUTPUT";
        // Fewer than the three required paths.
        QTest::newRow("two paths") << files.mid(0, 2) << 2 << usage;
        // Five positionals: one more than the output, the two inputs and the count.
        QTest::newRow("five paths") << files + QStringList{"10", "@/postal-codes.csv"} << 2 << usage;
        // The option is the last argument, so it has no file name after it.
        QTest::newRow("--postal-codes without its file") << files + QStringList{"--postal-codes"} << 2 << usage;
        QTest::newRow("--former-names with an empty file name")
            << QStringList{"--former-names", ""} + files << 2 << usage;
        // Each option may appear once, even with the same file both times.
        QTest::newRow("--postal-codes twice")
            << QStringList{"--postal-codes", "@/postal-codes.csv", "--postal-codes", "@/postal-codes.csv"} + files << 2
            << usage;
        // A named file that does not exist is a file problem: status 1, and the message names it.
        QTest::newRow("postal codes missing") << QStringList{"--postal-codes", "@/none.csv"} + files << 1 << "none.csv";
        QTest::newRow("former names missing") << QStringList{"--former-names", "@/none.csv"} + files << 1 << "none.csv";
    }
    void commandLine()
    {
        QFETCH(QStringList, arguments);
        QFETCH(int, status);
        QFETCH(QString, problem);
        QTemporaryDir dir;
        // No former-names file is written, so any "--former-names" file used here is either
        // missing or empty.
        write(dir.filePath("cities.csv"), validCities());
        write(dir.filePath("satellites.csv"), ValidSatellites);
        write(dir.filePath("postal-codes.csv"), postalCodesOf(validCities()));
        // Replaces every "@" in every argument; none of the other arguments contain one.
        arguments.replaceInStrings("@", dir.path());
        const Run result = run(arguments);
        QCOMPARE(result.status, status);
        QVERIFY2(result.errors.contains(problem), qPrintable(result.errors));
        QVERIFY(!QFile::exists(dir.filePath("Villes.mdb")));
        QVERIFY(!QFile::exists(dir.filePath("Villes.mdb.partial")));
    }

    void everyDepartmentAndTheCount()
    {
        QTemporaryDir dir;
        QStringList cities = validCities();
        // Index 0 is the header, so index 42 is department 42's line.
        cities.removeAt(42); // department 42
        Run run = build(dir, cities, ValidSatellites);
        QCOMPARE(run.status, 1);
        QVERIFY2(run.errors.contains("department 42 has no city"), qPrintable(run.errors));

        // 95 valid cities against a minimum of 96 given as the fourth positional.
        run = build(dir, validCities(), ValidSatellites, {"96"});
        QCOMPARE(run.status, 1);
        QVERIFY2(run.errors.contains("95 cities, at least 96 expected"), qPrintable(run.errors));
    }

    // Positions of any length within the range, populations at both ends, a
    // postal code of two cities and a city of two, former names next to the
    // names of today; a good file that the program opens and reads.
    void accepted()
    {
        QTemporaryDir dir;
        QStringList cities = validCities();
        // Ajaccio shares Num 20 but has a 2A official code and population 0. Bray-Dunes has the
        // largest 64-bit population. Chancia sits under Num 01 with the official code 39102.
        cities << "20,Ajaccio,20000,41.91886,8.73812,2A004,0"
               << "59,Bray-Dunes,59123,51.08,2.51,59107,9223372036854775807"
               << "01,Chancia,01590,46.34615,5.6424,39102,1"; // a postal code of the neighbouring department
        // 75116 is a second own code for 75001 (a city with two codes). 01590 is also given to
        // 01001 as shared (Propre 0), making it a code of two cities.
        const QStringList postalCodes = postalCodesOf(cities) + QStringList{"75116,75001,1", "01590,01001,0"};
        const QStringList formerNames =
            ValidFormerNames +
            QStringList{"Lutèce,69001", "Chef-lieu 69,75001", "chef-lieu 75,75001", "\"Saint-Jean, le Vieux\",64001"};
        const Run run =
            build(dir, cities, ValidSatellites + QStringList{"Telstar 12,-15", "Intelsat 14,-45.25", "Zéro,-.005"},
                  postalCodes, formerNames, {"97"});
        QCOMPARE(run.status, 0);
        QVERIFY2(run.errors.isEmpty(), qPrintable(run.errors));
        // After the build the folder holds exactly the six inputs and the database, so no
        // ".partial" file is left. The expected list is in the case-insensitive name order
        // entryList returns.
        QCOMPARE(QDir(dir.path()).entryList(QDir::Files | QDir::NoDotAndDotDot),
                 (QStringList{"cities.csv", "former-names.csv", "localities.csv", "postal-codes.csv",
                              "satellite-names.csv", "satellites.csv", "Villes.mdb"}));

        {
            SqliteDatabase built(dir.filePath("Villes.mdb"), SqliteDatabase::Access::ReadOnly);
            // The tables the program's tests build their fixtures with, word for word.
            const QStringList statements = rowsOf(built, "SELECT sql FROM sqlite_master WHERE sql IS NOT NULL", 1);
            for (const QString& statement : CitiesDbSchema)
                QVERIFY2(statements.contains(statement), qPrintable(statement));
            QCOMPARE(columnsOf(built, "Champ"), (QStringList{"Num TEXT", "Ville TEXT", "Code TEXT", "Latitu REAL",
                                                             "Longi REAL", "Insee TEXT", "Habitants INTEGER"}));
            QCOMPARE(columnsOf(built, "CodePostal"), (QStringList{"Code TEXT", "Insee TEXT", "Propre INTEGER"}));
            QCOMPARE(columnsOf(built, "LieuDit"), (QStringList{"Nom TEXT", "Insee TEXT", "Habitants INTEGER"}));
            QCOMPARE(columnsOf(built, "SatNom"), (QStringList{"Nom TEXT", "Longi REAL"}));
            QCOMPARE(columnsOf(built, "Recherche"), (QStringList{"Partie TEXT", "Donnees BLOB"}));
            QCOMPARE(rowsOf(built, "SELECT Partie, typeof(Donnees) FROM Recherche ORDER BY rowid", 2),
                     (QStringList{"cles,blob", "entrees,blob", "lignes,blob"}));
            QCOMPARE(columnsOf(built, "AncienNom"), (QStringList{"Nom TEXT", "Insee TEXT"}));
            // Lists each index with the column it covers. Exactly these five exist, each on one
            // column.
            QCOMPARE(rowsOf(built,
                            "SELECT m.name, i.name FROM sqlite_master m, pragma_index_info(m.name) i "
                            "WHERE m.type = 'index' ORDER BY m.name",
                            2),
                     (QStringList{"AncienNomInsee,Insee", "ChampInsee,Insee", "ChampNum,Num", "CodePostalCode,Code",
                                  "CodePostalInsee,Insee"}));
            // Ordered by rowid, so Chef-lieu 01 (population 1 × 1000) comes first and the three
            // added cities follow in file order. typeof shows that 0 and the 64-bit maximum are
            // both stored as integers.
            QCOMPARE(rowsOf(built,
                            "SELECT Ville, Habitants, typeof(Habitants) FROM Champ "
                            "WHERE Insee IN ('2A004', '59107', '39102', '01001') ORDER BY rowid",
                            3),
                     (QStringList{"Chef-lieu 01,1000,integer", "Ajaccio,0,integer",
                                  "Bray-Dunes,9223372036854775807,integer", "Chancia,1,integer"}));
            // In file order, as the program lists them.
            QCOMPARE(rowsOf(built, "SELECT Code, Insee, Propre FROM CodePostal ORDER BY rowid", 3), postalCodes.mid(2));
            QCOMPARE(rowsOf(built, "SELECT Nom, Insee, Habitants FROM LieuDit ORDER BY rowid", 3),
                     ValidLocalities.mid(2));
            QCOMPARE(rowsOf(built, "SELECT Nom, Longi FROM SatNom ORDER BY rowid", 2), ValidSatelliteNames.mid(2));
            // The quoted name is stored without its quotes.
            QCOMPARE(rowsOf(built, "SELECT Nom, Insee FROM AncienNom ORDER BY rowid", 2),
                     (ValidFormerNames.mid(2) + QStringList{"Lutèce,69001", "Chef-lieu 69,75001", "chef-lieu 75,75001",
                                                            "Saint-Jean, le Vieux,64001"}));
        }

        const CitiesDb db(dir.filePath("Villes.mdb"));
        const std::vector<SatelliteRow> satellites = db.satellites();
        // "-.005" is displayed as "-0.005" behind the padded name. It is also kept as
        // positionText.
        QCOMPARE(satellites.back().shown(), "Zéro :    -0.005");
        QCOMPARE(satellites.back().positionText, "-0.005");
        // The last two satellite lines of the file come last here: Intelsat 14, then Zéro.
        QCOMPARE(satellites[satellites.size() - 2].positionText, "-45.25");
        const auto names = [&db](const char* department) {
            QStringList shown;
            for (const CityRow& city : db.cities(QString::fromLatin1(department)).cities)
                shown << city.shown();
            return shown;
        };
        // Both Num 20 cities come back in file order. "2a" and "2B" select by the official code's
        // department letter, in either case.
        QCOMPARE(names("20"), (QStringList{"Chef-lieu 20          20000", "Ajaccio          20000"}));
        QCOMPARE(names("2a"), QStringList{"Ajaccio          20000"});
        QCOMPARE(names("2B"), QStringList{"Chef-lieu 20          20000"});
        const std::optional<FoundCity> ajaccio = db.findCity(db.cities("2A").cities.front().key);
        QVERIFY(ajaccio);
        // The stored 41.91886 comes back from findCity as 41.92.
        QCOMPARE(ajaccio->latitudeDeg, 41.92);
        // What a search finds, as prepared by the builder: a locality, a former
        // name, a code the city shares.
        const PlaceIndex& index = db.placeIndex();
        const auto found = [&index](const char* typed) {
            QStringList shown;
            for (const PlaceMatch& match : index.find(QString::fromUtf8(typed)))
                shown << index.shown(match, true).simplified();
            return shown;
        };
        // Typed in lower case, the locality leads to its city, and the city's postal code and
        // department are shown.
        QCOMPARE(found("val thorens"), QStringList{"Val Thorens → Chef-lieu 73 73000 (73)"});
        // The typed words match a name written with a hyphen and a comma.
        QCOMPARE(found("saint jean le vieux"), QStringList{"Saint-Jean, le Vieux → Chef-lieu 64 64000 (64)"});
        // The shared code finds both cities: Chancia with its own code, shown under department 39
        // from its official code, and Chef-lieu 01, for which 01590 is shared.
        QCOMPARE(found("01590"), (QStringList{"Chancia 01590 (39)", "Chef-lieu 01 01000 (01)"}));
        // The three ValidSatelliteNames rows, with Fransat last at -5.
        QCOMPARE(db.satelliteAliases().size(), 3u);
        QCOMPARE(db.satelliteAliases().back().positionDeg, -5.0);
    }

    // Without the two options the tables are there, empty, and no city needs
    // its postal code listed.
    void withoutPostalCodesOrFormerNames()
    {
        QTemporaryDir dir;
        write(dir.filePath("cities.csv"), validCities());
        write(dir.filePath("satellites.csv"), ValidSatellites);
        // Only the three positionals, with no options and no minimum count.
        const Run result =
            run({dir.filePath("Villes.mdb"), dir.filePath("cities.csv"), dir.filePath("satellites.csv")});
        QCOMPARE(result.status, 0);
        SqliteDatabase built(dir.filePath("Villes.mdb"), SqliteDatabase::Access::ReadOnly);
        // The tables exist even without their options. Each holds no rows apart from Champ, and no
        // city is refused for an unlisted postal code.
        QCOMPARE(rowsOf(built, "SELECT count(*) FROM Champ", 1), QStringList{"95"});
        QCOMPARE(rowsOf(built, "SELECT count(*) FROM CodePostal", 1), QStringList{"0"});
        QCOMPARE(rowsOf(built, "SELECT count(*) FROM AncienNom", 1), QStringList{"0"});
        QCOMPARE(rowsOf(built, "SELECT count(*) FROM LieuDit", 1), QStringList{"0"});
        QCOMPARE(rowsOf(built, "SELECT count(*) FROM SatNom", 1), QStringList{"0"});
        const CitiesDb db(dir.filePath("Villes.mdb"));
        // Each of the 95 cities counts once in the place index.
        QCOMPARE(db.placeIndex().communeCount(), 95u);
    }
};

// Runs the tests with a QCoreApplication and no GUI.
QTEST_GUILESS_MAIN(tst_Mkdb)
#include "tst_mkdb.moc"
