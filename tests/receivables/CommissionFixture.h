/*
 * Builds small commission books in a test database: sales reps as users, customers, styles,
 * commission rules, and shipped and invoiced order lines with their payments. CommissionTest
 * extends DbTest, and each helper inserts through db() and answers the new row's ID. ship chains
 * an order, its single order line, a shipment and its shipment line, then hands off to invoice, so
 * a test describes a whole sale with one ShipSpec. RuleSpec and ShipSpec carry defaults, so a test
 * sets only the fields its case narrows. serial_ numbers the orders of one fixture instance.
 */
#pragma once
// Small books for the commission tests: reps, customers, styles, shipped
// and invoiced order lines, payments and commission rules.
#include "support/TestDb.h"

#include <QDate>
#include <QString>

namespace oe::test {

// Rule text columns hold this marker for "any value". RuleSpec defaults its text fields to it, and
// rule() writes it for pillow and misc when no ID is set.
inline const QString AllText = QStringLiteral("*** ALL ***");

// A rule; every narrowing pair stands for any value unless set.
struct RuleSpec {
    // Left 0 here; each test sets the style the rule belongs to.
    qint64 style = 0;
    QString body = AllText;
    qint64 bodyId = 0;
    qint64 pillowId = 0;
    qint64 miscId = 0;
    QString customer = AllText;
    qint64 customerId = 0;
    QString rep = AllText;
    qint64 repId = 0;
    // A fraction of the line's net. For example, 0.05 on the default ship line of 1 × 100 gives
    // 5.00, which shows as 500 cents in the run tests.
    double rate = 0;
    // In the run tests, a royalty rule of another rep still gives a row ("Other Sales Rep Rate"),
    // while a non-royalty rule of another rep does not.
    bool royalty = false;
    // rule() writes NULL only when this is a null QString. AllText and other text are written as
    // they are.
    QString group = AllText;
    bool inactive = false;
    // The range applies only with dateRange set. An invalid start or end is written as 2026-01-01,
    // so neither date column is ever NULL.
    bool dateRange = false;
    QDate start{}, end{};
    bool doNotOverwrite = false;
};

// One shipped line of an invoice.
struct ShipSpec {
    qint64 customer = 0;
    qint64 rep = 0;  // 0: the order has no rep
    qint64 style = 0;
    qint64 body = 0, pillow = 0, misc = 0;
    // With these defaults a line's net is 1 × 100 = 100, which ship() uses as the invoice
    // subtotal.
    double qty = 1, price = 100;
    // ship() dates the order 20 days before this and the shipment on it, so tests always set it.
    QDate invoiceDate{};
};

// All helpers share one connection through db(). Only ship() touches serial_.
class CommissionTest : public DbTest {
protected:
    // The rep is an active user with the SalesRep flag set, and one name fills both Name and
    // Username.
    qint64 rep(const QString& name)
    {
        return db().insert(QStringLiteral("INSERT INTO \"User\" (Name, Username, Type, Inactive, SalesRep) "
                                          "VALUES (:n, :n, 'User', 0, 1)"),
                           {{":n", name}});
    }
    // An empty group is stored as NULL, so the customer then belongs to no group.
    qint64 customer(const QString& name, const QString& group = {})
    {
        return db().insert(QStringLiteral("INSERT INTO Customer (Name, CustomerGroupField, Inactive) VALUES (:n, :g, 0)"),
                           {{":n", name}, {":g", group.isEmpty() ? QVariant() : QVariant(group)}});
    }
    // The flags are bound as 0 or 1. A non-inventory style stands for a service line in the run
    // tests.
    qint64 style(const QString& name, bool nonInventory = false, bool inactive = false)
    {
        return db().insert(QStringLiteral("INSERT INTO Item (Name, NonInventory, InActive) VALUES (:n, :x, :i)"),
                           {{":n", name}, {":x", int(nonInventory)}, {":i", int(inactive)}});
    }
    // For pillow and misc, the text column gets a placeholder ("P" or "M") whenever an ID is set,
    // so only the ID narrows. For body, the text comes from the spec as given.
    qint64 rule(const RuleSpec& r)
    {
        return db().insert(
            QStringLiteral("INSERT INTO SalesCommissionSetup (StyleID, BodyFabric, BodyFabricID, PillowFabric, "
                           "PillowFabricID, Misc, MiscID, Customer, CustomerID, SalesRep, SalesRepID, DateRange, "
                           "DateStart, DateEnd, Rate, InActive, Royalty, CustomerGroup, DoNotOverwrite) VALUES (:s, :b, "
                           ":bi, :p, :pi, :m, :mi, :c, :ci, :r, :ri, :dr, :ds, :de, :rate, :in, :ro, :g, :dno)"),
            {{":s", r.style}, {":b", r.body}, {":bi", r.bodyId}, {":p", r.pillowId ? QStringLiteral("P") : AllText},
             {":pi", r.pillowId}, {":m", r.miscId ? QStringLiteral("M") : AllText}, {":mi", r.miscId},
             {":c", r.customer}, {":ci", r.customerId}, {":r", r.rep}, {":ri", r.repId}, {":dr", int(r.dateRange)},
             {":ds", r.start.isValid() ? QVariant(r.start) : QVariant(QDate(2026, 1, 1))},
             {":de", r.end.isValid() ? QVariant(r.end) : QVariant(QDate(2026, 1, 1))}, {":rate", r.rate},
             {":in", int(r.inactive)}, {":ro", int(r.royalty)},
             {":g", r.group.isNull() ? QVariant() : QVariant(r.group)}, {":dno", int(r.doNotOverwrite)}});
    }
    // An order with one line, its shipment and its invoice; answers the
    // invoice's ID.
    qint64 ship(const ShipSpec& s)
    {
        // ++serial_ runs before formatting, so the first order is SO-1. A rep of 0 binds NULL,
        // which gives an order with no rep.
        const qint64 order = db().insert(
            QStringLiteral("INSERT INTO Orders (OrderNumber, CustomerID, SalesRepID, OrderDate) VALUES (:n, :c, :r, :d)"),
            {{":n", QStringLiteral("SO-%1").arg(++serial_)}, {":c", s.customer},
             {":r", s.rep ? QVariant(s.rep) : QVariant()}, {":d", s.invoiceDate.addDays(-20)}});
        // Every order here has one line, Row 1. Body, pillow and misc go into the Size1ID, Size2ID
        // and ColorID columns.
        db().exec(QStringLiteral("INSERT INTO OrderItems (OrderID, Row, ItemID, Size1ID, Size2ID, ColorID, Quantity, "
                                 "PriceEach) VALUES (:o, 1, :i, :b, :p, :m, :q, :pe)"),
                  {{":o", order}, {":i", s.style}, {":b", s.body}, {":p", s.pillow}, {":m", s.misc}, {":q", s.qty},
                   {":pe", s.price}});
        // The shipment is dated on the invoice date, which is the date the run tests filter on.
        const qint64 shipment = db().insert(
            QStringLiteral("INSERT INTO Shipment (OrderID, CustomerID, ShipDate) VALUES (:o, :c, :d)"),
            {{":o", order}, {":c", s.customer}, {":d", s.invoiceDate}});
        // ItemName is always 'Sofa' whatever the style; the run reads the style from ItemID.
        db().exec(QStringLiteral("INSERT INTO ShipmentItems (ShipmentID, OrderID, Row, ItemID, ItemName, Qty, Size1ID, "
                                 "Size2ID, ColorID) VALUES (:s, :o, 1, :i, 'Sofa', :q, :b, :p, :m)"),
                  {{":s", shipment}, {":o", order}, {":i", s.style}, {":q", s.qty}, {":b", s.body}, {":p", s.pillow},
                   {":m", s.misc}});
        // The subtotal is qty × price with no miscellaneous charge. For example, 2 × 61.7 gives
        // 123.4.
        return invoice(s.customer, order, shipment, s.invoiceDate, s.qty * s.price, 0);
    }
    // Order and shipment are QVariants, so tests can pass a null QVariant for an invoice without
    // an order or shipment. Total is always subtotal + misc.
    qint64 invoice(qint64 customer, const QVariant& order, const QVariant& shipment, const QDate& date, double subtotal,
                   double misc)
    {
        return db().insert(QStringLiteral("INSERT INTO Invoice (CustomerID, OrderID, ShipmentID, InvoiceDate, Subtotal, "
                                          "Miscellaneous, Total) VALUES (:c, :o, :s, :d, :st, :m, :t)"),
                           {{":c", customer}, {":o", order}, {":s", shipment}, {":d", date}, {":st", subtotal},
                            {":m", misc}, {":t", subtotal + misc}});
    }
    // Amount and adjustment are kept apart, and EnteredDate gets the full date and time, so the
    // hour of a payment is stored.
    void pay(qint64 invoice, double amount, double adjustment, const QDateTime& at)
    {
        db().exec(QStringLiteral("INSERT INTO Payments (InvoiceID, Amount, Adjustment, EnteredDate) VALUES (:i, :a, :j, :d)"),
                  {{":i", invoice}, {":a", amount}, {":j", adjustment}, {":d", at}});
    }
    // Counts the orders made by ship() on this fixture instance.
    int serial_ = 0;
};

} // namespace oe::test
