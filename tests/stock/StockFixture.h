/*
 * Builds a small stock catalogue in the test database before each stock test, and offers helpers
 * that read single values back. SetUp inserts one style with two SKUs that share the pillow and
 * misc values but differ in body. It adds three material categories whose DepleteAtEOL flags are
 * 0, 1 and NULL, and one material in each. It then links these materials into the detail bills and
 * the engineering bill. The ids kept in fields let tests address the same rows; material and link
 * are the insert helpers SetUp uses, and value, num, stock and bom read counters back.
 */
#pragma once
// A small catalogue for the stock tests: two SKUs of one style, raw
// materials in a fabric, a frame (depleted at end of line) and a foam
// category, with detail and engineering bills.
#include "app/MainMod.h"
#include "stock/Stock.h"
#include "support/TestDb.h"

namespace oe::test {

class StockTest : public DbTest {
protected:
    void SetUp() override
    {
        // Runs the base setup before any insert through db().
        DbTest::SetUp();
        // Sets the user name that stock calls in a test will see.
        MainMod::CurrentUserName = QStringLiteral("tester");
        Db& d = db();
        style = d.insert("INSERT INTO Item (Name) VALUES ('Aspen Sofa')");
        const qint64 body = d.insert("INSERT INTO ItemSize1 (Name) VALUES ('Linen')");
        const qint64 body2 = d.insert("INSERT INTO ItemSize1 (Name) VALUES ('Slate')");
        const qint64 pillow = d.insert("INSERT INTO ItemSize2 (Name) VALUES ('Ivory')");
        const qint64 misc = d.insert("INSERT INTO ItemColor (Name) VALUES ('Nailhead')");
        sku = {style, body, pillow, misc};
        sku2 = {style, body2, pillow, misc};
        // AutoID is passed as the key column name; the id kept here is what detail bills reference
        // through ItemDetailAutoID.
        autoId = d.insert("INSERT INTO ItemDetail (ItemID, Size1ID, Size2ID, ColorID) VALUES (:i, :a, :b, :c)",
                          {{":i", style}, {":a", body}, {":b", pillow}, {":c", misc}}, "AutoID");
        autoId2 = d.insert("INSERT INTO ItemDetail (ItemID, Size1ID, Size2ID, ColorID) VALUES (:i, :a, :b, :c)",
                           {{":i", style}, {":a", body2}, {":b", pillow}, {":c", misc}}, "AutoID");
        fabricCat = d.insert("INSERT INTO BOMItemCategory (Name, DepleteAtEOL) VALUES ('Body Fabric', 0)");
        frameCat = d.insert("INSERT INTO BOMItemCategory (Name, DepleteAtEOL) VALUES ('Frame', 1)");
        // Foam leaves DepleteAtEOL NULL, so tests see the flag unset as well as 0 and 1.
        foamCat = d.insert("INSERT INTO BOMItemCategory (Name, DepleteAtEOL) VALUES ('Foam', NULL)");
        fabric = material("Linen Yardage", fabricCat);
        frame = material("Frame 84", frameCat);
        foam = material("Seat Foam", foamCat);
        // Detail bill of the first SKU: 12.5 yd fabric, 1 frame, 2 foam;
        // engineering bill of the style: 1 more foam.
        link(autoId, fabric, 12.5);
        link(autoId, frame, 1);
        link(autoId, foam, 2);
        // The second SKU's detail bill holds only 3 foam.
        link(autoId2, foam, 3);
        // The engineering bill is keyed by the style's ItemID, not by a detail row, so it belongs
        // to both SKUs.
        d.insert("INSERT INTO BOMItemLinkEng (ItemID, BOMItemID, Qty) VALUES (:i, :m, 1)", {{":i", style}, {":m", foam}});
    }

    // Every material starts with Quantity 100, SpokenFor 10 and OnOrder 0, so tests can compare
    // each counter against these starting values.
    qint64 material(const char* name, qint64 category)
    {
        return db().insert("INSERT INTO BOMItem (Name, CategoryID, Quantity, SpokenFor, OnOrder) VALUES (:n, :c, 100, 10, 0)",
                           {{":n", QString::fromLatin1(name)}, {":c", category}});
    }
    // Adds one line to a detail bill, with the quantity stored as given, for example 12.5 yards.
    void link(qint64 detail, qint64 mat, double qty)
    {
        db().insert("INSERT INTO BOMItemLink (ItemDetailAutoID, BOMItemID, Qty) VALUES (:d, :m, :q)",
                    {{":d", detail}, {":m", mat}, {":q", qty}});
    }
    // One counter of a row, NULL as a null QVariant.
    QVariant value(const QString& sql, const Params& p = {}) { return db().scalar(sql, p); }
    // Same query as value, but a null result reads as 0.
    double num(const QString& sql, const Params& p = {}) { return db().scalar(sql, p).toDouble(); }
    // The column name is spliced into the SQL text with arg while the key values are bound, so
    // column must be a plain column name.
    QVariant stock(const stock::Sku& s, qint64 location, const char* column)
    {
        return value(QStringLiteral("SELECT %1 FROM ItemLocation WHERE ItemID = :i AND Size1ID = :a AND Size2ID = :b "
                                    "AND ColorID = :c AND LocationID = :l")
                         .arg(QLatin1String(column)),
                     {{":i", s.ItemID}, {":a", s.Size1ID}, {":b", s.Size2ID}, {":c", s.ColorID}, {":l", location}});
    }
    // Reads one BOMItem column as a number in the same way, with a null reading as 0.
    double bom(qint64 id, const char* column)
    {
        return num(QStringLiteral("SELECT %1 FROM BOMItem WHERE ID = :id").arg(QLatin1String(column)), {{":id", id}});
    }

    // Ids from SetUp; they stay 0 until it runs.
    qint64 style = 0, autoId = 0, autoId2 = 0;
    qint64 fabricCat = 0, frameCat = 0, foamCat = 0, fabric = 0, frame = 0, foam = 0;
    // Both SKUs use the same style, pillow and misc ids; only the body id differs.
    stock::Sku sku, sku2;
};

} // namespace oe::test
