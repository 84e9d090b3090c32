// The order screen's line editor (style choice, SKU load and pricing, add,
// change and kits), opening a saved order with its panels, and the lines
// that come from scanned batches, requisitions and the scan window.
#include "orders/forms/OrderEntryForm.h"

#include "app/MainMod.h"
#include "app/SignIn.h"
#include "items/forms/frmItemEntry.h"
#include "items/forms/frmItemLookup.h"
#include "orders/OrderLineEditing.h"
#include "orders/OrderLoaders.h"
#include "orders/OrderOpening.h"
#include "orders/forms/frmOrderEntryBCScan.h"
#include "runtime/Clock.h"
#include "runtime/Format.h"
#include "runtime/Messages.h"
#include "runtime/SharedProcs.h"
#include "runtime/WaitCursor.h"

#include <QAbstractSpinBox>

namespace oe {

using namespace orders;

namespace {

// Sentinel entry of the style list. Choosing it opens item entry instead of loading a SKU,
// insertLineSteps refuses to add it, and selectStyleNamed never matches it.
const QString AddNewItem = QStringLiteral("(Add New Item)");

// The hidden ID at the visible selection, as text; empty without one.
QString SelectedIdText(const IdCombo* c) { return c->ListIndex() < 0 ? QString() : QString::number(c->SelectedID()); }

// Empties the list, then adds each entry in the given order with its ID as the hidden value. An
// empty vector leaves the list empty.
void Refill(IdCombo* c, const std::vector<IdName>& entries)
{
    c->Clear();
    for (const IdName& e : entries)
        c->AddItem(e.Name, e.ID);
}

// A one-button message with no icon, used for every refusal and notice on this screen.
void ShowOk(const QString& text, const QString& title) { MsgBox(text, MsgButtons::OK, MsgIcon::None, title); }

// A text box gets a stored value as its text.
void SetText(QLineEdit* box, const QVariant& v) { box->setText(CStr(v)); }

// The screen's controls, as opposed to the frames, pages and the parts
// Qt builds inside a control.
bool isControl(QWidget* w)
{
    // lockClosedOrder uses this test to pick which widgets to disable. Labels, the tab widget and
    // GridView count as controls. Frames and other plain containers do not, so they stay enabled.
    return qobject_cast<QAbstractButton*>(w) || qobject_cast<QComboBox*>(w) || qobject_cast<QLineEdit*>(w) ||
           qobject_cast<QPlainTextEdit*>(w) || qobject_cast<QAbstractSpinBox*>(w) || qobject_cast<QLabel*>(w) ||
           qobject_cast<QTabWidget*>(w) || qobject_cast<GridView*>(w);
}

} // namespace

// ---- style choice and SKU load

void frmOrderEntry::cmbItem_Click()
{
    // Picking a style first resets the quantity to "0", drops the size and color choices and
    // blanks every per-line figure. No figure from the previous style survives, whichever branch
    // follows.
    txtQty->setText(QStringLiteral("0"));
    for (IdCombo* c : {cmbSize1, cmbSize2, cmbColor})
        c->setListIndex(-1);
    for (QLineEdit* b : std::initializer_list<QLineEdit*>{txtPriceEach, lblPriceExt, txtCubesEach, lblCubesExt,
                                                         txtSeatsEach, txtSeatsExt, txtWeightEach, lblWeightExt,
                                                         txtCostEach, txtCostExt, txtDescription, lblQtyAvail})
        b->clear();
    // The sentinel sets the from-order flag so item entry knows where it was opened from. It
    // returns before any list is refilled.
    if (cmbItem->Text() == AddNewItem) {
        MainMod::ItemEntryFromOrder = true;
        FormRegistry::instance().load<frmItemEntry>();
        return;
    }
    // With no style text, the size and color lists keep their entries but have no selection.
    if (cmbItem->Text().isEmpty())
        return;
    // The body, pillow and misc choices for the chosen style refill the two size lists and the
    // color list. LoadSkuDetails is then tried at once, but it loads nothing unless all six lists
    // it checks show text.
    const StyleChoices choices = StyleChoiceLists(db(), cmbItem->SelectedID());
    Refill(cmbSize1, choices.body);
    Refill(cmbSize2, choices.pillow);
    Refill(cmbColor, choices.misc);
    LoadSkuDetails();
}

void frmOrderEntry::LoadSkuDetails()
{
    // Style, both sizes, color, sale type and location must all show text. Any empty one returns
    // before the wait cursor, the totals flag or any box is touched.
    for (const ComboBox* c : {static_cast<ComboBox*>(cmbItem), static_cast<ComboBox*>(cmbSize1),
                              static_cast<ComboBox*>(cmbSize2), static_cast<ComboBox*>(cmbColor), cmbSalesType,
                              static_cast<ComboBox*>(cmbLocationOE)})
        if (c->Text().isEmpty())
            return;
    WaitCursor wait;
    // The flag is raised while the boxes are written and lowered before the single UpdateTotals at
    // the end.
    SuppressTotals = true;
    // With no customer selected, customer ID 0 is passed, so the SKU is looked up without customer
    // pricing.
    const auto sku = LoadSku(db(),
                             {cmbItem->SelectedID(), cmbSize1->SelectedID(), cmbSize2->SelectedID(),
                              cmbColor->SelectedID()},
                             cmbLocationOE->SelectedID(), cmbCustomer->ListIndex() < 0 ? 0 : cmbCustomer->SelectedID());
    // No SKU for this combination: only the message is shown. The boxes keep whatever they held,
    // and totals are still recomputed below.
    if (!sku) {
        ShowOk(QStringLiteral("This item has no Price defined for it. Please check your combination."),
               QStringLiteral("Invalid Combination"));
    } else {
        // An empty line number means a new line, so only then is the price filled in. A line being
        // changed keeps the price the user or the grid gave it. PriceForSaleType may return
        // nothing, which also leaves the box as it was.
        if (lblItem->text().isEmpty()) {
            if (const auto price = PriceForSaleType(cmbSalesType->Text(), sku->DistributorPrice, sku->WholesalePrice,
                                                    sku->RetailPrice, sku->CustomerRetailPrice, PriceLevelAmount))
                txtPriceEach->setText(*price);
        }
        SetText(txtCostEach, sku->LandedCost);
        SetText(txtWeightEach, sku->Weight);
        SetText(txtCubesEach, sku->Cubes);
        // A NULL seat count shows as "0" rather than whatever CStr makes of NULL.
        txtSeatsEach->setText(sku->SeatsEach.isNull() ? QStringLiteral("0") : CStr(sku->SeatsEach));
        // The description is only overwritten when the SKU carries one, so a typed description
        // survives a SKU without one.
        if (!CStr(sku->ItemDescription).isEmpty())
            SetText(txtDescription, sku->ItemDescription);
        lblQtyAvail->setText(CStr(sku->QtyAvail));
    }
    SuppressTotals = false;
    UpdateTotals();
}

void frmOrderEntry::btnAddItem_Click()
{
    MainMod::ItemEntryFromOrder = true;
    FormRegistry::instance().load<frmItemEntry>();
}

void frmOrderEntry::btnLookup_Click()
{
    // The flag tells the lookup it serves this screen. The hand-back lambda passes four keys in
    // order: style, body, pillow, misc. A shorter list gives empty strings through value(), and
    // SelectItemID then does nothing.
    MainMod::ItemLookupFromOrder = true;
    auto* lookup = FormRegistry::instance().load<frmItemLookup>();
    lookup->setHandBack(this, [this](const QStringList& keys) {
        SelectItemID(keys.value(0), keys.value(1), keys.value(2), keys.value(3));
    });
    // A chosen style is passed on so the lookup opens on it.
    if (!cmbItem->Text().isEmpty())
        lookup->LoadItem(cmbItem->Text());
}

void frmOrderEntry::SelectItemID(const QString& itemID, const QString& size1ID, const QString& size2ID,
                                 const QString& colorID)
{
    // All four IDs are required. If any is empty, nothing is selected and the focus stays where it
    // was.
    if (itemID.isEmpty() || size1ID.isEmpty() || size2ID.isEmpty() || colorID.isEmpty())
        return;
    // An ID the lists do not hold selects nothing there.
    cmbItem->SelectID(itemID.toLongLong());
    // Each list is selected after the style, since the style click refills the other three.
    cmbSize1->SelectID(size1ID.toLongLong());
    cmbSize2->SelectID(size2ID.toLongLong());
    cmbColor->SelectID(colorID.toLongLong());
    txtQty->setFocus();
}

void frmOrderEntry::cmbKit_Click()
{
    // With a sale type already chosen, picking a kit does nothing more here. The kit is only
    // expanded by insertLineSteps.
    if (!cmbSalesType->Text().isEmpty())
        return;
    ShowOk(QStringLiteral("You must select a sale type before adding items."), QStringLiteral("Select Sale Type"));
    // The sale type list is hidden; the focus goes to the customer, whose
    // choice sets the sale type.
    cmbCustomer->setFocus();
}

void frmOrderEntry::btnUpdateItemPricing_Click()
{
    // Anything but Yes leaves the grid untouched.
    if (MsgBox(QStringLiteral("Are you sure you want to update all Line Item Prices to current pricing for this Order? "
                              "This cannot be reversed."),
               MsgButtons::YesNo, MsgIcon::None, QStringLiteral("Update Confirmation")) != MsgResult::Yes)
        return;
    {
        // The grid's prices are rewritten in memory only. The message below tells the user the
        // order still has to be saved.
        WaitCursor wait;
        RepriceLines(db(), *vsfgItems->grid(), cmbCustomer->ListIndex() < 0 ? 0 : cmbCustomer->SelectedID(),
                     cmbSalesType->Text(), PriceLevelAmount);
        // Totals are recomputed inside the block, so the wait cursor is gone before the completion
        // message appears.
        UpdateTotals();
    }
    ShowOk(QStringLiteral("Prices have been updated. You must save the Order to complete."),
           QStringLiteral("Price Update Complete"));
}

void frmOrderEntry::btnUpdateCubesWeightSeats_Click()
{
    // Recomputes cubes, weight and seats on every grid line without asking, then the totals.
    WaitCursor wait;
    UpdateLineShippingFigures(db(), *vsfgItems->grid());
    UpdateTotals();
}

// ---- adding and changing a line

LineEditor frmOrderEntry::lineEditor() const
{
    // Copies the editor boxes as text into one value that the line checks and grid writers use.
    // Each ID is empty when its list has no selection, and an empty LineNumber marks a new line.
    LineEditor e;
    e.LineNumber = lblItem->text();
    e.Item = cmbItem->Text();
    e.BodyFabric = cmbSize1->Text();
    e.PillowFabric = cmbSize2->Text();
    e.Misc = cmbColor->Text();
    e.ItemID = SelectedIdText(cmbItem);
    e.Size1ID = SelectedIdText(cmbSize1);
    e.Size2ID = SelectedIdText(cmbSize2);
    e.ColorID = SelectedIdText(cmbColor);
    e.Qty = txtQty->text();
    e.Shipped = txtShipped->text();
    e.PriceEach = txtPriceEach->text();
    e.PriceExt = lblPriceExt->text();
    e.CubesEach = txtCubesEach->text();
    e.CubesExt = lblCubesExt->text();
    e.WeightEach = txtWeightEach->text();
    e.WeightExt = lblWeightExt->text();
    e.CostEach = txtCostEach->text();
    e.CostExt = txtCostExt->text();
    e.SeatsEach = txtSeatsEach->text();
    e.SeatsExt = txtSeatsExt->text();
    e.Description = txtDescription->text();
    return e;
}

// The button always allows a kit to expand. Only expandKit passes false.
void frmOrderEntry::btnInsert_Click() { insertLine(true); }


// The flag is forwarded so a line inserted during kit expansion can never expand a kit again.
void frmOrderEntry::insertLine(bool mayExpandKit)
{
    // Row 0 of the items grid is the header, so more than one row means at least one line. The
    // check runs even when the insert was refused, if earlier lines exist.
    insertLineSteps(mayExpandKit);
    // Whatever the outcome: once the order has lines its sale type stays.
    if (vsfgItems->grid()->Rows() > 1)
        cmbSalesType->setEnabled(false);
}

void frmOrderEntry::insertLineSteps(bool mayExpandKit)
{
    // The sentinel can still be the shown style, for example after item entry was opened from the
    // list.
    if (cmbItem->Text() == AddNewItem) {
        ShowOk(QStringLiteral("You must select an item to add."), QStringLiteral("Invalid Item"));
        return;
    }
    // An empty status counts as open, which covers a new unsaved order.
    const auto isOpen = [this] { return lblStatus->text().isEmpty() || lblStatus->text() == QLatin1String("Open"); };
    // A closed or void order is re-opened first, if the user agrees.
    if (!isOpen())
        ReopenOrder();
    // Checked again because ReopenOrder leaves the status unchanged when the user declines, and
    // then nothing is inserted.
    if (!isOpen())
        return;
    const LineEditor e = lineEditor();
    // A complete line is checked for bad values first. Any refusal text stops it with that text as
    // the message.
    if (IsCompleteLine(e)) {
        if (const QString refused = LineValueRefusal(e); !refused.isEmpty()) {
            ShowOk(refused, QStringLiteral("Invalid Qty"));
            return;
        }
        // No line number adds a row; a line number rewrites that row of the grid.
        if (e.LineNumber.isEmpty())
            addLine(e);
        else
            changeLine(e);
        return;
    }
    // A kit expands only when the line is incomplete, a kit is chosen and the quantity is a
    // non-zero number. For example, kit chosen with qty "2" and no style expands; qty "0" or "abc"
    // falls through to the message.
    if (mayExpandKit && !cmbKit->Text().isEmpty() && IsNumeric(txtQty->text()) && ToDouble(txtQty->text()) != 0) {
        expandKit();
        return;
    }
    ShowOk(QStringLiteral("You must enter Item, Quantity, and Price before inserting."),
           QStringLiteral("Not Enough Information"));
    // The focus is only moved while the form is enabled. Scan-driven inserts run while the scan
    // window holds the form disabled.
    if (isEnabled())
        cmbItem->setFocus();
}

void frmOrderEntry::addLine(const LineEditor& e)
{
    // The new row goes at the end. Every column is resized, the editor is emptied and the new row
    // is scrolled to the top.
    Grid& g = *vsfgItems->grid();
    AppendLine(g, e);
    g.AutoSize(0, g.Cols() - 1);
    ClearLineFields();
    if (isEnabled()) {
        cmbItem->setFocus();
        g.setTopRow(g.Rows() - 1);
    }
    UpdateTotals();
}

void frmOrderEntry::changeLine(const LineEditor& e)
{
    Grid& g = *vsfgItems->grid();
    // The line number doubles as the grid row index, since row 0 is the header.
    const int n = e.LineNumber.toInt();
    // Changing the style of an existing line, or ordering fewer than already shipped, is refused
    // before anything is written.
    switch (CheckLineChange(g, n, e)) {
    case LineChangeCheck::CannotChangeItem:
        ShowOk(QStringLiteral("You cannot change the item."), QStringLiteral("Cannot Change Item"));
        return;
    case LineChangeCheck::ShippedAbove:
        ShowOk(QStringLiteral("Quantity ordered can't be less than quantity shipped."),
               QStringLiteral("Cannot Change Item"));
        return;
    case LineChangeCheck::Ok: break;
    }
    // Only a saved order, one with an ID, has loads to check and schedule notes to write.
    const bool saved = !lblID->text().isEmpty();
    const qint64 orderId = lblID->text().toLongLong();
    // The load check runs only when the quantity text differs from the grid's.
    if (saved && e.Qty != g.TextMatrix(n, OrderLineCol::Qty)) {
        // Refused stops the change. Warn shows its message and the change still goes ahead.
        switch (CheckLoadQuantity(db(), orderId, n, ToDouble(e.Qty))) {
        case LoadQtyCheck::Refused:
            ShowOk(QStringLiteral("Reducing order quantity requires unshipped load quantity to first be reduced.  "
                                  "Contact shipment scheduling."),
                   QStringLiteral("Invalid Quantity"));
            return;
        case LoadQtyCheck::Warn:
            ShowOk(QStringLiteral("To ensure the new quantity is shipped, you must contact shipment scheduling with "
                                  "the new order quantity."),
                   QStringLiteral("Warning"));
            break;
        case LoadQtyCheck::Passes: break;
        }
    }
    // The schedule note is left only for a change that goes ahead.
    if (saved && ChangesProduction(g, n, e))
        AddScheduleEditNote(db(), orderId, n, MainMod::CurrentUserName, Clock::now());
    // The note must be written before WriteLine, because ChangesProduction compares the grid's
    // current row with the edited values. Writing the row first would hide the difference.
    lblStatus->setText(QStringLiteral("Open"));
    // Any accepted change marks the order Open again.
    WriteLine(g, n, e);
    g.AutoSize(0, g.Cols() - 1);
    g.setTopRow(n);
    ClearLineFields();
    if (isEnabled())
        cmbItem->setFocus();
    UpdateTotals();
}

bool frmOrderEntry::chooseSoleChoices()
{
    // A style sold in one SKU only takes it; otherwise the choices stay open.
    for (IdCombo* c : {cmbSize1, cmbSize2, cmbColor})
        if (c->ListCount() != 1)
            return false;
    // All three lists hold exactly one entry here, so index 0 is that entry. If any list has
    // another count, none of them is touched.
    for (IdCombo* c : {cmbSize1, cmbSize2, cmbColor})
        c->setListIndex(0);
    return true;
}

void frmOrderEntry::expandKit()
{
    // The kit quantity is converted to a whole number by CInt before use. Each style of the kit
    // gets that same quantity.
    const qint64 kitQty = CInt(ToDouble(txtQty->text()));
    const QString kit = cmbKit->Text();
    Grid& g = *vsfgItems->grid();
    // The styles come back from KitStyleIds by kit name.
    for (const qint64 style : KitStyleIds(db(), kit)) {
        // When AddToLastLine reports true, the style is not inserted as its own line.
        if (AddToLastLine(g, style, double(kitQty)))
            continue;
        cmbItem->SelectID(style);
        chooseSoleChoices();
        // Set on every pass because a successful add clears the quantity back to "0".
        txtQty->setText(QString::number(kitQty));
        // One level only: a kit style without one SKU of its own ends as an
        // incomplete line, never as the same kit again.
        insertLine(false);
    }
    // The kit choice is dropped once every style has been handled, even if some inserts were
    // refused.
    cmbKit->setListIndex(-1);
    UpdateTotals();
}

void frmOrderEntry::ClearLineFields()
{
    // Clearing the line number makes the next insert an add. The kit choice is left alone, unlike
    // btnClear_Click.
    lblItem->clear();
    for (IdCombo* c : {cmbItem, cmbSize1, cmbSize2, cmbColor})
        c->setListIndex(-1);
    txtQty->setText(QStringLiteral("0"));
    for (QLineEdit* b : std::initializer_list<QLineEdit*>{
             lblQtyAvail, txtShipped, txtDescription, txtPriceEach, lblPriceExt, txtCubesEach, lblCubesExt,
             txtSeatsEach, txtSeatsExt, txtWeightEach, lblWeightExt, txtCostEach, txtCostExt})
        b->clear();
    clearEdiLineAndRfi();
}

void frmOrderEntry::clearEdiLineAndRfi()
{
    // Empties the EDI line boxes and the RFI panel, whose grid is cut to zero rows.
    for (QLineEdit* b : std::initializer_list<QLineEdit*>{txtEDIPrice, txtEDIConsumerPartNo, txtEDIVendorPartNo,
                                                         txtEDIMFGPartNo, txtEDIUPCNumber, txtEDILineNo, txtEDIQty,
                                                         txtEDICustomerTag})
        b->clear();
    txtEDIDetails->clear();
    txtEDIAckNotesDetails->clear();
    lblRFIID->clear();
    lblRFICode->clear();
    chkRFIDoNotUse->setValue(0);
    vsfgRFI->grid()->setRows(0);
    lblRFINote->clear();
    // Gives the note label the palette of the RFI ID label, undoing any colour set on it.
    lblRFINote->setPalette(lblRFIID->palette());
}

void frmOrderEntry::btnClear_Click()
{
    lblItem->clear();
    // Unlike ClearLineFields, this also drops the kit choice and the credit notes. It leaves the
    // shipped box as it is.
    for (ComboBox* c : {static_cast<ComboBox*>(cmbItem), cmbKit, static_cast<ComboBox*>(cmbSize1),
                        static_cast<ComboBox*>(cmbSize2), static_cast<ComboBox*>(cmbColor)})
        c->setListIndex(-1);
    txtQty->setText(QStringLiteral("0"));
    for (QLineEdit* b : std::initializer_list<QLineEdit*>{lblQtyAvail, txtPriceEach, lblPriceExt, txtDescription,
                                                         txtCostEach, txtCostExt, txtCubesEach, lblCubesExt,
                                                         txtSeatsEach, txtSeatsExt, txtWeightEach, lblWeightExt})
        b->clear();
    txtCreditNotes->clear();
    clearEdiLineAndRfi();
    // lblItem was just cleared, so the EDI detail is loaded with an empty line number.
    LoadEDIDetail(lblID->text(), lblItem->text());
}

// ---- opening an order

bool frmOrderEntry::ShowOrder(Db& db, qint64 orderID)
{
    // Without view permission, the screen is not loaded and the caller gets false.
    if (!CheckPermission(db, QStringLiteral("Order Entry"), Refusal::ViewScreen))
        return false;
    FormRegistry::instance().load<frmOrderEntry>()->OpenOrder(orderID);
    return true;
}

void frmOrderEntry::OpenOrder(qint64 orderID)
{
    // Removed rows and the requisition link from any earlier order are reset before loading.
    txtRemovedRows->clear();
    RequisitionID = 0;
    Db& d = db();
    // If no header is found, the fields are left as they are, but the close button, notes and
    // loads below still run.
    if (const auto order = ReadOrderHeader(d, orderID)) {
        const Row& h = *order;
        // A direct-sale order has its checkbox locked; this method never unlocks it.
        if (toFlag(h.value("DirectSale")))
            chkDirectSale->setEnabled(false);
        // The ID goes into lblID before the grids and EDI header load, because they and
        // SnapshotOrderLines read it from there.
        lblID->setText(QString::number(orderID));
        loadHeader(h);
        loadDownPayment(d, orderID);
        RefreshGrid();
        LoadEDIHeader(lblID->text());
        // Copy mode takes the loaded order as a template, so it is neither locked nor snapshotted.
        if (MainMod::OrderCopyMode) {
            startCopy(orderID);
        } else {
            if (h.value("Status").toString() == QLatin1String("Closed"))
                lockClosedOrder();
            // Once anything has shipped, the customer, terms, sale type, dates and shipping fields
            // are locked.
            if (ShippedSum(*vsfgItems->grid()) > 0)
                for (QWidget* w : std::initializer_list<QWidget*>{
                         cmbCustomer, txtOrderNumber, cmbTerms, cmbSalesType, cmbSalesRep, dtOrderDate, txtShipDate,
                         dtReqShipDate, dtReqDeliveryDate, chkTaxable, txtFOB, txtPickupDelivery, txtETA})
                    w->setEnabled(false);
            SnapshotOrderLines();
        }
        // Freight is kept as stored, after the lines have loaded.
        keepStoredFreight(CStr(h.value("Freight")));
        UpdateTotals();
        if (vsfgItems->grid()->Rows() > 1)
            cmbSalesType->setEnabled(false);
    }
    // Runs whether or not the header was found. It only enables the button; it never disables it.
    if (!OrderIsOnLoad(d, orderID))
        btnCloseOrder->setEnabled(true);
    RefreshNotesGrid();
    RefreshLoadGrid();
}

void frmOrderEntry::loadHeader(const Row& h)
{
    // Each column: a NULL or empty value leaves the control as the customer
    // choice put it, unless the table of the order screen says otherwise.
    const auto has = [&h](const char* column) { return !CStr(h.value(QLatin1String(column))).isEmpty(); };
    const auto text = [&h](const char* column) { return CStr(h.value(QLatin1String(column))); };
    const auto id = [&h](const char* column) { return h.value(QLatin1String(column)).toLongLong(); };
    const auto textOrEmpty = [&](QLineEdit* box, const char* column) { box->setText(text(column)); };
    const auto entryOrNone = [&](ComboBox* list, const char* column) {
        if (has(column))
            list->setText(text(column));
        else
            list->setListIndex(-1);
    };

    if (has("CustomerID"))
        cmbCustomer->SelectID(id("CustomerID"));
    if (has("OrderNumber"))
        textOrEmpty(txtOrderNumber, "OrderNumber");
    if (has("TermsID"))
        cmbTerms->SelectID(id("TermsID"));
    if (has("SalesType"))
        cmbSalesType->setText(text("SalesType"));
    if (has("FOB"))
        textOrEmpty(txtFOB, "FOB");
    if (has("LocationID")) {
        cmbLocationOE->SelectID(id("LocationID"));
        txtLocationOE->setText(cmbLocationOE->Text());
        txtLocationID->setText(SelectedIdText(cmbLocationOE));
    }
    loadSalesRep(h);
    if (has("OrderDate"))
        dtOrderDate->setValue(toDate(h.value("OrderDate")));
    if (has("ShipMethod"))
        cmbShipMethod->setText(text("ShipMethod"));
    if (has("RequestedShipDate"))
        dtReqShipDate->setValue(toDate(h.value("RequestedShipDate")));
    if (has("RequestedDeliveryDate"))
        dtReqDeliveryDate->setValue(toDate(h.value("RequestedDeliveryDate")));
    if (has("ShipDate"))
        textOrEmpty(txtShipDate, "ShipDate");
    if (has("ETA"))
        textOrEmpty(txtETA, "ETA");
    // A missing status shows as Open.
    lblStatus->setText(has("Status") ? text("Status") : QStringLiteral("Open"));
    txtMemo->setPlainText(text("Memo"));
    for (const auto& [box, column] : std::initializer_list<std::pair<QLineEdit*, const char*>>{
             {txtBillTo, "BillTo"}, {txtBillAddress1, "BillToAddress1"}, {txtBillAddress2, "BillToAddress2"},
             {txtBillCity, "BillToCity"}})
        textOrEmpty(box, column);
    entryOrNone(cmbBillState, "BillToState");
    for (const auto& [box, column] : std::initializer_list<std::pair<QLineEdit*, const char*>>{
             {txtBillZip, "BillToZip"}, {txtBillContact, "BillToContact"}, {txtBillPhone1, "BillToPhone1"},
             {txtBillPhone2, "BillToPhone2"}, {txtBillCell, "BillToCell"}, {txtBillFax, "BillToFax"},
             {txtBillEmail, "BillToEmail"}, {txtShipTo, "ShipTo"}, {txtShipAddress1, "ShipToAddress1"},
             {txtShipAddress2, "ShipToAddress2"}, {txtShipCity, "ShipToCity"}})
        textOrEmpty(box, column);
    entryOrNone(cmbShipState, "ShipToState");
    for (const auto& [box, column] : std::initializer_list<std::pair<QLineEdit*, const char*>>{
             {txtShipZip, "ShipToZip"}, {txtShipContact, "ShipToContact"}, {txtShipPhone1, "ShipToPhone1"},
             {txtShipPhone2, "ShipToPhone2"}, {txtShipCell, "ShipToCell"}, {txtShipFax, "ShipToFax"},
             {txtShipEmail, "ShipToEmail"}, {txtFreight, "Freight"}, {txtTax, "Tax"}})
        textOrEmpty(box, column);
    txtMinOrderFee->setText(has("MinOrderFee") ? CStr(ToDouble(text("MinOrderFee"))) : QStringLiteral("0"));
    txtCCFee->setText(has("CCFee") ? CStr(ToDouble(text("CCFee"))) : QStringLiteral("0"));
    lblSubTotal->setText(has("SubTotal") ? text("SubTotal") : QStringLiteral("0"));
    textOrEmpty(txtMisc, "Miscellaneous");
    // The discount box is only written when there is a miscellaneous amount and DiscountFraction
    // returns a value. Otherwise it keeps its text.
    if (has("Miscellaneous"))
        if (const auto discount = DiscountFraction(txtMisc->text(), lblSubTotal->text()))
            txtDiscountPercent->setText(CStr(*discount));
    lblTotal->setText(has("Total") ? text("Total") : QStringLiteral("0"));
    textOrEmpty(txtPickupDelivery, "PickupDelivery");
    // OpenedAsAmpTab is only assigned when an app status exists; without one it keeps its earlier
    // value.
    if (has("AppStatus")) {
        cmbAppStatus->setText(text("AppStatus"));
        OpenedAsAmpTab = text("AppStatus") == QLatin1String("AmpTab");
    } else {
        cmbAppStatus->setListIndex(-1);
    }
    // Captured after the list is set, so it holds the text shown, which is empty when there is
    // none.
    OriginalAppStatus = cmbAppStatus->Text();
    entryOrNone(cmbFreightBilling, "FreightBilling");
    for (const auto& [box, column] : std::initializer_list<std::pair<QLineEdit*, const char*>>{
             {txtFBName, "FBName"}, {txtFBAddress1, "FBAddress1"}, {txtFBAddress2, "FBAddress2"},
             {txtFBCity, "FBCity"}})
        textOrEmpty(box, column);
    entryOrNone(cmbFBState, "FBState");
    textOrEmpty(txtFBZip, "FBZip");
    textOrEmpty(txtPlantTicket, "PlantTicket");
    if (has("PlantID"))
        cmbPlant->SelectID(id("PlantID"));
    else
        cmbPlant->setListIndex(-1);
    lblApprovedInfo->setText(ApprovedInfoText(h));
    txtCreditNotes->setPlainText(text("CreditNotes"));
    lblRequestedShipDateOriginal->setText(text("RequestedShipDateOrig"));
    lblRequestedDeliveryDateOriginal->setText(text("RequestedDeliveryDateOrig"));
}

void frmOrderEntry::loadSalesRep(const Row& h)
{
    // A NULL rep skips the search and falls through to the inactive entry, with ID 0.
    const QVariant repId = h.value("SalesRepID");
    for (int i = 0; !repId.isNull() && i < cmbSalesRep->ListCount(); ++i)
        if (cmbSalesRep->ItemID(i) == repId.toLongLong()) {
            cmbSalesRep->setEnabled(false);
            cmbSalesRep->setListIndex(i);
            return;
        }
    // A rep no longer among the active reps is shown as such.
    cmbSalesRep->setEnabled(true);
    cmbSalesRep->setListIndex(-1);
    // Each miss appends one "INACTIVE - " entry carrying the stored ID and selects it. The list is
    // left enabled so another rep can be picked.
    cmbSalesRep->AddItem(QStringLiteral("INACTIVE - ") + CStr(h.value("SalesRepName")), repId.toLongLong());
    cmbSalesRep->setListIndex(cmbSalesRep->ListCount() - 1);
}

void frmOrderEntry::loadDownPayment(Db& d, qint64 orderID)
{
    // Without a down payment, the payment boxes keep what they held.
    const auto payment = ReadDownPayment(d, orderID);
    if (!payment)
        return;
    SetText(txtDownPaymentID, payment->value("ID"));
    SetText(txtPayment, payment->value("Amount"));
    cmbPaymentType->setEditText(CStr(payment->value("PaymentMethod")));
    SetText(txtCheckNumber, payment->value("CheckNo"));
}

void frmOrderEntry::startCopy(qint64 orderID)
{
    // The source order's ID is kept aside. Clearing lblID makes the screen's order unsaved, so the
    // line snapshot and saved-order checks do not apply.
    OpenedOrderID = QString::number(orderID);
    lblID->clear();
    dtOrderDate->setValue(Clock::today());
    lblStatus->setText(QStringLiteral("Open"));
    Grid& g = *vsfgItems->grid();
    // Rows start at 1 to skip the header, so only real lines get shipped reset to 0.
    for (int r = 1; r < g.Rows(); ++r)
        g.setTextMatrix(r, OrderLineCol::Shipped, QStringLiteral("0"));
    // The copy is a new order: the copied order keeps its down payment and
    // its reservations at its location.
    for (QLineEdit* b : std::initializer_list<QLineEdit*>{txtDownPaymentID, txtPayment, txtCheckNumber, txtLocationOE,
                                                         txtLocationID})
        b->clear();
    cmbPaymentType->setEditText(QString());
}

void frmOrderEntry::lockClosedOrder()
{
    // Unnamed widgets and those whose names start with Label or Frame are skipped. Every other
    // control that isControl accepts is disabled.
    for (QWidget* w : findChildren<QWidget*>()) {
        const QString name = w->objectName();
        if (name.isEmpty() || name.startsWith(QLatin1String("Label")) || name.startsWith(QLatin1String("Frame")))
            continue;
        if (isControl(w))
            w->setEnabled(false);
    }
    // The reopen and exit buttons, the items grid and the info tabs are enabled again so the
    // closed order can still be read or reopened.
    for (QWidget* w : std::initializer_list<QWidget*>{btnOpenOrder, btnExit, vsfgItems, tbsInfo})
        w->setEnabled(true);
}

void frmOrderEntry::SnapshotOrderLines()
{
    // The deleted-lines grid is reset and the copy grid refilled from the database for the current
    // order ID.
    ResetSnapshot(*vsfgDeleteItems->grid());
    FillLineSnapshot(db(), *vsfgCopy->grid(), lblID->text());
}

void frmOrderEntry::RefreshLoadGrid() { FillLoadGrid(db(), *vsfgLoad->grid(), lblID->text()); }

void frmOrderEntry::RefreshNotesGrid() { FillNotesGrid(db(), *vsfgNotes->grid(), lblID->text()); }

// ---- scanned batches, requisitions, the scan window

void frmOrderEntry::btnLoadBCOrder_Click()
{
    // A customer is required before the batch window opens.
    if (cmbCustomer->Text().isEmpty()) {
        ShowOk(QStringLiteral("You must select a Customer before loading a BC scanned Order."),
               QStringLiteral("No Customer Selected"));
        return;
    }
    auto* w = FormRegistry::instance().load<frmBCOrd>();
    // When a batch is chosen, its number, date and sale type are stored first, because LoadBCOrd
    // reads them from the members.
    w->setTarget(this, [this](const ScannedBatch& b) {
        SetBCOrderLoaded(b.OrderNumber, b.OrderDate, b.SaleType);
        LoadBCOrd();
    });
    // The order screen is disabled while the batch window is open.
    setEnabled(false);
}

void frmOrderEntry::OpenScanWindow()
{
    auto* w = FormRegistry::instance().load<frmOrderEntryBCScan>();
    // Each scan fills the kit list or the style list plus any sole choices, then runs the normal
    // insert. A kit scan relies on the line being incomplete so that insertLineSteps reaches
    // expandKit.
    w->setTarget(this, [this](ScanCodeKind kind, const QString& name, const QString& qty) {
        if (kind == ScanCodeKind::Kit) {
            cmbKit->setText(name);
        } else {
            cmbItem->setText(name);
            chooseSoleChoices();
        }
        txtQty->setText(qty);
        btnInsert_Click();
    });
    setEnabled(false);
}

void frmOrderEntry::SetBCOrderLoaded(const QString& orderNumber, const QString& orderDate, const QString& saleType)
{
    BCOrderNumber = orderNumber;
    BCOrderDate = orderDate;
    BCSaleType = saleType;
}

// Takes the first entry whose text matches exactly, so case matters.
bool frmOrderEntry::selectStyleNamed(const QString& name)
{
    // Every style of the list counts; "(Add New Item)" is no style.
    for (int i = 0; i < cmbItem->ListCount(); ++i)
        if (cmbItem->List(i) != AddNewItem && cmbItem->List(i) == name) {
            cmbItem->setListIndex(i);
            return true;
        }
    return false;
}

void frmOrderEntry::LoadBCOrd()
{
    // The batch is found by the stored order number, date and sale type.
    const auto lines = ScannedBatchLines(db(), {BCOrderNumber, BCOrderDate, BCSaleType});
    if (!lines.empty()) {
        // The sale type and order number are set only when the batch has lines.
        cmbSalesType->setText(BCSaleType);
        txtOrderNumber->setText(BCOrderNumber);
        for (const ScannedLine& l : lines) {
            // A style missing from the list is reported and skipped; the remaining lines still
            // load.
            if (!selectStyleNamed(l.ItemName)) {
                ShowOk(QStringLiteral("Item: ") + l.ItemName + QStringLiteral(" not found in list."),
                       QStringLiteral("Item Not Found"));
                continue;
            }
            chooseSoleChoices();
            // Each line goes through btnInsert_Click, so it is subject to the same open-order and
            // value checks as a typed line.
            txtQty->setText(l.Qty);
            btnInsert_Click();
        }
    }
    UpdateTotals();
}

void frmOrderEntry::LoadRequisition(qint64 reqID)
{
    // An empty requisition returns at once, leaving the screen and RequisitionID unchanged.
    const auto rows = RequisitionRows(db(), reqID);
    if (rows.empty())
        return;
    // The header fields come from the first row; every row is then treated as a possible line.
    const Row& h = rows.front();
    const auto text = [&h](const char* column) { return CStr(h.value(QLatin1String(column))); };
    cmbCustomer->setText(text("Customer"));
    txtOrderNumber->setText(text("OrderNumber"));
    // Set before the lines are inserted, because lines are priced and checked with the sale type.
    cmbSalesType->setText(text("SalesType"));
    if (!h.isNull("ReqDelDate"))
        dtReqDeliveryDate->setValue(toDate(h.value("ReqDelDate")));
    cmbTerms->setText(text("Terms"));
    for (const auto& [box, column] : std::initializer_list<std::pair<QLineEdit*, const char*>>{
             {txtShipTo, "ShipTo"}, {txtShipAddress1, "ShipToAddress1"}, {txtShipAddress2, "ShipToAddress2"},
             {txtShipCity, "ShipToCity"}})
        box->setText(text(column));
    cmbShipState->setText(text("ShipToState"));
    for (const auto& [box, column] : std::initializer_list<std::pair<QLineEdit*, const char*>>{
             {txtShipZip, "ShipToZip"}, {txtShipContact, "ShipToContact"}, {txtShipPhone1, "ShipToPhone"},
             {txtShipFax, "ShipToFax"}, {txtBillTo, "BillTo"}, {txtBillAddress1, "BillToAddress1"},
             {txtBillAddress2, "BillToAddress2"}, {txtBillCity, "BillToCity"}})
        box->setText(text(column));
    cmbBillState->setText(text("BillToState"));
    for (const auto& [box, column] : std::initializer_list<std::pair<QLineEdit*, const char*>>{
             {txtBillZip, "BillToZip"}, {txtBillContact, "BillToContact"}, {txtBillPhone1, "BillToPhone"},
             {txtBillFax, "BillToFax"}})
        box->setText(text(column));
    txtMemo->setPlainText(text("Memo"));
    // The SalesRep column is used as a rep ID and only applied when it is not empty.
    if (!text("SalesRep").isEmpty())
        cmbSalesRep->SelectID(h.value("SalesRep").toLongLong());
    for (const Row& line : rows) {
        // Rows without an item name carry no line and are skipped.
        if (line.isNull("ItemName"))
            continue;
        selectStyleNamed(CStr(line.value("ItemName")));
        chooseSoleChoices();
        // The requisition's own price is put in the box before the insert.
        txtPriceEach->setText(CStr(line.value("PriceEach")));
        txtQty->setText(CStr(line.value("Quantity")));
        btnInsert_Click();
    }
    UpdateTotals();
    // The requisition is linked only after all its lines have been handled.
    RequisitionID = reqID;
}

} // namespace oe
