#pragma once

#include <QDate>
#include <QDateTime>
#include <QTime>
#include <QTimeZone>

#include <optional>
#include <vector>

// The sun as an installer uses it to aim a dish without a compass: at the
// moment the sun's azimuth equals the dish's true azimuth, the dish looks
// (horizontally) straight at the sun and the shadow of a vertical stick points
// exactly the opposite way.
//
// The sun's apparent position comes from libnova (VSOP87, aberration),
// precessed to the date; times are in the legal time of metropolitan France
// (Europe/Paris, summer time included).

// The sun seen from a station: azimuth from true north, clockwise, in [0, 360)
// degrees; altitude of its centre above the horizon in degrees, without
// refraction.
struct SunPosition {
    double azimuthDeg = 0;
    double altitudeDeg = 0;
};

// Latitude in [-90, 90] and longitude in [-180, 180] degrees (east positive).
SunPosition sunPosition(double latitudeDeg, double longitudeDeg, const QDateTime& at);

// The legal time of metropolitan France. Throws VistarelError when the
// system has no Europe/Paris time zone (Debian: package tzdata).
QTimeZone legalTimeOfFrance();

// The date in metropolitan France at an instant: the program's "today", the
// day of the declination and of the sun, also where the machine keeps
// another zone (UTC, as many servers and some installers' laptops do). The
// machine's own date when the system has no Europe/Paris zone.
QDate dateInFrance(const QDateTime& instant);
// dateInFrance now.
QDate todayInFrance();

// The moment of the day (legal time, to the nearest minute) when the sun
// stands at azimuthDeg (true, from north, clockwise) above the horizon; nullopt
// when it is below the horizon whenever it passes that azimuth that day.
// Throws VistarelError as legalTimeOfFrance().
std::optional<QTime> sunInAxisTime(double latitudeDeg, double longitudeDeg, double azimuthDeg, QDate date);

// A moment the sun passes through a dish's azimuth above the horizon: its
// legal time in France, to the minute, and its altitude then (degrees).
struct SunPassage {
    QDateTime at;
    double altitudeDeg = 0;
    // High enough to be seen over houses and trees and to cast a clear shadow.
    bool usable() const;
};

// Below this altitude (degrees) a passage is of no use on a roof: the sun is
// hidden by the houses and trees around, its shadow long and faint.
constexpr double SunUsableAltitudeDeg = 5;

// Every passage of the legal day (at most two, usually one), earliest first.
// Throws VistarelError as legalTimeOfFrance().
std::vector<SunPassage> sunPassages(double latitudeDeg, double longitudeDeg, double azimuthDeg, QDate date);

// A day and its passages.
struct SunInAxisDay {
    QDate date;
    std::vector<SunPassage> passages;
    bool usable() const; // one passage at least is
};

// How far from the chosen day the nearest usable days are sought, each way.
constexpr int SunSearchDays = 366;

// The chosen day's passages; when none is usable, the nearest days before and
// after that have one (nullopt when none within SunSearchDays: a direction
// where the sun never stands high enough from this place).
struct SunInAxisReport {
    SunInAxisDay day;
    std::optional<SunInAxisDay> before, after;
};
SunInAxisReport sunInAxisReport(double latitudeDeg, double longitudeDeg, double azimuthDeg, QDate date);
