// vistarel-mkdb OUTPUT CITIES_CSV SATELLITES_CSV
// Builds the city and satellite database from the committed UTF-8 CSV files,
// checking every rule the program relies on; the build fails on bad data.
#include <QCoreApplication>
#include <QFile>
#include <QHash>
#include <QSet>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QTextStream>

#include <cstdio>
#include <stdexcept>

namespace {

constexpr int PositionChars = 5;
constexpr int CodeChars = 5;
constexpr int LastDepartment = 95;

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

double number(const QString& text, const QString& where)
{
    bool ok = false;
    const double value = text.toDouble(&ok); // C format, whatever the locale
    if (!ok)
        fail(QStringLiteral("%1: \"%2\" is not a number").arg(where, text));
    return value;
}

void exec(QSqlQuery& query, const QString& sql)
{
    if (!query.exec(sql))
        fail(QStringLiteral("%1: %2").arg(sql, query.lastError().text()));
}

void build(const QString& output, const QString& citiesCsv, const QString& satellitesCsv)
{
    const QList<QStringList> cities =
        readCsv(citiesCsv, {QStringLiteral("Num"), QStringLiteral("Ville"), QStringLiteral("Code"),
                            QStringLiteral("Latitu"), QStringLiteral("Longi")});
    const QList<QStringList> satellites = readCsv(satellitesCsv, {QStringLiteral("satel"), QStringLiteral("Longi")});

    QSet<QString> departments;
    QSet<QString> names;
    for (const QStringList& c : cities) {
        const QString where = QStringLiteral("%1: %2").arg(citiesCsv, c.join(QLatin1Char(',')));
        const QString& num = c[0];
        if (c[2].size() != CodeChars || !c[2].startsWith(num))
            fail(where + QStringLiteral(": the postal code must have five characters and start with Num"));
        if (c[1].trimmed().isEmpty())
            fail(where + QStringLiteral(": empty name"));
        if (names.contains(num + QLatin1Char('|') + c[1].trimmed()))
            fail(where + QStringLiteral(": a second city of that name in the department"));
        names.insert(num + QLatin1Char('|') + c[1].trimmed());
        departments.insert(num);
        number(c[3], where);
        number(c[4], where);
    }
    for (int n = 1; n <= LastDepartment; ++n) {
        if (!departments.contains(QStringLiteral("%1").arg(n, 2, 10, QLatin1Char('0'))))
            fail(QStringLiteral("%1: department %2 has no city").arg(citiesCsv).arg(n));
    }
    if (satellites.isEmpty())
        fail(satellitesCsv + QStringLiteral(": no satellite"));
    for (const QStringList& s : satellites) {
        if (s[1].size() > PositionChars)
            fail(QStringLiteral("%1: the position of %2 has more than five characters").arg(satellitesCsv, s[0]));
        number(s[1], satellitesCsv);
    }

    // Written beside the target, then moved over it: a failed build never
    // leaves a half-written database behind.
    const QString partial = output + QStringLiteral(".partial");
    QFile::remove(partial);
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("build"));
        db.setDatabaseName(partial);
        if (!db.open())
            fail(db.lastError().text());
        QSqlQuery q(db);
        exec(q, QStringLiteral("CREATE TABLE Champ (Num TEXT NOT NULL, Ville TEXT NOT NULL, Code TEXT NOT NULL, "
                               "Latitu REAL NOT NULL, Longi REAL NOT NULL)"));
        exec(q, QStringLiteral("CREATE TABLE Sat (satel TEXT NOT NULL, Longi REAL NOT NULL)"));
        db.transaction();
        q.prepare(QStringLiteral("INSERT INTO Champ VALUES (?, ?, ?, ?, ?)"));
        for (const QStringList& c : cities) {
            q.addBindValue(c[0]);
            q.addBindValue(c[1]);
            q.addBindValue(c[2]);
            q.addBindValue(c[3].toDouble());
            q.addBindValue(c[4].toDouble());
            if (!q.exec())
                fail(q.lastError().text());
        }
        q.prepare(QStringLiteral("INSERT INTO Sat VALUES (?, ?)"));
        for (const QStringList& s : satellites) {
            q.addBindValue(s[0]);
            q.addBindValue(s[1].toDouble());
            if (!q.exec())
                fail(q.lastError().text());
        }
        db.commit();
        exec(q, QStringLiteral("CREATE INDEX ChampNum ON Champ (Num)"));
        exec(q, QStringLiteral("VACUUM"));
        q.finish();
        db.close();
    }
    QSqlDatabase::removeDatabase(QStringLiteral("build"));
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
    const QStringList args = app.arguments();
    if (args.size() != 4) {
        std::fprintf(stderr, "usage: vistarel-mkdb OUTPUT CITIES_CSV SATELLITES_CSV\n");
        return 2;
    }
    try {
        build(args[1], args[2], args[3]);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "vistarel-mkdb: %s\n", e.what());
        return 1;
    }
    return 0;
}
