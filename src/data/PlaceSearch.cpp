#include "PlaceSearch.h"

#include "NumberText.h"
#include "PrintableText.h"

#include <QRegularExpression>

#include <algorithm>
#include <cmath>
#include <limits>
#include <optional>
#include <tuple>

namespace {

// A family and a number find the family's positions this near the number, in
// degrees: "astra 19" is 19.2 E, "astra 100" nothing.
constexpr double FamilyPositionToleranceDeg = 1;
// The last department number of metropolitan France; Corsica is under 20.
constexpr int LastDepartment = 95;

// A name of today typed whole, an arrondissement, or a commune's own postal
// code: what takes a commune without asking when nothing else is as likely.
bool isExactName(const PlaceMatch& match)
{
    switch (match.kind) {
    case NameKind::Official:
    case NameKind::Arrondissement:
        return match.exact;
    case NameKind::PostalCode:
        return match.exact && match.matchClass == MatchClass::Whole;
    case NameKind::Former:
    case NameKind::Locality:
        return false;
    }
    return false;
}

// Satellite sides as written: east by "e", "est", "east"; west by "o",
// "ouest", "w", "west".
const QRegularExpression& positionPattern()
{
    static const QRegularExpression pattern(
        QStringLiteral(
            "^\\s*([+\\-\\x{2212}]?)\\s*(\\d{1,3})(?:[.,](\\d{1,3}))?\\s*°?\\s*(e|est|east|o|ouest|w|west)?\\s*$"),
        QRegularExpression::CaseInsensitiveOption);
    return pattern;
}

// A typed position: its value in degrees (not signed), how many decimals
// were typed, and its side when the text gives one (+1 east, -1 west).
struct TypedPosition {
    double degrees;
    int decimals;
    int side; // 0 when not given
};

std::optional<TypedPosition> typedPosition(const QString& typed)
{
    const QRegularExpressionMatch match = positionPattern().match(typed);
    if (!match.hasMatch())
        return std::nullopt;
    const QString sign = match.captured(1);
    const QString letters = match.captured(4).toLower();
    const bool west = letters.startsWith(QLatin1Char('o')) || letters.startsWith(QLatin1Char('w'));
    const QString decimals = match.captured(3);
    const double degrees =
        (match.captured(2) + QLatin1Char('.') + (decimals.isEmpty() ? QStringLiteral("0") : decimals)).toDouble();
    const int signSide = sign.isEmpty() ? 0 : sign == QLatin1String("+") ? 1 : -1;
    const int letterSide = letters.isEmpty() ? 0 : west ? -1 : 1;
    if (signSide != 0 && letterSide != 0 && signSide != letterSide)
        return std::nullopt; // "-5 E": contradictorySide() says so
    return TypedPosition{degrees, int(decimals.size()), signSide != 0 ? signSide : letterSide};
}

bool positionMatches(const TypedPosition& typed, double positionDeg)
{
    if (typed.side != 0 && (positionDeg < 0 ? -1 : 1) != typed.side && positionDeg != 0)
        return false;
    const double magnitude = std::abs(positionDeg);
    if (typed.decimals == 0)
        return std::floor(magnitude + 1e-9) == typed.degrees;
    const double scale = std::pow(10.0, typed.decimals);
    return std::round(magnitude * scale) == std::round(typed.degrees * scale);
}

// Two positions are one when they are less than a twentieth of a degree apart.
bool samePosition(double aDeg, double bDeg)
{
    return std::abs(aDeg - bDeg) < 0.05;
}

// "astra 19": a family's words, then a number of degrees.
struct FamilyAndNumber {
    std::string family; // search key
    double degrees;
};
std::optional<FamilyAndNumber> familyAndNumber(const QString& typed)
{
    static const QRegularExpression pattern(
        QStringLiteral("^\\s*(.*[^\\d\\s.,])\\s+(\\d{1,3}(?:[.,]\\d{1,2})?)\\s*°?\\s*$"));
    const QRegularExpressionMatch match = pattern.match(typed);
    if (!match.hasMatch())
        return std::nullopt;
    const QString family = searchKey(match.captured(1));
    if (family.isEmpty())
        return std::nullopt;
    QString number = match.captured(2);
    number.replace(QLatin1Char(','), QLatin1Char('.'));
    return FamilyAndNumber{family.toStdString(), number.toDouble()};
}

} // namespace

std::optional<std::size_t> takenWithoutAsking(const std::vector<PlaceMatch>& found)
{
    if (found.size() == 1)
        return 0; // a commune once in the list, by its best name
    std::optional<std::size_t> exact;
    for (std::size_t i = 0; i < found.size(); ++i) {
        if (!isExactName(found[i]))
            continue;
        if (exact)
            return std::nullopt; // two of that very name
        exact = i;
    }
    if (!exact)
        return std::nullopt;
    const qint64 exactPopulation = std::max<qint64>(found[*exact].population, 1);
    for (const PlaceMatch& other : found) {
        // Only whole words weigh: "brest" is not Brestot.
        if (other.matchClass == MatchClass::Whole && !isExactName(other) &&
            other.population >= PlainlyLikelierFactor * exactPopulation)
            return std::nullopt;
    }
    return exact;
}

bool isPostalCode(const QString& text)
{
    static const QRegularExpression pattern(QStringLiteral("^\\s*\\d{5}\\s*$"));
    return pattern.match(text).hasMatch();
}

bool isOverseas(const QString& text)
{
    // 971 to 978 and their postal codes; 984 to 989 (the Pacific, the southern
    // lands). 98000 is Monaco's, no French commune's.
    static const QRegularExpression pattern(QStringLiteral("^\\s*(97\\d{1,3}|98[4-9]\\d{0,2})\\s*$"));
    return pattern.match(text).hasMatch();
}

QString overseasNote(const QString& typed)
{
    return QStringLiteral("« %1 » est outre-mer : Vistarel ne connaît que les communes de France métropolitaine et "
                          "de Corse. Pour un autre lieu, donnez ses coordonnées (latitude et longitude, par exemple "
                          "« -20.88, 55.45 ») : le calcul reste juste.")
        .arg(typed.trimmed());
}

PlaceAnswer findPlace(const PlaceIndex& index, const QString& typed, std::size_t maxCandidates)
{
    PlaceAnswer answer;
    const QString trimmed = typed.trimmed();
    if (const std::optional<CoordinatePair> point = readCoordinatePair(trimmed)) {
        answer.outcome = PlaceAnswer::Outcome::Coordinates;
        answer.point = *point;
        if (!inMetropolitanFrance(*point))
            answer.note = QStringLiteral("Ce point est hors de la France métropolitaine et de la Corse : le calcul "
                                         "reste juste, mais certains satellites de la liste peuvent y être trop bas "
                                         "ou invisibles.");
        return answer;
    }
    if (isOverseas(trimmed)) {
        answer.outcome = PlaceAnswer::Outcome::OutsideFrance;
        answer.note = overseasNote(trimmed);
        return answer;
    }
    // All of them: the rule weighs every commune found, not only those shown.
    answer.candidates = index.find(trimmed);
    answer.total = answer.candidates.size();
    if (isPostalCode(trimmed) && answer.candidates.empty()) {
        // A code of no commune: a CEDEX code, of a firm or an office. Its
        // department's communes, largest first.
        const QString department = trimmed.left(2);
        const int number = department.toInt();
        if (number >= 1 && number <= LastDepartment) {
            const std::vector<std::size_t> listed = index.communesListedUnder(department.toStdString());
            for (std::size_t i = 0; i < listed.size() && i < maxCandidates; ++i) {
                const PlaceCommune c = index.commune(listed[i]);
                answer.candidates.push_back({listed[i], NameKind::Official, MatchClass::Inside, false, c.population,
                                             c.population, PlaceMatch::NoName, QString()});
            }
            answer.total = listed.size();
            answer.outcome = answer.candidates.empty() ? PlaceAnswer::Outcome::NotFound : PlaceAnswer::Outcome::Asked;
            answer.note = QStringLiteral("%1 n'est pas le code d'une commune : code CEDEX ? communes du %2")
                              .arg(trimmed, department);
            return answer;
        }
    }
    if (answer.candidates.empty()) {
        answer.note = QStringLiteral("Aucune commune ne correspond à « %1 » : écrivez son nom (« st etienne », "
                                     "« Saint-Étienne »), son code postal (« 29200 ») ou ses coordonnées "
                                     "(« 48.8566, 2.3522 »).")
                          .arg(trimmed);
        return answer;
    }
    if (const std::optional<std::size_t> taken = takenWithoutAsking(answer.candidates)) {
        answer.outcome = PlaceAnswer::Outcome::Taken;
        answer.candidates = {answer.candidates[*taken]};
    } else {
        answer.outcome = PlaceAnswer::Outcome::Asked;
        if (answer.candidates.size() > maxCandidates)
            answer.candidates.resize(maxCandidates);
    }
    return answer;
}

std::optional<QString> contradictorySide(const QString& typed)
{
    const QRegularExpressionMatch match = positionPattern().match(typed);
    if (!match.hasMatch() || match.captured(1).isEmpty() || match.captured(4).isEmpty() || typedPosition(typed))
        return std::nullopt;
    // Either side may have been meant: both are offered, with the number as typed.
    const qsizetype numberEnd = match.captured(3).isEmpty() ? match.capturedEnd(2) : match.capturedEnd(3);
    const QString number = typed.mid(match.capturedStart(2), numberEnd - match.capturedStart(2));
    return QStringLiteral("« %1 » se contredit : « %2 ouest » ou « %2 est » ?")
        .arg(quotedText(typed.trimmed()), number);
}

std::vector<SatelliteMatch> findSatellites(const std::vector<SatelliteRow>& satellites,
                                           const std::vector<SatelliteAlias>& aliases, const QString& typed)
{
    struct Found {
        SatelliteMatch match;
        int alias; // its order among the aliases found; INT_MAX when found otherwise
        bool withBouquet;
    };
    constexpr int NoAlias = std::numeric_limits<int>::max();
    std::vector<Found> found;
    const auto offer = [&](std::size_t index, TypedSearch::Rank rank, int alias) {
        const auto same =
            std::find_if(found.begin(), found.end(), [&](const Found& f) { return f.match.index == index; });
        const Found candidate{
            {index, rank.matchClass, rank.exact, alias != NoAlias}, alias, !satellites[index].bouquets().isEmpty()};
        const auto key = [](const Found& f) { return std::tuple(int(f.match.matchClass), !f.match.exact, f.alias); };
        if (same == found.end())
            found.push_back(candidate);
        else if (key(candidate) < key(*same))
            *same = candidate;
    };
    if (contradictorySide(typed))
        return {}; // not a name either: "-5 E" is no "Intelsat 35e"
    const TypedSearch search(typed);
    const std::optional<TypedPosition> position = typedPosition(typed);
    for (std::size_t i = 0; i < satellites.size(); ++i) {
        if (position && positionMatches(*position, satellites[i].positionDeg))
            offer(i, {MatchClass::Whole, true}, NoAlias);
        else if (!search.isEmpty() && !(position && position->side != 0)) { // "-5" is no word "5"
            if (const auto rank = search.rank(searchKey(satellites[i].shown()).toStdString()))
                offer(i, *rank, NoAlias);
        }
    }
    if (!search.isEmpty() && !position) {
        for (std::size_t a = 0; a < aliases.size(); ++a) {
            const auto rank = search.rank(searchKey(aliases[a].name).toStdString());
            if (!rank || rank->matchClass == MatchClass::Inside)
                continue; // "sat" is in too many names viewers use
            for (std::size_t i = 0; i < satellites.size(); ++i) {
                if (samePosition(satellites[i].positionDeg, aliases[a].positionDeg))
                    offer(i, *rank, int(a));
            }
        }
    }
    if (found.empty()) {
        if (const std::optional<FamilyAndNumber> wanted = familyAndNumber(typed)) {
            // The family's positions nearest the number, on either side.
            // A family is a word of the satellites' names, or of the names
            // viewers use ("sky 28": Astra 28.2 E, for Sky UK).
            const auto ofFamily = [&wanted](const QString& name) {
                const std::string key = searchKey(name).toStdString();
                const std::size_t at = key.find(wanted->family);
                return at == 0 || (at != std::string::npos && key[at - 1] == ' ');
            };
            double nearest = std::numeric_limits<double>::infinity();
            std::vector<std::size_t> family;
            for (std::size_t i = 0; i < satellites.size(); ++i) {
                const bool aliased = std::any_of(aliases.begin(), aliases.end(), [&](const SatelliteAlias& alias) {
                    return samePosition(alias.positionDeg, satellites[i].positionDeg) && ofFamily(alias.name);
                });
                if (!aliased && !ofFamily(satellites[i].satelliteName()))
                    continue;
                family.push_back(i);
                nearest = std::min(nearest, std::abs(std::abs(satellites[i].positionDeg) - wanted->degrees));
            }
            for (const std::size_t i : family) {
                const double offDeg = std::abs(std::abs(satellites[i].positionDeg) - wanted->degrees);
                if (offDeg <= nearest + 1e-9 && offDeg <= FamilyPositionToleranceDeg + 1e-9)
                    offer(i, {MatchClass::Whole, true}, NoAlias);
            }
        }
    }
    std::stable_sort(found.begin(), found.end(), [](const Found& a, const Found& b) {
        return std::tuple(int(a.match.matchClass), !a.match.exact, a.alias, !a.withBouquet) <
               std::tuple(int(b.match.matchClass), !b.match.exact, b.alias, !b.withBouquet);
    });
    std::vector<SatelliteMatch> matches;
    matches.reserve(found.size());
    for (const Found& f : found)
        matches.push_back(f.match);
    return matches;
}

bool satelliteTakenWithoutAsking(const std::vector<SatelliteMatch>& found)
{
    if (found.size() == 1)
        return true;
    if (found.empty() || !found.front().exact)
        return false;
    return std::none_of(found.begin() + 1, found.end(), [](const SatelliteMatch& other) {
        return other.matchClass == MatchClass::Whole && (other.exact || !other.byAlias);
    });
}
