/*
 * Builds the purchase order search screen: a criteria frame with vendor, status, PO number, two
 * optional date ranges and a not-approved flag, above an orders grid and a line-items grid. Find
 * reads the controls into a PONavFilter and fills the orders grid. Moving to another order row
 * fills the line grid for that order, and double-clicking a row opens the order on the entry
 * screen. The print actions work on grid rows and print only orders that SplitByApproval puts in
 * its approved list. MainMod::PONavigatorOpen is set on load and cleared on an accepted close and
 * on destruction.
 */
#include "purchasing/forms/frmPurchaseOrderNavigator.h"

#include "app/MainMod.h"
#include "app/SignIn.h"
#include "app/forms/Gui.h"
#include "reports/ReportFrame.h"
#include "documents/BusinessDocuments.h"
#include "purchasing/forms/frmPurchaseOrderEntry.h"
#include "runtime/Actions.h"
#include "runtime/Clock.h"
#include "runtime/Messages.h"
#include "runtime/WaitCursor.h"
#include "runtime/forms/NamedControls.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

namespace oe {

using namespace purchasing;

frmPurchaseOrderNavigator::frmPurchaseOrderNavigator(QWidget* parent) : NavigatorForm(parent)
{
    setWindowTitle(QStringLiteral("Purchase Order Navigator"));
    auto* top = new QVBoxLayout(this);
    Frame1 = new QGroupBox(QStringLiteral("Search Criteria"), this);
    Frame1->setObjectName(QStringLiteral("Frame1"));
    auto* c = new QGridLayout(Frame1);
    // Puts a caption label into the given cell of the criteria grid.
    auto label = [&](const char* text, int row, int col) { c->addWidget(new QLabel(QString::fromLatin1(text), Frame1), row, col); };

    cmbVendor = NamedControl<IdCombo>(Frame1, "cmbVendor");
    cmbVendor->setTypeAhead(true);
    label("Vendor", 0, 0);
    c->addWidget(cmbVendor, 0, 1, 1, 3);
    cmbStatus = NamedControl<ComboBox>(Frame1, "cmbStatus");
    cmbStatus->setTypeAhead(true);
    label("Status", 1, 0);
    c->addWidget(cmbStatus, 1, 1);
    txtPONumber = NamedControl<TextBox>(Frame1, "txtPONumber");
    txtPONumber->setSelectAllOnFocus(true);
    label("PO Number", 1, 2);
    c->addWidget(txtPONumber, 1, 3);
    // A date range switched on by its check box.
    auto range = [&](CheckBox*& check, const char* name, const char* caption, DatePicker*& from, const char* fromName,
                     DatePicker*& to, const char* toName, int row) {
        check = NamedCheck(Frame1, name, caption);
        from = NamedControl<DatePicker>(Frame1, fromName);
        to = NamedControl<DatePicker>(Frame1, toName);
        c->addWidget(check, row, 0);
        c->addWidget(from, row, 1);
        label("to", row, 2);
        c->addWidget(to, row, 3);
    };
    // The two ranges go in rows 2 and 3, under the vendor row 0 and the status and PO number row
    // 1.
    range(chkPODate, "chkPODate", "PO Date", dtStartDate, "dtStartDate", dtEndDate, "dtEndDate", 2);
    range(chkReceiptDate, "chkReceiptDate", "Receipt Date", dtReceiptStartDate, "dtReceiptStartDate", dtReceiptStopDate,
          "dtReceiptStopDate", 3);
    chkPONotApproved = NamedCheck(Frame1, "chkPONotApproved", "PO Not Approved");
    c->addWidget(chkPONotApproved, 4, 0, 1, 2);

    // Wraps a member function so that each button runs it through RunAction. The inner lambda
    // captures the member pointer by value because act's parameter is gone once act returns.
    auto act = [this](void (frmPurchaseOrderNavigator::*m)()) { return [this, m] { RunAction([this, m] { (this->*m)(); }); }; };
    btnFind = addButton("btnFind", QStringLiteral("Find"), act(&frmPurchaseOrderNavigator::UpdateGrids));
    btnClear = addButton("btnClear", QStringLiteral("Clear"), act(&frmPurchaseOrderNavigator::btnClear_Click));
    btnNewPO = addButton("btnNewPO", QStringLiteral("New"), act(&frmPurchaseOrderNavigator::btnNewPO_Click));
    btnExit = addButton("btnExit", QStringLiteral("Exit"), [this] { unload(); });
    btnPreview = addButton("btnPreview", QStringLiteral("Preview"), act(&frmPurchaseOrderNavigator::btnPreview_Click));
    btnPrintBC = addButton("btnPrintBC", QStringLiteral("Print BC"), act(&frmPurchaseOrderNavigator::btnPrintBC_Click));
    btnPrint = addButton("btnPrint", QStringLiteral("Print"), act(&frmPurchaseOrderNavigator::btnPrint_Click));
    cmdPrintRed = addButton("cmdPrintRed", QStringLiteral("Print Red."), act(&frmPurchaseOrderNavigator::cmdPrintRed_Click));
    btnPrintSearch = addButton("btnPrintSearch", QStringLiteral("Print Res. - Long"), act(&frmPurchaseOrderNavigator::btnPrintSearch_Click));
    btnScheduleClipBoard = addButton("btnScheduleClipBoard", QStringLiteral("Clip Board"), act(&frmPurchaseOrderNavigator::btnClipBoard_Click));
    int row = 0;
    // The first five buttons are stacked down column 4 from row 0.
    for (QPushButton* b : {btnFind, btnClear, btnNewPO, btnExit, btnScheduleClipBoard})
        c->addWidget(b, row++, 4);
    // Row is reset so that the second set of buttons also starts at the top, in column 5.
    row = 0;
    for (QPushButton* b : {btnPreview, btnPrintBC, btnPrint, cmdPrintRed, btnPrintSearch})
        c->addWidget(b, row++, 5);
    // Columns 1 and 3 hold the inputs, so they get the spare width.
    c->setColumnStretch(1, 1);
    c->setColumnStretch(3, 1);
    top->addWidget(Frame1);

    fraOrders = new QGroupBox(QStringLiteral("Purchase Orders"), this);
    fraOrders->setObjectName(QStringLiteral("fraOrders"));
    (new QVBoxLayout(fraOrders))->addWidget(vsfgOrders = NamedControl<GridView>(fraOrders, "vsfgOrders"));
    top->addWidget(fraOrders, 1);
    fraItems = new QGroupBox(QStringLiteral("Line Items"), this);
    fraItems->setObjectName(QStringLiteral("fraItems"));
    (new QVBoxLayout(fraItems))->addWidget(vsfgItems = NamedControl<GridView>(fraItems, "vsfgItems"));
    top->addWidget(fraItems, 1);
    setMainGrid(vsfgOrders);

    Grid* orders = vsfgOrders->grid();
    // The orders grid can hold a span of rows, which printSelection walks from Row to RowSel. The
    // line grid selects whole rows.
    orders->setSelectionMode(GridSelectionMode::ListBox);
    vsfgItems->grid()->setSelectionMode(GridSelectionMode::ByRow);
    connect(orders, &Grid::AfterRowColChange, this, [this](int oldRow, int, int newRow, int) {
        // Only a move to another row refills the lines. Moving between columns of the same row
        // does nothing.
        if (newRow != oldRow)
            RunAction([this, newRow] { vsfgOrders_RowChange(newRow); });
    });
    connect(vsfgOrders, &GridView::DblClick, this, [this] { RunAction([this] { vsfgOrders_DblClick(); }); });
}

// Also cleared here, so the flag is false even when the form goes without a close event.
frmPurchaseOrderNavigator::~frmPurchaseOrderNavigator() { MainMod::PONavigatorOpen = false; }

void frmPurchaseOrderNavigator::closeEvent(QCloseEvent* e)
{
    NavigatorForm::closeEvent(e);
    // A close that the base class refuses leaves the form open and the flag true.
    if (e->isAccepted())
        MainMod::PONavigatorOpen = false;
}

void frmPurchaseOrderNavigator::Form_Load()
{
    MainMod::PONavigatorOpen = true;
    placeNavigator(13350);
    cmbStatus->Clear();
    for (const char* s : {"Open", "Closed", "Void"})
        cmbStatus->AddItem(QString::fromLatin1(s));
    cmbVendor->Clear();
    // Vendors are listed by name and each item carries the vendor ID, which SelectedID returns
    // later.
    for (const Row& r : db().all(QStringLiteral("SELECT ID, Name FROM Vendor ORDER BY Name")))
        cmbVendor->AddItem(r.value(1).toString(), r.value(0).toLongLong());
    // All four pickers start at today. filter() applies a range only when its check box is ticked.
    for (DatePicker* d : {dtStartDate, dtEndDate, dtReceiptStartDate, dtReceiptStopDate})
        d->setValue(Clock::today());
    clearGrid(*vsfgOrders->grid());
    clearGrid(*vsfgItems->grid());
}

PONavFilter frmPurchaseOrderNavigator::filter() const
{
    PONavFilter f;
    // Typed text that matches no list item leaves ListIndex below 0, so the vendor is off and
    // VendorID is 0.
    f.vendor = !cmbVendor->Text().isEmpty() && cmbVendor->ListIndex() >= 0;
    f.VendorID = f.vendor ? cmbVendor->SelectedID() : 0;
    f.Status = cmbStatus->Text();
    // Each check box counts only when its value is exactly 1.
    f.PODate = chkPODate->Value() == 1;
    f.StartDate = dtStartDate->Value();
    f.EndDate = dtEndDate->Value();
    f.PONumber = txtPONumber->text();
    f.ReceiptDate = chkReceiptDate->Value() == 1;
    f.ReceiptStartDate = dtReceiptStartDate->Value();
    f.ReceiptStopDate = dtReceiptStopDate->Value();
    f.NotApproved = chkPONotApproved->Value() == 1;
    return f;
}

void frmPurchaseOrderNavigator::UpdateGrids()
{
    WaitCursor wait;
    FillPurchaseOrderNavGrid(db(), *vsfgOrders->grid(), filter());
    // The old line items may belong to an order that is no longer listed, so that grid is emptied.
    vsfgItems->grid()->setRows(0);
}

void frmPurchaseOrderNavigator::vsfgOrders_RowChange(int newRow)
{
    const Grid& g = *vsfgOrders->grid();
    // Rows below 1 and rows past the end are ignored. For example, with Rows() of 5, only rows 1
    // to 4 load lines.
    if (newRow < 1 || newRow >= g.Rows())
        return;
    // The same PO number text gives the frame title and the ID. Text that is not a number gives 0.
    const QString po = g.TextMatrix(newRow, PONavCol::PONumber);
    fraItems->setTitle(QStringLiteral("PO ") + po + QStringLiteral(" Line Items"));
    FillPurchaseOrderLinesGrid(db(), *vsfgItems->grid(), po.toLongLong());
}

void frmPurchaseOrderNavigator::vsfgOrders_DblClick()
{
    // Nothing opens unless the row yields a positive ID.
    const qint64 id = CurrentRowID(*vsfgOrders->grid(), PONavCol::PONumber);
    if (id > 0)
        frmPurchaseOrderEntry::ShowPurchaseOrder(db(), id);
}

void frmPurchaseOrderNavigator::btnNewPO_Click()
{
    // The entry screen asks here what its menu item asks.
    if (!CheckPermission(db(), QStringLiteral("Purchase Order Entry"), Refusal::ViewScreen))
        return;
    FormRegistry::instance().load<frmPurchaseOrderEntry>();
}

void frmPurchaseOrderNavigator::btnClear_Click()
{
    // Only the PO date range is reset. The receipt check box and its dates are left as they are.
    cmbStatus->setListIndex(-1);
    cmbVendor->setListIndex(-1);
    txtPONumber->setText({});
    chkPODate->setValue(0);
    chkPONotApproved->setValue(0);
    clearGrid(*vsfgOrders->grid());
    clearGrid(*vsfgItems->grid());
    fraItems->setTitle(QStringLiteral("Line Items"));
    dtStartDate->setValue(Clock::today());
    dtEndDate->setValue(Clock::today());
}

void frmPurchaseOrderNavigator::previewOne(bool barcode)
{
    const Grid& g = *vsfgOrders->grid();
    // Only the RowSel end of the selection is previewed, even when a span of rows is selected.
    const int row = g.RowSel();
    if (row < 1 || row >= g.Rows())
        return;
    const ApprovalSplit s = SplitByApproval(g, row, row);
    // An order that is not approved shows the fixed message and prints nothing.
    if (s.approved.isEmpty()) {
        MsgBox(QString::fromLatin1(NotApprovedText), MsgButtons::OK, MsgIcon::None, QString::fromLatin1(NotApprovedTitle));
        return;
    }
    documents::PrintPurchaseOrder(db(), s.approved.first(), 1, true, false, barcode);
}

void frmPurchaseOrderNavigator::printSelection(bool redacted)
{
    const Grid& g = *vsfgOrders->grid();
    // The ends are ordered because a selection can run upward. For example, Row 7 and RowSel 3
    // give rows 3 to 7, with the start raised to at least 1 and the loop ending before Rows().
    const int from = std::min(g.Row(), g.RowSel()), to = std::max(g.Row(), g.RowSel());
    QStringList refused;
    for (int r = std::max(from, 1); r <= to && r < g.Rows(); ++r) {
        WaitCursor wait;
        const ApprovalSplit s = SplitByApproval(g, r, r);
        // Refused orders are collected, so a single message after the loop names them all.
        if (s.approved.isEmpty())
            refused << s.refused;
        else
            documents::PrintPurchaseOrder(db(), s.approved.first(), 1, false, redacted, false);
    }
    if (!refused.isEmpty())
        MsgBox(NotApprovedListText(refused), MsgButtons::OK, MsgIcon::None, QString::fromLatin1(NotApprovedTitle));
}

void frmPurchaseOrderNavigator::btnPrintSearch_Click()
{
    // Fewer than two rows means there is no row 1, the first row the other handlers read.
    if (vsfgOrders->grid()->Rows() < 2) {
        MsgBox(QStringLiteral("There are no search results to print."), MsgButtons::OK, MsgIcon::None, QStringLiteral("No Results"));
        return;
    }
    const PONavFilter f = filter();
    // The report action gets nine values. The vendor ID is an empty string when no vendor is
    // chosen, the two check boxes go as their raw values, and the dates are passed through
    // reports::DateText.
    Actions::run(QStringLiteral("ShowPurchaseOrderNavReport"),
                 {f.vendor ? QString::number(f.VendorID) : QString(), f.PONumber, f.Status, chkPODate->Value(),
                  reports::DateText(f.StartDate), reports::DateText(f.EndDate), chkReceiptDate->Value(),
                  reports::DateText(f.ReceiptStartDate), reports::DateText(f.ReceiptStopDate)});
}

} // namespace oe
