/*
 * Applies a bundle-ticket definition workbook to BundleTicketDefinition, one row at a time, inside
 * a single database transaction. readRow turns a sheet row into an ImportRow. The first matching
 * branch then decides the row's fate: end of data, removal, update by ID, or insert after its
 * checks pass. Every skipped or refused row adds one line to the returned log, and processing
 * continues with the next row.
 */
#include "tickets/DefinitionImport.h"

#include "materials/BundleTicketDefinitions.h"
#include "platform/Workbook.h"
#include "runtime/Money.h"
#include "runtime/SharedProcs.h"

#include <cmath>
#include <limits>

namespace oe {

namespace {

// A cell as the import reads it: its text, trimmed, without apostrophes.
QString cellText(const Workbook& book, int row, int col)
{
    // Every apostrophe is removed, not only a leading one, so "'O'Neil" reads as "ONeil".
    return book.text(row, col).trimmed().remove(QLatin1Char('\''));
}

struct ImportRow {
    double btid = 0, styleId = 0, rate = 0;
    qint32 orderBy = 0;
    QString pattern, type, description;
    bool remove = false;
};

// Column numbers count from 1, so 2 is column B and 14 is column N. The cells in columns D and J
// to M are never read.
ImportRow readRow(const Workbook& book, int r)
{
    ImportRow x;
    x.btid = ToDouble(cellText(book, r, 2));
    x.styleId = ToDouble(cellText(book, r, 3));
    x.pattern = cellText(book, r, 5);
    x.type = cellText(book, r, 6);
    x.description = cellText(book, r, 7);
    x.rate = ToDouble(cellText(book, r, 8));
    // Order By is rounded half to even and then clamped to the qint32 range. For example, "2.5"
    // gives 2, "3.5" gives 4 and "1e12" gives 2147483647.
    const double order = RoundHalfEven(ToDouble(cellText(book, r, 9)), 0);
    x.orderBy = qint32(std::clamp(order, double(std::numeric_limits<qint32>::min()),
                                  double(std::numeric_limits<qint32>::max())));
    // Only the exact upper-case word marks a removal. "delete" or "Delete" falls through to the
    // update and insert branches.
    x.remove = cellText(book, r, 14) == QLatin1String("DELETE");
    return x;
}

// The definition an ID cell names; none when it is no whole number.
std::optional<qint64> definitionId(double btid)
{
    // Fractions and NaN fail the floor test. The 9e15 bound keeps the value inside the range where
    // a double holds every whole number exactly. For example, 12.5 gives none and 12 gives 12.
    if (btid != std::floor(btid) || std::abs(btid) > 9e15)
        return std::nullopt;
    return qint64(btid);
}

} // namespace

QStringList ImportBundleTicketDefinitions(Db& db, const Workbook& book, const QString& user)
{
    QStringList log;
    db.transact([&] {
        // The log is cleared inside the transaction body, so if the body ever runs more than once,
        // it holds only the last run's lines.
        log.clear();
        // now is the dialect's SQL text for the current time. It is spliced into each statement
        // rather than bound as a parameter.
        const QString now = db.dialect().now();
        // The loop reads one row past book.lastRow(), capped at kLastImportRow. For example,
        // lastRow 40 means rows 2 to 41 are read.
        const int last = std::min(kLastImportRow, book.lastRow() + 1);
        for (int r = 2; r <= last; ++r) {
            const ImportRow x = readRow(book, r);
            const QString row = QString::number(r);
            const auto id = definitionId(x.btid);
            // This test runs before the DELETE test, so a row holding only "DELETE" also ends the
            // import. Rows already applied stay in the transaction.
            if (x.btid == 0 && x.styleId == 0 && x.pattern.isEmpty()) {
                log << QStringLiteral("Exited on Row %1 because apparent end of data.").arg(row);
                break;
            }
            if (x.remove && x.btid != 0) {
                // A definition tickets were printed from is retired instead.
                if (!id || RemoveBundleTicketDefinition(db, *id) == BundleTicketRemoveResult::Gone)
                    log << QStringLiteral("Cannot delete Row %1 because BTID not found.").arg(row);
                else
                    db.exec(QStringLiteral("UPDATE BundleTicketDefinition SET InActive = 1, EditedBy = :by, "
                                           "EditedDate = %1 WHERE ID = :id").arg(now),
                            {{":by", user}, {":id", *id}});
            } else if (x.remove) {
                // A removal needs a nonzero ID.
                log << QStringLiteral("Cannot delete Row %1 because row does not have BTID.").arg(row);
            } else if (x.btid != 0 && !x.description.isEmpty()) {
                // An update touches only description, rate and order. The style, pattern and type
                // cells are ignored. The WHERE clause has no InActive condition, so a retired
                // definition is still updated. An exec result of 0 rows means no definition has
                // that ID.
                if (!id || db.exec(QStringLiteral("UPDATE BundleTicketDefinition SET Description = :d, Rate = :r, "
                                                  "OrderBy = :o, EditedBy = :by, EditedDate = %1 WHERE ID = :id")
                                       .arg(now),
                                   {{":d", x.description},
                                    {":r", x.rate},
                                    {":o", x.orderBy},
                                    {":by", user},
                                    {":id", *id}}) == 0)
                    log << QStringLiteral("Cannot Update Row %1 because BTID not found.").arg(row);
            } else if (x.btid != 0) {
                log << QStringLiteral("Cannot Update Row %1 because no Description entered.").arg(row);
            } else if (x.description.isEmpty()) {
                // Insert checks run in this order: description, style ID, pattern, then a
                // case-sensitive ticket type. Only the first failure is logged.
                log << QStringLiteral("Cannot Insert Row %1 because no Description entered.").arg(row);
            } else if (x.styleId == 0) {
                log << QStringLiteral("Cannot Insert Row %1 because no Style ID entered.").arg(row);
            } else if (x.pattern.isEmpty()) {
                log << QStringLiteral("Cannot Insert Row %1 because no Pattern entered.").arg(row);
            } else if (!BundleTicketTypes().contains(x.type, Qt::CaseSensitive)) {
                log << QStringLiteral("Cannot Insert Row %1 because invalid Ticket Type entered.").arg(row);
            } else {
                // The style ID is truncated by the qint64 cast, so 12.7 is stored as 12. The
                // entered and edited stamps both take the user and now.
                db.exec(QStringLiteral("INSERT INTO BundleTicketDefinition (StyleID, Pattern, TicketType, Description, "
                                       "Rate, OrderBy, InActive, EnteredBy, EnteredDate, EditedBy, EditedDate) VALUES "
                                       "(:s, :p, :t, :d, :r, :o, 0, :by, %1, :by, %1)")
                            .arg(now),
                        {{":s", qint64(x.styleId)},
                         {":p", x.pattern},
                         {":t", x.type},
                         {":d", x.description},
                         {":r", x.rate},
                         {":o", x.orderBy},
                         {":by", user}});
            }
        }
    });
    return log;
}

} // namespace oe
