#pragma once

#include <QChar>
#include <QString>

#include <optional>

// Numbers travel between the windows as texts in the user's number format: the
// decimal separator of the locale Qt reads from LC_ALL, then LC_NUMERIC, then
// LANG (QLocale(), which tests may pin with QLocale::setDefault).

// The user's number format, read from the locale once. An action that converts
// many numbers (the pointing calculation) reads it once and passes it on.
struct NumberFormat {
    QChar decimalSeparator = QLatin1Char('.');
    QChar localeMinus = QLatin1Char('-'); // accepted beside '-' when the locale has another minus sign

    static NumberFormat current();
};

// Up to 15 significant digits, the locale's decimal separator, a leading "-",
// no digit grouping, no trailing zeros, no separator for a whole number; an
// exponent ("1E+20") past 15 digits, so that textToNumber reads it back.
// Throws VistarelError for infinity or NaN: no text such as "inf" is written.
QString numberToText(double x, const NumberFormat& format = NumberFormat::current());

// The unit after a number of degrees as a French sentence writes it: "degré"
// below 2 in size ("1,5 degré", "0 degré", "-1 degré"), "degrés" from 2 on.
// shownDeg is the number as written (already rounded).
QString degreesWord(double shownDeg);

// What is wrong with a text that should be a number.
enum class NumberProblem { None, Empty, NotANumber, TooLarge };

struct NumberReading {
    double value = 0;
    NumberProblem problem = NumberProblem::None;
};

// Reads a text written in the user's number format: optional blanks around it,
// an optional sign, digits with at most one decimal separator, an optional
// exponent. Digit grouping, "inf" and "nan" are refused; a number too small
// for a double reads as 0.
NumberReading readNumber(const QString& text, const NumberFormat& format = NumberFormat::current());

// The French words that say what is wrong, to follow the text's name:
// "n'est pas un nombre", "est un nombre trop grand", "est vide".
QString describeNumberProblem(NumberProblem problem);

// The value of readNumber; throws VistarelError, naming the text, when it is
// empty, not a number or too large for a double.
double textToNumber(const QString& text, const NumberFormat& format = NumberFormat::current());

// The same as textToNumber, with no error: nullopt for a text that is not a number.
std::optional<double> tryTextToNumber(const QString& text);

// A number for a message, as a French reader writes it: the locale's decimal
// separator, up to 15 significant digits, and "1,7 × 10³⁰⁸" rather than an
// exponent for the very large and very small; "infini" and "indéterminé" for
// the values that are not finite.
QString numberForMessage(double x);

// x * 100 to the nearest whole number, exact halves to the even one, then / 100,
// in round-to-nearest whatever the current rounding mode; x itself from 2^52
// on, where every double is whole. Throws VistarelError for infinity and NaN.
double roundTo2Decimals(double x);

// The format to read a typed or pasted number with: the user's, or the period
// that GPS receivers and maps write in every language, when the text has a
// period and not the user's separator ("48.85" is 48,85 in French too; neither
// separator groups thousands here).
NumberFormat formatForTyped(const QString& text);

// A number typed in a field or given to an option, read in formatForTyped's
// format; nullopt when the text is not one (empty, not a number, too large).
std::optional<double> readTypedNumber(const QString& text);

// A satellite's position for a person: "19,2° Est", "5° Ouest", "0°".
QString satellitePositionForPerson(double positionDeg);
