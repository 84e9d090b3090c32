/*
 * Exercises the EDI panel helpers against a test database. It covers the RFI codes of an order
 * line, with their header's document type, their do-not-use state and the serial unit whose label
 * matches them, and the note that compares open quantity with usable codes. It also covers the
 * partner switch for customer serials, the saves of the do-not-use mark and of line and header
 * acknowledgements, and the check whether order lines may still be removed. The fixture pins the
 * clock so saved timestamps are predictable, and opens one EDI order that every helper call here
 * is keyed to.
 */
#include "orders/EdiPanels.h"
#include "orders/LineRemoval.h"
#include "runtime/Clock.h"
#include "support/TestDb.h"

using namespace oe;
using namespace oe::orders;
using namespace oe::test;

namespace {

// Gives every test a pinned clock and one open EDI order, plus helpers that add order lines, RFI
// codes and customer serial labels to that order.
class EdiPanelTest : public DbTest {
protected:
    void SetUp() override
    {
        DbTest::SetUp();
        // Pinned so that the DoNotUseDate saved by SaveRfiDoNotUse can be compared with an exact
        // value.
        Clock::set(QDateTime(QDate(2024, 7, 1), QTime(8, 15)));
        orderId = db().insert("INSERT INTO Orders (Status, OrderSource) VALUES ('Open', 'EDI')");
    }
    void TearDown() override
    {
        // Restores the real clock before the database fixture tears down, so later tests do not
        // see the pinned time.
        Clock::reset();
        DbTest::TearDown();
    }
    // Each row gets its own item, named 'Style n' and flagged non-inventory as asked, and an order
    // line of quantity 3; returns the item ID.
    qint64 line(int row, bool nonInventory)
    {
        const qint64 style = db().insert("INSERT INTO Item (Name, NonInventory) VALUES (:n, :f)",
                                         {{":n", QStringLiteral("Style %1").arg(row)}, {":f", nonInventory}});
        db().insert("INSERT INTO OrderItems (OrderID, Row, ItemID, Quantity) VALUES (:o, :r, :i, 3)",
                    {{":o", orderId}, {":r", row}, {":i", style}});
        return style;
    }
    // By default a code has no header, a null DoNotUse and an entry date of 2024-06-01 10:00.
    qint64 code(int row, const char* text, QVariant hdr = QVariant(), QVariant doNotUse = QVariant(),
                QDateTime entered = QDateTime(QDate(2024, 6, 1), QTime(10, 0)))
    {
        return db().insert("INSERT INTO EDI_RFI (OrderID, Row, RFCode, HDRID, DoNotUse, EnteredDate) VALUES (:o, :r, :c, :h, :d, :e)",
                           {{":o", orderId}, {":r", row}, {":c", QString::fromLatin1(text)}, {":h", hdr},
                            {":d", doNotUse}, {":e", entered}});
    }
    // A customer serial label on one order line; a code whose text matches it links to the unit
    // carrying the label.
    qint64 label(int row, const char* text)
    {
        return db().insert("INSERT INTO CustomerSNLabel (CustomerSN, OrderID, OrderRow) VALUES (:c, :o, :r)",
                           {{":c", QString::fromLatin1(text)}, {":o", orderId}, {":r", row}});
    }
    qint64 orderId = 0;
};

TEST_F(EdiPanelTest, CodesOfALineShowTheirDocumentStateAndTheUnitCarryingTheirLabel)
{
    line(1, false);
    line(2, true);
    const qint64 hdr = db().insert("INSERT INTO EDI_HDR (OrderID, DocumentType) VALUES (:o, '850')", {{":o", orderId}});
    const qint64 free = code(1, "B200", hdr);
    const qint64 held = code(1, "A100", hdr, true);
    // DoNotUse is 0 rather than null, and there is no header.
    const qint64 onUnit = code(1, "C300", QVariant(), 0);
    code(1, "c300");  // another code: letter case counts
    code(2, "A100");  // another line
    const qint64 unit = db().insert("INSERT INTO ItemSN (CustomerSNLabelID) VALUES (:l)", {{":l", label(1, "C300")}});
    // On a non-inventory line the carrying unit is a customer-service ticket.
    const qint64 ticket = db().insert("INSERT INTO ItemSNCS (CustomerSNLabelID) VALUES (:l)", {{":l", label(2, "A100")}});

    // The expectations below fix the order as held A100, free B200, C300 on a unit, then
    // lower-case c300.
    const auto codes = RfiCodes(db(), orderId, 1);
    ASSERT_EQ(codes.size(), 4u);
    EXPECT_EQ(codes[0].ID, held);
    // The document type comes from the code's header.
    EXPECT_EQ(codes[0].DocumentType, "850");
    EXPECT_TRUE(codes[0].DoNotUse);
    EXPECT_TRUE(codes[0].unusable());
    EXPECT_EQ(codes[1].ID, free);
    EXPECT_FALSE(codes[1].unusable());
    EXPECT_EQ(codes[1].EnteredDate, QDateTime(QDate(2024, 6, 1), QTime(10, 0)));
    EXPECT_EQ(codes[2].ID, onUnit);
    // A code without a header has an empty document type.
    EXPECT_EQ(codes[2].DocumentType, "");
    EXPECT_EQ(codes[2].VeltraSNID, unit);
    EXPECT_EQ(codes[3].RFCode, "c300");
    // 'c300' does not match the 'C300' label, so it has no unit (0).
    EXPECT_EQ(codes[3].VeltraSNID, 0);

    const auto line2 = RfiCodes(db(), orderId, 2);
    ASSERT_EQ(line2.size(), 1u);
    EXPECT_EQ(line2[0].VeltraSNID, ticket);
    // Row 3 has no order line and no codes, so the list is empty.
    EXPECT_TRUE(RfiCodes(db(), orderId, 3).empty());
}

TEST_F(EdiPanelTest, NoteComparesOpenQuantityWithUsableCodes)
{
    // With the first argument false, there is neither a caption nor a mismatch, whatever the
    // counts.
    EXPECT_EQ(MakeRfiNote(false, 5, 0, 1, 0).caption, "");
    EXPECT_FALSE(MakeRfiNote(false, 5, 0, 1, 0).mismatch);
    // Traced from the caption: item quantity 5 − 2 = 3 and usable codes 4 − 1 = 3; they are equal,
    // so no mismatch.
    const RfiNote equal = MakeRfiNote(true, 5, 2, 4, 1);
    EXPECT_EQ(equal.caption, "Total Item quantity is 3 and usable RFI Code quantity is 3.");
    EXPECT_FALSE(equal.mismatch);
    // 5 − 0 = 5 against 4 − 1 = 3: the totals differ, so the note is a mismatch.
    const RfiNote differ = MakeRfiNote(true, 5, 0, 4, 1);
    EXPECT_EQ(differ.caption, "Total Item quantity is 5 and usable RFI Code quantity is 3.");
    EXPECT_TRUE(differ.mismatch);
}

TEST_F(EdiPanelTest, PartnerSwitchAndTheSavesOfTheMarkAndTheAcknowledgements)
{
    db().insert("INSERT INTO EDIPartners (PartnerCode, UseCustSerial) VALUES ('RET', 1)");
    db().insert("INSERT INTO EDIPartners (PartnerCode, UseCustSerial) VALUES ('OFF', NULL)");
    const qint64 on = db().insert("INSERT INTO Customer (Name, EDIPartnerGroup) VALUES ('A', 'RET')");
    const qint64 off = db().insert("INSERT INTO Customer (Name, EDIPartnerGroup) VALUES ('B', 'OFF')");
    const qint64 none = db().insert("INSERT INTO Customer (Name) VALUES ('C')");
    // Only a partner with UseCustSerial 1 turns the switch on.
    EXPECT_TRUE(UsesCustomerSerials(db(), on));
    EXPECT_FALSE(UsesCustomerSerials(db(), off));
    // A customer with no partner group, or an unknown customer ID, gives false.
    EXPECT_FALSE(UsesCustomerSerials(db(), none));
    EXPECT_FALSE(UsesCustomerSerials(db(), 999999));

    line(1, false);
    const qint64 c = code(1, "X1", QVariant(), true);
    // Clears the mark and records who changed it and when.
    SaveRfiDoNotUse(db(), c, false, "clerk");
    const auto r = db().one("SELECT DoNotUse, DoNotUseDate, DoNotUseBy FROM EDI_RFI WHERE ID = :id", {{":id", c}});
    EXPECT_FALSE(toFlag(r->value(0)));
    // The pinned clock time from SetUp.
    EXPECT_EQ(toDateTime(r->value(1)), QDateTime(QDate(2024, 7, 1), QTime(8, 15)));
    EXPECT_EQ(r->value(2).toString(), "clerk");

    EXPECT_TRUE(SaveEdiLineAckNote(db(), orderId, 1, "backordered"));
    EXPECT_FALSE(SaveEdiLineAckNote(db(), orderId, 2, "not stored"));
    EXPECT_EQ(db().scalar("SELECT EDIAckNotes FROM OrderItems WHERE OrderID = :o", {{":o", orderId}}).toString(), "backordered");
    SaveEdiHeaderAck(db(), orderId, "AC", "accepted");
    const auto o = db().one("SELECT EDIAckCode, EDIAckNotes, Status FROM Orders WHERE ID = :o", {{":o", orderId}});
    EXPECT_EQ(o->value(0).toString(), "AC");
    EXPECT_EQ(o->value(1).toString(), "accepted");
    // Saving the header acknowledgement leaves the order's status unchanged.
    EXPECT_EQ(o->value(2).toString(), "Open");
}

TEST_F(EdiPanelTest, LineRemovalIsRefusedOnceAnythingShippedOrIsOnALoad)
{
    line(1, false);
    // A fresh, unscheduled line may be removed.
    EXPECT_TRUE(CheckLineRemoval(db(), orderId).allowed);
    EXPECT_FALSE(CheckLineRemoval(db(), orderId).scheduled);
    db().insert("INSERT INTO ScheduleItems (OrderID, OrderRow) VALUES (:o, 1)", {{":o", orderId}});
    // A schedule row only raises the scheduled flag; removal stays allowed.
    EXPECT_TRUE(CheckLineRemoval(db(), orderId).scheduled);
    EXPECT_TRUE(CheckLineRemoval(db(), orderId).allowed);
    const qint64 load = db().insert("INSERT INTO LoadItems (OrderID, OrderRow) VALUES (:o, 1)", {{":o", orderId}});
    // A line on a load refuses removal.
    EXPECT_FALSE(CheckLineRemoval(db(), orderId).allowed);
    db().exec("DELETE FROM LoadItems WHERE ID = :id", {{":id", load}});
    // With the load gone, a shipped quantity alone also refuses removal.
    db().exec("UPDATE OrderItems SET Shipped = 1 WHERE OrderID = :o", {{":o", orderId}});
    EXPECT_FALSE(CheckLineRemoval(db(), orderId).allowed);
}

} // namespace
