#pragma once

#include "DishPointing.h"

#include <QDate>
#include <QString>

#include <memory>
#include <optional>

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

    // Reads the model; throws VistarelError (French, naming the file and what
    // is wrong with it, in printable characters) when its files are missing,
    // are not regular files, are larger than a model of this kind can be, or
    // are damaged: a layout GeographicLib refuses, values it takes but no
    // model of the Earth has, or any byte that differs from the files the
    // program was built with (MagneticModelFiles.h).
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
    // the ellipsoid (within 60 m of sea level in metropolitan France). Outside
    // covers() the model is extrapolated, less and less reliably.
    double declinationDeg(double latitudeDeg, double longitudeDeg, QDate date) const;

private:
    std::unique_ptr<GeographicLib::MagneticModel> m_model;
};

// The model as a run keeps it: its files are read at the first use, once,
// whether they are found or not.
class MagneticModelOnce {
public:
    explicit MagneticModelOnce(QString folder = WorldMagneticModel::defaultFolder());
    ~MagneticModelOnce();

    // The model, or nullptr when it is missing or damaged; problem() says why.
    const WorldMagneticModel* model();
    const QString& problem();

private:
    void read();

    QString m_folder;
    bool m_read = false;
    std::unique_ptr<WorldMagneticModel> m_model;
    QString m_problem;
};

// The declination at a station on a date, or why there is none.
struct Declination {
    enum class Status {
        Ok,
        OutsidePeriod, // computed all the same, by extrapolating the model
        ModelMissing,
    };
    Status status = Status::ModelMissing;
    double deg = 0; // east positive, for Ok and OutsidePeriod
    QDate date;
    QString problem; // French, for ModelMissing

    // What the shown azimuth is measured from: the compass's north, or true
    // north when there is no model.
    MagneticNorth north() const;
};

Declination declinationAt(MagneticModelOnce& model, double latitudeDeg, double longitudeDeg, QDate date);
