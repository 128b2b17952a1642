#pragma once

#include <QString>
#include <QStringList>

// The tables of Villes.mdb, for fixture databases.
extern const QStringList CitiesDbSchema;

// The towns and satellites the window tests choose from, for their fixture
// database with CitiesDbSchema:
// - Paris, Lyon and Villeurbanne east of Greenwich; in the 33, Gardonne on it
//   (longitude 0, east) and Bordeaux just west of it (-0.01);
// - Bourg-en-Bresse first of the first department, and "Equateur" on the
//   equator right under the satellite "Au zenith" (5 degrees east);
// - Atlantis, in the 75 with a postal code of the 69;
// - Ajaccio (2A) and Bastia (2B) in the department 20;
// - towns whose names and postal codes searches find, with their
//   populations: Brest and its neighbours, two Saint-Étienne, Cherbourg and
//   its former name Tourlaville;
// - satellites east and west, two with their bouquet in their name, two of
//   one name (Astra), one low in the east (NSS 12, 57 degrees east), one
//   never above the horizon of France (Optus D1, 160 degrees east).
extern const QStringList WindowFixtureRows;

// Writes a small SQLite database at path through its own connection, running
// the statements in order; a failing statement stops the test program.
void makeFixtureDb(const QString& path, const QStringList& statements);
