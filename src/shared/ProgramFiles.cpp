#include "ProgramFiles.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QStringList>

QString locateProgramFile(const QString& relativePath)
{
    const QString programDir = QCoreApplication::applicationDirPath();
    const QStringList candidates{programDir + QLatin1Char('/') + relativePath,
                                 QDir::cleanPath(programDir + QStringLiteral("/../share/vistarel/") + relativePath)};
    for (const QString& candidate : candidates) {
        if (QFileInfo::exists(candidate))
            return candidate;
    }
    return candidates.front();
}
