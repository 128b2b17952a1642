#pragma once

#include "CitiesDb.h"
#include "CoordinateText.h"
#include "PlaceIndex.h"
#include "SearchKey.h"

#include "NumberText.h" // satellitePositionForPerson

#include <QString>

#include <cstddef>
#include <optional>
#include <vector>

// Finding a place or a satellite as people name it: one rule for the windows
// and the calculator.
//
// A place or a satellite is taken without asking only when the user cannot
// have meant another: it is the only one found, or its name of today was
// typed whole and no other is plainly likelier. Another commune of that very
// name, or one found by whole words of its name ("Charleville" in
// Charleville-Mézières), by a former name or a locality and ten times as
// populous, is plainly likelier: the user is asked, the likeliest first. A
// former name, a locality, a nickname or a part of a name never wins alone
// over another commune found. Otherwise the candidates are shown, best first.

// The match of these, best first, that is taken without asking; nullopt when
// the user must choose.
std::optional<std::size_t> takenWithoutAsking(const std::vector<PlaceMatch>& found);

// What a text typed for a place of all of France comes to.
struct PlaceAnswer {
    enum class Outcome {
        Taken,         // candidates.front(), without asking
        Asked,         // the user chooses among candidates, the likeliest first
        NotFound,      // nothing: note says so
        OutsideFrance, // a postal code or a department overseas: note says so
        Coordinates,   // a latitude and a longitude: point
    };
    Outcome outcome = Outcome::NotFound;
    std::vector<PlaceMatch> candidates;
    std::size_t total = 0; // candidates found, before the limit
    QString note;          // a line said before the candidates, or why there are none
    CoordinatePair point;
};

// The place a text names, over all of France: coordinates; a postal code (a
// commune's own code takes it; a code of no commune, a CEDEX code, offers the
// communes of its department, largest first); a name of today, a former or
// regional name, a locality, an arrondissement. At most maxCandidates
// candidates.
PlaceAnswer findPlace(const PlaceIndex& index, const QString& typed, std::size_t maxCandidates);

// Whether a text is a postal code: five digits, spaces around them allowed.
bool isPostalCode(const QString& text);

// Whether a text names a place overseas: a department number or a postal
// code of 971 to 978 or 984 to 989 ("97400", "974", "98800"); Monaco's 98000
// is none.
bool isOverseas(const QString& text);
// What is said to a user who typed one: Vistarel knows metropolitan France
// and Corsica; typed coordinates still work.
QString overseasNote(const QString& typed);

// A satellite found by a search.
struct SatelliteMatch {
    std::size_t index = 0; // in the list of satellites
    MatchClass matchClass = MatchClass::Whole;
    bool exact = false;   // its whole name, a name viewers use, or its position
    bool byAlias = false; // found by a name viewers use, not by its own
};

// When a typed position gives a sign and a side that disagree ("-5 E", "+13
// ouest"), what is said to the user, short enough for a row of the satellite
// box: « -5 E » se contredit : « 5 ouest » ou « 5 est » ? nullopt otherwise
// ("-5 O" is 5° West).
std::optional<QString> contradictorySide(const QString& typed);

// The satellites a typed text finds, best first: by their position ("19,2",
// "19.2", "19.2 E", "5 ouest", "5 w", "-5": a whole number finds the positions
// of that whole degree, a position without a side or a sign either side); by
// the names viewers use (aliases: "canalsat", "sky", in their table's order);
// by their name and bouquets, anywhere in the row ("fransat", "hot bird");
// and, when nothing else is found, by a family and a number ("astra 19": of
// the satellites named Astra, the position nearest 19 degrees, if within a
// degree of it). Among equals,
// a name viewers use first, then a satellite that carries a bouquet received
// in France (after a dash in its name), then in list order. Nothing for a
// contradictory position.
std::vector<SatelliteMatch> findSatellites(const std::vector<SatelliteRow>& satellites,
                                           const std::vector<SatelliteAlias>& aliases, const QString& typed);

// Whether the first of these satellites is taken without asking: the only
// one found, or the only one found exactly (a whole name, a name viewers use,
// a position) while no other has a whole word of its own name typed ("5" is
// 5° West or SES 5). A part of another name viewers use does not weigh:
// "canal+" is Astra 19.2° East, though "canal" begins "Canal Digitaal".
bool satelliteTakenWithoutAsking(const std::vector<SatelliteMatch>& found);
