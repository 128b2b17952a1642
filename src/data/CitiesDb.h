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
//   CodePostal (Code TEXT, Insee TEXT, Propre INTEGER): every postal code of
//     every city; Propre 1 for the city's own (its main code, its
//     arrondissements' codes), 0 for a code it shares with the city whose own
//     code it is.
//   AncienNom (Nom TEXT, Insee TEXT): the names a city is no longer listed
//     under: the communes merged into it, its names before a change, its names
//     in regional languages.
//   LieuDit (Nom TEXT, Insee TEXT, Habitants INTEGER): places that are not
//     communes (resorts, hamlets, districts), each leading to its commune.
//   Recherche (Partie TEXT, Donnees BLOB): three rows, the names above
//     prepared for searches (PlaceIndex.h), made from the four tables above
//     when the file is built.
//   Sat (satel TEXT, Longi REAL or TEXT): one satellite per record, its orbital
//     position in degrees, east positive.
//   SatNom (Nom TEXT, Longi REAL): the names viewers give a position (a
//     bouquet, a former bouquet, a broadcaster), in the order a search offers
//     them.
// The program reads Champ, Sat, SatNom and Recherche.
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
    QString shown() const; // "name          code" (ten spaces)
};

// Cities as a department's list shows them, in the table's order.
struct ListedCities {
    QString code; // the department: "01" to "95", or "2A" / "2B"
    std::vector<CityRow> cities;
};

// A name viewers give a position: "CanalSat", "Sky".
struct SatelliteAlias {
    QString name;
    double positionDeg = 0; // east positive
};

struct FoundCity {
    QString name;
    QString code;
    // Degrees rounded to 2 decimals, north and east positive, within
    // ±MaxLatitudeDeg and ±MaxLongitudeDeg.
    double latitudeDeg = 0;
    double longitudeDeg = 0;
};

// The SQL the database runs, for the test of its query plans.
namespace citiesSql {
extern const QString Satellites;
extern const QString Cities;
extern const QString CorsicanCities;
extern const QString City;
} // namespace citiesSql

class PlaceIndex;
class SqliteDatabase;

// An open connection to the database, owned by whoever opened it.
class CitiesDb {
public:
    // Where the program looks for its database: beside the program, then in
    // ../share/vistarel/ relative to it. The first that exists; else the first.
    static QString locate();

    // Opens the database read-only and checks that Champ, Sat, SatNom and
    // Recherche are tables with their fields, each of its kind.
    explicit CitiesDb(const QString& path = locate());
    ~CitiesDb();
    CitiesDb(const CitiesDb&) = delete;
    CitiesDb& operator=(const CitiesDb&) = delete;

    const QString& path() const;

    // Every satellite, in the table's order. A position that is not a number
    // of degrees in [-180, 180] is an error naming the satellite.
    std::vector<SatelliteRow> satellites() const;
    // The names viewers give the positions, in the table's order.
    std::vector<SatelliteAlias> satelliteAliases() const;

    // "01" to "95", with Corsica's two departments after its "20":
    // ..., "19", "20", "2A", "2B", "21", ...
    static QStringList departmentNumbers();
    // Whether a text, blanks aside, is one of them (any case).
    static bool isDepartment(const QString& text);

    // The cities of the department given by the first two characters of the
    // text. "20" lists all of Corsica; "2A" and "2B" (any case) the communes
    // of Corse-du-Sud or of Haute-Corse alone, by their official code. A text
    // that names no department is an error.
    ListedCities cities(const QString& departmentText) const;

    // Every name a search finds a commune by, read at the first call and kept
    // while the connection lives. A damaged table is an error.
    const PlaceIndex& placeIndex() const;

    // The city of a listed row, by its key; nullopt when the record is gone.
    // Coordinates out of range are an error.
    std::optional<FoundCity> findCity(qint64 key) const;

private:
    std::unique_ptr<SqliteDatabase> m_db;
    mutable std::unique_ptr<PlaceIndex> m_places;
};
