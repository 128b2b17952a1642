#pragma once

#include "SearchKey.h" // MatchClass

#include <QString>
#include <QStringList>

#include <cstddef>
#include <cstdint>
#include <limits>
#include <string>
#include <string_view>
#include <vector>

class SqliteDatabase;

// Every name a search finds a commune by, prepared when the database is built
// and read back in a few steps when the first search needs it: the communes'
// official names, their former names (merged communes, renamings since 1943,
// names in regional languages), the localities that are not communes (ski
// resorts, hamlets, districts) and the postal codes, each with its search key
// (searchKey) already made. 60,000 rows read and cut up one by one take longer
// than a frame; three values, read whole, are ready as they are.
//
// An entry is a commune (its name of today) or another name of a commune; the
// communes come first, in Champ's order, so that entry i < communeCount() is
// commune i. Three parts, each a row of the table Recherche (Partie, Donnees):
//   "cles": each entry's search key followed by '\n', in entry order (UTF-8);
//   "entrees": 16 bytes an entry, little-endian: its commune (uint32), its
//     population (uint32: the commune's, or the locality's own), where its
//     line starts in "lignes" (uint32), its kind ('C' commune, 'A' former or
//     regional name, 'L' locality), the two characters of the department its
//     commune is listed under (Num: "01" to "95", "20" for Corsica), and 'A' or
//     'B' for a commune of Corse-du-Sud or Haute-Corse, else 0;
//   "lignes": each entry's line, ending in '\n': for a commune its rowid in
//     Champ, its official code, its main postal code, its postal codes
//     separated by spaces (its own ones, its main code and its arrondissements'
//     codes, marked by a leading '*') and its name, separated by tabs; for
//     another name, the name.
// A line is read only when its entry is shown or its postal codes searched.

// What the builder reads from the tables to prepare the text.
struct PlaceSource {
    struct Commune {
        qint64 key = 0; // rowid in Champ
        QString name;
        QString insee;
        QString code;       // main postal code
        QString department; // the department it is listed under: Num, "01" to "95"
        qint64 population = 0;
        QStringList ownCodes;   // the main code and its arrondissements' codes
        QStringList otherCodes; // codes it shares as a secondary code
    };
    struct Name {
        std::size_t commune = 0; // in communes
        QString name;
        qint64 population = 0; // a locality's own; 0 when unknown
    };
    std::vector<Commune> communes;
    std::vector<Name> formerNames;
    std::vector<Name> localities;
};

// The three parts, as stored.
struct PreparedPlaces {
    std::string keys;    // "cles"
    std::string entries; // "entrees"
    std::string lines;   // "lignes"
};
PreparedPlaces preparePlaces(const PlaceSource& source);
// Reads Champ, CodePostal, AncienNom and LieuDit of a database being built and
// writes the prepared parts into its table Recherche.
void writePlaceSearch(SqliteDatabase& db);

// A commune this many times as populous as the one whose exact name was typed
// is plainly likelier: it is listed before it, and the user is asked.
inline constexpr qint64 PlainlyLikelierFactor = 10;

// How a commune was found.
enum class NameKind {
    Official,       // its name of today
    Former,         // a former name or a name in a regional language
    Locality,       // a locality of it
    Arrondissement, // "Paris 15e"
    PostalCode,     // one of its postal codes
};

struct PlaceMatch {
    std::size_t commune = 0; // in PlaceIndex::commune()
    NameKind kind = NameKind::Official;
    MatchClass matchClass = MatchClass::Whole;
    bool exact = false; // the whole name was typed
    // How likely the user means it: the population of the commune or the
    // locality, PlainlyLikelierFactor times that for the exact official name
    // or an arrondissement.
    qint64 weight = 0;
    qint64 population = 0;     // of the commune, or of the locality
    std::size_t name = NoName; // the other name, for Former and Locality
    QString label;             // an arrondissement as typed, or the postal code typed whole

    static constexpr std::size_t NoName = std::numeric_limits<std::size_t>::max();
};

// A commune of the index, read from its line; the views point into the index.
struct PlaceCommune {
    qint64 key = 0; // rowid in Champ: CitiesDb::findCity
    std::string_view name;
    std::string_view insee;
    std::string_view code;
    std::string_view codes;
    qint64 population = 0;

    QString nameText() const;
    QString codeText() const;
    // "01" to "95", "2A" or "2B": of its official code.
    QString department() const;
    // The department it is listed under ("01" to "95", "20" for Corsica).
    std::string_view listedUnder;
};

class PlaceIndex {
public:
    // Checks the prepared parts; throws VistarelError saying what is wrong.
    explicit PlaceIndex(PreparedPlaces parts);

    std::size_t communeCount() const { return m_communeCount; }
    PlaceCommune commune(std::size_t index) const;
    // The other name of an entry (PlaceMatch::name).
    QString otherName(std::size_t entry) const;

    // The communes a typed text finds, best first: those whose name has a
    // word that begins so before those where it is found inside a word, then
    // the likelier first (weight), then the official name before a former one
    // before a locality, then in the table's order; a commune once, by its
    // best name. Names and the forms of the arrondissements ("paris
    // 15e", "lyon 3", "marseille VIIIe", "15e arrondissement"); two to five
    // digits, the communes with a postal code that starts so (all five: that
    // code, its own communes first). department: "01" to "95" (the list of a
    // department, by its postal codes) or "2A" / "2B"; empty for all of
    // France. At most limit matches, the best.
    std::vector<PlaceMatch> find(const QString& typed, const QString& department = {},
                                 std::size_t limit = std::numeric_limits<std::size_t>::max()) const;
    // How many communes the last find gave before its limit.
    std::size_t lastFoundCount() const { return m_lastFound; }

    // The communes listed under a department's number (postal codes), the
    // most populous first.
    std::vector<std::size_t> communesListedUnder(std::string_view department) const;
    // The commune of a rowid in Champ; npos when none.
    std::size_t communeWithKey(qint64 key) const;
    // The commune of an official code; npos when none.
    std::size_t communeWithInsee(std::string_view insee) const;

    // "Val Thorens → Les Belleville          73440", with " (73)" after it when
    // withDepartment.
    QString shown(const PlaceMatch& match, bool withDepartment) const;
    // "Brest (29200)", "Paris (75015)" when found by that code.
    QString nameWithCode(const PlaceMatch& match) const;

    static constexpr std::size_t npos = std::numeric_limits<std::size_t>::max();

private:
    struct Entry {
        std::uint32_t commune;
        std::uint32_t population;
        std::uint32_t line;
        char kind;
        char listedUnder[2];
        char corsicanHalf;
    };
    static_assert(sizeof(Entry) == 16);
    // Where each key starts in a block of keys, one more for the block's end.
    using KeyStarts = std::vector<std::uint32_t>;
    // Calls found(entry, at, key) for each place of a key in a block, in order.
    template <typename Found>
    static void eachPlace(std::string_view block, const KeyStarts& starts, std::string_view key, Found found);
    std::string_view line(std::size_t entry) const;
    bool inScope(const Entry& entry, std::string_view scope) const;

    PreparedPlaces m_parts;
    std::vector<Entry> m_entries;
    std::size_t m_communeCount = 0;
    KeyStarts m_keyStarts;
    void makeCompactKeys() const;
    mutable std::string m_compactKeys; // the keys without their spaces
    mutable KeyStarts m_compactStarts;
    mutable std::size_t m_lastFound = 0;
};
