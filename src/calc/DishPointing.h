#pragma once

// Dish pointing for a geostationary satellite.
//
// computeDishPointing takes the three inputs as numbers, in degrees (north and
// east positive), and returns distance (km), elevation and the azimuth from the
// caller's north (degrees), rounded to 2 decimals each, as numbers and as the
// texts the result window shows, in the format given. It touches no shared
// state: the windows and the calculator call it alike.
//
// Model: a spherical Earth of radius 6378 km, the station on its surface, the
// satellite in the equatorial plane 42164.16 km from the centre. The azimuth is
// mirrored to the west of south when the satellite lies west of the station's
// meridian; the azimuth shown is then measured from the north the caller gives
// (MagneticNorth) and brought into [0, 360).
//
// Throws VistarelError when an input is not a number or out of its range
// (latitude in [-90, 90], longitudes in [-180, 180]); when the satellite
// stands straight above the station or straight below it (a station on the
// equator at the satellite's longitude, or at the opposite one), which the
// message says in words; and when a step raises an invalid operation, a
// division by zero or an overflow (a store too large for single precision
// included).

#include "NumberText.h"

#include <QString>

// What the azimuth shown is measured from.
struct MagneticNorth {
    enum class Kind {
        // A compass's north today: the geographic azimuth minus the
        // declination (degrees, east positive) at the station.
        Compass,
        // The fixed correction (--correction-fixe), 0.4 degree per degree of
        // station longitude plus 1.65 degrees added whatever the date
        // (fixedCorrectionRad): magnetic north as it lay in France decades
        // ago, 3.5 to 9 degrees off a compass today.
        FixedCorrection,
        // True north, for want of a magnetic model: the azimuth is then the
        // geographic azimuth and must be said to be so.
        TrueNorth,
    };
    Kind kind = Kind::TrueNorth;
    double declinationDeg = 0; // for Compass

    static MagneticNorth compass(double declinationDeg) { return {Kind::Compass, declinationDeg}; }
    static MagneticNorth fixedCorrection() { return {Kind::FixedCorrection, 0}; }
    static MagneticNorth trueNorth() { return {Kind::TrueNorth, 0}; }
};

// The three inputs in degrees, north and east positive: the latitude within
// ±90, the longitude and the satellite's position within ±180
// (pointingInputLimitDeg). The windows and the calculator read them from the
// user's texts with readPointingInput.
struct PointingInputs {
    double latitudeDeg = 0;
    double longitudeDeg = 0;
    double satelliteDeg = 0;
};

// What the calculation finds, and the working values it keeps on the way: the
// design's single-precision values, km for positions, unit vectors in the
// Earth-centred frame (X to 0N 0E, Y to 0N 90E, Z to the pole).
struct DishPointing {
    // The inputs in radians as the calculation writes them (15 significant
    // digits, the user's format); the angles are read back from these texts.
    QString latitudeRadText, longitudeRadText, satelliteRadText;
    QString distanceText;  // km, rounded to 2 decimals
    QString elevationText; // degrees, rounded to 2 decimals
    QString azimuthText;   // degrees from the caller's north, in [0, 360), rounded to 2 decimals
    // The same results as numbers, the values the texts show (read back from
    // them, as the steps after each one read it).
    double distanceKm = 0;
    double elevationDeg = 0;
    double azimuthDeg = 0;

    // The inputs as read, in degrees.
    double latitudeDeg = 0, longitudeDeg = 0, satelliteDeg = 0;
    // True azimuth in degrees, in [0, 360], after the east-west mirror, not rounded.
    double geographicAzimuthDeg = 0;

    // The design's single-precision working values (MagneticCorrection,
    // StationX … UpZ there): the fixed correction in radians, then km and
    // unit vectors.
    float fixedCorrectionRad = 0;
    float stationX = 0, stationY = 0, stationZ = 0;
    float satelliteX = 0, satelliteY = 0, satelliteZ = 0;
    float sightX = 0, sightY = 0, sightZ = 0;
    float northX = 0, northY = 0, northZ = 0;
    float upX = 0, upY = 0, upZ = 0;
};

// partial, when given, receives on a throw what the steps before the failing
// one found (the differential test compares those too); untouched otherwise.
DishPointing computeDishPointing(const PointingInputs& inputs, const MagneticNorth& north,
                                 const NumberFormat& format = NumberFormat::current(), DishPointing* partial = nullptr);

// The LNB's skew in degrees, in [-90, 90]: how far to turn the LNB about the
// dish's axis so that it lines up with the satellite's polarisation. Negative:
// anticlockwise seen from behind the dish (a satellite east of the station, in
// the northern hemisphere), positive: clockwise. On the equator, ±90, or 0
// right under the satellite.
double lnbSkewDeg(double latitudeDeg, double longitudeDeg, double satelliteDeg);

// The three inputs, each with its range: latitude in [-90, 90] degrees,
// longitude and satellite position in [-180, 180].
enum class PointingInput { Latitude, Longitude, SatellitePosition };

// "latitude", "longitude", "position du satellite": the input as messages name it.
QString pointingInputName(PointingInput input);

// The input's range is [-limit, limit] degrees: 90 for the latitude, 180 for the others.
double pointingInputLimitDeg(PointingInput input);

// Reads an input in degrees in the user's format. Throws VistarelError naming
// the input and the text when the text is empty, not a number, too large for a
// double or out of the input's range ("La latitude « 91 » doit être comprise
// entre -90 et 90 degrés.").
double readPointingInput(PointingInput input, const QString& text,
                         const NumberFormat& format = NumberFormat::current());
// Throws VistarelError, as readPointingInput does for its text, when an input
// given as a number is outside its range or not a number.
void checkPointingInput(PointingInput input, double valueDeg, const NumberFormat& format = NumberFormat::current());

// An azimuth in [0, 360] degrees as the results show it: rounded to 2 decimals,
// 360 written as 0; as a number in [0, 360), and as its text.
double shownAzimuthDeg(double azimuthDeg);
QString azimuthToText(double azimuthDeg, const NumberFormat& format = NumberFormat::current());

// Arcsine and arccosine in radians of a single-precision x with |x| < 1,
// rounded to single precision. |x| = 1 divides by zero, |x| > 1 is an invalid
// operation; both throw VistarelError.
float arcSin(float x);
float arcCos(float x);
