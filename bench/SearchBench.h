#pragma once

class BenchReport;
class QString;

// Prints the search benchmarks' figures per key with their goals, after the run.
void printSearchGoals(const BenchReport& report);

// Run in a child process ("--search-cold france|window vistarel|plain"): the
// search done once in a fresh process, each step timed (the cold figures).
// Prints one line per figure.
int runSearchCold(const char* part, const char* which);

// Spawns the children, alternating Vistarel and the plain baseline, and prints
// the cold figures of both with their ratios.
void printSearchColdComparison(const QString& program);
