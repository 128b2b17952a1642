#pragma once

#include <memory>

class Program;
class QString;

// A program whose messages and exits go nowhere (messages to stderr).
std::unique_ptr<Program> quietProgram();

// Runs the events posted so far, unloads included.
void settle();

// Run in a child process: prints the peak resident memory (kB) after a minimal
// Qt Widgets window ("--memory-minimal") or Vistarel's flow ("--memory-flow").
int runMemoryProbe(const char* mode);

// Runs both probes from the benchmark program and prints them with their ratio.
void printMemoryComparison(const QString& program);
