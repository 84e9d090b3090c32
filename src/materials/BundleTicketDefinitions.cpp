/*
 * Reads and writes the bundle ticket definitions of one style and pattern: the fixed ticket types,
 * the descriptions already used, the style and pattern pairs to choose from, a grid of one pair's
 * definitions, and save, remove and copy. Each write runs inside one db.transact. Its outcome is
 * an enum, set inside the lambda and returned after it. A definition referenced by a BundleTickets
 * row is never deleted here: remove answers Used, and copy sets it inactive instead.
 */
#include "materials/BundleTicketDefinitions.h"

#include "items/Styles.h"
#include "runtime/Clock.h"
#include "runtime/Format.h"
#include "runtime/Grid.h"

namespace oe {

const QStringList& BundleTicketTypes()
{
    // Built once, on the first call, and returned by reference afterwards.
    static const QStringList types = {
        QStringLiteral("Blow/Fill Ticket"), QStringLiteral("Bundler Ticket"), QStringLiteral("Cushion Ticket"),
        QStringLiteral("Cutter Ticket"),    QStringLiteral("Pillow Turn"),    QStringLiteral("Sew Ticket"),
        QStringLiteral("Sew Arm"),          QStringLiteral("Sew Back"),       QStringLiteral("Sew Cush"),
        QStringLiteral("Sew Flat"),         QStringLiteral("Sew Ott"),        QStringLiteral("Sew Prep"),
        QStringLiteral("Sew Sack"),         QStringLiteral("Sew Seat"),       QStringLiteral("Sew Toss"),
        QStringLiteral("Sew Zip"),          QStringLiteral("Spread Ticket"),
    };
    return types;
}

QStringList BundleTicketDescriptions(Db& db)
{
    QStringList out;
    // NULL descriptions are left out, and DISTINCT lists each text once, sorted.
    for (const Row& r : db.all(QStringLiteral("SELECT DISTINCT Description FROM BundleTicketDefinition "
                                              "WHERE Description IS NOT NULL ORDER BY Description")))
        out << r.value(0).toString();
    return out;
}

std::vector<BundleTicketTarget> BundleTicketTargets(Db& db)
{
    std::vector<BundleTicketTarget> out;
    // Only active styles with a SKU of nonzero price qualify; a style with no SKU gets a NULL
    // price from the LEFT JOIN, which COALESCE turns to 0. A NULL location becomes '', and such
    // empty patterns are dropped below.
    for (const Row& r : db.all(QStringLiteral("SELECT DISTINCT Item.ID, Item.Name AS Style, "
                                              "COALESCE(ItemDetail.BinLocation,'') AS Pattern FROM Item "
                                              "LEFT JOIN ItemDetail ON Item.ID = ItemDetail.ItemID "
                                              "WHERE Item.InActive = 0 AND COALESCE(ItemDetail.RetailPrice,0) <> 0 "
                                              "ORDER BY 2, 3, 1"))) {
        const QString pattern = r.value(2).toString();
        if (!pattern.isEmpty())
            out.push_back({r.value(0).toLongLong(), r.value(1).toString(), pattern});
    }
    return out;
}

void LoadBundleTicketGrid(Db& db, Grid& g, qint64 styleId, const QString& pattern)
{
    // Redraw stays off while the grid is rebuilt and is turned back on at the end.
    g.setRedraw(false);
    g.setRows(0);
    g.setFixedRows(0);
    g.setFixedCols(0);
    g.setCols(8);
    // The titles go in as the first row and become the fixed header once setFixedRows(1) runs
    // below. The eight titles match setCols(8).
    g.AddItem(QStringLiteral("ID\tTicket Type\tDescription\tRate\tOrder By\tInActive\tEntered\tEdited"));
    // With no style or an empty pattern, the grid keeps only the header row.
    if (styleId > 0 && !pattern.isEmpty()) {
        // A definition without an order number comes first, on both engines.
        const auto rows = db.all(QStringLiteral("SELECT ID, TicketType, Description, Rate, OrderBy, InActive, "
                                                "EnteredBy, EnteredDate, EditedBy, EditedDate "
                                                "FROM BundleTicketDefinition WHERE StyleID = :s AND Pattern = :p "
                                                "ORDER BY CASE WHEN OrderBy IS NULL THEN 0 ELSE 1 END, OrderBy, "
                                                "Description, ID"),
                                 {{":s", styleId}, {":p", pattern}});
        // InActive shows as True or False. Entered and Edited each join the user and the date with
        // one space.
        for (const Row& r : rows)
            g.AddCells(QStringList{CStr(r.value(0)), CStr(r.value(1)), CStr(r.value(2)), CStr(r.value(3)),
                                   CStr(r.value(4)),
                                   toFlag(r.value(5)) ? QStringLiteral("True") : QStringLiteral("False"),
                                   CStr(r.value(6)) + QLatin1Char(' ') + CStr(r.value(7)),
                                   CStr(r.value(8)) + QLatin1Char(' ') + CStr(r.value(9))});
    }
    for (int c = 0; c < g.Cols(); ++c) {
        g.setColAlignment(c, GridAlign::Center);
        g.setFixedAlignment(c, GridAlign::Center);
    }
    g.setFixedAlignment(1, GridAlign::Left);
    // Column 3 holds the Rate.
    g.setColFormat(3, QStringLiteral("#,##0.00"));
    g.setFixedRows(1);
    // The ID stays in the grid, in hidden column 0.
    g.setColHidden(0, true);
    g.AutoSize(0, g.Cols() - 1);
    g.setRedraw(true);
}

namespace {
// A null user becomes '', so the name columns get empty text rather than NULL.
QString userName(const QString& user) { return user.isNull() ? QStringLiteral("") : user; }
} // namespace

BundleTicketSaveResult SaveBundleTicketDefinition(Db& db, const BundleTicketEdit& e, const QString& user, qint64* id)
{
    BundleTicketSaveResult result = BundleTicketSaveResult::NoStyle;
    qint64 written = 0;
    db.transact([&] {
        // Reset at the start of the lambda, so each run of it begins from NoStyle with nothing
        // written.
        result = BundleTicketSaveResult::NoStyle;
        written = 0;
        // An empty pattern or a missing style leaves NoStyle and writes nothing; *id is then set
        // to 0.
        if (e.Pattern.isEmpty() || !StyleExists(db, e.StyleID))
            return;
        const QDateTime now = Clock::now();
        const QString by = userName(user);
        const Params values = {{":s", e.StyleID},          {":p", e.Pattern},   {":t", e.TicketType},
                               {":d", e.Description},      {":r", e.Rate},      {":o", e.OrderBy},
                               {":i", e.InActive ? 1 : 0}, {":by", by},         {":now", now}};
        if (e.ID > 0) {
            Params p = values;
            p.push_back({":id", e.ID});
            // The update also matches StyleID and Pattern. A definition deleted meanwhile, or
            // moved to another style or pattern, updates no row and answers Gone.
            if (db.exec(QStringLiteral("UPDATE BundleTicketDefinition SET EditedBy = :by, EditedDate = :now, "
                                       "TicketType = :t, Description = :d, Rate = :r, OrderBy = :o, InActive = :i "
                                       "WHERE ID = :id AND StyleID = :s AND Pattern = :p"),
                        p) == 0) {
                result = BundleTicketSaveResult::Gone;
                return;
            }
            written = e.ID;
        } else {
            Params p = values;
            // by and now are bound a second time as :by2 and :now2, so each placeholder name
            // appears only once in the statement.
            p.push_back({":by2", by});
            p.push_back({":now2", now});
            written = db.insert(QStringLiteral("INSERT INTO BundleTicketDefinition (StyleID, Pattern, TicketType, "
                                               "Description, Rate, OrderBy, InActive, EnteredBy, EnteredDate, "
                                               "EditedBy, EditedDate) VALUES (:s, :p, :t, :d, :r, :o, :i, :by, "
                                               ":now, :by2, :now2)"),
                                p);
        }
        result = BundleTicketSaveResult::Saved;
    });
    if (id)
        *id = written;
    return result;
}

BundleTicketRemoveResult RemoveBundleTicketDefinition(Db& db, qint64 id)
{
    BundleTicketRemoveResult result = BundleTicketRemoveResult::Gone;
    db.transact([&] {
        // The delete itself refuses a definition in use. When it removes nothing, a second read
        // tells Used (the row is still there) from Gone. The id is bound twice, as :id and :used.
        if (db.exec(QStringLiteral("DELETE FROM BundleTicketDefinition WHERE ID = :id AND NOT EXISTS "
                                   "(SELECT 1 FROM BundleTickets WHERE BundleTicketID = :used)"),
                    {{":id", id}, {":used", id}}) > 0)
            result = BundleTicketRemoveResult::Removed;
        else if (db.one(QStringLiteral("SELECT ID FROM BundleTicketDefinition WHERE ID = :id"), {{":id", id}}))
            result = BundleTicketRemoveResult::Used;
        else
            result = BundleTicketRemoveResult::Gone;
    });
    return result;
}

BundleTicketCopyResult CopyBundleTicketDefinitions(Db& db, qint64 fromStyle, const QString& fromPattern,
                                                   qint64 toStyle, const QString& toPattern, const QString& user)
{
    // Patterns compare without letter case in the database, so "ab" and
    // "AB" are one set of definitions.
    if (fromStyle == toStyle && fromPattern.compare(toPattern, Qt::CaseInsensitive) == 0)
        return BundleTicketCopyResult::SameStylePattern;
    BundleTicketCopyResult result = BundleTicketCopyResult::Copied;
    db.transact([&] {
        // The source check runs inside the transaction, before the target row is locked.
        if (fromPattern.isEmpty() || !StyleExists(db, fromStyle)) {
            result = BundleTicketCopyResult::NoSource;
            return;
        }
        // The target style's row is locked, so two copies onto one style
        // replace its definitions one after the other, never interleaved.
        if (toPattern.isEmpty() || toStyle <= 0 ||
            !db.one(QStringLiteral("SELECT ID FROM Item WHERE ID = :s") + db.dialect().forUpdate(),
                    {{":s", toStyle}})) {
            result = BundleTicketCopyResult::NoTarget;
            return;
        }
        result = BundleTicketCopyResult::Copied;
        // The copies are stamped with Clock::serverNow(db), unlike the save, which uses
        // Clock::now().
        const QDateTime now = Clock::serverNow(db);
        const QString by = userName(user);
        const Params target = {{":s", toStyle}, {":p", toPattern}};
        // Printed tickets keep the definition they were paid by.
        db.exec(QStringLiteral("UPDATE BundleTicketDefinition SET InActive = 1, EditedBy = :by, EditedDate = :now "
                               "WHERE StyleID = :s AND Pattern = :p AND COALESCE(InActive, 0) = 0 AND EXISTS "
                               "(SELECT 1 FROM BundleTickets WHERE BundleTickets.BundleTicketID = "
                               "BundleTicketDefinition.ID)"),
                {{":by", by}, {":now", now}, {":s", toStyle}, {":p", toPattern}});
        // Every unused target definition then goes, so the only target rows left are the used, now
        // inactive ones.
        db.exec(QStringLiteral("DELETE FROM BundleTicketDefinition WHERE StyleID = :s AND Pattern = :p AND NOT "
                               "EXISTS (SELECT 1 FROM BundleTickets WHERE BundleTickets.BundleTicketID = "
                               "BundleTicketDefinition.ID)"),
                target);
        // Copies keep each source row's type, description, rate, order number and inactive flag,
        // with fresh entered and edited stamps. A source with no definitions leaves only the used
        // target rows and still answers Copied.
        db.exec(QStringLiteral("INSERT INTO BundleTicketDefinition (StyleID, Pattern, TicketType, Description, Rate, "
                               "OrderBy, InActive, EnteredBy, EnteredDate, EditedBy, EditedDate) "
                               "SELECT :ts, :tp, TicketType, Description, Rate, OrderBy, InActive, :by, :now, :by2, "
                               ":now2 FROM BundleTicketDefinition WHERE StyleID = :fs AND Pattern = :fp ORDER BY ID"),
                {{":ts", toStyle},
                 {":tp", toPattern},
                 {":by", by},
                 {":now", now},
                 {":by2", by},
                 {":now2", now},
                 {":fs", fromStyle},
                 {":fp", fromPattern}});
    });
    return result;
}

} // namespace oe
