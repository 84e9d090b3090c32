#pragma once
// A frame shop: an open purchase order with three lines (rows 1 to 3) of two raw
// materials, "Sofa Frame" with all five rates and "Chair Frame" with no
// rates, received 20, 10 and nothing; a label template per ticket type;
// Wednesday 6 March 2024, 9:30.
#include "app/MainMod.h"
#include "runtime/Clock.h"
#include "support/TestDb.h"
#include "tickets/FrameTickets.h"

#include <QDate>

namespace oe::test {

template <class Base> class FrameData : public Base {
public:
    void SetUp() override
    {
        Base::SetUp();
        Db& d = this->db();
        MainMod::CurrentUserName = QStringLiteral("framer");
        Clock::set(QDateTime(QDate(2024, 3, 6), QTime(9, 30)));
        sofa = d.insert("INSERT INTO BOMItem (Name, FrameRate, SubUpRate, TNutRate, ClipRate, ShootOnRate) "
                        "VALUES ('Sofa Frame', 1.25, 0.5, 0.333, 0.75, 2)");
        chair = d.insert("INSERT INTO BOMItem (Name) VALUES ('Chair Frame')");
        po = d.insert("INSERT INTO PurchaseOrder (Status) VALUES ('Open')");
        lineA = poLine(1, sofa, "Sofa Frame", 25, 20);
        lineB = poLine(2, chair, "Chair Frame", 10, 10);
        lineC = poLine(3, sofa, "Sofa Frame", 5, QVariant());
        d.exec("INSERT INTO LabelFormats (Name, LabelData) VALUES "
               "('Frame Ticket', '[#FRAME#|#POID#|#QTY#|#RATE#|#RATEEXT#|#ID#|#QTY2#|#RATE2#|#RATEEXT2#|#ID2#]'), "
               "('Sub-Up Ticket', '<#FRAME#|#QTY#|#RATEEXT#|#ID#|#QTY2#|#RATEEXT2#|#ID2#>'), "
               "('T-Nut Ticket', '{T|#QTY#|#RATEEXT#|#ID#}'), ('Clip Ticket', '{C|#QTY#|#RATEEXT#|#ID#}'), "
               "('Shoot On Ticket', '{S|#QTY#|#RATEEXT#|#ID#}')");
    }
    qint64 poLine(int row, qint64 item, const char* name, double ordered, const QVariant& received)
    {
        return this->db().insert("INSERT INTO PurchaseOrderItems (POID, Row, ItemID, ItemName, VendorPartNumber, "
                                 "Quantity, Received) VALUES (:po, :r, :i, :n, :v, :q, :rc)",
                                 {{":po", po}, {":r", row}, {":i", item}, {":n", QString(name)},
                                  {":v", QStringLiteral("V-%1").arg(row)}, {":q", ordered}, {":rc", received}});
    }
    // A line of the purchase order as the grid holds it, with `qty` to ticket.
    FrameTicketLine line(qint64 poiId, double qty)
    {
        for (FrameTicketLine l : PurchaseOrderTicketLines(this->db(), po, kFrameTicketType))
            if (l.poiId == poiId) {
                l.thisQty = qty;
                return l;
            }
        return {};
    }
    // A batch of one type (empty: the five-box batch with every box ticked).
    FrameTicketBatch batch(const QString& type, std::vector<FrameTicketLine> lines, qint64 masterId = 0)
    {
        FrameTicketBatch b;
        b.masterId = masterId;
        b.poId = QString::number(po);
        b.type = type;
        b.ticked.fill(true);
        b.lines = std::move(lines);
        return b;
    }
    qint64 save(const QString& type, double qtyA, qint64 masterId = 0)
    {
        return SaveFrameTicketBatch(this->db(), batch(type, {line(lineA, qtyA)}, masterId), "framer").masterId;
    }
    double num(const char* sql, const Params& p = {}) { return this->db().scalar(sql, p).toDouble(); }

    qint64 sofa = 0, chair = 0, po = 0, lineA = 0, lineB = 0, lineC = 0;
};

} // namespace oe::test
