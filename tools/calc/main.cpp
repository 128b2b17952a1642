#include "CalcCommand.h"
#include "MagneticDeclination.h"

#include <QCoreApplication>
#include <QStringList>
#include <QTextStream>

#include <cstdio>

int main(int argc, char* argv[])
{
    // The application object gives the program's folder, where the magnetic
    // model's files are found.
    QCoreApplication app(argc, argv);
    QStringList arguments = QCoreApplication::arguments();
    arguments.removeFirst();
    QTextStream out(stdout);
    QTextStream err(stderr);
    const CalcEnvironment environment{QDate::currentDate(), WorldMagneticModel::defaultFolder()};
    return static_cast<int>(runCalcCommand(arguments, out, err, environment));
}
