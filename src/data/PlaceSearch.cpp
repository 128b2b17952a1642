#include "PlaceSearch.h"

#include "NumberText.h"

#include <QRegularExpression>

#include <algorithm>
#include <cmath>
#include <tuple>

namespace {

// Letters that no decomposition splits into a base letter and an accent.
QString unfoldedLetter(QChar c)
{
    switch (c.unicode()) {
    case 0x0153: // œ
        return QStringLiteral("oe");
    case 0x00E6: // æ
        return QStringLiteral("ae");
    case 0x00DF: // ß
        return QStringLiteral("ss");
    case 0x00F8: // ø
        return QStringLiteral("o");
    case 0x0142: // ł
        return QStringLiteral("l");
    case 0x0131: // dotless ı, as in Türksat's country's names
        return QStringLiteral("i");
    default:
        return QString(c);
    }
}

// The words typed for "saint" and "sainte".
const QString SaintWord = QStringLiteral("saint");
const QString SainteWord = QStringLiteral("sainte");

QString withoutSpaces(QString key)
{
    return key.remove(QLatin1Char(' '));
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
    if (!sign.isEmpty() && !letters.isEmpty())
        return std::nullopt; // "-5 E": which one?
    const QString decimals = match.captured(3);
    const double degrees =
        (match.captured(2) + QLatin1Char('.') + (decimals.isEmpty() ? QStringLiteral("0") : decimals)).toDouble();
    int side = 0;
    if (!sign.isEmpty())
        side = sign == QLatin1String("+") ? 1 : -1;
    else if (!letters.isEmpty())
        side = west ? -1 : 1;
    return TypedPosition{degrees, int(decimals.size()), side};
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

// What sorts the matches of one search: the rank, then the criteria that
// break its ties, the smaller first.
template <typename... Ties> auto order(MatchRank rank, Ties... ties)
{
    return std::make_tuple(int(rank), ties...);
}

} // namespace

QString searchKey(const QString& text)
{
    const QString decomposed = text.normalized(QString::NormalizationForm_KD);
    QString key;
    key.reserve(decomposed.size());
    bool space = false;
    for (const QChar c : decomposed) {
        if (c.category() == QChar::Mark_NonSpacing)
            continue; // an accent
        if (c.isLetterOrNumber()) {
            if (space && !key.isEmpty())
                key += QLatin1Char(' ');
            space = false;
            key += unfoldedLetter(c.toLower());
        } else {
            space = true;
        }
    }
    return key;
}

TypedSearch::TypedSearch(const QString& typed) : m_text(typed)
{
    const QString key = searchKey(typed);
    if (key.isEmpty())
        return;
    m_keys << key;
    QStringList words = key.split(QLatin1Char(' '));
    bool abbreviated = false;
    for (QString& word : words) {
        if (word == QLatin1String("st") || word == QLatin1String("ste")) {
            word = word.size() == 2 ? SaintWord : SainteWord;
            abbreviated = true;
        }
    }
    if (abbreviated)
        m_keys << words.join(QLatin1Char(' '));
    for (const QString& k : std::as_const(m_keys))
        m_wordKeys << QLatin1Char(' ') + k;
    m_compact = withoutSpaces(key);
}

std::optional<MatchRank> TypedSearch::rank(const QString& nameKey) const
{
    return rank(nameKey, withoutSpaces(nameKey));
}

std::optional<MatchRank> TypedSearch::rank(const QString& nameKey, QStringView compactNameKey) const
{
    std::optional<MatchRank> best;
    for (qsizetype k = 0; k < m_keys.size(); ++k) {
        const QString& key = m_keys[k];
        // One look through the name; most names do not hold the key.
        const qsizetype at = nameKey.indexOf(key);
        if (at < 0)
            continue;
        MatchRank rank;
        if (at == 0)
            rank = nameKey.size() == key.size() ? MatchRank::Exact : MatchRank::Prefix;
        else if (nameKey[at - 1] == QLatin1Char(' ') || nameKey.indexOf(m_wordKeys[k], at) >= 0)
            rank = MatchRank::WordStart;
        else
            rank = MatchRank::Inside;
        if (!best || rank < *best)
            best = rank;
    }
    if (!best && !m_compact.isEmpty() && compactNameKey.contains(m_compact))
        best = MatchRank::Inside;
    return best;
}

QString CityMatch::shown() const
{
    if (formerName.isEmpty())
        return city->shown();
    return formerName + QStringLiteral(" → ") + city->shown();
}

QString CityMatch::nameWithCode() const
{
    return QStringLiteral("%1 (%2)").arg(city->name, postalCode.isEmpty() ? city->code : postalCode);
}

CityIndex::CityIndex(ListedCities listed) : m_listed(std::move(listed)) {}

// At the first search, not when the list is made: most lists are only
// looked through, and a department's list must show at once.
void CityIndex::makeKeys() const
{
    if (m_keysMade)
        return;
    m_keysMade = true;
    m_keys.reserve(m_listed.cities.size());
    m_compactKeys.reserve(m_listed.cities.size());
    for (const CityRow& city : m_listed.cities) {
        m_keys.push_back(searchKey(city.name));
        m_compactKeys.push_back(withoutSpaces(m_keys.back()));
    }
    for (const FormerName& former : m_listed.formerNames) {
        QString key = searchKey(former.name);
        if (former.city >= m_keys.size() || key == m_keys[former.city])
            continue; // the same name but for its accents or hyphens: found by the name itself
        QString compact = withoutSpaces(key);
        m_formerKeys.push_back({former.city, former.name, std::move(key), std::move(compact)});
    }
}

const CityMatch* uniqueBest(const std::vector<CityMatch>& found)
{
    if (found.empty())
        return nullptr;
    // One commune found by two of its former names is one answer.
    const CityRow* best = found[0].city;
    const auto another = [best](const CityMatch& match) { return match.city != best; };
    const auto anotherExact = [best](const CityMatch& match) {
        return match.city != best && match.rank == MatchRank::Exact;
    };
    if (std::none_of(found.begin(), found.end(), another) ||
        (found[0].rank == MatchRank::Exact && std::none_of(found.begin(), found.end(), anotherExact)))
        return &found[0];
    return nullptr;
}

bool isPostalCode(const QString& text)
{
    static const QRegularExpression pattern(QStringLiteral("^\\s*\\d{5}\\s*$"));
    return pattern.match(text).hasMatch();
}

std::vector<CityMatch> CityIndex::find(const QString& typed) const
{
    std::vector<CityMatch> found;
    const QString trimmed = typed.trimmed();
    static const QRegularExpression digits(QStringLiteral("^\\d{2,5}$"));
    if (digits.match(trimmed).hasMatch()) {
        for (const CityRow& city : m_listed.cities) {
            for (const QString& code : city.postalCodes) {
                if (code.startsWith(trimmed)) {
                    found.push_back({&city, QString(), code == trimmed ? MatchRank::Exact : MatchRank::Prefix,
                                     code == trimmed ? code : QString()});
                    break;
                }
            }
        }
    } else {
        const TypedSearch search(typed);
        if (search.isEmpty())
            return found;
        makeKeys();
        std::vector<std::optional<MatchRank>> byName(m_listed.cities.size());
        for (std::size_t i = 0; i < m_listed.cities.size(); ++i) {
            byName[i] = search.rank(m_keys[i], m_compactKeys[i]);
            if (byName[i])
                found.push_back({&m_listed.cities[i], QString(), *byName[i], QString()});
        }
        // A former name is shown only where it matches better than the
        // city's own name: "tourlaville" shows Tourlaville → Cherbourg-en-Cotentin.
        for (const FormerKey& former : m_formerKeys) {
            const std::optional<MatchRank> rank = search.rank(former.key, former.compact);
            if (rank && (!byName[former.city] || *rank < *byName[former.city]))
                found.push_back({&m_listed.cities[former.city], former.name, *rank, QString()});
        }
    }
    const CityRow* first = m_listed.cities.data();
    std::stable_sort(found.begin(), found.end(), [first](const CityMatch& a, const CityMatch& b) {
        return order(a.rank, !a.formerName.isEmpty(), -a.city->population, a.city - first) <
               order(b.rank, !b.formerName.isEmpty(), -b.city->population, b.city - first);
    });
    return found;
}

std::vector<std::size_t> findSatellites(const std::vector<SatelliteRow>& satellites, const QString& typed)
{
    struct Found {
        std::size_t index;
        MatchRank rank;
        bool withBouquet;
    };
    std::vector<Found> found;
    const TypedSearch search(typed);
    const std::optional<TypedPosition> position = typedPosition(typed);
    for (std::size_t i = 0; i < satellites.size(); ++i) {
        std::optional<MatchRank> rank;
        if (position && positionMatches(*position, satellites[i].positionDeg))
            rank = MatchRank::Exact;
        else if (!search.isEmpty() && !(position && position->side != 0)) // "-5" is no word "5"
            rank = search.rank(searchKey(satellites[i].shown()));
        if (rank)
            found.push_back({i, *rank, satellites[i].name.contains(QChar(0x2014))});
    }
    std::stable_sort(found.begin(), found.end(), [](const Found& a, const Found& b) {
        return order(a.rank, !a.withBouquet) < order(b.rank, !b.withBouquet);
    });
    std::vector<std::size_t> indexes;
    indexes.reserve(found.size());
    for (const Found& f : found)
        indexes.push_back(f.index);
    return indexes;
}

std::optional<std::size_t> uniqueSatellite(const std::vector<SatelliteRow>& satellites,
                                           const std::vector<std::size_t>& found, const QString& typed)
{
    if (found.size() == 1)
        return found[0];
    const QString key = searchKey(typed);
    std::optional<std::size_t> named;
    for (const std::size_t index : found) {
        if (searchKey(satellites[index].name) != key)
            continue;
        if (named)
            return std::nullopt;
        named = index;
    }
    return named;
}
