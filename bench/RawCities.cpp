#include "RawCities.h"

#include "NumberText.h"

#include <sqlite3.h>

#include <algorithm>
#include <cctype>
#include <cstring>

namespace {

constexpr int DepartmentChars = 2;
constexpr std::size_t EntryBytes = 16;
constexpr std::size_t PopulationAt = 4; // in an entry

QString column(sqlite3_stmt* s, int i)
{
    return QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(s, i)), sqlite3_column_bytes(s, i));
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

std::vector<RawCity> RawDb::listCities(const QString& department) const
{
    const QByteArray num = department.toUtf8();
    std::vector<RawCity> cities;
    sqlite3_stmt* stmt = nullptr;
    sqlite3_prepare_v2(m_db, "SELECT rowid, Ville, Code, Insee, Habitants FROM Champ WHERE Num = ?1 ORDER BY rowid", -1,
                       &stmt, nullptr);
    sqlite3_bind_text(stmt, 1, num.constData(), int(num.size()), SQLITE_TRANSIENT);
    while (sqlite3_step(stmt) == SQLITE_ROW)
        cities.push_back({sqlite3_column_int64(stmt, 0), column(stmt, 1).trimmed(), column(stmt, 2),
                          column(stmt, 3).left(DepartmentChars), sqlite3_column_int64(stmt, 4)});
    sqlite3_finalize(stmt);
    return cities;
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

RawPlaces RawDb::places() const
{
    sqlite3_stmt* stmt = nullptr;
    sqlite3_prepare_v2(m_db, "SELECT Donnees FROM Recherche WHERE Partie = ?1", -1, &stmt, nullptr);
    const auto value = [stmt](const char* part) {
        sqlite3_bind_text(stmt, 1, part, -1, SQLITE_STATIC);
        std::string bytes;
        if (sqlite3_step(stmt) == SQLITE_ROW)
            bytes.assign(static_cast<const char*>(sqlite3_column_blob(stmt, 0)),
                         std::size_t(sqlite3_column_bytes(stmt, 0)));
        sqlite3_reset(stmt);
        return bytes;
    };
    RawPlaces places{value("cles"), value("entrees")};
    sqlite3_finalize(stmt);
    return places;
}

std::vector<RawPlace> rawFind(const RawPlaces& places, std::string_view typed, std::size_t limit, std::size_t* found)
{
    std::string key(typed);
    std::transform(key.begin(), key.end(), key.begin(), [](unsigned char c) { return char(std::tolower(c)); });
    std::vector<RawPlace> matches;
    const std::string_view keys(places.keys);
    std::size_t entry = 0;
    for (std::size_t start = 0; start < keys.size(); ++entry) {
        const std::size_t end = std::min(keys.find('\n', start), keys.size());
        if (keys.substr(start, end - start).find(key) != std::string_view::npos &&
            (entry + 1) * EntryBytes <= places.entries.size()) {
            std::uint32_t population = 0;
            // Little-endian, as stored and as the machines this runs on.
            std::memcpy(&population, places.entries.data() + entry * EntryBytes + PopulationAt, sizeof population);
            matches.push_back({entry, population});
        }
        start = end + 1;
    }
    *found = matches.size();
    const auto larger = [](const RawPlace& a, const RawPlace& b) { return a.population > b.population; };
    const std::size_t kept = std::min(limit, matches.size());
    std::partial_sort(matches.begin(), matches.begin() + std::ptrdiff_t(kept), matches.end(), larger);
    matches.resize(kept);
    return matches;
}
