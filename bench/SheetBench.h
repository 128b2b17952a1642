#pragma once

class BenchReport;

// Prints the wall time of the process's first pointing sheet (report and
// table) and first PDF page (cold: fonts and the PDF engine met for the first
// time). Run before the sheet's benchmarks.
void printSheetColdTimes();

// The sheet's figures beside their plain baselines.
void printSheetGoals(const BenchReport& report);

// The sheet's window as the user waits for it, opened and its date moved by a
// key, beside a plain Qt twin showing the same content; prints the table.
void printSheetWindowTimes();
