#pragma once

// Dish pointing for a geostationary satellite.
//
// Inputs are Module1's LatitudeText, LongitudeText and SatPositionText, in
// degrees (north and east positive) in the user's number format; they are turned
// into radians in place. Results go to DistanceText (km), ElevationText and
// AzimuthText (magnetic azimuth, degrees), at most 2 decimals each.
//
// Model: a spherical Earth of radius 6378 km, the station on its surface, the
// satellite in the equatorial plane 42164.16 km from the centre. The azimuth is
// mirrored to the west of south when the satellite lies west of the station's
// meridian, then shifted by a correction of 0.4 degree per degree of station
// longitude plus 1.65 degrees (Module1's MagneticCorrection) and brought into
// [0, 360).
//
// Throws VistarelError, before anything is written, when an input is not a
// number or out of its range (latitude in [-90, 90], longitudes in [-180, 180]);
// and when a step raises an invalid operation, a division by zero or an
// overflow (a store too large for single precision included), in which case
// what was written before the failing step stays.

#include "NumberText.h"

#include <QString>

struct PointingDetails {
    // True azimuth in degrees, in [0, 360], after the east-west mirror and
    // before the magnetic correction, not rounded.
    double geographicAzimuthDeg = 0;
};

void ComputeDishPointing(PointingDetails* details = nullptr);

// The three inputs, each with its range: latitude in [-90, 90] degrees,
// longitude and satellite position in [-180, 180].
enum class PointingInput { Latitude, Longitude, SatellitePosition };

// "latitude", "longitude", "position du satellite": the input as messages name it.
QString pointingInputName(PointingInput input);

// Reads an input in degrees in the user's format. Throws VistarelError naming
// the input and the text when the text is empty, not a number, too large for a
// double or out of the input's range ("La latitude « 91 » doit être comprise
// entre -90 et 90 degrés.").
double readPointingInput(PointingInput input, const QString& text,
                         const NumberFormat& format = NumberFormat::current());

// An azimuth in [0, 360] degrees as the results show it: rounded to 2 decimals,
// 360 written as 0.
QString AzimuthToText(double azimuthDeg, const NumberFormat& format = NumberFormat::current());

// Arcsine and arccosine in radians of a single-precision x with |x| < 1,
// rounded to single precision. |x| = 1 divides by zero, |x| > 1 is an invalid
// operation; both throw VistarelError.
float ArcSin(float x);
float ArcCos(float x);
