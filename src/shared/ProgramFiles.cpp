/*
 * Finds data files shipped with the program, trying beside the executable and then in
 * ../share/vistarel. It also lists the program's own files, which writers can then refuse to
 * replace.
 */
#include "ProgramFiles.h"

#include <QCoreApplication>
#include <QDir>
#include <QDirIterator>
#include <QFileInfo>
#include <QStringList>

QString locateProgramFile(const QString& relativePath)
{
    const QString programDir = QCoreApplication::applicationDirPath();
    const QString installedDir = QDir::cleanPath(programDir + QStringLiteral("/../share/vistarel"));
    const QStringList candidates{programDir + QLatin1Char('/') + relativePath,
                                 installedDir + QLatin1Char('/') + relativePath};
    for (const QString& candidate : candidates) {
        if (QFileInfo::exists(candidate))
            return candidate;
    }
    // Missing: where an installed program looks, once its data folder is there.
    return QFileInfo(installedDir).isDir() ? candidates.back() : candidates.front();
}

QStringList programOwnFiles()
{
    QStringList files{QCoreApplication::applicationFilePath(),
                      locateProgramFile(QString::fromLatin1(DatabaseFileName))};
    for (const char* folder : {ModelFolderName, HelpFolderName}) {
        // Recurses into subfolders, so a file nested under help is listed too.
        QDirIterator shipped(locateProgramFile(QString::fromLatin1(folder)), QDir::Files, QDirIterator::Subdirectories);
        while (shipped.hasNext())
            files << shipped.next();
    }
    return files;
}
