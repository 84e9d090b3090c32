#pragma once
// A pay room: employees Ann and Bob (Sewing) and Cy (Frames, inactive);
// bundle tickets of a live print run (12, 16), of a void run (13), of a run
// without a Void value (14) and of a missing run (15); ticket 16 is paid to
// Ann on Monday 4 March 2024 and was once paid to Bob and taken back; frame
// ticket 12 of a live frame run is paid to Bob; frame ticket 20 is unpaid.
// A manual line of Ann has no ticket.
#include "app/MainMod.h"
#include "runtime/Clock.h"
#include "support/TestDb.h"

#include <QDate>

namespace oe::test {

template <class Base> class PayData : public Base {
public:
    void SetUp() override
    {
        Base::SetUp();
        Db& d = this->db();
        MainMod::CurrentUserName = QStringLiteral("clerk");
        Clock::set(QDateTime(QDate(2024, 3, 6), QTime(9, 30)));
        ann = employee("Ann", "Sewing", false);
        bob = employee("Bob", "Sewing", false);
        cy = employee("Cy", "Frames", true);
        d.exec("INSERT INTO BundleTicketMaster (ID, Style, Pattern, TotalQty, Void) VALUES (1, 'Sofa', 'P-12', 40, 0), "
               "(2, 'Sofa', 'P-12', 40, 1), (3, 'Chair', 'C-1', 8, NULL)");
        d.exec("INSERT INTO BundleTickets (ID, MasterID, TicketType, Description, Schedule, Line, Qty, Rate, RateExt) "
               "VALUES (12, 1, 'Sew Ticket', 'Sew arms', '10-3', 'Line 2', 4, 1.25, 5), "
               "(13, 2, 'Sew Ticket', 'Sew arms', '10-3', 'Line 2', 4, 1.25, 5), "
               "(14, 3, 'Cushion Ticket', 'Cushions', '10-3', 'Line 2', 8, 0.5, 4), "
               "(15, 99, 'Cushion Ticket', 'Cushions', '10-3', 'Line 2', 8, 0.5, 4), "
               "(16, 1, 'Sew Back', 'Sew backs', '10-3', 'Line 2', 2, 2.5, 5)");
        d.exec("INSERT INTO FrameTicketMaster (ID, POID, TotalQty, Void) VALUES (1, 300, 10, 0)");
        d.exec("INSERT INTO FrameTickets (ID, MasterID, TicketType, ItemName, POID, PORow, Qty, Rate, RateExt) "
               "VALUES (12, 1, 'Frame Ticket', 'Frame 7', 300, 2, 2, 3.5, 7), "
               "(20, 1, 'Sub-Up', 'Frame 9', 300, 3, 3, 1.5, 4.5)");
        line(ann, 16, false, false, QDate(2024, 3, 4));
        line(bob, 16, false, true, QDate(2024, 3, 1));
        line(bob, 12, true, false, QDate(2024, 3, 5));
        d.exec("INSERT INTO ProductionPayData (EmployeeID, BundleTicketID, FrameTicket, ManualTicket, ProductionDate, "
               "RateExt, Deleted) VALUES (:e, NULL, 0, 1, :d, 9, 0)",
               {{":e", ann}, {":d", QDate(2024, 3, 4)}});
    }

    qint64 employee(const char* name, const char* department, bool inactive)
    {
        return this->db().insert("INSERT INTO LineEmployees (Name, Department, InActive) VALUES (:n, :d, :i)",
                                 {{":n", QString(name)}, {":d", QString(department)}, {":i", inactive ? 1 : 0}});
    }
    qint64 line(qint64 emp, qint64 ticket, bool frame, bool deleted, const QDate& date)
    {
        return this->db().insert("INSERT INTO ProductionPayData (EmployeeID, BundleTicketID, FrameTicket, "
                                 "ProductionDate, RateExt, Deleted) VALUES (:e, :t, :f, :d, 5, :x)",
                                 {{":e", emp}, {":t", ticket}, {":f", frame ? 1 : 0}, {":d", date},
                                  {":x", deleted ? 1 : 0}});
    }
    // The live lines of a ticket, as "employee ID" texts in line order.
    QStringList liveLines(qint64 ticket, bool frame)
    {
        QStringList out;
        for (const Row& r : this->db().all("SELECT EmployeeID FROM ProductionPayData WHERE BundleTicketID = :t "
                                           "AND FrameTicket = :f AND Deleted = 0 ORDER BY ID",
                                           {{":t", ticket}, {":f", frame ? 1 : 0}}))
            out << r.value(0).toString();
        return out;
    }

    qint64 ann = 0, bob = 0, cy = 0;
};

} // namespace oe::test
