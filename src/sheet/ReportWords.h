#pragma once

// Every French sentence about a result, in one place: the result window's
// tooltips and messages, the sheet (on screen, printed and in the PDF) and the
// calculator's lines. The calculation hands over numbers (PointingReport.h);
// these turn them into words, in the user's number format.

#include <QString>

#include <optional>

class QDate;
class QTime;
struct Declination;
struct DishFace;
struct ObstacleCheck;
struct PointingReport;
struct SunInAxisReport;

// "31,63": a result rounded to 2 decimals, as every result is shown.
QString shownNumber(double value);
// "31,63 degrés", "1,5 degré": the same with its unit as a sentence writes it.
QString degreesPhrase(double degrees);
// "1,5 m": metres to the centimetre.
QString metresText(double metres);
// "Est" or "Ouest": the side of an angle as shown, east positive (0: "Est").
QString eastOrWest(double shownDeg);

// The skew as the result window says it: "Inclinaison de la tête LNB", the
// angle rounded to 2 decimals and which way to turn the LNB (negative:
// anticlockwise seen from behind the dish); 0 once rounded: it stays upright.
QString lnbSkewSentence(double skewDeg);

// What the user is told of a satellite at or below the horizon (an elevation
// of 0 degrees or less), the elevation in degrees as shown.
QString belowHorizonMessage(double elevationDeg);

// The warning the user is given once for an elevation in degrees, as shown,
// in (0, LowElevationDeg): "Attention : élévation faible (9,9 degrés). …";
// nullopt at LowElevationDeg and above, and at or below the horizon, which
// belowHorizonMessage covers.
std::optional<QString> lowElevationWarning(double elevationDeg);

// The result window's tooltip on the magnetic azimuth, several lines: the
// geographic azimuth (degrees, not rounded); the declination on its date with
// its side, naming the model (or why the box shows the geographic azimuth
// instead); then sunSentence, when not empty.
QString headingToolTip(double geographicAzimuthDeg, const Declination& declination, const QString& sunSentence);

// What the result window says once in a run when the magnetic model is
// missing: the azimuth shown is the geographic one, and why.
QString geographicAzimuthNote(const Declination& declination);

// The warning a date outside the model's period deserves, naming the date.
QString outsidePeriodWarning(QDate date);

// "dégagé : à 10 m, un obstacle peut monter jusqu'à 5,5 m au-dessus du centre de
// la parabole ; celui-ci (4 m) reste 1,5 m en dessous." / "masqué : … le
// dépasse de 0,5 m." Clear at the clear height itself.
QString obstacleSentence(const ObstacleCheck& check);

// What to set on a mount graduated in satellite elevation and what an
// inclinometer on the face reads, for an elevation in degrees.
QString dishFaceSentence(const DishFace& face, double elevationDeg);

// The sun's report as one line: the day's time(s) with the sun's height,
// "11:12 (soleil à 15,3 degrés au-dessus de l'horizon)"; a passage below
// SunUsableAltitudeDeg said to be too low; and, when the day has no usable
// passage, the nearest days that have one ("… ; dates utiles les plus
// proches : le 20/10/2026 à 09:24 (soleil à 5,3 degrés) et le 22/02/2027 …").
QString sunInAxisReportText(const SunInAxisReport& report);

// "13:05", or "aucun ce jour-là" for no time.
QString sunInAxisText(const std::optional<QTime>& time);

// The result window's sentence on the sun for a day: its time, or that it
// stays below the horizon in that direction, or the problem that stopped the
// search (sun: nullopt).
QString sunInAxisSentence(QDate date, const std::optional<SunInAxisReport>& sun, const QString& problem);

// The calculator's lines of a report above the horizon, each ending in a
// line break: distance, elevation, azimuths, skew, declination, the sun, the
// dish's face and the obstacle when given, and the low-sky warning.
QString reportLines(const PointingReport& report);
