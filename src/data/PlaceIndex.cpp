/*
 * Turns the database's communes, former names and localities into three byte blocks and searches
 * them. The three blocks are newline-ended search keys, sixteen-byte entries and newline-ended
 * display lines. preparePlaces builds the blocks, with one entry, one key and one line per name
 * and communes first, so that entry i is commune i. writePlaceSearch fills a PlaceSource from the
 * builder's tables and stores the blocks in Recherche. PlaceIndex checks the blocks once, notes
 * where each key starts, and then answers find() by substring search over the keys. It keeps each
 * commune's best match and sorts the matches by class and by weight.
 */
#include "PlaceIndex.h"

#include "PrintableText.h"
#include "SearchKey.h"
#include "Sqlite.h"
#include "VistarelError.h"

#include <QHash>
#include <QRegularExpression>

#include <algorithm>
#include <array>
#include <bit>
#include <charconv>
#include <cstring>
#include <iterator>
#include <optional>
#include <tuple>

namespace {

// Separates the fields of a commune's display line.
constexpr char Separator = '\t';
// Put before a postal code that is the commune's own, in the line's list of codes.
constexpr char OwnCodeMark = '*';
const QString ArrowSeparator = QStringLiteral(" → ");
const QString CodeSeparator = QString(10, QLatin1Char(' ')); // as the department lists show a city

// A field of a line: no tab, no line end inside.
std::string field(const QString& text)
{
    // Tab, LF and CR are replaced by spaces so that lines split cleanly on tabs and blocks on
    // newlines. These bytes never occur inside a multi-byte UTF-8 sequence, so no character is
    // cut.
    std::string utf8 = text.toStdString();
    std::replace_if(
        utf8.begin(), utf8.end(), [](char c) { return c == Separator || c == '\n' || c == '\r'; }, ' ');
    return utf8;
}

// The next field of a line, and the rest after its tab.
std::string_view nextField(std::string_view& rest)
{
    // The last field has no tab after it; rest then becomes empty. For example, "1\t2" gives "1"
    // and leaves "2".
    const std::size_t tab = rest.find(Separator);
    const std::string_view field = rest.substr(0, tab);
    rest = tab == std::string_view::npos ? std::string_view() : rest.substr(tab + 1);
    return field;
}

void putUint32(std::string& bytes, std::uint32_t value)
{
    // Least significant byte first: 0x01020304 is written as 04 03 02 01, whatever the machine's
    // byte order.
    for (int shift = 0; shift < 32; shift += 8)
        bytes += char((value >> shift) & 0xFF);
}

std::uint32_t uint32At(const char* bytes)
{
    std::uint32_t value = 0;
    // Reads back putUint32's little-endian order.
    for (int i = 3; i >= 0; --i)
        value = (value << 8) | std::uint8_t(bytes[i]);
    return value;
}

bool readInteger(std::string_view text, qint64* value)
{
    // The whole text must be consumed and the value non-negative: "12a" and "-3" are refused.
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), *value);
    return error == std::errc() && end == text.data() + text.size() && *value >= 0;
}

// A name or a code of the prepared search as it is shown: a damaged table's
// control characters written out (printableText), never sent to a terminal.
QString fromUtf8(std::string_view text)
{
    return controlsWrittenOut(QString::fromUtf8(text.data(), qsizetype(text.size())));
}

// The cities whose arrondissements people name: "Paris 15e".
struct ArrondissementCity {
    std::string_view insee;
    const char* key; // its search key
    int count;       // arrondissements 1 to count
};
constexpr ArrondissementCity ArrondissementCities[] = {
    {"75056", "paris", 20},
    {"13055", "marseille", 16},
    {"69123", "lyon", 9},
};

int romanValue(const QString& roman)
{
    // Subtractive reading: in "xiv", x adds 10, i is followed by the larger v and subtracts 1, and
    // v adds 5, giving 14. Any other letter gives 0, which the caller refuses.
    static const QHash<QChar, int> digits = {{QLatin1Char('i'), 1}, {QLatin1Char('v'), 5}, {QLatin1Char('x'), 10}};
    int total = 0;
    for (qsizetype i = 0; i < roman.size(); ++i) {
        const int value = digits.value(roman[i]);
        const int next = i + 1 < roman.size() ? digits.value(roman[i + 1]) : 0;
        if (value == 0)
            return 0;
        total += value < next ? -value : value;
    }
    return total;
}

// An arrondissement as people write it, from the typed text's key: "paris
// 15", "paris 15e", "paris 15eme", "paris xve", "lyon 3e arrondissement",
// "15e arrondissement". The city's key (empty when not given) and the number;
// nullopt for another text.
struct TypedArrondissement {
    QString city;
    int number;
};
std::optional<TypedArrondissement> typedArrondissement(const QString& key)
{
    // For example, "paris 15e" gives city "paris" and number "15", and "lyon iii arr" gives "lyon"
    // and "iii".
    static const QRegularExpression withCity(QStringLiteral(
        "^(paris|marseille|lyon) ?(\\d{1,2}|[ivx]+)(?: ?(?:e|er|eme|ieme|em))?(?: arrondissement| arr)?$"));
    // Without a city name the word "arrondissement" or "arr" is required: "15e arrondissement"
    // gives "15".
    static const QRegularExpression withoutCity(
        QStringLiteral("^(\\d{1,2}|[ivx]+) ?(?:e|er|eme|ieme|em)? (?:arrondissement|arr)$"));
    QRegularExpressionMatch match = withCity.match(key);
    QString city;
    QString number;
    if (match.hasMatch()) {
        city = match.captured(1);
        number = match.captured(2);
    } else {
        match = withoutCity.match(key);
        if (!match.hasMatch())
            return std::nullopt;
        number = match.captured(1);
    }
    bool digits = false;
    // A Roman number fails toInt and is read by romanValue. A result of 0, such as from "0" or
    // from a letter romanValue does not know, gives nullopt.
    int value = number.toInt(&digits);
    if (!digits)
        value = romanValue(number);
    if (value < 1)
        return std::nullopt;
    return TypedArrondissement{city, value};
}

bool isDigits(const QString& text)
{
    return !text.isEmpty() && std::all_of(text.begin(), text.end(), [](QChar c) { return c.isDigit(); });
}

} // namespace

QString PlaceCommune::nameText() const
{
    return fromUtf8(name);
}

QString PlaceCommune::codeText() const
{
    return fromUtf8(code);
}

QString PlaceCommune::department() const
{
    // The first two characters of the official code, for example "2A" for a commune of
    // Corse-du-Sud.
    return fromUtf8(insee.substr(0, 2));
}

PreparedPlaces preparePlaces(const PlaceSource& source)
{
    PreparedPlaces parts;
    // Appends sixteen bytes to entries: commune index, population and line offset (four bytes
    // each), then the kind, two department bytes and the Corsican half. It also appends one key
    // and one line. The offset is taken before the line is appended, so it points at the line's
    // first byte.
    const auto entry = [&parts](std::size_t commune, qint64 population, char kind, const QString& insee,
                                const QString& department, const QString& key, const std::string& line) {
        putUint32(parts.entries, std::uint32_t(commune));
        // Populations outside [0, UINT32_MAX] are clamped to fit four bytes.
        putUint32(parts.entries, std::uint32_t(std::clamp<qint64>(population, 0, UINT32_MAX)));
        putUint32(parts.entries, std::uint32_t(parts.lines.size()));
        parts.entries += kind;
        // Padded or cut to exactly two bytes: "1" becomes "1 " and "123" becomes "12".
        parts.entries += department.leftJustified(2, QLatin1Char(' '), true).toStdString();
        // 'A' or 'B' for the two halves of Corsica by official code; 0 elsewhere, which inScope
        // and communeWithInsee test.
        parts.entries += insee.startsWith(QLatin1String("2A"))   ? 'A'
                         : insee.startsWith(QLatin1String("2B")) ? 'B'
                                                                 : '\0';
        parts.keys += field(searchKey(key)) + '\n';
        parts.lines += line + '\n';
    };
    for (std::size_t i = 0; i < source.communes.size(); ++i) {
        const PlaceSource::Commune& c = source.communes[i];
        // The commune's own codes, each marked with '*', come before the codes it shares: for
        // example "*69001 69100".
        QStringList codes;
        for (const QString& code : c.ownCodes)
            codes << QLatin1Char(OwnCodeMark) + code;
        codes << c.otherCodes;
        // Fields in the order commune() reads them back: key, official code, main code, codes,
        // then the name last, so the rest of the line is the name.
        const std::string line = std::to_string(c.key) + Separator + field(c.insee) + Separator + field(c.code) +
                                 Separator + field(codes.join(QLatin1Char(' '))) + Separator + field(c.name);
        // Communes are entered first, in order, so entry i is commune i; the constructor refuses
        // any other layout.
        entry(i, c.population, 'C', c.insee, c.department, c.name, line);
    }
    const auto names = [&](const std::vector<PlaceSource::Name>& list, char kind) {
        for (const PlaceSource::Name& name : list) {
            const PlaceSource::Commune& c = source.communes[name.commune];
            // A locality carries its own population; a former name takes its commune's.
            entry(name.commune, kind == 'L' ? name.population : c.population, kind, c.insee, c.department, name.name,
                  field(name.name));
        }
    };
    names(source.formerNames, 'A');
    names(source.localities, 'L');
    return parts;
}

void writePlaceSearch(SqliteDatabase& db)
{
    PlaceSource source;
    // One record per official code in the builder's data; a file made
    // otherwise gives each record of a code what the code has.
    QMultiHash<QString, std::size_t> byInsee;
    {
        SqliteStatement champ(
            db, QStringLiteral("SELECT rowid, Ville, Insee, Code, Habitants, Num FROM Champ ORDER BY rowid"));
        while (champ.next()) {
            PlaceSource::Commune commune;
            commune.key = champ.integer(0);
            commune.name = champ.text(1).trimmed();
            commune.insee = champ.text(2);
            commune.code = champ.text(3);
            // A negative population is stored as 0.
            commune.population = std::max<qint64>(0, champ.integer(4));
            commune.department = champ.text(5);
            byInsee.insert(commune.insee, source.communes.size());
            source.communes.push_back(std::move(commune));
        }
    }
    {
        SqliteStatement codes(db, QStringLiteral("SELECT Code, Insee, Propre FROM CodePostal ORDER BY Code, rowid"));
        while (codes.next()) {
            const QString code = codes.text(0);
            const auto [first, last] = byInsee.equal_range(codes.text(1));
            for (auto commune = first; commune != last; ++commune) {
                PlaceSource::Commune& c = source.communes[*commune];
                // A code is the record's own when the table marks it so or when it is the record's
                // main code.
                const bool own = codes.integer(2) != 0 || code == c.code;
                (own ? c.ownCodes : c.otherCodes) << code;
            }
        }
    }
    const auto names = [&](const QString& sql, std::vector<PlaceSource::Name>& into, bool withPopulation) {
        SqliteStatement rows(db, sql);
        while (rows.next()) {
            const auto [first, last] = byInsee.equal_range(rows.text(1));
            for (auto commune = first; commune != last; ++commune)
                into.push_back({*commune, rows.text(0).trimmed(), withPopulation ? rows.integer(2) : 0});
        }
    };
    names(QStringLiteral("SELECT Nom, Insee FROM AncienNom ORDER BY rowid"), source.formerNames, false);
    names(QStringLiteral("SELECT Nom, Insee, Habitants FROM LieuDit ORDER BY rowid"), source.localities, true);

    const PreparedPlaces parts = preparePlaces(source);
    // The old rows go first, so the three parts are replaced rather than added a second time.
    db.exec(QStringLiteral("DELETE FROM Recherche"));
    SqliteStatement insert(db, QStringLiteral("INSERT INTO Recherche VALUES (?1, ?2)"));
    for (const auto& [name, bytes] :
         {std::pair{"cles", &parts.keys}, std::pair{"entrees", &parts.entries}, std::pair{"lignes", &parts.lines}}) {
        insert.bind(1, QLatin1String(name));
        insert.bind(2, QByteArray::fromStdString(*bytes));
        insert.run();
    }
}

PlaceIndex::PlaceIndex(PreparedPlaces parts) : m_parts(std::move(parts))
{
    const auto refuse = [](const QString& what) {
        throw VistarelError(QStringLiteral("la table « Recherche » est endommagée (%1) : reconstruisez la base "
                                           "avec vistarel-mkdb.")
                                .arg(what));
    };
    const std::string& bytes = m_parts.entries;
    // The entries must be whole sixteen-byte records, and every offset into the lines and keys
    // must fit in four bytes.
    if (bytes.size() % sizeof(Entry) != 0 || m_parts.lines.size() >= UINT32_MAX || m_parts.keys.size() >= UINT32_MAX)
        refuse(QStringLiteral("taille des entrées"));
    const std::size_t count = bytes.size() / sizeof(Entry);
    m_entries.resize(count);
    // The block is stored little-endian, so a little-endian machine copies it as it is. Other
    // machines decode each field.
    if constexpr (std::endian::native == std::endian::little) {
        std::memcpy(m_entries.data(), bytes.data(), bytes.size()); // the stored order
    } else {
        for (std::size_t i = 0; i < count; ++i) {
            const char* at = bytes.data() + i * sizeof(Entry);
            m_entries[i] = {uint32At(at), uint32At(at + 4), uint32At(at + 8), at[12], {at[13], at[14]}, at[15]};
        }
    }
    for (std::size_t i = 0; i < count; ++i) {
        const Entry& e = m_entries[i];
        // Communes must form the first run of entries, each pointing at its own index. A former
        // name or a locality must point at a commune already seen, so a commune appearing after
        // one is refused.
        if (e.kind == 'C') {
            if (m_communeCount != i || e.commune != i)
                refuse(QStringLiteral("commune %1 hors de son rang").arg(i));
            ++m_communeCount;
        } else if ((e.kind != 'A' && e.kind != 'L') || e.commune >= m_communeCount) {
            refuse(QStringLiteral("entrée %1").arg(i));
        }
        // Line offsets rise strictly and stay inside the lines block.
        if (e.line >= m_parts.lines.size() || (i > 0 && e.line <= m_entries[i - 1].line))
            refuse(QStringLiteral("ligne de l'entrée %1").arg(i));
    }
    // The last line must end with a newline, so that line() always finds one after any offset.
    if (!m_parts.lines.empty() && m_parts.lines.back() != '\n')
        refuse(QStringLiteral("fin des lignes"));
    // Where each key starts.
    const std::string_view keys(m_parts.keys);
    // count + 1 starts: key i runs from m_keyStarts[i] to m_keyStarts[i + 1] - 1, its newline
    // excluded.
    m_keyStarts.reserve(count + 1);
    std::size_t start = 0;
    for (std::size_t i = 0; i < count; ++i) {
        const std::size_t end = keys.find('\n', start);
        if (end == std::string_view::npos)
            refuse(QStringLiteral("%1 clés pour %2 entrées").arg(i).arg(count));
        m_keyStarts.push_back(std::uint32_t(start));
        start = end + 1;
    }
    // Bytes after the last key's newline are refused.
    if (start != keys.size())
        refuse(QStringLiteral("clés en trop"));
    m_keyStarts.push_back(std::uint32_t(start));
}

// The keys without their spaces, made at the first search that needs them.
void PlaceIndex::makeCompactKeys() const
{
    // The final start pushed below makes the vector non-empty once built, even with no entries, so
    // the work is done at most once.
    if (!m_compactStarts.empty())
        return;
    const std::string_view keys(m_parts.keys);
    m_compactKeys.resize(keys.size());
    m_compactStarts.reserve(m_keyStarts.size());
    char* compact = m_compactKeys.data();
    // Each byte is written but the pointer only moves past a non-space, so spaces are overwritten.
    // Newlines are kept, so "saint etienne\n" becomes "saintetienne\n" and the starts stay one per
    // entry.
    for (std::size_t i = 0; i + 1 < m_keyStarts.size(); ++i) {
        m_compactStarts.push_back(std::uint32_t(compact - m_compactKeys.data()));
        for (std::size_t k = m_keyStarts[i]; k < m_keyStarts[i + 1]; ++k) {
            *compact = keys[k];
            compact += keys[k] != ' ';
        }
    }
    m_compactKeys.resize(std::size_t(compact - m_compactKeys.data()));
    m_compactStarts.push_back(std::uint32_t(m_compactKeys.size()));
}

std::string_view PlaceIndex::line(std::size_t entry) const
{
    const std::string_view lines(m_parts.lines);
    const std::size_t start = m_entries[entry].line;
    // The constructor's check that the block ends with a newline guarantees the find succeeds.
    return lines.substr(start, lines.find('\n', start) - start);
}

PlaceCommune PlaceIndex::commune(std::size_t index) const
{
    // Meant for commune entries: a former name's or a locality's line holds only its name.
    std::string_view rest = line(index);
    PlaceCommune c;
    readInteger(nextField(rest), &c.key);
    c.insee = nextField(rest);
    c.code = nextField(rest);
    c.codes = nextField(rest);
    c.name = rest;
    c.population = m_entries[index].population;
    c.listedUnder = std::string_view(m_entries[index].listedUnder, 2);
    return c;
}

QString PlaceIndex::otherName(std::size_t entry) const
{
    // An index past the entries gives an empty text.
    return entry < m_entries.size() ? fromUtf8(line(entry)) : QString();
}

template <typename Found>
void PlaceIndex::eachPlace(std::string_view block, const KeyStarts& starts, std::string_view key, Found found)
{
    std::size_t entry = 0;
    // Every place the key occurs, in order. Since positions only grow, the entry index only moves
    // forward. With keys "brest\nhebrard\n" and "bre", the matches are entry 0 at 0 and entry 1 at
    // 2. The name passed excludes its newline.
    for (std::size_t at = block.find(key); at != std::string_view::npos; at = block.find(key, at + 1)) {
        while (starts[entry + 1] <= at) // the places come in order: the entry only moves on
            ++entry;
        found(entry, at - starts[entry], block.substr(starts[entry], starts[entry + 1] - 1 - starts[entry]));
    }
}

bool PlaceIndex::inScope(const Entry& entry, std::string_view scope) const
{
    if (scope.empty())
        return true;
    const Entry& commune = m_entries[entry.commune];
    // "2A" and "2B" are matched by official code, anything else by the department the commune is
    // listed under. A name is always judged by its commune's entry.
    if (scope.size() == 2 && scope[0] == '2' && (scope[1] == 'A' || scope[1] == 'B'))
        return commune.corsicanHalf == scope[1];
    return std::string_view(commune.listedUnder, 2) == scope;
}

std::size_t PlaceIndex::communeWithKey(qint64 key) const
{
    // The communes are in Champ's order: their rowids go up.
    std::size_t low = 0;
    // A binary search relying on rising keys; writePlaceSearch reads Champ by rowid. Gives npos
    // when the key is absent.
    std::size_t high = m_communeCount;
    while (low < high) {
        const std::size_t middle = (low + high) / 2;
        const qint64 found = commune(middle).key;
        if (found == key)
            return middle;
        if (found < key)
            low = middle + 1;
        else
            high = middle;
    }
    return npos;
}

std::size_t PlaceIndex::communeWithInsee(std::string_view insee) const
{
    // The communes listed under the code's department first, a line read only
    // for them; then the few listed under another (Chancia, 39102, under 01).
    for (const bool sameDepartment : {true, false}) {
        for (std::size_t i = 0; i < m_communeCount; ++i) {
            // A Corsican commune counts as listed there in the first pass whatever its code.
            const bool listedThere =
                insee.substr(0, 2) == std::string_view(m_entries[i].listedUnder, 2) || m_entries[i].corsicanHalf != 0;
            if (listedThere == sameDepartment && commune(i).insee == insee)
                return i;
        }
    }
    return npos;
}

std::vector<std::size_t> PlaceIndex::communesListedUnder(std::string_view department) const
{
    std::vector<std::size_t> listed;
    for (std::size_t i = 0; i < m_communeCount; ++i) {
        if (std::string_view(m_entries[i].listedUnder, 2) == department)
            listed.push_back(i);
    }
    // Largest population first; stable, so ties keep the table's order.
    std::stable_sort(listed.begin(), listed.end(), [this](std::size_t a, std::size_t b) {
        return m_entries[a].population > m_entries[b].population;
    });
    return listed;
}

std::vector<PlaceMatch> PlaceIndex::find(const QString& typed, const QString& department, std::size_t limit) const
{
    std::vector<PlaceMatch> found;
    // Reset first, so that a search returning early leaves it at 0; it is set to the count found
    // before the limit is applied.
    m_lastFound = 0;
    // The communes a list holds: those listed under the department's number,
    // or of Corse-du-Sud or Haute-Corse by their official code.
    const std::string scope = department.toUpper().toStdString();
    // The best match of each commune, by its place in found.
    std::vector<std::size_t> bestOf(m_communeCount, npos);
    // Of one commune, the best class; within it, its name of today before
    // another ("Boulogne-Billancourt" rather than its regional "Boulogne").
    const auto better = [](const PlaceMatch& a, const PlaceMatch& b) {
        // Tuples compare left to right: a lower class wins, then the official name, then an exact
        // match, then the lower kind.
        return std::tuple(int(a.matchClass), a.kind != NameKind::Official, !a.exact, int(a.kind)) <
               std::tuple(int(b.matchClass), b.kind != NameKind::Official, !b.exact, int(b.kind));
    };
    // Each commune keeps one match, at the position of its first, replaced in place when a better
    // one comes.
    const auto offer = [&](PlaceMatch match) {
        std::size_t& best = bestOf[match.commune];
        if (best == npos) {
            best = found.size();
            found.push_back(std::move(match));
        } else if (better(match, found[best])) {
            found[best] = std::move(match);
        }
    };

    const QString trimmed = typed.trimmed();
    // Two to five digits are taken as the start of a postal code, never as a name.
    static const QRegularExpression digits(QStringLiteral("^\\d{2,5}$"));
    if (digits.match(trimmed).hasMatch()) {
        const std::string code = trimmed.toStdString();
        for (std::size_t i = 0; i < m_communeCount; ++i) {
            if (!inScope(m_entries[i], scope))
                continue;
            const PlaceCommune c = commune(i);
            std::string_view codes = c.codes;
            // Splits the codes on spaces and strips the '*' mark. For "69001", an own "*69001"
            // ranks Whole; a commune sharing 69001 unmarked, or one whose code merely starts so,
            // ranks Start.
            while (!codes.empty()) {
                const std::size_t space = codes.find(' ');
                std::string_view one = codes.substr(0, space);
                codes = space == std::string_view::npos ? std::string_view() : codes.substr(space + 1);
                const bool own = !one.empty() && one.front() == OwnCodeMark;
                if (own)
                    one.remove_prefix(1);
                if (one.substr(0, code.size()) != code)
                    continue;
                const bool exact = one.size() == code.size();
                // A commune's own code first, then the communes that share it.
                offer({i, NameKind::PostalCode, exact && own ? MatchClass::Whole : MatchClass::Start, exact,
                       c.population, c.population, PlaceMatch::NoName, exact ? trimmed : QString()});
            }
        }
    } else {
        const TypedSearch search(typed);
        if (search.isEmpty())
            return found;
        // The best rank of each entry as class * 2 + (0 exact, 1 not): the
        // lower, the better.
        constexpr std::uint8_t NotFound = 0xFF;
        // Ranks are kept per entry, not per commune, so a commune's names are ranked separately
        // before offer picks the best.
        std::vector<std::uint8_t> rankOf(m_entries.size(), NotFound);
        const auto code = [](MatchClass matchClass, bool exact) {
            // An exact match of a class ranks just before an inexact one of the same class, and
            // both before any match of the next class.
            return std::uint8_t(int(matchClass) * 2 + (exact ? 0 : 1));
        };
        for (const std::string& key : search.keys()) {
            eachPlace(m_parts.keys, m_keyStarts, key, [&](std::size_t entry, std::size_t from, std::string_view name) {
                const MatchClass matchClass = matchClassAt(name, from, key.size());
                // Exact when the key is the whole name: found at 0 with the name's length.
                rankOf[entry] = std::min(rankOf[entry], code(matchClass, from == 0 && key.size() == name.size()));
            });
        }
        // Spaces aside: "saintetienne" is Saint-Étienne. One letter is found
        // the same either way.
        if (search.compact().size() > 1) {
            makeCompactKeys();
            eachPlace(m_compactKeys, m_compactStarts, search.compact(),
                      [&](std::size_t entry, std::size_t, std::string_view) {
                          rankOf[entry] = std::min(rankOf[entry], code(MatchClass::Inside, false));
                      });
        }
        for (std::size_t entry = 0; entry < rankOf.size(); ++entry) {
            if (rankOf[entry] == NotFound || !inScope(m_entries[entry], scope))
                continue;
            // Decodes the rank: the class is rank / 2 and an even rank is exact.
            const MatchClass matchClass = MatchClass(rankOf[entry] / 2);
            const bool exact = rankOf[entry] % 2 == 0;
            const Entry& e = m_entries[entry];
            const qint64 population = e.population;
            // Only a commune's own name, typed exactly, is weighted up by PlainlyLikelierFactor. A
            // former name or a locality keeps its entry index so shown() can print it.
            if (e.kind == 'C')
                offer({entry, NameKind::Official, matchClass, exact,
                       exact ? population * PlainlyLikelierFactor : population, population, PlaceMatch::NoName,
                       QString()});
            else
                offer({e.commune, e.kind == 'L' ? NameKind::Locality : NameKind::Former, matchClass, exact, population,
                       population, entry, QString()});
        }
        // Typed without a city, the number is offered for each city that has that many
        // arrondissements: "15e arrondissement" gives Paris and Marseille, not Lyon.
        if (const auto arrondissement = typedArrondissement(searchKey(typed))) {
            for (const ArrondissementCity& city : ArrondissementCities) {
                if ((!arrondissement->city.isEmpty() && arrondissement->city != QLatin1String(city.key)) ||
                    arrondissement->number > city.count)
                    continue;
                const std::size_t i = communeWithInsee(city.insee);
                if (i == npos || !inScope(m_entries[i], scope))
                    continue;
                const qint64 population = m_entries[i].population;
                offer({i, NameKind::Arrondissement, MatchClass::Whole, true, population * PlainlyLikelierFactor,
                       population, PlaceMatch::NoName, trimmed});
            }
        }
    }
    m_lastFound = found.size();
    // What begins a word of a name before what is inside one ("bre" is Brest
    // before Hébrard), a commune's own postal code before the communes that
    // share it; then the likelier first, a town exactly ten times as large as
    // the one whose name was typed being plainly likelier.
    const auto order = [](const PlaceMatch& a, const PlaceMatch& b) {
        const auto key = [](const PlaceMatch& m) {
            // Tier 0 holds name matches at the start of a word or whole, and a commune's own whole
            // postal code. Tier 1 holds the other postal-code matches, and tier 2 the matches
            // inside a word. Within a tier the higher weight comes first. Take an exactly typed
            // town whose weight is its population times PlainlyLikelierFactor, and another town
            // that many times larger: the two tie on weight, and the unboosted larger town goes
            // first. The commune index breaks the last ties.
            const int tier = m.matchClass == MatchClass::Inside                                    ? 2
                             : m.kind == NameKind::PostalCode && m.matchClass != MatchClass::Whole ? 1
                                                                                                   : 0;
            const bool boosted = m.weight != m.population; // an exact name, ten times its population
            return std::tuple(tier, -m.weight, boosted, int(m.kind), m.commune);
        };
        return key(a) < key(b);
    };
    // Only the first limit matches are sorted; a limit of 0 returns none.
    if (found.size() > limit) {
        std::partial_sort(found.begin(), found.begin() + std::ptrdiff_t(limit), found.end(), order);
        found.resize(limit);
    } else {
        std::sort(found.begin(), found.end(), order);
    }
    return found;
}

QString PlaceIndex::shown(const PlaceMatch& match, bool withDepartment) const
{
    const PlaceCommune c = commune(match.commune);
    QString row = c.nameText() + CodeSeparator + c.codeText();
    // A former name, a locality or a typed arrondissement is shown before an arrow leading to the
    // commune; a department adds " (69)" at the end.
    if (match.kind == NameKind::Former || match.kind == NameKind::Locality)
        row = otherName(match.name) + ArrowSeparator + row;
    else if (match.kind == NameKind::Arrondissement)
        row = match.label + ArrowSeparator + row;
    if (withDepartment)
        row += QStringLiteral(" (%1)").arg(c.department());
    return row;
}

QString PlaceIndex::nameWithCode(const PlaceMatch& match) const
{
    const PlaceCommune c = commune(match.commune);
    // A postal-code match carries the typed code as its label only when exact, so "69004" shows
    // that code while a partial "690" shows the main one.
    const QString code = match.kind == NameKind::PostalCode && isDigits(match.label) ? match.label : c.codeText();
    return QStringLiteral("%1 (%2)").arg(c.nameText(), code);
}
