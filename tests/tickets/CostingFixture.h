#pragma once
#include "app/MainMod.h"
#include "runtime/Clock.h"
#include "runtime/Format.h"
#include "support/TestDb.h"
#include "tickets/Costing.h"

#include <QDate>
#include <cmath>

namespace oe::test {

// A sofa (category Sofas, frame rate 4) with one SKU Red/Plain/None of
// pattern P-12 and upholstery rate 10, and a chair without category or
// SKU row.
//   engineering bill: 2 frames (Frame Parts, $20, sub-up 1, shoot-on 0.5,
//     T-nut 0.25, no clip) and 3 foam (no total cost, landed $2, no waste)
//   detail bill: 5 yards of fabric ($4 at the first preferred vendor, a
//     second preferred one at $100; waste 10) and 1 thread (no preferred
//     vendor)
//   ticket definitions of P-12: spread 0.2, cutter 0.4, bundler 0.8, sew
//     1.5, sew arm 0.5 (inactive), blow/fill "Back cushion" 1 and "Seat"
//     0.5, pillow turn "BACK pillows" 0.25, cushion 0.6; of X-1: sew 100;
//     of no pattern: sew 0.7
template <class Base> class CostingData : public Base {
public:
    void SetUp() override
    {
        Base::SetUp();
        Db& d = this->db();
        MainMod::CurrentUserName = QStringLiteral("costing");
        Clock::set(QDateTime(QDate(2024, 3, 6), QTime(9, 30)));
        sofas = d.insert("INSERT INTO ItemCategory (Name, ShipperRate, CheckerRate) VALUES ('Sofas', 2, 1)");
        sofa = d.insert("INSERT INTO Item (Name, CategoryID, InActive, FrameRate) VALUES ('Sofa', :c, 0, 4)",
                        {{":c", sofas}});
        chair = d.insert("INSERT INTO Item (Name, InActive) VALUES ('Chair', 0)");
        d.insert("INSERT INTO Item (Name, InActive) VALUES ('Old', 1)");
        red = d.insert("INSERT INTO ItemSize1 (Name) VALUES ('Red')");
        blue = d.insert("INSERT INTO ItemSize1 (Name) VALUES ('Blue')");
        plain = d.insert("INSERT INTO ItemSize2 (Name) VALUES ('Plain')");
        none = d.insert("INSERT INTO ItemColor (Name) VALUES ('None')");
        other = d.insert("INSERT INTO ItemColor (Name) VALUES ('Other')");
        for (qint64 s1 : {red, blue})
            d.exec("INSERT INTO ItemSize1CategoryMap (ItemSize1ID, CategoryID) VALUES (:i, :c)", {{":i", s1}, {":c", sofas}});
        d.exec("INSERT INTO ItemSize2CategoryMap (ItemSize2ID, CategoryID) VALUES (:i, :c)", {{":i", plain}, {":c", sofas}});
        d.exec("INSERT INTO ItemColorCategoryMap (ItemColorID, CategoryID) VALUES (:i, :c)", {{":i", none}, {":c", sofas}});
        sku = d.insert("INSERT INTO ItemDetail (ItemID, Size1ID, Size2ID, ColorID, BinLocation, UpholsteryRate, InActive) "
                       "VALUES (:i, :a, :b, :c, 'P-12', 10, 0)",
                       {{":i", sofa}, {":a", red}, {":b", plain}, {":c", none}}, "AutoID");
        // Blue is offered to the category but no active SKU of the sofa has it.
        d.insert("INSERT INTO ItemDetail (ItemID, Size1ID, Size2ID, ColorID, BinLocation, InActive) "
                 "VALUES (:i, :a, :b, :c, 'P-12', 1)",
                 {{":i", sofa}, {":a", blue}, {":b", plain}, {":c", none}}, "AutoID");
        const qint64 fabric = category("Fabric"), frames = category("frame parts"), foamCat = category("Foam"),
                     threadCat = category("Thread");
        const qint64 fab = material("Fab", fabric, 10), frame = material("Frame", frames, 0),
                     foam = material("Foam", foamCat, QVariant()), thread = material("Thread", threadCat, 0);
        d.exec("UPDATE BOMItem SET SubUpRate = 1, ShootOnRate = 0.5, TNutRate = 0.25, FrameRate = 3 WHERE ID = :i",
               {{":i", frame}});
        vendor(fab, true, 4, QVariant());
        vendor(fab, true, 100, QVariant());
        vendor(frame, true, 20, QVariant());
        vendor(foam, true, QVariant(), 2);
        vendor(thread, false, 9, 9);
        d.exec("INSERT INTO BOMItemLinkEng (ItemID, BOMItemID, Qty) VALUES (:s, :f, 2), (:s, :o, 3)",
               {{":s", sofa}, {":f", frame}, {":o", foam}});
        d.exec("INSERT INTO BOMItemLink (ItemDetailAutoID, BOMItemID, Qty) VALUES (:a, :f, 5), (:a, :t, 1)",
               {{":a", sku}, {":f", fab}, {":t", thread}});
        const struct {
            const char *pattern, *type, *description;
            double rate;
        } defs[] = {{"P-12", "Spread Ticket", "Spread", 0.2},   {"P-12", "Cutter Ticket", "Cut", 0.4},
                    {"P-12", "Bundler Ticket", "Bundle", 0.8},  {"P-12", "Sew Ticket", "Sew", 1.5},
                    {"P-12", "Sew Arm", "Arms", 0.5},           {"P-12", "Blow/Fill Ticket", "Back cushion", 1},
                    {"P-12", "Blow/Fill Ticket", "Seat", 0.5},  {"P-12", "Pillow Turn", "BACK pillows", 0.25},
                    {"P-12", "Cushion Ticket", "Cushions", 0.6}, {"X-1", "Sew Ticket", "Sew", 100},
                    {"", "Sew Ticket", "Sew", 0.7}};
        for (const auto& def : defs)
            d.exec("INSERT INTO BundleTicketDefinition (StyleID, Pattern, TicketType, Description, Rate, InActive) "
                   "VALUES (:s, :p, :t, :d, :r, :x)",
                   {{":s", sofa}, {":p", QString(def.pattern)}, {":t", QString(def.type)},
                    {":d", QString(def.description)}, {":r", def.rate}, {":x", QString(def.type) == "Sew Arm" ? 1 : 0}});
    }
    qint64 category(const char* name)
    {
        return this->db().insert("INSERT INTO BOMItemCategory (Name) VALUES (:n)", {{":n", QString(name)}});
    }
    qint64 material(const char* name, qint64 cat, const QVariant& waste)
    {
        return this->db().insert("INSERT INTO BOMItem (Name, CategoryID, WasteFactor) VALUES (:n, :c, :w)",
                           {{":n", QString(name)}, {":c", cat}, {":w", waste}});
    }
    void vendor(qint64 item, bool preferred, const QVariant& total, const QVariant& landed)
    {
        this->db().exec("INSERT INTO BOMItemVendor (BOMItemID, Preferred, TotalCost, LandedCost) VALUES (:i, :p, :t, :l)",
                  {{":i", item}, {":p", preferred ? 1 : 0}, {":t", total}, {":l", landed}});
    }
    static QString lines(const std::vector<CostLine>& v)
    {
        QStringList out;
        for (const CostLine& l : v)
            out << l.description + "=" + CStr(sixPlaces(l.cost));
        return out.join(", ");
    }
    // Costs to six places, so a sum of doubles reads as its decimal value.
    static double sixPlaces(double v) { return std::round(v * 1e6) / 1e6; }

    qint64 sofas = 0, sofa = 0, chair = 0, red = 0, blue = 0, plain = 0, none = 0, other = 0, sku = 0;
};

} // namespace oe::test
