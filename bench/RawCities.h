#pragma once

#include <QString>

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

struct sqlite3;

// The baseline of the database benchmarks: what CitiesDb reads, written
// directly on SQLite's C API, with no checks, calling no code of the program.

// A city as the baseline reads it: the fields CityRow holds.
struct RawCity {
    qint64 key = 0;
    QString name; // trimmed of spaces
    QString code; // main postal code
    QString department;
    qint64 population = 0;
};

// The prepared search of Villes.mdb (table Recherche) as a plain program
// reads it: two of its three values, whole.
struct RawPlaces {
    std::string keys;    // "cles": one search key a line, in entry order (UTF-8)
    std::string entries; // "entrees": 16 bytes an entry, its population at bytes 4 to 7 (uint32, little-endian)
};

// An entry found by the plain search.
struct RawPlace {
    std::size_t entry = 0; // its line in RawPlaces::keys
    std::uint32_t population = 0;
};

class RawDb {
public:
    RawDb(); // the benchmark's database, read-only and immutable
    ~RawDb();
    RawDb(const RawDb&) = delete;
    RawDb& operator=(const RawDb&) = delete;

    // CitiesDb::cities of a two-digit department: its statement, its rows.
    std::vector<RawCity> listCities(const QString& department) const;
    // CitiesDb::findCity's texts, joined.
    QString findCity(qint64 key) const;
    // The values "cles" and "entrees" of Recherche, copied out as they are.
    RawPlaces places() const;

private:
    sqlite3* m_db = nullptr;
};

// The plain search: the typed text in lower case (the texts typed here have
// no accent), each key tested with std::string_view::find, the entries found
// kept with their population; then the most populous first, at most limit of
// them (std::partial_sort). found: how many entries matched.
std::vector<RawPlace> rawFind(const RawPlaces& places, std::string_view typed, std::size_t limit, std::size_t* found);
