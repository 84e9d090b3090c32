/*
 * Extends a database test base with a cutting room for bundle ticket tests: SetUp fills the
 * tables, and the helpers then add schedule items, ticket definitions and SKUs against the ids it
 * stored. The helpers read those ids (red, plain, none, line, sched, kit), so they are meant to be
 * called only after SetUp has run. scanned() rebuilds the batch a generator scan would produce
 * from ScheduleItemScanRows, while kitOnHand() and ticketed() read back stock and ticketed totals
 * for assertions.
 */
#pragma once
// A cutting room: a sofa SKU of pattern P-12 with 2.5 ticket yards and no
// kit, a chair SKU of pattern C-1 with a kit (100 on hand), one line, a
// schedule on Wednesday 6 March 2024 (10-3), and the definitions of both
// styles.
#include "app/MainMod.h"
#include "runtime/Clock.h"
#include "support/TestDb.h"
#include "tickets/BundleTickets.h"

#include <QDate>

namespace oe::test {

// Base must supply SetUp() and db(); the class is layered over it as a mixin.
template <class Base> class TicketData : public Base {
public:
    void SetUp() override
    {
        // The base runs first so db() is open before any insert below.
        Base::SetUp();
        Db& d = this->db();
        MainMod::CurrentUserName = QStringLiteral("cutter");
        // A fixed clock keeps any dates and times written during a test predictable.
        Clock::set(QDateTime(QDate(2024, 3, 6), QTime(9, 30)));
        line = d.insert("INSERT INTO Lines (Name, InActive) VALUES ('Line 2', 0)");
        sofa = d.insert("INSERT INTO Item (Name) VALUES ('Sofa')");
        chair = d.insert("INSERT INTO Item (Name) VALUES ('Chair')");
        red = d.insert("INSERT INTO ItemSize1 (Name) VALUES ('Red')");
        plain = d.insert("INSERT INTO ItemSize2 (Name) VALUES ('Plain')");
        none = d.insert("INSERT INTO ItemColor (Name) VALUES ('None')");
        // sku() reads red, plain and none, so both SKUs have to be made after those three inserts;
        // made earlier they would point at id 0.
        sofaSku = sku(sofa, "P-12");
        chairSku = sku(chair, "C-1");
        const qint64 fabric = d.insert("INSERT INTO BOMItem (Name) VALUES ('Fabric')");
        // The two links included on the ticket give the sofa SKU 1.5 + 1.0 = 2.5 ticket yards.
        for (double yards : {1.5, 1.0})
            d.insert("INSERT INTO BOMItemLink (ItemDetailAutoID, BOMItemID, Qty, IncludeOnTicket) VALUES (:a, :b, :q, 1)",
                     {{":a", sofaSku}, {":b", fabric}, {":q", yards}});
        // This 9-yard link has IncludeOnTicket = 0, so it stays out of the 2.5 ticket yards.
        d.insert("INSERT INTO BOMItemLink (ItemDetailAutoID, BOMItemID, Qty, IncludeOnTicket) VALUES (:a, :b, 9, 0)",
                 {{":a", sofaSku}, {":b", fabric}});
        // Quantity 100 is what kitOnHand() reads back; OnOrder 7 and SpokenFor 5 are separate
        // columns.
        kit = d.insert("INSERT INTO BOMItem (Name, Quantity, OnOrder, SpokenFor) VALUES ('Chair Kit', 100, 7, 5)");
        d.insert("INSERT INTO ItemDetailKitLink (ItemDetailAutoID, KitID) VALUES (:a, :k)", {{":a", chairSku}, {":k", kit}});
        sched = d.insert("INSERT INTO Schedule (ScheduleDate) VALUES (:d)", {{":d", QDate(2024, 3, 6)}});
        d.exec("INSERT INTO LabelFormats (Name, LabelData) VALUES ('Cushion Ticket', '[#DESCRIPTION#|#QTY#|#ID#|#ID2#]'), "
               "('Sew Arm', '<#DESCRIPTION#|#QTY#|#RATEEXT#|#ID#>')");
    }

    qint64 sku(qint64 style, const char* pattern)
    {
        // The last argument makes the insert return the AutoID key, which BOMItemLink and
        // ItemDetailKitLink use to refer to a SKU.
        return this->db().insert("INSERT INTO ItemDetail (ItemID, Size1ID, Size2ID, ColorID, BinLocation) "
                                 "VALUES (:i, :a, :b, :c, :p)",
                                 {{":i", style}, {":a", red}, {":b", plain}, {":c", none}, {":p", QString(pattern)}},
                                 "AutoID");
    }
    qint64 item(int qty, qint64 style = 0, qint64 onLine = 0)
    {
        return this->db().insert("INSERT INTO ScheduleItems (SchedID, LineID, ItemID, Size1ID, Size2ID, ColorID, Qty) "
                                 "VALUES (:s, :l, :i, :a, :b, :c, :q)",
                                 {{":s", sched}, {":l", onLine ? onLine : line}, {":i", style ? style : sofa},
                                  {":a", red}, {":b", plain}, {":c", none}, {":q", qty}});
    }
    // inactive is stored as 1 or 0; orderBy goes straight into OrderBy.
    qint64 define(qint64 style, const char* pattern, const char* type, const char* description, double rate,
                  int orderBy, bool inactive = false)
    {
        return this->db().insert("INSERT INTO BundleTicketDefinition (StyleID, Pattern, TicketType, Description, Rate, "
                                 "OrderBy, InActive) VALUES (:s, :p, :t, :d, :r, :o, :x)",
                                 {{":s", style}, {":p", QString(pattern)}, {":t", QString(type)},
                                  {":d", QString(description)}, {":r", rate}, {":o", orderBy}, {":x", inactive ? 1 : 0}});
    }
    // The batch the generator would save from a scan of the schedule item.
    TicketBatch scanned(qint64 siid)
    {
        TicketBatch b;
        // The id is passed as text, the form a typed scan takes.
        b.rows = ScheduleItemScanRows(this->db(), QStringLiteral("%1").arg(siid)).rows;
        // When the scan yields no rows, the batch keeps its default style, pattern, schedule and
        // line.
        if (!b.rows.empty()) {
            b.style = b.rows[0].style;
            b.pattern = b.rows[0].pattern;
            b.schedule = b.rows[0].schedule;
            b.line = b.rows[0].line;
        }
        return b;
    }
    double kitOnHand() { return this->db().scalar("SELECT Quantity FROM BOMItem WHERE ID = :k", {{":k", kit}}).toDouble(); }
    // Units and kits of a schedule item on non-void batches.
    double ticketed(qint64 siid)
    {
        // Missing Kits count as 0, and the outer COALESCE gives 0 when nothing matches. Only
        // masters with Void = 0 count, so a NULL Void is excluded as well. Example: rows (Qty 4,
        // Kits NULL) and (Qty 2, Kits 3) sum to 9.
        return this->db()
            .scalar("SELECT COALESCE(SUM(t.Qty + COALESCE(t.Kits, 0)), 0) FROM BundleTicketSIID t "
                    "JOIN BundleTicketMaster m ON t.MasterID = m.ID WHERE m.Void = 0 AND t.SIID = :s",
                    {{":s", siid}})
            .toDouble();
    }

    // All ids stay 0 until SetUp fills them.
    qint64 line = 0, sofa = 0, chair = 0, red = 0, plain = 0, none = 0, sofaSku = 0, chairSku = 0, kit = 0, sched = 0;
};

} // namespace oe::test
