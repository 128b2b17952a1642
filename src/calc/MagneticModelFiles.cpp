#include "MagneticModelFiles.h"

#include "PrintableText.h"
#include "VistarelError.h"

#include <QCryptographicHash>
#include <QFile>
#include <QFileInfo>
#include <QtEndian>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <optional>

namespace {

// Bounds of what this program reads: the WMM has degree 12 and 2 coefficient
// sets (2.7 kB); a file much larger, or a header claiming a much higher
// degree, would make GeographicLib allocate and read for nothing.
constexpr qint64 MaxDescriptionBytes = 16 * 1024;
constexpr qint64 MaxCoefficientBytes = 1024 * 1024;
constexpr std::int32_t MaxDegree = 100;
constexpr int MaxCoefficientSets = 8;
constexpr qint64 IdentifierBytes = 8;
constexpr qsizetype MaxReasonLength = 200;

// The largest Gauss coefficient of the Earth's field, the dipole's g10, has
// stayed near -30,000 nT for centuries; the yearly changes are below 100 nT.
// A coefficient of 100,000 nT or more is no model of this planet.
constexpr double MaxCoefficientNt = 100000;
// The models' reference radius, 6371.2 km; GeographicLib accepts any positive
// finite value, and 1e308 makes every field infinite.
constexpr double MinRadiusM = 6300000;
constexpr double MaxRadiusM = 6400000;
// The epoch as a year: a model of this program's time.
constexpr double MinEpochYear = 1900;
constexpr double MaxEpochYear = 2100;
// Magnetic declination in France: 0 to 4 degrees east in 2025, within 25
// degrees since 1600.
constexpr double MaxKnownDeclinationDeg = 30;

// White space as GeographicLib's descriptions know it: " \t\n\v\f\r".
bool isDescriptionSpace(char c)
{
    return c == ' ' || (c >= '\t' && c <= '\r');
}

int descriptionInteger(const QString& fileName, const QByteArray& description, const QByteArray& key, int fallback)
{
    const std::optional<QByteArray> value = modelDescriptionValue(description, key);
    if (!value)
        return fallback;
    bool ok = false;
    const int number = value->toInt(&ok);
    if (!ok)
        throw VistarelError(QStringLiteral("%1 : %2 illisible").arg(fileName, QString::fromLatin1(key)));
    return number;
}

// A number of the description that must lie in [min, max]; absent, when allowed.
void checkDescriptionNumber(const QString& fileName, const QByteArray& description, const QByteArray& key, double min,
                            double max, bool required, const QString& what)
{
    const std::optional<QByteArray> value = modelDescriptionValue(description, key);
    if (!value) {
        if (required)
            throw VistarelError(QStringLiteral("%1 : %2 manque").arg(fileName, what));
        return;
    }
    bool ok = false;
    const double number = value->toDouble(&ok);
    if (!ok || !(number >= min && number <= max))
        throw VistarelError(QStringLiteral("%1 : %2 est invraisemblable, %3")
                                .arg(fileName, what, shownReason(QString::fromLatin1(*value))));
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
// M(2N-M+1)/2 sine coefficients (little-endian doubles, nT or nT a year).
// Checked whole before GeographicLib sizes anything from its header.
void checkCoefficients(const QString& fileName, const QByteArray& bytes, int sets)
{
    const auto damaged = [&fileName] {
        return VistarelError(QStringLiteral("%1 : coefficients endommagés").arg(fileName));
    };
    qint64 at = IdentifierBytes;
    qint64 index = 0; // counted from 1 over all sets, as a message names it
    for (int set = 0; set < sets; ++set) {
        if (at + 8 > bytes.size())
            throw damaged();
        const auto degree = qFromLittleEndian<std::int32_t>(bytes.constData() + at);
        const auto order = qFromLittleEndian<std::int32_t>(bytes.constData() + at + 4);
        if (degree < -1 || degree > MaxDegree || order < -1 || order > degree)
            throw VistarelError(
                QStringLiteral("%1 : degré %2 et ordre %3 hors limites").arg(fileName).arg(degree).arg(order));
        const qint64 n = degree;
        const qint64 m = order;
        const qint64 count = (m + 1) * (2 * n - m + 2) / 2 + m * (2 * n - m + 1) / 2;
        at += 8;
        if (at + count * qint64(sizeof(double)) > bytes.size())
            throw damaged();
        for (qint64 i = 0; i < count; ++i, at += qint64(sizeof(double))) {
            ++index;
            const double value = qFromLittleEndian<double>(bytes.constData() + at);
            if (!std::isfinite(value))
                throw VistarelError(QStringLiteral("%1 : coefficient n° %2 non fini").arg(fileName).arg(index));
            if (std::fabs(value) >= MaxCoefficientNt)
                throw VistarelError(QStringLiteral("%1 : coefficient n° %2 invraisemblable, %3 nT")
                                        .arg(fileName)
                                        .arg(index)
                                        .arg(value, 0, 'g', 3));
        }
    }
    if (at != bytes.size())
        throw damaged();
}

} // namespace

ModelFileBytes checkModelFiles(const QString& folder, const QString& name)
{
    const QString descriptionName = name + QStringLiteral(".wmm");
    const QString coefficientsName = descriptionName + QStringLiteral(".cof");
    ModelFileBytes files;
    files.description = readBoundedFile(folder + QLatin1Char('/') + descriptionName, MaxDescriptionBytes);
    const QByteArray& description = files.description;
    const int models = descriptionInteger(descriptionName, description, "NumModels", 1);
    const int constants = descriptionInteger(descriptionName, description, "NumConstants", 0);
    if (models < 1 || constants < 0 || constants > 1 || models + 1 + constants > MaxCoefficientSets)
        throw VistarelError(QStringLiteral("%1 : en-tête hors limites").arg(descriptionName));
    checkDescriptionNumber(descriptionName, description, "Radius", MinRadiusM, MaxRadiusM, false,
                           QStringLiteral("le rayon de référence"));
    checkDescriptionNumber(descriptionName, description, "Epoch", MinEpochYear, MaxEpochYear, true,
                           QStringLiteral("l'époque"));
    files.coefficients = readBoundedFile(folder + QLatin1Char('/') + coefficientsName, MaxCoefficientBytes);
    checkCoefficients(coefficientsName, files.coefficients, models + 1 + constants);
    return files;
}

void checkShippedModel(const QString& name, const ModelFileBytes& files)
{
    const auto checkFile = [](const QString& fileName, const QByteArray& bytes, const char* shippedSha256) {
        if (QCryptographicHash::hash(bytes, QCryptographicHash::Sha256).toHex() != QByteArrayView(shippedSha256))
            throw VistarelError(QStringLiteral("%1 ne correspond pas au modèle livré avec le programme").arg(fileName));
    };
    checkFile(name + QStringLiteral(".wmm"), files.description, ShippedDescriptionSha256);
    checkFile(name + QStringLiteral(".wmm.cof"), files.coefficients, ShippedCoefficientsSha256);
}

std::optional<QByteArray> modelDescriptionValue(const QByteArray& description, const QByteArray& key)
{
    std::optional<QByteArray> value;
    const QList<QByteArray> lines = description.split('\n');
    for (qsizetype i = 1; i < lines.size(); ++i) {
        const qsizetype comment = lines[i].indexOf('#');
        const QByteArray line = (comment < 0 ? lines[i] : lines[i].left(comment)).trimmed();
        const auto keyEnd = std::find_if(line.begin(), line.end(), isDescriptionSpace);
        if (line.isEmpty() || QByteArrayView(line.begin(), keyEnd) != key)
            continue;
        value = QByteArray(keyEnd, line.end() - keyEnd).trimmed();
    }
    return value;
}

void checkKnownDeclination(const QString& name, double declinationDeg)
{
    if (!(std::fabs(declinationDeg) <= MaxKnownDeclinationDeg))
        throw VistarelError(QStringLiteral("%1 donne à Paris une déclinaison invraisemblable, %2 degrés")
                                .arg(name)
                                .arg(declinationDeg, 0, 'g', 4));
}

QString frenchModelReason(const std::string& what)
{
    // GeographicLib's messages for the files it refuses, the beginning of each.
    static const struct {
        const char* english;
        const char* french;
    } Known[] = {
        {"Cannot open", "un fichier du modèle ne peut pas être ouvert"},
        {"Error opening", "le fichier des coefficients ne peut pas être ouvert"},
        {"No header in", "le fichier des coefficients n'a pas d'en-tête"},
        {"ID mismatch", "les identifiants des deux fichiers diffèrent"},
        {"A degree 0 term is not permitted", "un coefficient de degré 0 n'est pas permis"},
        {"Extra data in", "le fichier des coefficients a des données en trop"},
        {"Unknown version in", "version de fichier inconnue"},
        {"Only linear models are supported", "seuls les modèles linéaires sont pris en charge"},
        {"Unknown normalization", "normalisation inconnue"},
        {"Only little-endian ordering is supported", "seul l'ordre d'octets petit-boutiste est pris en charge"},
        {"Unknown byte ordering", "ordre d'octets inconnu"},
        {"Reference radius must be positive", "le rayon de référence doit être positif"},
        {"Epoch time not defined", "l'époque du modèle n'est pas définie"},
        {"Min time exceeds max time", "la date de début dépasse la date de fin"},
        {"Min height exceeds max height", "l'altitude minimale dépasse l'altitude maximale"},
        {"Invalid ID", "identifiant invalide"},
        {"NumModels must be positive", "le nombre de modèles doit être positif"},
        {"NumConstants must be 0 or 1", "le nombre de termes constants doit être 0 ou 1"},
        {"DeltaEpoch must be positive", "l'intervalle entre les époques doit être positif"},
        {"Bad degree and order", "degré et ordre invalides"},
    };
    for (const auto& known : Known) {
        if (what.rfind(known.english, 0) == 0)
            return QString::fromUtf8(known.french);
    }
    // The description's first line, which names the file before the words.
    if (what.find("does not contain WMMF-n signature") != std::string::npos)
        return QStringLiteral("la description ne commence pas par la signature WMMF");
    return QStringLiteral("erreur de lecture non répertoriée, GeographicLib dit : « %1 »")
        .arg(shownReason(QString::fromUtf8(what)));
}

QString shownReason(const QString& text)
{
    return quotedText(text.simplified(), MaxReasonLength);
}
