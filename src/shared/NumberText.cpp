#include "NumberText.h"

#include "VistarelError.h"

#include <QLocale>

#include <charconv>
#include <cmath>
#include <string>

namespace {

constexpr int SignificantDigits = 15;

QChar decimalSeparator()
{
    const QString point = QLocale().decimalPoint();
    return point.isEmpty() ? QLatin1Char('.') : point.front();
}

bool isAsciiDigit(QChar c)
{
    return c >= QLatin1Char('0') && c <= QLatin1Char('9');
}

bool isSign(QChar c, const QString& localeMinus)
{
    return c == QLatin1Char('+') || c == QLatin1Char('-') || (localeMinus.size() == 1 && c == localeMinus.front());
}

// Rewrites a text in the user's format as "[-]digits[.digits][e[-]digits]"
// for std::from_chars; nullopt when it is not a number of that form.
std::optional<std::string> toCanonical(const QString& text)
{
    const QString t = text.trimmed();
    const QChar separator = decimalSeparator();
    const QString localeMinus = QLocale().negativeSign();
    std::string out;
    out.reserve(static_cast<std::size_t>(t.size()));
    qsizetype i = 0;
    const qsizetype n = t.size();
    if (i < n && isSign(t[i], localeMinus)) {
        if (t[i] != QLatin1Char('+'))
            out.push_back('-');
        ++i;
    }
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
    if (i < n && (t[i] == QLatin1Char('e') || t[i] == QLatin1Char('E'))) {
        out.push_back('e');
        ++i;
        if (i < n && isSign(t[i], localeMinus)) {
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
        if (ec != std::errc{})
            return digits.front() != '-';
    }
    // Position of the first significant digit relative to the decimal point.
    const std::size_t point = mantissa.find('.');
    const std::size_t integerEnd = point == std::string::npos ? mantissa.size() : point;
    const std::size_t firstDigit = mantissa.find_first_of("123456789");
    const long long magnitude = firstDigit < integerEnd ? static_cast<long long>(integerEnd - firstDigit)
                                                        : -static_cast<long long>(firstDigit - integerEnd - 1);
    return magnitude + exponent > 0;
}

enum class ParseOutcome { Number, NotANumber, TooLarge };

ParseOutcome parse(const QString& text, double& value)
{
    const std::optional<std::string> canonical = toCanonical(text);
    if (!canonical)
        return ParseOutcome::NotANumber;
    const char* first = canonical->data();
    const char* last = first + canonical->size();
    const auto [ptr, ec] = std::from_chars(first, last, value);
    if (ec == std::errc::result_out_of_range) {
        // from_chars reports underflow the same way; a tiny number reads as 0.
        if (beyondLargest(*canonical))
            return ParseOutcome::TooLarge;
        value = 0;
        return ParseOutcome::Number;
    }
    if (ec != std::errc{} || ptr != last)
        return ParseOutcome::NotANumber;
    return ParseOutcome::Number;
}

} // namespace

QString NumberToText(double x)
{
    if (x == 0)
        x = 0; // never "-0"
    char buffer[64];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, x, std::chars_format::general, SignificantDigits);
    QString text = QString::fromLatin1(buffer, result.ptr - buffer);
    text.replace(QLatin1Char('.'), decimalSeparator());
    text.replace(QLatin1Char('e'), QLatin1Char('E'));
    return text;
}

std::optional<double> tryTextToNumber(const QString& text)
{
    double value = 0;
    if (parse(text, value) != ParseOutcome::Number)
        return std::nullopt;
    return value;
}

double TextToNumber(const QString& text)
{
    double value = 0;
    switch (parse(text, value)) {
    case ParseOutcome::Number:
        return value;
    case ParseOutcome::TooLarge:
        throw VistarelError(QStringLiteral("Le nombre « %1 » est trop grand.").arg(text));
    case ParseOutcome::NotANumber:
        break;
    }
    if (text.trimmed().isEmpty())
        throw VistarelError(QStringLiteral("Un nombre est attendu, le texte « %1 » est vide.").arg(text));
    throw VistarelError(QStringLiteral("« %1 » n'est pas un nombre.").arg(text));
}

double LeadingNumber(const QString& text)
{
    const qsizetype n = text.size();
    qsizetype i = 0;
    while (i < n && (text[i] == QLatin1Char(' ') || text[i] == QLatin1Char('\t') || text[i] == QLatin1Char('\n')))
        ++i;
    std::string number;
    if (i < n && (text[i] == QLatin1Char('+') || text[i] == QLatin1Char('-'))) {
        if (text[i] == QLatin1Char('-'))
            number.push_back('-');
        ++i;
    }
    int digits = 0;
    for (; i < n && isAsciiDigit(text[i]); ++i, ++digits)
        number.push_back(static_cast<char>(text[i].unicode()));
    if (i < n && text[i] == QLatin1Char('.')) {
        number.push_back('.');
        for (++i; i < n && isAsciiDigit(text[i]); ++i, ++digits)
            number.push_back(static_cast<char>(text[i].unicode()));
    }
    if (digits == 0)
        return 0;
    if (i < n && (text[i] == QLatin1Char('e') || text[i] == QLatin1Char('E'))) {
        std::string exponent = "e";
        qsizetype j = i + 1;
        if (j < n && (text[j] == QLatin1Char('+') || text[j] == QLatin1Char('-'))) {
            if (text[j] == QLatin1Char('-'))
                exponent.push_back('-');
            ++j;
        }
        int exponentDigits = 0;
        for (; j < n && isAsciiDigit(text[j]); ++j, ++exponentDigits)
            exponent.push_back(static_cast<char>(text[j].unicode()));
        if (exponentDigits > 0)
            number += exponent;
    }
    double value = 0;
    const auto [ptr, ec] = std::from_chars(number.data(), number.data() + number.size(), value);
    (void)ptr;
    if (ec == std::errc::result_out_of_range) {
        // Past the range of a double: infinity, or 0 for a tiny number.
        if (!beyondLargest(number))
            return 0.0;
        return number.front() == '-' ? -HUGE_VAL : HUGE_VAL;
    }
    return value;
}

double RoundTo2Decimals(double x)
{
    // nearbyint rounds halves to even in the default rounding mode.
    return std::nearbyint(x * 100) / 100;
}
