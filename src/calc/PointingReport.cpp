#include "PointingReport.h"

#include "NumberText.h"
#include "VistarelError.h"

#include <cmath>
#include <numbers>

namespace {

constexpr double RadPerDeg = std::numbers::pi / 180;
constexpr double QuarterTurnDeg = 90;
constexpr double FullTurnDeg = 360;

// An azimuth shown in [0, 360): 360 after rounding is north again.
double shownAzimuthDeg(double azimuthDeg)
{
    const double shown = roundTo2Decimals(azimuthDeg);
    return shown >= FullTurnDeg ? shown - FullTurnDeg : shown;
}

// "… doit être compris entre 0 et 45.": what, with its verb agreed.
void requireWithin(double value, double low, double high, const QString& whatMustBe)
{
    if (!(value >= low && value <= high))
        throw VistarelError(
            QStringLiteral("%1 entre %2 et %3.").arg(whatMustBe, numberToText(low), numberToText(high)));
}

} // namespace

double clearHeightM(double elevationDeg, double distanceM)
{
    return distanceM * std::tan((elevationDeg - BeamHalfWidthDeg) * RadPerDeg) - DishRadiusM;
}

ObstacleCheck checkObstacle(double elevationDeg, const Obstacle& obstacle)
{
    return {obstacle, clearHeightM(elevationDeg, obstacle.distanceM)};
}

DishFace dishFace(double elevationDeg, double offsetDeg)
{
    const double leanBackDeg = elevationDeg - offsetDeg;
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
    checkReportDate(inputs.date);
    checkSheetExtras(inputs.offsetDeg, inputs.obstacle);
    // The declination needs the station before the calculation runs.
    checkPointingInput(PointingInput::Latitude, inputs.pointing.latitudeDeg);
    checkPointingInput(PointingInput::Longitude, inputs.pointing.longitudeDeg);
    report.declination = declinationAt(model, inputs.pointing.latitudeDeg, inputs.pointing.longitudeDeg, inputs.date);
    report.pointing = computeDishPointing(inputs.pointing, inputs.fixedCorrection ? MagneticNorth::fixedCorrection()
                                                                                  : report.declination.north());
    const DishPointing& p = report.pointing;
    report.latitudeDeg = p.latitudeDeg;
    report.longitudeDeg = p.longitudeDeg;
    report.satelliteDeg = p.satelliteDeg;
    report.distanceKm = textToNumber(p.distanceText);
    report.elevationDeg = textToNumber(p.elevationText);
    report.headingDeg = textToNumber(p.azimuthText);
    report.geographicAzimuthDeg = shownAzimuthDeg(p.geographicAzimuthDeg);
    report.skewDeg = lnbSkewDeg(p.latitudeDeg, p.longitudeDeg, p.satelliteDeg);
    report.date = inputs.date;
    if (earlier && earlier->date == inputs.date && earlier->latitudeDeg == p.latitudeDeg &&
        earlier->longitudeDeg == p.longitudeDeg && earlier->pointing.geographicAzimuthDeg == p.geographicAzimuthDeg) {
        report.sun = earlier->sun;
        report.sunProblem = earlier->sunProblem;
    } else {
        try {
            report.sun = sunInAxisReport(p.latitudeDeg, p.longitudeDeg, p.geographicAzimuthDeg, inputs.date);
        } catch (const VistarelError& e) {
            report.sunProblem = e.message();
        }
    }
    if (inputs.offsetDeg)
        report.face = dishFace(report.elevationDeg, *inputs.offsetDeg);
    if (inputs.obstacle)
        report.obstacle = checkObstacle(report.elevationDeg, *inputs.obstacle);
    for (std::size_t i = 0; i < ClearanceDistancesM.size(); ++i)
        report.clearHeightsM[i] = clearHeightM(report.elevationDeg, ClearanceDistancesM[i]);
    return report;
}

std::vector<SatelliteSight> satellitesFrom(const ReportInputs& inputs, const Declination& declination,
                                           std::span<const SkySatellite> satellites)
{
    const MagneticNorth north = inputs.fixedCorrection ? MagneticNorth::fixedCorrection() : declination.north();
    std::vector<SatelliteSight> sights;
    sights.reserve(satellites.size());
    for (std::size_t i = 0; i < satellites.size(); ++i) {
        SatelliteSight sight;
        sight.index = i;
        PointingInputs pointing = inputs.pointing;
        sight.positionDeg = satellites[i].positionDeg;
        pointing.satelliteDeg = satellites[i].positionDeg;
        try {
            const DishPointing p = computeDishPointing(pointing, north);
            sight.headingDeg = textToNumber(p.azimuthText);
            sight.geographicAzimuthDeg = shownAzimuthDeg(p.geographicAzimuthDeg);
            sight.elevationDeg = textToNumber(p.elevationText);
            sight.skewDeg = lnbSkewDeg(p.latitudeDeg, p.longitudeDeg, p.satelliteDeg);
        } catch (const VistarelError&) {
            // Straight above or below the place: no direction to give.
            sight.computed = false;
        }
        sights.push_back(sight);
    }
    return sights;
}

QString metresText(double metres)
{
    return QStringLiteral("%1 m").arg(numberToText(roundTo2Decimals(metres)));
}

QString obstacleSentence(const ObstacleCheck& check)
{
    const QString distance = metresText(check.obstacle.distanceM);
    const QString limit = metresText(check.clearHeightM);
    const QString height = metresText(check.obstacle.heightM);
    if (check.clear())
        return QStringLiteral("dégagé : à %1, un obstacle peut monter jusqu'à %2 au-dessus du centre de la "
                              "parabole ; celui-ci (%3) reste %4 en dessous.")
            .arg(distance, limit, height, metresText(check.marginM()));
    return QStringLiteral("masqué : à %1, un obstacle ne doit pas dépasser %2 au-dessus du centre de la "
                          "parabole ; celui-ci (%3) le dépasse de %4.")
        .arg(distance, limit, height, metresText(-check.marginM()));
}

QString dishFaceSentence(const DishFace& face, double elevationDeg)
{
    const auto degrees = [](double value) {
        const double shown = roundTo2Decimals(value);
        return QStringLiteral("%1 %2").arg(numberToText(shown), degreesWord(shown));
    };
    const double lean = roundTo2Decimals(face.leanBackDeg);
    const QString leaning = lean == 0 ? QStringLiteral("face verticale")
                            : lean > 0
                                ? QStringLiteral("face penchée de %1 vers l'arrière").arg(degrees(std::fabs(lean)))
                                : QStringLiteral("face penchée de %1 vers l'avant").arg(degrees(std::fabs(lean)));
    const QString dish = roundTo2Decimals(face.offsetDeg) == 0
                             ? QStringLiteral("Parabole à foyer centré (décalage 0)")
                             : QStringLiteral("Parabole à décalage (offset) de %1").arg(degrees(face.offsetDeg));
    return QStringLiteral("%1 : sur un support gradué en élévation du satellite, réglez %2 ; un inclinomètre posé "
                          "sur la face, du bord haut au bord bas, lit %3 par rapport à l'horizontale (%4).")
        .arg(dish, numberToText(roundTo2Decimals(elevationDeg)), degrees(face.inclinometerFromHorizontalDeg), leaning);
}
