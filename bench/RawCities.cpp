#include "RawCities.h"

#include "NumberText.h"

#include <QHash>

#include <sqlite3.h>

namespace {

constexpr int DepartmentChars = 2;

// The statements of CitiesDb, as it runs them.
const char* const DepartmentCities =
    "SELECT rowid, Ville, Code, Insee, Habitants FROM Champ WHERE Num = ?1 ORDER BY rowid";
const char* const DepartmentCodes =
    "SELECT Insee, Code FROM CodePostal WHERE Insee IN (SELECT Insee FROM Champ WHERE Num = ?1) ORDER BY Code";
const char* const DepartmentFormerNames =
    "SELECT Insee, Nom FROM AncienNom WHERE Insee IN (SELECT Insee FROM Champ WHERE Num = ?1) ORDER BY rowid";
const char* const AllCities = "SELECT rowid, Ville, Code, Insee, Habitants FROM Champ ORDER BY rowid";
const char* const AllCodes = "SELECT Insee, Code FROM CodePostal ORDER BY Code";
const char* const AllFormerNames = "SELECT Insee, Nom FROM AncienNom ORDER BY rowid";

QString column(sqlite3_stmt* s, int i)
{
    return QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(s, i)), sqlite3_column_bytes(s, i));
}

// A statement with its department bound, when it has one.
sqlite3_stmt* prepared(sqlite3* db, const char* sql, const QByteArray& department)
{
    sqlite3_stmt* stmt = nullptr;
    sqlite3_prepare_v2(db, sql, -1, &stmt, nullptr);
    if (!department.isEmpty())
        sqlite3_bind_text(stmt, 1, department.constData(), int(department.size()), SQLITE_TRANSIENT);
    return stmt;
}

} // namespace

RawDb::RawDb()
{
    sqlite3_open_v2("file:" VISTAREL_DB "?immutable=1", &m_db, SQLITE_OPEN_READONLY | SQLITE_OPEN_URI, nullptr);
}

RawDb::~RawDb()
{
    sqlite3_close(m_db);
}

RawCities RawDb::listed(const char* citiesSql, const char* codesSql, const char* formerSql,
                        const QString& department) const
{
    const QByteArray num = department.toUtf8();
    RawCities listed;
    QHash<QString, std::size_t> byInsee; // one city per official code
    sqlite3_stmt* stmt = prepared(m_db, citiesSql, num);
    while (sqlite3_step(stmt) == SQLITE_ROW) {
        const QString insee = column(stmt, 3);
        byInsee.insert(insee, listed.cities.size());
        listed.cities.push_back({sqlite3_column_int64(stmt, 0),
                                 column(stmt, 1).trimmed(),
                                 column(stmt, 2),
                                 insee.left(DepartmentChars),
                                 sqlite3_column_int64(stmt, 4),
                                 {}});
    }
    sqlite3_finalize(stmt);
    stmt = prepared(m_db, codesSql, num);
    while (sqlite3_step(stmt) == SQLITE_ROW) {
        const auto city = byInsee.constFind(column(stmt, 0));
        if (city != byInsee.constEnd())
            listed.cities[*city].postalCodes << column(stmt, 1);
    }
    sqlite3_finalize(stmt);
    stmt = prepared(m_db, formerSql, num);
    while (sqlite3_step(stmt) == SQLITE_ROW) {
        const auto city = byInsee.constFind(column(stmt, 0));
        if (city != byInsee.constEnd())
            listed.formerNames.push_back({*city, column(stmt, 1).trimmed()});
    }
    sqlite3_finalize(stmt);
    return listed;
}

RawCities RawDb::listCities(const QString& department) const
{
    return listed(DepartmentCities, DepartmentCodes, DepartmentFormerNames, department);
}

RawCities RawDb::allCities() const
{
    return listed(AllCities, AllCodes, AllFormerNames, QString());
}

QString RawDb::findCity(qint64 key) const
{
    sqlite3_stmt* stmt = nullptr;
    sqlite3_prepare_v2(m_db, "SELECT Ville, Code, Latitu, Longi FROM Champ WHERE rowid = ?1", -1, &stmt, nullptr);
    sqlite3_bind_int64(stmt, 1, key);
    QString found;
    if (sqlite3_step(stmt) == SQLITE_ROW)
        found = column(stmt, 0).trimmed() + column(stmt, 1) +
                numberToText(roundTo2Decimals(sqlite3_column_double(stmt, 2))) +
                numberToText(roundTo2Decimals(sqlite3_column_double(stmt, 3)));
    sqlite3_finalize(stmt);
    return found;
}
