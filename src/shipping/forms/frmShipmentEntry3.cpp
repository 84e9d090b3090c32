#include "shipping/forms/frmShipmentEntry3.h"

#include "app/MainMod.h"
#include "app/SignIn.h"
#include "app/forms/Gui.h"
#include "documents/BusinessDocuments.h"
#include "runtime/Clock.h"
#include "runtime/Format.h"
#include "runtime/Messages.h"
#include "runtime/SharedProcs.h"
#include "shipping/ShipmentGrid.h"
#include "shipping/ShipmentOrder.h"

#include <QGridLayout>
#include <array>
#include <tuple>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QScopeGuard>
#include <QVBoxLayout>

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

template <class T> T* frmShipmentEntry3::named(T* w, const char* name)
{
    w->setObjectName(QString::fromLatin1(name));
    controls_.push_back(w);
    return w;
}

frmShipmentEntry3::frmShipmentEntry3(QWidget* parent) : Form(parent)
{
    setWindowTitle(QStringLiteral("Shipment Entry - NEW"));
    auto* root = new QVBoxLayout(this);

    // Top row.
    auto* top = new QHBoxLayout;
    top->addWidget(caption(QStringLiteral("Order ID:"), this));
    txtLoadOrderID = named(new TextBox(this), "txtLoadOrderID");
    top->addWidget(txtLoadOrderID);
    chkCS = named(new CheckBox(QStringLiteral("CS"), this), "chkCS");
    chkCS->setEnabled(false);
    top->addWidget(chkCS);
    chkShowInvoiceAmount = named(new CheckBox(QStringLiteral("Show Invoice Amount on BOL"), this), "chkShowInvoiceAmount");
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
    const auto put = [&](const QString& label, QWidget* w, QWidget* w2 = nullptr) {
        ig->addWidget(caption(label, info), row, 0);
        ig->addWidget(w, row, 1);
        if (w2)
            ig->addWidget(w2, row, 2);
        ++row;
    };
    cmbCustomer = named(new IdCombo(info), "cmbCustomer");
    cmbOrder = named(new IdCombo(info), "cmbOrder");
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
    put(QStringLiteral("Load"), cmbLoad);
    put(QStringLiteral("Order ID"), txtOrderID);
    put(QStringLiteral("Shipment ID"), txtID);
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
    QGridLayout* sg = addressTab(QStringLiteral(" Shipping Address"), QStringLiteral("Ship To"),
                                 {"txtShipTo", "txtShipAddress1", "txtShipAddress2", "txtShipCity", "cmbShipState",
                                  "txtShipZip"},
                                 ship, &cmbShipState);
    txtShipTo = ship[0];
    txtShipAddress1 = ship[1];
    txtShipAddress2 = ship[2];
    txtShipCity = ship[3];
    txtShipZip = ship[4];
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
    auto* selection = new QGroupBox(QStringLiteral("Shipment Selection"), this);
    selection->setObjectName(QStringLiteral("FrameShipmentSelection"));
    auto* sl = new QHBoxLayout(selection);
    vsfgItems = named(new GridView(selection), "vsfgItems");
    Items()->setCols(ShipCol::Count);
    Items()->setRows(0);
    sl->addWidget(vsfgItems, 1);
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
    auto* totals = new QGroupBox(this);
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
    int sr = 0;
    for (const auto& [label, w] : singles) {
        tg->addWidget(caption(QString::fromLatin1(label), totals), sr % 5, 5 + 2 * (sr / 5));
        tg->addWidget(w, sr % 5, 6 + 2 * (sr / 5));
        ++sr;
    }
    tg->addWidget(chkMSOverride, 4, 4);
    tg->addWidget(caption(QStringLiteral("Pieces This Shipment:"), totals), 5, 0);
    tg->addWidget(lblTotalPieces, 5, 1);
    root->addWidget(totals);

    // Buttons.
    auto* buttons = new QHBoxLayout;
    const auto button = [&](const char* name, const QString& text) {
        auto* b = named(new QPushButton(text, this), name);
        buttons->addWidget(b);
        return b;
    };
    btnScan = button("btnScan", QStringLiteral("BC Scan"));
    btnScanRemove = button("btnScanRemove", QStringLiteral("BC Scan Remove"));
    btnClear = button("btnClear", QStringLiteral("Clear"));
    btnEdit = button("btnEdit", QStringLiteral("Edit"));
    btnEdit->setEnabled(false);
    btnSave = button("btnSave", QStringLiteral("Save && New"));
    btnHold = button("btnHold", QStringLiteral("Hold"));
    btnExit = button("btnExit", QStringLiteral("Exit"));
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
    dtOrderDate = named(new DatePicker(this), "dtOrderDate");
    dtOrderDate->hide();

    for (TextBox* b : {txtFOB, txtShipTo, static_cast<TextBox*>(txtFreight)})
        b->setSelectAllOnFocus(true);

    connect(cmbCustomer, &ComboBox::Click, this, [this] { RunAction([this] { cmbCustomer_Click(); }); });
    connect(cmbOrder, &ComboBox::Click, this, [this] { RunAction([this] { cmbOrder_Click(); }); });
    connect(cmbLoad, &ComboBox::Click, this, [this] { RunAction([this] { cmbLoad_Click(); }); });
    connect(btnScan, &QPushButton::clicked, this, [this] { RunAction([this] { btnScan_Click(); }); });
    connect(btnClear, &QPushButton::clicked, this, [this] { RunAction([this] { btnClear_Click(); }); });
    connect(btnSave, &QPushButton::clicked, this, [this] {
        RunAction([this] {
            SaveAsHeld = false;
            btnSave_Click();
        });
    });
    connect(btnHold, &QPushButton::clicked, this, [this] { RunAction([this] { btnHold_Click(); }); });
    connect(btnExit, &QPushButton::clicked, this, [this] { unload(); });
    onValidate(txtMemo, [this](bool& cancel) {
        if (txtMemo->toPlainText().size() > 250) {
            MsgBox(QStringLiteral("This field can only be up to 250 characters."), MsgButtons::OK, MsgIcon::None,
                   QStringLiteral("Too Much Data"));
            cancel = true;
        }
    });
    onValidate(txtFreight, [this](bool&) { moneyBoxLeft(txtFreight); });
    onValidate(txtMisc, [this](bool&) { moneyBoxLeft(txtMisc); });
    onValidate(txtMaterialSurcharge, [this](bool&) { UpdateTotals(); });
    connectShipmentTools();
}

void frmShipmentEntry3::Form_Load()
{
    MainMod::AutoSaveShipmentOnScan = QStringLiteral("No");
    Db& d = db();
    CanEditShipQty = HasPermission(d, QStringLiteral("Shipment Entry - Edit Ship Quantity"));
    ShipmentChanged = false;
    SaveAsHeld = false;
    moveFrame(0, 0);
    if (QMdiArea* area = FormRegistry::instance().area(); area && frame())
        frame()->resize(int(area->width() * 0.9), int(area->height() * 0.9));
    for (QWidget* w : std::initializer_list<QWidget*>{txtOrderFreight, txtOrderMisc, txtPrevFreight, txtPrevMisc,
                                                      txtOrderCCFee, txtPrevCCFee, txtOrderMinOrder, txtPrevMinOrder,
                                                      txtSubtotal, txtTax, txtTotal, txtOrderID, txtCubes, txtWeight})
        w->setEnabled(false);
    dtDate->setValue(Clock::today());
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

bool frmShipmentEntry3::queryUnload()
{
    if (!ShipmentChanged)
        return true;
    return MsgBox(QStringLiteral("This shipment has not been saved, are you sure you want to exit?"), MsgButtons::YesNo,
                  MsgIcon::None, QStringLiteral("Exit Confirmation"))
        == MsgResult::Yes;
}

frmShipmentEntry3* frmShipmentEntry3::ShipOrder(qint64 orderId)
{
    auto* f = FormRegistry::instance().load<frmShipmentEntry3>();
    const QVariant customer = db().scalar(QStringLiteral("SELECT CustomerID FROM Orders WHERE ID = :o"), {{":o", orderId}});
    if (f->cmbCustomer->SelectID(customer.toLongLong()))
        f->cmbOrder->SelectID(orderId);
    return f;
}

void frmShipmentEntry3::setControlsEnabled(bool on, const QStringList& skip)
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

void frmShipmentEntry3::cmbCustomer_Click()
{
    if (txtNewShipment->text() == QLatin1String("no"))
        return;
    ClearShipmentScreen();
    if (cmbCustomer->Text().isEmpty())
        return;
    for (const OrderListEntry& e : OpenOrdersOfCustomer(db(), cmbCustomer->SelectedID()))
        cmbOrder->AddItem(e.Text, e.ID);
}

void frmShipmentEntry3::cmbOrder_Click()
{
    if (cmbOrder->ListIndex() < 0)
        return;
    txtOrderID->setText(QString::number(cmbOrder->SelectedID()));
    FillOrder(txtOrderID->text());
    dtDate->setValue(Clock::today());
}

void frmShipmentEntry3::FillOrder(const QString& orderId)
{
    DiscountRate = SurchargeRate = MaterialSurchargeRate = 0;
    Db& d = db();
    if (txtNewShipment->text() != QLatin1String("no") && !cmbOrder->Text().isEmpty()) {
        const qint64 id = WholeVal(orderId);
        const auto o = ReadOrderForShipment(d, id);
        if (o && IsOrderOnHold(o->AppStatus)) {
            MsgBox(QStringLiteral("This Order is on Hold, it cannot be shipped."), MsgButtons::OK, MsgIcon::None,
                   QStringLiteral("Order on Hold"));
            resetForNextOrder();
            return;
        }
        if (o) {
            txtOrderID->setText(orderId);
            OrderFreightBilling = o->FreightBilling;
            if (o->LocationID) {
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
        const Charges previous = PreviousBilling(d, id);
        txtPrevFreight->setText(previous.Freight);
        txtPrevMisc->setText(previous.Misc);
        txtPrevCCFee->setText(previous.CCFee);
        txtPrevMinOrder->setText(previous.MinOrder);
        const Charges bill = ThisBill({txtOrderFreight->text(), txtOrderMisc->text(), txtOrderCCFee->text(),
                                       txtOrderMinOrder->text()},
                                      previous);
        txtFreight->setText(bill.Freight);
        txtMisc->setText(bill.Misc);
        txtCCFee->setText(bill.CCFee);
        txtMinOrder->setText(bill.MinOrder);
        RefreshGrid();
        UpdateTotals();
    }
    CreateCopyGrid();
    FillOrderLoads();
}

void frmShipmentEntry3::FillOrderLoads()
{
    cmbLoad->Clear();
    if (!txtOrderID->text().isEmpty())
        for (qint64 id : OpenLoadsOfOrder(db(), WholeVal(txtOrderID->text())))
            cmbLoad->AddItem(QString::number(id), id);
    if (txtOrderSource->text() == QLatin1String("EDI")) {
        // An EDI order ships by load: nothing but the load list, the
        // addresses and Exit until one is chosen.
        setControlsEnabled(false, {QStringLiteral("Label"), QStringLiteral("Frame")});
        btnExit->setEnabled(true);
        cmbLoad->setEnabled(true);
        SSTab1->setEnabled(true);
    }
    if (cmbLoad->ListCount() == 1)
        cmbLoad->setListIndex(0);
}

void frmShipmentEntry3::resetForNextOrder()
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

// ---- loads

void frmShipmentEntry3::cmbLoad_Click()
{
    if (cmbLoad->Text().isEmpty())
        return;
    const QString shipment = txtID->text().isEmpty() ? QStringLiteral("0") : txtID->text();
    FillLoad(QString::number(cmbLoad->SelectedID()), QString::number(cmbOrder->SelectedID()), shipment);
}

void frmShipmentEntry3::FillLoad(const QString& loadId, const QString& orderId, const QString& shipmentId)
{
    const QString method = shipping::FillLoad(db(), *Items(), WholeVal(loadId), WholeVal(orderId),
                                              WholeVal(shipmentId));
    if (!method.isEmpty())
        cmbShipMethod->setText(method);
    UnlockShipmentScreen();
}

// ---- the grid

void frmShipmentEntry3::RefreshGrid()
{
    if (auto cs = shipping::RefreshGrid(db(), *Items(), txtOrderID->text()))
        chkCS->setValue(*cs ? 1 : 0);
}

void frmShipmentEntry3::CreateCopyGrid()
{
    shipping::CreateCopyGrid(*Items(), *ItemsCopy());
}

void frmShipmentEntry3::UpdateShipQuantities()
{
    const double scans = shipping::UpdateShipQuantities(db(), *Items(), WholeVal(txtID->text()), chkCS->Value() != 0);
    lblTotalScans->setText(QStringLiteral("Total Scans: ") + CStr(scans));
}

void frmShipmentEntry3::LoadSNData()
{
    shipping::LoadSNData(db(), *vsfgSN->grid(), WholeVal(txtID->text()), chkCS->Value() != 0);
}

// ---- clearing and unlocking

void frmShipmentEntry3::ClearShipmentScreen()
{
    SaveAsHeld = false;
    chkOverrideDiscount->setValue(0);
    txtEdit->setText(QString());
    txtRevision->setText(QString());
    txtFOB->setText(QString());
    cmbOrder->Clear();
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

void frmShipmentEntry3::btnClear_Click()
{
    resetForNextOrder();
    cmbLoad->setEnabled(true);
    txtMaterialSurcharge->setText(QStringLiteral("0"));
    chkMSOverride->setValue(0);
}

void frmShipmentEntry3::UnlockShipmentScreen()
{
    setControlsEnabled(true, {QStringLiteral("Label"), QStringLiteral("Frame"), QStringLiteral("btnSc")});
    CreateCopyGrid();
    txtEdit->setText(QStringLiteral("True"));
    cmbCustomer->setEnabled(false);
    cmbOrder->setEnabled(false);
    btnEdit->setEnabled(CanEditShipment);
    for (QWidget* w : std::initializer_list<QWidget*>{txtOrderFreight, txtOrderMisc, txtPrevFreight, txtPrevMisc,
                                                      txtSubtotal, txtTax, txtTotal, txtOrderID, txtID, txtCubes,
                                                      txtWeight})
        w->setEnabled(false);
    vsfgItems->setEnabled(true);
    vsfgSN->setEnabled(false);
    dtDate->setEnabled(false);
    btnScan->setEnabled(CanEditShipment);
    btnScanRemove->setEnabled(CanEditShipment);
}

// ---- totals

TotalsBoxes frmShipmentEntry3::totalsBoxes() const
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

void frmShipmentEntry3::showTotals(const TotalsBoxes& b)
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

void frmShipmentEntry3::UpdateTotals()
{
    TotalsBoxes b = totalsBoxes();
    TotalsRates r;
    r.DiscountRate = DiscountRate;
    r.SurchargeRate = SurchargeRate;
    r.MaterialSurchargeRate = MaterialSurchargeRate;
    r.OverrideDiscount = chkOverrideDiscount->Value() != 0;
    r.MaterialSurchargeOverride = chkMSOverride->Value() != 0;
    r.Taxable = chkTaxable->Value() != 0;
    r.ShipDate = dtDate->Value();
    r.TaxRate = MainMod::TaxRate;
    r.FreightOffset = Policy.FreightOffset;
    shipping::UpdateTotals(*Items(), b, r);
    showTotals(b);
}

void frmShipmentEntry3::moneyBoxLeft(MoneyBox* box)
{
    if (!IsNumeric(box->text())) {
        box->setText(QStringLiteral("0"));
        MsgBox(QStringLiteral("You can only enter currency amounts in this field."), MsgButtons::OK, MsgIcon::None,
               QStringLiteral("Invalid Entry"));
        return;
    }
    UpdateTotals();
}

void frmShipmentEntry3::ApplyZoneFreight()
{
    ZoneFreightInput in;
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

void frmShipmentEntry3::btnSave_Click()
{
    ApplyZoneFreight();
    SaveShipment(!SaveAsHeld);
}

void frmShipmentEntry3::btnHold_Click()
{
    SaveAsHeld = true;
    ApplyZoneFreight();
    // The message follows a hold that was saved, not a refused one.
    if (!SaveShipment(false).isEmpty())
        MsgBox(QStringLiteral("This Shipment has been placed on hold."), MsgButtons::OK, MsgIcon::None,
               QStringLiteral("Shipment on Hold"));
}

ShipmentInput frmShipmentEntry3::saveInput() const
{
    ShipmentInput in;
    in.ShipmentID = WholeVal(txtID->text());
    in.OrderID = WholeVal(txtOrderID->text());
    in.CustomerID = cmbCustomer->SelectedID();
    in.LocationID = cmbLocation->SelectedID();
    if (!cmbLoad->Text().isEmpty())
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

QString frmShipmentEntry3::SaveShipment(bool promptReports)
{
    btnSave->setEnabled(false);
    QString shipmentId;
    const bool busy = SaveInProgress;
    // Always: the button back and the busy flag down, also after a failure.
    const auto done = qScopeGuard([&] {
        btnSave->setEnabled(true);
        SaveInProgress = false;
    });
    if (busy)
        return shipmentId;
    if (txtOrderID->text().isEmpty() || !HasPermission(db(), QStringLiteral("Shipment Entry"))) {
        MsgBox(QStringLiteral("You do not have permission to save this record or there is nothing to save."),
               MsgButtons::OK, MsgIcon::Exclamation, QStringLiteral("Invalid Permission"));
        return shipmentId;
    }
    SaveInProgress = true;
    if (cmbCustomer->Text().isEmpty() || cmbOrder->Text().isEmpty() || cmbLocation->Text().isEmpty()
        || cmbTerms->Text().isEmpty() || Items()->Rows() <= 1) {
        MsgBox(QStringLiteral("Customer, Order, Ship From, Terms, and Shipment Quantities are required."), MsgButtons::OK,
               MsgIcon::None, QStringLiteral("Unable to Save"));
        return shipmentId;
    }
    // Asked before anything is written; with a load chosen nothing prints.
    bool print = false;
    if (promptReports && cmbLoad->Text().isEmpty())
        print = MsgBox(QStringLiteral("Print Reports?"), MsgButtons::YesNo, MsgIcon::None, QStringLiteral("Print Reports"))
            == MsgResult::Yes;
    const SaveOutcome out = shipping::SaveShipment(db(), saveInput(), Policy);
    shipmentId = QString::number(out.ShipmentID);
    txtID->setText(shipmentId);
    vsfgSN->grid()->setRows(0);
    if (txtEdit->text() == QLatin1String("True")) {
        RefreshGrid();
        CreateCopyGrid();
    }
    // The shipment is stored: a document that cannot print stops neither the
    // others nor the clearing of the screen, and is named once afterwards.
    QStringList notPrinted;
    if (print) {
        const bool showAmount = chkShowInvoiceAmount->Value() != 0;
        const std::pair<QString, std::function<void()>> prints[] = {
            {QStringLiteral("Invoice"),
             [&] { documents::PrintInvoice(db(), QString::number(out.InvoiceID), false, MainMod::InvoicePrintQty, false); }},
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
    }
    UpdateShipQuantities();
    btnClear_Click();
    ShipmentChanged = false;
    if (!notPrinted.isEmpty())
        MsgBox(QStringLiteral("Shipment %1 was saved, but these documents were not printed:\r\n").arg(shipmentId)
                   + notPrinted.join(QStringLiteral("\r\n")),
               MsgButtons::OK, MsgIcon::Exclamation, QStringLiteral("Print Reports"));
    return shipmentId;
}

} // namespace oe
