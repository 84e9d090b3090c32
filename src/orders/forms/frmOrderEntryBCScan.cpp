/*
 * Builds the barcode scan window and the scanned-batch picker. Both hand their result to a
 * callback set by setTarget rather than changing the order screen themselves. The scan window
 * loads the active styles and kits into hidden ID combos. An Enter on a 12-character code parses
 * the code, looks its ID up in the matching combo, and passes the name and quantity to insert_.
 * The batch picker keeps three hidden combos in step with its visible list, so one index recovers
 * a batch's number, date and sale type. Both windows re-enable their opener when a close is
 * accepted.
 */
#include "orders/forms/frmOrderEntryBCScan.h"

#include "app/MainMod.h"
#include "runtime/Format.h"
#include "runtime/Messages.h"
#include "runtime/WaitCursor.h"

#include <QGridLayout>
#include <QLabel>

namespace oe {

namespace {

// Builds a control that is never shown and serves only as a name/ID or value list.
template <class T> T* hidden(QWidget* parent, const char* name)
{
    auto* c = new T(parent);
    c->setObjectName(QLatin1String(name));
    c->hide();
    return c;
}

QLabel* caption(QWidget* parent, const char* name, const QString& text)
{
    auto* l = new QLabel(text, parent);
    l->setObjectName(QLatin1String(name));
    return l;
}

QPushButton* button(QWidget* parent, const char* name, const QString& text)
{
    auto* b = new QPushButton(text, parent);
    b->setObjectName(QLatin1String(name));
    return b;
}

// The opener is enabled again however the window closes.
void enableOpener(QCloseEvent* e, QWidget* opener)
{
    if (e->isAccepted() && opener)
        opener->setEnabled(true);
}

} // namespace

frmOrderEntryBCScan::frmOrderEntryBCScan(QWidget* parent) : Form(parent)
{
    setWindowTitle(QStringLiteral("Order Entry BC Scan"));
    auto* g = new QGridLayout(this);
    txtBC = new TextBox(this);
    txtBC->setObjectName(QStringLiteral("txtBC"));
    txtQty = new TextBox(this);
    txtQty->setObjectName(QStringLiteral("txtQty"));
    // The quantity defaults to 1 and is selected on focus, so typing replaces it.
    txtQty->setText(QStringLiteral("1"));
    txtQty->setSelectAllOnFocus(true);
    btnCancel = button(this, "btnCancel", QStringLiteral("Exit"));
    g->addWidget(caption(this, "Label3", QStringLiteral("Scan")), 0, 0);
    g->addWidget(txtBC, 0, 1);
    g->addWidget(caption(this, "Label1", QStringLiteral("Qty")), 1, 0);
    g->addWidget(txtQty, 1, 1);
    g->addWidget(btnCancel, 2, 1, Qt::AlignRight);
    cmbItemName = hidden<IdCombo>(this, "cmbItemName");
    cmbKitName = hidden<IdCombo>(this, "cmbKitName");
    connect(txtBC, &TextBox::KeyPress, this, [this](int& k) { txtBC_KeyPress(k); });
    connect(btnCancel, &QPushButton::clicked, this, [this] { btnCancel_Click(); });
    onValidate(txtQty, [this](bool& cancel) { txtQty_LostFocus(cancel); });
    fixedFrame();
}

void frmOrderEntryBCScan::Form_Load()
{
    WaitCursor wait;
    Db& d = db();
    for (const IdName& s : orders::ScanStyles(d))
        cmbItemName->AddItem(s.Name, s.ID);
    for (const IdName& k : orders::ScanKits(d))
        cmbKitName->AddItem(k.Name, k.ID);
    txtBC->setFocus();
}

void frmOrderEntryBCScan::setTarget(QWidget* opener, Insert insert)
{
    opener_ = opener;
    insert_ = std::move(insert);
}

void frmOrderEntryBCScan::txtBC_KeyPress(int& keyAscii)
{
    // Only Enter on exactly 12 characters is handled. Any other key, or Enter on an 11-character
    // entry for example, passes through and leaves the text as typed.
    if (keyAscii != 13 || txtBC->text().size() != 12)
        return;
    // Setting the key to 0 swallows the Enter.
    keyAscii = 0;
    const orders::ScanCode scan = orders::ParseOrderEntryScanCode(txtBC->text());
    if (scan.kind != orders::ScanCodeKind::None) {
        IdCombo* list = scan.kind == orders::ScanCodeKind::Kit ? cmbKitName : cmbItemName;
        // A code whose ID is no active kit or style adds nothing.
        if (list->SelectID(scan.id) && insert_)
            insert_(scan.kind, list->Text(), txtQty->text().isEmpty() ? QStringLiteral("1") : txtQty->text());
    }
    // Cleared even when the code parsed to nothing or matched no entry, ready for the next scan.
    txtBC->clear();
    txtBC->setFocus();
}

void frmOrderEntryBCScan::txtQty_LostFocus(bool& cancel)
{
    if (IsNumeric(txtQty->text()))
        return;
    MsgBox(QStringLiteral("Qty must be numeric. Please re-enter."), MsgButtons::OK, MsgIcon::None,
           QStringLiteral("Invalid Qty"));
    cancel = true;
}

void frmOrderEntryBCScan::closeEvent(QCloseEvent* e)
{
    // The base handler runs first, so isAccepted reflects its decision before the opener is
    // re-enabled. opener_ is a QPointer and becomes null if the opener has been destroyed.
    Form::closeEvent(e);
    enableOpener(e, opener_);
}

frmBCOrd::frmBCOrd(QWidget* parent) : Form(parent)
{
    setWindowTitle(QStringLiteral("Load BC Order"));
    auto* g = new QGridLayout(this);
    cmbOrder = new ComboBox(this);
    cmbOrder->setObjectName(QStringLiteral("cmbOrder"));
    cmbOrder->setMinimumWidth(320);
    btnOK = button(this, "btnOK", QStringLiteral("Ok"));
    btnCancel = button(this, "btnCancel", QStringLiteral("Cancel"));
    g->addWidget(caption(this, "Label1", QStringLiteral("Select Order:")), 0, 0);
    g->addWidget(cmbOrder, 0, 1, 1, 2);
    g->addWidget(btnOK, 1, 1);
    g->addWidget(btnCancel, 1, 2);
    cmbOrderNumber = hidden<ComboBox>(this, "cmbOrderNumber");
    cmbOrderDate = hidden<ComboBox>(this, "cmbOrderDate");
    cmbSaleType = hidden<ComboBox>(this, "cmbSaleType");
    connect(btnOK, &QPushButton::clicked, this, [this] { btnOK_Click(); });
    connect(btnCancel, &QPushButton::clicked, this, [this] { btnCancel_Click(); });
    setDefaultButton(btnOK);
    setCancelButton(btnCancel);
    fixedFrame();
}

void frmBCOrd::Form_Load()
{
    WaitCursor wait;
    // Each batch adds one entry to all four combos, so index i names the same batch in each.
    for (const orders::ScannedBatch& b : orders::ScannedBatches(db())) {
        cmbOrder->AddItem(b.caption());
        cmbOrderNumber->AddItem(b.OrderNumber);
        cmbOrderDate->AddItem(b.OrderDate);
        cmbSaleType->AddItem(b.SaleType);
    }
}

void frmBCOrd::setTarget(QWidget* opener, Load load)
{
    opener_ = opener;
    load_ = std::move(load);
}

void frmBCOrd::btnOK_Click()
{
    if (cmbOrder->Text().isEmpty()) {
        MsgBox(QStringLiteral("You must select an Order."), MsgButtons::OK, MsgIcon::None,
               QStringLiteral("Invalid Selection"));
        return;
    }
    WaitCursor wait;
    const int i = cmbOrder->ListIndex();
    // Rebuilds the batch from the hidden lists at the visible list's index.
    const orders::ScannedBatch batch{cmbOrderNumber->List(i), cmbOrderDate->List(i), cmbSaleType->List(i)};
    // The load runs before unload, while this window is still open.
    if (load_)
        load_(batch);
    unload();
}

void frmBCOrd::closeEvent(QCloseEvent* e)
{
    Form::closeEvent(e);
    enableOpener(e, opener_);
}

} // namespace oe
