#pragma once

#include <QStringList>

class QTextStream;

// Exit statuses of the command-line calculator.
enum class CalcExit : int { Ok = 0, CalculationFailed = 1, BadArguments = 2 };

// Runs "vistarel-calc" on its arguments (the program name left out), printing
// results and help on out and French error messages on err.
CalcExit runCalcCommand(const QStringList& arguments, QTextStream& out, QTextStream& err);
