#pragma once

#include <QString>
#include <QStringList>

#include <vector>

struct sqlite3;

// The baseline of the database benchmarks: the statements CitiesDb runs,
// written directly on SQLite's C API, with the same trimming and the same
// assembly of the rows, and no checks.

// A city as the baseline reads it: the fields CityRow holds.
struct RawCity {
    qint64 key = 0;
    QString name; // trimmed of spaces
    QString code; // main postal code
    QString department;
    qint64 population = 0;
    QStringList postalCodes;
};

struct RawFormerName {
    std::size_t city; // in RawCities::cities
    QString name;
};

struct RawCities {
    std::vector<RawCity> cities;
    std::vector<RawFormerName> formerNames;
};

class RawDb {
public:
    RawDb(); // the benchmark's database, read-only and immutable
    ~RawDb();
    RawDb(const RawDb&) = delete;
    RawDb& operator=(const RawDb&) = delete;

    // CitiesDb::cities of a two-digit department: its cities, their postal
    // codes and their former names.
    RawCities listCities(const QString& department) const;
    // CitiesDb::allCities.
    RawCities allCities() const;
    // CitiesDb::findCity's texts, joined.
    QString findCity(qint64 key) const;

private:
    RawCities listed(const char* citiesSql, const char* codesSql, const char* formerSql,
                     const QString& department) const;

    sqlite3* m_db = nullptr;
};
