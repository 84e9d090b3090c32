// The order screen's service panels (EDI acknowledgement, RFI codes),
// picking and removing lines, and closing and deleting orders.
#include "app/MainMod.h"
#include "orders/EdiPanels.h"
#include "orders/LineRemoval.h"
#include "orders/OrderClosing.h"
#include "orders/OrderOpening.h"
#include "orders/forms/OrderEntryForm.h"
#include "runtime/Format.h"
#include "runtime/Messages.h"
#include "runtime/SharedProcs.h"

namespace oe {

namespace {

// Makes sure the list offers the line's name, exactly as written: a name
// made inactive or withdrawn since the line was saved is appended with its
// ID, so the line can still be shown.
void offerName(IdCombo* box, const QString& name, const QString& id)
{
    for (int i = 0; i < box->ListCount(); ++i)
        if (box->List(i) == name)
            return;
    box->AddItem(name, id.toLongLong());
}

const QColor NoteRed(255, 0, 0);
const QColor NoteWhite(255, 255, 255);

} // namespace

// ---- the RFI panel

void frmOrderEntry::setRFINote(const QString& caption, bool mismatch)
{
    lblRFINote->setText(caption);
    QPalette p = lblRFINote->palette();
    const QPalette plain = lblRFIID->palette();
    p.setColor(QPalette::Window, mismatch ? NoteRed : plain.color(QPalette::Window));
    p.setColor(QPalette::WindowText, mismatch ? NoteWhite : plain.color(QPalette::WindowText));
    lblRFINote->setAutoFillBackground(true);
    lblRFINote->setPalette(p);
}

bool frmOrderEntry::RFINoteHoldsLine() const
{
    return lblRFINote->palette().color(QPalette::Window) != lblRFIID->palette().color(QPalette::Window);
}

void frmOrderEntry::ClearRFIPanel()
{
    lblRFIID->clear();
    lblRFICode->clear();
    chkRFIDoNotUse->setValue(0);
    Grid& g = *vsfgRFI->grid();
    g.setRows(g.FixedRows());
    setRFINote(QString(), false);
}

void frmOrderEntry::RefreshGridRFI(const QString& orderID, const QString& lineNumber)
{
    Grid& g = *vsfgRFI->grid();
    g.setRedraw(false);
    g.Clear();
    g.setCols(6);
    g.setRows(1);
    g.setFixedRows(1);
    g.setFixedCols(0);
    const QStringList header{QStringLiteral("ID"),       QStringLiteral("Doc Type"),   QStringLiteral("Date Received"),
                             QStringLiteral("RFI Data"), QStringLiteral("Do Not Use"), QStringLiteral("Veltra SN")};
    for (int c = 0; c < header.size(); ++c)
        g.setTextMatrix(0, c, header[c]);
    int unusable = 0;
    if (!lblID->text().isEmpty()) {
        for (const orders::RfiCode& code : orders::RfiCodes(db(), orderID.toLongLong(), lineNumber.toLongLong())) {
            g.AddCells({QString::number(code.ID), code.DocumentType, CStr(QVariant(code.EnteredDate)), code.RFCode,
                        code.DoNotUse ? QStringLiteral("True") : QStringLiteral("False"), QString::number(code.VeltraSNID)});
            if (code.unusable())
                ++unusable;
        }
    }
    for (int c = 0; c < g.Cols(); ++c) {
        g.setColAlignment(c, GridAlign::Center);
        g.setFixedAlignment(c, GridAlign::Center);
    }
    g.AutoSize(0, g.Cols() - 1);
    g.setRedraw(true);

    // The line's figures as the editor holds them; a quantity that is no
    // whole number counts as its nearest one.
    const qint64 ordered = CInt(ToDouble(txtQty->text()));
    const qint64 shipped = CInt(ToDouble(txtShipped->text()));
    const int shown = g.Rows() - 1;
    bool applies = false;
    if (!cmbCustomer->Text().isEmpty() && txtOrderSource->text() == QLatin1String("EDI")) {
        const qint64 customer = cmbCustomer->SelectedID();
        applies = customer > 0 && orders::UsesCustomerSerials(db(), customer);
    }
    const orders::RfiNote note = orders::MakeRfiNote(applies, ordered, shipped, shown, unusable);
    setRFINote(note.caption, note.mismatch);
}

void frmOrderEntry::vsfgRFI_RowPicked(int row)
{
    Grid& g = *vsfgRFI->grid();
    if (row < g.FixedRows() || row >= g.Rows())
        return;
    lblRFIID->setText(g.TextMatrix(row, 0));
    lblRFICode->setText(g.TextMatrix(row, 3));
    chkRFIDoNotUse->setValue(g.TextMatrix(row, 4) == QLatin1String("True") ? 1 : 0);
}

void frmOrderEntry::btnRFISave_Click()
{
    if (lblRFIID->text().isEmpty())
        return;
    orders::SaveRfiDoNotUse(db(), lblRFIID->text().toLongLong(), chkRFIDoNotUse->Value() == 1,
                            MainMod::CurrentUserName);
    lblRFIID->clear();
    lblRFICode->clear();
    chkRFIDoNotUse->setValue(0);
    setRFINote(QString(), false);
    RefreshGridRFI(lblID->text(), lblItem->text());
}

// ---- the EDI acknowledgement saves

void frmOrderEntry::btnSaveEDIDetailNote_Click()
{
    if (lblID->text().isEmpty() || lblItem->text().isEmpty())
        return;
    const QString note = txtEDIAckNotesDetails->toPlainText();
    // A line added since the last save has no stored row yet: its note
    // goes with the grid into the next save.
    orders::SaveEdiLineAckNote(db(), lblID->text().toLongLong(), lblItem->text().toLongLong(), note);
    const int row = lblItem->text().toInt();
    if (row >= 1 && row < items().Rows())
        items().setTextMatrix(row, OrderLineCol::EDIAckNotes, note);
}

void frmOrderEntry::btnSaveEDIHeader_Click()
{
    if (lblID->text().isEmpty())
        return;
    orders::SaveEdiHeaderAck(db(), lblID->text().toLongLong(), txtEDIAckCode->text(), txtEDIAckNotes->toPlainText());
}

// ---- picking a line into the editor

void frmOrderEntry::vsfgItems_BeforeRowColChange(bool& cancel)
{
    // A line whose codes do not match holds the user on its cell.
    if (!RFINoteHoldsLine())
        return;
    MsgBox(QStringLiteral("The RFI Code quantity does not match line item qty, you must fix this before changing line items."),
           MsgButtons::OK, MsgIcon::None, QStringLiteral("Invalid RFI Data"));
    cancel = true;
}

void frmOrderEntry::PickLine(int r)
{
    Grid& g = items();
    if (r <= 0 || r >= g.Rows())
        return;
    namespace C = OrderLineCol;
    const QString number = g.TextMatrix(r, C::Row);
    lblItem->setText(number);
    const struct {
        IdCombo* box;
        int name, id;
    } choices[] = {{cmbItem, C::Item, C::ItemID}, {cmbSize1, C::Size1, C::Size1ID}, {cmbSize2, C::Size2, C::Size2ID}, {cmbColor, C::Color, C::ColorID}};
    for (const auto& c : choices)
        offerName(c.box, g.TextMatrix(r, c.name), g.TextMatrix(r, c.id));
    // The style choice refills the fabric and misc lists.
    cmbItem->setText(g.TextMatrix(r, C::Item));
    txtDescription->setText(g.TextMatrix(r, C::Description));
    for (const auto& c : choices) {
        if (c.box == cmbItem)
            continue;
        offerName(c.box, g.TextMatrix(r, c.name), g.TextMatrix(r, c.id));
        c.box->setText(g.TextMatrix(r, c.name));
    }
    // The line's own values replace what the choices loaded.
    const std::pair<QLineEdit*, int> values[] = {
        {txtQty, C::Qty},           {txtShipped, C::Shipped},       {txtPriceEach, C::PriceEach}, {lblPriceExt, C::PriceExt},
        {txtCubesEach, C::CubesEach}, {lblCubesExt, C::CubesExt},   {txtWeightEach, C::WeightEach}, {lblWeightExt, C::WeightExt},
        {txtCostEach, C::CostEach}, {txtCostExt, C::CostExt},       {txtSeatsEach, C::SeatsEach}, {txtSeatsExt, C::SeatsExt}};
    for (const auto& [box, col] : values)
        box->setText(g.TextMatrix(r, col));
    LoadEDIDetail(lblID->text(), number);
    RefreshGridRFI(lblID->text(), number);
}

// ---- removing the line in the editor

void frmOrderEntry::btnRemove_Click()
{
    Grid& g = items();
    const int r = g.Row();
    if (!lblItem->text().isEmpty() && r >= 1 && r < g.Rows())
        RemoveLine(r);
    if (g.Rows() < 2)
        cmbSalesType->setEnabled(true);
}

void frmOrderEntry::RemoveLine(int r)
{
    Grid& g = items();
    Grid& snapshot = *vsfgCopy->grid();
    Grid& removed = *vsfgDeleteItems->grid();
    const QString orderID = lblID->text();
    orders::LineRemovalCheck check;
    if (!orderID.isEmpty())
        check = orders::CheckLineRemoval(db(), orderID.toLongLong());
    if (!check.allowed) {
        MsgBox(QStringLiteral("One or more Shipments or Loads exists for this Order. The line item cannot be deleted."),
               MsgButtons::OK, MsgIcon::None, QStringLiteral("Cannot Delete Line Item"));
        return;
    }
    const QString question = QStringLiteral("Are you sure you want to delete line item ") + lblItem->text() +
                             (check.scheduled ? QStringLiteral("? This Order has already been scheduled.")
                                              : QStringLiteral("?"));
    if (MsgBox(question, MsgButtons::YesNo, MsgIcon::None, QStringLiteral("Delete Confirmation")) != MsgResult::Yes)
        return;
    if (check.scheduled)
        txtRemovedRows->setText(QStringLiteral("TRUE"));

    // A line was saved exactly when the snapshot, kept in step with the
    // grid, has its row. What it holds reserved is what was saved, so the
    // snapshot's cells (not the grid's, which may carry unsaved edits) go to
    // the removed lines the save gives back.
    const bool saved = !orderID.isEmpty() && r <= snapshot.Rows();
    if (saved) {
        QStringList cells;
        for (int c = OrderLineCol::Row; c <= OrderLineCol::SeatsExt; ++c)
            cells << snapshot.TextMatrix(r - 1, c);
        if (removed.Cols() < cells.size())
            removed.setCols(int(cells.size()));
        removed.AddCells(cells);
    }

    // Close the gap: later lines move up one row and keep the numbers of
    // the rows they move to.
    g.setRedraw(false);
    for (int j = r; j < g.Rows() - 1; ++j) {
        for (int c = 0; c < g.Cols(); ++c)
            if (c != OrderLineCol::Row)
                g.setTextMatrix(j, c, g.TextMatrix(j + 1, c));
        if (!orderID.isEmpty() && j < snapshot.Rows())
            for (int c = 0; c < snapshot.Cols(); ++c)
                if (c != OrderLineCol::Row)
                    snapshot.setTextMatrix(j - 1, c, snapshot.TextMatrix(j, c));
    }
    g.RemoveItem(g.Rows() - 1);
    g.AutoSize(0, g.Cols() - 1);
    g.setRedraw(true);
    if (saved)
        snapshot.RemoveItem(snapshot.Rows() - 1);

    ClearLineFields();
    ClearRFIPanel();
    cmbItem->setFocus();
    UpdateTotals();
}

// ---- closing and deleting the order

void frmOrderEntry::btnCloseOrder2_Click()
{
    // Nothing is open to close on a new order.
    if (lblID->text().isEmpty())
        return;
    if (MsgBox(QStringLiteral("Are you sure you want to close this Order and leave original order quantities?"),
               MsgButtons::YesNo, MsgIcon::None, QStringLiteral("Close Order Confirmation")) != MsgResult::Yes)
        return;
    orders::CloseOrderLeaveQty(db(), lblID->text().toLongLong());
    unload();
}

void frmOrderEntry::btnDeleteOrder_Click()
{
    if (orders::AnyLineShipped(items())) {
        MsgBox(QString::fromLatin1(orders::DeleteShippedText), MsgButtons::OK, MsgIcon::None,
               QString::fromLatin1(orders::DeleteShippedTitle));
        return;
    }
    if (MsgBox(QStringLiteral("Are you sure you want ot Delete this Order? It cannot be undone."), MsgButtons::YesNo,
               MsgIcon::None, QStringLiteral("Delete Order Confirmation")) != MsgResult::Yes)
        return;
    if (!lblID->text().isEmpty() &&
        orders::DeleteOrder(db(), lblID->text().toLongLong()) == orders::DeleteOutcome::Shipped) {
        // Shipped from another workstation since the order was opened.
        MsgBox(QString::fromLatin1(orders::DeleteShippedText), MsgButtons::OK, MsgIcon::None,
               QString::fromLatin1(orders::DeleteShippedTitle));
        return;
    }
    ClearLineFields();
    ClearRFIPanel();
    ResetForNewOrder();
}

void frmOrderEntry::wireServicePanels()
{
    connect(&items(), &Grid::BeforeRowColChange, this,
            [this](int, int, int, int, bool& cancel) { vsfgItems_BeforeRowColChange(cancel); });
    connect(&items(), &Grid::AfterRowColChange, this, [this](int, int, int newRow, int) { PickLine(newRow); });
    connect(vsfgRFI->grid(), &Grid::AfterRowColChange, this, [this](int, int, int newRow, int) { vsfgRFI_RowPicked(newRow); });
    connect(vsfgNotes->grid(), &Grid::AfterRowColChange, this,
            [this](int, int, int newRow, int) { vsfgNotes_RowPicked(newRow); });
}

} // namespace oe
