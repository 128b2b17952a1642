#pragma once

#include <QStringList>

#include <cstdio>

// What the calculator needs of the platform it runs on.

// Before the application object: Qt draws the sheet of --fiche with no
// display, on its off-screen platform where one is needed.
void drawWithoutDisplay();

// After the application object: the command's arguments (without the
// program's name), and standard output and error set to write UTF-8 with
// "\n" line ends, the same bytes on every platform.
QStringList consoleArguments(int argc, char* argv[]);

// Whether the stream goes to a terminal (where a PDF would be noise).
bool isTerminal(std::FILE* stream);
