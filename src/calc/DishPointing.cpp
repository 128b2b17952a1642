#include "DishPointing.h"

#include "CoordinateText.h"
#include "NumberText.h"
#include "PrintableText.h"
#include "VistarelError.h"

#include <QString>

#include <cfenv>
#include <cmath>
#include <numbers>

namespace {

constexpr float SinglePi = 3.1415927f; // 3.1415927410125732
constexpr float HalfTurnDeg = 180.0f;
constexpr double EarthRadiusKm = 6378.0;
constexpr double GeostationaryRadiusKm = static_cast<double>(42164.16f); // 42164.16015625
constexpr double CorrectionSlope = 0.4;                                  // degree of correction per degree of longitude
constexpr double CorrectionOffsetDeg = 1.65;
constexpr double FullTurnDeg = 360.0;

// Smallest magnitude that rounds past the largest single (2^128 - 2^103).
constexpr double SingleOverflowThreshold = 0x1.ffffffp127;

constexpr int CheckedFlags = FE_INVALID | FE_DIVBYZERO | FE_OVERFLOW;

[[noreturn]] void raiseFault(int flags)
{
    if (flags & FE_INVALID)
        throw VistarelError(QStringLiteral("Calcul impossible : opération invalide."));
    if (flags & FE_DIVBYZERO)
        throw VistarelError(QStringLiteral("Calcul impossible : division par zéro."));
    throw VistarelError(QStringLiteral("Calcul impossible : dépassement de capacité."));
}

// The status flags are cleared once when a calculation starts. Every value is
// checked before it is stored, so a fault stops the calculation before the
// store, and the checked flags are clear again between two checks. Inexact
// results, underflow and denormals are not faults.
void clearStatus()
{
    std::feclearexcept(FE_ALL_EXCEPT);
}

double checked(double value)
{
    // The volatile store makes the compiler finish the arithmetic before the
    // flags are read.
    volatile double settled = value;
    if (const int flags = std::fetestexcept(CheckedFlags))
        raiseFault(flags);
    return settled;
}

// A store to single precision, which overflows for a value out of its range.
float single(double value)
{
    const double v = checked(value);
    if (std::fabs(v) >= SingleOverflowThreshold && !std::isinf(v))
        raiseFault(FE_OVERFLOW);
    return static_cast<float>(v);
}

float arcSinUnchecked(float x)
{
    const double xd = x;
    return single(std::atan(xd / std::sqrt(1 - xd * xd)));
}

float arcCosUnchecked(float x)
{
    const double xd = x;
    return single(std::atan(-xd / std::sqrt(1 - xd * xd)) + 2 * std::atan(1.0));
}

// Sine and cosine of an angle read once from its radians text. The text does
// not change between the steps that use it, so one reading and one evaluation
// give the very values that reading it again at every use would give.
struct Angle {
    double rad;
    double sin;
    double cos;
    explicit Angle(double radians) : rad(radians), sin(std::sin(radians)), cos(std::cos(radians)) {}
};

struct InputSpec {
    const char* name; // as a message names it, after "La"
    double limitDeg;  // the value lies in [-limitDeg, limitDeg]
};

InputSpec inputSpec(PointingInput input)
{
    switch (input) {
    case PointingInput::Latitude:
        return {"latitude", MaxLatitudeDeg};
    case PointingInput::Longitude:
        return {"longitude", MaxLongitudeDeg};
    case PointingInput::SatellitePosition:
        break;
    }
    return {"position du satellite", MaxLongitudeDeg};
}

} // namespace

QString pointingInputName(PointingInput input)
{
    return QString::fromUtf8(inputSpec(input).name);
}

double pointingInputLimitDeg(PointingInput input)
{
    return inputSpec(input).limitDeg;
}

namespace {

[[noreturn]] void throwOutOfRange(PointingInput input, const QString& shown, const NumberFormat& format)
{
    const InputSpec spec = inputSpec(input);
    throw VistarelError(QStringLiteral("La %1 « %2 » doit être comprise entre %3 et %4 degrés.")
                            .arg(QString::fromUtf8(spec.name), shown, numberToText(-spec.limitDeg, format),
                                 numberToText(spec.limitDeg, format)));
}

} // namespace

double readPointingInput(PointingInput input, const QString& text, const NumberFormat& format)
{
    const InputSpec spec = inputSpec(input);
    const NumberReading reading = readNumber(text, format);
    const QString name = QString::fromUtf8(spec.name);
    if (reading.problem != NumberProblem::None)
        throw VistarelError(
            QStringLiteral("La %1 « %2 » %3.").arg(name, printableText(text), describeNumberProblem(reading.problem)));
    if (!(std::fabs(reading.value) <= spec.limitDeg))
        throwOutOfRange(input, printableText(text), format);
    return reading.value;
}

void checkPointingInput(PointingInput input, double valueDeg, const NumberFormat& format)
{
    if (!std::isfinite(valueDeg))
        throw VistarelError(QStringLiteral("La %1 n'est pas un nombre fini.").arg(pointingInputName(input)));
    if (!(std::fabs(valueDeg) <= pointingInputLimitDeg(input)))
        throwOutOfRange(input, numberToText(valueDeg, format), format);
}

float arcSin(float x)
{
    clearStatus();
    return arcSinUnchecked(x);
}

float arcCos(float x)
{
    clearStatus();
    return arcCosUnchecked(x);
}

namespace {

void computeSteps(const PointingInputs& inputs, const MagneticNorth& north, const NumberFormat& format, DishPointing& r)
{
    const auto text = [&format](double value) { return numberToText(checked(value), format); };
    const auto number = [&format](const QString& t) { return textToNumber(t, format); };
    clearStatus();

    // 0. The inputs in degrees, all checked before anything is written.
    checkPointingInput(PointingInput::Latitude, inputs.latitudeDeg, format);
    checkPointingInput(PointingInput::Longitude, inputs.longitudeDeg, format);
    checkPointingInput(PointingInput::SatellitePosition, inputs.satelliteDeg, format);
    const double latitudeDeg = inputs.latitudeDeg;
    const double longitudeDeg = inputs.longitudeDeg;
    const double satelliteDeg = inputs.satelliteDeg;
    r.latitudeDeg = latitudeDeg;
    r.longitudeDeg = longitudeDeg;
    r.satelliteDeg = satelliteDeg;

    // 1. Slightly above the exact pi / 180: single pi over 180.
    const double degToRad = checked(static_cast<double>(SinglePi) / HalfTurnDeg);

    // 2. The fixed correction (--correction-fixe), kept for comparison: it counts
    //    the station longitude in degrees, read in the user's format.
    const float correctionLongitudeDeg = single(std::fabs(longitudeDeg));
    r.fixedCorrectionRad = single((correctionLongitudeDeg * CorrectionSlope + CorrectionOffsetDeg) * degToRad);

    // 3. Degrees to radians, latitude, longitude, then satellite; from here on
    //    the texts, as written, are the values of record.
    r.latitudeRadText = text(latitudeDeg * degToRad);
    r.longitudeRadText = text(longitudeDeg * degToRad);
    r.satelliteRadText = text(satelliteDeg * degToRad);
    const Angle lat(number(r.latitudeRadText));
    const Angle lon(number(r.longitudeRadText));
    const Angle sat(number(r.satelliteRadText));

    // 4. Station position, km, each product formed from left to right.
    r.stationX = single(lat.cos * EarthRadiusKm * lon.cos);
    r.stationY = single(lat.cos * EarthRadiusKm * lon.sin);
    r.stationZ = single(lat.sin * EarthRadiusKm);

    // 5. Satellite position, km, in the equatorial plane.
    r.satelliteX = single(sat.cos * GeostationaryRadiusKm);
    r.satelliteY = single(sat.sin * GeostationaryRadiusKm);
    r.satelliteZ = 0;

    // 6. Distance, km, rounded to 2 decimals.
    const double dx = single(double{r.satelliteX} - r.stationX);
    const double dy = single(double{r.satelliteY} - r.stationY);
    const double dz = single(-double{r.stationZ});
    r.distanceText = text(roundTo2Decimals(checked(std::sqrt((dx * dx + dy * dy) + dz * dz))));
    r.distanceKm = number(r.distanceText);

    // 7. Line of sight: divided by the distance as shown, not the exact one;
    //    the differences are formed again from the single-precision positions.
    r.sightX = single((double{r.satelliteX} - r.stationX) / r.distanceKm);
    r.sightY = single((double{r.satelliteY} - r.stationY) / r.distanceKm);
    r.sightZ = single((double{r.satelliteZ} - r.stationZ) / r.distanceKm);

    // 8. Local north and vertical at the station.
    r.northX = single(-lat.sin * lon.cos);
    r.northY = single(-lat.sin * lon.sin);
    r.northZ = single(lat.cos);
    r.upX = single(lat.cos * lon.cos);
    r.upY = single(lat.cos * lon.sin);
    r.upZ = single(lat.sin);

    // 9. Elevation, degrees, rounded to 2 decimals.
    const float sinElevation = single((double{r.upY} * r.sightY + double{r.upX} * r.sightX) + double{r.sightZ} * r.upZ);
    // A sine of 1 or more (in single precision) is a station on the equator
    // within about 0.01 degree of the satellite's longitude; -1 or less, one
    // on the opposite meridian. The arcsine would divide by zero there (or
    // take a negative root): the user is told what it means instead.
    if (sinElevation >= 1)
        throw VistarelError(QStringLiteral("Calcul impossible : le satellite est à la verticale de ce lieu "
                                           "(élévation de 90 degrés). La parabole viserait droit vers le haut, "
                                           "une direction qui n'a pas d'azimut."));
    if (sinElevation <= -1)
        throw VistarelError(
            QStringLiteral("Calcul impossible : le satellite est exactement de l'autre côté de la "
                           "Terre (élévation de -90 degrés) ; il ne peut pas être reçu depuis ce lieu."));
    const float elevationRad = arcSinUnchecked(sinElevation);
    r.elevationText = text(roundTo2Decimals(checked(elevationRad / degToRad)));
    r.elevationDeg = number(r.elevationText);

    // 10. Azimuth from north, 0 to 180 degrees, using the elevation as shown.
    //     Almost due south (north) the rounded elevation can push the cosine to
    //     or past -1 (+1): the azimuth is then 180 (0) degrees.
    const double shownElevationRad = checked(r.elevationDeg * degToRad);
    const float cosAzimuth =
        single(((double{r.northY} * r.sightY + double{r.northX} * r.sightX) + double{r.northZ} * r.sightZ) /
               std::cos(shownElevationRad));
    float azimuthRad = 0;
    if (cosAzimuth <= -1)
        azimuthRad = SinglePi;
    else if (cosAzimuth < 1)
        azimuthRad = arcCosUnchecked(cosAzimuth);
    r.azimuthText = text(azimuthRad / degToRad);

    // 11. East or west of the station: a satellite west of the station's
    //     meridian (sin(sat - lon) < 0) is mirrored; equal longitudes are not.
    const bool westOfStation = checked(std::sin(sat.rad - lon.rad)) < 0;
    const double halfTurnAzimuthDeg = number(r.azimuthText);
    const double azimuthDeg = checked(westOfStation ? FullTurnDeg - halfTurnAzimuthDeg : halfTurnAzimuthDeg);
    r.geographicAzimuthDeg = azimuthDeg;

    // 12. The azimuth from the caller's north, brought into [0, 360) before
    //     and after its rounding (359.996 shows as 0).
    double shownDeg = azimuthDeg;
    switch (north.kind) {
    case MagneticNorth::Kind::Compass:
        shownDeg = checked(azimuthDeg - north.declinationDeg);
        break;
    case MagneticNorth::Kind::FixedCorrection:
        shownDeg = checked(azimuthDeg + r.fixedCorrectionRad / degToRad);
        break;
    case MagneticNorth::Kind::TrueNorth:
        break;
    }
    shownDeg = std::fmod(shownDeg, FullTurnDeg);
    if (shownDeg < 0)
        shownDeg += FullTurnDeg;
    r.azimuthText = azimuthToText(shownDeg, format);
    r.azimuthDeg = number(r.azimuthText);
}

} // namespace

DishPointing computeDishPointing(const PointingInputs& inputs, const MagneticNorth& north, const NumberFormat& format,
                                 DishPointing* partial)
{
    DishPointing result;
    try {
        computeSteps(inputs, north, format, result);
    } catch (const VistarelError&) {
        if (partial)
            *partial = std::move(result);
        throw;
    }
    return result;
}

double lnbSkewDeg(double latitudeDeg, double longitudeDeg, double satelliteDeg)
{
    constexpr double radPerDeg = std::numbers::pi / 180;
    const double skewRad =
        std::atan(std::sin((longitudeDeg - satelliteDeg) * radPerDeg) / std::tan(latitudeDeg * radPerDeg));
    return std::isfinite(skewRad) ? skewRad / radPerDeg : 0.0;
}

double shownAzimuthDeg(double azimuthDeg)
{
    const double shownDeg = roundTo2Decimals(azimuthDeg);
    return shownDeg >= FullTurnDeg ? shownDeg - FullTurnDeg : shownDeg;
}

QString azimuthToText(double azimuthDeg, const NumberFormat& format)
{
    return numberToText(shownAzimuthDeg(azimuthDeg), format);
}
