/*
 * Converts doubles to and from text in the user's number format, and words them for French
 * messages. readNumber passes the text through toCanonical into the plain form std::from_chars
 * accepts, then sorts any failure into empty, not a number or too large, with beyondLargest
 * telling overflow from underflow. textToNumber, tryTextToNumber and readTypedNumber wrap that
 * reading with an exception, a nullopt or a format that tolerates a period. numberToText writes
 * through std::to_chars with 15 significant digits, and numberForMessage turns its exponent into a
 * superscript power of ten. Each NumberFormat::current call reads QLocale again, so callers
 * converting many numbers pass one format along.
 */
#include "NumberText.h"

#include "VistarelError.h"

#include <QLocale>

#include <cfenv>
#include <charconv>
#include <cmath>
#include <string>

namespace {

constexpr int SignificantDigits = 15;
constexpr double HundredthsPerUnit = 100;
// From this magnitude on, neighbouring doubles are at least 1 apart, so no value has hundredths
// left to round.
constexpr double WholeNumbersFrom = 0x1p52; // 4503599627370496

bool isAsciiDigit(QChar c)
{
    return c >= QLatin1Char('0') && c <= QLatin1Char('9');
}

bool isSign(QChar c, const NumberFormat& format)
{
    // ASCII signs are always accepted, and so is the locale's own minus character, so a text the
    // locale wrote reads back.
    return c == QLatin1Char('+') || c == QLatin1Char('-') || c == format.localeMinus;
}

// Rewrites a text in the user's format as "[-]digits[.digits][e[-]digits]"
// for std::from_chars; nullopt when it is not a number of that form.
std::optional<std::string> toCanonical(const QString& text, const NumberFormat& format)
{
    const QString t = text.trimmed();
    const QChar separator = format.decimalSeparator;
    std::string out;
    out.reserve(static_cast<std::size_t>(t.size()));
    qsizetype i = 0;
    const qsizetype n = t.size();
    // Only one leading sign is taken. A '+' is dropped because std::from_chars refuses it.
    if (i < n && isSign(t[i], format)) {
        if (t[i] != QLatin1Char('+'))
            out.push_back('-');
        ++i;
    }
    // Counts mantissa digits so that a bare separator or sign, such as "," or "-", is refused at
    // the check below.
    int mantissaDigits = 0;
    bool seenSeparator = false;
    for (; i < n; ++i) {
        const QChar c = t[i];
        if (isAsciiDigit(c)) {
            out.push_back(static_cast<char>(c.unicode()));
            ++mantissaDigits;
        } else if (c == separator && !seenSeparator) {
            out.push_back('.');
            seenSeparator = true;
        } else {
            break;
        }
    }
    if (mantissaDigits == 0)
        return std::nullopt;
    // Either case of e is accepted, so the "E" that numberToText writes reads back.
    if (i < n && (t[i] == QLatin1Char('e') || t[i] == QLatin1Char('E'))) {
        out.push_back('e');
        ++i;
        if (i < n && isSign(t[i], format)) {
            if (t[i] != QLatin1Char('+'))
                out.push_back('-');
            ++i;
        }
        int exponentDigits = 0;
        for (; i < n && isAsciiDigit(t[i]); ++i, ++exponentDigits)
            out.push_back(static_cast<char>(t[i].unicode()));
        if (exponentDigits == 0)
            return std::nullopt;
    }
    // Any leftover text, such as the space in "1 000" or the letters of "inf", refuses the whole
    // text.
    if (i != n)
        return std::nullopt;
    return out;
}

// For a canonical number that std::from_chars found out of range: whether it
// lies beyond the largest double (true) or below the smallest (false).
bool beyondLargest(const std::string& canonical)
{
    const std::size_t e = canonical.find('e');
    const std::string mantissa = canonical.substr(0, e);
    long long exponent = 0;
    if (e != std::string::npos) {
        const std::string digits = canonical.substr(e + 1);
        // Exponents too long for a long long are huge either way.
        const auto [ptr, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), exponent);
        (void)ptr;
        // An exponent too long for a long long decides on its own: without a '-' it is too large,
        // with one it is too small.
        if (ec != std::errc{})
            return digits.front() != '-';
    }
    // Position of the first significant digit relative to the decimal point.
    const std::size_t point = mantissa.find('.');
    const std::size_t integerEnd = point == std::string::npos ? mantissa.size() : point;
    const std::size_t firstDigit = mantissa.find_first_of("123456789");
    // Gives the decimal order of the mantissa. "12.5" has integerEnd 2 and firstDigit 0, so
    // magnitude 2. "0.001" has integerEnd 1 and firstDigit 4, so magnitude -(4-1-1) = -2.
    const long long magnitude = firstDigit < integerEnd ? static_cast<long long>(integerEnd - firstDigit)
                                                        : -static_cast<long long>(firstDigit - integerEnd - 1);
    // A value of at least 1 that is out of range can only be above the largest double. Anything
    // smaller must be below the smallest. So "12.5e308" gives 2+308 > 0 and is too large.
    return magnitude + exponent > 0;
}

// Sets round-to-nearest for its lifetime and puts the caller's mode back.
class RoundToNearest {
public:
    // Saves the caller's rounding mode so the destructor can put it back after nearbyint.
    RoundToNearest() : m_mode(std::fegetround())
    {
        if (m_mode != FE_TONEAREST)
            std::fesetround(FE_TONEAREST);
    }
    ~RoundToNearest()
    {
        if (m_mode != FE_TONEAREST)
            std::fesetround(m_mode);
    }
    RoundToNearest(const RoundToNearest&) = delete;
    RoundToNearest& operator=(const RoundToNearest&) = delete;

private:
    int m_mode;
};

[[noreturn]] void throwNotFinite(double x)
{
    throw VistarelError(
        QStringLiteral("Cette valeur n'est pas finie (%1) : un nombre fini est attendu.").arg(numberForMessage(x)));
}

// "1.5e-07" as written by std::to_chars: "1,5 × 10⁻⁷".
QString withPowerOfTen(const QString& mantissa, const QString& exponent)
{
    // Indexed by a digit's value, so '7' - '0' picks the superscript seven.
    static constexpr char16_t Superscripts[] = u"⁰¹²³⁴⁵⁶⁷⁸⁹";
    QString power;
    for (const QChar c : exponent) {
        if (c == QLatin1Char('-'))
            power += QChar(u'⁻');
        else if (isAsciiDigit(c))
            power += QChar(Superscripts[c.unicode() - u'0']);
    }
    // No leading zeros in the power: "10⁰⁷" is "10⁷".
    while (power.size() > 1 && power.front() == QChar(Superscripts[0]))
        power.remove(0, 1);
    // Handles "1e-07": the exponent "-07" becomes "⁻⁰⁷", the loop above stops at the minus, and
    // this strip leaves "⁻⁷".
    if (power.size() > 1 && power.front() == QChar(u'⁻') && power.at(1) == QChar(Superscripts[0]))
        power.remove(1, 1);
    return mantissa + QStringLiteral(" × 10") + power;
}

} // namespace

NumberFormat NumberFormat::current()
{
    const QLocale locale;
    NumberFormat format;
    const QString point = locale.decimalPoint();
    // A QChar holds one UTF-16 unit, so a longer separator or sign leaves the '.' or '-' default
    // in place.
    if (point.size() == 1)
        format.decimalSeparator = point.front();
    const QString minus = locale.negativeSign();
    if (minus.size() == 1)
        format.localeMinus = minus.front();
    return format;
}

QString numberToText(double x, const NumberFormat& format)
{
    if (!std::isfinite(x))
        throwNotFinite(x);
    // -0.0 == 0 is true, so this assignment replaces a negative zero with +0.
    if (x == 0)
        x = 0; // never "-0"
    char buffer[64];
    // The general format switches to an exponent the way printf's %g does at this precision. So
    // 1e20 gives "1e+20" and 1e14 gives fifteen digits.
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, x, std::chars_format::general, SignificantDigits);
    QString text = QString::fromLatin1(buffer, result.ptr - buffer);
    text.replace(QLatin1Char('.'), format.decimalSeparator);
    // The uppercase E is what numberForMessage searches for.
    text.replace(QLatin1Char('e'), QLatin1Char('E'));
    return text;
}

NumberReading readNumber(const QString& text, const NumberFormat& format)
{
    NumberReading reading;
    const std::optional<std::string> canonical = toCanonical(text, format);
    if (!canonical) {
        // A text of blanks counts as empty, not as a failed number, so the message can say so.
        reading.problem = text.trimmed().isEmpty() ? NumberProblem::Empty : NumberProblem::NotANumber;
        return reading;
    }
    const char* first = canonical->data();
    const char* last = first + canonical->size();
    const auto [ptr, ec] = std::from_chars(first, last, reading.value);
    if (ec == std::errc::result_out_of_range) {
        // from_chars reports underflow the same way; a tiny number reads as 0.
        if (beyondLargest(*canonical))
            reading.problem = NumberProblem::TooLarge;
        // std::from_chars leaves the value unmodified on this error, and 0 makes the result
        // defined for both directions.
        reading.value = 0;
    } else if (ec != std::errc{} || ptr != last) {
        reading.problem = NumberProblem::NotANumber;
        reading.value = 0;
    }
    return reading;
}

QString describeNumberProblem(NumberProblem problem)
{
    switch (problem) {
    case NumberProblem::None:
        // None has no words and falls through to the empty string.
        break;
    case NumberProblem::Empty:
        return QStringLiteral("est vide");
    case NumberProblem::NotANumber:
        return QStringLiteral("n'est pas un nombre");
    case NumberProblem::TooLarge:
        return QStringLiteral("est un nombre trop grand");
    }
    return QString();
}

double textToNumber(const QString& text, const NumberFormat& format)
{
    const NumberReading reading = readNumber(text, format);
    switch (reading.problem) {
    case NumberProblem::None:
        return reading.value;
    case NumberProblem::Empty:
        // Empty gets its own sentence because there is no text to quote.
        throw VistarelError(QStringLiteral("Un nombre est attendu, le texte est vide."));
    case NumberProblem::NotANumber:
    case NumberProblem::TooLarge:
        break;
    }
    // For example « abc » n'est pas un nombre.
    throw VistarelError(QStringLiteral("« %1 » %2.").arg(text, describeNumberProblem(reading.problem)));
}

std::optional<double> tryTextToNumber(const QString& text)
{
    // Reads with the current locale's format.
    const NumberReading reading = readNumber(text);
    if (reading.problem != NumberProblem::None)
        return std::nullopt;
    return reading.value;
}

QString numberForMessage(double x)
{
    if (std::isnan(x))
        return QStringLiteral("indéterminé");
    if (std::isinf(x))
        return x > 0 ? QStringLiteral("infini") : QStringLiteral("moins l'infini");
    const QString text = numberToText(x);
    const qsizetype e = text.indexOf(QLatin1Char('E'));
    if (e < 0)
        return text;
    // "1.7e+308" becomes "1,7E+308" in a comma locale, and here "1,7 × 10³⁰⁸". withPowerOfTen
    // skips the '+'.
    return withPowerOfTen(text.left(e), text.mid(e + 1));
}

double roundTo2Decimals(double x)
{
    if (!std::isfinite(x))
        throwNotFinite(x);
    // From 2^52 on every double is a whole number, with no hundredths to round
    // (and x * 100 could overflow).
    if (std::fabs(x) >= WholeNumbersFrom)
        return x;
    const RoundToNearest nearest;
    // nearbyint rounds halves to even in round-to-nearest.
    return std::nearbyint(x * HundredthsPerUnit) / HundredthsPerUnit;
}

NumberFormat formatForTyped(const QString& text)
{
    NumberFormat format = NumberFormat::current();
    // In a comma locale "48.85" has no comma and has a period, so it is read with the period.
    // "1,5" keeps the comma.
    if (!text.contains(format.decimalSeparator) && text.contains(QLatin1Char('.')))
        format.decimalSeparator = QLatin1Char('.');
    return format;
}

std::optional<double> readTypedNumber(const QString& text)
{
    const NumberReading reading = readNumber(text, formatForTyped(text));
    if (reading.problem != NumberProblem::None)
        return std::nullopt;
    return reading.value;
}

QString satellitePositionForPerson(double positionDeg)
{
    // The sign becomes the direction, so -5 gives "5° Ouest". A -0 compares equal to 0 and gives
    // plain "0°".
    const QString degrees = numberToText(std::abs(positionDeg)) + QStringLiteral("°");
    if (positionDeg == 0)
        return degrees;
    return degrees + (positionDeg > 0 ? QStringLiteral(" Est") : QStringLiteral(" Ouest"));
}

QString degreesWord(double shownDeg)
{
    // fabs makes -1.5 a "degré" and -2 "degrés".
    return std::fabs(shownDeg) < 2 ? QStringLiteral("degré") : QStringLiteral("degrés");
}
