// vistarel-mkdb OUTPUT CITIES_CSV SATELLITES_CSV [MINIMUM_CITIES]
// Builds the city and satellite database from the committed UTF-8 CSV files,
// checking every rule the program relies on; the build fails on bad data.
#include <QCoreApplication>
#include <QFile>
#include <QHash>
#include <QLocale>
#include <QSet>
#include <QTextStream>

#include "NumberText.h"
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

struct City {
    QString num, name, code;
    double latitudeDeg, longitudeDeg;
    QString insee;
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
    for (const QStringList& c :
         readCsv(path, {QStringLiteral("Num"), QStringLiteral("Ville"), QStringLiteral("Code"),
                        QStringLiteral("Latitu"), QStringLiteral("Longi"), QStringLiteral("Insee")})) {
        const QString where = QStringLiteral("%1: %2").arg(path, c.join(QLatin1Char(',')));
        const City city{c[0],
                        c[1],
                        c[2],
                        number(c[3], SouthmostDeg, NorthmostDeg, where + QStringLiteral(": latitude")),
                        number(c[4], WestmostDeg, EastmostDeg, where + QStringLiteral(": longitude")),
                        c[5]};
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

void build(const QString& output, const QString& citiesCsv, const QString& satellitesCsv, int minimumCities)
{
    const QList<City> cities = checkedCities(citiesCsv, minimumCities);
    const QList<Satellite> satellites = checkedSatellites(satellitesCsv);

    // Written beside the target, then moved over it: a failed build never
    // leaves a half-written database behind.
    const QString partial = output + QStringLiteral(".partial");
    QFile::remove(partial);
    {
        SqliteDatabase db(partial, SqliteDatabase::Access::Create);
        db.exec(QStringLiteral("CREATE TABLE Champ (Num TEXT NOT NULL, Ville TEXT NOT NULL, Code TEXT NOT NULL, "
                               "Latitu REAL NOT NULL, Longi REAL NOT NULL, Insee TEXT NOT NULL)"));
        db.exec(QStringLiteral("CREATE TABLE Sat (satel TEXT NOT NULL, Longi REAL NOT NULL)"));
        db.exec(QStringLiteral("BEGIN"));
        {
            SqliteStatement insert(db, QStringLiteral("INSERT INTO Champ VALUES (?1, ?2, ?3, ?4, ?5, ?6)"));
            for (const City& c : cities) {
                insert.bind(1, c.num);
                insert.bind(2, c.name);
                insert.bind(3, c.code);
                insert.bind(4, c.latitudeDeg);
                insert.bind(5, c.longitudeDeg);
                insert.bind(6, c.insee);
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
        db.exec(QStringLiteral("COMMIT"));
        // A department's cities by Num, in table order (a chosen city is
        // read again by its rowid).
        db.exec(QStringLiteral("CREATE INDEX ChampNum ON Champ (Num)"));
        db.exec(QStringLiteral("ANALYZE"));
        db.exec(QStringLiteral("VACUUM"));
    }
    QFile::remove(output);
    if (!QFile::rename(partial, output))
        fail(QStringLiteral("cannot move %1 to %2").arg(partial, output));
    std::printf("%s: %lld cities, %lld satellites\n", qPrintable(output), static_cast<long long>(cities.size()),
                static_cast<long long>(satellites.size()));
}

} // namespace

int main(int argc, char* argv[])
{
    QCoreApplication app(argc, argv);
    QLocale::setDefault(QLocale::c()); // positions are checked as the program lists them, in any locale the same length
    const QStringList args = app.arguments();
    if (args.size() != 4 && args.size() != 5) {
        std::fprintf(stderr, "usage: vistarel-mkdb OUTPUT CITIES_CSV SATELLITES_CSV [MINIMUM_CITIES]\n");
        return 2;
    }
    try {
        build(args[1], args[2], args[3], args.size() == 5 ? args[4].toInt() : 0);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "vistarel-mkdb: %s\n", e.what());
        return 1;
    }
    return 0;
}
