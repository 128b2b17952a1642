#pragma once

#include <QString>

// Where the program finds a file it ships (relative path, "Villes.mdb" or
// "help/vistarel.html"): beside the program in a build tree, then in
// ../share/vistarel/ relative to it once installed. The first that exists;
// else the first, so that a message can name where it was expected.
QString locateProgramFile(const QString& relativePath);
