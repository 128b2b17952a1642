#include "ProgramFiles.h"

#include <QDir>

#include <windows.h>

// The short (8.3) name, whose characters the ANSI code page always has; the
// local 8-bit name when the volume keeps no short names.
std::string narrowFileName(const QString& path)
{
    const std::wstring wide = QDir::toNativeSeparators(path).toStdWString();
    const DWORD length = GetShortPathNameW(wide.c_str(), nullptr, 0);
    if (length > 0) {
        std::wstring shortName(length, L'\0');
        const DWORD written = GetShortPathNameW(wide.c_str(), shortName.data(), length);
        if (written > 0 && written < length) {
            shortName.resize(written);
            return QString::fromStdWString(shortName).toLocal8Bit().toStdString();
        }
    }
    return path.toLocal8Bit().toStdString();
}
