/*
 * Seeds each shipping test with one open order and gives helpers that build shipment input and
 * read the results back. SetUp fixes the clock, adds locations 20 and 30 beside the existing
 * location 10, and keeps the customer, variant, term and order IDs in fields that the helpers
 * read. line and input rebuild the order's lines in the same row and variant order that SetUp
 * wrote them, so a quantity vector indexed 0 to 2 maps to rows 1, 2 and 4. stockAt and shipped
 * read ItemLocation and OrderItems so tests can compare values before and after a save.
 */
#pragma once
// An order to ship: a customer with surcharge rates, a style with seats,
// three SKUs, locations 10 (the order's) and 20, a 30-day term and an order
// whose lines are numbered 1, 2 and 4 (line 3 was removed), with stock of
// each SKU at location 10.
#include "app/MainMod.h"
#include "runtime/Clock.h"
#include "shipping/ShipmentSave.h"
#include "stock/Stock.h"
#include "support/TestDb.h"

namespace oe::test {

// Templated on the base fixture so the same seeding works over a plain database test and a screen
// test; Base must provide db(), SetUp and TearDown.
template <class Base> class ShippingTestOf : public Base {
protected:
    using Base::db;
    void SetUp() override
    {
        // The base runs first so db() is usable before any seeding.
        Base::SetUp();
        MainMod::CurrentUserName = QStringLiteral("shipper");
        // A fixed clock lets saves that stamp the current day or time produce values the tests can
        // compare exactly.
        Clock::set(QDateTime(QDate(2026, 7, 8), QTime(10, 30)));
        Db& d = db();
        // Location 10 is updated, not inserted, so it must already exist in the base database; the
        // order and all seeded stock use it.
        d.exec("UPDATE Location SET Name = 'Main' WHERE ID = 10");
        d.exec("INSERT INTO Location (ID, Name) VALUES (20, 'Annex'), (30, 'Dock')");
        customer = d.insert("INSERT INTO Customer (Name, Inactive, SurchargePercent, MaterialSurchargePercent, ShipZone) "
                            "VALUES ('Harbor Home', 0, 0.05, 0.02, 'Netco Zone 2')");
        style = d.insert("INSERT INTO Item (Name, Seats, Seats2, NonInventory) VALUES ('Aspen Sofa', 3, 2, 0)");
        // One Size1 row per order line, so the three lines are distinct SKUs that share style,
        // Size2 and Color.
        for (const char* n : {"Linen", "Slate", "Moss"})
            body.push_back(d.insert("INSERT INTO ItemSize1 (Name) VALUES (:n)", {{":n", QString::fromLatin1(n)}}));
        pillow = d.insert("INSERT INTO ItemSize2 (Name) VALUES ('Ivory')");
        misc = d.insert("INSERT INTO ItemColor (Name) VALUES ('Nailhead')");
        term = d.insert("INSERT INTO Term (Name, DueDays, DiscountDays, Discount) VALUES ('Net 30', 30, 10, 0.02)");
        order = addOrder(QStringLiteral("SO-100"));
        // The rows skip 3, so lines must be matched by their Row value and not by position; the
        // quantities ordered are 5, 3 and 2.
        const int rows[3] = {1, 2, 4};
        const double qty[3] = {5, 3, 2};
        for (int i = 0; i < 3; ++i) {
            d.exec("INSERT INTO OrderItems (OrderID, Row, ItemID, Size1ID, Size2ID, ColorID, ItemName, Size1, Size2, Color, "
                   "Quantity, Shipped, PriceEach, CostEach, CubesEach, WeightEach, ItemDescription) VALUES "
                   "(:o, :r, :i, :b, :p, :m, 'Aspen Sofa', :bn, 'Ivory', 'Nailhead', :q, 0, 100, 40, 2.5, 80, 'Sofa')",
                   {{":o", order},
                    {":r", rows[i]},
                    {":i", style},
                    {":b", body[size_t(i)]},
                    {":p", pillow},
                    {":m", misc},
                    {":bn", QStringLiteral("Body %1").arg(i)},
                    {":q", qty[i]}});
            // Each SKU starts at location 10 with 100 on hand and 10 spoken for; no ItemLocation
            // row is seeded at 20 or 30.
            d.exec("INSERT INTO ItemLocation (ItemID, Size1ID, Size2ID, ColorID, LocationID, Quantity, SpokenFor, OnOrder) "
                   "VALUES (:i, :b, :p, :m, 10, 100, 10, 0)",
                   {{":i", style}, {":b", body[size_t(i)]}, {":p", pillow}, {":m", misc}});
        }
    }
    void TearDown() override
    {
        // The clock is reset before the base tears down so the fixed time does not carry into
        // later tests.
        Clock::reset();
        Base::TearDown();
    }

    // An empty appStatus or source is stored as NULL rather than as empty text; every order gets
    // location 10, the fixture's customer and term, and the same fixed totals.
    qint64 addOrder(const QString& number, const QString& appStatus = {}, const QString& source = {})
    {
        return db().insert(
            "INSERT INTO Orders (OrderNumber, CustomerID, OrderDate, Status, AppStatus, LocationID, TermsID, Freight, "
            "Miscellaneous, CCFee, MinOrderFee, SubTotal, Tax, FreightBilling, ShipTo, ShipToCity, ShipToState, BillTo, "
            "OrderSource, FOB, ShipMethod) VALUES (:n, :c, :d, 'Open', :app, 10, :t, 50, -100, 5, 0, 1000, 1, 'Prepaid', "
            "'Harbor Home', 'Austin', 'TX', 'Harbor Home HQ', :src, 'Origin', 'Netco Freight')",
            {{":n", number},
             {":c", customer},
             {":d", QDate(2026, 6, 1)},
             {":app", appStatus.isEmpty() ? QVariant() : QVariant(appStatus)},
             {":t", term},
             {":src", source.isEmpty() ? QVariant() : QVariant(source)}});
    }

    stock::Sku sku(int i) const { return {style, body[size_t(i)], pillow, misc}; }

    // A line of the order as the grid gives it.
    shipping::ShipmentLine line(int i, double qty) const
    {
        // These are the same row numbers as in SetUp, so line(i) describes OrderItems row rows[i];
        // i must be 0, 1 or 2.
        const int rows[3] = {1, 2, 4};
        shipping::ShipmentLine l;
        l.Row = rows[i];
        l.ItemID = style;
        l.ItemName = QStringLiteral("Aspen Sofa");
        l.Size1 = QStringLiteral("Body %1").arg(i);
        l.Size2 = QStringLiteral("Ivory");
        l.Color = QStringLiteral("Nailhead");
        l.Size1ID = body[size_t(i)];
        l.Size2ID = pillow;
        l.ColorID = misc;
        l.Qty = qty;
        // 40 is the CostEach written in SetUp, so qty 2 gives CostExt 80.
        l.CostExt = qty * 40;
        return l;
    }

    // Ships from 20 by default, not from the order's location 10; qty holds at most three entries,
    // one per line in row order, so {2, 0, 1} ships 2 on row 1 and 1 on row 4.
    shipping::ShipmentInput input(std::vector<double> qty, qint64 shipFrom = 20) const
    {
        shipping::ShipmentInput in;
        in.OrderID = order;
        in.CustomerID = customer;
        in.LocationID = shipFrom;
        in.ShipDate = QDate(2026, 7, 7);
        in.TermsID = term;
        in.ShipTo = QStringLiteral("Harbor Home");
        in.ShipToCity = QStringLiteral("Austin");
        in.TrailerNumber = QStringLiteral("TL-9");
        // Money fields go in as text, including a thousands separator and more decimals than
        // cents.
        in.Freight = QStringLiteral("10.125");
        in.Misc = QStringLiteral("-20");
        in.Tax = QStringLiteral("0");
        in.Subtotal = QStringLiteral("1,000.00");
        in.Total = QStringLiteral("990.12345");
        in.TotalCost = QStringLiteral("400");
        for (size_t i = 0; i < qty.size(); ++i)
            in.Lines.push_back(line(int(i), qty[i]));
        return in;
    }

    double num(const QString& sql, const Params& p = {}) { return db().scalar(sql, p).toDouble(); }
    double stockAt(int i, qint64 location, const char* column)
    {
        // column is spliced into the query text, so it must name an ItemLocation column; the SKU
        // and location select the row.
        const stock::Sku s = sku(i);
        return num(QStringLiteral("SELECT %1 FROM ItemLocation WHERE ItemID = :i AND Size1ID = :a AND Size2ID = :b "
                                  "AND ColorID = :c AND LocationID = :l")
                       .arg(QLatin1String(column)),
                   {{":i", s.ItemID}, {":a", s.Size1ID}, {":b", s.Size2ID}, {":c", s.ColorID}, {":l", location}});
    }
    double shipped(int row)
    {
        // row is the order line's Row value (1, 2 or 4), not its index.
        return num("SELECT Shipped FROM OrderItems WHERE OrderID = :o AND Row = :r", {{":o", order}, {":r", row}});
    }

    qint64 customer = 0, style = 0, pillow = 0, misc = 0, term = 0, order = 0;
    std::vector<qint64> body;
};

using ShippingTest = ShippingTestOf<DbTest>;

} // namespace oe::test
