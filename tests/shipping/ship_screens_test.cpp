// The ship schedule, ship method, zone rate and shipping report screens as
// users drive them.
#include "app/MainMod.h"
#include "runtime/Actions.h"
#include "runtime/Clock.h"
#include "shipping/ShipSchedule.h"
#include "shipping/forms/ShippingReportDialogs.h"
#include "shipping/forms/frmShipMethodEntry.h"
#include "shipping/forms/frmShipScheduleNavigator.h"
#include "shipping/forms/frmShipZoneRateEntryEdit.h"
#include "support/ActionCapture.h"
#include "support/ScreenTest.h"
#include "support/Widgets.h"

#include <QApplication>
#include <QClipboard>

using namespace oe;
using namespace oe::test;

namespace {

// Fixture for the shipping screens. SetUp signs the main window in and fixes the clock to
// Wednesday 3/4/2026 9:30, so default dates and the calendar week are predictable. TearDown resets
// the clock before the base teardown, so later tests do not see the fixed time.
class ShipScreensTest : public ScreenTest {
protected:
    void SetUp() override
    {
        ScreenTest::SetUp();
        main_->setSignedIn(true);
        // A Wednesday: the calendar opens on Monday 3/2/2026.
        Clock::set(QDateTime(QDate(2026, 3, 4), QTime(9, 30)));
    }
    void TearDown() override
    {
        Clock::reset();
        ScreenTest::TearDown();
    }
    qint64 order(const QString& customer, const QString& po, const QString& ediGroup = {})
    {
        const qint64 c = db().insert("INSERT INTO Customer (Name, EDIPartnerGroup) VALUES (:n, :e)",
                                     {{":n", customer}, {":e", ediGroup.isEmpty() ? QVariant() : QVariant(ediGroup)}});
        const qint64 o = db().insert("INSERT INTO Orders (CustomerID, OrderNumber, Status) VALUES (:c, :p, 'Open')",
                                     {{":c", c}, {":p", po}});
        db().exec("INSERT INTO OrderItems (OrderID, Row, ItemID, Quantity, Shipped) VALUES (:o, 1, :i, 2, 0)", {{":o", o}, {":i", item_}});
        db().exec("INSERT INTO ScheduleItems (SchedID, OrderID, OrderRow, LineID, Qty, QtyScanned) VALUES (3400, :o, 1, 1, 2, 0)",
                  {{":o", o}});
        return o;
    }
    frmShipScheduleNavigator* openNavigator()
    {
        signInAs("User", {"Ship Schedule Navigator"});
        item_ = db().insert("INSERT INTO Item (Name, NonInventory) VALUES ('Aspen Sofa', 0)");
        db().exec("INSERT INTO Schedule (ID, ScheduleDate) VALUES (3400, :d)", {{":d", QDate(2026, 3, 3)}});
        db().exec("INSERT INTO Lines (ID, Name) VALUES (1, 'Sewing 1')");
        acme_ = order("Acme", "PO-A");
        birch_ = order("Birch", "PO-B");
        edi_ = order("Cedar", "PO-C", "CED");
        action("mnuShipScheduleNavigator")->trigger();
        return FormRegistry::instance().find<frmShipScheduleNavigator>();
    }
    // Scans data rows only, skipping header row 0, and returns the first row whose cell in col
    // equals text, or -1 when none matches.
    int rowOf(const Grid& g, int col, const QString& text)
    {
        for (int r = 1; r < g.Rows(); ++r)
            if (g.TextMatrix(r, col) == text)
                return r;
        return -1;
    }
    // Selects orders-grid rows by PO number, as Ctrl+clicks do.
    void selectOrders(frmShipScheduleNavigator* f, const QStringList& pos)
    {
        Grid& g = *f->orders();
        // Column 2 holds the PO number. Rows not named in pos are deselected, so each call
        // replaces the earlier selection rather than adding to it.
        for (int r = 1; r < g.Rows(); ++r)
            g.setIsSelected(r, pos.contains(g.TextMatrix(r, 2)));
    }
    // A mouse drag over calendar cells.
    void drag(frmShipScheduleNavigator* f, int r1, int c1, int r2, int c2)
    {
        // The single-cell selection before MouseDown marks where the drag starts; the widened
        // range before MouseUp is the area released over. For example, drag(f, 3, 2, 1, 1) starts
        // on row 3, column 2 and ends at row 1, column 1.
        f->sched()->Select(r1, c1, r1, c1);
        f->vsfgSched_MouseDown();
        f->sched()->Select(r1, c1, r2, c2);
        f->vsfgSched_MouseUp();
    }

    // The IDs are filled by openNavigator and stay zero until it runs. capture records calls to
    // procedures registered with it as (name, arguments) pairs; only the report test registers
    // any.
    qint64 item_ = 0, acme_ = 0, birch_ = 0, edi_ = 0;
    ActionCapture capture;
};

} // namespace

// The week box shows Monday 3/2/2026, derived from the fixed Wednesday clock.
TEST_F(ShipScreensTest, ScheduleRefusesEdiOrdersThenBooksTheSelectionAndShowsItInTheWeek)
{
    auto* f = openNavigator();
    ASSERT_TRUE(f);
    EXPECT_EQ(f->windowTitle(), "Ship Schedule Navigator");
    EXPECT_EQ(control<TextBox>(f, "txtWeekOf")->text(), "3/2/2026");
    EXPECT_EQ(control<ComboBox>(f, "cmbOrderStatus")->Text(), "All Status");
    EXPECT_TRUE(control<CheckBox>(f, "chkHideShipped")->isChecked());
    Grid& g = *f->orders();
    // One header row plus the three seeded orders.
    ASSERT_EQ(g.Rows(), 4);

    // No time chosen.
    selectOrders(f, {"PO-A"});
    click(control<QPushButton>(f, "btnSchedule"));
    EXPECT_EQ(messages_->last().text, "You must select a Date and Time before moving.");
    EXPECT_EQ(messages_->last().title, "No Date And Time Selected");
    // An EDI order among the selection: nothing is written.
    control<ComboBox>(f, "cmbTime")->setText("9:00");
    control<DatePicker>(f, "dtShipDate")->setValue(QDate(2026, 3, 3));
    selectOrders(f, {"PO-A", "PO-C"});
    click(control<QPushButton>(f, "btnSchedule"));
    EXPECT_EQ(messages_->last().text, "You must build EDI Load in Time System/Ship Load Builder.");
    EXPECT_EQ(messages_->last().title, "EDI Load");
    EXPECT_EQ(db().scalar("SELECT COUNT(*) FROM ShipLoad").toLongLong(), 0);

    // Booking two orders writes one ShipLoad row each, and both leave the orders grid, so only the
    // header and PO-C remain.
    selectOrders(f, {"PO-A", "PO-B"});
    click(control<QPushButton>(f, "btnSchedule"));
    EXPECT_EQ(db().scalar("SELECT COUNT(*) FROM ShipLoad").toLongLong(), 2);
    ASSERT_EQ(g.Rows(), 2);
    EXPECT_EQ(g.TextMatrix(1, 2), "PO-C");
    Grid& s = *f->sched();
    // Column 2 is Tuesday 3/3. Both orders are at 9:00, so Birch lands in the row below Acme.
    EXPECT_TRUE(s.TextMatrix(3, 2).startsWith("Acme - PO-A"));
    EXPECT_TRUE(s.TextMatrix(4, 2).startsWith("Birch - PO-B"));
    EXPECT_EQ(s.TextMatrix(0, 2), "03/03/26 (4)");

    // Clip Board copies the whole orders grid with its header.
    click(control<QPushButton>(f, "btnClipBoard"));
    // The copy is tab-separated and begins with the header row.
    EXPECT_TRUE(QApplication::clipboard()->text().startsWith("OrderID\tCustomer\tOrder Number"));
}

TEST_F(ShipScreensTest, UpdateMovesOnlyTheAppointmentsChosenEvenAfterTheWeekChanged)
{
    auto* f = openNavigator();
    // Bookings are written straight through the shipping library, behind the form's back. Acme and
    // Birch go on Tuesday 3/3 at 9:00.
    shipping::ScheduleOrders(db(), {acme_, birch_}, QDate(2026, 3, 3), "9:00");
    // Next week's appointment sits where Acme's sits this week.
    const qint64 dune = order("Dune", "PO-D");
    // Dune goes the next Tuesday at the same time, so its calendar cell is the one Acme occupies
    // this week.
    shipping::ScheduleOrders(db(), {dune}, QDate(2026, 3, 10), "9:00");
    // The form does not see rows written behind it until the calendar is reloaded.
    f->LoadWeekCalendar();

    // Nothing chosen yet.
    click(control<QPushButton>(f, "btnUpdate"));
    EXPECT_EQ(messages_->last().text, "No Shipment(s) or Time selected.");
    EXPECT_EQ(messages_->last().title, "No Shipment(s) or Time Selected");

    // Dragged from Acme's cell upwards to the 7:00 row: the block is Acme's.
    drag(f, 3, 2, 1, 1);
    EXPECT_EQ(f->windowTitle(), "Ship Schedule Navigator   1 1");
    // The drag also covered empty cells and stopped above Birch's row 4, so only Acme's
    // appointment is held.
    EXPECT_EQ(f->blockAppointments().size(), 1);
    // After moving forward a week, Dune sits in the dragged cell. Update must still move the
    // remembered block, Acme, and not whatever the cell now shows.
    click(control<QPushButton>(f, "btnForward"));
    EXPECT_EQ(control<TextBox>(f, "txtWeekOf")->text(), "3/9/2026");
    EXPECT_TRUE(f->sched()->TextMatrix(3, 2).startsWith("Dune"));
    // The target is Thursday 3/12 at 2:00.
    control<DatePicker>(f, "dtShipDate2")->setValue(QDate(2026, 3, 12));
    control<ComboBox>(f, "cmbTime2")->setText("2:00");
    click(control<QPushButton>(f, "btnUpdate"));
    const auto timeOf = [&](qint64 o) {
        return db().scalar("SELECT ShipTime FROM ShipLoad WHERE OrderID = :o", {{":o", o}}).toString();
    };
    // Only Acme moved; Dune and Birch keep 9:00.
    EXPECT_EQ(timeOf(acme_), "2:00");
    EXPECT_EQ(timeOf(dune), "9:00");
    EXPECT_EQ(timeOf(birch_), "9:00");
    // The calendar stays on the week of 3/9 and now shows Acme in Thursday's column 4.
    EXPECT_EQ(f->sched()->TextMatrix(8, 4).left(4), "Acme");
    click(control<QPushButton>(f, "btnBack"));
    EXPECT_EQ(control<TextBox>(f, "txtWeekOf")->text(), "3/2/2026");
}

TEST_F(ShipScreensTest, ACalendarCellSelectsItsAppointmentForDeleteAndShowsItsNotes)
{
    auto* f = openNavigator();
    // The last argument sets the order's Cut flag, which chkCut reflects below.
    shipping::ScheduleOrders(db(), {acme_}, QDate(2026, 3, 3), "9:00");
    shipping::SaveOrderNote(db(), acme_, 0, "Lift gate", true);
    f->LoadWeekCalendar();
    // Moving to Acme's cell fills the appointment boxes (ShipLoad ID, time, date and order ID) and
    // loads the order's notes.
    f->sched()->setRowCol(3, 2);
    const qint64 appt = db().scalar("SELECT ID FROM ShipLoad WHERE OrderID = :o", {{":o", acme_}}).toLongLong();
    EXPECT_EQ(control<TextBox>(f, "txtShipLoadID")->text(), QString::number(appt));
    EXPECT_EQ(control<ComboBox>(f, "cmbTime2")->Text(), "9:00");
    EXPECT_EQ(control<DatePicker>(f, "dtShipDate2")->Value(), QDate(2026, 3, 3));
    EXPECT_EQ(control<TextBox>(f, "txtOrderIDNumber")->text(), QString::number(acme_));
    Grid& notes = *f->notes();
    // One header row plus the single note.
    ASSERT_EQ(notes.Rows(), 2);
    EXPECT_EQ(notes.TextMatrix(1, 1), "Lift gate");
    EXPECT_TRUE(control<CheckBox>(f, "chkCut")->isChecked());
    // An empty cell keeps the appointment.
    f->sched()->setRowCol(1, 1);
    EXPECT_EQ(control<TextBox>(f, "txtShipLoadID")->text(), QString::number(appt));

    // Choosing a note fills the boxes; emptying them (as a move to the
    // notes grid's header does) keeps the stored Cut flag, so a Save does
    // not clear it.
    notes.setRowCol(1, 2);
    EXPECT_EQ(control<TextBox>(f, "txtNotes")->text(), "Lift gate");
    f->ClearNoteEntry();
    EXPECT_EQ(control<TextBox>(f, "txtNotes")->text(), "");
    EXPECT_TRUE(control<CheckBox>(f, "chkCut")->isChecked());
    click(control<QPushButton>(f, "btnSaveNotes"));
    EXPECT_EQ(shipping::OrderCut(db(), acme_), true);
    // A new note, Save twice: added once.
    typeInto(control<TextBox>(f, "txtNotes"), "Call first");
    click(control<QPushButton>(f, "btnSaveNotes"));
    click(control<QPushButton>(f, "btnSaveNotes"));
    EXPECT_EQ(notes.Rows(), 3);

    // Search reports the appointment.
    typeInto(control<TextBox>(f, "txtOrderSearch"), QString::number(acme_));
    click(control<QPushButton>(f, "btnSearch"));
    EXPECT_EQ(messages_->last().title, "Results");

    // Delete: No keeps it, Yes removes it and the order is listed again.
    messages_->answer(MsgResult::No);
    click(control<QPushButton>(f, "btnDeleteSched"));
    EXPECT_EQ(messages_->last().text, "Are you sure you want to Unschedule the selected Order?");
    EXPECT_EQ(messages_->last().buttons, MsgButtons::YesNo);
    EXPECT_EQ(db().scalar("SELECT COUNT(*) FROM ShipLoad").toLongLong(), 1);
    messages_->answer(MsgResult::Yes);
    click(control<QPushButton>(f, "btnDeleteSched"));
    EXPECT_EQ(db().scalar("SELECT COUNT(*) FROM ShipLoad").toLongLong(), 0);
    // Once unscheduled, PO-A is back in the orders grid and its calendar cell is empty.
    EXPECT_GT(rowOf(*f->orders(), 2, "PO-A"), 0);
    EXPECT_EQ(f->sched()->TextMatrix(3, 2), "");

    // Opening the order asks for the order form's own permission.
    f->orders()->setRowCol(rowOf(*f->orders(), 2, "PO-A"), 2);
    // The signed-in user holds only the navigator permission, so the order form refuses to open.
    f->vsfgOrders_DblClick();
    EXPECT_EQ(messages_->last().text, "You do not have permission to view this screen.");
    EXPECT_EQ(messages_->last().title, "Invalid Permission");
}

TEST_F(ShipScreensTest, NoteSaveNeedsAnOrder)
{
    auto* f = openNavigator();
    // No calendar cell or order has been chosen, so there is nothing to attach a note to.
    click(control<QPushButton>(f, "btnSaveNotes"));
    EXPECT_EQ(messages_->last().text, "No Order Selected.");
    EXPECT_EQ(messages_->last().title, "No Order Selected");
    // Expand toggles the caption.
    auto* expand = control<QPushButton>(f, "btnExpand");
    click(expand);
    EXPECT_EQ(expand->text(), "Collapse");
    click(expand);
    EXPECT_EQ(expand->text(), "Expand");
}

TEST_F(ShipScreensTest, ShipMethodScreenAddsAndEditsByName)
{
    signInAs("User", {"Ship Method Entry"});
    // An existing method, stored inactive, that loads when its name is chosen.
    db().exec("INSERT INTO ShipMethod (Name, SCAC, ShipMethodCode, InActive) VALUES ('Netco Express', 'NETX', 'NX', 1)");
    ASSERT_TRUE(Actions::run("frmShipMethodEntry"));
    auto* f = FormRegistry::instance().find<frmShipMethodEntry>();
    ASSERT_TRUE(f);
    EXPECT_EQ(f->windowTitle(), "Shipping Method  Entry");
    auto* cmbName = control<ComboBox>(f, "cmbName");
    auto* txtName = control<TextBox>(f, "txtName");
    // Choosing an existing name loads its record and locks the name box.
    cmbName->setText("Netco Express");
    EXPECT_FALSE(txtName->isEnabled());
    EXPECT_EQ(control<TextBox>(f, "txtscac")->text(), "NETX");
    EXPECT_TRUE(control<CheckBox>(f, "chkInactive")->isChecked());

    // New clears the list choice to -1 and unlocks the name box for a new entry.
    click(control<QPushButton>(f, "btnNew"));
    EXPECT_TRUE(txtName->isEnabled());
    EXPECT_EQ(cmbName->ListIndex(), -1);
    // The leading blank is dropped: the row is found below as 'Road Runner'.
    typeInto(txtName, " Road Runner");
    // Three characters are refused. The four-character retry, typed lowercase, is stored
    // upper-cased as RR12.
    typeInto(control<TextBox>(f, "txtscac"), "rr1");
    click(control<QPushButton>(f, "btnSave"));
    EXPECT_EQ(messages_->last().text, "SCAC must be 4 characters long.");
    typeInto(control<TextBox>(f, "txtscac"), "rr12");
    click(control<QPushButton>(f, "btnSave"));
    EXPECT_EQ(db().scalar("SELECT SCAC FROM ShipMethod WHERE Name = 'Road Runner'").toString(), "RR12");
    // The list now holds both methods, and the name box is emptied after the save.
    EXPECT_EQ(cmbName->ListCount(), 2);
    EXPECT_EQ(txtName->text(), "");

    // Without the permission nothing is saved.
    signInAs("User");
    cmbName->setText("Road Runner");
    typeInto(control<TextBox>(f, "txtCode"), "ZZ");
    click(control<QPushButton>(f, "btnSave"));
    EXPECT_EQ(messages_->last().text, "You do not have permission to save this record.");
    EXPECT_EQ(db().scalar("SELECT ShipMethodCode FROM ShipMethod WHERE Name = 'Road Runner'").toString(), "");
}

TEST_F(ShipScreensTest, ZoneRateScreenEditsTheZoneCellsAndSavesMarkedRows)
{
    signInAs("User", {"Ship Zone Rate Entry/Edit"});
    for (const char* s : {"OK", "TX"})
        db().exec("INSERT INTO State (State) VALUES (:s)", {{":s", QString(s)}});
    // One TX row for the 0-0 bracket, with Zone1 50 and Zone4 NULL, and one for a 1-2 bracket.
    db().exec("INSERT INTO ShipZoneRates (State, MinQty, MaxQty, Zone1, Zone4) VALUES ('TX', 0, 0, 50, NULL)");
    db().exec("INSERT INTO ShipZoneRates (State, MinQty, MaxQty, Zone1) VALUES ('TX', 1, 2, 9)");
    ASSERT_TRUE(Actions::run("frmShipZoneRateEntryEdit"));
    auto* f = FormRegistry::instance().find<frmShipZoneRateEntryEdit>();
    ASSERT_TRUE(f);
    Grid& g = *f->grid();
    // Ten rows: a header plus nine quantity brackets, from "Minimum Fee" in row 1 to ">108 - 130"
    // in row 9. Column 3 holds the bracket label, zone values start at column 4, and hidden
    // columns 0 and 10 hold the stored row ID and the changed mark.
    ASSERT_EQ(g.Rows(), 10);
    EXPECT_EQ(g.TextMatrix(1, 3), "Minimum Fee");
    EXPECT_EQ(g.TextMatrix(9, 3), ">108 - 130");
    EXPECT_TRUE(g.ColHidden(0) && g.ColHidden(1) && g.ColHidden(2) && g.ColHidden(10));

    // Saving is refused until a state is chosen.
    click(control<QPushButton>(f, "btnSave"));
    EXPECT_EQ(messages_->last().text, "State is required.");

    // Row 1 shows the 0-0 row: Zone1 50 stored as "50" and displayed as "$50.", Zone4 NULL shown
    // empty, and column 0 holding its stored ID.
    control<ComboBox>(f, "cmbState")->setText("TX");
    EXPECT_EQ(g.TextMatrix(1, 4), "50");
    EXPECT_EQ(g.TextDisplay(1, 4), "$50.");
    EXPECT_EQ(g.TextMatrix(1, 7), "");
    EXPECT_FALSE(g.TextMatrix(1, 0).isEmpty());
    // A stored row whose bracket is none of the nine is not shown.
    for (int r = 2; r < g.Rows(); ++r)
        EXPECT_EQ(g.TextMatrix(r, 4), "") << r;
    // The label column cannot be edited; zone cells can.
    EXPECT_FALSE(g.beginEdit(3, 3));
    ASSERT_TRUE(g.beginEdit(3, 5));
    // Non-numeric input is stored as 0, and the row is marked "YES" in column 10 as needing a
    // save.
    g.commitEdit(3, 5, "abc");
    EXPECT_EQ(g.TextMatrix(3, 5), "0");
    EXPECT_EQ(g.TextMatrix(3, 10), "YES");
    ASSERT_TRUE(g.beginEdit(3, 4));
    g.commitEdit(3, 4, "12.5");
    // Save clears the mark and inserts a row for bracket 5-17. The edited zones are stored as 12.5
    // and 0, the untouched Zone3 stays NULL, and the new ID is written back into column 0.
    click(control<QPushButton>(f, "btnSave"));
    EXPECT_EQ(g.TextMatrix(3, 10), "");
    EXPECT_FALSE(g.TextMatrix(3, 8).isEmpty());
    const auto r = db().one("SELECT ID, Zone1, Zone2, Zone3 FROM ShipZoneRates WHERE State = 'TX' AND MinQty = 5 AND MaxQty = 17");
    ASSERT_TRUE(r);
    EXPECT_DOUBLE_EQ(r->value(1).toDouble(), 12.5);
    EXPECT_DOUBLE_EQ(r->value(2).toDouble(), 0);
    EXPECT_TRUE(r->value(3).isNull());
    EXPECT_EQ(g.TextMatrix(3, 0), r->value(0).toString());
    // Saved again after a further edit: the same row.
    g.commitEdit(3, 4, "13");
    click(control<QPushButton>(f, "btnSave"));
    EXPECT_EQ(db().scalar("SELECT COUNT(*) FROM ShipZoneRates WHERE State = 'TX'").toLongLong(), 3);
    // Switching states drops unsaved edits.
    g.commitEdit(2, 4, "99");
    control<ComboBox>(f, "cmbState")->setText("OK");
    control<ComboBox>(f, "cmbState")->setText("TX");
    EXPECT_EQ(g.TextMatrix(2, 4), "");
}

TEST_F(ShipScreensTest, ReportDialogsPassTheirValuesToTheirProcedures)
{
    // Registers the six report procedures so that running a dialog records its call instead of
    // showing a report.
    for (const char* p : {"ShowXPOShipmentReport", "ShowShipLoadUnscheduledOrdersReport", "ShowShipLoadUnshippedLoadsReport",
                          "ShowProductionShipperReport", "ShowShipmentDaysReport", "ShowShipmentPlanningReport"})
        capture(p);
    // Three shipments are inserted; the combo below lists their IDs.
    for (int i = 0; i < 3; ++i)
        db().insert("INSERT INTO Shipment (ShipDate) VALUES (:d)", {{":d", QDate(2026, 3, 1)}});
    db().insert("INSERT INTO Customer (Name) VALUES ('Birch Home')");
    signInAs("User", {"Ship Schedule Navigator", "Shipper Production Report", "Sales By Customer", "Shipment Planning Report"});

    // XPO: open to anyone; running it needs "Bill of Lading Report" and a shipment.
    action("mnuXPOShipDetailReport")->trigger();
    auto* xpo = FormRegistry::instance().find<frmXPOShipRpt>();
    ASSERT_TRUE(xpo);
    EXPECT_EQ(xpo->windowTitle(), "XPO Ship Detail Report");
    click(control<QPushButton>(xpo, "btnOK"));
    EXPECT_EQ(messages_->last().text, "You do not have permission to run this report.");
    signInAs("User", {"Ship Schedule Navigator", "Shipper Production Report", "Sales By Customer", "Shipment Planning Report",
                      "Bill of Lading Report"});
    click(control<QPushButton>(xpo, "btnOK"));
    EXPECT_EQ(messages_->last().text, "You must select a Shipment.");
    EXPECT_EQ(messages_->last().title, "Invalid Selection");
    // Neither refusal ran the procedure.
    EXPECT_TRUE(capture.calls.empty());
    auto* cmbShipment = xpo->combo("cmbShipment");
    EXPECT_EQ(cmbShipment->List(0), "3");  // newest first
    // The second entry, "2", is the single argument passed.
    cmbShipment->setListIndex(1);
    click(control<QPushButton>(xpo, "btnOK"));
    ASSERT_EQ(capture.calls.size(), 1u);
    EXPECT_EQ(capture.calls[0].second, (QVariantList{"2"}));

    // The unscheduled orders report: the status list from the two boxes.
    action("mnuShipScheduleUnscheduledOrders")->trigger();
    auto* un = FormRegistry::instance().find<frmShipLoadUnscheduledReport>();
    ASSERT_TRUE(un);
    const struct {
        bool open, partial;
        const char* list;
    } lists[] = {{true, true, "'Partially Shipped','Open'"}, {true, false, "'Open'"}, {false, true, "'Partially Shipped'"}, {false, false, "''"}};
    for (const auto& c : lists) {
        un->check("chkOpen")->setChecked(c.open);
        un->check("chkPartiallyShipped")->setChecked(c.partial);
        capture.calls.clear();
        click(control<QPushButton>(un, "btnOK"));
        ASSERT_EQ(capture.calls.size(), 1u);
        // Both dates default to today, 3/4/2026. The status list holds the checked statuses in
        // quotes, or "''" when neither box is checked, followed by a false flag.
        EXPECT_EQ(capture.calls[0].second, (QVariantList{"3/4/2026", "3/4/2026", c.list, false}));
    }

    const struct {
        const char* menu;
        const char* procedure;
        QVariantList args;
    } others[] = {
        {"mnuShipScheduleScheduledButNotShipped", "ShowShipLoadUnshippedLoadsReport", {"3/4/2026", "3/4/2026", false}},
        {"mnuShipperProductionReport", "ShowProductionShipperReport", {"3/4/2026", "3/4/2026", false, true}},
        {"mnuShipmentDaysReport", "ShowShipmentDaysReport", {"", "3/4/2026", "3/4/2026"}},
        {"mnuShipmentPlanningReport", "ShowShipmentPlanningReport", {"3/4/2026", "3/4/2026"}},
    };
    for (const auto& c : others) {
        SCOPED_TRACE(c.menu);
        capture.calls.clear();
        action(c.menu)->trigger();
        bool ran = false;
        // These dialogs are found among all widgets, by the procedure of their first call, rather
        // than through the form registry.
        for (QWidget* w : QApplication::allWidgets())
            if (auto* rd = qobject_cast<ReportDialog*>(w); rd && rd->spec().calls.front().procedure == c.procedure) {
                click(control<QPushButton>(rd, "btnOK"));
                ran = true;
                break;
            }
        ASSERT_TRUE(ran);
        ASSERT_EQ(capture.calls.size(), 1u);
        EXPECT_EQ(capture.calls[0].first, c.procedure);
        EXPECT_EQ(capture.calls[0].second, c.args);
    }
    auto* shipper = FormRegistry::instance().find<frmShipperProductionReport>();
    ASSERT_TRUE(shipper);
    // The shipper production dialog keeps chkExcludeRemovedPcs hidden.
    EXPECT_FALSE(shipper->check("chkExcludeRemovedPcs")->isVisible());
}
