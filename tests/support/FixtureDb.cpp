#include "FixtureDb.h"

#include "Sqlite.h"
#include "VistarelError.h"

#include <QFile>

const QStringList CitiesDbSchema = {
    "CREATE TABLE Champ (Num TEXT NOT NULL, Ville TEXT NOT NULL, Code TEXT NOT NULL, "
    "Latitu REAL NOT NULL, Longi REAL NOT NULL, Insee TEXT NOT NULL, Habitants INTEGER NOT NULL)",
    "CREATE TABLE CodePostal (Code TEXT NOT NULL, Insee TEXT NOT NULL)",
    "CREATE TABLE AncienNom (Nom TEXT NOT NULL, Insee TEXT NOT NULL)",
    "CREATE TABLE Sat (satel TEXT NOT NULL, Longi REAL NOT NULL)",
    "CREATE INDEX ChampNum ON Champ (Num)",
};

void makeFixtureDb(const QString& path, const QStringList& statements)
{
    QFile::remove(path);
    try {
        SqliteDatabase db(path, SqliteDatabase::Access::Create);
        for (const QString& sql : statements)
            db.exec(sql);
    } catch (const VistarelError& e) {
        qFatal("fixture: %s", qPrintable(e.message())); // SQLite's message is its detail
    }
}
