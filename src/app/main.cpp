// Vistarel: how to aim a satellite dish from a town of metropolitan France.
// Starting the program means loading its splash; the windows then hand over
// to one another until "&Quitter".
#include "LastGuard.h"
#include "ProcessSettings.h"
#include "Program.h"

#include <QApplication>
#include <QIcon>

#include <cstdio>

namespace {
// Exit status of a run ended by an error that no window handled: a fault of
// the program (1 is a database that cannot serve, told in a message).
constexpr int UnexpectedErrorStatus = 2;
} // namespace

int main(int argc, char* argv[])
{
    return runWithLastGuard(
        QStringLiteral("vistarel"),
        [&] {
            std::vector<char*> arguments = argumentsWithPlatform(argc, argv);
            int count = static_cast<int>(arguments.size()) - 1;
            QApplication app(count, arguments.data());
            QApplication::setApplicationName(QStringLiteral("Vistarel"));
            QApplication::setDesktopFileName(QStringLiteral("fr.nembra.vistarel"));
            QApplication::setWindowIcon(QIcon(QStringLiteral(":/vistarel/vistarel.ico")));
            QApplication::setQuitOnLastWindowClosed(false); // the program ends by its own windows
            applyProcessSettings();
            Program program;
            program.start();
            return QApplication::exec();
        },
        stderr, UnexpectedErrorStatus);
}
