#include "MagneticDeclination.h"

#include "MagneticModelFiles.h"
#include "ProgramFiles.h"
#include "VistarelError.h"

#include <GeographicLib/MagneticModel.hpp>

#include <cmath>
#include <exception>
#include <numbers>

namespace {

const QString ModelFileName = QStringLiteral("wmm2025");
const QString ModelFolder = QStringLiteral("magnetic");
constexpr double DegPerRad = 180 / std::numbers::pi;
constexpr double SeaLevelHeightM = 0;

const QDate FirstDay(2025, 1, 1);
const QDate LastDay(2029, 12, 31);

// Where a freshly read model is tried once: Paris.
constexpr struct {
    double latitudeDeg;
    double longitudeDeg;
} KnownPlace{48.85, 2.35};

} // namespace

QString WorldMagneticModel::defaultFolder()
{
    return locateProgramFile(ModelFolder);
}

WorldMagneticModel::WorldMagneticModel(const QString& folder)
{
    QString reason;
    try {
        const ModelFileBytes files = checkModelFiles(folder, ModelFileName);
        m_model = std::make_unique<GeographicLib::MagneticModel>(ModelFileName.toStdString(), narrowFileName(folder));
        checkKnownDeclination(ModelFileName + QStringLiteral(".wmm.cof"),
                              declinationDeg(KnownPlace.latitudeDeg, KnownPlace.longitudeDeg, FirstDay));
        // Last, so that a damage the checks above can name is named: what
        // passes them may still be a model other than this program's.
        checkShippedModel(ModelFileName, files);
        return;
    } catch (const VistarelError& e) {
        reason = e.message();
    } catch (const std::exception& e) {
        reason = frenchModelReason(e.what());
    }
    throw VistarelError(QStringLiteral("Le modèle magnétique WMM2025 est absent ou illisible dans « %1 » (%2).")
                            .arg(shownReason(folder), shownReason(reason)));
}

WorldMagneticModel::~WorldMagneticModel() = default;

bool WorldMagneticModel::covers(QDate date)
{
    return date >= FirstDay && date <= LastDay;
}

double WorldMagneticModel::fractionalYear(QDate date)
{
    return date.year() + (date.dayOfYear() - 1) / static_cast<double>(date.daysInYear());
}

WorldMagneticModel::Field WorldMagneticModel::field(double latitudeDeg, double longitudeDeg, double heightM,
                                                    double year) const
{
    Field f;
    (*m_model)(year, latitudeDeg, longitudeDeg, heightM, f.eastNt, f.northNt, f.upNt);
    return f;
}

double WorldMagneticModel::declinationDeg(double latitudeDeg, double longitudeDeg, QDate date) const
{
    const Field f = field(latitudeDeg, longitudeDeg, SeaLevelHeightM, fractionalYear(date));
    return std::atan2(f.eastNt, f.northNt) * DegPerRad;
}

MagneticModelOnce::MagneticModelOnce(QString folder) : m_folder(std::move(folder)) {}

MagneticModelOnce::~MagneticModelOnce() = default;

void MagneticModelOnce::read()
{
    if (m_read)
        return;
    m_read = true;
    try {
        m_model = std::make_unique<WorldMagneticModel>(m_folder);
    } catch (const VistarelError& e) {
        m_problem = e.message();
    }
}

const WorldMagneticModel* MagneticModelOnce::model()
{
    read();
    return m_model.get();
}

const QString& MagneticModelOnce::problem()
{
    read();
    return m_problem;
}

MagneticNorth Declination::north() const
{
    if (status == Status::ModelMissing)
        return MagneticNorth::trueNorth();
    return MagneticNorth::compass(deg);
}

Declination declinationAt(MagneticModelOnce& model, double latitudeDeg, double longitudeDeg, QDate date)
{
    Declination d;
    d.date = date;
    const WorldMagneticModel* wmm = model.model();
    if (!wmm) {
        d.status = Declination::Status::ModelMissing;
        d.problem = model.problem();
        return d;
    }
    d.deg = wmm->declinationDeg(latitudeDeg, longitudeDeg, date);
    d.status = WorldMagneticModel::covers(date) ? Declination::Status::Ok : Declination::Status::OutsidePeriod;
    return d;
}
