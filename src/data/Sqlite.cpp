#include "Sqlite.h"

#include "PrintableText.h"
#include "VistarelError.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QUrl>

#include <sqlite3.h>

#include <atomic>

namespace {

// Work per query of the program is bounded: SQLite calls back every
// ProgressInstructions virtual-machine instructions, and a query that reaches
// MaxProgressCalls callbacks (2 million instructions, some tens of
// milliseconds) is stopped. The largest query of the program, a department's
// cities read through a full scan of the 35,000 communes (a file without its
// indexes), takes about a seventh of that.
constexpr int ProgressInstructions = 1000;
constexpr long MaxProgressCalls = 2'000;
// The largest value of ours is the prepared search text, about 3 MiB; a value
// past 16 MiB is refused rather than loaded.
constexpr int MaxValueBytes = 16 * 1024 * 1024;
// SQLite's own words in a message, in characters.
constexpr qsizetype MaxDetailLength = 200;

std::atomic<int> openConnections{0};

// What happened, in the user's words; SQLite's text follows as a detail.
QString problemOf(int code)
{
    switch (code & 0xff) {
    case SQLITE_BUSY:
    case SQLITE_LOCKED:
        return QStringLiteral("la base est utilisée par un autre programme");
    case SQLITE_NOTADB:
        return QStringLiteral("ce fichier n'est pas une base de données");
    case SQLITE_CORRUPT:
        return QStringLiteral("le fichier est endommagé");
    case SQLITE_CANTOPEN:
        return QStringLiteral("le fichier ne peut pas être ouvert");
    case SQLITE_PERM:
    case SQLITE_AUTH:
    case SQLITE_READONLY:
        return QStringLiteral("l'accès au fichier est refusé");
    case SQLITE_IOERR:
        return QStringLiteral("le fichier ne peut pas être lu");
    case SQLITE_NOMEM:
        return QStringLiteral("la mémoire manque pour lire la base");
    case SQLITE_INTERRUPT:
        return QStringLiteral("une requête demandait trop de travail et a été arrêtée");
    case SQLITE_TOOBIG:
        return QStringLiteral("une valeur de la base est trop grande");
    default:
        return QStringLiteral("la base a refusé une requête");
    }
}

} // namespace

SqliteDatabase::SqliteDatabase(const QString& path, Access access) : m_path(path)
{
    QByteArray name;
    int flags = SQLITE_OPEN_NOMUTEX;
    if (access == Access::ReadOnly) {
        // immutable=1: SQLite takes the file as one that nothing changes, so it
        // creates no journal, WAL or shared-memory file beside it, whatever the
        // file's journal mode, and works in a read-only folder. What it gives
        // up: it takes no lock and ignores a -wal or hot journal, so changes
        // another program is writing at that moment (or left in a WAL file not
        // yet checkpointed) are not seen, and a file rewritten under us may read
        // as damaged. The database is built once and shipped; nothing writes it.
        flags |= SQLITE_OPEN_READONLY | SQLITE_OPEN_URI;
        name = QUrl::fromLocalFile(QFileInfo(path).absoluteFilePath()).toEncoded() + "?immutable=1";
    } else {
        flags |= SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE;
#ifdef Q_OS_WIN
        name = path.toUtf8(); // SQLite's own reading of names on Windows
#else
        name = QFile::encodeName(path);
#endif
    }
    const int rc = sqlite3_open_v2(name.constData(), &m_db, flags, nullptr);
    ++openConnections;
    if (rc != SQLITE_OK) {
        try {
            failLastCall();
        } catch (...) {
            sqlite3_close(m_db);
            --openConnections;
            throw;
        }
    }
    sqlite3_extended_result_codes(m_db, 1);
    if (access == Access::ReadOnly) {
        sqlite3_progress_handler(m_db, ProgressInstructions, &SqliteDatabase::onProgress, this);
        sqlite3_limit(m_db, SQLITE_LIMIT_LENGTH, MaxValueBytes);
        // A file from elsewhere runs none of its own code here: no triggers,
        // no views, no functions with side effects called from its schema.
        sqlite3_db_config(m_db, SQLITE_DBCONFIG_DEFENSIVE, 1, nullptr);
        sqlite3_db_config(m_db, SQLITE_DBCONFIG_TRUSTED_SCHEMA, 0, nullptr);
        sqlite3_db_config(m_db, SQLITE_DBCONFIG_ENABLE_TRIGGER, 0, nullptr);
        sqlite3_db_config(m_db, SQLITE_DBCONFIG_ENABLE_VIEW, 0, nullptr);
    }
}

SqliteDatabase::~SqliteDatabase()
{
    sqlite3_close_v2(m_db);
    --openConnections;
}

int SqliteDatabase::openCount()
{
    return openConnections;
}

int SqliteDatabase::onProgress(void* database)
{
    auto* db = static_cast<SqliteDatabase*>(database);
    return ++db->m_steps >= MaxProgressCalls ? 1 : 0;
}

void SqliteDatabase::exec(const QString& sql)
{
    startQuery();
    if (sqlite3_exec(m_db, sql.toUtf8().constData(), nullptr, nullptr, nullptr) != SQLITE_OK)
        failLastCall();
}

void SqliteDatabase::failLastCall() const
{
    const int code = m_db ? sqlite3_extended_errcode(m_db) : SQLITE_NOMEM;
    // SQLite's words may quote the damaged schema: printable and cut.
    const QString detail =
        quotedText(QString::fromUtf8(m_db ? sqlite3_errmsg(m_db) : sqlite3_errstr(code)), MaxDetailLength);
    fail(QStringLiteral("%1. Détail technique : %2").arg(problemOf(code), detail));
}

void SqliteDatabase::fail(const QString& problem) const
{
    throw VistarelError(
        QStringLiteral("Base de données « %1 » : %2").arg(printableText(QDir::toNativeSeparators(m_path)), problem));
}

SqliteStatement::SqliteStatement(SqliteDatabase& db, const QString& sql) : m_db(db)
{
    const QByteArray text = sql.toUtf8();
    if (sqlite3_prepare_v2(m_db.handle(), text.constData(), int(text.size()), &m_stmt, nullptr) != SQLITE_OK)
        m_db.failLastCall();
    m_db.startQuery();
}

SqliteStatement::~SqliteStatement()
{
    sqlite3_finalize(m_stmt);
}

void SqliteStatement::bind(int index, const QString& text)
{
    const QByteArray value = text.toUtf8();
    if (sqlite3_bind_text(m_stmt, index, value.constData(), int(value.size()), SQLITE_TRANSIENT) != SQLITE_OK)
        m_db.failLastCall();
}

void SqliteStatement::bind(int index, double value)
{
    if (sqlite3_bind_double(m_stmt, index, value) != SQLITE_OK)
        m_db.failLastCall();
}

void SqliteStatement::bind(int index, qint64 value)
{
    if (sqlite3_bind_int64(m_stmt, index, value) != SQLITE_OK)
        m_db.failLastCall();
}

void SqliteStatement::bind(int index, const QByteArray& bytes)
{
    if (sqlite3_bind_blob(m_stmt, index, bytes.constData(), int(bytes.size()), SQLITE_TRANSIENT) != SQLITE_OK)
        m_db.failLastCall();
}

void SqliteStatement::run()
{
    while (next()) {
    }
    sqlite3_reset(m_stmt);
    m_db.startQuery();
}

bool SqliteStatement::next()
{
    const int rc = sqlite3_step(m_stmt);
    if (rc != SQLITE_ROW && rc != SQLITE_DONE)
        m_db.failLastCall();
    return rc == SQLITE_ROW;
}

int SqliteStatement::type(int column) const
{
    return sqlite3_column_type(m_stmt, column);
}

QString SqliteStatement::text(int column) const
{
    // A sound database holds no control character (the builder refuses
    // them); a damaged one's are written out before anyone shows them.
    const auto* utf8 = reinterpret_cast<const char*>(sqlite3_column_text(m_stmt, column));
    return controlsWrittenOut(QString::fromUtf8(utf8, sqlite3_column_bytes(m_stmt, column)));
}

std::string SqliteStatement::bytes(int column) const
{
    const auto* data = static_cast<const char*>(sqlite3_column_blob(m_stmt, column));
    return data ? std::string(data, std::size_t(sqlite3_column_bytes(m_stmt, column))) : std::string();
}

double SqliteStatement::number(int column) const
{
    return sqlite3_column_double(m_stmt, column);
}

qint64 SqliteStatement::integer(int column) const
{
    return sqlite3_column_int64(m_stmt, column);
}
