/*
 * Reads, adds and removes names in a small table. Each call first checks the table and both
 * columns against the built-in catalogue and takes their SQL names from it, so only those names
 * reach the statement text. The name itself is always a bound value.
 */
#include "runtime/NameList.h"

#include "schema/Catalogue.h"

namespace oe {

void CheckNameTable(const NameTable& t)
{
    const schema::Table* table = schema::Catalogue::builtIn().table(t.table);
    if (!table || !table->column(t.keyColumn) || !table->column(t.nameColumn))
        throw Failure(QStringLiteral("%1 is not a list of names with the columns %2 and %3.")
                          .arg(t.table, t.keyColumn, t.nameColumn));
}

namespace {

struct Names {
    QString table, key, name;
};

Names sqlNames(const NameTable& t)
{
    CheckNameTable(t);
    return {schema::Catalogue::sqlName(t.table), schema::Catalogue::sqlName(t.keyColumn),
            schema::Catalogue::sqlName(t.nameColumn)};
}

} // namespace

QStringList NameListNames(Db& db, const NameTable& t)
{
    const Names n = sqlNames(t);
    Query q = db.prepare(QStringLiteral("SELECT %1 FROM %2 ORDER BY %1").arg(n.name, n.table));
    q.exec();
    QStringList out;
    while (q.next())
        out << q.value(0).toString();
    return out;
}

qint64 AddNameIfAbsent(Db& db, const NameTable& t, const QString& name)
{
    const Names n = sqlNames(t);
    const QString trimmed = name.trimmed();
    qint64 key = 0;
    db.transact([&] {
        key = 0;
        // The unique key on the name settles a race the test alone would
        // lose: the second insert does nothing.
        Query q = db.prepare(QStringLiteral("INSERT INTO %1 (%2) SELECT :n WHERE NOT EXISTS "
                                            "(SELECT 1 FROM %1 WHERE %2 = :n) ON CONFLICT DO NOTHING RETURNING %3")
                                 .arg(n.table, n.name, n.key));
        q.bind(QStringLiteral(":n"), trimmed).exec();
        // RETURNING gives a row only when the insert wrote one. With no row, key stays 0, which
        // the caller reads as the name already being there.
        if (q.next())
            key = q.value(0).toLongLong();
    });
    return key;
}

qint64 DeleteName(Db& db, const NameTable& t, const QString& name)
{
    const Names n = sqlNames(t);
    // The name is trimmed here as AddNameIfAbsent trims it, so the same text deletes what was
    // added. The function answers db.exec's count of rows.
    return db.exec(QStringLiteral("DELETE FROM %1 WHERE %2 = :n").arg(n.table, n.name), {{":n", name.trimmed()}});
}

} // namespace oe
