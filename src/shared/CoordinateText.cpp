#include "CoordinateText.h"

#include <algorithm>
#include <charconv>
#include <span>
#include <string>
#include <vector>

namespace {

constexpr double MinutesPerDegree = 60;
constexpr double SecondsPerDegree = 3600;
constexpr double MinutesOrSecondsBelow = 60;
// Each comma between two digits doubles the ways a text can be read. A pair
// holds at most three: a decimal comma in the last number of each coordinate
// (the others are whole) and the separator. A text with more is refused
// before any work.
constexpr std::size_t MaxAmbiguousCommas = 3;

// Boxes in degrees, edges included, a kilometre or a few beyond the extreme
// points: mainland from Lamanère (42.33 N) to Bray-Dunes (51.09 N) and from
// Ouessant (5.14 W) to Lauterbourg (8.23 E); Corsica from the Lavezzi islands
// (41.33 N) to La Giraglia (43.03 N) and from Capu Rossu (8.54 E) to 9.56 E.
struct LatLonBox {
    double southDeg;
    double northDeg;
    double westDeg;
    double eastDeg;

    bool contains(const CoordinatePair& p) const
    {
        return p.latitudeDeg >= southDeg && p.latitudeDeg <= northDeg && p.longitudeDeg >= westDeg &&
               p.longitudeDeg <= eastDeg;
    }
};
constexpr LatLonBox MainlandFrance{42.3, 51.1, -5.2, 8.3};
constexpr LatLonBox Corsica{41.3, 43.1, 8.5, 9.6};

enum class TokenKind { Number, DegreeMark, MinuteMark, SecondMark, Letter, Separator };

struct Token {
    TokenKind kind;
    double value = 0;     // a number's magnitude
    bool hasSign = false; // written with '+', '-' or '−'
    bool negative = false;
    bool whole = true;   // a number with no decimal part
    char16_t letter = 0; // N, S, E, O or W, upper case
};

// A coordinate as written, before its range is checked.
struct Coordinate {
    double degrees = 0; // magnitudes
    double minutes = 0;
    double seconds = 0;
    bool negative = false; // a minus sign
    char16_t letter = 0;   // 0 when none
};

struct Reading {
    Coordinate latitude;
    Coordinate longitude;
};

// The forms a coordinate may take: those with every mark, or also degrees
// and minutes without a minute mark, as GPS receivers write them.
enum class Forms { Marked, WithBareMinutes };

bool isAsciiDigit(QChar c)
{
    return c >= u'0' && c <= u'9';
}

bool isSign(QChar c)
{
    return c == u'-' || c == u'−' || c == u'+';
}

bool isSeparator(QChar c)
{
    return c == u',' || c == u';';
}

bool isDegreeMark(QChar c)
{
    return c == u'°' || c == u'º';
}

bool isMinuteMark(QChar c)
{
    return c == u'\'' || c == u'′' || c == u'’';
}

bool isSecondMark(QChar c)
{
    return c == u'"' || c == u'″' || c == u'”';
}

// 'º' counts as a letter for Unicode; next to a hemisphere letter it is a mark.
bool isWordLetter(QChar c)
{
    return c.isLetter() && !isDegreeMark(c);
}

bool isHemisphereLetter(char16_t upper)
{
    return upper == u'N' || upper == u'S' || upper == u'E' || upper == u'O' || upper == u'W';
}

bool isLatitudeLetter(char16_t letter)
{
    return letter == u'N' || letter == u'S';
}

// Splits the text into numbers, marks, letters and separators; blanks only
// part them. decimalCommaAt says, for each comma between two digits, whether
// this reading takes it as a decimal comma. nullopt for a character or a
// sequence no form has.
std::optional<std::vector<Token>> tokenize(const QString& text, const std::vector<bool>& decimalCommaAt)
{
    std::vector<Token> tokens;
    const qsizetype n = text.size();
    qsizetype i = 0;
    while (i < n) {
        const QChar c = text[i];
        if (c.isSpace()) {
            ++i;
        } else if (isSign(c) || isAsciiDigit(c)) {
            Token number{TokenKind::Number};
            if (isSign(c)) {
                // A sign opens a number: after a blank, a separator or nothing,
                // and right before a digit ("48.85-2.35" is refused).
                const bool opens = i == 0 || text[i - 1].isSpace() || isSeparator(text[i - 1]);
                if (!opens || i + 1 == n || !isAsciiDigit(text[i + 1]))
                    return std::nullopt;
                number.hasSign = true;
                number.negative = c != u'+';
                ++i;
            }
            std::string ascii;
            const auto readDigits = [&] {
                for (; i < n && isAsciiDigit(text[i]); ++i)
                    ascii.push_back(static_cast<char>(text[i].unicode()));
            };
            readDigits();
            const bool decimalSeparator =
                i + 1 < n && isAsciiDigit(text[i + 1]) && (text[i] == u'.' || (text[i] == u',' && decimalCommaAt[i]));
            if (decimalSeparator) {
                ascii.push_back('.');
                ++i;
                readDigits();
                number.whole = false;
            }
            const char* last = ascii.data() + ascii.size();
            const auto [end, error] = std::from_chars(ascii.data(), last, number.value);
            if (error != std::errc{} || end != last)
                return std::nullopt;
            tokens.push_back(number);
        } else if (isSeparator(c)) {
            // A decimal comma here follows a number that already has its decimal part.
            if (decimalCommaAt[i])
                return std::nullopt;
            tokens.push_back({TokenKind::Separator});
            ++i;
        } else if (isDegreeMark(c)) {
            tokens.push_back({TokenKind::DegreeMark});
            ++i;
        } else if (isMinuteMark(c)) {
            // Two minute marks ('') stand for a second mark.
            if (i + 1 < n && isMinuteMark(text[i + 1])) {
                tokens.push_back({TokenKind::SecondMark});
                i += 2;
            } else {
                tokens.push_back({TokenKind::MinuteMark});
                ++i;
            }
        } else if (isSecondMark(c)) {
            tokens.push_back({TokenKind::SecondMark});
            ++i;
        } else {
            // A hemisphere letter stands alone: "Nord" or "NE" is no letter of ours.
            const char16_t upper = c.toUpper().unicode();
            const bool alone = (i == 0 || !isWordLetter(text[i - 1])) && (i + 1 == n || !isWordLetter(text[i + 1]));
            if (!isHemisphereLetter(upper) || !alone)
                return std::nullopt;
            Token letter{TokenKind::Letter};
            letter.letter = upper;
            tokens.push_back(letter);
            ++i;
        }
    }
    return tokens;
}

// One coordinate: an optional letter before or after, then
// number [°] | number ° number ' | number ° number ' number ";
// with Forms::WithBareMinutes and a letter, also number number | number ° number
// (degrees and minutes without the minute mark).
std::optional<Coordinate> readCoordinate(std::span<const Token> tokens, Forms forms)
{
    Coordinate coordinate;
    if (!tokens.empty() && tokens.front().kind == TokenKind::Letter) {
        coordinate.letter = tokens.front().letter;
        tokens = tokens.subspan(1);
    }
    if (!tokens.empty() && tokens.back().kind == TokenKind::Letter) {
        if (coordinate.letter != 0)
            return std::nullopt;
        coordinate.letter = tokens.back().letter;
        tokens = tokens.first(tokens.size() - 1);
    }
    static constexpr TokenKind Pattern[] = {TokenKind::Number,     TokenKind::DegreeMark, TokenKind::Number,
                                            TokenKind::MinuteMark, TokenKind::Number,     TokenKind::SecondMark};
    const std::size_t n = tokens.size();
    const auto kindsAre = [&](std::span<const TokenKind> kinds) {
        return std::ranges::equal(tokens, kinds, {}, &Token::kind);
    };
    const bool marked = (n == 1 || n == 2 || n == 4 || n == 6) && kindsAre(std::span(Pattern).first(n));
    // Without the minute mark, a letter is required: "48 51.4" alone could as
    // well be a latitude and a longitude.
    static constexpr TokenKind Bare[] = {TokenKind::Number, TokenKind::Number};
    static constexpr TokenKind BareAfterDegree[] = {TokenKind::Number, TokenKind::DegreeMark, TokenKind::Number};
    const bool bareMinutes =
        forms == Forms::WithBareMinutes && coordinate.letter != 0 && (kindsAre(Bare) || kindsAre(BareAfterDegree));
    if (!marked && !bareMinutes)
        return std::nullopt;
    const Token& degrees = tokens[0];
    if (degrees.hasSign && coordinate.letter != 0)
        return std::nullopt;
    coordinate.degrees = degrees.value;
    coordinate.negative = degrees.negative;
    if (bareMinutes) {
        const Token& minutes = tokens.back();
        if (!degrees.whole || minutes.hasSign)
            return std::nullopt;
        coordinate.minutes = minutes.value;
    }
    if (n >= 4) {
        const Token& minutes = tokens[2];
        if (!degrees.whole || minutes.hasSign)
            return std::nullopt;
        coordinate.minutes = minutes.value;
    }
    if (n == 6) {
        const Token& seconds = tokens[4];
        if (!tokens[2].whole || seconds.hasSign)
            return std::nullopt;
        coordinate.seconds = seconds.value;
    }
    return coordinate;
}

// The two coordinates in the order their letters give, or as written when
// they have none.
std::optional<Reading> readingOf(const Coordinate& first, const Coordinate& second)
{
    if ((first.letter == 0) != (second.letter == 0))
        return std::nullopt;
    if (first.letter == 0)
        return Reading{first, second};
    const bool firstIsLatitude = isLatitudeLetter(first.letter);
    if (firstIsLatitude == isLatitudeLetter(second.letter))
        return std::nullopt; // two latitudes or two longitudes
    return firstIsLatitude ? Reading{first, second} : Reading{second, first};
}

// Adds the readings of the tokens as two coordinates in the given forms:
// split at their one separator, or, with none, at each place between two
// tokens.
void collectReadings(std::span<const Token> tokens, Forms forms, std::vector<Reading>& readings)
{
    const auto isSeparatorToken = [](const Token& t) { return t.kind == TokenKind::Separator; };
    const auto addSplit = [&](std::size_t firstEnd, std::size_t secondBegin) {
        const std::optional<Coordinate> first = readCoordinate(tokens.first(firstEnd), forms);
        const std::optional<Coordinate> second = readCoordinate(tokens.subspan(secondBegin), forms);
        if (!first || !second)
            return;
        if (const std::optional<Reading> reading = readingOf(*first, *second))
            readings.push_back(*reading);
    };
    const auto separators = std::count_if(tokens.begin(), tokens.end(), isSeparatorToken);
    if (separators > 1)
        return;
    if (separators == 1) {
        const auto at =
            static_cast<std::size_t>(std::find_if(tokens.begin(), tokens.end(), isSeparatorToken) - tokens.begin());
        addSplit(at, at + 1);
        return;
    }
    for (std::size_t at = 1; at < tokens.size(); ++at)
        addSplit(at, at);
}

// Signed degrees, or nullopt when minutes or seconds reach 60 or the
// magnitude passes limitDeg.
std::optional<double> degreesOf(const Coordinate& c, double limitDeg)
{
    if (c.minutes >= MinutesOrSecondsBelow || c.seconds >= MinutesOrSecondsBelow)
        return std::nullopt;
    const double magnitude = c.degrees + c.minutes / MinutesPerDegree + c.seconds / SecondsPerDegree;
    if (magnitude > limitDeg)
        return std::nullopt;
    const bool southOrWest = c.negative || c.letter == u'S' || c.letter == u'O' || c.letter == u'W';
    return southOrWest && magnitude != 0 ? -magnitude : magnitude;
}

// The readings of the trimmed text as two coordinates in the given forms, in
// every way the commas at ambiguousCommas allow (each a decimal comma or the
// separator); nullopt when one way reads it as one coordinate.
std::optional<std::vector<Reading>> readingsOf(const QString& t, std::span<const qsizetype> ambiguousCommas,
                                               Forms forms)
{
    std::vector<Reading> readings;
    std::vector<bool> decimalCommaAt(static_cast<std::size_t>(t.size()), false);
    for (unsigned choice = 0; choice < (1u << ambiguousCommas.size()); ++choice) {
        for (std::size_t k = 0; k < ambiguousCommas.size(); ++k)
            decimalCommaAt[static_cast<std::size_t>(ambiguousCommas[k])] = (choice >> k) & 1u;
        const std::optional<std::vector<Token>> tokens = tokenize(t, decimalCommaAt);
        if (!tokens)
            continue;
        // One coordinate, such as a latitude typed alone: not a pair.
        if (readCoordinate(*tokens, forms))
            return std::nullopt;
        collectReadings(*tokens, forms, readings);
    }
    return readings;
}

} // namespace

std::optional<CoordinatePair> readCoordinatePair(const QString& text)
{
    const QString t = text.trimmed();
    const qsizetype n = t.size();
    // Commas that may be decimal commas: between two digits, in a text with no period.
    std::vector<qsizetype> ambiguousCommas;
    if (!t.contains(u'.')) {
        for (qsizetype i = 1; i + 1 < n; ++i) {
            if (t[i] == u',' && isAsciiDigit(t[i - 1]) && isAsciiDigit(t[i + 1]))
                ambiguousCommas.push_back(i);
        }
    }
    if (ambiguousCommas.size() > MaxAmbiguousCommas)
        return std::nullopt;

    // The forms without a minute mark come only when no other form reads the
    // text: a comma taken as the separator could otherwise turn "N 48,51 2 E"
    // (48.51 N, 2 E) into 48 N and 51° 2' E, and the text into an ambiguous one.
    std::optional<std::vector<Reading>> readings = readingsOf(t, ambiguousCommas, Forms::Marked);
    if (readings && readings->empty())
        readings = readingsOf(t, ambiguousCommas, Forms::WithBareMinutes);
    if (!readings)
        return std::nullopt;

    std::optional<CoordinatePair> pair;
    for (const Reading& reading : *readings) {
        const std::optional<double> latitude = degreesOf(reading.latitude, MaxLatitudeDeg);
        const std::optional<double> longitude = degreesOf(reading.longitude, MaxLongitudeDeg);
        if (!latitude || !longitude)
            return std::nullopt;
        if (pair && (pair->latitudeDeg != *latitude || pair->longitudeDeg != *longitude))
            return std::nullopt; // two readings, two pairs
        pair = CoordinatePair{*latitude, *longitude};
    }
    return pair;
}

QString coordinatePairForms()
{
    return QStringLiteral(
        "Les coordonnées s'écrivent latitude puis longitude, par exemple :\n"
        "– en degrés décimaux : « 48.8566, 2.3522 », « 48,8566 2,3522 » ou « 48,3904 ; -4,4861 » "
        "(signe moins au sud et à l'ouest) ;\n"
        "– en degrés, minutes et secondes : « 48°51'24\"N 2°21'08\"E » ;\n"
        "– en degrés et minutes décimales : « N 48° 51.4' E 2° 21.1' », ou comme sur un GPS, sans le signe ' "
        "des minutes mais avec les lettres : « N 48° 51.400 E 002° 21.050 » ;\n"
        "– en degrés décimaux avec les lettres N ou S et E, O ou W (O et W pour l'ouest) : « 48.3904N 4.4861O ».\n"
        "Avec la virgule décimale, séparez les deux nombres par un espace ou un point-virgule.");
}

bool inMetropolitanFrance(const CoordinatePair& point)
{
    return MainlandFrance.contains(point) || Corsica.contains(point);
}
