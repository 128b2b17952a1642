#include "ModelCopy.h"

#include <QFile>
#include <QtEndian>

namespace {

constexpr int IdentifierBytes = 8;
constexpr int SetHeaderBytes = 8;       // degree and order
constexpr int CoefficientsPerSet = 169; // degree and order 12: 91 cosine and 78 sine terms

QByteArray readAll(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        qFatal("cannot read %s", qPrintable(path));
    return file.readAll();
}

void writeAll(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size())
        qFatal("cannot write %s", qPrintable(path));
}

} // namespace

void writeModelCopy(const QString& folder, const ModelDamage& damage)
{
    const QString source = QStringLiteral(VISTAREL_MAGNETIC_DIR "/wmm2025.wmm");
    const QByteArray shippedDescription = readAll(source);
    const QByteArray shippedCoefficients = readAll(source + QStringLiteral(".cof"));
    QByteArray description = shippedDescription;
    QByteArray coefficients = shippedCoefficients;
    if (!damage.descriptionFrom.isEmpty()) {
        if (!description.contains(damage.descriptionFrom))
            qFatal("the description has no %s", damage.descriptionFrom.constData());
        description.replace(damage.descriptionFrom, damage.descriptionTo);
    }
    if (damage.coefficient > 0) {
        const int index = damage.coefficient - 1;
        const int set = index / CoefficientsPerSet;
        const qsizetype at = IdentifierBytes + (set + 1) * SetHeaderBytes + qsizetype(index) * sizeof(double);
        if (damage.coefficient > LastModelCoefficient || at + qsizetype(sizeof(double)) > coefficients.size())
            qFatal("no coefficient %d", damage.coefficient);
        qToLittleEndian(damage.value, coefficients.data() + at);
    }
    // A damage that writes what was there would test the intact model.
    const bool damaged = damage.coefficient > 0 || !damage.descriptionFrom.isEmpty();
    if (damaged && description == shippedDescription && coefficients == shippedCoefficients)
        qFatal("the damage leaves the model as built");
    writeAll(folder + QStringLiteral("/wmm2025.wmm"), description);
    writeAll(folder + QStringLiteral("/wmm2025.wmm.cof"), coefficients);
}
