#include "ProgramFiles.h"

#include <QCoreApplication>
#include <QDir>
#include <QDirIterator>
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

QStringList programOwnFiles()
{
    QStringList files{QCoreApplication::applicationFilePath(),
                      locateProgramFile(QString::fromLatin1(DatabaseFileName))};
    for (const char* folder : {ModelFolderName, HelpFolderName}) {
        QDirIterator shipped(locateProgramFile(QString::fromLatin1(folder)), QDir::Files, QDirIterator::Subdirectories);
        while (shipped.hasNext())
            files << shipped.next();
    }
    return files;
}
