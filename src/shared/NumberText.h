#pragma once

#include <QString>

#include <optional>

// Numbers travel between the windows as texts in the user's number format: the
// decimal separator of the locale Qt reads from LC_ALL, then LC_NUMERIC, then
// LANG (QLocale(), which tests may pin with QLocale::setDefault).

// Up to 15 significant digits, the locale's decimal separator, a leading "-",
// no digit grouping, no trailing zeros, no separator for a whole number.
QString NumberToText(double x);

// Reads a text written in the user's number format: optional blanks around it,
// an optional sign, digits with at most one decimal separator, an optional
// exponent. Digit grouping is refused. Throws VistarelError, naming the text,
// when it is not a number (the empty text included) or too large for a double.
double TextToNumber(const QString& text);

// The same as TextToNumber, with no error: nullopt for a text that is not a number.
std::optional<double> tryTextToNumber(const QString& text);

// The number at the start of the text, with "." as the only decimal separator;
// leading blanks, tabs and line feeds are skipped and the rest of the text from
// the first character that cannot continue the number is ignored. 0 for a text
// that does not start with a number. Never fails.
double LeadingNumber(const QString& text);

// x * 100 to the nearest whole number, exact halves to the even one, then / 100.
double RoundTo2Decimals(double x);
