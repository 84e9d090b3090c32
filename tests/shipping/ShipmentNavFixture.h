/*
 * Fixture template, over any base that provides db(), for the shipment navigator tests. SetUp pins
 * the clock and user and creates a RecordingHost. It then inserts customers, items, orders and
 * their lines, two loads, two bills of lading, the six shipments, their shipped rows and the
 * invoices, each helper feeding IDs to the next. TearDown drops the host and resets the clock
 * before the base tears down.
 */
#pragma once
// Six shipments of three orders of two customers, in the states the
// shipment navigator tells apart: on a complete load with a live bill of
// lading, held, plain, on a load not yet complete, unfinished, and one
// whose invoice subtotal is not the value of its lines.
#include "app/MainMod.h"
#include "runtime/Clock.h"
#include "support/ReportOutput.h"
#include "support/TestDb.h"

#include <memory>

namespace oe::test {

template <class Base> class ShipmentNavFixtureOf : public Base {
protected:
    using Base::db;
    void SetUp() override
    {
        Base::SetUp();
        MainMod::CurrentUserName = QStringLiteral("clerk");
        // A fixed clock keeps every date-relative result the same on each run.
        Clock::set(QDateTime(QDate(2026, 7, 10), QTime(12, 0)));
        host_ = std::make_unique<RecordingHost>();
        Db& d = db();
        acme = d.insert("INSERT INTO Customer (Name, ShippingEmail) VALUES ('Acme', 'dock@acme.test')");
        bolt = d.insert("INSERT INTO Customer (Name, ShippingEmail) VALUES ('Bolt', NULL)");
        sofa = d.insert("INSERT INTO Item (Name, NonInventory) VALUES ('Sofa', 0)");
        kit = d.insert("INSERT INTO Item (Name, NonInventory) VALUES ('Repair Kit', 1)");
        oA1 = order(acme, "SO-100");
        oA2 = order(acme, "SO-200");
        oB1 = order(bolt, "SO-300");
        line(oA1, 1, sofa, 100);
        line(oA1, 2, sofa, 100);
        line(oA2, 1, kit, 0);
        line(oB1, 1, sofa, 50);
        line(oB1, 2, sofa, 50);
        // Load 1 is complete and load 2 is not.
        d.exec("INSERT INTO Loads (ID, Complete) VALUES (1, 1), (2, 0)");
        // BOL 70 is live and BOL 71 is marked deleted.
        d.exec("INSERT INTO BOL (ID, Deleted) VALUES (70, 0), (71, 1)");
        // s1 is the plain shipment, s2 sits on complete load 1, s3 is held, s4 sits on incomplete
        // load 2, s5 is unfinished and s6 has the mismatched invoice.
        s1 = shipment(oA1, acme, QDate(2026, 7, 1), {}, false, "TRK-111");
        s2 = shipment(oA1, acme, QDate(2026, 7, 3), 1, false, "TRK-222");
        s3 = shipment(oA2, acme, QDate(2026, 7, 2), {}, true, {});
        s4 = shipment(oB1, bolt, QDate(2026, 7, 5), 2, false, {});
        s5 = shipment(oB1, bolt, QDate(2026, 7, 6), {}, false, {}, false);
        s6 = shipment(oB1, bolt, QDate(2026, 7, 4), {}, false, {});
        // s2 is linked to both bills, but only BOL 70 is live.
        d.exec("INSERT INTO BOLDetail (BOLID, LoadID, ShipmentID, OrderID, Deleted) VALUES (70, 1, :s, :o, 0), (71, 1, :s, :o, 0)",
               {{":s", s2}, {":o", oA1}});
        // s5 ships no rows and gets no invoice.
        shipped(s1, oA1, 1, 2);
        shipped(s2, oA1, 2, 1);
        shipped(s3, oA2, 1, 1);
        shipped(s4, oB1, 1, 1);
        shipped(s6, oB1, 2, 2);
        // Each subtotal is quantity times price of the shipped rows. For s1 that is 2 × 100 = 200,
        // and for s4 it is 1 × 50 = 50.
        i1 = invoice(s1, oA1, acme, 200);
        i2 = invoice(s2, oA1, acme, 100);
        i4 = invoice(s4, oB1, bolt, 50);
        // s6 ships row 2 of SO-300, 2 × 50 = 100, yet its invoice says 150.
        i6 = invoice(s6, oB1, bolt, 150);  // its lines are worth 100
    }
    void TearDown() override
    {
        // The host is released and the clock reset before the base tears down the database.
        host_.reset();
        Clock::reset();
        Base::TearDown();
    }
    qint64 order(qint64 customer, const char* number)
    {
        return db().insert("INSERT INTO Orders (CustomerID, OrderNumber, Status) VALUES (:c, :n, 'Open')",
                           {{":c", customer}, {":n", QString::fromLatin1(number)}});
    }
    void line(qint64 order, int row, qint64 item, double price)
    {
        // Every line has quantity 4 and the same names, cubes and weight; only the item and the
        // price vary.
        db().exec("INSERT INTO OrderItems (OrderID, Row, ItemID, ItemName, ItemDescription, Size1, Size2, Color, Quantity, PriceEach, "
                  "CubesEach, WeightEach) VALUES (:o, :r, :i, 'Sofa', 'Three seats', 'Linen', 'Ivory', 'Oak', 4, :p, 2.5, 80)",
                  {{":o", order}, {":r", row}, {":i", item}, {":p", price}});
    }
    qint64 shipment(qint64 order, qint64 customer, const QDate& date, const QVariant& load, bool held, const QString& track,
                    bool finished = true)
    {
        // Each shipment starts at 8:00, and a finished one ends 5400 seconds, or 90 minutes,
        // later.
        const QDateTime started(date, QTime(8, 0));
        // An empty track number and an unfinished shipment's finisher and finish time go in as
        // NULL. Every shipment is marked invoiced.
        return db().insert(
            "INSERT INTO Shipment (OrderID, CustomerID, ShipDate, LoadID, Held, TrackNumber, EnteredBy, EnteredDate, FinishedBy, "
            "FinishedDate, ShipTo, ShipToAddress1, ShipToCity, ShipToState, ShipToZip, Invoiced, ShipMethod, TrailerNumber) "
            "VALUES (:o, :c, :d, :l, :h, :t, 'amy', :e, :fb, :f, 'Dock 4', '1 Main', 'Austin', 'TX', '78701', 1, 'Truck', 'TL-9')",
            {{":o", order},
             {":c", customer},
             {":d", date},
             {":l", load},
             {":h", held ? 1 : 0},
             {":t", track.isEmpty() ? QVariant() : QVariant(track)},
             {":e", started},
             {":fb", finished ? QVariant("bob") : QVariant()},
             {":f", finished ? QVariant(started.addSecs(5400)) : QVariant()}});
    }
    void shipped(qint64 shipment, qint64 order, int row, double qty)
    {
        db().exec("INSERT INTO ShipmentItems (ShipmentID, OrderID, Row, Qty) VALUES (:s, :o, :r, :q)",
                  {{":s", shipment}, {":o", order}, {":r", row}, {":q", qty}});
    }
    qint64 invoice(qint64 shipment, qint64 order, qint64 customer, double subtotal)
    {
        // Subtotal and Total get the same value.
        return db().insert("INSERT INTO Invoice (ShipmentID, OrderID, CustomerID, Subtotal, Total) VALUES (:s, :o, :c, :t, :t)",
                           {{":s", shipment}, {":o", order}, {":c", customer}, {":t", subtotal}});
    }

    std::unique_ptr<RecordingHost> host_;
    qint64 acme = 0, bolt = 0, sofa = 0, kit = 0, oA1 = 0, oA2 = 0, oB1 = 0;
    qint64 s1 = 0, s2 = 0, s3 = 0, s4 = 0, s5 = 0, s6 = 0, i1 = 0, i2 = 0, i4 = 0, i6 = 0;
};

} // namespace oe::test
