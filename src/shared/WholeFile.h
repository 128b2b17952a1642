#pragma once

// Files the program writes (the sheet's PDF), written the way a careful tool
// does: like cp, never like rm.

#include <QByteArray>
#include <QString>
#include <QStringList>

// Why a file could not be opened, read or written, in French, from the
// system's error number (errno here, GetLastError() on Windows): "plus de
// place sur le disque", "permission refusée"…
QString fileErrorReason(int error);

// Writes bytes as the whole content of the file at path.
// - The target is absent, a regular file or a symbolic link to one (which is
//   written, the link kept). A folder, a device, a FIFO, a socket, a dangling
//   link or a loop of links is refused, nothing touched; so is a file with
//   other hard links (they would keep the old content), the standard output or
//   error of this run, and any of keptFiles (compared as files, whatever the
//   names that lead to them).
// - A replaced file keeps its owner, group and permissions; when they cannot
//   be kept (another user's file), the write is refused.
// - The whole file appears at once: written beside the target, flushed to
//   the disk, then put in its place. A failure leaves an earlier file as it
//   was, and no temporary file stays behind, even when SIGINT, SIGTERM or SIGHUP
//   ends the program during the write.
// The name is taken as given: an argument's bytes that are not UTF-8
// (decodeArgument) are written as those bytes.
// Returns why the file was not written, in French; empty once written.
[[nodiscard]] QString writeWholeFile(const QString& path, const QByteArray& bytes, const QStringList& keptFiles);
