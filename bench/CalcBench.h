#pragma once

// Prints the wall time of the first pointing calculation of the process and of
// the first reading of the magnetic model (cold: code, locale data and files
// met for the first time). Run before any other benchmark.
void printCalcColdTimes();

#include <QString>

class QDate;

// The result window's sentence on the sun for a station, a dish's true azimuth
// and a day, the sun searched here (the window has it from its report).
QString sunSentenceAt(double latitudeDeg, double longitudeDeg, double azimuthDeg, QDate date);
