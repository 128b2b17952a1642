#pragma once

#include <QDate>
#include <QString>

#include <memory>

namespace GeographicLib {
class MagneticModel;
}

// The World Magnetic Model 2025 (NOAA NCEI and the British Geological Survey),
// read by GeographicLib from the two files the build writes: wmm2025.wmm and
// wmm2025.wmm.cof, in the folder "magnetic" beside the program, or in
// ../share/vistarel/magnetic once installed.
class WorldMagneticModel {
public:
    // Where the program finds the model's folder (which may not exist).
    static QString defaultFolder();

    // Reads the model; throws VistarelError (French, GeographicLib's reason
    // after it) when its files are missing or damaged.
    explicit WorldMagneticModel(const QString& folder = defaultFolder());
    ~WorldMagneticModel();
    WorldMagneticModel(const WorldMagneticModel&) = delete;
    WorldMagneticModel& operator=(const WorldMagneticModel&) = delete;

    // The model's period: 2025-01-01 to 2029-12-31.
    static bool covers(QDate date);
    // The date as a year with its fraction: the start of the day.
    static double fractionalYear(QDate date);

    // Field in nT: east, north and up components at latitude and longitude
    // (degrees, WGS84), height above the ellipsoid (m), year with fraction.
    struct Field {
        double eastNt = 0;
        double northNt = 0;
        double upNt = 0;
    };
    Field field(double latitudeDeg, double longitudeDeg, double heightM, double year) const;

    // Declination in degrees in (-180, 180], east positive, at height 0 above
    // the ellipsoid (within 60 m of sea level in metropolitan France). Throws
    // VistarelError for a date outside covers().
    double declinationDeg(double latitudeDeg, double longitudeDeg, QDate date) const;

private:
    std::unique_ptr<GeographicLib::MagneticModel> m_model;
};

// A declination at a station on a date and the azimuth a compass shows for a
// geographic azimuth, or why there is none.
struct CompassReading {
    enum class Status { Ok, OutsidePeriod, ModelMissing };
    Status status = Status::ModelMissing;
    double declinationDeg = 0;    // east positive
    double compassAzimuthDeg = 0; // geographic azimuth minus declination, in [0, 360)
    QString problem;              // French, for ModelMissing
};

CompassReading readCompass(double latitudeDeg, double longitudeDeg, double geographicAzimuthDeg, QDate date,
                           const QString& modelFolder = WorldMagneticModel::defaultFolder());

// The result window's tooltip on the magnetic azimuth: the geographic azimuth,
// the declination on the date at the station and the compass azimuth, naming
// the model and the date; or why the declination is not given.
QString compassToolTip(double latitudeDeg, double longitudeDeg, double geographicAzimuthDeg, QDate date,
                       const QString& modelFolder = WorldMagneticModel::defaultFolder());
