#include "CalcCommand.h"
#include "LastGuard.h"
#include "MagneticDeclination.h"
#include "PrintableText.h"
#include "SunInAxis.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QStringList>
#include <QTextStream>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <memory>

#ifdef Q_OS_WIN
#include <fcntl.h>
#include <io.h>
#include <windows.h>
#endif

int main(int argc, char* argv[])
{
    return runWithLastGuard(
        QStringLiteral("vistarel-calc"),
        [&] {
            // The application object gives the program's folder, where the
            // magnetic model's files are found. The sheet of --fiche is drawn
            // with Qt's fonts and painter, which need the GUI's application,
            // never shown: off screen, so that no display is needed.
            const bool drawsSheet = std::any_of(argv + 1, argv + argc, [](const char* argument) {
                return std::strcmp(argument, "--fiche") == 0 || std::strncmp(argument, "--fiche=", 8) == 0;
            });
#ifndef Q_OS_WIN
            if (drawsSheet)
                qputenv("QT_QPA_PLATFORM", "offscreen");
#endif
            // Standard error carries the calculator's French messages, which
            // scripts read: Qt's own notes in English (a missing
            // XDG_RUNTIME_DIR, a font substituted) stay out of it.
            qInstallMessageHandler([](QtMsgType type, const QMessageLogContext&, const QString& message) {
                if (type == QtCriticalMsg || type == QtFatalMsg)
                    std::fprintf(stderr, "%s\n", qPrintable(message));
            });
            const std::unique_ptr<QCoreApplication> app = drawsSheet ? std::make_unique<QGuiApplication>(argc, argv)
                                                                     : std::make_unique<QCoreApplication>(argc, argv);
#ifdef Q_OS_WIN
            // The same bytes as on Linux, UTF-8 with "\n" line ends, whether the
            // lines go to a file or to the console, which is told they are UTF-8.
            SetConsoleOutputCP(CP_UTF8);
            _setmode(_fileno(stdout), _O_BINARY);
            _setmode(_fileno(stderr), _O_BINARY);
            // Windows hands the arguments over as UTF-16, every one valid.
            QStringList arguments = QCoreApplication::arguments();
            arguments.removeFirst();
#else
            // The bytes as given: one that is not UTF-8 is kept, to be shown
            // escaped, rather than replaced by Qt's decoding.
            QStringList arguments;
            for (int i = 1; i < argc; ++i)
                arguments << decodeArgument(argv[i]);
#endif
            QTextStream out(stdout);
            QTextStream err(stderr);
            const CalcEnvironment environment{todayInFrance(), WorldMagneticModel::defaultFolder()};
            return int(finishOutput(out, stdout, err, runCalcCommand(arguments, out, err, environment)));
        },
        stderr, int(CalcExit::Unexpected));
}
