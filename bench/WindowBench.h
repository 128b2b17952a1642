#pragma once

#include <functional>
#include <memory>
#include <vector>

class Program;
class QString;
class QWidget;

// A program whose messages and exits go nowhere (messages to stderr).
std::unique_ptr<Program> quietProgram();

// Runs the events posted so far, unloads included.
void settle();

// Wall time in ms from the action until its painting has ended, as the
// window comparison measures an action: to the end of the last event pass that
// painted, once the awaited widget (when given) has painted and three passes
// in a row have painted nothing more.
double msUntilPainted(const std::function<void()>& action, QWidget* awaited);

// The median of figures gathered over fresh processes; NaN when there are none.
double median(std::vector<double> v);

// Qt's notes ("This plugin does not support raise()") would be written to the
// terminal while the clock runs, for one program more than the other: only
// errors are let through.
void keepOnlyErrorMessages();

// Run in a child process ("--window-flow vistarel" or "--window-flow plain"):
// the whole flow once, timed action by action (the cold figures), the peak
// resident memory after it, then the flow again a number of times in the same
// process (the warm figures). Prints one line per figure.
int runWindowFlow(const char* which);

// Spawns the children, alternating Vistarel and the plain program, and prints
// the table of both with their ratios and goals.
void printWindowComparison(const QString& program);
