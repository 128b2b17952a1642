#pragma once

#include <QString>

#include <optional>

// A station's latitude and longitude pasted as one text, from a phone's GPS,
// a map or a web page, read into two numbers of degrees.

// The ranges of coordinates, degrees: a latitude lies in [-MaxLatitudeDeg,
// MaxLatitudeDeg], a longitude (a station's, or a satellite's orbital
// position) in [-MaxLongitudeDeg, MaxLongitudeDeg]. Every check of a
// coordinate, typed, pasted or read from the database, uses these.
constexpr double MaxLatitudeDeg = 90;
constexpr double MaxLongitudeDeg = 180;

// A point in degrees: latitude in [-90, 90], north positive; longitude in
// [-180, 180], east positive. Never -0.
struct CoordinatePair {
    double latitudeDeg = 0;
    double longitudeDeg = 0;
};

// Reads a latitude and a longitude written in one text, in one of these forms
// (blanks allowed around the text and between its parts, letters in any case):
//   decimal degrees, latitude first: "48.8566, 2.3522", "48.8566 2.3522",
//     "48.8566;2.3522", "48,8566 2,3522", "48,8566; 2,3522"; a minus sign
//     ('-' or U+2212 '−') for south and west; '+' allowed; '°' after each allowed;
//   degrees, minutes and seconds: 48°51'24"N 2°21'08"E, 48°51'24.5"N, 2°21'8"E;
//   degrees and decimal minutes: "N 48° 51.4' E 2° 21.1'", "48°51.4'N 2°21.1'E";
//   degrees and decimal minutes without the minute mark, as GPS receivers and
//     maps write them, only with letters: "N 48° 51.400 E 002° 21.050",
//     "48 51.4N 2 21.05E", "N48 51.400 E2 21.050", "48°51.400N 2°21.050E";
//     seconds always need their marks ("48 51 24N" is refused);
//   decimal degrees with letters: "48.8566N 2.3522E", "48.8566° N, 2.3522° E",
//     "N48.8566 E2.3522".
// Marks: '°' or 'º' for degrees; '\'', '′' or '’' for minutes; '"', '″', '”' or
// two minute marks for seconds. The two coordinates are separated by blanks,
// or by one comma or one semicolon.
// Letters: N or S for the latitude, E (est) or O (ouest) or W for the
// longitude, each standing alone before or after the numbers of its
// coordinate. They are on both coordinates or on neither; on both, they must
// name one latitude and one longitude and they set the order ("2.35E 48.85N").
// Without letters, two numbers with no minute mark are two coordinates:
// "48 51.4 2 21.05" is refused.
// A sign and a letter on the same coordinate are refused, "-5 W" and "+5 W"
// alike: a minus beside W could mean east as well as west.
// Without letters, a minus before the degrees marks south or west in every
// form ("-0°30'" is 0.5 degrees south or west). Degrees before minutes and
// minutes before seconds are whole numbers, zeros before them allowed ("002");
// only the degrees carry a sign.
// Minutes and seconds are below 60, the latitude within [-90, 90], the
// longitude within [-180, 180], each after its minutes and seconds are added.
//
// Decimal separator: the period or the comma, whatever the user's locale (the
// text comes from elsewhere). When the text holds a period, every comma
// separates the coordinates. Otherwise a comma between two digits may be
// either a decimal comma or the separator: the text is read in every way its
// commas allow, and it is a pair only when no way makes it one coordinate and
// every way that makes it two coordinates gives the same pair, in range.
// So "48,8566, 2,3522" gives (48.8566, 2.3522) and "48,85,2,35" its one
// reading (48.85, 2.35), while "48,85,2" (48.85 and 2, or 48 and 85.2) and
// "48,8566,2" are refused. The forms without a minute mark are tried only when
// no way reads the text in the other forms: "N 48,51 2 E" is (48.51, 2), not
// also 48 N and 51° 2' E; "N 48° 51,400 E 002° 21,050" has one reading.
//
// nullopt when the text is none of these forms, is out of range, is
// ambiguous, or is one coordinate alone: "48.85" or "48,85" by itself is an
// ordinary latitude typed by the user.
std::optional<CoordinatePair> readCoordinatePair(const QString& text);

// The forms readCoordinatePair accepts, in French for a message, with an
// example of each (examples between « and »); a few lines joined by '\n'.
QString coordinatePairForms();

// Whether the point lies in metropolitan France: a box around the mainland
// (42.3 to 51.1 N, 5.2 W to 8.3 E, Ouessant included) or one around Corsica
// (41.3 to 43.1 N, 8.5 to 9.6 E), edges included. A generous test, for a
// note when a pasted point lies elsewhere: it also takes in nearby parts of
// the neighbouring countries.
bool inMetropolitanFrance(const CoordinatePair& point);
