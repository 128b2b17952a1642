#pragma once

#include <QString>

#include <cstdint>
#include <vector>

// The values shared by the windows, the database access and the calculation.
// There is exactly one instance for the whole run (module1()); the windows are
// rebuilt at every load, so anything that must survive a load lives here.
struct Module1 {
    // Scale factors in percent, computed once when the backdrop loads:
    // screen height in twips / 93 and screen width in twips / 120. 0 until then.
    double HeightScale = 0;
    double WidthScale = 0;

    // Design geometry of the window captured last, one element per control in
    // the window's enumeration order (twips; font sizes in whole points).
    std::int16_t ControlCount = 0;
    std::vector<std::int32_t> LayoutTop;
    std::vector<std::int32_t> LayoutLeft;
    std::vector<std::int32_t> LayoutHeight;
    std::vector<std::int32_t> LayoutWidth;
    std::vector<std::int32_t> LayoutFontSize;

    // The open city database (its file path, empty while closed) and the
    // query that is running (its text, empty between queries).
    QString CitiesDb;
    QString CurrentRecordset;

    // Department of the last city query; the chosen city row, then its name.
    QString DepartmentCode;
    QString SelectedCity;

    double CityChosen = 0; // 0 after each load of the main window, 1 once a city is chosen
    double Hemisphere = 0; // 2 after each load of the main window; 1 while "NORD" is marked

    // Inputs of the calculation in degrees (north and east positive), in the
    // user's number format; the calculation turns them into radians in place.
    QString LatitudeText;
    QString LongitudeText;
    QString SatPositionText;

    // Results: distance in km, elevation and magnetic azimuth in degrees,
    // at most 2 decimals.
    QString DistanceText;
    QString ElevationText;
    QString AzimuthText;

    double DegToRad = 0;          // single-precision pi / 180
    float MagneticCorrection = 0; // radians

    // Working values of the calculation, kept until the next call (km, or unit
    // vectors in the Earth-centred frame: X to 0N 0E, Y to 0N 90E, Z to the pole).
    float StationX = 0, StationY = 0, StationZ = 0;
    float SatelliteX = 0, SatelliteY = 0, SatelliteZ = 0;
    float SightX = 0, SightY = 0, SightZ = 0;
    float NorthX = 0, NorthY = 0, NorthZ = 0;
    float UpX = 0, UpY = 0, UpZ = 0;
};

Module1& module1();

// Puts every shared value back to its start-of-run state (tests use it).
void resetModule1();
