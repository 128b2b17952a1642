#pragma once

#include <QString>

#include <string>

// The checks the WMM files pass before and after GeographicLib reads them,
// for what GeographicLib does not check itself: bounded sizes (so that a
// damaged header cannot make it allocate gigabytes), a degree and order that
// match the coefficient file's size, every coefficient finite and of an
// Earth-like size, a reference radius and an epoch of this planet and century.
// Each throws VistarelError with a French reason that names the file.

// folder/name.wmm (the description) and folder/name.wmm.cof (the coefficients).
void checkModelFiles(const QString& folder, const QString& name);

// A declination the model gives at a known place, degrees: finite and within
// the bound that holds everywhere in France for centuries around 2025.
void checkKnownDeclination(const QString& name, double declinationDeg);

// What GeographicLib says of a file it refuses, in French; a message it may
// give that is not known here keeps its text after a French sentence.
QString frenchModelReason(const std::string& what);

// A reason taken from a file or a library, fit to be shown: printable
// characters only (printableText), cut short.
QString shownReason(const QString& text);
