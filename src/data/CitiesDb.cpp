/*
 * Opens the city and satellite database read-only and reads it through Recordset, which checks
 * each value's stored type and reports a bad field through the database's fail. The constructor
 * checks that the file exists and is readable, opens it, then runs checkLayout against the
 * expected tables before any query. satellites(), satelliteAliases(), cities() and findCity() each
 * run one of the citiesSql queries and turn its rows into the header's row types. placeIndex()
 * reads the three Recherche parts at its first call and keeps the resulting PlaceIndex for the
 * life of the connection.
 */
#include "CitiesDb.h"

#include "CoordinateText.h"
#include "NumberText.h"
#include "PlaceIndex.h"
#include "PrintableText.h"
#include "ProgramFiles.h"
#include "Sqlite.h"
#include "VistarelError.h"

#include <QDir>
#include <QFileInfo>
#include <QHash>

#include <sqlite3.h>

#include <cmath>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace {

const QString FileName = QString::fromLatin1(DatabaseFileName);
// Department numbers are two characters, from "01" to LastDepartment; Corsica's "2A" and "2B" are
// handled apart.
constexpr int DepartmentChars = 2;
constexpr int LastDepartment = 95;
// Corsica's communes have postal codes 20xxx in both of its departments, Corse-du-Sud
// (2A) and Haute-Corse (2B); their official code (Insee) tells the two apart.
const QString CorsicaNum = QStringLiteral("20");
// Listed in the order departmentNumbers() inserts them after "20".
const QStringList CorsicanDepartments = {QStringLiteral("2A"), QStringLiteral("2B")};

// The kind a field must be declared as: NumberOrText accepts a text or a number affinity
// (Sat.Longi), and Bytes requires BLOB in the declared type.
enum class Kind { Text, Number, NumberOrText, Bytes };
struct Field {
    const char* name;
    Kind kind;
};
struct Table {
    const char* name;
    std::vector<Field> fields;
};
// The fields checkLayout expects in each table the program reads, matched by name without regard
// to case.
const Table Champ{"Champ",
                  {{"Num", Kind::Text},
                   {"Ville", Kind::Text},
                   {"Code", Kind::Text},
                   {"Latitu", Kind::Number},
                   {"Longi", Kind::Number},
                   {"Insee", Kind::Text},
                   {"Habitants", Kind::Number}}};
const Table Sat{"Sat", {{"satel", Kind::Text}, {"Longi", Kind::NumberOrText}}};
const Table SatNom{"SatNom", {{"Nom", Kind::Text}, {"Longi", Kind::Number}}};
const Table Recherche{"Recherche", {{"Partie", Kind::Text}, {"Donnees", Kind::Bytes}}};

// Leading and trailing space characters only; tabs and other blanks stay.
QString trimSpaces(const QString& text)
{
    // Only ' ' is stripped: "  Lyon\t " gives "Lyon\t", because the scan from the end stops at the
    // tab.
    qsizetype first = 0;
    qsizetype last = text.size();
    while (first < last && text[first] == QLatin1Char(' '))
        ++first;
    while (last > first && text[last - 1] == QLatin1Char(' '))
        --last;
    return text.mid(first, last - first);
}

QString quoted(const char* name)
{
    return QStringLiteral("« %1 »").arg(QLatin1String(name));
}

// A query's rows, read forward once, from the first.
class Recordset {
public:
    // Parameters are bound to ?1, ?2, ... in the order given.
    Recordset(SqliteDatabase& db, const QString& queryText, const Table& table, const QStringList& parameters = {})
        : m_db(db), m_stmt(m_db, queryText), m_table(table)
    {
        int index = 0;
        for (const QString& parameter : parameters)
            m_stmt.bind(++index, parameter);
    }
    Recordset(SqliteDatabase& db, const QString& queryText, const Table& table, qint64 key)
        : m_db(db), m_stmt(m_db, queryText), m_table(table)
    {
        m_stmt.bind(1, key);
    }

    bool next() { return m_stmt.next(); }

    // A text field as stored, a number field in the user's number format.
    QString text(int column, const char* field) const
    {
        // A stored integer or real comes back formatted by numberToText. A blob ends in fail,
        // which does not return, so nothing falls through to the default branch.
        switch (typeOf(column, field)) {
        case SQLITE_TEXT:
            return m_stmt.text(column);
        case SQLITE_BLOB:
            fail(field, QStringLiteral("n'est pas un texte"));
        default:
            return numberToText(m_stmt.number(column));
        }
    }
    double number(int column, const char* field) const
    {
        // A text holding digits is refused here: only a value SQLite stores as an integer or a
        // real is a number.
        const int type = typeOf(column, field);
        if (type != SQLITE_FLOAT && type != SQLITE_INTEGER)
            fail(field, QStringLiteral("n'est pas un nombre"));
        return m_stmt.number(column);
    }

    // A field's bytes as stored: a blob, or a text's UTF-8.
    std::string bytes(int column, const char* field) const
    {
        const int type = typeOf(column, field);
        if (type != SQLITE_BLOB && type != SQLITE_TEXT)
            fail(field, QStringLiteral("n'est pas un bloc d'octets"));
        return m_stmt.bytes(column);
    }

    // The rowid, which SQLite keeps as an integer.
    qint64 key(int column) const { return m_stmt.integer(column); }

    // Ends through the database's fail, with a message naming both the field and the table.
    [[noreturn]] void fail(const char* field, const QString& problem) const
    {
        m_db.fail(QStringLiteral("le champ %1 de la table %2 %3.").arg(quoted(field), quoted(m_table.name), problem));
    }

private:
    // Every accessor goes through here, so an empty (NULL) field is always an error, whatever kind
    // was expected.
    int typeOf(int column, const char* field) const
    {
        const int type = m_stmt.type(column);
        if (type == SQLITE_NULL)
            fail(field, QStringLiteral("est vide"));
        return type;
    }

    // Declared before m_stmt, so the reference is bound before the statement is built from it in
    // the constructors' initialiser lists.
    SqliteDatabase& m_db;
    SqliteStatement m_stmt;
    // Refers to one of the namespace-level tables, which outlive every Recordset.
    const Table& m_table;
};

// SQLite's column affinity from a declared type: which kind of value a column
// keeps.
Kind kindOfDeclared(const QString& declared, bool* usable)
{
    // The checks run in SQLite's affinity order, so INT wins over the others. For example,
    // "BIGINT" gives Number, "VARCHAR(40)" gives Text, "DOUBLE" gives Number, and "" or "BLOB" is
    // flagged unusable.
    const QString type = declared.toUpper();
    const auto has = [&](const char* part) { return type.contains(QLatin1String(part)); };
    *usable = true;
    if (has("INT"))
        return Kind::Number;
    if (has("CHAR") || has("CLOB") || has("TEXT"))
        return Kind::Text;
    if (has("BLOB") || type.trimmed().isEmpty()) {
        *usable = false; // kept as given: a name could be a blob
        return Kind::Text;
    }
    return Kind::Number; // REAL, FLOAT, DOUBLE, NUMERIC and the rest
}

// SQLite opens any file without complaint; the first read tells whether it is
// a database, and the layout whether it is ours.
void checkLayout(SqliteDatabase& db)
{
    // Each expected table must exist under its name in any case and be a table, not a view. Each
    // field must then be declared, with an affinity that matches its kind.
    for (const Table& table : {Champ, Sat, SatNom, Recherche}) {
        SqliteStatement kind(db, QStringLiteral("SELECT type FROM sqlite_master WHERE name = ?1 COLLATE NOCASE "
                                                "AND type IN ('table', 'view')"));
        kind.bind(1, QLatin1String(table.name));
        if (!kind.next())
            db.fail(QStringLiteral("la table %1 manque.").arg(quoted(table.name)));
        if (kind.text(0) != QLatin1String("table"))
            db.fail(QStringLiteral("%1 est une vue ; une table est attendue.").arg(quoted(table.name)));

        SqliteStatement columns(db, QStringLiteral("SELECT name, type FROM pragma_table_info(?1)"));
        columns.bind(1, QLatin1String(table.name));
        // SQLite column names are case-insensitive, so the lookup is made on lower-case names.
        QHash<QString, QString> declared; // by lower-case name
        while (columns.next())
            declared.insert(columns.text(0).toLower(), columns.text(1));
        for (const Field& field : table.fields) {
            const auto it = declared.constFind(QString::fromLatin1(field.name).toLower());
            if (it == declared.constEnd())
                db.fail(
                    QStringLiteral("le champ %1 manque dans la table %2.").arg(quoted(field.name), quoted(table.name)));
            bool usable = false;
            const Kind kind = kindOfDeclared(*it, &usable);
            // A Bytes field is checked only for BLOB in its declaration; kindOfDeclared would
            // report such a type as unusable.
            if (field.kind == Kind::Bytes) {
                if (!it->toUpper().contains(QLatin1String("BLOB")))
                    db.fail(QStringLiteral("le champ %1 de la table %2 est déclaré « %3 » ; BLOB est attendu.")
                                .arg(quoted(field.name), quoted(table.name), *it));
                continue;
            }
            // An empty or BLOB declaration is refused for every non-Bytes field. NumberOrText
            // accepts either remaining affinity.
            if (!usable || (field.kind != Kind::NumberOrText && kind != field.kind))
                db.fail(QStringLiteral("le champ %1 de la table %2 est déclaré « %3 » ; %4 est attendu.")
                            .arg(quoted(field.name), quoted(table.name),
                                 it->isEmpty() ? QStringLiteral("sans type") : *it,
                                 field.kind == Kind::Text     ? QStringLiteral("un texte (TEXT)")
                                 : field.kind == Kind::Number ? QStringLiteral("un nombre (REAL)")
                                                              : QStringLiteral("un nombre ou un texte")));
        }
    }
}

// The department of a text: its first two characters, "01" to "95", or
// Corsica's "2A" and "2B" in any case (given in capitals). Nullopt when they
// name no department.
std::optional<QString> departmentOf(const QString& text)
{
    // For example, "2a123" gives "2A" and "75001" gives "75". " 75" gives nullopt, because no
    // blanks are skipped. "00", "96", "+1" and a one-character text also give nullopt.
    const QString code = text.left(DepartmentChars);
    for (const QString& corsican : CorsicanDepartments) {
        if (code.compare(corsican, Qt::CaseInsensitive) == 0)
            return corsican;
    }
    bool ok = false;
    const int number = code.toInt(&ok);
    // toInt alone would accept "+1" or " 1", so both characters are also checked to be digits.
    if (code.size() != DepartmentChars || !ok || !code[0].isDigit() || !code[1].isDigit() || number < 1 ||
        number > LastDepartment)
        return std::nullopt;
    return code;
}

// A city's coordinate in degrees, rounded to 2 decimals as the main window shows it.
double coordinateDeg(const Recordset& champ, int column, const char* field, double limitDeg, const QString& city)
{
    // NaN and infinities are refused along with values beyond ±limitDeg, before rounding.
    const double value = champ.number(column, field);
    if (!std::isfinite(value) || std::abs(value) > limitDeg)
        champ.fail(field, QStringLiteral("de la ville « %1 » n'est pas un nombre de degrés entre %2 et %3")
                              .arg(city, numberToText(-limitDeg), numberToText(limitDeg)));
    return roundTo2Decimals(value);
}

} // namespace

namespace citiesSql {
// The columns are named, in the order the code reads them.
const QString Satellites = QStringLiteral("SELECT satel, Longi FROM Sat");
// ORDER BY rowid keeps the table's order, which the header says is the order a search offers the
// names in.
const QString SatelliteAliases = QStringLiteral("SELECT Nom, Longi FROM SatNom ORDER BY rowid");
// ?1 is one of the part names placeIndex() asks for: "cles", "entrees" or "lignes".
const QString PlaceSearch = QStringLiteral("SELECT Donnees FROM Recherche WHERE Partie = ?1");
// In table order, as a scan returns them (the index on Num keeps it).
const QString Cities =
    QStringLiteral("SELECT rowid, Ville, Code, Insee, Habitants FROM Champ WHERE Num = ?1 ORDER BY rowid");
// The communes of 2A or 2B: those of 20 whose official code starts so.
const QString CorsicanCities = QStringLiteral("SELECT rowid, Ville, Code, Insee, Habitants FROM Champ "
                                              "WHERE Num = ?1 AND substr(Insee, 1, 2) = ?2 ORDER BY rowid");
// A listed city, by the key its row carries.
const QString City = QStringLiteral("SELECT Ville, Code, Latitu, Longi FROM Champ WHERE rowid = ?1");
} // namespace citiesSql

QString SatelliteRow::shown() const
{
    return name + QStringLiteral(" :    ") + positionText;
}

namespace {
// An em dash with a space on each side; a name's satellite and its bouquets are split at the first
// one.
const QString BouquetDash = QStringLiteral(" \u2014 ");
}

QString SatelliteRow::satelliteName() const
{
    // A name without the dash is returned whole as the satellite's name.
    const qsizetype dash = name.indexOf(BouquetDash);
    return dash < 0 ? name : name.left(dash);
}

QString SatelliteRow::bouquets() const
{
    const qsizetype dash = name.indexOf(BouquetDash);
    // Empty when the name holds no dash.
    return dash < 0 ? QString() : name.mid(dash + BouquetDash.size());
}

QString CityRow::shown() const
{
    return name + QString(10, QLatin1Char(' ')) + code;
}

QString CitiesDb::locate()
{
    return locateProgramFile(FileName);
}

// The file is checked first, so a missing or unreadable file gets its own message naming the path
// rather than SQLite's. A failure of the open or of checkLayout throws out of the constructor, so
// no half-checked connection is ever returned.
CitiesDb::CitiesDb(const QString& path)
{
    const QFileInfo file(path);
    const auto refuse = [&](const QString& problem) {
        throw VistarelError(
            QStringLiteral("Base de données « %1 » : %2").arg(printableText(QDir::toNativeSeparators(path)), problem));
    };
    if (!file.exists())
        refuse(QStringLiteral("le fichier est introuvable."));
    if (!file.isFile() || !file.isReadable())
        refuse(QStringLiteral("le fichier ne peut pas être lu."));

    m_db = std::make_unique<SqliteDatabase>(path, SqliteDatabase::Access::ReadOnly);
    checkLayout(*m_db);
}

CitiesDb::~CitiesDb() = default;

const QString& CitiesDb::path() const
{
    return m_db->path();
}

std::vector<SatelliteRow> CitiesDb::satellites() const
{
    std::vector<SatelliteRow> rows;
    Recordset sat(*m_db, citiesSql::Satellites, Sat);
    while (sat.next()) {
        // text() hands back a text position as stored and a number position formatted in the
        // user's format, so positionText is always the shown form.
        const QString name = trimSpaces(sat.text(0, "satel"));
        const QString position = sat.text(1, "Longi");
        // A position stored as text may use either decimal separator; the main
        // window reads it in the user's format when "&Valider" is pressed.
        std::optional<double> degrees = tryTextToNumber(position);
        if (!degrees) {
            bool isNumber = false;
            const double periodDeg = position.toDouble(&isNumber); // C format
            if (isNumber)
                degrees = periodDeg;
        }
        // Written as !(x <= max) so that a NaN is refused too.
        if (!degrees || !(std::abs(*degrees) <= MaxLongitudeDeg))
            sat.fail("Longi",
                     QStringLiteral("du satellite « %1 » (« %2 ») n'est pas un nombre de degrés entre %3 et %4")
                         .arg(name, position, numberToText(-MaxLongitudeDeg), numberToText(MaxLongitudeDeg)));
        rows.push_back({name, position, *degrees});
    }
    return rows;
}

QStringList CitiesDb::departmentNumbers()
{
    QStringList items;
    for (int n = 1; n <= LastDepartment; ++n) {
        // Zero-padded to two digits: 1 gives "01". Ninety-seven items in all, with "2A" and "2B"
        // right after "20".
        items << QStringLiteral("%1").arg(n, DepartmentChars, 10, QLatin1Char('0'));
        if (items.last() == CorsicaNum)
            items << CorsicanDepartments;
    }
    return items;
}

bool CitiesDb::isDepartment(const QString& text)
{
    const QString trimmed = text.trimmed();
    // The trimmed text must be exactly two characters, so "750" is refused even though
    // departmentOf would read "75" from it.
    return trimmed.size() == DepartmentChars && departmentOf(trimmed);
}

ListedCities CitiesDb::cities(const QString& departmentText) const
{
    // Only the first two characters count, untrimmed: "75 Paris" names department "75".
    const std::optional<QString> department = departmentOf(departmentText);
    if (!department)
        throw VistarelError(QStringLiteral("Le département « %1 » n'existe pas : choisissez un numéro de 01 à 95 "
                                           "(2A ou 2B pour la Corse).")
                                .arg(departmentText.trimmed()));
    // A half of Corsica: the island's communes of that official code.
    const bool corsicanHalf = CorsicanDepartments.contains(*department);
    // For "2A", ?1 is "20" (the Num shared by all of Corsica) and ?2 is "2A", matched against the
    // start of Insee.
    Recordset champ(*m_db, corsicanHalf ? citiesSql::CorsicanCities : citiesSql::Cities, Champ,
                    corsicanHalf ? QStringList{CorsicaNum, *department} : QStringList{*department});
    ListedCities listed{*department, {}};
    while (champ.next()) {
        // A non-finite, zero or negative population becomes 0; a fractional one is truncated, so
        // 1234.7 gives 1234.
        const double population = champ.number(4, "Habitants");
        listed.cities.push_back({trimSpaces(champ.text(1, "Ville")), champ.text(2, "Code"), champ.key(0),
                                 champ.text(3, "Insee").left(DepartmentChars),
                                 std::isfinite(population) && population > 0 ? qint64(population) : 0});
    }
    return listed;
}

std::vector<SatelliteAlias> CitiesDb::satelliteAliases() const
{
    std::vector<SatelliteAlias> aliases;
    Recordset names(*m_db, citiesSql::SatelliteAliases, SatNom);
    while (names.next()) {
        const QString name = trimSpaces(names.text(0, "Nom"));
        const double positionDeg = names.number(1, "Longi");
        // Written as !(x <= max) so that a NaN is refused too.
        if (!(std::abs(positionDeg) <= MaxLongitudeDeg))
            names.fail("Longi", QStringLiteral("du nom « %1 » n'est pas un nombre de degrés entre %2 et %3")
                                    .arg(name, numberToText(-MaxLongitudeDeg), numberToText(MaxLongitudeDeg)));
        aliases.push_back({name, positionDeg});
    }
    return aliases;
}

const PlaceIndex& CitiesDb::placeIndex() const
{
    // Built once and kept in the mutable member. If building throws, nothing is kept, so the next
    // call reads the table again.
    if (!m_places) {
        // A missing part is reported by name; the part names are the ones writePlaceSearch stores.
        const auto part = [this](const char* name) {
            Recordset row(*m_db, citiesSql::PlaceSearch, Recherche, QStringList{QLatin1String(name)});
            if (!row.next())
                m_db->fail(QStringLiteral("la partie « %1 » de la table « Recherche » manque : construisez la base "
                                          "avec vistarel-mkdb.")
                               .arg(QLatin1String(name)));
            return row.bytes(0, "Donnees");
        };
        PreparedPlaces parts{part("cles"), part("entrees"), part("lignes")};
        try {
            m_places = std::make_unique<PlaceIndex>(std::move(parts));
        } catch (const VistarelError& e) {
            m_db->fail(e.message());
        }
    }
    return *m_places;
}

std::optional<FoundCity> CitiesDb::findCity(qint64 key) const
{
    Recordset champ(*m_db, citiesSql::City, Champ, key);
    // A key whose row is gone is not an error: the result is nullopt.
    if (!champ.next())
        return std::nullopt;
    const QString name = trimSpaces(champ.text(0, "Ville"));
    return FoundCity{name, champ.text(1, "Code"), coordinateDeg(champ, 2, "Latitu", MaxLatitudeDeg, name),
                     coordinateDeg(champ, 3, "Longi", MaxLongitudeDeg, name)};
}
