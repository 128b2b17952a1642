#include "FixtureDb.h"

#include "PlaceIndex.h"
#include "Sqlite.h"
#include "VistarelError.h"

#include <QFile>

const QStringList CitiesDbSchema = {
    "CREATE TABLE Champ (Num TEXT NOT NULL, Ville TEXT NOT NULL, Code TEXT NOT NULL, "
    "Latitu REAL NOT NULL, Longi REAL NOT NULL, Insee TEXT NOT NULL, Habitants INTEGER NOT NULL)",
    "CREATE TABLE CodePostal (Code TEXT NOT NULL, Insee TEXT NOT NULL, Propre INTEGER NOT NULL)",
    "CREATE TABLE AncienNom (Nom TEXT NOT NULL, Insee TEXT NOT NULL)",
    "CREATE TABLE Sat (satel TEXT NOT NULL, Longi REAL NOT NULL)",
    "CREATE TABLE LieuDit (Nom TEXT NOT NULL, Insee TEXT NOT NULL, Habitants INTEGER NOT NULL)",
    "CREATE TABLE SatNom (Nom TEXT NOT NULL, Longi REAL NOT NULL)",
    "CREATE TABLE Recherche (Partie TEXT NOT NULL, Donnees BLOB NOT NULL)",
    "CREATE INDEX ChampNum ON Champ (Num)",
};

const QStringList WindowFixtureRows = {
    "INSERT INTO Champ VALUES ('01', 'Bourg-en-Bresse', '01000', 46.2, 5.22, '01053', 41000)",
    "INSERT INTO Champ VALUES ('01', 'Equateur', '01999', 0, 5, '01999', 0)",
    "INSERT INTO Champ VALUES ('75', 'Paris', '75001', 48.85341, 2.3488, '75056', 2100000)",
    "INSERT INTO Champ VALUES ('75', 'Atlantis', '69999', 48.8, 2.3, '75999', 0)",
    "INSERT INTO Champ VALUES ('33', 'Gardonne', '33680', 44.83, 0.0, '33999', 0)",
    "INSERT INTO Champ VALUES ('33', 'Bordeaux', '33000', 44.84, -0.01, '33063', 0)",
    "INSERT INTO Champ VALUES ('69', 'Lyon', '69001', 45.7578, 4.832, '69123', 0)",
    "INSERT INTO Champ VALUES ('69', 'Villeurbanne', '69100', 45.77, 4.88, '69266', 0)",
    "INSERT INTO Champ VALUES ('20', 'Ajaccio', '20000', 41.92, 8.74, '2A004', 70000)",
    "INSERT INTO Champ VALUES ('20', 'Bastia', '20200', 42.7, 9.45, '2B033', 0)",
    "INSERT INTO Champ VALUES ('29', 'Brennilis', '29690', 48.36, -3.85, '29018', 450)",
    "INSERT INTO Champ VALUES ('29', 'Brélès', '29810', 48.48, -4.71, '29016', 900)",
    "INSERT INTO Champ VALUES ('29', 'Brest', '29200', 48.39029, -4.48628, '29019', 139000)",
    "INSERT INTO Champ VALUES ('29', 'Loc-Brévalaire', '29260', 48.57, -4.40, '29129', 230)",
    "INSERT INTO Champ VALUES ('42', 'Saint-Étienne-le-Molard', '42130', 45.74, 4.09, '42224', 1000)",
    "INSERT INTO Champ VALUES ('42', 'Saint-Étienne', '42000', 45.43, 4.39, '42218', 173000)",
    "INSERT INTO Champ VALUES ('50', 'Cherbourg-en-Cotentin', '50100', 49.63, -1.62, '50129', 78000)",
    "INSERT INTO CodePostal VALUES ('29690', '29018', 1)",
    "INSERT INTO CodePostal VALUES ('29810', '29016', 1)",
    "INSERT INTO CodePostal VALUES ('29200', '29019', 1)",
    "INSERT INTO CodePostal VALUES ('29260', '29129', 1)",
    "INSERT INTO CodePostal VALUES ('42130', '42224', 1)",
    "INSERT INTO CodePostal VALUES ('42000', '42218', 1)",
    "INSERT INTO CodePostal VALUES ('42100', '42218', 1)",
    "INSERT INTO CodePostal VALUES ('50100', '50129', 1)",
    "INSERT INTO CodePostal VALUES ('50110', '50129', 1)",
    "INSERT INTO CodePostal VALUES ('75001', '75056', 1)",
    "INSERT INTO CodePostal VALUES ('75011', '75056', 1)",
    "INSERT INTO CodePostal VALUES ('20000', '2A004', 1)",
    "INSERT INTO AncienNom VALUES ('Tourlaville', '50129')",
    "INSERT INTO Sat VALUES ('Hot Bird 13F/13G', 13)",
    "INSERT INTO Sat VALUES ('Astra 1N/1P — TNTSAT, Canal+', 19.2)",
    "INSERT INTO Sat VALUES ('Eutelsat 5 West B — Fransat', -5)",
    "INSERT INTO Sat VALUES ('Au zenith', 5)",
    "INSERT INTO Sat VALUES ('Astra 2E/2F/2G', 28.2)",
    "INSERT INTO Sat VALUES ('NSS 12', 57)",
    "INSERT INTO Sat VALUES ('Optus D1', 160)",
    "INSERT INTO SatNom VALUES ('CanalSat', 19.2)",
    "INSERT INTO SatNom VALUES ('Sky', 28.2)",
    "INSERT INTO SatNom VALUES ('Sky', 19.2)",
    "INSERT INTO SatNom VALUES ('Sky', 13)",
};

void makeFixtureDb(const QString& path, const QStringList& statements)
{
    QFile::remove(path);
    try {
        SqliteDatabase db(path, SqliteDatabase::Access::Create);
        for (const QString& sql : statements)
            db.exec(sql);
        // The names a search needs, prepared as the builder does, once the
        // tables they come from are there.
        SqliteStatement tables(db, QStringLiteral("SELECT count(*) FROM sqlite_master WHERE type = 'table' AND name "
                                                  "IN ('Champ', 'CodePostal', 'AncienNom', 'LieuDit', 'Recherche')"));
        tables.next();
        const bool complete = tables.integer(0) == 5;
        if (complete) {
            SqliteStatement prepared(db, QStringLiteral("SELECT count(*) FROM Recherche"));
            prepared.next();
            if (prepared.integer(0) == 0)
                writePlaceSearch(db);
        }
    } catch (const VistarelError& e) {
        qFatal("fixture: %s", qPrintable(e.message())); // SQLite's message is its detail
    }
}
