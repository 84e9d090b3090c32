#pragma once
// The schema catalogue: the tables of the system read from catalogue.txt,
// the DDL made from it for either engine, and the set-up and check of a
// database against it.
#include "db/Database.h"
#include "db/Failure.h"

#include <QString>
#include <QStringList>
#include <optional>
#include <stdexcept>
#include <vector>

namespace oe::schema {

enum class Type { Id, Text, CText, Int, Flag, Money, Cost, Qty, Real, Date, DateTime, Picture };

struct Column {
    QString name;
    Type type = Type::Text;
    bool required = false;
    QString defaultValue;  // SQL literal, empty for none
    // What the screens allow: the most characters of a text (0 for no
    // limit), the range of a number, and the field's name as the user
    // knows it (empty: the column's name in words).
    int maxChars = 0;
    std::optional<double> min, max;
    QString label;
};

struct Index {
    QStringList columns;
    bool unique = false;
    // An index for LIKE '%text%' over the columns (see searchCondition): a
    // trigram index on PostgreSQL (pg_trgm); on SQLite a full-text table
    // with the trigram tokenizer (FTS5) that triggers keep in step with the
    // table, and an index of the columns and the covering ones, so a search
    // the full-text table cannot narrow reads that index, in the order of
    // the first column, instead of the whole rows.
    bool search = false;
    QStringList covering;
    // A partial index: only the rows meeting this condition (SQL text over
    // the table's columns, e.g. "Deleted = 0") are indexed; a unique one
    // keys only those rows.
    QString where;
};

struct Table {
    QString name;
    QString owner;  // the source folder that owns the table
    QString kind;   // master, reference, document, log, work-shared, work-private
    std::vector<Column> columns;
    std::vector<Index> indexes;
    bool isPrivateWork() const { return kind == QLatin1String("work-private"); }
    const Column* column(const QString& name) const;
};

struct Seed {
    QString table;
    QStringList columns;
    std::vector<QStringList> rows;
};

class SchemaError : public Failure {
public:
    using Failure::Failure;
};

class Catalogue {
public:
    // Parses catalogue text; throws SchemaError with the line of a fault.
    // hash: the text's SHA-256 in hex when the caller has it already
    // (otherwise it is worked out here).
    static Catalogue parse(const QString& text, const QString& hash = {});
    // One table of catalogue text (UTF-8), read from its own lines alone:
    // a catalogue of that table, or of none when the text does not
    // describe it. Its hash is the one given, else that of the lines read.
    static Catalogue parseTable(const char* text, const QString& table, const QString& hash = {});
    // The catalogue compiled into the program.
    static const Catalogue& builtIn();

    const std::vector<Table>& tables() const { return tables_; }
    const std::vector<Seed>& seeds() const { return seeds_; }
    const Table* table(const QString& name) const;
    // SHA-256 of the catalogue text, kept in the database it built.
    QString hash() const { return hash_; }

    // The statements that create one table (with its indexes).
    QStringList createStatements(const Table& t, Engine e, bool temporary = false) const;
    // The text a search index covers on PostgreSQL: the table's search
    // columns joined by "|", NULL as empty, as plain text (ILIKE compares it
    // without letter case). Empty when the table has no search index.
    QString searchExpression(const QString& table) const;
    // A condition on the table's rows that the search index serves: every
    // row one of whose search columns matches LIKE pattern p also meets it,
    // with the value searchValue(p) bound to the placeholder. A query then
    // tests the columns themselves. Empty when the table has no search
    // index.
    QString searchCondition(const QString& table, Engine e, const QString& placeholder) const;
    // The value for searchCondition from a LIKE pattern ("%" and "_" as
    // wildcards, a backslash a plain character); empty when the index cannot
    // narrow the rows for it (on SQLite, a pattern without three characters
    // in a row), and then the condition is left out.
    static QString searchValue(const QString& pattern, Engine e);
    // On PostgreSQL, the condition to narrow the rows by in place of
    // searchCondition when the pattern holds "#", which the trigram index
    // passes over as it does any mark (so "#95" would narrow the rows only
    // by "95"): the search text with "#" read as "q", with an index of its
    // own, and numberSignValue(searchValue(p)) bound. Every row one of
    // whose search columns matches p meets it; the query tests the columns
    // themselves. Empty when the table has no search index.
    QString numberSignCondition(const QString& table, const QString& placeholder) const;
    static QString numberSignValue(const QString& searchValue);
    // The full-text table of a search index on SQLite.
    static QString searchTableName(const QString& table) { return table + QStringLiteral("_Search"); }
    // The name as written in SQL on the engine (quoted where it is a
    // reserved word).
    static QString sqlName(const QString& name);

private:
    std::vector<Table> tables_;
    std::vector<Seed> seeds_;
    QString hash_;
};

// What a column can hold, for the check of bound values: the screens'
// limits, the range its type keeps on both engines, and for a text in an
// index the length PostgreSQL's index rows can take.
ColumnRule RuleOf(const Table& t, const Column& c);
// The rules of one table of the built-in catalogue, read from that
// table's own lines while the catalogue has not been read whole; empty for
// a table it does not describe.
std::vector<ColumnRule> BuiltInTableRules(const QString& table);
// A column's name in words, as a message names a field the catalogue gives
// no label: "DiscountPercent" gives "Discount Percent".
QString ColumnWords(const QString& column);

// Makes an empty database into this catalogue's schema, or checks that an
// existing one was built from it. Throws SchemaError with a message for the
// user when the database was built from another catalogue.
void PrepareDatabase(Db& db, const Catalogue& cat);
// The same with the built-in catalogue. A database it built already is
// checked by the catalogue's hash alone: the catalogue is read when first
// needed, each table's rules as a statement first reads the table.
void PrepareDatabase(Db& db);

// Creates a private work table for this connection when it is missing.
void EnsureWorkTable(Db& db, const QString& table, const Catalogue& cat = Catalogue::builtIn());

// Differences between the database and the catalogue, one text each;
// empty when they agree.
QStringList CheckDatabase(Db& db, const Catalogue& cat = Catalogue::builtIn());

} // namespace oe::schema
