// vistarel-mkdb [--postal-codes CSV] [--former-names CSV] [--localities CSV] [--satellite-names CSV]
//               OUTPUT CITIES_CSV SATELLITES_CSV [MINIMUM_CITIES]
// Builds the city and satellite database from the committed UTF-8 CSV files,
// checking every rule the program relies on; the build fails on bad data.
// Without one of the optional files, its table is left empty. The names a
// search finds are prepared here, once, into the table Recherche.
#include <QCoreApplication>
#include <QFile>
#include <QHash>
#include <QLocale>
#include <QSet>
#include <QTextStream>

#include "NumberText.h"
#include "PlaceIndex.h"
#include "Sqlite.h"
#include "VistarelError.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <stdexcept>

namespace {

constexpr int CodeChars = 5;
constexpr int LastDepartment = 95;
constexpr int MaxDecimals = 5;
constexpr double MaxSatelliteDeg = 180;
// Metropolitan France and Corsica, with a margin of a few km: from Ouessant
// (-5.14) to Corsica's east coast (9.56), from Corsica's south tip (41.37) to
// Bray-Dunes (51.09). Degrees, north and east positive.
constexpr double SouthmostDeg = 41.3, NorthmostDeg = 51.1, WestmostDeg = -5.2, EastmostDeg = 9.6;

[[noreturn]] void fail(const QString& message)
{
    throw std::runtime_error(message.toStdString());
}

// RFC 4180 fields of one line: commas, double quotes around a field, "" inside.
QStringList splitCsvLine(const QString& line)
{
    QStringList fields;
    QString field;
    bool quoted = false;
    for (qsizetype i = 0; i < line.size(); ++i) {
        const QChar c = line[i];
        if (quoted) {
            if (c == QLatin1Char('"') && i + 1 < line.size() && line[i + 1] == QLatin1Char('"')) {
                field += c;
                ++i;
            } else if (c == QLatin1Char('"')) {
                quoted = false;
            } else {
                field += c;
            }
        } else if (c == QLatin1Char('"')) {
            quoted = true;
        } else if (c == QLatin1Char(',')) {
            fields << field;
            field.clear();
        } else {
            field += c;
        }
    }
    fields << field;
    return fields;
}

// The records of a CSV file with the given header; '#' lines are comments.
QList<QStringList> readCsv(const QString& path, const QStringList& header)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
        fail(QStringLiteral("%1: %2").arg(path, file.errorString()));
    QTextStream in(&file);
    QList<QStringList> records;
    bool headerSeen = false;
    int lineNumber = 0;
    while (!in.atEnd()) {
        const QString line = in.readLine();
        ++lineNumber;
        if (line.isEmpty() || line.startsWith(QLatin1Char('#')))
            continue;
        const QStringList fields = splitCsvLine(line);
        if (!headerSeen) {
            if (fields != header)
                fail(QStringLiteral("%1: header should be %2").arg(path, header.join(QLatin1Char(','))));
            headerSeen = true;
            continue;
        }
        if (fields.size() != header.size())
            fail(QStringLiteral("%1:%2: %3 fields expected").arg(path).arg(lineNumber).arg(header.size()));
        records << fields;
    }
    return records;
}

// A number in C format, finite, within [lowest, highest], with at most five decimals.
double number(const QString& text, double lowest, double highest, const QString& where)
{
    bool ok = false;
    const double value = text.toDouble(&ok); // C format, whatever the locale
    if (!ok || !std::isfinite(value))
        fail(QStringLiteral("%1: \"%2\" is not a finite number").arg(where, text));
    if (!(value >= lowest && value <= highest))
        fail(QStringLiteral("%1: %2 is outside %3 to %4").arg(where, text).arg(lowest).arg(highest));
    const qsizetype point = text.indexOf(QLatin1Char('.'));
    if (point >= 0 && text.size() - point - 1 > MaxDecimals)
        fail(QStringLiteral("%1: %2 has more than five decimals").arg(where, text));
    return value;
}

bool isDigits(const QString& text)
{
    return std::all_of(text.begin(), text.end(),
                       [](QChar c) { return c >= QLatin1Char('0') && c <= QLatin1Char('9'); });
}

// A name of a list: not empty, no blank at either end.
void checkName(const QString& name, const QString& where)
{
    if (name.isEmpty() || name.trimmed() != name)
        fail(where + QStringLiteral(": the name must not be empty, nor start or end with a blank"));
}

// Each line of a list once: its key not seen before ("a second line for that ...").
void checkOnce(QSet<QString>& seen, const QString& key, const QString& where, const char* what)
{
    if (seen.contains(key))
        fail(where + QStringLiteral(": a second line for that %1").arg(QLatin1String(what)));
    seen.insert(key);
}

struct City {
    QString num, name, code;
    double latitudeDeg, longitudeDeg;
    QString insee;
    qint64 population;
};

// A postal code (Code) of a city, a name it is no longer listed under (Nom)
// or a locality of it, with the city's official code; for a postal code,
// whether it is the city's own (1) or shared (0), for a locality its
// population.
struct CityKey {
    QString key, insee;
    qint64 value = 0;
};

struct SatelliteName {
    QString name;
    double positionDeg;
};

struct Satellite {
    QString name;
    double positionDeg;
};

// The official commune code: five characters, its department first ("01" to
// "95", or "2A" or "2B" in Corsica), then three digits. A Corsican commune has
// postal codes 20xxx (Num "20") and the official code of 2A or 2B; elsewhere
// the two may name neighbouring departments (Chancia, 39102, has the postal
// code 01590), but never Corsica.
bool isInseeOf(const QString& insee, const QString& num)
{
    if (insee.size() != CodeChars || !isDigits(insee.mid(2)))
        return false;
    const QString department = insee.left(2);
    if (num == QLatin1String("20"))
        return department == QLatin1String("2A") || department == QLatin1String("2B");
    const int number = department.toInt();
    return isDigits(department) && number >= 1 && number <= LastDepartment && number != 20;
}

QList<City> checkedCities(const QString& path, int minimumCities)
{
    QList<City> cities;
    QSet<QString> departments;
    QSet<QString> names;
    QSet<QString> inseeCodes;
    for (const QStringList& c : readCsv(path, {QStringLiteral("Num"), QStringLiteral("Ville"), QStringLiteral("Code"),
                                               QStringLiteral("Latitu"), QStringLiteral("Longi"),
                                               QStringLiteral("Insee"), QStringLiteral("Habitants")})) {
        const QString where = QStringLiteral("%1: %2").arg(path, c.join(QLatin1Char(',')));
        bool populationOk = false;
        const qint64 population = c[6].toLongLong(&populationOk);
        if (c[6].isEmpty() || !isDigits(c[6]) || !populationOk)
            fail(where + QStringLiteral(": the population must be a whole number, 0 or more"));
        const City city{c[0],
                        c[1],
                        c[2],
                        number(c[3], SouthmostDeg, NorthmostDeg, where + QStringLiteral(": latitude")),
                        number(c[4], WestmostDeg, EastmostDeg, where + QStringLiteral(": longitude")),
                        c[5],
                        population};
        const int department = city.num.toInt();
        if (city.num.size() != 2 || !isDigits(city.num) || department < 1 || department > LastDepartment)
            fail(where + QStringLiteral(": the department must be 01 to 95"));
        if (city.code.size() != CodeChars || !isDigits(city.code) || !city.code.startsWith(city.num))
            fail(where + QStringLiteral(": the postal code must have five digits and start with Num"));
        if (!isInseeOf(city.insee, city.num))
            fail(where + QStringLiteral(": the official code must be a department (01 to 95, 2A or 2B "
                                        "under 20 only), then three digits"));
        if (inseeCodes.contains(city.insee))
            fail(where + QStringLiteral(": a second city with that official code"));
        inseeCodes.insert(city.insee);
        const QString name = city.name.trimmed();
        if (name.isEmpty())
            fail(where + QStringLiteral(": empty name"));
        if (names.contains(city.num + QLatin1Char('|') + name))
            fail(where + QStringLiteral(": a second city of that name in the department"));
        names.insert(city.num + QLatin1Char('|') + name);
        departments.insert(city.num);
        cities << city;
    }
    for (int n = 1; n <= LastDepartment; ++n) {
        if (!departments.contains(QStringLiteral("%1").arg(n, 2, 10, QLatin1Char('0'))))
            fail(QStringLiteral("%1: department %2 has no city").arg(path).arg(n));
    }
    if (cities.size() < minimumCities)
        fail(QStringLiteral("%1: %2 cities, at least %3 expected").arg(path).arg(cities.size()).arg(minimumCities));
    return cities;
}

// The official code of each city, with its name (Ville).
QHash<QString, QString> namesByInsee(const QList<City>& cities)
{
    QHash<QString, QString> names;
    for (const City& c : cities)
        names.insert(c.insee, c.name);
    return names;
}

// Postal codes: five digits each, of a city of the list, each pair once, its
// own (1) or shared (0); every city's main postal code (Code) among its own.
QList<CityKey> checkedPostalCodes(const QString& path, const QList<City>& cities)
{
    const QHash<QString, QString> names = namesByInsee(cities);
    QList<CityKey> codes;
    QSet<QString> pairs;
    QSet<QString> own;
    for (const QStringList& p :
         readCsv(path, {QStringLiteral("Code"), QStringLiteral("Insee"), QStringLiteral("Propre")})) {
        const QString where = QStringLiteral("%1: %2").arg(path, p.join(QLatin1Char(',')));
        if (p[0].size() != CodeChars || !isDigits(p[0]))
            fail(where + QStringLiteral(": the postal code must have five digits"));
        if (!names.contains(p[1]))
            fail(where + QStringLiteral(": no city has the official code %1").arg(p[1]));
        if (p[2] != QLatin1String("0") && p[2] != QLatin1String("1"))
            fail(where + QStringLiteral(": Propre must be 1 (the city's own code) or 0 (shared)"));
        const QString pair = p[0] + QLatin1Char(',') + p[1];
        checkOnce(pairs, pair, where, "postal code and city");
        if (p[2] == QLatin1String("1"))
            own.insert(pair);
        codes << CityKey{p[0], p[1], p[2].toLongLong()};
    }
    for (const City& c : cities) {
        if (!own.contains(c.code + QLatin1Char(',') + c.insee))
            fail(QStringLiteral("%1: the postal code %2 of %3 (%4) is missing or not marked its own")
                     .arg(path, c.code, c.name, c.insee));
    }
    return codes;
}

// Former names: not empty, no blank at either end, of a city of the list and
// not its name of today, each pair once.
QList<CityKey> checkedFormerNames(const QString& path, const QList<City>& cities)
{
    const QHash<QString, QString> names = namesByInsee(cities);
    QList<CityKey> formerNames;
    QSet<QString> pairs;
    for (const QStringList& f : readCsv(path, {QStringLiteral("Nom"), QStringLiteral("Insee")})) {
        const QString where = QStringLiteral("%1: %2").arg(path, f.join(QLatin1Char(',')));
        checkName(f[0], where);
        const auto name = names.constFind(f[1]);
        if (name == names.constEnd())
            fail(where + QStringLiteral(": no city has the official code %1").arg(f[1]));
        if (*name == f[0])
            fail(where + QStringLiteral(": the city's name of today"));
        checkOnce(pairs, f[0] + QLatin1Char('\n') + f[1], where, "name and city");
        formerNames << CityKey{f[0], f[1]};
    }
    return formerNames;
}

// Localities: a name as for a former name, of a city of the list, its
// population a whole number; each pair once.
QList<CityKey> checkedLocalities(const QString& path, const QList<City>& cities)
{
    const QHash<QString, QString> names = namesByInsee(cities);
    QList<CityKey> localities;
    QSet<QString> pairs;
    for (const QStringList& l :
         readCsv(path, {QStringLiteral("Nom"), QStringLiteral("Insee"), QStringLiteral("Habitants")})) {
        const QString where = QStringLiteral("%1: %2").arg(path, l.join(QLatin1Char(',')));
        checkName(l[0], where);
        if (!names.contains(l[1]))
            fail(where + QStringLiteral(": no city has the official code %1").arg(l[1]));
        bool ok = false;
        const qint64 population = l[2].toLongLong(&ok);
        if (!isDigits(l[2]) || l[2].isEmpty() || !ok)
            fail(where + QStringLiteral(": the population must be a whole number, 0 or more"));
        checkOnce(pairs, l[0] + QLatin1Char('\n') + l[1], where, "name and city");
        localities << CityKey{l[0], l[1], population};
    }
    return localities;
}

QList<Satellite> checkedSatellites(const QString& path)
{
    QList<Satellite> satellites;
    for (const QStringList& s : readCsv(path, {QStringLiteral("satel"), QStringLiteral("Longi")})) {
        const QString where = QStringLiteral("%1: %2").arg(path, s[0]);
        if (s[0].trimmed().isEmpty())
            fail(where + QStringLiteral(": empty name"));
        const double position = number(s[1], -MaxSatelliteDeg, MaxSatelliteDeg, where);
        satellites << Satellite{s[0], position};
    }
    if (satellites.isEmpty())
        fail(path + QStringLiteral(": no satellite"));
    return satellites;
}

// Names viewers give a position: not empty, no blank at either end, the
// position of a satellite of the list, each pair once.
QList<SatelliteName> checkedSatelliteNames(const QString& path, const QList<Satellite>& satellites)
{
    QList<SatelliteName> names;
    QSet<QString> pairs;
    for (const QStringList& n : readCsv(path, {QStringLiteral("Nom"), QStringLiteral("Longi")})) {
        const QString where = QStringLiteral("%1: %2").arg(path, n.join(QLatin1Char(',')));
        checkName(n[0], where);
        const double position = number(n[1], -MaxSatelliteDeg, MaxSatelliteDeg, where);
        if (std::none_of(satellites.begin(), satellites.end(),
                         [position](const Satellite& s) { return s.positionDeg == position; }))
            fail(where + QStringLiteral(": no satellite at that position"));
        checkOnce(pairs, n[0] + QLatin1Char('\n') + n[1], where, "name and position");
        names << SatelliteName{n[0], position};
    }
    return names;
}

struct Inputs {
    QString output, citiesCsv, satellitesCsv;
    int minimumCities = 0;
    // empty: no file, an empty table
    QString postalCodesCsv, formerNamesCsv, localitiesCsv, satelliteNamesCsv;
};

// Rows of (key, Insee[, value]) into a table of two or three columns.
void insertRows(SqliteDatabase& db, const QString& table, const QList<CityKey>& rows, bool withValue)
{
    SqliteStatement insert(
        db,
        QStringLiteral("INSERT INTO %1 VALUES (?1, ?2%2)").arg(table, withValue ? QStringLiteral(", ?3") : QString()));
    for (const CityKey& row : rows) {
        insert.bind(1, row.key);
        insert.bind(2, row.insee);
        if (withValue)
            insert.bind(3, row.value);
        insert.run();
    }
}

void build(const Inputs& in)
{
    const QString& output = in.output;
    const QList<City> cities = checkedCities(in.citiesCsv, in.minimumCities);
    const QList<Satellite> satellites = checkedSatellites(in.satellitesCsv);
    const QList<CityKey> postalCodes =
        in.postalCodesCsv.isEmpty() ? QList<CityKey>{} : checkedPostalCodes(in.postalCodesCsv, cities);
    const QList<CityKey> formerNames =
        in.formerNamesCsv.isEmpty() ? QList<CityKey>{} : checkedFormerNames(in.formerNamesCsv, cities);
    const QList<CityKey> localities =
        in.localitiesCsv.isEmpty() ? QList<CityKey>{} : checkedLocalities(in.localitiesCsv, cities);
    const QList<SatelliteName> satelliteNames = in.satelliteNamesCsv.isEmpty()
                                                    ? QList<SatelliteName>{}
                                                    : checkedSatelliteNames(in.satelliteNamesCsv, satellites);

    // Written beside the target, then moved over it: a failed build never
    // leaves a half-written database behind.
    const QString partial = output + QStringLiteral(".partial");
    QFile::remove(partial);
    {
        SqliteDatabase db(partial, SqliteDatabase::Access::Create);
        db.exec(QStringLiteral("CREATE TABLE Champ (Num TEXT NOT NULL, Ville TEXT NOT NULL, Code TEXT NOT NULL, "
                               "Latitu REAL NOT NULL, Longi REAL NOT NULL, Insee TEXT NOT NULL, "
                               "Habitants INTEGER NOT NULL)"));
        db.exec(QStringLiteral("CREATE TABLE Sat (satel TEXT NOT NULL, Longi REAL NOT NULL)"));
        db.exec(QStringLiteral(
            "CREATE TABLE CodePostal (Code TEXT NOT NULL, Insee TEXT NOT NULL, Propre INTEGER NOT NULL)"));
        db.exec(QStringLiteral("CREATE TABLE AncienNom (Nom TEXT NOT NULL, Insee TEXT NOT NULL)"));
        db.exec(QStringLiteral("CREATE TABLE LieuDit (Nom TEXT NOT NULL, Insee TEXT NOT NULL, "
                               "Habitants INTEGER NOT NULL)"));
        db.exec(QStringLiteral("CREATE TABLE SatNom (Nom TEXT NOT NULL, Longi REAL NOT NULL)"));
        db.exec(QStringLiteral("CREATE TABLE Recherche (Partie TEXT NOT NULL, Donnees BLOB NOT NULL)"));
        db.exec(QStringLiteral("BEGIN"));
        {
            SqliteStatement insert(db, QStringLiteral("INSERT INTO Champ VALUES (?1, ?2, ?3, ?4, ?5, ?6, ?7)"));
            for (const City& c : cities) {
                insert.bind(1, c.num);
                insert.bind(2, c.name);
                insert.bind(3, c.code);
                insert.bind(4, c.latitudeDeg);
                insert.bind(5, c.longitudeDeg);
                insert.bind(6, c.insee);
                insert.bind(7, c.population);
                insert.run();
            }
        }
        {
            SqliteStatement insert(db, QStringLiteral("INSERT INTO Sat VALUES (?1, ?2)"));
            for (const Satellite& s : satellites) {
                insert.bind(1, s.name);
                insert.bind(2, s.positionDeg);
                insert.run();
            }
        }
        {
            SqliteStatement insert(db, QStringLiteral("INSERT INTO SatNom VALUES (?1, ?2)"));
            for (const SatelliteName& n : satelliteNames) {
                insert.bind(1, n.name);
                insert.bind(2, n.positionDeg);
                insert.run();
            }
        }
        // In file order: the rowid keeps it.
        insertRows(db, QStringLiteral("CodePostal"), postalCodes, true);
        insertRows(db, QStringLiteral("AncienNom"), formerNames, false);
        insertRows(db, QStringLiteral("LieuDit"), localities, true);
        writePlaceSearch(db);
        db.exec(QStringLiteral("COMMIT"));
        // A department's cities by Num, in table order (a chosen city is
        // read again by its rowid); a city by its official code, the cities
        // of a postal code, and the postal codes and former names of the
        // cities of a list (without, each list scans both tables whole).
        db.exec(QStringLiteral("CREATE INDEX ChampNum ON Champ (Num)"));
        db.exec(QStringLiteral("CREATE INDEX ChampInsee ON Champ (Insee)"));
        db.exec(QStringLiteral("CREATE INDEX CodePostalCode ON CodePostal (Code)"));
        db.exec(QStringLiteral("CREATE INDEX CodePostalInsee ON CodePostal (Insee)"));
        db.exec(QStringLiteral("CREATE INDEX AncienNomInsee ON AncienNom (Insee)"));
        db.exec(QStringLiteral("ANALYZE"));
        db.exec(QStringLiteral("VACUUM"));
    }
    QFile::remove(output);
    if (!QFile::rename(partial, output))
        fail(QStringLiteral("cannot move %1 to %2").arg(partial, output));
    std::printf("%s: %lld cities, %lld satellites, %lld postal codes, %lld former names, %lld localities, "
                "%lld satellite names\n",
                qPrintable(output), static_cast<long long>(cities.size()), static_cast<long long>(satellites.size()),
                static_cast<long long>(postalCodes.size()), static_cast<long long>(formerNames.size()),
                static_cast<long long>(localities.size()), static_cast<long long>(satelliteNames.size()));
}

} // namespace

int main(int argc, char* argv[])
{
    QCoreApplication app(argc, argv);
    QLocale::setDefault(QLocale::c()); // positions are checked as the program lists them, in any locale the same length
    Inputs in;
    QStringList positional;
    bool usable = true;
    const QStringList args = app.arguments();
    for (qsizetype i = 1; i < args.size(); ++i) {
        QString* file = args[i] == QLatin1String("--postal-codes")      ? &in.postalCodesCsv
                        : args[i] == QLatin1String("--former-names")    ? &in.formerNamesCsv
                        : args[i] == QLatin1String("--localities")      ? &in.localitiesCsv
                        : args[i] == QLatin1String("--satellite-names") ? &in.satelliteNamesCsv
                                                                        : nullptr;
        if (!file) {
            positional << args[i];
        } else if (i + 1 < args.size() && file->isEmpty() && !args[i + 1].isEmpty()) {
            *file = args[++i];
        } else {
            usable = false;
        }
    }
    if (!usable || positional.size() < 3 || positional.size() > 4) {
        std::fprintf(stderr, "usage: vistarel-mkdb [--postal-codes CSV] [--former-names CSV] [--localities CSV] "
                             "[--satellite-names CSV] OUTPUT CITIES_CSV SATELLITES_CSV [MINIMUM_CITIES]\n");
        return 2;
    }
    in.output = positional[0];
    in.citiesCsv = positional[1];
    in.satellitesCsv = positional[2];
    in.minimumCities = positional.size() == 4 ? positional[3].toInt() : 0;
    try {
        build(in);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "vistarel-mkdb: %s\n", e.what());
        return 1;
    }
    return 0;
}
