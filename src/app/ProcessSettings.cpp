#include "ProcessSettings.h"

#include <QFont>
#include <QPixmapCache>
#include <QStringList>
#include <QtGlobal>

#include <cstring>

#ifdef __GLIBC__
#include <malloc.h>
#endif

void applyProcessSettings()
{
#ifdef Q_OS_WIN
    // Windows has Arial; its "MS Sans Serif" is a bitmap font of a few sizes,
    // "Microsoft Sans Serif" the outline face with its metrics.
    QFont::insertSubstitution(QStringLiteral("MS Sans Serif"), QStringLiteral("Microsoft Sans Serif"));
#endif
    for (const char* face : {"MS Sans Serif", "Arial"})
        QFont::insertSubstitutions(QString::fromLatin1(face), {QStringLiteral("Liberation Sans"),
                                                               QStringLiteral("Arimo"), QStringLiteral("DejaVu Sans")});
    QPixmapCache::setCacheLimit(0); // kB: every picture is refused, none is kept
#ifdef __GLIBC__
    // A window's backing store (2 MB for 800 x 600, 33 MB for 7680 x 4320)
    // and a decoded picture come from the heap and go back to it, for the
    // next window to reuse, instead of fresh pages from the system that are
    // faulted in one by one at each load (up to 20 ms for the backdrop).
    // The process keeps what it once needed: its peak stays what it was.
    mallopt(M_MMAP_THRESHOLD, 64 * 1024 * 1024);
    mallopt(M_TRIM_THRESHOLD, 128 * 1024 * 1024);
#endif
}

std::vector<char*> argumentsWithPlatform(int argc, char* argv[])
{
    std::vector<char*> arguments(argv, argv + argc);
    const bool wayland = !qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY") ||
                         qEnvironmentVariable("XDG_SESSION_TYPE") == QLatin1String("wayland");
    bool chosen = !qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM");
    for (int i = 1; i < argc; ++i)
        chosen = chosen || std::strcmp(argv[i], "-platform") == 0 || std::strcmp(argv[i], "--platform") == 0;
    if (wayland && !chosen && !qEnvironmentVariableIsEmpty("DISPLAY")) {
        static char option[] = "-platform";
        static char x11[] = "xcb";
        arguments.push_back(option);
        arguments.push_back(x11);
    }
    arguments.push_back(nullptr);
    return arguments;
}
