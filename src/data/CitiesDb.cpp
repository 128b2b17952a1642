#include "CitiesDb.h"

#include "Module1.h"
#include "NumberText.h"
#include "ProgramFiles.h"
#include "VistarelError.h"

#include <QDir>
#include <QFileInfo>
#include <QSqlDatabase>
#include <QSqlDriver>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>

#include <sqlite3.h>

#include <array>
#include <cmath>
#include <optional>

namespace {

const QString ConnectionName = QStringLiteral("vistarel-cities");
const QString FileName = QStringLiteral("Villes.mdb");
const QString SatelliteSeparator = QStringLiteral(" :    ");
const QString CitySeparator = QString(10, QLatin1Char(' '));
constexpr int PositionChars = 5; // a position's text has at most five characters
constexpr int CodeTailChars = 6; // a space and the five-character postal code
constexpr int DepartmentChars = 2;
constexpr int LastDepartment = 95;

const QString CityQuery = QStringLiteral("Select * from Champ WHERE Num=?");
const QString SatelliteQuery = QStringLiteral("Select * from Sat");

struct TableLayout {
    const char* table;
    std::array<const char*, 5> fields; // unused entries are null
};
constexpr std::array<TableLayout, 2> Layout{{
    {"Champ", {"Num", "Ville", "Code", "Latitu", "Longi"}},
    {"Sat", {"satel", "Longi", nullptr, nullptr, nullptr}},
}};

// Leading and trailing space characters only; tabs and other blanks stay.
QString trimSpaces(const QString& text)
{
    qsizetype first = 0;
    qsizetype last = text.size();
    while (first < last && text[first] == QLatin1Char(' '))
        ++first;
    while (last > first && text[last - 1] == QLatin1Char(' '))
        --last;
    return text.mid(first, last - first);
}

QString fileOfDb()
{
    return QSqlDatabase::database(ConnectionName, false).databaseName();
}

[[noreturn]] void fail(const QString& path, const QString& problem)
{
    throw VistarelError(QStringLiteral("Base de données « %1 » : %2").arg(QDir::toNativeSeparators(path), problem));
}

// The native handle of the open connection. Qt SQL opens, checks and closes
// the file; the queries run on its SQLite handle, which reads rows about twice
// as fast as QSqlQuery's cached results (see vistarel-bench).
sqlite3* openHandle()
{
    const QSqlDatabase db = QSqlDatabase::database(ConnectionName, false);
    const QVariant handle = db.isOpen() ? db.driver()->handle() : QVariant();
    if (!handle.isValid() || qstrcmp(handle.typeName(), "sqlite3*") != 0)
        throw VistarelError(QStringLiteral("La base de données des villes n'est pas ouverte."));
    return *static_cast<sqlite3* const*>(handle.constData());
}

// One recordset at a time: Module1's CurrentRecordset names the query while it
// runs and is empty again afterwards, whatever happens. Rows are read forward
// once, from the first.
class Recordset {
public:
    explicit Recordset(const QString& queryText, const std::optional<QString>& parameter = std::nullopt)
        : m_current(queryText), m_db(openHandle())
    {
        const QByteArray sql = queryText.toUtf8();
        if (sqlite3_prepare_v2(m_db, sql.constData(), int(sql.size()), &m_stmt, nullptr) != SQLITE_OK)
            failQuery();
        if (parameter) {
            const QByteArray value = parameter->toUtf8();
            if (sqlite3_bind_text(m_stmt, 1, value.constData(), int(value.size()), SQLITE_TRANSIENT) != SQLITE_OK)
                failQuery();
        }
    }
    ~Recordset() { sqlite3_finalize(m_stmt); }
    Recordset(const Recordset&) = delete;
    Recordset& operator=(const Recordset&) = delete;

    bool next()
    {
        const int rc = sqlite3_step(m_stmt);
        if (rc != SQLITE_ROW && rc != SQLITE_DONE)
            failQuery();
        return rc == SQLITE_ROW;
    }

    int column(const char* field) const
    {
        for (int i = 0, n = sqlite3_column_count(m_stmt); i < n; ++i) {
            if (qstricmp(sqlite3_column_name(m_stmt, i), field) == 0)
                return i;
        }
        return -1; // the layout check at opening makes this unreachable
    }

    // A text field as stored, a number field in the user's number format; a
    // null field is an error.
    QString text(int column, const char* field, const char* table) const
    {
        switch (typeOf(column, field, table)) {
        case SQLITE_TEXT:
            return QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(m_stmt, column)),
                                     sqlite3_column_bytes(m_stmt, column));
        default:
            return NumberToText(sqlite3_column_double(m_stmt, column));
        }
    }
    double number(int column, const char* field, const char* table) const
    {
        const int type = typeOf(column, field, table);
        if (type != SQLITE_FLOAT && type != SQLITE_INTEGER)
            fail(fileOfDb(), QStringLiteral("le champ « %1 » de la table « %2 » n'est pas un nombre.")
                                 .arg(QLatin1String(field), QLatin1String(table)));
        return sqlite3_column_double(m_stmt, column);
    }

private:
    int typeOf(int column, const char* field, const char* table) const
    {
        const int type = sqlite3_column_type(m_stmt, column);
        if (type == SQLITE_NULL)
            fail(fileOfDb(), QStringLiteral("le champ « %1 » de la table « %2 » est vide.")
                                 .arg(QLatin1String(field), QLatin1String(table)));
        return type;
    }
    [[noreturn]] void failQuery() const
    {
        fail(fileOfDb(), QStringLiteral("la requête a échoué (%1).").arg(QString::fromUtf8(sqlite3_errmsg(m_db))));
    }

    struct Current {
        explicit Current(const QString& queryText) { module1().CurrentRecordset = queryText; }
        ~Current() { module1().CurrentRecordset.clear(); }
        Current(const Current&) = delete;
        Current& operator=(const Current&) = delete;
    };
    Current m_current; // first member: cleared even when the constructor throws
    sqlite3* m_db;
    sqlite3_stmt* m_stmt = nullptr;
};

// SQLite opens any file without complaint; the first read tells whether it is
// a database, and the layout whether it is ours.
void checkLayout(QSqlDatabase& db, const QString& path)
{
    QSqlQuery probe(db);
    if (!probe.exec(QStringLiteral("SELECT name FROM sqlite_master")))
        fail(path,
             QStringLiteral("ce fichier n'est pas une base de données lisible (%1).").arg(probe.lastError().text()));
    for (const TableLayout& table : Layout) {
        const QSqlRecord record = db.record(QLatin1String(table.table));
        if (record.isEmpty())
            fail(path, QStringLiteral("la table « %1 » manque.").arg(QLatin1String(table.table)));
        for (const char* field : table.fields) {
            if (field && !record.contains(QLatin1String(field)))
                fail(path, QStringLiteral("le champ « %1 » manque dans la table « %2 ».")
                               .arg(QLatin1String(field), QLatin1String(table.table)));
        }
    }
}

} // namespace

QString locateCitiesDb()
{
    return locateProgramFile(FileName);
}

void OpenCitiesDb()
{
    OpenCitiesDb(locateCitiesDb());
}

void OpenCitiesDb(const QString& path)
{
    CloseCitiesDb();
    const QFileInfo file(path);
    if (!file.exists())
        fail(path, QStringLiteral("le fichier est introuvable."));
    if (!file.isFile() || !file.isReadable())
        fail(path, QStringLiteral("le fichier ne peut pas être lu."));

    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), ConnectionName);
        db.setDatabaseName(path);
        // Read-only: a missing file is never created, nothing is ever written.
        db.setConnectOptions(QStringLiteral("QSQLITE_OPEN_READONLY"));
        try {
            if (!db.open())
                fail(path, QStringLiteral("le fichier ne peut pas être ouvert (%1).").arg(db.lastError().text()));
            checkLayout(db, path);
        } catch (const VistarelError&) {
            db.close();
            db = QSqlDatabase();
            QSqlDatabase::removeDatabase(ConnectionName);
            throw;
        }
    }
    module1().CitiesDb = ConnectionName;
}

void CloseCitiesDb()
{
    if (QSqlDatabase::contains(ConnectionName)) {
        QSqlDatabase::database(ConnectionName, false).close();
        QSqlDatabase::removeDatabase(ConnectionName);
    }
    module1().CitiesDb.clear();
}

QStringList ListSatellites()
{
    QStringList rows;
    Recordset sat(SatelliteQuery);
    const int name = sat.column("satel");
    const int position = sat.column("Longi");
    while (sat.next())
        rows << trimSpaces(sat.text(name, "satel", "Sat")) + SatelliteSeparator + sat.text(position, "Longi", "Sat");
    return rows;
}

QStringList DepartmentNumbers()
{
    QStringList items;
    for (int n = 1; n <= LastDepartment; ++n)
        items << QStringLiteral("%1").arg(n, DepartmentChars, 10, QLatin1Char('0'));
    return items;
}

QStringList ListCities(const QString& departmentText)
{
    Module1& m = module1();
    m.DepartmentCode = departmentText.left(DepartmentChars);
    QStringList rows;
    Recordset champ(CityQuery, m.DepartmentCode);
    const int name = champ.column("Ville");
    const int code = champ.column("Code");
    while (champ.next())
        rows << trimSpaces(champ.text(name, "Ville", "Champ")) + CitySeparator + champ.text(code, "Code", "Champ");
    return rows;
}

QString SatelliteRowPosition(const QString& row)
{
    return trimSpaces(row.right(PositionChars));
}

std::optional<FoundCity> FindCity(const QString& row)
{
    Module1& m = module1();
    m.SelectedCity = row;
    m.DepartmentCode = trimSpaces(m.SelectedCity.right(CodeTailChars)).left(DepartmentChars);
    m.SelectedCity = trimSpaces(m.SelectedCity.left(qMax<qsizetype>(0, m.SelectedCity.size() - CodeTailChars)));

    Recordset champ(CityQuery, m.DepartmentCode);
    const int name = champ.column("Ville");
    while (champ.next()) {
        if (trimSpaces(champ.text(name, "Ville", "Champ")) != m.SelectedCity)
            continue;
        // An infinite coordinate has no text: the empty one, which the window refuses.
        const auto coordinate = [](double deg) {
            return std::isfinite(deg) ? NumberToText(RoundTo2Decimals(deg)) : QString();
        };
        return FoundCity{m.SelectedCity, champ.text(champ.column("Code"), "Code", "Champ"),
                         coordinate(champ.number(champ.column("Latitu"), "Latitu", "Champ")),
                         coordinate(champ.number(champ.column("Longi"), "Longi", "Champ"))};
    }
    return std::nullopt;
}
