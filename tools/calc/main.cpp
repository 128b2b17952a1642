#include "CalcCommand.h"
#include "Console.h"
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
            if (drawsSheet)
                drawWithoutDisplay();
            // Standard error carries the calculator's French messages, which
            // scripts read: Qt's own notes in English (a missing
            // XDG_RUNTIME_DIR, a font substituted) stay out of it.
            qInstallMessageHandler([](QtMsgType type, const QMessageLogContext&, const QString& message) {
                if (type == QtCriticalMsg || type == QtFatalMsg)
                    std::fprintf(stderr, "%s\n", qPrintable(message));
            });
            const std::unique_ptr<QCoreApplication> app = drawsSheet ? std::make_unique<QGuiApplication>(argc, argv)
                                                                     : std::make_unique<QCoreApplication>(argc, argv);
            const QStringList arguments = consoleArguments(argc, argv);
            QTextStream out(stdout);
            QTextStream err(stderr);
            // A PDF is no use on a terminal: "--fiche -" is refused there.
            const CalcEnvironment environment{
                todayInFrance(), WorldMagneticModel::defaultFolder(), {}, isTerminal(stdout) ? nullptr : stdout};
            return int(finishOutput(out, stdout, err, runCalcCommand(arguments, out, err, environment)));
        },
        stderr, int(CalcExit::Unexpected));
}
