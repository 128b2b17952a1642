#pragma once

#include <QByteArray>
#include <QString>

#include <optional>
#include <string>

// The checks the WMM files pass before and after GeographicLib reads them,
// for what GeographicLib does not check itself: bounded sizes (so that a
// damaged header cannot make it allocate gigabytes), a degree and order that
// match the coefficient file's size, every coefficient finite and of an
// Earth-like size, a reference radius and an epoch of this planet and century;
// last, files identical to those the program was built with, for the damage
// that keeps every value plausible. Each throws VistarelError with a French
// reason that names the file.

// The two files as read by checkModelFiles.
struct ModelFileBytes {
    QByteArray description;
    QByteArray coefficients;
};

// folder/name.wmm (the description) and folder/name.wmm.cof (the coefficients):
// their layout and values. Returns what was read, for checkShippedModel.
ModelFileBytes checkModelFiles(const QString& folder, const QString& name);

// The files are byte for byte those the build wrote (their SHA-256 is
// recorded in the program), the description first.
void checkShippedModel(const QString& name, const ModelFileBytes& files);

// The value of key in a description, read as GeographicLib reads it: the first
// line is the signature; on the others, '#' starts a comment, the key is the
// first word and the value the rest of the line, both trimmed of white space
// (the value keeps its inner spaces, and is empty when the key stands alone);
// the last line of a key counts. nullopt when no line has the key.
std::optional<QByteArray> modelDescriptionValue(const QByteArray& description, const QByteArray& key);

// The SHA-256 of name.wmm and name.wmm.cof as the build wrote them, 64
// lowercase hexadecimal digits each (a source the build generates).
extern const char ShippedDescriptionSha256[];
extern const char ShippedCoefficientsSha256[];

// A declination the model gives at a known place, degrees: finite and within
// the bound that holds everywhere in France for centuries around 2025.
void checkKnownDeclination(const QString& name, double declinationDeg);

// What GeographicLib says of a file it refuses, in French; a message it may
// give that is not known here keeps its text after a French sentence.
QString frenchModelReason(const std::string& what);

// A reason taken from a file or a library, fit to be shown: printable
// characters only (printableText), cut short.
QString shownReason(const QString& text);
