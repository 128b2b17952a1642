#include "DishPointing.h"

#include "Module1.h"
#include "NumberText.h"
#include "VistarelError.h"

#include <QString>

#include <cfenv>
#include <cmath>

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

QString text(double value)
{
    return NumberToText(checked(value));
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

// The inputs are read again at every use: the texts, not earlier doubles, are
// the values of record, exactly as the result window shows them.
double lat()
{
    return TextToNumber(module1().LatitudeText);
}
double lon()
{
    return TextToNumber(module1().LongitudeText);
}
double sat()
{
    return TextToNumber(module1().SatPositionText);
}

} // namespace

float ArcSin(float x)
{
    clearStatus();
    return arcSinUnchecked(x);
}

float ArcCos(float x)
{
    clearStatus();
    return arcCosUnchecked(x);
}

void ComputeDishPointing(PointingDetails* details)
{
    Module1& m = module1();
    clearStatus();

    // 1. Slightly above the exact pi / 180: single pi over 180.
    m.DegToRad = checked(static_cast<double>(SinglePi) / HalfTurnDeg);

    // 2. The correction counts the station longitude read with "." as the only
    //    separator: in a decimal-comma locale only the whole degrees count.
    const float longitudeDeg = single(std::fabs(LeadingNumber(m.LongitudeText)));
    m.MagneticCorrection = single((longitudeDeg * CorrectionSlope + CorrectionOffsetDeg) * m.DegToRad);

    // 3. Degrees to radians in place, latitude, longitude, then satellite.
    m.LatitudeText = text(TextToNumber(m.LatitudeText) * m.DegToRad);
    m.LongitudeText = text(TextToNumber(m.LongitudeText) * m.DegToRad);
    m.SatPositionText = text(TextToNumber(m.SatPositionText) * m.DegToRad);

    // 4. Station position, km.
    m.StationX = single(std::cos(lat()) * EarthRadiusKm * std::cos(lon()));
    m.StationY = single(std::cos(lat()) * EarthRadiusKm * std::sin(lon()));
    m.StationZ = single(std::sin(lat()) * EarthRadiusKm);

    // 5. Satellite position, km, in the equatorial plane.
    m.SatelliteX = single(std::cos(sat()) * GeostationaryRadiusKm);
    m.SatelliteY = single(std::sin(sat()) * GeostationaryRadiusKm);
    m.SatelliteZ = 0;

    // 6. Distance, km, rounded to 2 decimals.
    const double dx = single(double{m.SatelliteX} - m.StationX);
    const double dy = single(double{m.SatelliteY} - m.StationY);
    const double dz = single(-double{m.StationZ});
    m.DistanceText = text(RoundTo2Decimals(checked(std::sqrt((dx * dx + dy * dy) + dz * dz))));

    // 7. Line of sight: divided by the distance as shown, not the exact one;
    //    the differences are formed again from the single-precision positions.
    const double shownDistanceKm = TextToNumber(m.DistanceText);
    m.SightX = single((double{m.SatelliteX} - m.StationX) / shownDistanceKm);
    m.SightY = single((double{m.SatelliteY} - m.StationY) / shownDistanceKm);
    m.SightZ = single((double{m.SatelliteZ} - m.StationZ) / shownDistanceKm);

    // 8. Local north and vertical at the station.
    m.NorthX = single(-std::sin(lat()) * std::cos(lon()));
    m.NorthY = single(-std::sin(lat()) * std::sin(lon()));
    m.NorthZ = single(std::cos(lat()));
    m.UpX = single(std::cos(lat()) * std::cos(lon()));
    m.UpY = single(std::cos(lat()) * std::sin(lon()));
    m.UpZ = single(std::sin(lat()));

    // 9. Elevation, degrees, rounded to 2 decimals.
    const float sinElevation = single((double{m.UpY} * m.SightY + double{m.UpX} * m.SightX) + double{m.SightZ} * m.UpZ);
    const float elevationRad = arcSinUnchecked(sinElevation);
    m.ElevationText = text(RoundTo2Decimals(checked(elevationRad / m.DegToRad)));

    // 10. Azimuth from north, 0 to 180 degrees, using the elevation as shown.
    //     Almost due south (north) the rounded elevation can push the cosine to
    //     or past -1 (+1): the azimuth is then 180 (0) degrees.
    const double shownElevationRad = checked(TextToNumber(m.ElevationText) * m.DegToRad);
    const float cosAzimuth =
        single(((double{m.NorthY} * m.SightY + double{m.NorthX} * m.SightX) + double{m.NorthZ} * m.SightZ) /
               std::cos(shownElevationRad));
    float azimuthRad = 0;
    if (cosAzimuth <= -1)
        azimuthRad = SinglePi;
    else if (cosAzimuth < 1)
        azimuthRad = arcCosUnchecked(cosAzimuth);
    m.AzimuthText = text(azimuthRad / m.DegToRad);

    // 11. A satellite west of Greenwich is taken to lie west of the station.
    const double azimuthDeg =
        checked(sat() < 0 ? FullTurnDeg - TextToNumber(m.AzimuthText) : TextToNumber(m.AzimuthText));
    if (details)
        details->geographicAzimuthDeg = azimuthDeg;

    // 12. Magnetic azimuth: the correction back in degrees, not brought into 0..360.
    m.AzimuthText = text(RoundTo2Decimals(checked(azimuthDeg + m.MagneticCorrection / m.DegToRad)));
}
