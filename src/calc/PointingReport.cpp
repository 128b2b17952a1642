/*
 * Builds a PointingReport from the sheet's inputs. It checks the date, the offset, the obstacle
 * and the station, reads the declination, computes the dish pointing and copies out its numbers,
 * then adds the sun in the dish's axis and the clearance table. The face and obstacle come last,
 * through withSheetExtras, which works from the stored elevation alone, so a sheet whose extras
 * change can call it on its own. satellitesFrom repeats the pointing for every satellite of a list
 * under one magnetic north.
 */
#include "PointingReport.h"

#include "DateText.h"
#include "NumberText.h"
#include "VistarelError.h"

#include <cmath>
#include <numbers>

namespace {

constexpr double RadPerDeg = std::numbers::pi / 180;
constexpr double QuarterTurnDeg = 90;

// "… doit être compris entre 0 et 45.": what, with its verb agreed.
void requireWithin(double value, double low, double high, const QString& whatMustBe)
{
    // Written as a negated test so that NaN, which fails every comparison, is refused too; both
    // bounds are allowed, so 45 passes for the offset and 45.01 throws.
    if (!(value >= low && value <= high))
        throw VistarelError(
            QStringLiteral("%1 entre %2 et %3.").arg(whatMustBe, numberToText(low), numberToText(high)));
}

} // namespace

double clearHeightM(double elevationDeg, double distanceM)
{
    // Example: elevation 31.5, distance 10 m gives 10 × tan(30°) − 0.3 ≈ 5.47 m; at an elevation
    // of 1.5 degrees or less the result is −0.3 m or lower.
    return distanceM * std::tan((elevationDeg - BeamHalfWidthDeg) * RadPerDeg) - DishRadiusM;
}

ObstacleCheck checkObstacle(double elevationDeg, const Obstacle& obstacle)
{
    return {obstacle, clearHeightM(elevationDeg, obstacle.distanceM)};
}

DishFace dishFace(double elevationDeg, double offsetDeg)
{
    const double leanBackDeg = elevationDeg - offsetDeg;
    // Example: elevation 35, offset 22 leans back 13 and reads 77; elevation 10, offset 22 leans
    // −12 and reads 78.
    return {offsetDeg, leanBackDeg, QuarterTurnDeg - std::fabs(leanBackDeg)};
}

QDate firstReportDate()
{
    return {1900, 1, 1};
}

QDate lastReportDate()
{
    return {2100, 12, 31};
}

void checkReportDate(QDate date)
{
    if (!(date >= firstReportDate() && date <= lastReportDate()))
        throw VistarelError(QStringLiteral("La date %1 est hors des dates possibles : du %2 au %3.")
                                .arg(dateText(date), dateText(firstReportDate()), dateText(lastReportDate())));
}

void checkSheetExtras(const std::optional<double>& offsetDeg, const std::optional<Obstacle>& obstacle)
{
    if (offsetDeg)
        requireWithin(*offsetDeg, 0, MaxDishOffsetDeg,
                      QStringLiteral("Le décalage (offset) de la parabole, en degrés, doit être compris"));
    if (obstacle) {
        requireWithin(obstacle->distanceM, MinObstacleDistanceM, MaxObstacleDistanceM,
                      QStringLiteral("La distance de l'obstacle, en mètres, doit être comprise"));
        requireWithin(obstacle->heightM, -MaxObstacleHeightM, MaxObstacleHeightM,
                      QStringLiteral("La hauteur de l'obstacle au-dessus de la parabole, en mètres, doit être "
                                     "comprise"));
    }
}

PointingReport makePointingReport(const ReportInputs& inputs, MagneticModelOnce& model, const PointingReport* earlier)
{
    PointingReport report;
    report.inputs = inputs;
    // Every range check runs before the declination or the sun is computed, so bad inputs throw
    // without that work.
    checkReportDate(inputs.date);
    checkSheetExtras(inputs.offsetDeg, inputs.obstacle);
    // The declination needs the station before the calculation runs.
    checkPointingInput(PointingInput::Latitude, inputs.pointing.latitudeDeg);
    checkPointingInput(PointingInput::Longitude, inputs.pointing.longitudeDeg);
    report.declination = declinationAt(model, inputs.pointing.latitudeDeg, inputs.pointing.longitudeDeg, inputs.date);
    // With fixedCorrection the declination is still computed and kept in the report, but the
    // heading uses the fixed correction instead.
    report.pointing = computeDishPointing(inputs.pointing, inputs.fixedCorrection ? MagneticNorth::fixedCorrection()
                                                                                  : report.declination.north());
    const DishPointing& p = report.pointing;
    report.latitudeDeg = p.latitudeDeg;
    report.longitudeDeg = p.longitudeDeg;
    report.satelliteDeg = p.satelliteDeg;
    report.distanceKm = p.distanceKm;
    report.elevationDeg = p.elevationDeg;
    report.headingDeg = p.azimuthDeg;
    report.geographicAzimuthDeg = shownAzimuthDeg(p.geographicAzimuthDeg);
    report.skewDeg = lnbSkewDeg(p.latitudeDeg, p.longitudeDeg, p.satelliteDeg);
    // Reuse needs exact equality of the day, the place and the unrounded geographic azimuth, which
    // a change of offset or obstacle leaves as they are; a sun failure message is reused along
    // with the sun.
    if (earlier && earlier->inputs.date == inputs.date && earlier->latitudeDeg == p.latitudeDeg &&
        earlier->longitudeDeg == p.longitudeDeg && earlier->pointing.geographicAzimuthDeg == p.geographicAzimuthDeg) {
        report.sun = earlier->sun;
        report.sunProblem = earlier->sunProblem;
    } else {
        // A sun that cannot be found does not fail the report: sun stays empty and sunProblem
        // holds the reason.
        try {
            report.sun = sunInAxisReport(p.latitudeDeg, p.longitudeDeg, p.geographicAzimuthDeg, inputs.date);
        } catch (const VistarelError& e) {
            report.sunProblem = e.message();
        }
    }
    // Built from the elevation rounded to 2 decimals, so the table agrees with the elevation
    // shown.
    for (std::size_t i = 0; i < ClearanceDistancesM.size(); ++i)
        report.clearHeightsM[i] = clearHeightM(report.elevationDeg, ClearanceDistancesM[i]);
    return withSheetExtras(std::move(report), inputs.offsetDeg, inputs.obstacle);
}

PointingReport withSheetExtras(PointingReport report, const std::optional<double>& offsetDeg,
                               const std::optional<Obstacle>& obstacle)
{
    checkSheetExtras(offsetDeg, obstacle);
    report.inputs.offsetDeg = offsetDeg;
    report.inputs.obstacle = obstacle;
    // Cleared first so that passing nullopt removes a face or obstacle carried over from the
    // report given.
    report.face.reset();
    report.obstacle.reset();
    if (offsetDeg)
        report.face = dishFace(report.elevationDeg, *offsetDeg);
    if (obstacle)
        report.obstacle = checkObstacle(report.elevationDeg, *obstacle);
    return report;
}

std::vector<SatelliteSight> satellitesFrom(const ReportInputs& inputs, const Declination& declination,
                                           std::span<const SkySatellite> satellites)
{
    // One north for the whole list.
    const MagneticNorth north = inputs.fixedCorrection ? MagneticNorth::fixedCorrection() : declination.north();
    std::vector<SatelliteSight> sights;
    sights.reserve(satellites.size());
    for (std::size_t i = 0; i < satellites.size(); ++i) {
        SatelliteSight sight;
        sight.index = i;
        // A copy for each satellite, so only its position changes and the inputs' own satellite
        // position is never used.
        PointingInputs pointing = inputs.pointing;
        sight.positionDeg = satellites[i].positionDeg;
        pointing.satelliteDeg = satellites[i].positionDeg;
        try {
            const DishPointing p = computeDishPointing(pointing, north);
            sight.headingDeg = p.azimuthDeg;
            sight.geographicAzimuthDeg = shownAzimuthDeg(p.geographicAzimuthDeg);
            sight.elevationDeg = p.elevationDeg;
            sight.skewDeg = lnbSkewDeg(p.latitudeDeg, p.longitudeDeg, p.satelliteDeg);
        } catch (const VistarelError&) {
            // Straight above or below the place: no direction to give.
            sight.computed = false;
        }
        // A failed sight is still added, with its zero values and computed false, so every index
        // matches the list given.
        sights.push_back(sight);
    }
    return sights;
}
