/*
 * Shipment search screen: it builds a criteria frame with two button columns and two grids in
 * code, and fills the shipments grid from ShipmentSearchFeed using the criteria read by filter().
 * Moving to another shipments row fills the line items grid with that shipment's lines. A
 * double-click opens the shipment in shipment entry. The print and email buttons find their values
 * by column header through cell(), reading the Shipment ID, Load ID, Invoice # and Shipping Email
 * columns, so those headers must be present in the filled grid. Every button but Exit, and every
 * grid event, runs its work through RunAction.
 */
#include "shipping/forms/frmShipmentNavigator.h"

#include "app/MainMod.h"
#include "app/SignIn.h"
#include "app/forms/Gui.h"
#include "customers/Customers.h"
#include "documents/BusinessDocuments.h"
#include "orders/OrderStatus.h"
#include "reports/ReportFrame.h"
#include "runtime/Actions.h"
#include "runtime/Clock.h"
#include "runtime/Messages.h"
#include "runtime/WaitCursor.h"
#include "runtime/forms/NamedControls.h"
#include "shipping/forms/frmShipmentEntry3.h"

#include <QGridLayout>
#include <QLabel>
#include <QVBoxLayout>

namespace oe {

using namespace shipping;

frmShipmentNavigator::frmShipmentNavigator(QWidget* parent) : NavigatorForm(parent)
{
    setWindowTitle(QStringLiteral("Shipment Navigator"));
    auto* top = new QVBoxLayout(this);
    Frame1 = new QGroupBox(QStringLiteral("Search Criteria"), this);
    Frame1->setObjectName(QStringLiteral("Frame1"));
    auto* c = new QGridLayout(Frame1);
    // Adds a plain text label to the criteria layout at the given row and column.
    auto label = [&](const char* text, int row, int col) { c->addWidget(new QLabel(QString::fromLatin1(text), Frame1), row, col); };

    cmbCustomer = NamedControl<IdCombo>(Frame1, "cmbCustomer");
    cmbCustomer->setTypeAhead(true);
    label("Customer", 0, 0);
    // The customer box spans columns 1 to 3, the full width of the criteria.
    c->addWidget(cmbCustomer, 0, 1, 1, 3);
    txtOrderNumber = NamedControl<TextBox>(Frame1, "txtOrderNumber");
    txtOrderNumber->setSelectAllOnFocus(true);
    label("Order Number", 1, 0);
    c->addWidget(txtOrderNumber, 1, 1);
    txtShipmentID = NamedControl<TextBox>(Frame1, "txtShipmentID");
    label("Shipment ID", 1, 2);
    c->addWidget(txtShipmentID, 1, 3);
    txtOrderID = NamedControl<TextBox>(Frame1, "txtOrderID");
    label("Order ID", 2, 0);
    c->addWidget(txtOrderID, 2, 1);
    txtTrackingNo = NamedControl<TextBox>(Frame1, "txtTrackingNo");
    label("Tracking No.", 2, 2);
    c->addWidget(txtTrackingNo, 2, 3);
    chkShipDate = NamedCheck(Frame1, "chkShipDate", "Ship Date");
    c->addWidget(chkShipDate, 3, 0);
    dtStartDate = NamedControl<DatePicker>(Frame1, "dtStartDate");
    dtEndDate = NamedControl<DatePicker>(Frame1, "dtEndDate");
    c->addWidget(dtStartDate, 3, 1);
    label("to", 3, 2);
    c->addWidget(dtEndDate, 3, 3);
    chkHeld = NamedCheck(Frame1, "chkHeld", "Held");
    chkHideCS = NamedCheck(Frame1, "chkHideCS", "Hide CS");
    chkOnlyCS = NamedCheck(Frame1, "chkOnlyCS", "Only CS");
    chkShowInvoiceAmount = NamedCheck(Frame1, "chkShowInvoiceAmount", "Show Invoice Amount on BOL");
    c->addWidget(chkHeld, 4, 0);
    c->addWidget(chkHideCS, 4, 1);
    c->addWidget(chkOnlyCS, 4, 2);
    c->addWidget(chkShowInvoiceAmount, 4, 3);

    // Turns a member function into a click handler that runs it through RunAction.
    auto act = [this](void (frmShipmentNavigator::*m)()) { return [this, m] { RunAction([this, m] { (this->*m)(); }); }; };
    btnFind = addButton("btnFind", QStringLiteral("Find"), act(&frmShipmentNavigator::UpdateGrids));
    btnClear = addButton("btnClear", QStringLiteral("Clear"), act(&frmShipmentNavigator::btnClear_Click));
    btnClipBoard = addButton("btnClipBoard", QStringLiteral("Clip Board"), act(&frmShipmentNavigator::btnClipBoard_Click));
    btnNewShipment = addButton("btnNewShipment", QStringLiteral("New Shipment"), act(&frmShipmentNavigator::btnNewShipment_Click));
    btnExit = addButton("btnExit", QStringLiteral("Exit"), [this] { unload(); });
    btnPrintPackSlip = addButton("btnPrintPackSlip", QStringLiteral("Print Pack. Slip."), act(&frmShipmentNavigator::btnPrintPackSlip_Click));
    btnEmailPS = addButton("btnEmailPS", QStringLiteral("Email PS"), act(&frmShipmentNavigator::btnEmailPS_Click));
    btnPrintBOLCombined = addButton("btnPrintBOLCombined", QStringLiteral("Print BOL"), act(&frmShipmentNavigator::btnPrintBOLCombined_Click));
    btnPrintInvoice = addButton("btnPrintInvoice", QStringLiteral("Print Invoice"), act(&frmShipmentNavigator::btnPrintInvoice_Click));
    btnPrintSearch = addButton("btnPrintSearch", QStringLiteral("Print Results"), act(&frmShipmentNavigator::btnPrintSearch_Click));
    int row = 0;
    // The five search buttons stack in column 4, rows 0 to 4, and the five document buttons go
    // beside them in column 5.
    for (QPushButton* b : {btnFind, btnClear, btnClipBoard, btnNewShipment, btnExit})
        c->addWidget(b, row++, 4);
    row = 0;
    for (QPushButton* b : {btnPrintPackSlip, btnEmailPS, btnPrintBOLCombined, btnPrintInvoice, btnPrintSearch})
        c->addWidget(b, row++, 5);
    // Only the input columns 1 and 3 take extra width.
    c->setColumnStretch(1, 1);
    c->setColumnStretch(3, 1);
    top->addWidget(Frame1);

    Frame2 = new QGroupBox(QStringLiteral("Shipments"), this);
    Frame2->setObjectName(QStringLiteral("Frame2"));
    (new QVBoxLayout(Frame2))->addWidget(vsfgShipments = NamedControl<GridView>(Frame2, "vsfgShipments"));
    // Both grid frames get stretch 1, so they share extra height equally while the criteria frame
    // keeps its size.
    top->addWidget(Frame2, 1);
    Frame3 = new QGroupBox(QStringLiteral("Line Items"), this);
    Frame3->setObjectName(QStringLiteral("Frame3"));
    (new QVBoxLayout(Frame3))->addWidget(vsfgItems = NamedControl<GridView>(Frame3, "vsfgItems"));
    top->addWidget(Frame3, 1);
    setMainGrid(vsfgShipments);

    Grid* ships = vsfgShipments->grid();
    // ListBox selection allows several rows at once. Print BOL reads those rows through
    // IsSelected, and Email PS walks the Row to RowSel range.
    ships->setSelectionMode(GridSelectionMode::ListBox);
    ships->setSortOnHeaderClick(true);
    vsfgItems->grid()->setSelectionMode(GridSelectionMode::ByRow);
    connect(ships, &Grid::AfterRowColChange, this, [this](int oldRow, int, int newRow, int) {
        // Only a change of row refreshes the line items; moving across columns in the same row
        // does nothing.
        if (newRow != oldRow)
            RunAction([this, newRow] { vsfgShipments_RowChange(newRow); });
    });
    connect(vsfgShipments, &GridView::DblClick, this, [this] { RunAction([this] { vsfgShipments_DblClick(); }); });
    // A header double-click goes the same way. When the current row is the header row, no ID is
    // taken and shipment entry opens without a shipment.
    connect(vsfgShipments, &GridView::HeaderDblClick, this, [this] { RunAction([this] { vsfgShipments_DblClick(); }); });
}

void frmShipmentNavigator::Form_Load()
{
    placeNavigator(13065);
    for (const CustomerListEntry& c : CustomerList(db(), true))
        cmbCustomer->AddItem(c.Name, c.ID);
    // Both ends of the date range start at today; the range is applied only when the Ship Date box
    // is checked.
    dtStartDate->setValue(Clock::today());
    dtEndDate->setValue(Clock::today());
    clearGrid(*vsfgShipments->grid());
    clearGrid(*vsfgItems->grid());
}

ShipmentNavFilter frmShipmentNavigator::filter() const
{
    ShipmentNavFilter f;
    f.customer = !cmbCustomer->Text().isEmpty();
    // The customer flag comes from the box text alone, and the ID only from a selected entry. A
    // typed name that matches no entry gives customer true with CustomerID 0.
    f.CustomerID = f.customer && cmbCustomer->ListIndex() >= 0 ? cmbCustomer->SelectedID() : 0;
    // A check box counts as ticked only when its value is 1.
    f.Held = chkHeld->Value() == 1;
    f.ShipDate = chkShipDate->Value() == 1;
    f.StartDate = dtStartDate->Value();
    f.EndDate = dtEndDate->Value();
    f.OrderNumber = txtOrderNumber->text();
    f.ShipmentID = txtShipmentID->text();
    f.OrderID = txtOrderID->text();
    f.TrackNo = txtTrackingNo->text();
    f.HideCS = chkHideCS->Value() == 1;
    f.OnlyCS = chkOnlyCS->Value() == 1;
    return f;
}

void frmShipmentNavigator::UpdateGrids()
{
    WaitCursor wait;
    fill(vsfgShipments, ShipmentSearchFeed(db(), filter()));
    if (vsfgShipments->grid()->Rows() > 1)
        clearGrid(*vsfgItems->grid());
}

void frmShipmentNavigator::btnClear_Click()
{
    cmbCustomer->setListIndex(-1);
    cmbCustomer->setText({});
    txtOrderNumber->setText({});
    txtShipmentID->setText({});
    txtOrderID->setText({});
    chkShipDate->setValue(0);
    chkHeld->setValue(0);
    stopFill();
    clearGrid(*vsfgShipments->grid());
    clearGrid(*vsfgItems->grid());
}

void frmShipmentNavigator::btnNewShipment_Click()
{
    // Shipment entry asks here what its menu item asks.
    if (!CheckPermission(db(), QStringLiteral("Shipment Entry"), Refusal::ViewScreen))
        return;
    // Opens shipment entry empty, as a new shipment.
    FormRegistry::instance().load<frmShipmentEntry3>();
}

QString frmShipmentNavigator::cell(int row, const char* header) const
{
    const Grid& g = *vsfgShipments->grid();
    const int c = GridColumnOf(g, QString::fromLatin1(header));
    // Answers empty when the header is not found, or when the row is the header row or past the
    // last row; for example, row 0 gives an empty string.
    return c < 0 || row < 1 || row >= g.Rows() ? QString() : g.TextMatrix(row, c);
}

void frmShipmentNavigator::vsfgShipments_RowChange(int newRow)
{
    if (newRow < 1)
        return;
    // An empty or non-numeric ID cell converts to 0 through toLongLong.
    FillShipmentItemsGrid(db(), *vsfgItems->grid(), cell(newRow, "Shipment ID").toLongLong());
}

void frmShipmentNavigator::vsfgShipments_DblClick()
{
    if (!CheckPermission(db(), QStringLiteral("Shipment Entry"), Refusal::ViewScreen))
        return;
    const Grid& g = *vsfgShipments->grid();
    // Only a data row at or below row 1 supplies an ID.
    const QString id = g.Row() >= 1 ? cell(g.Row(), "Shipment ID") : QString();
    auto* entry = FormRegistry::instance().load<frmShipmentEntry3>();
    if (!id.isEmpty())
        entry->OpenShipment(id);
}

void frmShipmentNavigator::btnPrintPackSlip_Click()
{
    Db& d = db();
    if (!CheckPermission(d, QStringLiteral("Packing Slip Report"), Refusal::RunReport))
        return;
    WaitCursor wait;
    // Only the shipment in RowSel is printed, even when several rows are selected.
    const QString id = cell(vsfgShipments->grid()->RowSel(), "Shipment ID");
    if (id.isEmpty())
        return;
    // The packing slip prints only when every load of the shipment is complete; otherwise the user
    // is told which shipment is incomplete.
    if (AllShipmentLoadsComplete(d, documents::DocumentIdList(id)))
        documents::PrintPackingSlip(d, id, false, 1, false);
    else
        MsgBox(LoadNotCompleteText(id), MsgButtons::OK, MsgIcon::Exclamation, QStringLiteral("Load Not Complete"));
}

void frmShipmentNavigator::btnEmailPS_Click()
{
    Db& d = db();
    const Grid& g = *vsfgShipments->grid();
    // The range runs between Row and RowSel in either direction, with the header excluded. For
    // example, Row 5 and RowSel 2 walk rows 2 to 5.
    const int from = std::min(g.Row(), g.RowSel()), to = std::max(g.Row(), g.RowSel());
    for (int r = std::max(from, 1); r <= to && r < g.Rows(); ++r) {
        const QString load = cell(r, "Load ID"), id = cell(r, "Shipment ID");
        // A row without a load ID or a shipment ID is skipped without a message.
        if (load.isEmpty() || id.isEmpty())
            continue;
        WaitCursor wait;
        if (AllShipmentLoadsComplete(d, documents::DocumentIdList(id)))
            documents::QueueDocEmail(d, QStringLiteral("PackSlip"), id, cell(r, "Shipping Email"));
        else
            MsgBox(LoadNotCompleteText(id), MsgButtons::OK, MsgIcon::Exclamation, QStringLiteral("Load Not Complete"));
    }
}

void frmShipmentNavigator::btnPrintBOLCombined_Click()
{
    const Grid& g = *vsfgShipments->grid();
    QStringList accepted;
    // Each selected row is checked on its own. Every refused row gets its own message, and the
    // rest are combined into one BOL. For example, with rows 2 and 4 selected and row 4 refused,
    // only row 2's shipment is printed.
    for (int r = 1; r < g.Rows(); ++r) {
        if (!g.IsSelected(r))
            continue;
        const RowRefusal refusal = CombinedBOLRefusal(g, r);
        if (refusal.refused())
            MsgBox(refusal.text, MsgButtons::OK, MsgIcon::Exclamation, refusal.title);
        else
            accepted << cell(r, "Shipment ID");
    }
    if (!accepted.isEmpty())
        documents::PrintMasterBOL(db(), accepted.join(','), true, 1, chkShowInvoiceAmount->Value() == 1);
}

void frmShipmentNavigator::btnPrintInvoice_Click()
{
    Db& d = db();
    if (!CheckPermission(d, QStringLiteral("Invoice Report"), Refusal::RunReport))
        return;
    const QString invoice = cell(vsfgShipments->grid()->RowSel(), "Invoice #");
    // An empty invoice cell, such as a shipment with no invoice number in the grid, prints nothing
    // and shows no message.
    if (!invoice.isEmpty())
        documents::PrintInvoice(d, invoice, true, 1, false);
}

void frmShipmentNavigator::btnPrintSearch_Click()
{
    // Fewer than two rows means only the header row is present.
    if (vsfgShipments->grid()->Rows() < 2) {
        MsgBox(QStringLiteral("There are no results to print."), MsgButtons::OK, MsgIcon::None, QStringLiteral("No Results"));
        return;
    }
    const ShipmentNavFilter f = filter();
    // The customer is passed as its ID text, or as empty when no customer text is given. The Ship
    // Date flag is passed as 1 or 0, and the dates as report date text.
    Actions::run(QStringLiteral("ShowShipmentNavReport"),
                 {f.customer ? QString::number(f.CustomerID) : QString(), f.OrderNumber, f.ShipDate ? 1 : 0,
                  reports::DateText(f.StartDate), reports::DateText(f.EndDate), f.TrackNo, f.OnlyCS});
}

} // namespace oe
