// The sales order navigator's actions on the orders of its grid: the order
// form, copies, customer-service tickets, the print selection, the
// acknowledgements, the print-outs and the shipping labels.
#include "app/MainMod.h"
#include "app/SignIn.h"
#include "documents/BusinessDocuments.h"
#include "documents/FactorFiles.h"
#include "orders/CSTickets.h"
#include "orders/OrderDocumentRuns.h"
#include "orders/forms/OrderEntryForm.h"
#include "orders/forms/frmOrderNavigator.h"
#include "orders/forms/frmOrderPrint.h"
#include "runtime/Actions.h"
#include "runtime/Clock.h"
#include "runtime/Messages.h"
#include "runtime/WaitCursor.h"
#include "shipping/forms/frmShipmentEntry3.h"

namespace oe {

using namespace orders;

namespace {

// The refusal of the report and label buttons.
bool mayRun(const QString& permission) { return CheckPermission(db(), permission, Refusal::ViewReport); }

// Whole seconds since a moment noted to the second.
qint64 secondsSince(const QDateTime& noted) { return noted.secsTo(Clock::now()); }

// Takes the clock's current time and drops the milliseconds, so an elapsed count measured from it
// starts on a whole second; 10:00:05.900 is kept as 10:00:05.
QDateTime noteTime()
{
    QDateTime t = Clock::now();
    t.setTime(QTime(t.time().hour(), t.time().minute(), t.time().second()));
    return t;
}

} // namespace

// Copies the current order. Row 0 is the grid's header row, so anything below 1 means no order is
// current. The ID is read before the permission check, and the copy flag is set before OpenOrder
// so it is already up when the order entry screen opens that order.
void frmOrderNavigator::btnCopy_Click()
{
    const int r = CurrentOrderRow(orders());
    if (r < 1)
        return;
    const qint64 id = orders().TextMatrix(r, NavCol::OrderID).toLongLong();
    if (!CheckPermission(db(), QStringLiteral("Order Entry"), Refusal::ViewScreen))
        return;
    MainMod::OrderCopyMode = true;
    FormRegistry::instance().load<frmOrderEntry>()->OpenOrder(id);
}

// The permission is checked before the current row is looked at, so a user without it is refused
// even when no order is current.
void frmOrderNavigator::btnGenerateCSTickets_Click()
{
    if (!mayRun(QStringLiteral("Generate CS Tickets")))
        return;
    const int r = CurrentOrderRow(orders());
    if (r < 1)
        return;
    GenerateCSTickets(db(), orders().TextMatrix(r, NavCol::OrderID).toLongLong());
}

void frmOrderNavigator::btnPrint_Click() { FormRegistry::instance().load<frmOrderPrint>(); }

// A selection outside the data rows (header or past the end) opens the blank shipment entry screen
// through its action instead. Only "Open" and "Partially Shipped" orders go on to the permission
// check and ShipOrder. Any other status, such as "Closed", gets the closed-or-voided message.
void frmOrderNavigator::btnNewShipment_Click()
{
    const Grid& g = orders();
    const int r = g.RowSel();
    if (r < 1 || r >= g.Rows()) {
        Actions::run(QStringLiteral("frmShipmentEntry3"));
        return;
    }
    const QString status = g.TextMatrix(r, NavCol::Status);
    if (status != QLatin1String("Partially Shipped") && status != QLatin1String("Open")) {
        MsgBox(QStringLiteral("No shipments can be made for this order.  This order has either been closed or voided."),
               MsgButtons::OK, MsgIcon::None, QStringLiteral("Order Closed"));
        return;
    }
    if (CheckPermission(db(), QStringLiteral("Shipment Entry"), Refusal::ViewScreen))
        frmShipmentEntry3::ShipOrder(g.TextMatrix(r, NavCol::OrderID).toLongLong());
}

void frmOrderNavigator::btnNewOrder_Click()
{
    if (!CheckPermission(db(), QStringLiteral("Order Entry"), Refusal::ViewScreen))
        return;
    FormRegistry::instance().load<frmOrderEntry>();
}

// The IDs of the selected rows go out as one comma-joined string, such as "101,102". When no row
// is selected, nothing is sent.
void frmOrderNavigator::btnCreateCITFile_Click()
{
    const QStringList ids = OrderIDsOf(orders(), SelectedOrderRows(orders()));
    if (!ids.isEmpty())
        SendCITOrdersFile(db(), ids.join(u','));
}

// Pairs each row of the selected block with that row's sales-ack email, in the order
// SelectedOrderBlock gives the rows; both queue actions below use this list.
QList<AckOrder> frmOrderNavigator::ackBlock() const
{
    QList<AckOrder> out;
    for (int r : SelectedOrderBlock(orders()))
        out << AckOrder{orders().TextMatrix(r, NavCol::OrderID), orders().TextMatrix(r, NavCol::SalesAckEmail)};
    return out;
}

void frmOrderNavigator::btnEmailAcks_Click()
{
    // The start is taken before the wait cursor goes up. The inner block ends the WaitCursor's
    // life before the message box reports the count and the elapsed seconds.
    const QDateTime start = noteTime();
    int count = 0;
    {
        WaitCursor wait;
        count = QueueAckEmails(db(), ackBlock());
    }
    MsgBox(AckEmailsMessage(count, secondsSince(start)));
}

void frmOrderNavigator::btnExportAcks_Click()
{
    // Same pattern as the emails: start noted, queueing done under a scoped wait cursor, then the
    // count and seconds reported.
    const QDateTime start = noteTime();
    int count = 0;
    {
        WaitCursor wait;
        count = QueueAckExports(db(), ackBlock());
    }
    MsgBox(AckExportsMessage(count, secondsSince(start)));
}

// Only the order IDs of the block are used; the emails are dropped. The export folder is checked
// first, and a non-empty refusal text stops the export before any file is written.
void frmOrderNavigator::btnExportAcksLocal_Click()
{
    QStringList ids;
    for (const AckOrder& o : ackBlock())
        ids << o.orderId;
    const QString folder = MainMod::ExportFolder;
    const QString refusal = ExportAcksLocalRefusal(folder);
    if (!refusal.isEmpty()) {
        MsgBox(refusal, MsgButtons::OK, MsgIcon::None, QStringLiteral("Cannot Export Acks"));
        return;
    }
    const QDateTime start = noteTime();
    const int count = ExportAcksLocal(db(), ids, folder);
    MsgBox(AckLocalMessage(count, secondsSince(start), folder));
}

// Rows() counts the header row, so at least 2 means one order or more is listed; otherwise the
// no-results message is shown and false returned.
bool frmOrderNavigator::searchResultsPresent()
{
    if (orders().Rows() >= 2)
        return true;
    MsgBox(QStringLiteral("There are no search results to print."), MsgButtons::OK, MsgIcon::None,
           QStringLiteral("No Results"));
    return false;
}

void frmOrderNavigator::searchReport(const QString& procedure, const QVariantList& args)
{
    Actions::run(procedure, args);
}

// Each search report is gated on results being present, and is handed the current filters rather
// than the rows on screen.
void frmOrderNavigator::btnPrintSearch_Click()
{
    if (searchResultsPresent())
        searchReport(QStringLiteral("ShowSalesOrderNavReport"), SearchReportArgs(reportFilters()));
}

void frmOrderNavigator::btnExportResultsLong_Click()
{
    if (searchResultsPresent())
        searchReport(QStringLiteral("ShowSalesOrderNavLongExportReport"), SearchReportArgs(reportFilters()));
}

void frmOrderNavigator::btnPrintCSExport_Click()
{
    if (searchResultsPresent())
        searchReport(QStringLiteral("ShowSalesOrderNavExportReport"), SearchReportArgs(reportFilters()));
}

void frmOrderNavigator::btnPrintSearchShort_Click()
{
    if (searchResultsPresent())
        searchReport(QStringLiteral("ShowSalesOrderNavShortReport"), ShortReportArgs(reportFilters(), false));
}

// Same procedure as the short report; only the last argument to ShortReportArgs, true here and
// false there, separates the two buttons.
void frmOrderNavigator::btnPrintSearchShortRep_Click()
{
    if (searchResultsPresent())
        searchReport(QStringLiteral("ShowSalesOrderNavShortReport"), ShortReportArgs(reportFilters(), true));
}

// finishFill is called before AllOrderRows reads the grid. Every listed order, not just the
// selection, goes to the action as one comma-joined string, followed by true.
void frmOrderNavigator::btnPrintCutSched_Click()
{
    if (!mayRun(QStringLiteral("Schedule Report")))
        return;
    finishFill();
    const QStringList ids = OrderIDsOf(orders(), AllOrderRows(orders()));
    if (ids.isEmpty())
        return;
    Actions::run(QStringLiteral("PrintOrderCutSchedule"), {ids.join(u','), true});
}

void frmOrderNavigator::btnPrintOrderSchedule_Click()
{
    if (!mayRun(QStringLiteral("Schedule Report")))
        return;
    finishFill();
    const QStringList ids = OrderIDsOf(orders(), AllOrderRows(orders()));
    if (ids.isEmpty())
        return;
    Actions::run(QStringLiteral("PrintOrderScheduleForOrders"), {ids.join(u','), true});
}

// Uses the "Schedule Report" permission, then prints each selected order's back-order sales order
// in turn with false.
void frmOrderNavigator::btnPrintSO_Click()
{
    if (!mayRun(QStringLiteral("Schedule Report")))
        return;
    for (const QString& id : OrderIDsOf(orders(), SelectedOrderRows(orders())))
        documents::PrintSalesOrderBO(db(), id, false);
}

// Works on the current row only; nothing happens when row 0 or no row is current.
void frmOrderNavigator::btnPrintShipHistory_Click()
{
    if (!mayRun(QStringLiteral("Ship History Report")))
        return;
    const int r = CurrentOrderRow(orders());
    if (r > 0)
        documents::ShowShipScanDataReport(db(), orders().TextMatrix(r, NavCol::OrderID));
}

// The selected orders are split into a report list and a raw list. Nothing runs when both are
// empty, and nothing further happens when the label action fails.
void frmOrderNavigator::btnPrintShipLabel_Click()
{
    const ShipLabelSplit split = SplitShipLabelOrders(orders(), SelectedOrderRows(orders()));
    if (split.reportList.isEmpty() && split.rawList.isEmpty())
        return;
    // The label screen's action opens it and hands it the two lists.
    if (!Actions::run(QStringLiteral("frmPrintShipLabels"), {split.reportList, split.rawList}))
        return;
    // The label screen stays open for the raw labels; the navigator waits
    // for it to close.
    Form* labels = FormRegistry::instance().find(QStringLiteral("oe::frmPrintShipLabels"));
    // Only raw labels keep the navigator waiting. It also returns when the label screen cannot be
    // found after the action ran.
    if (split.rawList.isEmpty() || !labels)
        return;
    setEnabled(false);
    // The QPointer lets the lambda skip re-enabling if the navigator is gone when the label screen
    // is destroyed.
    QPointer<frmOrderNavigator> self(this);
    connect(labels, &QObject::destroyed, this, [self] {
        if (self)
            self->setEnabled(true);
    });
}

} // namespace oe
