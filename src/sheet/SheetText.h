#pragma once

// The pointing sheet's words, as rich text (Qt's HTML subset) for the window's
// text view and the printed page alike: every number with its unit and one
// line saying what it is for.

#include <QString>

struct SheetContent;

// "Fiche de pointage", the place, the satellite and the date.
QString sheetHeadingHtml(const SheetContent& content);

// The settings (heading, azimuth, declination, elevation, distance, skew),
// the low-sky warning, the dish's face, the sun and the obstacle.
QString sheetNumbersHtml(const SheetContent& content);

// The table of every satellite seen from the place, in two columns of rows
// for the page.
QString everySatelliteHtml(const SheetContent& content);

// What the table says of a satellite's place in the sky: "choisi", "bas",
// "sous l'horizon", or empty.
struct SatelliteSight;
QString skyStateText(const SatelliteSight& sight);

// "192,32°": degrees to the hundredth, in the user's number format.
QString degreesText(double degrees);
