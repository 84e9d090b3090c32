// The EDI rows of a copied order, written by the save that creates the
// copy. The tests play the outside EDI translator by writing its tables.
#include "OrderSaveFixture.h"
#include "orders/EdiCopy.h"

namespace oe::test {
namespace {

// Adds to the order-save fixture a translated source order, a copy-mode save input for it, and a
// per-order row count for any EDI table.
class EdiCopyTest : public OrderSaveTest {
protected:
    // What the translator writes for an order of three lines: one header
    // with its address, contact, flexible field, text and totals, and per
    // line its purchase-order line, two attributes, four RFI codes and a
    // description.
    qint64 translated()
    {
        // The source is an open order of source 'EDI' for the fixture's customer; the EDI rows
        // below point at it through OrderID.
        const qint64 o = db().insert("INSERT INTO Orders (CustomerID, OrderSource, Status) VALUES (:c, 'EDI', 'Open')",
                                     {{":c", customer}});
        // A fixed entry time, so the copy test can check that the copied header keeps exactly this
        // value rather than the time of the save.
        const QDateTime entered(QDate(2025, 11, 4), QTime(6, 15));
        // The parameter lists grow per level: common holds order and date, hp adds the header ID,
        // and lp adds the row and then the detail ID, each taken as a fresh copy so one row's keys
        // never leak into the next.
        const Params common{{":o", o}, {":d", entered}};
        // EnteredBy 'translator' and EditedBy 'clerk' differ on purpose, so the copy test can tell
        // that both user columns are carried over.
        const qint64 h = db().insert(
            "INSERT INTO EDI_HDR (OrderID, PartnerGroup, PONumber, PODate, SCACCode, Completed, EnteredDate, EnteredBy, "
            "EditedBy) VALUES (:o, 'RET', 'PO-9', '20251104', 'ABFS', 1, :d, 'translator', 'clerk')",
            common);
        Params hp = common;
        hp.push_back({":h", h});
        db().insert("INSERT INTO EDI_ADD (HDRID, OrderID, Entity, AddressCode, EnteredDate, EnteredBy, EditedBy) "
                    "VALUES (:h, :o, 'SHIPTO', 'DC-12', :d, 'translator', 'clerk')",
                    hp);
        db().insert("INSERT INTO EDI_CON (HDRID, OrderID, ContactName, EnteredDate) VALUES (:h, :o, 'Ann', :d)", hp);
        db().insert("INSERT INTO EDI_HFX (HDRID, OrderID, Label, FlexValue, EnteredDate) VALUES (:h, :o, 'Dept', '12', :d)", hp);
        db().insert("INSERT INTO EDI_HTX (HDRID, OrderID, TextValue, EnteredDate) VALUES (:h, :o, 'fragile', :d)", hp);
        db().insert("INSERT INTO EDI_SUM (HDRID, OrderID, TotalLines, TotalQty, EnteredDate) VALUES (:h, :o, 3, 6, :d)", hp);
        // Rows 1 to 3 match the line numbers 1 to 3 that copyOf gives the new order.
        for (int row = 1; row <= 3; ++row) {
            Params lp = hp;
            lp.push_back({":r", row});
            // The PO line number becomes 'L1', 'L2', 'L3' through SQL concatenation. The 860
            // change columns are filled so the copy test can see that they are dropped.
            const qint64 det = db().insert(
                "INSERT INTO EDI_DET (HDRID, OrderID, Row, POLineNumber, Qty, Price, POCQty860, POCPrice860, "
                "EnteredDate, EnteredBy) VALUES (:h, :o, :r, 'L' || CAST(:r AS TEXT), 2, 150, 1, 140, :d, 'translator')",
                lp);
            lp.push_back({":det", det});
            // Two attributes per line, e.g. 'Color 2' and 'Size 2' for row 2, inserted in that
            // order; the copy test compares them in ID order.
            for (const char* a : {"Color", "Size"})
                db().insert(QStringLiteral("INSERT INTO EDI_SLN (HDRID, DETID, OrderID, Row, ProductAttributes, EnteredDate) "
                                           "VALUES (:h, :det, :o, :r, '%1 ' || CAST(:r AS TEXT), :d)")
                                .arg(QLatin1String(a)),
                            lp);
            // Four codes per line, 'R1-1' to 'R1-4' for row 1. Only k == 1 is marked DoNotUse by
            // 'clerk', so the source holds 3 marked codes out of 12 (3 lines × 4).
            for (int k = 1; k <= 4; ++k)
                db().insert(QStringLiteral("INSERT INTO EDI_RFI (HDRID, DETID, OrderID, Row, RFCode, DoNotUse, "
                                           "DoNotUseBy, EnteredDate) VALUES (:h, :det, :o, :r, 'R' || CAST(:r AS TEXT) "
                                           "|| '-%1', %2, %3, :d)")
                                .arg(k)
                                .arg(k == 1 ? 1 : 0)
                                .arg(k == 1 ? "'clerk'" : "NULL"),
                            lp);
            // One description per line, so the copy test can check that its DETID is re-keyed to
            // the new detail row.
            db().insert("INSERT INTO EDI_DES (HDRID, DETID, OrderID, Row, ProductDesc) VALUES (:h, :det, :o, :r, 'Sofa')", lp);
        }
        // Returns the order ID, not the header ID; the tests look headers up by order.
        return o;
    }
    // The window after the navigator's Copy Order on the source.
    OrderSaveInput copyOf(qint64 source)
    {
        // Starts from the fixture's new-order input and marks it as a copy of the given order,
        // with the source ID as text, the way the window holds it.
        OrderSaveInput in = newOrder();
        in.CopyMode = true;
        in.SourceOrderID = QString::number(source);
        in.text["txtOrderSource"] = "EDI";
        in.Lines = {line(1, skuA, "2"), line(2, skuB, "2"), line(3, skuA, "2")};
        return in;
    }
    // The table name is spliced into the SQL text, so only literal table names are passed here.
    qint64 rows(const char* table, qint64 order)
    {
        return db().scalar(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE OrderID = :o").arg(QLatin1String(table)),
                           {{":o", order}})
            .toLongLong();
    }
};

TEST_F(EdiCopyTest, TheCopyGetsEveryRowOfTheSourceKeyedToItsOwnHeaderAndLines)
{
    const qint64 source = translated();
    OrderSaveInput in = copyOf(source);
    const OrderSaveResult r = save(in);
    ASSERT_TRUE(r.Saved);
    const qint64 copy = r.OrderID;
    // The copy must be a new order; if it were the source, every row count below would be mixed
    // with the source's own rows.
    ASSERT_NE(copy, source);

    const Row h = *db().one("SELECT * FROM EDI_HDR WHERE OrderID = :o", {{":o", copy}});
    // The new header's ID; every child row of the copy must point at it rather than at the source
    // header.
    const qint64 header = h.value("ID").toLongLong();
    EXPECT_EQ(h.value("PONumber").toString(), "PO-9");
    EXPECT_EQ(h.value("SCACCode").toString(), "ABFS");
    EXPECT_TRUE(toFlag(h.value("Completed")));
    EXPECT_EQ(h.value("EditedBy").toString(), "clerk");
    // The copies keep the translator's entry date and user.
    EXPECT_EQ(h.value("EnteredBy").toString(), "translator");
    EXPECT_EQ(toDateTime(h.value("EnteredDate")), QDateTime(QDate(2025, 11, 4), QTime(6, 15)));

    // Each single-row header table is copied exactly once, and its HDRID is re-keyed to the new
    // header.
    for (const char* table : {"EDI_ADD", "EDI_CON", "EDI_HFX", "EDI_HTX", "EDI_SUM"}) {
        SCOPED_TRACE(table);
        EXPECT_EQ(rows(table, copy), 1);
        EXPECT_EQ(db().scalar(QStringLiteral("SELECT HDRID FROM %1 WHERE OrderID = :o").arg(QLatin1String(table)),
                              {{":o", copy}})
                      .toLongLong(),
                  header);
    }
    EXPECT_EQ(db().scalar("SELECT EditedBy FROM EDI_ADD WHERE OrderID = :o", {{":o", copy}}).toString(), "clerk");

    // Three lines, each with exactly its own rows, keyed to the new line.
    const auto lines = db().all("SELECT ID, Row, HDRID, Qty, Price, POCQty860, POCPrice860, EnteredBy FROM EDI_DET "
                                "WHERE OrderID = :o ORDER BY Row",
                                {{":o", copy}});
    // Asserted, not expected: the per-line checks below assume all three rows are present.
    ASSERT_EQ(lines.size(), 3u);
    for (const Row& l : lines) {
        const qint64 row = l.value("Row").toLongLong();
        SCOPED_TRACE(row);
        EXPECT_EQ(l.value("HDRID").toLongLong(), header);
        // Quantity and price come from the source rows (2 and 150), not from the new order's
        // lines.
        EXPECT_EQ(l.value("Qty").toDouble(), 2);
        EXPECT_EQ(l.value("Price").toDouble(), 150);
        // A purchase-order change is not copied.
        EXPECT_TRUE(l.isNull("POCQty860"));
        EXPECT_TRUE(l.isNull("POCPrice860"));
        EXPECT_EQ(l.value("EnteredBy").toString(), "translator");
        const Params keys{{":o", copy}, {":r", row}};
        QStringList attributes;
        // ORDER BY ID keeps the insertion order, so Color comes before Size as in translated().
        for (const Row& a : db().all("SELECT ProductAttributes, DETID, HDRID FROM EDI_SLN WHERE OrderID = :o AND Row = :r "
                                     "ORDER BY ID",
                                     keys)) {
            attributes << a.value(0).toString();
            // Each attribute points at the new detail row of its own line, not at the source's
            // detail row.
            EXPECT_EQ(a.value(1).toLongLong(), l.value("ID").toLongLong());
            EXPECT_EQ(a.value(2).toLongLong(), header);
        }
        EXPECT_EQ(attributes, QStringList({QStringLiteral("Color %1").arg(row), QStringLiteral("Size %1").arg(row)}));
        const auto codes = db().all("SELECT RFCode, DETID, DoNotUse, DoNotUseBy FROM EDI_RFI WHERE OrderID = :o AND Row = :r "
                                    "ORDER BY ID",
                                    keys);
        ASSERT_EQ(codes.size(), 4u);
        for (const Row& c : codes) {
            // Codes keep their text, e.g. 'R2-1' to 'R2-4' for row 2.
            EXPECT_TRUE(c.value(0).toString().startsWith(QStringLiteral("R%1-").arg(row)));
            EXPECT_EQ(c.value(1).toLongLong(), l.value("ID").toLongLong());
            // Every copied code arrives usable.
            EXPECT_FALSE(toFlag(c.value(2)));
            EXPECT_TRUE(c.isNull("DoNotUseBy"));
        }
        EXPECT_EQ(db().scalar("SELECT DETID FROM EDI_DES WHERE OrderID = :o AND Row = :r", keys).toLongLong(),
                  l.value("ID").toLongLong());
    }

    // The source's rows stay as they were.
    EXPECT_EQ(rows("EDI_HDR", source), 1);
    EXPECT_EQ(rows("EDI_DET", source), 3);
    // 3 lines × 4 codes = 12 on the source, unchanged by the copy.
    EXPECT_EQ(rows("EDI_RFI", source), 12);
    // The source keeps its 3 marked codes; only the copies are cleared.
    EXPECT_EQ(db().scalar("SELECT COUNT(*) FROM EDI_RFI WHERE OrderID = :o AND DoNotUse = 1", {{":o", source}}).toLongLong(), 3);
}

TEST_F(EdiCopyTest, OnlyTheSaveThatCreatesTheCopyCopies)
{
    const qint64 source = translated();
    OrderSaveInput in = copyOf(source);
    // This first save creates the copy order and writes its EDI rows.
    const qint64 copy = save(in).OrderID;
    // The window stays on the copy, which is a copy no longer: saving it
    // again adds nothing.
    EXPECT_FALSE(in.CopyMode);
    // A second save of the same input: the counts below must still show only one copy's rows.
    ASSERT_TRUE(save(in).Saved);
    // Even a window that still thinks it holds a copy of a saved order
    // copies nothing again.
    in.CopyMode = true;
    in.SourceOrderID = QString::number(source);
    ASSERT_TRUE(save(in).Saved);
    for (const char* table : {"EDI_HDR", "EDI_ADD", "EDI_SUM"})
        EXPECT_EQ(rows(table, copy), 1) << table;
    // Still 3 detail rows and 12 codes, exactly the first copy's rows.
    EXPECT_EQ(rows("EDI_DET", copy), 3);
    EXPECT_EQ(rows("EDI_RFI", copy), 12);
    // Nor does an unrelated new order saved from the same window.
    OrderSaveInput next = newOrder();
    next.Lines = {line(1, skuA, "1")};
    // A fresh input with neither CopyMode nor SourceOrderID set.
    const qint64 other = save(next).OrderID;
    EXPECT_EQ(rows("EDI_HDR", other), 0);
}

TEST_F(EdiCopyTest, ASourceWithoutAHeaderCopiesNothing)
{
    // Lines without a header (and an order typed in by hand) give nothing.
    const qint64 source = db().insert("INSERT INTO Orders (CustomerID, Status) VALUES (:c, 'Open')", {{":c", customer}});
    // A detail row and a code with no HDRID, on an order that has no header at all.
    db().insert("INSERT INTO EDI_DET (OrderID, Row, Qty) VALUES (:o, 1, 2)", {{":o", source}});
    db().insert("INSERT INTO EDI_RFI (OrderID, Row, RFCode) VALUES (:o, 1, 'X')", {{":o", source}});
    OrderSaveInput in = copyOf(source);
    ASSERT_TRUE(save(in).Saved);
    // count() spans the whole table, so zero headers means none was created anywhere.
    EXPECT_EQ(count("EDI_HDR"), 0);
    // Only the source's own detail row and code exist; nothing was copied to the new order.
    EXPECT_EQ(count("EDI_DET"), 1);
    EXPECT_EQ(count("EDI_RFI"), 1);
}

TEST_F(EdiCopyTest, TwoSourceHeadersGiveOneCopyHoldingEveryRow)
{
    const qint64 source = translated();
    // A second header on the same source, with a different PO number.
    const qint64 second = db().insert("INSERT INTO EDI_HDR (OrderID, PONumber) VALUES (:o, 'PO-9B')", {{":o", source}});
    // The second header's text row.
    db().insert("INSERT INTO EDI_HTX (HDRID, OrderID, TextValue) VALUES (:h, :o, 'second')", {{":h", second}, {":o", source}});
    // A second purchase-order line with the "#" of line 1.
    db().insert("INSERT INTO EDI_DET (HDRID, OrderID, Row, Qty) VALUES (:h, :o, 1, 5)", {{":h", second}, {":o", source}});
    // Builds the copy-mode input for the source and keeps only the new order's ID.
    const qint64 copy = save(*std::make_unique<OrderSaveInput>(copyOf(source))).OrderID;
    const auto headers = db().all("SELECT ID, PONumber FROM EDI_HDR WHERE OrderID = :o", {{":o", copy}});
    ASSERT_EQ(headers.size(), 1u);
    // The single copied header is the first one, with 'PO-9', not 'PO-9B'.
    EXPECT_EQ(headers[0].value(1).toString(), "PO-9");
    // Both texts ('fragile' from the first header, 'second' from the other) hang under the one
    // copied header, giving 2.
    EXPECT_EQ(db().scalar("SELECT COUNT(*) FROM EDI_HTX WHERE OrderID = :o AND HDRID = :h",
                          {{":o", copy}, {":h", headers[0].value(0)}})
                  .toLongLong(),
              2);
    // 4 = the 3 translated details plus the extra row 1 of the second header.
    EXPECT_EQ(rows("EDI_DET", copy), 4);
    // Line 1's rows go once, to the first new line of that "#".
    EXPECT_EQ(db().scalar("SELECT COUNT(*) FROM EDI_RFI WHERE OrderID = :o AND Row = 1", {{":o", copy}}).toLongLong(), 4);
    // All row-1 attributes point at a single new detail row.
    EXPECT_EQ(db().scalar("SELECT COUNT(DISTINCT DETID) FROM EDI_SLN WHERE OrderID = :o AND Row = 1", {{":o", copy}})
                  .toLongLong(),
              1);
}

TEST_F(EdiCopyTest, CopyRefusesATargetThatHasItsRowsAlready)
{
    const qint64 source = translated();
    // A bare order with no EDI rows, to be used as the target.
    const qint64 target = db().insert("INSERT INTO Orders (Status) VALUES ('Open')");
    // The first copy into an empty target succeeds.
    EXPECT_TRUE(orders::CopyEDIRows(db(), source, target));
    // A second copy is refused, because the target already has its rows.
    EXPECT_FALSE(orders::CopyEDIRows(db(), source, target));
    // Copying an order onto itself is refused too.
    EXPECT_FALSE(orders::CopyEDIRows(db(), source, source));
    // The refused calls added nothing: the target still holds just the 3 details of the first
    // copy.
    EXPECT_EQ(rows("EDI_DET", target), 3);
    EXPECT_EQ(rows("EDI_HDR", source), 1);
}

} // namespace
} // namespace oe::test
