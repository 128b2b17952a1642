#pragma once

// Everything the pointing sheet says about a place, a satellite and a day, as
// numbers: the words the result window, the sheet, the PDF and the calculator
// give of it are made from it in one place (src/sheet/ReportWords.h). Values
// in, values out: nothing here reads a clock or a window, or writes a sentence.

#include "DishPointing.h"
#include "LowElevation.h"
#include "MagneticDeclination.h"
#include "SunInAxis.h"

#include <QDate>
#include <QString>

#include <array>
#include <optional>
#include <span>
#include <vector>

// The beam's margin over an obstacle. A household dish of 60 cm at 11.7 GHz
// (wavelength 2.56 cm) has a half-power beam about 70 λ / D = 3 degrees wide:
// an obstacle must stay half of it, 1.5 degrees, under the line of sight, and
// that from the dish's lower rim, 0.3 m under its centre. Larger dishes have
// narrower beams: the margin errs on the safe side for them.
constexpr double BeamHalfWidthDeg = 1.5;
constexpr double DishRadiusM = 0.3;

// The distances of the sheet's table of the highest clear obstacle, metres.
constexpr std::array<double, 5> ClearanceDistancesM{2, 5, 10, 20, 50};

// An obstacle in front of the dish, in the satellite's direction: its
// distance from the dish, horizontally, in [MinObstacleDistanceM,
// MaxObstacleDistanceM] metres,
// and the height of its top above the dish's centre, in metres (negative
// below it), within ±MaxObstacleHeightM.
struct Obstacle {
    double distanceM = 0;
    double heightM = 0;
};
// Distances are shown to the centimetre: a nearer obstacle would read "0 m".
constexpr double MinObstacleDistanceM = 0.01;
constexpr double MaxObstacleDistanceM = 10000;
constexpr double MaxObstacleHeightM = 1000;

// The highest top (metres above the dish's centre) an obstacle at distanceM
// may have and leave the beam clear, for a satellite at elevationDeg:
// distance × tan(elevation − BeamHalfWidthDeg) − DishRadiusM. Negative where
// even an obstacle level with the dish's centre is in the way.
double clearHeightM(double elevationDeg, double distanceM);

// An obstacle against the beam: clear when its top is at clearHeightM or
// below. marginM is how far below that height it stays (negative: how far
// above it rises, masking the satellite).
struct ObstacleCheck {
    Obstacle obstacle;
    double clearHeightM = 0;
    bool clear() const { return obstacle.heightM <= clearHeightM; }
    double marginM() const { return clearHeightM - obstacle.heightM; }
};
ObstacleCheck checkObstacle(double elevationDeg, const Obstacle& obstacle);

// An offset dish looks higher than its face: with the face upright it looks
// offsetDeg above the horizon (the dish's offset angle, 0 for a prime-focus
// dish, in [0, MaxDishOffsetDeg]). Aimed at a satellite at elevationDeg, its
// face therefore leans back from the vertical by elevation − offset degrees
// (negative: it leans forward, looking down). An inclinometer laid on the face,
// from its top edge to its bottom edge, reads 90 − |lean| degrees from the
// horizontal. A mount graduated in satellite elevation, as most household
// offset mounts are, is set to the elevation itself, whatever the offset.
struct DishFace {
    double offsetDeg = 0;
    double leanBackDeg = 0;                   // from the vertical; negative leans forward
    double inclinometerFromHorizontalDeg = 0; // along the face, in [0, 90]
};
constexpr double MaxDishOffsetDeg = 45;
DishFace dishFace(double elevationDeg, double offsetDeg);

// The days a report can be asked for: 1900-01-01 to 2100-12-31.
QDate firstReportDate();
QDate lastReportDate();
// Throws VistarelError, in French, for a date outside them.
void checkReportDate(QDate date);

// What the sheet is asked for: the place and the satellite as the windows hand
// them over, the day (of the declination and the sun), the dish's offset and
// an obstacle when the user gave them.
struct ReportInputs {
    PointingInputs pointing;
    QDate date;
    bool fixedCorrection = false; // the heading with the fixed correction, as --correction-fixe
    std::optional<double> offsetDeg;
    std::optional<Obstacle> obstacle;
};

struct PointingReport {
    ReportInputs inputs;   // what it was computed from: its day, its offset and obstacle
    DishPointing pointing; // the design's results, with their texts
    Declination declination;
    double latitudeDeg = 0, longitudeDeg = 0, satelliteDeg = 0; // as read, degrees
    double distanceKm = 0;                                      // rounded to 2 decimals, as shown
    double elevationDeg = 0;                                    // rounded to 2 decimals, as shown
    double headingDeg = 0;           // what a compass reads (or the fixed correction's, or true), in [0, 360)
    double geographicAzimuthDeg = 0; // from true north, in [0, 360)
    double skewDeg = 0;              // lnbSkewDeg
    // The sun in the dish's axis that day, or why it is unknown.
    std::optional<SunInAxisReport> sun;
    QString sunProblem;
    std::optional<DishFace> face;
    std::optional<ObstacleCheck> obstacle;
    std::array<double, ClearanceDistancesM.size()> clearHeightsM{};

    bool lowInTheSky() const { return elevationDeg > 0 && elevationDeg < LowElevationDeg; }
    bool belowHorizon() const { return elevationDeg <= 0; }
};

// Throws VistarelError, in French, for an offset or an obstacle out of its range.
void checkSheetExtras(const std::optional<double>& offsetDeg, const std::optional<Obstacle>& obstacle);

// Throws VistarelError as computeDishPointing (an input out of its range)
// and checkSheetExtras. The sun of earlier, when given, is taken as it
// is if it was found for the same place, direction and day: a sheet whose
// offset or obstacle is being typed does not search the sun's days again
// (up to a fifth of a second) at each key.
PointingReport makePointingReport(const ReportInputs& inputs, MagneticModelOnce& model,
                                  const PointingReport* earlier = nullptr);

// The report with another offset and obstacle (none: nullopt), its other
// numbers as they are: the dish's face and the obstacle depend on the
// elevation alone. Throws VistarelError as checkSheetExtras.
PointingReport withSheetExtras(PointingReport report, const std::optional<double>& offsetDeg,
                               const std::optional<Obstacle>& obstacle);

// A satellite of the table of every satellite: its name (with its bouquets)
// and its position, degrees east positive.
struct SkySatellite {
    QString name;
    double positionDeg = 0;
};

// One satellite seen from the place.
struct SatelliteSight {
    std::size_t index = 0; // in the list given
    double positionDeg = 0;
    double headingDeg = 0;           // as PointingReport
    double geographicAzimuthDeg = 0; // from true north, in [0, 360)
    double elevationDeg = 0;         // rounded to 2 decimals
    double skewDeg = 0;
    bool computed = true; // false: the calculation failed (the satellite straight above or below)
    bool lowInTheSky() const { return computed && elevationDeg > 0 && elevationDeg < LowElevationDeg; }
    bool belowHorizon() const { return computed && elevationDeg <= 0; }
};

// Every satellite of the list from the place of inputs (whose satellite
// position is not used), in the list's order, the heading measured as the
// report's.
std::vector<SatelliteSight> satellitesFrom(const ReportInputs& inputs, const Declination& declination,
                                           std::span<const SkySatellite> satellites);
