#include "FixtureDb.h"

#include <QFile>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>

const QStringList CitiesDbSchema = {
    "CREATE TABLE Champ (Num TEXT NOT NULL, Ville TEXT NOT NULL, Code TEXT NOT NULL, "
    "Latitu REAL NOT NULL, Longi REAL NOT NULL)",
    "CREATE TABLE Sat (satel TEXT NOT NULL, Longi REAL NOT NULL)",
    "CREATE INDEX ChampNum ON Champ (Num)",
};

void makeFixtureDb(const QString& path, const QStringList& statements)
{
    QFile::remove(path);
    {
        QSqlDatabase db = QSqlDatabase::addDatabase("QSQLITE", "fixture");
        db.setDatabaseName(path);
        if (!db.open())
            qFatal("fixture: %s", qPrintable(db.lastError().text()));
        QSqlQuery q(db);
        for (const QString& sql : statements) {
            if (!q.exec(sql))
                qFatal("fixture: %s: %s", qPrintable(sql), qPrintable(q.lastError().text()));
        }
    }
    QSqlDatabase::removeDatabase("fixture");
}
