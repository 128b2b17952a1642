#pragma once

// Prints the wall time of the first pointing calculation of the process and of
// the first reading of the magnetic model (cold: code, locale data and files
// met for the first time). Run before any other benchmark.
void printCalcColdTimes();
