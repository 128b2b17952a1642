#pragma once

#include <QString>
#include <QStringList>

#include <string>

// Where the program finds a file it ships (relative path, "Villes.mdb" or
// "help/vistarel.html"): beside the program in a build tree, then in
// ../share/vistarel/ relative to it once installed. The first that exists;
// else, so that a message can name where it was expected, the installed
// place when its folder exists, or the first.
QString locateProgramFile(const QString& relativePath);

// What the program ships, relative to the folder locateProgramFile searches.
constexpr char DatabaseFileName[] = "Villes.mdb";
constexpr char ModelFolderName[] = "magnetic";
constexpr char HelpFolderName[] = "help";

// The files the program reads and nothing it writes may replace, where they
// are found: the database, the magnetic model, the help with its pictures and
// the running program.
QStringList programOwnFiles();

// The name to give a library that opens files through a plain char* name
// (GeographicLib's model): UTF-8 on Linux. On Windows such names are read in
// the ANSI code page, which may lack a letter of the folder ("C:\Users\Frédéric"
// is fine in Western Europe, a Greek or Chinese name is not): the short 8.3
// form of an existing path, plain ASCII, where the volume keeps one; else the
// ANSI code page.
std::string narrowFileName(const QString& path);
