#pragma once

class QString;

// Run in a child process: prints the peak resident memory (kB) after a minimal
// Qt Widgets window ("--memory-minimal") or Vistarel's flow ("--memory-flow").
int runMemoryProbe(const char* mode);

// Runs both probes from the benchmark program and prints them with their ratio.
void printMemoryComparison(const QString& program);
