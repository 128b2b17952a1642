#pragma once

class BenchReport;

// Prints the database benchmarks' ratios with their goals, after the run.
void printDataGoals(const BenchReport& report);
