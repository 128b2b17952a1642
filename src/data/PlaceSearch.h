#pragma once

#include "CitiesDb.h"

#include "NumberText.h" // satellitePositionForPerson

#include <QString>
#include <QStringList>

#include <optional>
#include <vector>

// Finding a town or a satellite as people write it. The one matching used by
// the windows (as the user types) and by the calculator (--ville, --satellite).
//
// Texts are compared by their search key: lower case, accents dropped ("é" is
// "e", "œ" is "oe"), every run of characters other than letters and digits (a
// hyphen, an apostrophe, a space, a dot) one space. A typed "st" or "ste" also
// stands for "saint" or "sainte". A typed text matches a name when its key is
// found in the name's key, or, spaces aside, in the name's key without spaces
// ("saintetienne" finds Saint-Étienne).

// The key of a text, as above.
QString searchKey(const QString& text);

// How well a typed text matches a name; the lower, the better.
enum class MatchRank {
    Exact,     // the whole name
    Prefix,    // the name's beginning
    WordStart, // the beginning of one of the name's words
    Inside,    // elsewhere in the name, or only spaces aside
};

// A typed text, ready to be matched against many names.
class TypedSearch {
public:
    explicit TypedSearch(const QString& typed);

    bool isEmpty() const { return m_keys.isEmpty(); }
    const QString& text() const { return m_text; }
    // The best rank of the typed text in a name's key; nullopt when it is not found.
    std::optional<MatchRank> rank(const QString& nameKey) const;
    // The same, with the name's key without spaces computed beforehand.
    std::optional<MatchRank> rank(const QString& nameKey, QStringView compactNameKey) const;

private:
    QString m_text;         // as typed
    QStringList m_keys;     // its key, and its key with "st"/"ste" as "saint"/"sainte" when it has them
    QStringList m_wordKeys; // each of them after a space: the start of a word
    QString m_compact;      // its key without spaces
};

// A city found by a search: by its name, by a former name (a commune merged
// into it or its name before a change) or by one of its postal codes.
struct CityMatch {
    const CityRow* city = nullptr;
    QString formerName; // the name it was found by, when not its own
    MatchRank rank = MatchRank::Exact;
    QString postalCode; // the code it was found by, when typed whole; empty otherwise

    // The row as a list shows it: "name          code", or
    // "former → name          code" when found by a former name.
    QString shown() const;
    // "Brest (29200)": the name and the postal code, for a result or a message.
    QString nameWithCode() const;
};

// The cities of a list (a department, all of France, or those of one postal
// code), ready to be searched as the user types: each key computed once, at
// the first search.
class CityIndex {
public:
    CityIndex() = default;
    explicit CityIndex(ListedCities listed);

    const std::vector<CityRow>& cities() const { return m_listed.cities; }

    // The cities the typed text finds, best first: an exact name before a
    // name that starts so, before one with a word that starts so, before the
    // rest; then a city's own name before a former name, the larger town
    // first, then in list order. Two to five digits find the cities with a
    // postal code that starts so (all five: that code exactly). An empty
    // text finds nothing.
    std::vector<CityMatch> find(const QString& typed) const;

private:
    struct FormerKey {
        std::size_t city;
        QString name;
        QString key;
        QString compact;
    };

    void makeKeys() const;

    ListedCities m_listed;
    // The search keys, made at the first search of a name.
    mutable bool m_keysMade = false;
    mutable std::vector<QString> m_keys; // by city
    mutable std::vector<QString> m_compactKeys;
    mutable std::vector<FormerKey> m_formerKeys;
};

// The match a command takes without asking: the only commune found (by one
// or more of its names), or the only one of an exact name ("brest" is Brest,
// not Brestot); nullptr when the user must choose.
const CityMatch* uniqueBest(const std::vector<CityMatch>& found);

// Whether a text is a postal code: five digits, spaces around them allowed.
bool isPostalCode(const QString& text);

// The satellites a typed text finds, best first, by index in the given list:
// by their name and bouquets, anywhere in the row ("fransat", "hot bird"), or
// by their position: "19,2", "19.2", "19.2 E", "5 ouest", "5 w", "-5". A whole
// number finds the positions of that whole degree ("19" finds 19.2 E); a
// position without a side or a sign finds either side. Among equals, the
// satellites that carry a bouquet received in France (after a dash in their
// name) come first, then in list order.
std::vector<std::size_t> findSatellites(const std::vector<SatelliteRow>& satellites, const QString& typed);

// The satellite a command takes without asking, among those found: the only
// one, or the only one whose whole name was typed; nullopt when the user must
// choose.
std::optional<std::size_t> uniqueSatellite(const std::vector<SatelliteRow>& satellites,
                                           const std::vector<std::size_t>& found, const QString& typed);
