#pragma once

#include <QListWidget>
#include <QString>
#include <QStringList>

class BenchReport;
class MainWindow;

// The largest department: "62", 887 communes.
extern const QString LargestDepartment;

// The user's pick of the largest department in the main window's Combo3,
// until the city list shows.
void clickLargestDepartment(MainWindow& main);

// The rows of the largest department as the city list shows them.
QStringList rowsOfLargest();

// The plain baseline of the city list: a QListWidget of the main window's
// List2 size and font, shown, empty.
struct PlainList {
    PlainList();
    QListWidget list;
};

// Prints the database benchmarks' ratios with their goals, after the run.
void printDataGoals(const BenchReport& report);
