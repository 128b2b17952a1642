/*
 * Writes a byte buffer to a file on Windows and explains each failure in French. writeWholeFile
 * returns an empty string on success, or the reason it refused or failed. It first refuses an
 * empty path, a Windows device name, a missing folder or dangling link, a folder, a non-regular
 * file, any of keptFiles, or a read-only file. It then writes through QSaveFile. lastErrorReason
 * depends on GetLastError having been cleared just before the open.
 */
#include "WholeFile.h"

#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSaveFile>

#include <windows.h>

namespace {

// Names Windows keeps for its devices in every folder: "NUL", "con.pdf", "COM1".
bool deviceName(const QString& fileName)
{
    // Anchored on both ends with an optional extension after the first dot, so "con.pdf" and
    // "Com3.txt" match but "console" and "COM0" do not.
    static const QRegularExpression Devices(QStringLiteral("^(CON|PRN|AUX|NUL|COM[1-9]|LPT[1-9])(\\..*)?$"),
                                            QRegularExpression::CaseInsensitiveOption);
    // Trimmed first, so " NUL " is caught as well.
    return Devices.match(fileName.trimmed()).hasMatch();
}

QString lastErrorReason()
{
    const DWORD error = GetLastError();
    // A zero code means Qt failed without Windows setting one after the SetLastError(0) in
    // writeWholeFile, so only a generic write error can be given.
    return error == 0 ? QStringLiteral("erreur d'écriture") : fileErrorReason(int(error));
}

} // namespace

QString fileErrorReason(int error)
{
    switch (error) {
    case ERROR_FILE_NOT_FOUND:
        return QStringLiteral("fichier absent");
    case ERROR_PATH_NOT_FOUND:
        return QStringLiteral("le dossier n'existe pas");
    case ERROR_ACCESS_DENIED:
        return QStringLiteral("permission refusée");
    case ERROR_WRITE_PROTECT:
        return QStringLiteral("le disque est protégé en écriture");
    case ERROR_DISK_FULL:
    case ERROR_HANDLE_DISK_FULL:
        return QStringLiteral("plus de place sur le disque");
    case ERROR_SHARING_VIOLATION:
    case ERROR_LOCK_VIOLATION:
        return QStringLiteral("fichier ouvert par un autre programme");
    case ERROR_FILENAME_EXCED_RANGE:
        return QStringLiteral("nom de fichier trop long");
    case ERROR_INVALID_NAME:
    case ERROR_BAD_PATHNAME:
        return QStringLiteral("nom de fichier refusé par Windows");
    case ERROR_NOT_READY:
        return QStringLiteral("le disque n'est pas prêt");
    case ERROR_CRC:
    case ERROR_GEN_FAILURE:
        return QStringLiteral("erreur d'entrée-sortie (disque ou support défectueux ?)");
    // Codes not listed are still reported, by their number.
    default:
        return QStringLiteral("erreur système n° %1").arg(error);
    }
}

QString writeWholeFile(const QString& path, const QByteArray& bytes, const QStringList& keptFiles)
{
    if (path.isEmpty())
        return QStringLiteral("le nom de fichier est vide");
    const QFileInfo info(path);
    if (deviceName(info.fileName()))
        return QStringLiteral("ce nom est celui d'un périphérique de Windows");
    // exists() follows links, so a link whose target is gone lands here and is told apart by
    // isSymLink.
    if (!info.exists()) {
        if (info.isSymLink())
            return QStringLiteral("c'est un lien symbolique vers un fichier absent");
        if (!info.dir().exists())
            return QStringLiteral("le dossier « %1 » n'existe pas").arg(QDir::toNativeSeparators(info.path()));
    } else {
        if (info.isDir())
            return QStringLiteral("c'est un dossier");
        if (!info.isFile())
            return QStringLiteral("ce n'est pas un fichier ordinaire");
        // Canonical paths resolve links, "." and "..", so a kept file reached by another spelling
        // of its path is still caught. The comparison ignores case, as Windows names do. The
        // target exists, so its canonical path is never empty.
        const QString target = info.canonicalFilePath();
        for (const QString& kept : keptFiles) {
            if (QFileInfo(kept).canonicalFilePath().compare(target, Qt::CaseInsensitive) == 0)
                return QStringLiteral("c'est un fichier dont Vistarel a besoin");
        }
        if (!info.isWritable())
            return QStringLiteral("le fichier est en lecture seule");
    }
    // Written beside the target, then put in its place whole.
    QSaveFile file(path);
    // Cleared so a failure that sets no Windows code reads back as 0 rather than as an older
    // error.
    SetLastError(0);
    if (!file.open(QIODevice::WriteOnly))
        return lastErrorReason();
    // The reason is read before cancelWriting, which could change the last error. Cancelling drops
    // the partial copy and leaves the target as it was.
    if (file.write(bytes) != bytes.size()) {
        const QString reason = lastErrorReason();
        file.cancelWriting();
        return reason;
    }
    // commit() is where the new content takes the target's place. Until then a failure leaves the
    // old file intact.
    if (!file.commit())
        return lastErrorReason();
    return {};
}
