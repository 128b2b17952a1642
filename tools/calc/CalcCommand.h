#pragma once

#include <QDate>
#include <QString>
#include <QStringList>

#include <cstdio>

class QTextStream;

// Exit statuses of the command-line calculator, each for the causes given
// (the usage text and the manual page say the same).
enum class CalcExit : int {
    Ok = 0,                // the results are printed (help and version too)
    CalculationFailed = 1, // the satellite straight above or straight below the station
    BadArguments = 2,      // a missing, extra or unreadable argument or option, a value out of range
    BelowHorizon = 3,      // an elevation of 0 degrees or less
    ModelMissing = 4,      // no usable magnetic model, and no --correction-fixe
    OutputFailed = 5,      // standard output could not be written (full disk, closed output)
    Unexpected = 6,        // an error that escaped every other check: a fault of the program
    DatabaseFailed = 7,    // --ville or --satellite without a readable city and satellite database
};

// What the calculator takes from outside its arguments: today's date (the
// default of --date), the folder of the magnetic model's files and the city
// and satellite database of --ville and --satellite (the program's own when
// empty), and the standard output that "--fiche -" writes to.
struct CalcEnvironment {
    QDate today;
    QString modelFolder;
    QString databasePath = {};
    std::FILE* sheetOutput = nullptr; // where "--fiche -" writes the PDF; none (a terminal): refused
};

// Runs "vistarel-calc" on its arguments (the program name left out), printing
// results and help on out and French error messages on err.
CalcExit runCalcCommand(const QStringList& arguments, QTextStream& out, QTextStream& err,
                        const CalcEnvironment& environment);

// Flushes out and the C stream under it; when either fails (a full disk, a
// closed output), says so on err and gives OutputFailed instead of status.
CalcExit finishOutput(QTextStream& out, std::FILE* stream, QTextStream& err, CalcExit status);
