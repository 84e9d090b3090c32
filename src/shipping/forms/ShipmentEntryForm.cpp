/*
 * Builds and runs a shipment entry screen for one order: the constructor lays out the controls
 * that a ShipmentScreenLayout asks for, naming and registering each one so button() and
 * setControlsEnabled can reach it by name. Hidden text boxes carry screen state that other methods
 * test, such as "no" in txtNewShipment for a saved shipment, "True" in txtEdit and "yes" in
 * txtReversed. Choosing a customer lists open orders; filling an order loads its header, previous
 * billing and lines, then UpdateTotals recomputes the totals from the grid and rates. Saving
 * gathers the screen into a ShipmentInput for shipping::SaveShipment, then may print documents.
 * ClearShipmentScreen empties the screen between orders.
 */
#include "shipping/forms/ShipmentEntryForm.h"

#include "app/MainMod.h"
#include "app/SignIn.h"
#include "app/forms/Gui.h"
#include "documents/BusinessDocuments.h"
#include "runtime/Clock.h"
#include "runtime/Format.h"
#include "runtime/Messages.h"
#include "runtime/SharedProcs.h"
#include "orders/OrderStatus.h"
#include "shipping/ShipScanLog.h"
#include "shipping/ShipmentOrder.h"
#include "shipping/ShipmentEntryRules.h"
#include "shipping/ShipmentGrid.h"
#include "shipping/UnitLocator.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QPixmap>
#include <QSignalBlocker>
#include <QVBoxLayout>
#include <array>
#include <functional>
#include <memory>
#include <tuple>
#include <tuple>

namespace oe {

using namespace shipping;

namespace {

QLabel* caption(const QString& text, QWidget* parent)
{
    return new QLabel(text, parent);
}

// Selects the entry with the text; empty text selects none.
void selectText(ComboBox* list, const QString& text)
{
    if (text.isEmpty())
        list->setListIndex(-1);
    else
        list->setText(text);
}

} // namespace

// Sets the object name and appends the widget to controls_, returning the same pointer so a member
// can be created and registered in one assignment. Only widgets passed through here are seen by
// button() and setControlsEnabled; captions and group boxes are not.
template <class T> T* ShipmentEntryForm::named(T* w, const char* name)
{
    w->setObjectName(QString::fromLatin1(name));
    controls_.push_back(w);
    return w;
}

// The same registration without the template, for a widget that already exists.
void ShipmentEntryForm::registerControl(QWidget* w, const char* name)
{
    named(w, name);
}

// The layout decides which optional parts exist. cmbLoad is built only when Loads is set and
// chkMSOverride only when MaterialSurchargeOverride is set; otherwise they stay null. For this
// reason saveInput, UpdateTotals and ClearShipmentScreen test those pointers before use. ShowIds
// only decides whether the ID boxes are visible.
ShipmentEntryForm::ShipmentEntryForm(const ShipmentScreenLayout& layout, QWidget* parent) : Form(parent)
{
    setWindowTitle(layout.Caption);
    auto* root = new QVBoxLayout(this);

    // Top row.
    auto* top = topRow_ = new QHBoxLayout;
    top->addWidget(caption(QStringLiteral("Order ID:"), this));
    txtLoadOrderID = named(new TextBox(this), "txtLoadOrderID");
    top->addWidget(txtLoadOrderID);
    chkCS = named(new CheckBox(QStringLiteral("CS"), this), "chkCS");
    chkCS->setEnabled(false);
    top->addWidget(chkCS);
    chkShowInvoiceAmount = named(new CheckBox(QStringLiteral("Show Invoice Amount on BOL"), this), "chkShowInvoiceAmount");
    // Checked by default; printShipmentDocuments reads it to decide whether the bill of lading
    // shows the invoice amount.
    chkShowInvoiceAmount->setValue(1);
    top->addWidget(chkShowInvoiceAmount);
    top->addStretch();
    root->addLayout(top);

    // Order info, memo, notes and the addresses.
    auto* upper = new QHBoxLayout;
    auto* info = new QGroupBox(QStringLiteral("Order Info"), this);
    info->setObjectName(QStringLiteral("FrameOrderInfo"));
    auto* ig = new QGridLayout(info);
    int row = 0;
    // Puts the caption in column 0, the widget in column 1 and any second widget in column 2, then
    // moves the shared row counter on. Rows therefore follow the order of the put calls, and a
    // screen without a Load list moves the later rows up by one.
    const auto put = [&](const QString& label, QWidget* w, QWidget* w2 = nullptr) {
        ig->addWidget(caption(label, info), row, 0);
        ig->addWidget(w, row, 1);
        if (w2)
            ig->addWidget(w2, row, 2);
        ++row;
    };
    cmbCustomer = named(new IdCombo(info), "cmbCustomer");
    cmbOrder = named(new IdCombo(info), "cmbOrder");
    if (layout.Loads)
        cmbLoad = named(new IdCombo(info), "cmbLoad");
    txtOrderID = named(new TextBox(info), "txtOrderID");
    txtID = named(new TextBox(info), "txtID");
    dtDate = named(new DatePicker(info), "dtDate");
    cmbLocation = named(new IdCombo(info), "cmbLocation");
    cmbShipMethod = named(new ComboBox(info), "cmbShipMethod");
    cmbTerms = named(new IdCombo(info), "cmbTerms");
    txtTrackNumber = named(new TextBox(info), "txtTrackNumber");
    put(QStringLiteral("Customer"), cmbCustomer);
    put(QStringLiteral("Order Number"), cmbOrder);
    if (cmbLoad)
        put(QStringLiteral("Load"), cmbLoad);
    // The hidden boxes are still created and filled, because txtOrderID and txtID hold the order
    // and shipment that most methods read.
    if (layout.ShowIds) {
        put(QStringLiteral("Order ID"), txtOrderID);
        put(QStringLiteral("Shipment ID"), txtID);
    } else {
        txtOrderID->hide();
        txtID->hide();
    }
    put(QStringLiteral("Shipment Date"), dtDate);
    put(QStringLiteral("Ship From"), cmbLocation);
    put(QStringLiteral("Ship Via"), cmbShipMethod);
    put(QStringLiteral("Terms"), cmbTerms);
    put(QStringLiteral("Tracking #"), txtTrackNumber);
    for (ComboBox* c : {static_cast<ComboBox*>(cmbCustomer), static_cast<ComboBox*>(cmbOrder),
                        static_cast<ComboBox*>(cmbLocation), cmbShipMethod})
        c->setTypeAhead(true);
    upper->addWidget(info);

    auto* memoCol = new QVBoxLayout;
    auto* memoFrame = new QGroupBox(QStringLiteral("Memo"), this);
    memoFrame->setObjectName(QStringLiteral("FrameMemo"));
    txtMemo = named(new QPlainTextEdit(memoFrame), "txtMemo");
    (new QVBoxLayout(memoFrame))->addWidget(txtMemo);
    auto* notesFrame = new QGroupBox(QStringLiteral("Notes"), this);
    notesFrame->setObjectName(QStringLiteral("FrameNotes"));
    txtNotes = named(new QPlainTextEdit(notesFrame), "txtNotes");
    (new QVBoxLayout(notesFrame))->addWidget(txtNotes);
    memoCol->addWidget(memoFrame);
    memoCol->addWidget(notesFrame);
    upper->addLayout(memoCol);

    SSTab1 = named(new QTabWidget(this), "SSTab1");
    // An address tab: name, two lines, city, state and zip, named in that order.
    const auto addressTab = [&](const QString& title, const QString& toCaption, const std::array<const char*, 6>& names,
                                TextBox** boxes, ComboBox** state) {
        auto* tab = new QWidget(SSTab1);
        auto* g = new QGridLayout(tab);
        const QString captions[4] = {toCaption, QStringLiteral("Address 1"), QStringLiteral("Address 2"),
                                     QStringLiteral("City")};
        for (int i = 0; i < 4; ++i) {
            boxes[i] = named(new TextBox(tab), names[size_t(i)]);
            g->addWidget(caption(captions[i], tab), i, 0);
            g->addWidget(boxes[i], i, 1, 1, 2);
        }
        *state = named(new ComboBox(tab), names[4]);
        (*state)->setTypeAhead(true);
        boxes[4] = named(new TextBox(tab), names[5]);
        g->addWidget(caption(QStringLiteral("State/Zip"), tab), 4, 0);
        g->addWidget(*state, 4, 1);
        g->addWidget(boxes[4], 4, 2);
        SSTab1->addTab(tab, title);
        return g;
    };
    TextBox* ship[5];
    QGridLayout* sg = addressTab(layout.ShippingTabTitle, QStringLiteral("Ship To"),
                                 {"txtShipTo", "txtShipAddress1", "txtShipAddress2", "txtShipCity", "cmbShipState",
                                  "txtShipZip"},
                                 ship, &cmbShipState);
    txtShipTo = ship[0];
    txtShipAddress1 = ship[1];
    txtShipAddress2 = ship[2];
    txtShipCity = ship[3];
    txtShipZip = ship[4];
    // Widget 0 is the shipping tab, because it was added first.
    txtFOB = named(new TextBox(SSTab1->widget(0)), "txtFOB");
    sg->addWidget(caption(QStringLiteral("FOB"), SSTab1->widget(0)), 5, 0);
    sg->addWidget(txtFOB, 5, 1, 1, 2);
    TextBox* bill[5];
    addressTab(QStringLiteral("Billing Address"), QStringLiteral("Bill To"),
               {"txtBillTo", "txtBillAddress1", "txtBillAddress2", "txtBillCity", "cmbBillState", "txtBillZip"}, bill,
               &cmbBillState);
    txtBillTo = bill[0];
    txtBillAddress1 = bill[1];
    txtBillAddress2 = bill[2];
    txtBillCity = bill[3];
    txtBillZip = bill[4];
    upper->addWidget(SSTab1);
    root->addLayout(upper);

    // The lines and, beside them, the units, the locator's stock and picture.
    auto* selection = FrameShipmentSelection = new QGroupBox(QStringLiteral("Shipment Selection"), this);
    selection->setObjectName(QStringLiteral("FrameShipmentSelection"));
    auto* sl = new QHBoxLayout(selection);
    vsfgItems = named(new GridView(selection), "vsfgItems");
    // Columns are fixed at ShipCol::Count and there are no rows until RefreshGrid fills the lines.
    Items()->setCols(ShipCol::Count);
    Items()->setRows(0);
    sl->addWidget(vsfgItems, 1);
    // Hidden; it holds the snapshot that CreateCopyGrid takes and that CheckTypedShipQty compares
    // typed quantities against.
    vsfgItemsCopy = named(new GridView(selection), "vsfgItemsCopy");
    vsfgItemsCopy->hide();
    auto* side = new QVBoxLayout;
    side->addWidget(caption(QStringLiteral("Serial Numbers"), selection));
    vsfgSN = named(new GridView(selection), "vsfgSN");
    vsfgSN->grid()->setCols(1);
    vsfgSN->grid()->setFixedRows(0);
    vsfgSN->grid()->setRows(0);
    side->addWidget(vsfgSN);
    lblTotalScans = named(new QLabel(QStringLiteral("Total Scans: 0"), selection), "lblTotalScans");
    side->addWidget(lblTotalScans);
    side->addWidget(caption(QStringLiteral("Locations"), selection));
    vsfgLocations = named(new GridView(selection), "vsfgLocations");
    side->addWidget(vsfgLocations);
    ImageBox1 = named(new QLabel(selection), "ImageBox1");
    ImageBox1->hide();
    side->addWidget(ImageBox1);
    sl->addLayout(side);
    root->addWidget(selection, 1);

    // Totals.
    auto* totals = FrameTotals = new QGroupBox(this);
    totals->setObjectName(QStringLiteral("FrameTotals"));
    auto* tg = new QGridLayout(totals);
    const auto money = [&](const char* name) { return named(new MoneyBox(totals), name); };
    tg->addWidget(caption(QStringLiteral("Order Amt."), totals), 0, 1);
    tg->addWidget(caption(QStringLiteral("Prev. Billed"), totals), 0, 2);
    tg->addWidget(caption(QStringLiteral("This Bill"), totals), 0, 3);
    txtOrderFreight = money("txtOrderFreight");
    txtPrevFreight = money("txtPrevFreight");
    txtFreight = money("txtFreight");
    txtOrderMisc = money("txtOrderMisc");
    txtPrevMisc = money("txtPrevMisc");
    txtMisc = money("txtMisc");
    txtOrderCCFee = money("txtOrderCCFee");
    txtPrevCCFee = money("txtPrevCCFee");
    txtCCFee = money("txtCCFee");
    txtOrderMinOrder = money("txtOrderMinOrder");
    txtPrevMinOrder = money("txtPrevMinOrder");
    txtMinOrder = money("txtMinOrder");
    chkOverrideDiscount = named(new CheckBox(QStringLiteral("Override"), totals), "chkOverrideDiscount");
    // Each charge takes one row from 1 to 4: the order amount, the amount previously billed and
    // this bill go in columns 1 to 3, under the headers in row 0. The Override box sits beside the
    // Discount row, at row 2, column 4.
    const std::tuple<const char*, MoneyBox*, MoneyBox*, MoneyBox*> charges[] = {
        {"Freight", txtOrderFreight, txtPrevFreight, txtFreight},
        {"Discount", txtOrderMisc, txtPrevMisc, txtMisc},
        {"CC Fee", txtOrderCCFee, txtPrevCCFee, txtCCFee},
        {"Min Ord", txtOrderMinOrder, txtPrevMinOrder, txtMinOrder}};
    int tr = 1;
    for (const auto& [label, a, b, c] : charges) {
        tg->addWidget(caption(QString::fromLatin1(label), totals), tr, 0);
        tg->addWidget(a, tr, 1);
        tg->addWidget(b, tr, 2);
        tg->addWidget(c, tr, 3);
        ++tr;
    }
    tg->addWidget(chkOverrideDiscount, 2, 4);
    txtSubtotal = money("txtSubtotal");
    txtTax = money("txtTax");
    txtTotal = money("txtTotal");
    txtSurcharge = money("txtSurcharge");
    txtMaterialSurcharge = money("txtMaterialSurcharge");
    if (layout.MaterialSurchargeOverride)
        chkMSOverride = named(new CheckBox(QStringLiteral("MS Override"), totals), "chkMSOverride");
    txtCubes = named(new TextBox(totals), "txtCubes");
    txtWeight = named(new TextBox(totals), "txtWeight");
    txtSeats = named(new TextBox(totals), "txtSeats");
    txtSeats2 = named(new TextBox(totals), "txtSeats2");
    txtSMSeats = named(new TextBox(totals), "txtSMSeats");
    lblTotalPieces = named(new QLabel(totals), "lblTotalPieces");
    chkTaxable = named(new CheckBox(totals), "chkTaxable");
    chkTaxable->hide();
    txtTrailerNumber = named(new TextBox(totals), "txtTrailerNumber");
    txtSealNumber = named(new TextBox(totals), "txtSealNumber");
    txtTrailerWeight = named(new TextBox(totals), "txtTrailerWeight");
    const std::pair<const char*, QWidget*> singles[] = {
        {"Subtotal", txtSubtotal},   {"Tax %", txtTax},           {"Total", txtTotal},
        {"Tariff Sur.", txtSurcharge}, {"Material Sur.", txtMaterialSurcharge}, {"Cubes", txtCubes},
        {"Weight", txtWeight},       {"Seats", txtSeats},         {"Alt Seats", txtSeats2},
        {"SM Seats", txtSMSeats},    {"TL #:", txtTrailerNumber}, {"Seal #:", txtSealNumber},
        {"Trailer Wt:", txtTrailerWeight}};
    // The single boxes are laid out five to a column pair: item sr goes to row sr % 5, with its
    // caption in column 5 + 2 * (sr / 5) and the box just right of it. For example, "Seats" (sr 7)
    // lands in row 2 with the caption in column 7 and the box in column 8. The 13 items fill three
    // pairs, and the last pair holds three.
    int sr = 0;
    for (const auto& [label, w] : singles) {
        tg->addWidget(caption(QString::fromLatin1(label), totals), sr % 5, 5 + 2 * (sr / 5));
        tg->addWidget(w, sr % 5, 6 + 2 * (sr / 5));
        ++sr;
    }
    // Row 4, column 4 is beside the Min Ord row.
    if (chkMSOverride)
        tg->addWidget(chkMSOverride, 4, 4);
    tg->addWidget(caption(QStringLiteral("Pieces This Shipment:"), totals), 5, 0);
    tg->addWidget(lblTotalPieces, 5, 1);
    root->addWidget(totals);

    // Buttons.
    auto* buttons = new QHBoxLayout;
    const auto addButton = [&](const char* name, const QString& text) {
        auto* b = named(new QPushButton(text, this), name);
        buttons->addWidget(b);
        return b;
    };
    for (const auto& [name, text] : layout.Buttons)
        addButton(name, text);
    // Looked up by name after creation, so these pointers depend on the layout listing those
    // buttons.
    btnScan = this->button("btnScan");
    btnSave = this->button("btnSave");
    btnHold = this->button("btnHold");
    btnExit = this->button("btnExit");
    buttons->addStretch();
    root->addLayout(buttons);

    // Hidden holders.
    const auto holder = [&](const char* name) {
        auto* t = named(new TextBox(this), name);
        t->hide();
        return t;
    };
    txtNewShipment = holder("txtNewShipment");
    txtEdit = holder("txtEdit");
    txtOrderSource = holder("txtOrderSource");
    txtEDIDocs = holder("txtEDIDocs");
    txtLocation = holder("txtLocation");
    txtLocationID = holder("txtLocationID");
    txtRevision = holder("txtRevision");
    txtTotalCost = holder("txtTotalCost");
    txtReversed = holder("txtReversed");
    dtOrderDate = named(new DatePicker(this), "dtOrderDate");
    dtOrderDate->hide();

    // The cast gives the braced list a single element type, TextBox*.
    for (TextBox* b : {txtFOB, txtShipTo, static_cast<TextBox*>(txtFreight)})
        b->setSelectAllOnFocus(true);

    connect(cmbCustomer, &ComboBox::Click, this, [this] { RunAction([this] { cmbCustomer_Click(); }); });
    connect(cmbOrder, &ComboBox::Click, this, [this] { RunAction([this] { cmbOrder_Click(); }); });
    connect(btnExit, &QPushButton::clicked, this, [this] { unload(); });
    // A memo longer than 250 characters is refused with a message and cancel is set.
    onValidate(txtMemo, [this](bool& cancel) {
        if (txtMemo->toPlainText().size() > 250) {
            MsgBox(QStringLiteral("This field can only be up to 250 characters."), MsgButtons::OK, MsgIcon::None,
                   QStringLiteral("Too Much Data"));
            cancel = true;
        }
    });
    // Leaving freight or misc resets a non-number to "0", or recomputes the totals when the value
    // is a number.
    onValidate(txtFreight, [this](bool&) { moneyBoxLeft(txtFreight); });
    onValidate(txtMisc, [this](bool&) { moneyBoxLeft(txtMisc); });
    onValidate(txtMaterialSurcharge, [this](bool&) { UpdateTotals(); });
    // Moving to another line refreshes the locations grid and the picture for the new row.
    connect(Items(), &Grid::AfterRowColChange, this, [this](int r0, int c0, int r1, int c1) {
        RunAction([&] { vsfgItems_AfterRowColChange(r0, c0, r1, c1); });
    });
}


// Searches controls_ in creation order and returns the first control with that name. It returns
// null when no control has the name or when that control is not a QPushButton.
QPushButton* ShipmentEntryForm::button(const char* name) const
{
    for (QWidget* w : controls_)
        if (w->objectName() == QLatin1String(name))
            return qobject_cast<QPushButton*>(w);
    return nullptr;
}

// Has to run before an order can be chosen, since it fills the customer, state, location, ship
// method and terms lists. The frame is sized to 90% of the MDI area; for example, a 1200 by 800
// area gives a 1080 by 720 frame.
void ShipmentEntryForm::loadShipmentScreen()
{
    Db& d = db();
    SaveAsHeld = false;
    moveFrame(0, 0);
    if (QMdiArea* area = FormRegistry::instance().area(); area && frame())
        frame()->resize(int(area->width() * 0.9), int(area->height() * 0.9));
    for (QWidget* w : std::initializer_list<QWidget*>{txtOrderFreight, txtOrderMisc, txtPrevFreight, txtPrevMisc,
                                                      txtOrderCCFee, txtPrevCCFee, txtOrderMinOrder, txtPrevMinOrder,
                                                      txtSubtotal, txtTax, txtTotal, txtOrderID, txtCubes, txtWeight})
        w->setEnabled(false);
    dtDate->setValue(Clock::today());
    // Only customers whose Inactive is not 1 are listed. Each entry carries its ID, so SelectedID
    // and SelectID work by ID rather than by text.
    for (const Row& r : d.all(QStringLiteral("SELECT Name, ID FROM Customer WHERE Inactive <> 1 ORDER BY Name")))
        cmbCustomer->AddItem(r.value(0).toString(), r.value(1).toLongLong());
    for (const Row& r : d.all(QStringLiteral("SELECT State FROM State ORDER BY State"))) {
        cmbShipState->AddItem(r.value(0).toString());
        cmbBillState->AddItem(r.value(0).toString());
    }
    for (const Row& r : d.all(QStringLiteral("SELECT ID, Name FROM Location ORDER BY Name")))
        cmbLocation->AddItem(r.value(1).toString(), r.value(0).toLongLong());
    for (const Row& r : d.all(QStringLiteral("SELECT Name FROM ShipMethod ORDER BY Name")))
        cmbShipMethod->AddItem(r.value(0).toString());
    for (const Row& r : d.all(QStringLiteral("SELECT ID, Name FROM Term ORDER BY Name")))
        cmbTerms->AddItem(r.value(1).toString(), r.value(0).toLongLong());
    Items()->setRows(0);
}

// A control is skipped when the first five characters of its name start with any skip prefix. For
// example, "btnScan" is cut to "btnSc", which matches that prefix, and "FrameMemo" is cut to
// "Frame". A prefix longer than five characters therefore never matches anything.
void ShipmentEntryForm::setControlsEnabled(bool on, const QStringList& skip)
{
    for (QWidget* w : controls_) {
        const QString name = w->objectName();
        bool skipped = false;
        for (const QString& p : skip)
            skipped = skipped || name.left(5).startsWith(p);
        if (!skipped)
            w->setEnabled(on);
    }
}

// ---- the order

void ShipmentEntryForm::cmbCustomer_Click()
{
    // With a saved shipment shown, choosing a customer changes nothing. Otherwise the screen is
    // cleared and refilled with that customer's open orders, or left empty when no customer is
    // chosen.
    if (txtNewShipment->text() == QLatin1String("no"))
        return;
    ClearShipmentScreen();
    if (cmbCustomer->Text().isEmpty())
        return;
    for (const OrderListEntry& e : OpenOrdersOfCustomer(db(), cmbCustomer->SelectedID()))
        cmbOrder->AddItem(e.Text, e.ID);
}

// Returns false only for an order on hold, after the screen has been reset for the next order. It
// returns true without doing anything else when a saved shipment is shown or no order is chosen.
// The rates are zeroed first, so no early return leaves the previous order's rates behind.
bool ShipmentEntryForm::fillOrderOnScreen(const QString& orderId)
{
    DiscountRate = SurchargeRate = MaterialSurchargeRate = 0;
    Db& d = db();
    if (txtNewShipment->text() == QLatin1String("no") || cmbOrder->Text().isEmpty())
        return true;
    const qint64 id = WholeVal(orderId);
    const auto o = ReadOrderForShipment(d, id);
    if (o && IsOrderOnHold(o->AppStatus)) {
        MsgBox(QStringLiteral("This Order is on Hold, it cannot be shipped."), MsgButtons::OK, MsgIcon::None,
               QStringLiteral("Order on Hold"));
        resetForNextOrder();
        return false;
    }
    // When the order cannot be read, the header is left unchanged, but previous billing, this bill
    // and the lines are still refreshed for the ID.
    if (o) {
        txtOrderID->setText(orderId);
        OrderFreightBilling = o->FreightBilling;
        if (o->LocationID) {
            // The location holders are set only when the list contains that location.
            if (cmbLocation->SelectID(*o->LocationID)) {
                txtLocation->setText(cmbLocation->Text());
                txtLocationID->setText(QString::number(*o->LocationID));
            }
        }
        if (!o->FOB.isEmpty())
            txtFOB->setText(o->FOB);
        const std::pair<TextBox*, QString> address[] = {
            {txtShipTo, o->ShipTo},       {txtShipAddress1, o->ShipToAddress1}, {txtShipAddress2, o->ShipToAddress2},
            {txtShipCity, o->ShipToCity}, {txtShipZip, o->ShipToZip},          {txtBillTo, o->BillTo},
            {txtBillAddress1, o->BillToAddress1}, {txtBillAddress2, o->BillToAddress2},
            {txtBillCity, o->BillToCity}, {txtBillZip, o->BillToZip}};
        for (const auto& [box, value] : address)
            box->setText(value);
        selectText(cmbShipState, o->ShipToState);
        selectText(cmbBillState, o->BillToState);
        chkTaxable->setValue(o->Taxable ? 1 : 0);
        dtOrderDate->setValue(o->OrderDate);
        if (o->ShipMethod)
            selectText(cmbShipMethod, *o->ShipMethod);
        if (o->TermsID)
            cmbTerms->SelectID(*o->TermsID);
        txtOrderFreight->setText(o->Order.Freight);
        txtOrderMisc->setText(o->Order.Misc);
        txtOrderCCFee->setText(o->Order.CCFee);
        txtOrderMinOrder->setText(o->Order.MinOrder);
        if (!o->Memo.isEmpty())
            txtMemo->setPlainText(o->Memo);
        DiscountRate = o->DiscountRate;
        txtOrderSource->setText(o->OrderSource);
        txtEDIDocs->setText(o->EDIDocs);
        SurchargeRate = o->SurchargeRate;
        MaterialSurchargeRate = o->MaterialSurchargeRate;
    }
    // ThisBill derives each of the four charges of this bill from the order amount just shown and
    // the amount previously billed.
    const Charges previous = PreviousBilling(d, id);
    txtPrevFreight->setText(previous.Freight);
    txtPrevMisc->setText(previous.Misc);
    txtPrevCCFee->setText(previous.CCFee);
    txtPrevMinOrder->setText(previous.MinOrder);
    const Charges bill = ThisBill(
        {txtOrderFreight->text(), txtOrderMisc->text(), txtOrderCCFee->text(), txtOrderMinOrder->text()}, previous);
    txtFreight->setText(bill.Freight);
    txtMisc->setText(bill.Misc);
    txtCCFee->setText(bill.CCFee);
    txtMinOrder->setText(bill.MinOrder);
    RefreshGrid();
    UpdateTotals();
    return true;
}

// Returns the screen to waiting for an Order ID. Clearing txtNewShipment means the next customer
// or order choice fills the screen normally again.
void ShipmentEntryForm::resetForNextOrder()
{
    txtLoadOrderID->setText(QString());
    cmbCustomer->setListIndex(-1);
    ClearShipmentScreen();
    cmbOrder->setEnabled(true);
    cmbCustomer->setEnabled(true);
    txtNewShipment->setText(QString());
    txtLoadOrderID->setEnabled(true);
    if (txtLoadOrderID->isEnabled())
        txtLoadOrderID->setFocus();
}

// The typed text is logged before it is checked. When the order has a held shipment, openHeld gets
// that shipment and the order and the result is Held. Otherwise, selecting the order's customer
// and then the order gives Loaded. An unreadable ID, a customer or order missing from the lists,
// or any Failure thrown by the helpers all reach the same handler, which clears the screen and
// returns Refused.
ShipmentEntryForm::OrderBox
ShipmentEntryForm::takeOrderFromBox(const std::function<void(qint64 shipmentId, qint64 orderId)>& openHeld)
{
    Db& d = db();
    const QString typed = txtLoadOrderID->text();
    LogShipScan(d, kShipmentEntryOrderId, typed, QStringLiteral("Previous Order: ") + txtOrderID->text());
    OrderBox taken = OrderBox::Refused;
    try {
        const auto orderId = OrderIdFromBox(typed);
        if (!orderId)
            throw Failure(QStringLiteral("not an order ID"));
        if (const qint64 held = GetHeldShipmentID(d, *orderId)) {
            openHeld(held, *orderId);
            taken = OrderBox::Held;
        } else {
            // A new shipment of the order, whatever the screen showed.
            txtNewShipment->setText(QString());
            if (!cmbCustomer->SelectID(GetOrderCustomerID(d, *orderId)) || !cmbOrder->SelectID(*orderId))
                throw Failure(QStringLiteral("not an open order"));
            dtDate->setValue(Clock::today());
            taken = OrderBox::Loaded;
        }
    } catch (const Failure&) {
        MsgBox(QStringLiteral("This is not a valid Order."), MsgButtons::OK, MsgIcon::None,
               QStringLiteral("Invalid Order Entered"));
        txtLoadOrderID->setText(QString());
        cmbCustomer->setListIndex(-1);
        ClearShipmentScreen();
        return OrderBox::Refused;
    }
    return taken;
}

// Done after a save: besides the order reset, the Load list is re-enabled and the material
// surcharge and its override are set back to zero.
void ShipmentEntryForm::clearForNextOrder()
{
    resetForNextOrder();
    cmbLoad->setEnabled(true);
    txtMaterialSurcharge->setText(QStringLiteral("0"));
    chkMSOverride->setValue(0);
}

// Disables Save and sets SaveInProgress. The destructor undoes both, so any return or exception
// during the save restores the button.
ShipmentEntryForm::SaveRun::SaveRun(ShipmentEntryForm* f) : f_(f)
{
    f_->btnSave->setEnabled(false);
    f_->SaveInProgress = true;
}

ShipmentEntryForm::SaveRun::~SaveRun()
{
    f_->btnSave->setEnabled(true);
    f_->SaveInProgress = false;
}

// Null while another save is running, so a second click on Save during a save has no effect.
std::unique_ptr<ShipmentEntryForm::SaveRun> ShipmentEntryForm::beginSave()
{
    if (SaveInProgress)
        return nullptr;
    return std::make_unique<SaveRun>(this);
}

bool ShipmentEntryForm::askPrintReports()
{
    return MsgBox(QStringLiteral("Print Reports?"), MsgButtons::YesNo, MsgIcon::None, QStringLiteral("Print Reports"))
        == MsgResult::Yes;
}

bool ShipmentEntryForm::saveFieldsComplete()
{
    // More than one row means at least one line below row 0.
    if (!cmbCustomer->Text().isEmpty() && !cmbOrder->Text().isEmpty() && !cmbLocation->Text().isEmpty()
        && !cmbTerms->Text().isEmpty() && Items()->Rows() > 1)
        return true;
    MsgBox(QStringLiteral("Customer, Order, Ship From, Terms, and Shipment Quantities are required."), MsgButtons::OK,
           MsgIcon::None, QStringLiteral("Unable to Save"));
    return false;
}

// Writes the shipment with shipping::SaveShipment under Policy and shows the new ID in txtID; a
// failure from SaveShipment is not caught here. In edit mode the lines are reloaded and
// snapshotted again. The scan counts refresh last, read for the stored ID. The result is the ID
// and the list of documents that failed to print.
std::pair<QString, QStringList> ShipmentEntryForm::storeShipment(const ShipmentInput& in, bool print)
{
    const SaveOutcome out = shipping::SaveShipment(db(), in, Policy);
    const QString shipmentId = QString::number(out.ShipmentID);
    txtID->setText(shipmentId);
    Units()->setRows(0);
    if (txtEdit->text() == QLatin1String("True")) {
        RefreshGrid();
        CreateCopyGrid();
    }
    // The shipment is stored: a document that cannot print stops neither
    // the others nor the clearing of the screen.
    const QStringList notPrinted = print ? printShipmentDocuments(out.InvoiceID, shipmentId) : QStringList();
    UpdateShipQuantities();
    return {shipmentId, notPrinted};
}

// Locked only when an ID is shown, its stored record reports SentToAccounting, and the user lacks
// the named edit permission. When the stored record cannot be read, the shipment is treated as not
// locked.
bool ShipmentEntryForm::savedShipmentLocked()
{
    if (txtID->text().isEmpty())
        return false;
    const auto stored = ReadSavedShipment(db(), WholeVal(txtID->text()));
    return stored && stored->SentToAccounting()
        && !HasPermission(db(), QStringLiteral("Shipment Edit After Sent to Tavrin"));
}

bool ShipmentEntryForm::refusedAsLocked()
{
    if (!savedShipmentLocked())
        return false;
    MsgBox(QStringLiteral("This shipment's invoice was sent to Tavrin; you do not have permission to change it."),
           MsgButtons::OK, MsgIcon::Exclamation, QStringLiteral("Invalid Permission"));
    return true;
}

// Lists the open loads of the order, or none when there is no order ID. For EDI orders it returns
// true after locking every control except labels and frames, then re-enabling Exit, the Load list
// and the address tabs.
bool ShipmentEntryForm::listOrderLoads()
{
    cmbLoad->Clear();
    if (!txtOrderID->text().isEmpty())
        for (qint64 id : OpenLoadsOfOrder(db(), WholeVal(txtOrderID->text())))
            cmbLoad->AddItem(QString::number(id), id);
    if (txtOrderSource->text() != QLatin1String("EDI"))
        return false;
    setControlsEnabled(false, {QStringLiteral("Label"), QStringLiteral("Frame")});
    btnExit->setEnabled(true);
    cmbLoad->setEnabled(true);
    SSTab1->setEnabled(true);
    return true;
}

// When a load is stored or the shipment already has quantities, the selection is cleared so no
// load is chosen over them. A stored load that is no longer open is added to the list so it can
// still be shown. For example, with quantities and no stored load, the index stays -1 and
// chooseLoad is skipped.
void ShipmentEntryForm::takeUpSavedLoad(std::optional<qint64> storedLoad, bool withQuantities,
                                        const std::function<void()>& listLoads, const std::function<void()>& chooseLoad)
{
    {
        // Listed quietly: the load's quantities would replace the
        // shipment's own.
        const QSignalBlocker quiet(cmbLoad);
        listLoads();
        if (storedLoad || withQuantities)
            cmbLoad->setListIndex(-1);
        if (storedLoad) {
            bool listed = false;
            for (int i = 0; i < cmbLoad->ListCount(); ++i)
                listed = listed || cmbLoad->ItemID(i) == *storedLoad;
            if (!listed)
                cmbLoad->AddItem(QString::number(*storedLoad), *storedLoad);
        }
    }
    // Outside the blocker, so selecting the stored load signals as usual.
    if (storedLoad)
        cmbLoad->SelectID(*storedLoad);
    else if (cmbLoad->ListIndex() >= 0)
        chooseLoad();
}

bool ShipmentEntryForm::shipByScanOnly()
{
    // Only the exact text "Yes" turns ship-by-scan-only on.
    return MainMod::ShipByScanOnly == QLatin1String("Yes");
}

bool ShipmentEntryForm::orderChosenForScan()
{
    if (!cmbCustomer->Text().isEmpty() && !cmbOrder->Text().isEmpty())
        return true;
    MsgBox(QStringLiteral("You must select a Customer and Order before scanning."), MsgButtons::OK, MsgIcon::None,
           QStringLiteral("No Order Selected"));
    return false;
}

// CheckTypedShipQty classifies the edit. Ignored returns false without recomputing; Excess shows a
// warning and then recomputes the totals like any other accepted edit.
bool ShipmentEntryForm::shipQtyTyped(int row, int col)
{
    const TypedQty r = CheckTypedShipQty(*Items(), *ItemsCopy(), row, col);
    if (r == TypedQty::Ignored)
        return false;
    if (r == TypedQty::Excess)
        MsgBox(QStringLiteral("Quantity Shipped cannot be greater than Quantity Ordered."), MsgButtons::OK, MsgIcon::None,
               QStringLiteral("Excess Quantity Shipped"));
    UpdateTotals();
    return true;
}

// ---- a saved shipment

void ShipmentEntryForm::showSavedHeader(const SavedShipment& s, const QString& shipmentId)
{
    // Nothing of the screen's earlier shipment or order stays behind to be
    // saved with this one.
    ClearShipmentScreen();
    txtOrderSource->setText(s.OrderSource);
    txtEDIDocs->setText(s.EDIDocs);
    OrderFreightBilling = s.FreightBilling;
    // cmbCustomer_Click does nothing while txtNewShipment is "no", which showSavedShipmentLocked
    // sets before calling here.
    cmbCustomer->SelectID(s.CustomerID);
    {
        // The saved order is added as the only entry, with signals blocked, and selected as the
        // last one, so the order handler does not refill the screen from the order.
        const QSignalBlocker quiet(cmbOrder);
        cmbOrder->AddItem(OrderListText(s.OrderNumber, s.OrderDate), s.OrderID);
        cmbOrder->setListIndex(cmbOrder->ListCount() - 1);
    }
    txtOrderID->setText(QString::number(s.OrderID));
    if (s.LocationID && cmbLocation->SelectID(*s.LocationID)) {
        txtLocation->setText(cmbLocation->Text());
        txtLocationID->setText(QString::number(*s.LocationID));
    }
    dtDate->setValue(ReopenedShipDate(s, Clock::today()));
    txtID->setText(shipmentId);
    // A stored tax of zero shows as "0" and leaves the shipment untaxed; any other value marks it
    // taxable.
    txtTax->setText(s.Tax != 0 ? CStr(s.Tax) : QStringLiteral("0"));
    chkTaxable->setValue(s.Tax != 0 ? 1 : 0);
    if (!s.Revision.isEmpty())
        txtRevision->setText(s.Revision);
    txtTrackNumber->setText(s.TrackNumber);
    dtOrderDate->setValue(s.OrderDate);
    txtOrderFreight->setText(s.OrderFreight);
    txtOrderMisc->setText(s.OrderMisc);
    txtFreight->setText(s.Freight);
    txtCCFee->setText(s.CCFee);
    txtMinOrder->setText(s.MinOrderFee);
    if (!s.ShipMethod.isEmpty())
        cmbShipMethod->setText(s.ShipMethod);
    txtMisc->setText(s.Miscellaneous);
    const std::pair<TextBox*, QString> boxes[] = {
        {txtShipTo, s.ShipTo},         {txtShipAddress1, s.ShipToAddress1}, {txtShipAddress2, s.ShipToAddress2},
        {txtShipCity, s.ShipToCity},   {txtShipZip, s.ShipToZip},           {txtBillTo, s.BillTo},
        {txtBillAddress1, s.BillToAddress1}, {txtBillAddress2, s.BillToAddress2},
        {txtBillCity, s.BillToCity},   {txtBillZip, s.BillToZip},           {txtTrailerNumber, s.TrailerNumber},
        {txtSealNumber, s.SealNumber}, {txtTrailerWeight, s.TrailerWeight}, {txtSMSeats, s.SMSeats},
        {txtFOB, s.FOB}};
    for (const auto& [box, value] : boxes)
        box->setText(value);
    selectText(cmbShipState, s.ShipToState);
    selectText(cmbBillState, s.BillToState);
    // Terms are cleared when none were stored or the stored terms are not in the list.
    if (!s.TermsID || !cmbTerms->SelectID(*s.TermsID))
        cmbTerms->setListIndex(-1);
    DiscountRate = s.DiscountRate;
    txtNotes->setPlainText(s.Notes);
    txtMemo->setPlainText(s.Memo);
    SurchargeRate = s.SurchargeRate;
    MaterialSurchargeRate = s.MaterialSurchargeRate;
}

bool ShipmentEntryForm::showSavedLines(qint64 orderId, const QString& shipmentId)
{
    // Passing this shipment's ID to PreviousBilling gives the amounts billed by the order's other
    // shipments.
    const Charges previous = PreviousBilling(db(), orderId, ToWhole(ToDouble(shipmentId)));
    txtPrevFreight->setText(previous.Freight);
    txtPrevMisc->setText(previous.Misc);
    txtPrevCCFee->setText(previous.CCFee);
    txtPrevMinOrder->setText(previous.MinOrder);
    RefreshGrid();
    UpdateShipQuantities();
    LoadSNData();
    bool withQuantities = false;
    // A blank total shipped becomes "0". The result is true when any line ships a nonzero quantity
    // in this shipment.
    for (int r = 1; r < Items()->Rows(); ++r) {
        if (Items()->TextMatrix(r, ShipCol::TotalShipped).isEmpty())
            Items()->setTextMatrix(r, ShipCol::TotalShipped, QStringLiteral("0"));
        withQuantities = withQuantities || CellNumber(*Items(), r, ShipCol::ThisShipment) != 0;
    }
    UpdateTotals();
    return withQuantities;
}

// ---- the grid

void ShipmentEntryForm::RefreshGrid()
{
    // The CS box changes only when shipping::RefreshGrid returns a value.
    if (auto cs = shipping::RefreshGrid(db(), *Items(), txtOrderID->text()))
        chkCS->setValue(*cs ? 1 : 0);
}

void ShipmentEntryForm::CreateCopyGrid()
{
    shipping::CreateCopyGrid(*Items(), *ItemsCopy());
}

void ShipmentEntryForm::UpdateShipQuantities()
{
    // Counts the stored scans for the shipment in txtID and shows them; for example, 12 scans give
    // "Total Scans: 12".
    const double scans = shipping::UpdateShipQuantities(db(), *Items(), WholeVal(txtID->text()), chkCS->Value() != 0);
    lblTotalScans->setText(QStringLiteral("Total Scans: ") + CStr(scans));
}

void ShipmentEntryForm::LoadSNData()
{
    shipping::LoadSNData(db(), *vsfgSN->grid(), WholeVal(txtID->text()), chkCS->Value() != 0);
}

void ShipmentEntryForm::vsfgItems_AfterRowColChange(int, int, int newRow, int)
{
    Db& d = db();
    // The locations grid is filled for any row, even a negative one, before the row is checked.
    FillLocations(d, *Items(), newRow, *vsfgLocations->grid());
    if (newRow < 0)
        return;
    const auto picture = SkuPictureFile(d, SkuOfLine(*Items(), newRow));
    // Without a picture record the image is left as it is. An empty path or a file that will not
    // load hides the image.
    if (!picture)
        return;
    QPixmap pixmap;
    if (picture->isEmpty() || !pixmap.load(*picture)) {
        ImageBox1->hide();
        return;
    }
    // Scaled to fit 200 by 200 while keeping its shape; for example, an 800 by 400 picture shows
    // at 200 by 100.
    ImageBox1->setPixmap(pixmap.scaled(200, 200, Qt::KeepAspectRatio, Qt::SmoothTransformation));
    ImageBox1->show();
}

// ---- clearing

void ShipmentEntryForm::ClearShipmentScreen()
{
    // The customer selection and txtNewShipment are left for the caller to reset.
    SaveAsHeld = false;
    // A reversal belongs to the shipment cleared, not to the next one.
    txtReversed->setText(QString());
    chkOverrideDiscount->setValue(0);
    txtEdit->setText(QString());
    txtRevision->setText(QString());
    txtFOB->setText(QString());
    cmbOrder->Clear();
    if (cmbLoad)
        cmbLoad->Clear();
    dtDate->setValue(Clock::today());
    cmbLocation->setListIndex(-1);
    cmbShipMethod->setListIndex(-1);
    for (TextBox* t : {txtShipTo, txtShipAddress1, txtShipAddress2, txtShipCity, txtShipZip, txtBillTo, txtBillAddress1,
                       txtBillAddress2, txtBillCity, txtBillZip, txtID})
        t->setText(QString());
    cmbShipState->setListIndex(-1);
    cmbBillState->setListIndex(-1);
    for (MoneyBox* m : {txtOrderFreight, txtOrderMisc, txtPrevFreight, txtPrevMisc, txtFreight, txtMisc, txtSubtotal, txtTax,
                        txtMinOrder, txtPrevMinOrder, txtOrderMinOrder, txtCCFee, txtPrevCCFee, txtOrderCCFee, txtTotal})
        m->setText(QString());
    Items()->setRows(0);
    txtOrderID->setText(QString());
    txtTotalCost->setText(QString());
    cmbTerms->setListIndex(-1);
    lblTotalPieces->setText(QString());
    txtMemo->setPlainText(QString());
    for (TextBox* t : {txtTrailerNumber, txtSealNumber, txtTrailerWeight, txtCubes, txtWeight, txtSeats, txtSeats2,
                       txtSMSeats, txtOrderSource, txtEDIDocs})
        t->setText(QString());
    txtNotes->setPlainText(QString());
    vsfgSN->grid()->setRows(0);
}

// ---- totals

TotalsBoxes ShipmentEntryForm::totalsBoxes() const
{
    TotalsBoxes b;
    b.Freight = txtFreight->text();
    b.Misc = txtMisc->text();
    b.CCFee = txtCCFee->text();
    b.MinOrder = txtMinOrder->text();
    b.Surcharge = txtSurcharge->text();
    b.MaterialSurcharge = txtMaterialSurcharge->text();
    b.Tax = txtTax->text();
    b.Total = txtTotal->text();
    b.Subtotal = txtSubtotal->text();
    b.Cubes = txtCubes->text();
    b.Weight = txtWeight->text();
    b.Seats = txtSeats->text();
    b.Seats2 = txtSeats2->text();
    b.SMSeats = txtSMSeats->text();
    b.TotalCost = txtTotalCost->text();
    return b;
}

// Freight, CC fee, min order and SM seats are only read from the screen, never written back, so
// what the user typed in them stays.
void ShipmentEntryForm::showTotals(const TotalsBoxes& b)
{
    txtMisc->setText(b.Misc);
    txtSurcharge->setText(b.Surcharge);
    txtMaterialSurcharge->setText(b.MaterialSurcharge);
    txtTax->setText(b.Tax);
    txtTotal->setText(b.Total);
    txtSubtotal->setText(b.Subtotal);
    txtCubes->setText(b.Cubes);
    txtWeight->setText(b.Weight);
    txtSeats->setText(b.Seats);
    txtSeats2->setText(b.Seats2);
    txtTotalCost->setText(b.TotalCost);
    lblTotalPieces->setText(QString::number(b.Pieces));
}

// The rates come from the order or the saved shipment, plus the override, taxable and date
// controls, the global tax rate and the policy's freight offset. When chkMSOverride does not
// exist, the material surcharge override counts as off.
void ShipmentEntryForm::UpdateTotals()
{
    TotalsBoxes b = totalsBoxes();
    TotalsRates r;
    r.DiscountRate = DiscountRate;
    r.SurchargeRate = SurchargeRate;
    r.MaterialSurchargeRate = MaterialSurchargeRate;
    r.OverrideDiscount = chkOverrideDiscount->Value() != 0;
    r.MaterialSurchargeOverride = chkMSOverride && chkMSOverride->Value() != 0;
    r.Taxable = chkTaxable->Value() != 0;
    r.ShipDate = dtDate->Value();
    r.TaxRate = MainMod::TaxRate;
    r.FreightOffset = Policy.FreightOffset;
    shipping::UpdateTotals(*Items(), b, r);
    showTotals(b);
}

void ShipmentEntryForm::moneyBoxLeft(MoneyBox* box)
{
    // A non-number is reset to "0" with a message and the totals are not recomputed.
    if (!IsNumeric(box->text())) {
        box->setText(QStringLiteral("0"));
        MsgBox(QStringLiteral("You can only enter currency amounts in this field."), MsgButtons::OK, MsgIcon::None,
               QStringLiteral("Invalid Entry"));
        return;
    }
    UpdateTotals();
}

void ShipmentEntryForm::ApplyZoneFreight()
{
    ZoneFreightInput in;
    // The customer ID is 0 when none is chosen. Freight changes only when ZoneFreight returns a
    // value.
    in.CustomerID = cmbCustomer->Text().isEmpty() ? 0 : cmbCustomer->SelectedID();
    in.SMSeats = txtSMSeats->text();
    in.Seats2 = txtSeats2->text();
    in.FreightBilling = OrderFreightBilling;
    in.ShipMethod = cmbShipMethod->Text();
    in.ShipState = cmbShipState->Text();
    in.FuelSurchargeRate = MainMod::FuelSurchargeRate;
    if (const auto freight = ZoneFreight(db(), in)) {
        txtFreight->setText(CStr(*freight));
        UpdateTotals();
    }
}

// ---- saving

ShipmentInput ShipmentEntryForm::saveInput() const
{
    ShipmentInput in;
    in.ShipmentID = WholeVal(txtID->text());
    in.OrderID = WholeVal(txtOrderID->text());
    in.CustomerID = cmbCustomer->SelectedID();
    in.LocationID = cmbLocation->SelectedID();
    // LoadID and TermsID are set only when a load or terms is chosen. Held comes from SaveAsHeld
    // and EditMode from "True" in txtEdit.
    if (cmbLoad && !cmbLoad->Text().isEmpty())
        in.LoadID = cmbLoad->SelectedID();
    in.ShipDate = dtDate->Value();
    in.Held = SaveAsHeld;
    in.EditMode = txtEdit->text() == QLatin1String("True");
    in.FOB = txtFOB->text();
    in.ShipMethod = cmbShipMethod->Text();
    in.TrackNumber = txtTrackNumber->text();
    in.TrailerNumber = txtTrailerNumber->text();
    in.SealNumber = txtSealNumber->text();
    in.TrailerWeight = txtTrailerWeight->text();
    in.ShipTo = txtShipTo->text();
    in.ShipToAddress1 = txtShipAddress1->text();
    in.ShipToAddress2 = txtShipAddress2->text();
    in.ShipToCity = txtShipCity->text();
    in.ShipToState = cmbShipState->Text();
    in.ShipToZip = txtShipZip->text();
    in.BillTo = txtBillTo->text();
    in.BillToAddress1 = txtBillAddress1->text();
    in.BillToAddress2 = txtBillAddress2->text();
    in.BillToCity = txtBillCity->text();
    in.BillToState = cmbBillState->Text();
    in.BillToZip = txtBillZip->text();
    in.Memo = txtMemo->toPlainText();
    in.Notes = txtNotes->toPlainText();
    in.Freight = txtFreight->text();
    in.Misc = txtMisc->text();
    in.MinOrder = txtMinOrder->text();
    in.CCFee = txtCCFee->text();
    in.Tax = txtTax->text();
    in.Subtotal = txtSubtotal->text();
    in.Total = txtTotal->text();
    in.Cubes = txtCubes->text();
    in.Weight = txtWeight->text();
    in.TotalCost = txtTotalCost->text();
    in.SMSeats = txtSMSeats->text();
    in.Surcharge = txtSurcharge->text();
    in.MaterialSurcharge = txtMaterialSurcharge->text();
    in.Revision = txtRevision->text();
    if (!cmbTerms->Text().isEmpty())
        in.TermsID = cmbTerms->SelectedID();
    in.OrderSource = txtOrderSource->text();
    in.EDIDocs = txtEDIDocs->text();
    in.Lines = LinesFromGrid(*Items());
    return in;
}

QStringList ShipmentEntryForm::printShipmentDocuments(qint64 invoiceId, const QString& shipmentId)
{
    QStringList notPrinted;
    const bool showAmount = chkShowInvoiceAmount->Value() != 0;
    // Each document prints in its own try. A Failure is recorded under the document's name and the
    // next document still prints; other exception types are not caught here.
    const std::pair<QString, std::function<void()>> prints[] = {
        {QStringLiteral("Invoice"),
         [&] { documents::PrintInvoice(db(), QString::number(invoiceId), false, MainMod::InvoicePrintQty, false); }},
        {QStringLiteral("Packing Slip"),
         [&] { documents::PrintPackingSlip(db(), shipmentId, false, MainMod::PackingSlipPrintQty, false); }},
        {QStringLiteral("Bill of Lading"),
         [&] { documents::PrintBOL(db(), shipmentId, false, MainMod::PackingSlipPrintQty, showAmount); }}};
    for (const auto& [name, printIt] : prints) {
        try {
            printIt();
        } catch (const Failure& f) {
            notPrinted << name + QStringLiteral(": ") + f.text();
        }
    }
    return notPrinted;
}

void ShipmentEntryForm::tellNotPrinted(const QStringList& notPrinted, const QString& shipmentId)
{
    // Nothing is shown when every document printed. Each failure appears on its own line after the
    // saved shipment's ID.
    if (!notPrinted.isEmpty())
        MsgBox(QStringLiteral("Shipment %1 was saved, but these documents were not printed:\r\n").arg(shipmentId)
                   + notPrinted.join(QStringLiteral("\r\n")),
               MsgButtons::OK, MsgIcon::Exclamation, QStringLiteral("Print Reports"));
}

} // namespace oe
