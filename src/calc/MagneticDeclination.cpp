#include "MagneticDeclination.h"

#include "NumberText.h"
#include "ProgramFiles.h"
#include "VistarelError.h"

#include <GeographicLib/MagneticModel.hpp>

#include <QFile>
#include <QFileInfo>
#include <QtEndian>

#include <cmath>
#include <cstdint>
#include <exception>
#include <numbers>

namespace {

const QString ModelFileName = QStringLiteral("wmm2025");
const QString ModelFolder = QStringLiteral("magnetic");
constexpr double DegPerRad = 180 / std::numbers::pi;
constexpr double SeaLevelHeightM = 0;

const QDate FirstDay(2025, 1, 1);
const QDate LastDay(2029, 12, 31);

// Bounds of what this program reads: the WMM has degree 12 and 2 coefficient
// sets (2.7 kB); a file much larger, or a header claiming a much higher
// degree, would make GeographicLib allocate and read for nothing.
constexpr qint64 MaxDescriptionBytes = 16 * 1024;
constexpr qint64 MaxCoefficientBytes = 1024 * 1024;
constexpr std::int32_t MaxDegree = 100;
constexpr int MaxCoefficientSets = 8;
constexpr qint64 IdentifierBytes = 8;
constexpr qsizetype MaxReasonLength = 200;

// A reason taken from a file or a library, fit to be shown: printable
// characters only (no terminal controls, no bidirectional marks), cut short.
QString printable(const QString& text)
{
    QString clean;
    for (const QChar c : text) {
        const QChar::Category category = c.category();
        if (category == QChar::Other_Control || category == QChar::Other_Format || category == QChar::Other_NotAssigned)
            clean += QLatin1Char(' ');
        else
            clean += c;
    }
    clean = clean.simplified();
    if (clean.size() > MaxReasonLength)
        clean = clean.left(MaxReasonLength) + QStringLiteral("…");
    return clean;
}

// The number of a "Key value" line of the description, or fallback when absent.
int descriptionNumber(const QByteArray& description, const QByteArray& key, int fallback)
{
    for (const QByteArray& line : description.split('\n')) {
        const QList<QByteArray> words = line.simplified().split(' ');
        if (words.size() == 2 && words[0] == key) {
            bool ok = false;
            const int value = words[1].toInt(&ok);
            if (!ok)
                throw VistarelError(QStringLiteral("%1 illisible").arg(QString::fromLatin1(key)));
            return value;
        }
    }
    return fallback;
}

QByteArray readBoundedFile(const QString& path, qint64 maxBytes)
{
    const QFileInfo info(path);
    if (!info.exists())
        throw VistarelError(QStringLiteral("fichier %1 absent").arg(info.fileName()));
    // No device, FIFO or folder: their "size" says nothing of what a read gives.
    if (!info.isFile())
        throw VistarelError(QStringLiteral("%1 n'est pas un fichier ordinaire").arg(info.fileName()));
    if (info.size() > maxBytes)
        throw VistarelError(QStringLiteral("%1 est trop grand").arg(info.fileName()));
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        throw VistarelError(QStringLiteral("%1 ne peut pas être lu").arg(info.fileName()));
    QByteArray bytes = file.read(maxBytes + 1);
    if (bytes.size() > maxBytes)
        throw VistarelError(QStringLiteral("%1 est trop grand").arg(info.fileName()));
    return bytes;
}

// The coefficient file: an identifier, then for each set the degree N and
// order M (32-bit little-endian integers) and (M+1)(2N-M+2)/2 cosine and
// M(2N-M+1)/2 sine coefficients (doubles). Checked whole before GeographicLib
// sizes anything from its header.
void checkCoefficients(const QByteArray& bytes, int sets)
{
    const auto damaged = [] { return VistarelError(QStringLiteral("coefficients endommagés")); };
    qint64 at = IdentifierBytes;
    for (int set = 0; set < sets; ++set) {
        if (at + 8 > bytes.size())
            throw damaged();
        const auto degree = qFromLittleEndian<std::int32_t>(bytes.constData() + at);
        const auto order = qFromLittleEndian<std::int32_t>(bytes.constData() + at + 4);
        if (degree < -1 || degree > MaxDegree || order < -1 || order > degree)
            throw VistarelError(QStringLiteral("degré %1 et ordre %2 hors limites").arg(degree).arg(order));
        const qint64 n = degree;
        const qint64 m = order;
        const qint64 count = (m + 1) * (2 * n - m + 2) / 2 + m * (2 * n - m + 1) / 2;
        at += 8 + count * qint64(sizeof(double));
    }
    if (at != bytes.size())
        throw damaged();
}

void checkModelFiles(const QString& folder)
{
    const QString base = folder + QLatin1Char('/') + ModelFileName + QStringLiteral(".wmm");
    const QByteArray description = readBoundedFile(base, MaxDescriptionBytes);
    const int models = descriptionNumber(description, "NumModels", 1);
    const int constants = descriptionNumber(description, "NumConstants", 0);
    if (models < 1 || constants < 0 || constants > 1 || models + 1 + constants > MaxCoefficientSets)
        throw VistarelError(QStringLiteral("en-tête hors limites"));
    checkCoefficients(readBoundedFile(base + QStringLiteral(".cof"), MaxCoefficientBytes), models + 1 + constants);
}

} // namespace

QString WorldMagneticModel::defaultFolder()
{
    return locateProgramFile(ModelFolder);
}

WorldMagneticModel::WorldMagneticModel(const QString& folder)
{
    QString reason;
    try {
        checkModelFiles(folder);
        m_model = std::make_unique<GeographicLib::MagneticModel>(ModelFileName.toStdString(), narrowFileName(folder));
        return;
    } catch (const VistarelError& e) {
        reason = e.message();
    } catch (const std::exception& e) {
        reason = QString::fromUtf8(e.what());
    }
    throw VistarelError(QStringLiteral("Le modèle magnétique WMM2025 est absent ou illisible dans « %1 » (%2).")
                            .arg(printable(folder), printable(reason)));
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

QString dateText(QDate date)
{
    return date.toString(QStringLiteral("dd/MM/yyyy"));
}

QString outsidePeriodWarning(QDate date)
{
    return QStringLiteral("Attention : le %1 est hors de la période du modèle WMM2025 (2025 à 2029), "
                          "la déclinaison est extrapolée et peut être moins juste.")
        .arg(dateText(date));
}

QString headingToolTip(double geographicAzimuthDeg, const Declination& declination, const QString& sunSentence)
{
    QStringList lines{QStringLiteral("Azimut géographique (par rapport au nord vrai) : %1 degrés")
                          .arg(azimuthToText(geographicAzimuthDeg))};
    if (declination.status == Declination::Status::ModelMissing) {
        lines << QStringLiteral("Modèle magnétique WMM2025 absent : la case donne l'azimut géographique, "
                                "pas celui d'une boussole.");
    } else {
        const double shownDeg = roundTo2Decimals(declination.deg);
        lines << QStringLiteral("Déclinaison magnétique le %1 : %2 degrés %3 (modèle WMM2025), "
                                "déjà retranchée de l'azimut à lire sur la boussole")
                     .arg(dateText(declination.date), numberToText(std::fabs(shownDeg)),
                          shownDeg < 0 ? QStringLiteral("Ouest") : QStringLiteral("Est"));
        if (declination.status == Declination::Status::OutsidePeriod)
            lines << outsidePeriodWarning(declination.date);
    }
    if (!sunSentence.isEmpty())
        lines << sunSentence;
    return lines.join(QLatin1Char('\n'));
}
