#include "orders/OrderLines.h"
#include "orders/RFIRule.h"
#include "runtime/Grid.h"
#include "support/TestDb.h"

using namespace oe;
using namespace oe::test;

namespace {

class RFIRuleTest : public DbTest {
protected:
    void SetUp() override
    {
        DbTest::SetUp();
        db().insert("INSERT INTO EDIPartners (PartnerCode, UseCustSerial) VALUES ('BIGBOX', 1)");
        db().insert("INSERT INTO EDIPartners (PartnerCode, UseCustSerial) VALUES ('SMALL', 0)");
        customer = db().insert("INSERT INTO Customer (Name, EDIPartnerGroup) VALUES ('Big Box Stores', 'BIGBOX')");
    }
    qint64 order(qint64 customerId, const std::vector<std::pair<double, double>>& lines)
    {
        const qint64 id = db().insert("INSERT INTO Orders (CustomerID, OrderSource) VALUES (:c, 'EDI')",
                                      {{":c", customerId}});
        int row = 0;
        for (const auto& [qty, shipped] : lines)
            db().insert("INSERT INTO OrderItems (OrderID, Row, Quantity, Shipped) VALUES (:o, :r, :q, :s)",
                        {{":o", id}, {":r", ++row}, {":q", qty}, {":s", shipped}});
        // The screen's grid shows the stored lines.
        grid.setCols(OrderLineCol::Count);
        grid.setRows(1);
        row = 0;
        for (const auto& [qty, shipped] : lines) {
            grid.setRows(++row + 1);
            grid.setTextMatrix(row, OrderLineCol::Row, QString::number(row));
            grid.setTextMatrix(row, OrderLineCol::Qty, QString::number(qty));
            grid.setTextMatrix(row, OrderLineCol::Shipped, QString::number(shipped));
        }
        return id;
    }
    // Adds usable codes to a line; answers the last code's text.
    QString codes(qint64 orderId, int row, int n, bool doNotUse = false)
    {
        QString code;
        for (int i = 0; i < n; ++i) {
            code = QString("RF-%1-%2-%3").arg(orderId).arg(row).arg(next++);
            db().insert("INSERT INTO EDI_RFI (OrderID, Row, RFCode, DoNotUse) VALUES (:o, :r, :c, :d)",
                        {{":o", orderId}, {":r", row}, {":c", code}, {":d", doNotUse}});
        }
        return code;
    }
    QString check(qint64 orderId, const QString& source = "EDI")
    {
        return CheckRFIData(db(), QString::number(orderId), source, grid);
    }
    Grid grid;
    qint64 customer = 0;
    int next = 0;
};

} // namespace

TEST_F(RFIRuleTest, ALineNeedsAsManyUsableCodesAsUnitsLeftToShip)
{
    // Line 1: 5 ordered, 2 shipped, so 3 codes are needed.
    struct Case {
        int usable;
        QString result;
    } cases[] = {{3, ""}, {2, "1"}, {4, "1"}, {0, "1"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.usable);
        const qint64 id = order(customer, {{5, 2}});
        codes(id, 1, c.usable);
        EXPECT_EQ(check(id), c.result);
    }
}

TEST_F(RFIRuleTest, CodesMarkedDoNotUseOrOnAUnitDoNotCount)
{
    const qint64 id = order(customer, {{2, 0}});
    codes(id, 1, 1);
    codes(id, 1, 1, true);
    EXPECT_EQ(check(id), "1");
    // A label carrying the code for this line, not yet on a unit: still usable.
    const QString used = codes(id, 1, 1);
    const qint64 label = db().insert("INSERT INTO CustomerSNLabel (CustomerSN, OrderID, OrderRow) VALUES (:c, :o, 1)",
                                     {{":c", used}, {":o", id}});
    EXPECT_EQ(check(id), "");
    // Once a unit carries the label the code is used up.
    db().insert("INSERT INTO ItemSN (StyleName, CustomerSNLabelID) VALUES ('Sofa', :l)", {{":l", label}});
    EXPECT_EQ(check(id), "1");
    // A second label of the same code, not on a unit, does not count it twice.
    db().insert("INSERT INTO CustomerSNLabel (CustomerSN, OrderID, OrderRow) VALUES (:c, :o, 1)",
                {{":c", used}, {":o", id}});
    EXPECT_EQ(check(id), "1");
    codes(id, 1, 1);
    EXPECT_EQ(check(id), "");
}

TEST_F(RFIRuleTest, FailingLinesAreListedInGridOrder)
{
    const qint64 id = order(customer, {{1, 0}, {2, 0}, {1, 0}, {3, 0}, {4, 4}});
    codes(id, 2, 2);
    codes(id, 5, 2);  // a shipped line is never listed, codes left over or not
    EXPECT_EQ(check(id), "1, 3, 4");
    // A line added on the screen and not saved yet is skipped.
    grid.setRows(grid.Rows() + 1);
    grid.setTextMatrix(grid.Rows() - 1, OrderLineCol::Row, "6");
    grid.setTextMatrix(grid.Rows() - 1, OrderLineCol::Qty, "2");
    EXPECT_EQ(check(id), "1, 3, 4");
    // The quantities on the screen count, not the stored ones.
    grid.setTextMatrix(1, OrderLineCol::Qty, "0");
    EXPECT_EQ(check(id), "3, 4");
}

TEST_F(RFIRuleTest, TheRuleAppliesToEDIOrdersOfPartnersUsingCustomerSerials)
{
    const qint64 id = order(customer, {{2, 0}});
    EXPECT_EQ(check(id), "1");
    EXPECT_EQ(check(id, "Manual"), "");
    EXPECT_EQ(check(id, "edi"), "");
    EXPECT_EQ(CheckRFIData(db(), "", "EDI", grid), "");
    const qint64 small = db().insert("INSERT INTO Customer (Name, EDIPartnerGroup) VALUES ('Small', 'SMALL')");
    const qint64 none = db().insert("INSERT INTO Customer (Name) VALUES ('No Partner')");
    EXPECT_EQ(check(order(small, {{2, 0}})), "");
    EXPECT_EQ(check(order(none, {{2, 0}})), "");
}
