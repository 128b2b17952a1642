#pragma once

#include <QString>
#include <QStringList>

#include <memory>
#include <optional>
#include <vector>

// The city and satellite database, Villes.mdb: an SQLite file opened read-only
// through SQLite's C API (Sqlite.h), never written, nothing created beside it.
//   Champ (Num TEXT, Ville TEXT, Code TEXT, Latitu REAL, Longi REAL, Insee TEXT,
//     Habitants INTEGER): one city per record, under its official name of today;
//     Num is the first two characters of the five-character main postal code Code
//     ("01" to "95", "20" for all of Corsica); coordinates in decimal degrees,
//     north and east positive; Insee is the commune's official code, whose first
//     two characters are its department ("2A" Corse-du-Sud or "2B" Haute-Corse in
//     Corsica); Habitants its population (0 when unknown). Indexed on Num, Insee.
//   CodePostal (Code TEXT, Insee TEXT): every postal code of every city (those
//     of the arrondissements of Paris, Lyon and Marseille lead to the city).
//   AncienNom (Nom TEXT, Insee TEXT): the names a city is no longer listed
//     under: the communes merged into it, its name before a change.
//   Sat (satel TEXT, Longi REAL or TEXT): one satellite per record, its orbital
//     position in degrees, east positive.
// Every failure throws VistarelError with a French message naming the file;
// an empty result is no error.

// A satellite as listed: its name and its orbital position, degrees east
// positive, as stored (a text as it is, a number in the user's format).
struct SatelliteRow {
    QString name; // with its bouquets after a dash: "Eutelsat 5 West B — Fransat"
    QString positionText;
    double positionDeg = 0; // east positive
    QString shown() const;  // "name :    position"
    // The name split at its dash: "Eutelsat 5 West B" and "Fransat" (empty
    // when the position carries no bouquet received in France).
    QString satelliteName() const;
    QString bouquets() const;
};

// A city as listed; key finds its record again (findCity).
struct CityRow {
    QString name; // trimmed of spaces
    QString code; // main postal code
    qint64 key = 0;
    QString department; // of its official code: "01" to "95", "2A" or "2B"
    qint64 population = 0;
    QStringList postalCodes; // all of them, the main one among them
    QString shown() const;   // "name          code" (ten spaces)
};

// A name a listed city is no longer listed under.
struct FormerName {
    std::size_t city; // in ListedCities::cities
    QString name;
};

// Cities as a list shows them, in the table's order, with what a search finds
// them by.
struct ListedCities {
    QString code; // the department: "01" to "95", or "2A" / "2B"; empty for another list
    std::vector<CityRow> cities;
    std::vector<FormerName> formerNames;
};

struct FoundCity {
    QString name;
    QString code;
    QString latitudeText; // degrees, rounded to 2 decimals, user's number format
    QString longitudeText;
};

// The SQL the database runs, for the test of its query plans.
namespace citiesSql {
extern const QString Satellites;
extern const QString Cities;
extern const QString CorsicanCities;
extern const QString AllCities;
extern const QString PostalCodeCities;
extern const QString City;
} // namespace citiesSql

class SqliteDatabase;

// An open connection to the database, owned by whoever opened it.
class CitiesDb {
public:
    // Where the program looks for its database: beside the program, then in
    // ../share/vistarel/ relative to it. The first that exists; else the first.
    static QString locate();

    // Opens the database read-only and checks that Champ and Sat are tables
    // with their fields, each of its kind.
    explicit CitiesDb(const QString& path = locate());
    ~CitiesDb();
    CitiesDb(const CitiesDb&) = delete;
    CitiesDb& operator=(const CitiesDb&) = delete;

    const QString& path() const;

    // Every satellite, in the table's order. A position that is not a number
    // of degrees in [-180, 180] is an error naming the satellite.
    std::vector<SatelliteRow> satellites() const;

    // "01" to "95", with Corsica's two departments after its "20":
    // ..., "19", "20", "2A", "2B", "21", ...
    static QStringList departmentNumbers();

    // The cities of the department given by the first two characters of the
    // text. "20" lists all of Corsica; "2A" and "2B" (any case) the communes
    // of Corse-du-Sud or of Haute-Corse alone, by their official code. A text
    // that names no department is an error.
    //
    // What a search needs beside the rows (postal codes, former names) is read
    // only when asked: a list that is only looked through shows at once.
    enum class Detail { Shown, Searched };
    ListedCities cities(const QString& departmentText, Detail detail = Detail::Searched) const;
    // Every city, in the table's order.
    ListedCities allCities() const;
    // The cities that have this postal code among theirs.
    ListedCities citiesWithPostalCode(const QString& code) const;

    // The city of a listed row, by its key; nullopt when the record is gone.
    // Coordinates out of range are an error.
    std::optional<FoundCity> findCity(qint64 key) const;

private:
    struct Selection;
    ListedCities listed(const Selection& selection, QString code) const;

    std::unique_ptr<SqliteDatabase> m_db;
};
