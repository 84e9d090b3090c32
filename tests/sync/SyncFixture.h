/*
 * Fixture for sync tests. Its helpers insert customers, vendors, purchase orders, materials,
 * receipt lines and whole order-shipment-invoice chains with direct SQL, and read values back; the
 * grid helpers search loaded lists by cell text. SetUp fixes the signed-in user and the clock, so
 * stamps written during a test are predictable, and inserts the one term row that every order made
 * here points to. The qb member is the fake accounting program that derived tests send to.
 */
#pragma once
// Customers, orders, shipments with their invoices, and purchase-order
// receipts written straight into the tables, as the shipment screen and
// receiving left them; and the accounting program played by a fake.
#include "app/MainMod.h"
#include "runtime/Clock.h"
#include "support/FakeAccounting.h"
#include "support/TestDb.h"
#include "sync/SyncLists.h"

#include <QDateTime>
#include <memory>

namespace oe::test {

// A shipped line of an invoice's order, and the invoice's charges.
struct Line {
    // Quantity shipped and price each; the order line's PriceExt is their product.
    double qty;
    double price;
    QString item = QStringLiteral("Sofa 8100");
};
struct Charges {
    // Every charge defaults to zero, so a test names only those it sets, as {.freight = -12.5}.
    double freight = 0, misc = 0, tax = 0, ccFee = 0, minOrderFee = 0, surcharge = 0, materialSurcharge = 0;
};

class SyncTest : public DbTest {
protected:
    void SetUp() override
    {
        DbTest::SetUp();
        // With this user and clock, a removal stamp reads Removed - clerk1 - 10/12/2023 3:05:10
        // PM.
        MainMod::CurrentUserName = QStringLiteral("clerk1");
        Clock::set(QDateTime(QDate(2023, 10, 12), QTime(15, 5, 10)));
        terms = db().insert("INSERT INTO Term (Name, QBARAcct) VALUES ('Net 30', 'Accounts Receivable')");
    }
    void TearDown() override
    {
        // The clock is put back before the base tear-down, the reverse of SetUp.
        Clock::reset();
        DbTest::TearDown();
    }

    qint64 customer(const QString& name, const QString& zorl = {}, const QString& email = {}, bool byMail = false,
                    const QString& group = {})
    {
        // An empty ZORL code is stored as NULL, not as an empty string; email and group are stored
        // as given. The address fields are fixed, and the ship-to name is the customer's name.
        return db().insert(
            "INSERT INTO Customer (Name, ZORLID, InvoiceEmail, SendInvoiceByMail, CustomerGroupField, Address1, City, "
            "State, Zip, Phone1, ShipTo, ShipAddress1, ShipCity, ShipState, ShipZip) VALUES (:n, :z, :e, :m, :g, "
            "'1 Mill Rd', 'Tupelo', 'MS', '38801', '662-555-0100', :n, '9 Dock St', 'Tupelo', 'MS', '38804')",
            {{":n", name},
             {":z", zorl.isEmpty() ? QVariant() : QVariant(zorl)},
             {":e", email},
             {":m", byMail ? 1 : 0},
             {":g", group}});
    }

    // An order with its lines, shipped whole, and the shipment's invoice;
    // answers the invoice ID. A negative total is a credit.
    qint64 invoice(qint64 customerId, QDate date, double total, const std::vector<Line>& lines = {{1, 100}},
                   const Charges& ch = {}, const QString& orderNumber = QStringLiteral("PO-1001"),
                   std::optional<qint64> id = std::nullopt)
    {
        Db& d = db();
        // Every order uses the one term from SetUp and Collect freight billing; tests that need
        // another billing update the row afterwards.
        const qint64 order = d.insert("INSERT INTO Orders (CustomerID, OrderNumber, TermsID, FreightBilling) VALUES "
                                      "(:c, :n, :t, 'Collect')",
                                      {{":c", customerId}, {":n", orderNumber}, {":t", terms}});
        const qint64 ship = d.insert("INSERT INTO Shipment (OrderID, Held) VALUES (:o, 0)", {{":o", order}});
        int row = 1;
        for (const Line& l : lines) {
            // Rows are numbered from 1, and each order line gets a shipment line of the same
            // quantity, so the order ships whole; for Line{2, 50}, PriceExt is 100.
            d.exec("INSERT INTO OrderItems (OrderID, Row, ItemName, Size1, Size2, Color, ItemDescription, Quantity, "
                   "PriceEach, PriceExt) VALUES (:o, :r, :i, 'Slate', 'Ivory', 'Walnut', 'Sofa', :q, :p, :x)",
                   {{":o", order}, {":r", row}, {":i", l.item}, {":q", l.qty}, {":p", l.price}, {":x", l.qty * l.price}});
            d.exec("INSERT INTO ShipmentItems (ShipmentID, OrderID, Row, Qty) VALUES (:s, :o, :r, :q)",
                   {{":s", ship}, {":o", order}, {":r", row}, {":q", l.qty}});
            ++row;
        }
        // The due date is always 30 days after the invoice date, the charges go in as given, and
        // the terms name is written literally.
        Params p = {{":c", customerId}, {":o", order},      {":s", ship},          {":d", date},
                    {":due", date.addDays(30)}, {":t", total}, {":f", ch.freight}, {":m", ch.misc},
                    {":tax", ch.tax}, {":cc", ch.ccFee}, {":min", ch.minOrderFee}, {":sur", ch.surcharge},
                    {":msur", ch.materialSurcharge}};
        QString cols = "CustomerID, OrderID, ShipmentID, InvoiceDate, DueDate, Total, Freight, Miscellaneous, Tax, "
                       "CCFee, MinOrderFee, Surcharge, MaterialSurcharge, TermsName";
        QString vals = ":c, :o, :s, :d, :due, :t, :f, :m, :tax, :cc, :min, :sur, :msur, 'Net 30'";
        // An explicit ID lets a test place an invoice at a chosen number; otherwise the database
        // assigns one.
        if (id) {
            cols += ", ID";
            vals += ", :id";
            p.emplace_back(":id", *id);
        }
        return d.insert("INSERT INTO Invoice (" + cols + ") VALUES (" + vals + ")", p);
    }
    qint64 shipmentOf(qint64 invoiceId)
    {
        return db().scalar("SELECT ShipmentID FROM Invoice WHERE ID = :i", {{":i", invoiceId}}).toLongLong();
    }

    qint64 vendor(const QString& name, const QString& zorl = {})
    {
        return db().insert("INSERT INTO Vendor (Name, ZORLID) VALUES (:n, :z)",
                           {{":n", name}, {":z", zorl.isEmpty() ? QVariant() : QVariant(zorl)}});
    }
    qint64 purchaseOrder(qint64 vendorId)
    {
        // Every purchase order gets the same fixed date.
        return db().insert("INSERT INTO PurchaseOrder (VendorID, PODate) VALUES (:v, :d)",
                           {{":v", vendorId}, {":d", QDate(2023, 9, 1)}});
    }
    qint64 material(const QString& name, double multiplier)
    {
        return db().insert("INSERT INTO BOMItem (Name, POMultiplier) VALUES (:n, :m)", {{":n", name}, {":m", multiplier}});
    }
    // One received line of a receipt; answers its AutoIDField.
    qint64 received(qint64 po, QDateTime at, int dateCount, double qty, double price, qint64 item = 0)
    {
        // Each line is row 1 and named Webbing. An item of 0 leaves ItemID NULL. The answer is
        // read from AutoIDField rather than the default key.
        return db().insert("INSERT INTO PurchaseOrderReceiptHistory (POID, ReceiptDate, PODateCount, Row, ItemName, "
                           "Received, PriceEach, PriceExt, ItemID) VALUES (:po, :d, :c, 1, 'Webbing', :q, :p, :x, :i)",
                           {{":po", po}, {":d", at}, {":c", dateCount}, {":q", qty}, {":p", price}, {":x", qty * price},
                            {":i", item ? QVariant(item) : QVariant()}},
                           QStringLiteral("AutoIDField"));
    }

    QVariant invoiceValue(qint64 id, const char* column)
    {
        // The column name is spliced into the SQL text, so only literal column names from the
        // tests belong here.
        return db().scalar(QStringLiteral("SELECT %1 FROM Invoice WHERE ID = :i").arg(QLatin1String(column)), {{":i", id}});
    }
    // The data row of a list whose cell in col holds the text; -1 when none.
    static int rowOf(const Grid& g, int col, const QString& text)
    {
        // Row 0 is the heading row, so the search starts at 1.
        for (int r = 1; r < g.Rows(); ++r)
            if (g.TextMatrix(r, col) == text)
                return r;
        return -1;
    }
    static int rowOf(const Grid& g, int col, qint64 id) { return rowOf(g, col, QString::number(id)); }
    static QList<qint64> listed(const Grid& g, int col)
    {
        QList<qint64> out;
        // Cells are read as numbers; a cell that is not a number gives 0.
        for (int r = 1; r < g.Rows(); ++r)
            out << g.TextMatrix(r, col).toLongLong();
        return out;
    }

    // ID of the Net 30 term inserted in SetUp.
    qint64 terms = 0;
    FakeAccounting qb;
};

} // namespace oe::test
