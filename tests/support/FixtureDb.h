#pragma once

#include <QString>
#include <QStringList>

// The tables of Villes.mdb, for fixture databases.
extern const QStringList CitiesDbSchema;

// Writes a small SQLite database at path through its own connection, running
// the statements in order; a failing statement stops the test program.
void makeFixtureDb(const QString& path, const QStringList& statements);
