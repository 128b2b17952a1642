#pragma once

#include <QByteArray>
#include <QString>

#include <string>

struct sqlite3;
struct sqlite3_stmt;

// A small RAII layer over SQLite's C API: one connection, and prepared
// statements on it. Every failure throws VistarelError with a French sentence
// naming the file, then SQLite's own text as a detail.
class SqliteDatabase {
public:
    enum class Access {
        ReadOnly, // the program: the file is only read, nothing is created or written beside it
        Create,   // the builder and the test fixtures: read-write, created when missing
    };

    SqliteDatabase(const QString& path, Access access);
    ~SqliteDatabase();
    SqliteDatabase(const SqliteDatabase&) = delete;
    SqliteDatabase& operator=(const SqliteDatabase&) = delete;

    const QString& path() const { return m_path; }
    sqlite3* handle() const { return m_db; }

    // Runs statements that return no rows (the builder, the fixtures).
    void exec(const QString& sql);

    // Throws the error of the last failed call on this connection.
    [[noreturn]] void failLastCall() const;
    // Throws "Base de données « path » : problem".
    [[noreturn]] void fail(const QString& problem) const;

    // A query's budget starts again; a read-only connection's query that
    // spends it is stopped.
    void startQuery() { m_steps = 0; }

    // Connections open now, in the whole program (tests check that the
    // program keeps one at most).
    static int openCount();

private:
    static int onProgress(void* database);

    sqlite3* m_db = nullptr;
    QString m_path;
    long m_steps = 0; // progress callbacks of the running query
};

// One prepared statement, read forward from its first row.
class SqliteStatement {
public:
    SqliteStatement(SqliteDatabase& db, const QString& sql);
    ~SqliteStatement();
    SqliteStatement(const SqliteStatement&) = delete;
    SqliteStatement& operator=(const SqliteStatement&) = delete;

    // Parameters count from 1.
    void bind(int index, const QString& text);
    void bind(int index, double value);
    void bind(int index, qint64 value);
    void bind(int index, const QByteArray& bytes); // as a blob
    // Moves to the next row: false past the last one.
    bool next();
    // Runs a statement that returns no rows, then makes it ready to run again.
    void run();

    // SQLITE_INTEGER, SQLITE_FLOAT, SQLITE_TEXT, SQLITE_BLOB or SQLITE_NULL.
    int type(int column) const;
    QString text(int column) const;      // the value as text, UTF-8 decoded
    std::string bytes(int column) const; // a blob's bytes, or a text's UTF-8
    double number(int column) const;
    qint64 integer(int column) const;

private:
    SqliteDatabase& m_db;
    sqlite3_stmt* m_stmt = nullptr;
};
