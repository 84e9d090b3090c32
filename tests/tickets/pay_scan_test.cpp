/*
 * Checks the pay-ticket scan rules against a fixture database. ScanPayTicket turns a scanned code,
 * an employee and a work date into an outcome, and PayScanMessage turns that outcome into the
 * title and text a station shows. TakeBackPayLine marks a live line deleted so its ticket can be
 * paid again. Most tests then read ProductionPayData, often through the fixture's liveLines, to
 * see which employee holds the undeleted line of a ticket. Further tests cover the tally string
 * helpers, manual pay lines, the employee and department lists, and eight connections scanning the
 * same tickets at once.
 */
#include "PayFixture.h"
#include "tickets/PayTickets.h"

#include <gtest/gtest.h>

#include <atomic>
#include <thread>

namespace oe {
namespace {

using test::DbTest;

// Adds nothing of its own: ann, bob, db(), liveLines, line and employee all come from PayData over
// DbTest.
class PayScanTest : public test::PayData<DbTest> {};

// Each scan judged on the fixture as it stands (each case rolled back):
// code and employee in, outcome and message title out, and the live lines
// of the ticket the scan names afterwards.
TEST_F(PayScanTest, ScansAreJudgedByTicketKindRunAndLiveLine)
{
    // Nobody becomes employee id 0 at the lookup below, which ScanPayTicket reports as NoEmployee
    // ("PP12" by Nobody).
    enum Who { Nobody, Ann, Bob };
    struct Case {
        const char* code;
        Who who;
        PayScanOutcome::Kind kind;
        const char* title;
        // A ticket of 0 skips the live-line check, because the scan named no ticket that could be
        // looked up.
        qint64 ticket;
        // Chooses frame tickets rather than bundle tickets in liveLines; frame 12 and bundle 12
        // are different tickets.
        bool frame;
        QStringList live;  // by employee name
    };
    // The code's prefix is read before the employee: "XX12" by Nobody is InvalidScan, not
    // NoEmployee. "pp12" and "PP012" credit the same ticket, so case and leading zeros are
    // ignored. A bare prefix, a letter, a decimal or a number too big for qint64 is NotFound, and
    // "PP12.5" leaves ticket 12 unpaid.
    const Case cases[] = {
        {"pp12", Ann, PayScanOutcome::Credited, "", 12, false, {"Ann"}},
        {"PP012", Ann, PayScanOutcome::Credited, "", 12, false, {"Ann"}},
        {"PP", Ann, PayScanOutcome::NotFound, "Invalid Data", 0, false, {}},
        {"PPF", Ann, PayScanOutcome::NotFound, "Invalid Data", 0, false, {}},
        {"PPX7", Ann, PayScanOutcome::NotFound, "Invalid Data", 0, false, {}},
        {"PP12.5", Ann, PayScanOutcome::NotFound, "Invalid Data", 12, false, {}},
        {"PP99999999999999999999", Ann, PayScanOutcome::NotFound, "Invalid Data", 0, false, {}},
        {"XX12", Nobody, PayScanOutcome::InvalidScan, "Invalid Scan", 12, false, {}},
        {"", Ann, PayScanOutcome::Nothing, "", 12, false, {}},
        {"PP12", Nobody, PayScanOutcome::NoEmployee, "No Employee", 12, false, {}},
        {"PP13", Ann, PayScanOutcome::Voided, "Pay Ticket Voided", 13, false, {}},
        {"PP14", Ann, PayScanOutcome::Voided, "Pay Ticket Voided", 14, false, {}},
        {"PP15", Ann, PayScanOutcome::Voided, "Pay Ticket Voided", 15, false, {}},
        {"PP16", Ann, PayScanOutcome::AskTakeBack, "Already Scanned", 16, false, {"Ann"}},
        {"PP16", Bob, PayScanOutcome::PaidToOther, "BC Already Scanned", 16, false, {"Ann"}},
        // Frame 12 is Bob's, bundle 12 nobody's: the kinds never meet.
        {"PPF12", Ann, PayScanOutcome::PaidToOther, "BC Already Scanned", 12, true, {"Bob"}},
        {"PPF012", Bob, PayScanOutcome::AskTakeBack, "Already Scanned", 12, true, {"Bob"}},
        {"PPF20", Ann, PayScanOutcome::Credited, "", 20, true, {"Ann"}},
        {"PPF16", Ann, PayScanOutcome::NotFound, "Invalid Data", 16, true, {}},
    };
    // Keys are ids as decimal strings, the form liveLines returns, so the expectations can use
    // names; an unknown id passes through as itself.
    const QHash<QString, QString> names{{QString::number(ann), "Ann"}, {QString::number(bob), "Bob"}};
    for (const Case& c : cases) {
        // c.who prints as its enum number, so a failure reads for example "PP16 by 2" for Bob.
        SCOPED_TRACE(std::string(c.code) + " by " + std::to_string(c.who));
        // This is why "pp12" and "PP012" both expect Credited: the second case does not find the
        // line the first one wrote.
        Transaction undo(db());
        const qint64 who = c.who == Ann ? ann : c.who == Bob ? bob : 0;
        const PayScanOutcome o = ScanPayTicket(db(), QString::fromLatin1(c.code), who, QDate(2024, 3, 6));
        EXPECT_EQ(o.kind, c.kind);
        EXPECT_EQ(PayScanMessage(o).title, QString::fromLatin1(c.title));
        // A ticket of 0 means there is no ticket to inspect.
        if (c.ticket) {
            QStringList live;
            for (const QString& id : liveLines(c.ticket, c.frame))
                live << names.value(id, id);
            EXPECT_EQ(live, c.live);
        }
    }
}

TEST_F(PayScanTest, TicketPaidToAnotherNamesTheHolderAndTheWorkDate)
{
    // The holder's name and her line's own date 3/4/2024 appear in the text, not the scan's date
    // 3/6, written month/day/year without leading zeros.
    const PayScanOutcome o = ScanPayTicket(db(), "PP16", bob, QDate(2024, 3, 6));
    EXPECT_EQ(PayScanMessage(o).text,
              "This Pay BC was previously scanned to Ann on 3/4/2024. If you wish to remove from that employee, you "
              "must select them from the drop down list and scan the BC. It cannot be used on another employee until "
              "it has been removed from the previous employee.");
    // A scan by the holder asks to take the ticket back, and an invalid date does not change the
    // question.
    EXPECT_EQ(PayScanMessage(ScanPayTicket(db(), "PP16", ann, {})).text,
              "This Pay BC was previously scanned to the selected employee, do you want to remove it from the "
              "employee?");
}

// A credit copies the ticket's figures; the work date is the chosen date,
// the entry stamp the moment of the scan.
TEST_F(PayScanTest, CreditedLineCopiesTheTicket)
{
    // Fixes the time read for EnteredDate, so the stamp below is 14:05 whatever the scan's work
    // date.
    Clock::set(QDateTime(QDate(2024, 3, 7), QTime(14, 5)));
    const PayScanOutcome bundle = ScanPayTicket(db(), "PP12", ann, QDate(2024, 3, 6));
    const PayScanOutcome frame = ScanPayTicket(db(), "PPF20", bob, QDate(2024, 3, 5));
    ASSERT_EQ(bundle.kind, PayScanOutcome::Credited);
    ASSERT_EQ(frame.kind, PayScanOutcome::Credited);
    // RateExt copies the ticket: Qty 4 x Rate 1.25 = 5. The frame line below gives 3 x 1.5 = 4.5.
    EXPECT_DOUBLE_EQ(bundle.rateExt, 5);
    auto text = [&](qint64 id) {
        const Row r = *db().one("SELECT * FROM ProductionPayData WHERE ID = :id", {{":id", id}});
        QStringList out;
        // CStr prints booleans as True/False and nulls as empty, which is why DeletedBy shows as
        // nothing between the bars.
        for (const char* c : {"EmployeeID", "BundleTicketID", "FrameTicket", "ManualTicket", "TicketType", "Description",
                              "Style", "Pattern", "Line", "Schedule", "TotalQty", "Qty", "Rate", "RateExt", "EnteredBy",
                              "Deleted", "DeletedBy"})
            out << CStr(r.value(c));
        out << r.value("ProductionDate").toDate().toString(Qt::ISODate)
            << r.value("EnteredDate").toDateTime().toString(Qt::ISODate);
        return out.join('|');
    };
    EXPECT_EQ(text(bundle.lineId), QStringLiteral("%1|12|False|False|Sew Ticket|Sew arms|Sofa|P-12|Line 2|10-3|40|4|1.25|5|"
                                                  "clerk|False||2024-03-06|2024-03-07T14:05:00")
                                       .arg(ann));
    // The frame ticket's id goes into BundleTicketID with FrameTicket True; Pattern, Line and
    // Schedule stay empty.
    EXPECT_EQ(text(frame.lineId), QStringLiteral("%1|20|True|False|Sub-Up|Frame 9 - 300-3|Frame 9||||10|3|1.5|4.5|clerk|False||"
                                                 "2024-03-05|2024-03-07T14:05:00")
                                      .arg(bob));
}

// Paid, asked, taken back, paid again: a new line each time, the old one
// stamped with the server's time and the user.
TEST_F(PayScanTest, TakenBackTicketCanBePaidAgainToAnyone)
{
    const PayScanOutcome first = ScanPayTicket(db(), "PP12", ann, QDate(2024, 3, 6));
    // A scan by the same employee on another day is not a second credit: it asks, and it points at
    // the first line.
    const PayScanOutcome again = ScanPayTicket(db(), "PP12", ann, QDate(2024, 3, 7));
    ASSERT_EQ(again.kind, PayScanOutcome::AskTakeBack);
    EXPECT_EQ(again.lineId, first.lineId);
    Clock::set(QDateTime(QDate(2024, 3, 7), QTime(8, 0)));
    // Only a live line can be taken back, so the second call finds nothing to delete and returns
    // false.
    EXPECT_TRUE(TakeBackPayLine(db(), again.lineId));
    EXPECT_FALSE(TakeBackPayLine(db(), again.lineId));
    const Row r = *db().one("SELECT Deleted, DeletedDate, DeletedBy FROM ProductionPayData WHERE ID = :id",
                            {{":id", first.lineId}});
    EXPECT_TRUE(toFlag(r.value(0)));
    EXPECT_EQ(r.value(1).toDateTime(), QDateTime(QDate(2024, 3, 7), QTime(8, 0)));
    EXPECT_EQ(CStr(r.value(2)), "clerk");
    // Once Ann's line is deleted, the ticket credits to anyone. It does so as a new row, and the
    // deleted row stays as history.
    const PayScanOutcome third = ScanPayTicket(db(), "PP12", bob, QDate(2024, 3, 7));
    EXPECT_EQ(third.kind, PayScanOutcome::Credited);
    EXPECT_NE(third.lineId, first.lineId);
    EXPECT_EQ(liveLines(12, false), QStringList{QString::number(bob)});
}

// The catalogue's key holds one live line per ticket even against a write
// that skips the look-up; taken-back lines and manual lines are not keyed.
TEST_F(PayScanTest, SecondLiveLineOfATicketIsRefusedByTheDatabase)
{
    // Ann already holds ticket 16's live bundle line, so this direct insert is refused by the
    // database itself, without ScanPayTicket's look-up.
    EXPECT_THROW(line(bob, 16, false, false, QDate(2024, 3, 6)), DbError);
    line(bob, 16, false, true, QDate(2024, 3, 6));
    line(ann, 16, true, false, QDate(2024, 3, 6));
    db().exec("INSERT INTO ProductionPayData (EmployeeID, ManualTicket, Deleted) VALUES (:e, 1, 0)", {{":e", bob}});
    // None of the accepted inserts adds a second live bundle line for ticket 16.
    EXPECT_EQ(liveLines(16, false), QStringList{QString::number(ann)});
}

TEST_F(PayScanTest, TallyAndExtendedAmounts)
{
    // An empty count counts as 0.
    EXPECT_EQ(TallyCountPlusOne(""), "1");
    EXPECT_EQ(TallyCountPlusOne("41"), "42");
    // Dollars always carry two decimals and may go negative, as take-backs do on the pay screen.
    EXPECT_EQ(TallyDollarsPlus("", 5), "5.00");
    EXPECT_EQ(TallyDollarsPlus("", -4.5), "-4.50");
    EXPECT_EQ(TallyDollarsPlus("12.50", 0.13), "12.63");
    // Exact halves round to the even cent: 0.125 gives 0.12, 0.375 gives 0.38, and 3 x 1.125 =
    // 3.375 gives 3.38. Unparseable or empty input gives 0.00.
    const struct {
        const char *qty, *rate, *ext;
    } cases[] = {{"1", "0.125", "0.12"}, {"1", "0.375", "0.38"}, {"3", "1.125", "3.38"}, {"abc", "2", "0.00"},
                 {"", "", "0.00"}};
    for (const auto& c : cases)
        EXPECT_EQ(ManualExtended(c.qty, c.rate), c.ext) << c.qty << " x " << c.rate;
}

TEST_F(PayScanTest, ManualLineNeedsAnEmployeeAndItsFields)
{
    // Pattern and schedule are left empty and the save still succeeds below, so they are not
    // required. Qty "abc" is not empty, so it passes the check.
    ManualPayLine in{ann, QDate(2024, 3, 5), "Pillow Turn", "Turn pillows", "Sofa", "", "Line 2", "", "abc", "0.4", "0.00"};
    // Employee 0 is refused even with every field filled.
    EXPECT_EQ(SaveManualPayLine(db(), {0, in.workDate, in.ticketType, in.description, in.style, "", in.line, "", "1",
                                       "1", "1.00"})
                  .kind,
              ManualPayOutcome::NoEmployee);
    // Blanks one required field at a time through a pointer to member; each blank alone is enough
    // to refuse.
    for (QString ManualPayLine::*field : {&ManualPayLine::ticketType, &ManualPayLine::description,
                                          &ManualPayLine::style, &ManualPayLine::line, &ManualPayLine::qty,
                                          &ManualPayLine::rate}) {
        ManualPayLine missing = in;
        missing.*field = QString();
        EXPECT_EQ(SaveManualPayLine(db(), missing).kind, ManualPayOutcome::NotEnough);
    }
    EXPECT_EQ(ManualPayMessage(ManualPayOutcome::NotEnough).text,
              "You must select a Ticket Type, Desc., Style, Line, Qty, and Rate before saving.");
    // Counting rows before and after shows that a save adds exactly one line.
    const qint64 before = db().scalar("SELECT COUNT(*) FROM ProductionPayData").toLongLong();
    const ManualPayOutcome saved = SaveManualPayLine(db(), in);
    ASSERT_EQ(saved.kind, ManualPayOutcome::Saved);
    EXPECT_EQ(db().scalar("SELECT COUNT(*) FROM ProductionPayData").toLongLong(), before + 1);
    const Row r = *db().one("SELECT * FROM ProductionPayData WHERE ID = :id", {{":id", saved.lineId}});
    EXPECT_EQ(CStr(r["ManualTicket"]) + CStr(r["FrameTicket"]) + CStr(r["Deleted"]), "TrueFalseFalse");
    // A manual line names no ticket, which is also why the one-live-line key skips it.
    EXPECT_TRUE(r.isNull("BundleTicketID"));
    // The unparseable qty is stored as 0, and TotalQty and RateExt are stored as 0 too, while the
    // rate keeps 0.4.
    EXPECT_EQ(CStr(r["Qty"]) + "/" + CStr(r["TotalQty"]) + "/" + CStr(r["RateExt"]) + "/" + CStr(r["Rate"]), "0/0/0/0.4");
    EXPECT_EQ(r["ProductionDate"].toDate(), QDate(2024, 3, 5));
}

TEST_F(PayScanTest, EmployeeAndDepartmentLists)
{
    auto names = [](const std::vector<PayEmployee>& v) {
        QStringList out;
        for (const PayEmployee& e : v)
            out << e.name;
        return out;
    };
    // Dee is active and has no department; Cy is the fixture's inactive employee.
    db().exec("INSERT INTO LineEmployees (Name, InActive) VALUES ('Dee', 0)");
    // The lists come out by name: Dee, inserted last, still follows Bob.
    EXPECT_EQ(names(PayEmployees(db(), false)), QStringList({"Ann", "Bob", "Dee"}));
    EXPECT_EQ(names(PayEmployees(db(), true)), QStringList({"Ann", "Bob", "Cy", "Dee"}));
    EXPECT_EQ(names(DepartmentPayEmployees(db(), "Frames")), QStringList());
    // "sewing" matches Sewing, so the department match ignores case.
    EXPECT_EQ(names(DepartmentPayEmployees(db(), "sewing")), QStringList({"Ann", "Bob"}));
    // An empty department means no filter: all active employees, Dee included.
    EXPECT_EQ(names(DepartmentPayEmployees(db(), "")), QStringList({"Ann", "Bob", "Dee"}));
    // Each department appears once, in name order.
    EXPECT_EQ(PayDepartments(db()), QStringList({"Frames", "Sewing"}));
}

// Eight stations, each paying its own employee, scan the same tickets in
// different orders at once: every ticket ends with exactly one live line,
// and every other scan of it was refused as paid to another.
TEST_F(PayScanTest, EightStationsLeaveOneLiveLinePerTicket)
{
    constexpr int kStations = 8, kTickets = 24;
    std::vector<qint64> staff;
    for (int s = 0; s < kStations; ++s)
        staff.push_back(employee(qPrintable(QStringLiteral("Station %1").arg(s)), "Sewing", false));
    // One unvoided master with 24 tickets, ids 100 to 123, each worth 1.
    db().exec("INSERT INTO BundleTicketMaster (ID, Style, TotalQty, Void) VALUES (50, 'Sofa', 24, 0)");
    for (int t = 0; t < kTickets; ++t)
        db().exec("INSERT INTO BundleTickets (ID, MasterID, TicketType, Qty, Rate, RateExt) VALUES (:id, 50, "
                  "'Sew Ticket', 1, 1, 1)",
                  {{":id", 100 + t}});
    std::atomic<int> ready{0}, failures{0}, credited{0}, refused{0};
    std::vector<std::thread> threads;
    for (int s = 0; s < kStations; ++s)
        threads.emplace_back([&, s] {
            try {
                // Each station uses its own connection, so the scans race in the database and not
                // on one shared connection.
                auto station = tdb_->connect();
                ++ready;
                // Spins until every station has connected, so that no station finishes its tickets
                // before the others start.
                while (ready.load() < kStations) {
                }
                for (int i = 0; i < kTickets; ++i) {
                    // Even stations walk forward from their own offset and wrap (s=2: 2..23, 0,
                    // 1); odd stations walk down from 23. Each station meets every ticket once.
                    const int t = (s % 2 ? kTickets - 1 - i : i + s) % kTickets;
                    const PayScanOutcome o =
                        ScanPayTicket(*station, QStringLiteral("PP%1").arg(100 + t), staff[s], QDate(2024, 3, 6));
                    // A refusal counts only if it names the holder, which shows the loser read the
                    // winner's line.
                    if (o.kind == PayScanOutcome::Credited)
                        ++credited;
                    else if (o.kind == PayScanOutcome::PaidToOther && !o.employeeName.isEmpty())
                        ++refused;
                }
            } catch (...) {
                // Catches everything, since an exception escaping a std::thread would call
                // std::terminate.
                ++failures;
            }
        });
    for (auto& th : threads)
        th.join();
    EXPECT_EQ(failures.load(), 0);
    EXPECT_EQ(credited.load(), kTickets);
    // Each ticket is credited once and refused by the other seven stations: 24 x 7 = 168.
    EXPECT_EQ(refused.load(), kTickets * (kStations - 1));
    EXPECT_EQ(db().scalar("SELECT COUNT(*) FROM ProductionPayData WHERE BundleTicketID >= 100 AND Deleted = 0")
                  .toLongLong(),
              kTickets);
    // Counting every line, deleted or not, shows that no ticket was paid twice and that every
    // ticket was paid.
    EXPECT_EQ(db().scalar("SELECT COUNT(DISTINCT BundleTicketID) FROM ProductionPayData WHERE BundleTicketID >= 100")
                  .toLongLong(),
              kTickets);
}

} // namespace
} // namespace oe
