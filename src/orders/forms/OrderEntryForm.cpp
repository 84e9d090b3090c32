/*
 * Builds and runs the order entry window. build lays out the header tabs, the item editor and
 * lines grid, the lower tabs, the button row and the hidden controls that only hold values;
 * wireHandlers must follow it, because it connects signals to those controls. Form_Load fills the
 * lists from the database and sets the opening values. Choosing a customer clears the header and
 * copies that customer's addresses, terms, rep, holds and rates into it. UpdateTotals collects the
 * boxes through totalsInput and writes the computed figures back. Closing is refused while
 * CheckRFIData names any line.
 */
#include "orders/forms/OrderEntryForm.h"
#include "orders/forms/frmOrderNavigator.h"

#include "app/MainMod.h"
#include "app/SignIn.h"
#include "app/forms/Gui.h"
#include "customers/forms/frmCustomerEntry.h"
#include "customers/forms/frmCustomerLookup.h"
#include "orders/OrderCustomer.h"
#include "orders/OrderNavigator.h"
#include "orders/OrderTotals.h"
#include "runtime/Money.h"
#include "orders/RFIRule.h"
#include "runtime/Clock.h"
#include "runtime/Format.h"
#include "runtime/Messages.h"
#include "runtime/SharedProcs.h"
#include "runtime/WaitCursor.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QVBoxLayout>

namespace oe {

namespace {

// A positive and a negative section, so a negative amount shows in parentheses: -12.5 as ($12.50).
const char* const kMoneyFormat = "$#,##0.00;($#,##0.00)";
const char* const kRateFormat = "0.00%";

// Every message box of this form has only an OK button and no icon.
void message(const QString& text, const QString& title) { MsgBox(text, MsgButtons::OK, MsgIcon::None, title); }

// Lays out the controls of one tab or frame, each with its caption on its
// left.
class Band {
public:
    // The layout is created with box as its parent, so it becomes that widget's layout. Every
    // control placed through the band then lands in one grid with 2-pixel row spacing.
    explicit Band(QWidget* box) : box_(box), grid_(new QGridLayout(box)) { grid_->setVerticalSpacing(2); }
    QWidget* widget() const { return box_; }
    QGridLayout* grid() const { return grid_; }

    // A captioned control takes two cells: the caption label at col and the control at col + 1,
    // spanning span columns. A null caption only leaves col empty; the control still goes to col +
    // 1.
    template <class C> C* put(C* c, const char* name, const char* caption, int row, int col, int span = 1)
    {
        c->setObjectName(QString::fromLatin1(name));
        if (caption)
            grid_->addWidget(new QLabel(QString::fromUtf8(caption), box_), row, col);
        grid_->addWidget(c, row, col + 1, 1, span);
        return c;
    }
    // A limit of 0 leaves the box's own maximum length as it is.
    TextBox* text(const char* name, const char* caption, int row, int col, int limit = 0)
    {
        auto* b = put(new TextBox(box_), name, caption, row, col);
        if (limit)
            b->setMaxLength(limit);
        return b;
    }
    MoneyBox* money(const char* name, const char* caption, const char* format, int row, int col)
    {
        auto* b = put(new MoneyBox(box_), name, caption, row, col);
        b->setFormat(QString::fromLatin1(format));
        return b;
    }
    // Defaults to ComboBox; callers pass IdCombo for lists whose entries carry an ID.
    template <class C = ComboBox> C* combo(const char* name, const char* caption, int row, int col)
    {
        return put(new C(box_), name, caption, row, col);
    }
    DatePicker* date(const char* name, const char* caption, int row, int col)
    {
        return put(new DatePicker(box_), name, caption, row, col);
    }
    // A boxed label at least 18 pixels high for each line asked for: 3 lines give 54.
    QLabel* label(const char* name, const char* caption, int row, int col, int lines = 1)
    {
        auto* l = put(new QLabel(box_), name, caption, row, col);
        l->setFrameShape(QFrame::Box);
        l->setMinimumHeight(lines * 18);
        return l;
    }
    // A check box carries its own caption, so it spans both the caption cell and the control cell.
    CheckBox* check(const char* name, const char* caption, int row, int col)
    {
        auto* c = new CheckBox(QString::fromUtf8(caption), box_);
        c->setObjectName(QString::fromLatin1(name));
        grid_->addWidget(c, row, col, 1, 2);
        return c;
    }
    // A limit of 0 means no limit is kept.
    QPlainTextEdit* memo(const char* name, const char* caption, int row, int col, int limit = 0, int span = 1)
    {
        auto* m = put(new QPlainTextEdit(box_), name, caption, row, col, span);
        if (limit)
            QObject::connect(m, &QPlainTextEdit::textChanged, m, [m, limit] {
                const QString t = m->toPlainText();
                if (t.size() > limit)
                    m->setPlainText(t.left(limit));
            });
        return m;
    }
    // A push button, like a check box, spans both cells of its column pair.
    QPushButton* button(const char* name, const char* caption, int row, int col)
    {
        auto* b = new QPushButton(QString::fromUtf8(caption), box_);
        b->setObjectName(QString::fromLatin1(name));
        grid_->addWidget(b, row, col, 1, 2);
        return b;
    }
    // A grid view has no caption and takes exactly the cells asked for.
    GridView* gridView(const char* name, int row, int col, int rowSpan, int colSpan)
    {
        auto* g = new GridView(box_);
        g->setObjectName(QString::fromLatin1(name));
        grid_->addWidget(g, row, col, rowSpan, colSpan);
        return g;
    }

private:
    // The widget being laid out. The band only keeps a pointer to it.
    QWidget* box_;
    // The layout installed on box_ in the constructor, which box_ owns.
    QGridLayout* grid_;
};

// The boxes of the bill-to or the ship-to address, named txt<prefix>To,
// txt<prefix>Address1, ... and cmb<prefix>State.
struct Address {
    // A copy of the band that built the tab, so callers can add controls to the same tab
    // afterwards. The copy shares the same layout pointer.
    Band band;
    TextBox *to, *address1, *address2, *city, *zip, *contact, *phone1, *phone2, *cell, *fax, *email;
    ComboBox* state;
};

// Lays out a six-row address block in two column pairs: name, address lines, city and state/zip on
// the left, contact, phones, fax and email on the right. Names join kind, prefix and rest, so
// "txt" + "Bill" + "City" gives txtBillCity. Phone 2, Cell and Email hold at most 50 characters.
Address addressTab(QWidget* page, const char* prefix, const char* toCaption)
{
    Band b(page);
    const auto name = [prefix](const char* kind, const char* rest) {
        return QByteArray(kind) + prefix + rest;
    };
    // Aggregate initialisation lists every pointer; all start null and are set below.
    Address a{b, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr,
              nullptr};
    a.to = b.text(name("txt", "To").constData(), toCaption, 0, 0);
    a.address1 = b.text(name("txt", "Address1").constData(), "Address 1", 1, 0);
    a.address2 = b.text(name("txt", "Address2").constData(), "Address 2", 2, 0);
    a.city = b.text(name("txt", "City").constData(), "City", 3, 0);
    a.state = b.combo(name("cmb", "State").constData(), "State/Zip", 4, 0);
    a.zip = b.text(name("txt", "Zip").constData(), nullptr, 4, 2);
    a.contact = b.text(name("txt", "Contact").constData(), "Contact", 0, 3);
    a.phone1 = b.text(name("txt", "Phone1").constData(), "Phone 1", 1, 3);
    a.phone2 = b.text(name("txt", "Phone2").constData(), "Phone 2", 2, 3, 50);
    a.cell = b.text(name("txt", "Cell").constData(), "Cell", 3, 3, 50);
    a.fax = b.text(name("txt", "Fax").constData(), "Fax", 4, 3);
    a.email = b.text(name("txt", "Email").constData(), "Email", 5, 3, 50);
    return a;
}

// The page is parented to the tab widget, added as a new tab with the caption, and returned for a
// Band to lay out.
QWidget* addTab(QTabWidget* tabs, const char* caption)
{
    auto* page = new QWidget(tabs);
    tabs->addTab(page, QString::fromUtf8(caption));
    return page;
}

// A control that only carries state: never shown.
template <class C> C* hidden(QWidget* parent, const char* name)
{
    auto* c = new C(parent);
    c->setObjectName(QString::fromLatin1(name));
    c->hide();
    return c;
}

void disable(std::initializer_list<QWidget*> controls)
{
    for (QWidget* w : controls)
        w->setEnabled(false);
}

} // namespace

// build must run before the two wiring calls, since their connections use the controls build
// creates.
frmOrderEntry::frmOrderEntry(QWidget* parent) : EntryForm(parent)
{
    build();
    wireHandlers();
    wireServicePanels();
}

void frmOrderEntry::build()
{
    setWindowTitle(QStringLiteral("Order Entry/Edit"));
    // The main column holds, top to bottom: the header tabs, the items frame, the lower tabs and
    // the button row.
    auto* page = new QVBoxLayout(this);

    // ---- the header tabs
    tbsInfo = new QTabWidget(this);
    tbsInfo->setObjectName(QStringLiteral("tbsInfo"));
    page->addWidget(tbsInfo);

    {
        Band b(addTab(tbsInfo, "Order Information"));
        // lblID is not created in build. It is moved into this tab's page, then placed like any
        // other captioned control.
        lblID->setParent(b.widget());
        b.put(lblID, "lblID", "ID", 0, 0);
        dtOrderDate = b.date("dtOrderDate", "Order Date", 0, 2);
        txtFOB = b.text("txtFOB", "FOB", 0, 4);
        cmbCustomer = b.combo<IdCombo>("cmbCustomer", "Customer", 1, 0);
        // The customer lookup button sits in column 2, right of the customer list (col 0 caption,
        // col 1 list), in the cell a caption would otherwise take.
        btnCustomerLookup = new QPushButton(QStringLiteral("..."), b.widget());
        btnCustomerLookup->setObjectName(QStringLiteral("btnCustomerLookup"));
        btnCustomerLookup->setToolTip(QStringLiteral("Customer Lookup"));
        b.grid()->addWidget(btnCustomerLookup, 1, 2);
        txtShipDate = b.text("txtShipDate", "Ship Date", 1, 3);
        cmbPlant = b.combo<IdCombo>("cmbPlant", "Plant", 2, 0);
        txtPlantTicket = b.text("txtPlantTicket", "Note", 2, 2);
        cmbLocationOE = b.combo<IdCombo>("cmbLocationOE", "Ship From", 3, 0);
        txtOrderNumber = b.text("txtOrderNumber", "PO Number", 3, 2);
        cmbShipMethod = b.combo("cmbShipMethod", "Ship Method", 4, 0);
        txtETA = b.text("txtETA", "ETA", 4, 2);
        btnUpdateItemPricing = b.button("btnUpdateItemPricing", "Update Item Prices", 4, 4);
        cmbTerms = b.combo<IdCombo>("cmbTerms", "Terms", 5, 0);
        txtPickupDelivery = b.text("txtPickupDelivery", "Pickup/Delivery", 5, 2);
        dtReqShipDate = b.date("dtReqShipDate", "Req. Ship Date", 5, 4);
        cmbSalesRep = b.combo<IdCombo>("cmbSalesRep", "Sales Rep", 6, 0);
        lblStatus = b.label("lblStatus", "Status", 6, 2);
        lblApprovedInfo = b.label("lblApprovedInfo", nullptr, 7, 2, 3);
        dtReqDeliveryDate = b.date("dtReqDeliveryDate", "Req. Del. Date ", 6, 4);
        cmbAppStatus = b.combo("cmbAppStatus", "App. Status", 7, 0);
        btnGetAppStatus = b.button("btnGetAppStatus", "Get Status", 8, 0);
        chkTaxable = b.check("chkTaxable", "Taxable", 7, 4);
        chkOverrideFreight = b.check("chkOverrideFreight", "Override Freight", 8, 4);
    }
    {
        // The address blocks fill rows 0 to 5 of their tabs. The two hold boxes are then added to
        // the billing band's row 6, which is why Address keeps its Band.
        Address bill = addressTab(addTab(tbsInfo, "Billing Information"), "Bill", "Bill To");
        txtBillTo = bill.to, txtBillAddress1 = bill.address1, txtBillAddress2 = bill.address2;
        txtBillCity = bill.city, cmbBillState = bill.state, txtBillZip = bill.zip, txtBillContact = bill.contact;
        txtBillPhone1 = bill.phone1, txtBillPhone2 = bill.phone2, txtBillCell = bill.cell, txtBillFax = bill.fax;
        txtBillEmail = bill.email;
        chkShipHold = bill.band.check("chkShipHold", "Ship Hold", 6, 0);
        chkProductionHold = bill.band.check("chkProductionHold", "Production Hold", 6, 2);
        Address ship = addressTab(addTab(tbsInfo, "Shipping Information"), "Ship", "Ship To");
        txtShipTo = ship.to, txtShipAddress1 = ship.address1, txtShipAddress2 = ship.address2;
        txtShipCity = ship.city, cmbShipState = ship.state, txtShipZip = ship.zip, txtShipContact = ship.contact;
        txtShipPhone1 = ship.phone1, txtShipPhone2 = ship.phone2, txtShipCell = ship.cell, txtShipFax = ship.fax;
        txtShipEmail = ship.email;
    }
    {
        Band b(addTab(tbsInfo, "Other"));
        // At most 254 characters, kept by the memo's change handler.
        txtMemo = b.memo("txtMemo", "Order Memo", 0, 0, 254);
        txtCustomerNotes = b.memo("txtCustomerNotes", "Customer Notes", 1, 0);
        txtTaxID = b.text("txtTaxID", "Tax ID", 2, 0, 50);
        lblRequestedShipDateOriginal = b.label("lblRequestedShipDateOriginal", "Req. Ship Date Original", 0, 2);
        lblRequestedDeliveryDateOriginal =
            b.label("lblRequestedDeliveryDateOriginal", "Req. Delivery Date Original", 1, 2);
    }
    {
        Band b(addTab(tbsInfo, "Freight Billing"));
        cmbFreightBilling = b.combo("cmbFreightBilling", "Freight Billing", 0, 0);
        txtFBName = b.text("txtFBName", "Bill To", 1, 0);
        txtFBAddress1 = b.text("txtFBAddress1", "Address 1", 2, 0);
        txtFBAddress2 = b.text("txtFBAddress2", "Address 2", 3, 0);
        txtFBCity = b.text("txtFBCity", "City", 4, 0);
        cmbFBState = b.combo("cmbFBState", "State/Zip", 5, 0);
        txtFBZip = b.text("txtFBZip", nullptr, 5, 2);
    }
    {
        Band b(addTab(tbsInfo, "Shipment Schedule Notes"));
        txtNotes = b.text("txtNotes", nullptr, 0, 0);
        // The notes grid spans both columns under the notes box. Picking a row shows that row's
        // text in txtNotes.
        vsfgNotes = b.gridView("vsfgNotes", 1, 0, 1, 2);
    }
    {
        Band b(addTab(tbsInfo, "Credit Notes"));
        txtCreditNotes = b.memo("txtCreditNotes", nullptr, 0, 0);
        // Both scroll bars are always shown and lines are not wrapped, so long credit notes scroll
        // sideways.
        txtCreditNotes->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
        txtCreditNotes->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
        txtCreditNotes->setLineWrapMode(QPlainTextEdit::NoWrap);
    }
    {
        Band b(addTab(tbsInfo, "EDI"));
        txtOrderSource = b.text("txtOrderSource", "Order Source:", 0, 0);
        txtEDIImportDate = b.text("txtEDIImportDate", "EDI Import Date:", 1, 0);
        txtEDIPartnerCode = b.text("txtEDIPartnerCode", "Partner Code:", 2, 0);
        txtEDILocationCode = b.text("txtEDILocationCode", "Location Code:", 3, 0);
        txtEDIPOType = b.text("txtEDIPOType", "PO Type:", 4, 0);
        txtEDIPODate = b.text("txtEDIPODate", "PO Date:", 5, 0);
        txtEDIVendorNo = b.text("txtEDIVendorNo", "Vendor No:", 0, 2);
        txtEDIReqShipDate = b.text("txtEDIReqShipDate", "Req. Ship Date:", 1, 2);
        txtEDIReqDelDate = b.text("txtEDIReqDelDate", "Req. Del. Date:", 2, 2);
        txtEDICancelDate = b.text("txtEDICancelDate", "Cancel Date:", 3, 2);
        txtEDIAckDate = b.text("txtEDIAckDate", "Ack Date:", 4, 2);
        txtEDIRouteByDate = b.text("txtEDIRouteByDate", "Route By Date:", 5, 2);
        txtEDIAckCode = b.text("txtEDIAckCode", "Ack Code:", 0, 4);
        txtEDIAckNotes = b.memo("txtEDIAckNotes", "Ack Notes:", 1, 4);
        txtEDIMiscInfo = b.memo("txtEDIMiscInfo", "Misc Info:", 2, 4);
        txtEDIMiscInfo->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
        btnSaveEDIHeader = b.button("btnSaveEDIHeader", "Save EDI Code && Note", 3, 4);
        // The route-by date and its caption are not shown.
        txtEDIRouteByDate->hide();
        // put placed the route-by caption at row 5, column 2, and the box at column 3, so the
        // caption is found by its cell.
        if (QLayoutItem* item = b.grid()->itemAtPosition(5, 2))
            if (QWidget* caption = item->widget())
                caption->hide();
    }
    {
        Band b(addTab(tbsInfo, "Load Information"));
        vsfgLoad = b.gridView("vsfgLoad", 0, 0, 1, 1);
    }
    tbsInfo->setCurrentIndex(0);

    // ---- the line editor and the lines grid
    Frame2 = new QGroupBox(QStringLiteral("Items"), this);
    Frame2->setObjectName(QStringLiteral("Frame2"));
    {
        auto* grid = new QGridLayout(Frame2);
        grid->setVerticalSpacing(2);
        const char* captions[] = {"Item", "Style", "Body Fabric", "Pillow Fabric", "Misc.", "Qty Ord.",
                                  "Price Each", "Price Ext", "Description"};
        // Nine captions, one per column of row 0. They match the editor array below index for
        // index.
        for (int c = 0; c < 9; ++c)
            grid->addWidget(new QLabel(QString::fromLatin1(captions[c]), Frame2), 0, c);
        auto named = [](QWidget* w, const char* name) { w->setObjectName(QString::fromLatin1(name)); };
        lblItem = new QLabel(Frame2);
        lblItem->setFrameShape(QFrame::Box);
        named(lblItem, "lblItem");
        cmbItem = new IdCombo(Frame2);
        named(cmbItem, "cmbItem");
        cmbSize1 = new IdCombo(Frame2);
        named(cmbSize1, "cmbSize1");
        cmbSize2 = new IdCombo(Frame2);
        named(cmbSize2, "cmbSize2");
        cmbColor = new IdCombo(Frame2);
        named(cmbColor, "cmbColor");
        txtQty = new TextBox(Frame2);
        named(txtQty, "txtQty");
        txtQty->setAlignment(Qt::AlignCenter);
        txtPriceEach = new MoneyBox(Frame2);
        named(txtPriceEach, "txtPriceEach");
        lblPriceExt = new MoneyBox(Frame2);
        named(lblPriceExt, "lblPriceExt");
        txtDescription = new TextBox(Frame2);
        named(txtDescription, "txtDescription");
        txtDescription->setMaxLength(250);
        // Row 1 holds the editor controls in caption order, so each control sits under its own
        // caption.
        QWidget* editor[] = {lblItem, cmbItem, cmbSize1, cmbSize2, cmbColor, txtQty, txtPriceEach, lblPriceExt,
                             txtDescription};
        for (int c = 0; c < 9; ++c)
            grid->addWidget(editor[c], 1, c);
        btnLookup = new QPushButton(QStringLiteral("..."), Frame2);
        named(btnLookup, "btnLookup");
        btnLookup->setToolTip(QStringLiteral("Item Lookup"));
        grid->addWidget(btnLookup, 2, 0);
        auto* buttons = new QHBoxLayout;
        btnInsert = new QPushButton(QStringLiteral("Insert"), Frame2);
        named(btnInsert, "btnInsert");
        btnRemove = new QPushButton(QStringLiteral("Remove"), Frame2);
        named(btnRemove, "btnRemove");
        btnClear = new QPushButton(QStringLiteral("Clear"), Frame2);
        named(btnClear, "btnClear");
        buttons->addStretch();
        buttons->addWidget(btnInsert);
        buttons->addWidget(btnRemove);
        buttons->addWidget(btnClear);
        // Insert, Remove and Clear share a row beside the item lookup button, spanning columns 1
        // to 8 and pushed right by the stretch.
        grid->addLayout(buttons, 2, 1, 1, 8);
        vsfgItems = new GridView(Frame2);
        named(vsfgItems, "vsfgItems");
        vsfgItems->setMinimumHeight(200);
        // Row 3 holds the lines grid across all nine columns.
        grid->addWidget(vsfgItems, 3, 0, 1, 9);
    }
    // Stretch factor 1 gives the items frame any extra height when the window grows. The tabs and
    // the button row keep their own size.
    page->addWidget(Frame2, 1);

    // ---- the lower tabs
    SSTab1 = new QTabWidget(this);
    SSTab1->setObjectName(QStringLiteral("SSTab1"));
    page->addWidget(SSTab1);
    {
        Band b(addTab(SSTab1, "Totals"));
        txtTotalCubes = b.text("txtTotalCubes", "Total Cubes", 0, 0);
        txtTotalWeight = b.text("txtTotalWeight", "Total Weight", 1, 0);
        txtTotalSeats = b.text("txtTotalSeats", "Total Seats/Pcs", 2, 0);
        txtTotalPieces = b.text("txtTotalPieces", nullptr, 2, 2);
        btnUpdateCubesWeightSeats = b.button("btnUpdateCubesWeightSeats", "Update Cubes/Weight/Seats", 3, 0);
        txtTaxPercent = b.money("txtTaxPercent", "Tax %", kRateFormat, 0, 3);
        txtDiscountPercent = b.money("txtDiscountPercent", "Discount %", kRateFormat, 1, 3);
        txtTax = b.money("txtTax", "Tax", kMoneyFormat, 0, 5);
        txtMisc = b.money("txtMisc", "Discount", kMoneyFormat, 1, 5);
        txtCCFee = b.money("txtCCFee", "Credit Card Fee", kMoneyFormat, 2, 5);
        txtMinOrderFee = b.money("txtMinOrderFee", "Min. Order Fee", kMoneyFormat, 3, 5);
        lblSubTotal = b.money("lblSubTotal", "Subtotal", kMoneyFormat, 0, 7);
        txtFreight = b.money("txtFreight", "Freight", kMoneyFormat, 1, 7);
        lblTotal = b.money("lblTotal", "Order Total", kMoneyFormat, 2, 7);
    }
    {
        Band b(addTab(SSTab1, "EDI Data"));
        txtEDILineNo = b.text("txtEDILineNo", "Line No:", 0, 0);
        txtEDIQty = b.text("txtEDIQty", "Qty:", 1, 0);
        txtEDIPrice = b.text("txtEDIPrice", "Price:", 2, 0);
        txtEDIConsumerPartNo = b.text("txtEDIConsumerPartNo", "Customer SKU:", 3, 0);
        txtEDIVendorPartNo = b.text("txtEDIVendorPartNo", "Vendor Part No:", 0, 2);
        txtEDIMFGPartNo = b.text("txtEDIMFGPartNo", "Mfg Part No:", 1, 2);
        txtEDIUPCNumber = b.text("txtEDIUPCNumber", "UPC No:", 2, 2);
        txtEDICustomerTag = b.text("txtEDICustomerTag", "Customer Tag:", 3, 2);
        txtEDIDetails = b.memo("txtEDIDetails", "Details:", 0, 4);
        txtEDIDetails->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
        txtEDIAckNotesDetails = b.memo("txtEDIAckNotesDetails", "Ack Notes:", 1, 4);
        btnSaveEDIDetailNote = b.button("btnSaveEDIDetailNote", "Save EDI Ack Notes", 2, 4);
    }
    {
        Band b(addTab(SSTab1, "EDI RFI Data"));
        vsfgRFI = b.gridView("vsfgRFI", 0, 0, 4, 1);
        lblRFIID = b.label("lblRFIID", "ID", 0, 1);
        lblRFICode = b.label("lblRFICode", "RFI Code", 1, 1);
        chkRFIDoNotUse = b.check("chkRFIDoNotUse", "Do Not Use", 2, 1);
        btnRFISave = b.button("btnRFISave", "Save", 3, 1);
        lblRFINote = new QLabel(b.widget());
        lblRFINote->setObjectName(QStringLiteral("lblRFINote"));
        lblRFINote->setFrameShape(QFrame::Box);
        b.grid()->addWidget(lblRFINote, 4, 0, 1, 3);
    }
    SSTab1->setCurrentIndex(0);

    // ---- the button row
    auto* row = new QHBoxLayout;
    btnDeleteOrder = addButton("btnDeleteOrder", QStringLiteral("Delete Order"), [this] { btnDeleteOrder_Click(); });
    btnCloseOrder2 = addButton("btnCloseOrder2", QStringLiteral("Close Order - Leave Qty"),
                               [this] { btnCloseOrder2_Click(); });
    btnCloseOrder = addButton("btnCloseOrder", QStringLiteral("Close Order - Zero Qty"),
                              [this] { btnCloseOrder_Click(); });
    btnVoid = addButton("btnVoid", QStringLiteral("Void Order"), [this] { btnVoid_Click(); });
    btnOpenOrder = addButton("btnOpenOrder", QStringLiteral("Open Order"), [this] { btnOpenOrder_Click(); });
    btnSaveShip = addButton("btnSaveShip", QStringLiteral("Save and Ship"), [this] { btnSaveShip_Click(); });
    btnSave = addButton("btnSave", QStringLiteral("Save and New"), [this] { btnSave_Click(); });
    // Exit has no handler of its own; it only unloads the form.
    btnExit = addButton("btnExit", QStringLiteral("Exit"), [this] { unload(); });
    // The buttons appear left to right in this list's order.
    for (QPushButton* b : {btnDeleteOrder, btnCloseOrder2, btnCloseOrder, btnVoid, btnOpenOrder, btnSaveShip,
                           btnSave, btnExit})
        row->addWidget(b);
    page->addLayout(row);

    // ---- the hidden state controls
    cmbSalesType = hidden<ComboBox>(this, "cmbSalesType");
    cmbKit = hidden<ComboBox>(this, "cmbKit");
    lblQtyAvail = hidden<TextBox>(this, "lblQtyAvail");
    txtShipped = hidden<TextBox>(this, "txtShipped");
    txtCubesEach = hidden<TextBox>(this, "txtCubesEach");
    lblCubesExt = hidden<TextBox>(this, "lblCubesExt");
    txtWeightEach = hidden<TextBox>(this, "txtWeightEach");
    lblWeightExt = hidden<TextBox>(this, "lblWeightExt");
    txtSeatsEach = hidden<TextBox>(this, "txtSeatsEach");
    txtSeatsExt = hidden<TextBox>(this, "txtSeatsExt");
    txtCostEach = hidden<TextBox>(this, "txtCostEach");
    txtCostExt = hidden<TextBox>(this, "txtCostExt");
    txtTotalCost = hidden<TextBox>(this, "txtTotalCost");
    txtShipPercent = hidden<TextBox>(this, "txtShipPercent");
    txtShipSurcharge = hidden<TextBox>(this, "txtShipSurcharge");
    txtLocationOE = hidden<TextBox>(this, "txtLocationOE");
    txtLocationID = hidden<TextBox>(this, "txtLocationID");
    chkShip = hidden<CheckBox>(this, "chkShip");
    txtRemovedRows = hidden<TextBox>(this, "txtRemovedRows");
    txtDownPaymentID = hidden<TextBox>(this, "txtDownPaymentID");
    // The payment frame is built in full and then hidden, so its boxes still exist for the
    // direct-sale and payment handlers.
    Frame3 = new QGroupBox(QStringLiteral("Payment"), this);
    Frame3->setObjectName(QStringLiteral("Frame3"));
    {
        Band b(Frame3);
        chkDirectSale = b.check("chkDirectSale", "Direct Sale", 0, 0);
        cmbPaymentType = b.combo("cmbPaymentType", "Payment Type", 1, 0);
        cmbPaymentType->setEditable(true);
        txtCheckNumber = b.text("txtCheckNumber", "Ck/Ref Number", 2, 0);
        txtPayment = b.money("txtPayment", "Payment Amount", kMoneyFormat, 3, 0);
        txtOrderBalance = b.money("txtOrderBalance", "Order Balance", kMoneyFormat, 4, 0);
    }
    Frame3->hide();
    btnAddItem = hidden<QPushButton>(this, "btnAddItem");
    btnAddItem->setText(QStringLiteral("Add New Item"));
    btnLoadBCOrder = hidden<QPushButton>(this, "btnLoadBCOrder");
    btnLoadBCOrder->setText(QStringLiteral("Load BC Order"));
    // This button stays hidden and disabled, although wireHandlers still connects its click.
    btnLoadBCOrder->setEnabled(false);
    vsfgCopy = hidden<GridView>(this, "vsfgCopy");
    vsfgDeleteItems = hidden<GridView>(this, "vsfgDeleteItems");

    // ---- opening values
    txtQty->setText(QStringLiteral("0"));
    lblQtyAvail->setText(QStringLiteral("0"));
    txtShipped->setText(QStringLiteral("0"));
    // These boxes only display values. The EDI boxes are filled by LoadEDIHeader and
    // LoadEDIDetail, and cmbPlant_Click enables the plant note again once a plant with a name is
    // chosen.
    disable({txtPlantTicket, txtCustomerNotes, txtTaxID, chkShipHold, chkProductionHold, btnLookup, lblPriceExt,
             txtTotalSeats, txtTotalPieces, txtOrderSource, txtEDIImportDate, txtEDIPartnerCode, txtEDILocationCode,
             txtEDIPOType, txtEDIPODate, txtEDIVendorNo, txtEDIReqShipDate, txtEDIReqDelDate, txtEDICancelDate,
             txtEDIAckDate, txtEDILineNo, txtEDIQty, txtEDIPrice, txtEDIConsumerPartNo, txtEDIVendorPartNo,
             txtEDIMFGPartNo, txtEDIUPCNumber, txtEDICustomerTag});

    // The lists that search as the user types, and the boxes that select
    // their whole text on the focus.
    for (ComboBox* c : {static_cast<ComboBox*>(cmbCustomer), static_cast<ComboBox*>(cmbTerms),
                        static_cast<ComboBox*>(cmbSalesRep), static_cast<ComboBox*>(cmbLocationOE), cmbShipMethod,
                        cmbBillState, cmbShipState, static_cast<ComboBox*>(cmbItem),
                        static_cast<ComboBox*>(cmbSize1), static_cast<ComboBox*>(cmbSize2),
                        static_cast<ComboBox*>(cmbColor)})
        c->setTypeAhead(true);
    // Each of these boxes selects its whole text when it takes the focus, so typing replaces the
    // old value.
    for (TextBox* t : {txtOrderNumber, txtFOB, txtShipDate, txtETA, txtPickupDelivery, txtBillTo, txtBillAddress1,
                       txtBillAddress2, txtBillCity, txtBillZip, txtBillContact, txtBillPhone1, txtBillPhone2,
                       txtBillCell, txtBillFax, txtBillEmail, txtShipTo, txtShipAddress1, txtShipAddress2,
                       txtShipCity, txtShipZip, txtShipContact, txtShipPhone1, txtShipPhone2, txtShipCell,
                       txtShipFax, txtShipEmail, txtDescription, txtQty, static_cast<TextBox*>(txtPriceEach),
                       static_cast<TextBox*>(txtFreight), static_cast<TextBox*>(txtMisc),
                       static_cast<TextBox*>(txtDiscountPercent), static_cast<TextBox*>(txtTaxPercent)})
        t->setSelectAllOnFocus(true);

    // The Tab key's order; the subtotal, total and tax boxes are skipped.
    for (QWidget* w : {static_cast<QWidget*>(lblSubTotal), static_cast<QWidget*>(lblTotal),
                       static_cast<QWidget*>(txtTax)})
        w->setFocusPolicy(Qt::ClickFocus);
    // The Tab order follows this list.
    const QWidget* chain[] = {
        tbsInfo, cmbCustomer, txtOrderNumber, cmbTerms, cmbSalesRep, cmbAppStatus, dtOrderDate, cmbLocationOE,
        cmbShipMethod, dtReqShipDate, txtFOB, txtShipDate, txtETA, txtPickupDelivery, chkTaxable, cmbItem,
        cmbSize1, cmbSize2, cmbColor, txtQty, txtPriceEach, txtDescription, btnInsert, btnRemove, btnClear,
        vsfgItems, btnVoid, btnOpenOrder, btnSaveShip, btnSave, btnExit, txtBillTo, txtBillAddress1,
        txtBillAddress2, txtBillCity, cmbBillState, txtBillZip, txtBillContact, txtBillPhone1, txtBillPhone2,
        txtBillCell, txtBillFax, txtBillEmail, txtShipTo, txtShipAddress1, txtShipAddress2, txtShipCity,
        cmbShipState, txtShipZip, txtShipContact, txtShipPhone1, txtShipPhone2, txtShipCell, txtShipFax,
        txtShipEmail, txtMemo};
    // Each control is chained after the one before it, starting from the second entry. const_cast
    // is needed only because the array holds const pointers.
    for (size_t i = 1; i < std::size(chain); ++i)
        QWidget::setTabOrder(const_cast<QWidget*>(chain[i - 1]), const_cast<QWidget*>(chain[i]));
    tbsInfo->setFocus();

}

// Each signal calls its handler directly; only the customer lookup is wrapped in RunAction.
void frmOrderEntry::wireHandlers()
{
    connect(cmbCustomer, &ComboBox::Click, this, [this] { cmbCustomer_Click(); });
    connect(btnCustomerLookup, &QPushButton::clicked, this, [this] { RunAction([this] { btnCustomerLookup_Click(); }); });
    connect(btnGetAppStatus, &QPushButton::clicked, this, [this] { btnGetAppStatus_Click(); });
    connect(cmbFreightBilling, &ComboBox::Click, this, [this] { cmbFreightBilling_Click(); });
    connect(cmbLocationOE, &ComboBox::Click, this, [this] { cmbLocationOE_Click(); });
    connect(cmbSalesType, &ComboBox::Click, this, [this] { cmbSalesType_Click(); });
    connect(cmbPlant, &ComboBox::Click, this, [this] { cmbPlant_Click(); });
    connect(cmbTerms, &ComboBox::Click, this, [this] { cmbTerms_Click(); });
    connect(dtReqShipDate, &DatePicker::Change, this, [this] { dtReqShipDate_Change(); });
    // The handler never sets the cancel flag, so a duplicate order number only warns.
    onValidate(txtOrderNumber, [this](bool&) { txtOrderNumber_LostFocus(); });

    // The totals follow every change of the quantity, the price and the
    // fees, and a click of Taxable.
    for (TextBox* t : {txtQty, static_cast<TextBox*>(txtPriceEach), static_cast<TextBox*>(txtCCFee),
                       static_cast<TextBox*>(txtMinOrderFee)})
        connect(t, &TextBox::Change, this, [this] { UpdateTotals(); });
    connect(chkTaxable, &CheckBox::Click, this, [this] { UpdateTotals(); });
    // Each charge box goes through chargeBoxCheck. A numeric entry recomputes the totals; anything
    // else is reset to "0.00" (or "0" for the discount percent) and cancel is set.
    onValidate(txtFreight, [this](bool& cancel) {
        chargeBoxCheck(txtFreight, QStringLiteral("Invalid Freight"), QStringLiteral("0.00"), cancel);
    });
    onValidate(txtDiscountPercent, [this](bool& cancel) {
        chargeBoxCheck(txtDiscountPercent, QStringLiteral("Invalid Discount Percent"), QStringLiteral("0"), cancel);
    });
    onValidate(txtMisc, [this](bool& cancel) {
        chargeBoxCheck(txtMisc, QStringLiteral("Invalid Miscellaneous"), QStringLiteral("0.00"), cancel);
    });
    onValidate(txtTaxPercent, [this](bool& cancel) {
        chargeBoxCheck(txtTaxPercent, QStringLiteral("Invalid Tax Percent"), QStringLiteral("0.00"), cancel);
    });
    onValidate(txtPayment, [this](bool& cancel) { txtPayment_LostFocus(cancel); });

    // The handlers the other parts of the screen fill.
    connect(cmbItem, &ComboBox::Click, this, [this] { cmbItem_Click(); });
    connect(cmbSize1, &ComboBox::Click, this, [this] { cmbSize1_Click(); });
    connect(cmbSize2, &ComboBox::Click, this, [this] { cmbSize2_Click(); });
    connect(cmbColor, &ComboBox::Click, this, [this] { cmbColor_Click(); });
    connect(btnLookup, &QPushButton::clicked, this, [this] { btnLookup_Click(); });
    connect(btnAddItem, &QPushButton::clicked, this, [this] { btnAddItem_Click(); });
    connect(btnUpdateItemPricing, &QPushButton::clicked, this, [this] { btnUpdateItemPricing_Click(); });
    connect(btnUpdateCubesWeightSeats, &QPushButton::clicked, this, [this] { btnUpdateCubesWeightSeats_Click(); });
    connect(btnInsert, &QPushButton::clicked, this, [this] { btnInsert_Click(); });
    connect(btnClear, &QPushButton::clicked, this, [this] { btnClear_Click(); });
    connect(btnRemove, &QPushButton::clicked, this, [this] { btnRemove_Click(); });
    connect(btnLoadBCOrder, &QPushButton::clicked, this, [this] { btnLoadBCOrder_Click(); });
    connect(cmbKit, &ComboBox::Click, this, [this] { cmbKit_Click(); });
    connect(chkDirectSale, &CheckBox::Click, this, [this] { chkDirectSale_Click(); });
    connect(btnSaveEDIHeader, &QPushButton::clicked, this, [this] { btnSaveEDIHeader_Click(); });
    connect(btnSaveEDIDetailNote, &QPushButton::clicked, this, [this] { btnSaveEDIDetailNote_Click(); });
    connect(btnRFISave, &QPushButton::clicked, this, [this] { btnRFISave_Click(); });
}

// ------------------------------------------------------------------ set-up

void frmOrderEntry::Form_Load()
{
    // Form_Load resets the per-form state, fills every list from the database, then sets the
    // default choices and today's dates.
    moveFrame(0, 0);
    fixedFrame();
    // 14115 x 11325 twips; fitting the window to its controls and to the
    // main window follows the load.
    if (frame())
        frame()->resize(TwipsToPixels(14115), TwipsToPixels(11325));
    PriceLevelAmount = 0;
    MainMod::ItemLookupFromOrder = false;
    txtRemovedRows->setText(QString());
    SuppressTotals = false;
    ReopenedFromClosed = false;
    OpenedAsAmpTab = false;
    // The hidden Add New Item button follows the user's Item Entry permission.
    btnAddItem->setEnabled(HasPermission(db(), QStringLiteral("Item Entry")));

    // The wait cursor lasts until the method returns, so it covers all the queries below.
    WaitCursor wait;
    BindCustomers();
    BindItems();
    BindKits();
    BindPlants();

    Db& d = db();
    for (const Row& r : d.all(QStringLiteral("SELECT PaymentType FROM PaymentType ORDER BY PaymentType")))
        cmbPaymentType->AddItem(CStr(r.value(0)));
    // One query fills all three state lists, so they list the same states in the same order.
    for (const Row& r : d.all(QStringLiteral("SELECT State FROM State ORDER BY State"))) {
        const QString s = CStr(r.value(0));
        cmbShipState->AddItem(s);
        cmbBillState->AddItem(s);
        cmbFBState->AddItem(s);
    }
    for (const Row& r : d.all(QStringLiteral("SELECT Name FROM ShipMethod ORDER BY Name")))
        cmbShipMethod->AddItem(CStr(r.value(0)));
    // Entries carry their table ID, so SelectID can pick them later, as ClearOrderForm does with
    // the default location.
    for (const Row& r : d.all(QStringLiteral("SELECT ID,Name FROM Location ORDER BY Name")))
        cmbLocationOE->AddItem(CStr(r.value(1)), r.value(0).toLongLong());
    for (const Row& r : d.all(QStringLiteral("SELECT ID,Name FROM Term ORDER BY Name")))
        cmbTerms->AddItem(CStr(r.value(1)), r.value(0).toLongLong());
    for (const Row& r : d.all(QStringLiteral("SELECT Name FROM CustomerType ORDER BY Name")))
        cmbSalesType->AddItem(CStr(r.value(0)));
    // A new order starts as Retail until a customer sets its own type.
    cmbSalesType->setText(QStringLiteral("Retail"));
    // User is quoted as an identifier. Only active users marked as sales reps are listed.
    for (const Row& r : d.all(QStringLiteral("SELECT ID,Name FROM \"User\" WHERE SalesRep = 1 AND Inactive <> 1 "
                                             "ORDER BY Name")))
        cmbSalesRep->AddItem(CStr(r.value(1)), r.value(0).toLongLong());

    for (const QString& s : orders::AppStatusEntries())
        cmbAppStatus->AddItem(s);
    cmbAppStatus->setText(QStringLiteral("Pending"));
    for (const char* s : {"Prepaid", "Collect", "3rd Party"})
        cmbFreightBilling->AddItem(QString::fromLatin1(s));
    cmbFreightBilling->setText(QStringLiteral("Collect"));

    // These boxes show computed values only.
    disable({lblQtyAvail, lblPriceExt, lblWeightExt, lblCubesExt, txtTotalCubes, txtTotalWeight});
    const QDate today = Clock::today();
    dtOrderDate->setValue(today);
    dtReqShipDate->setValue(today);
    dtReqDeliveryDate->setValue(today);
    // The charge and total boxes start at "0", not empty.
    for (MoneyBox* b : {txtMisc, txtFreight, txtTax, lblTotal})
        b->setText(QStringLiteral("0"));
    // RefreshGrid hands the lines grid, the ID in lblID and the user's Item Cost permission to
    // RefreshOrderLinesGrid.
    RefreshGrid();
}

void frmOrderEntry::BindCustomers()
{
    // Users with Customer Entry permission get the add-new entry first, with NewEntryID as its ID.
    // cmbCustomer_Click opens customer entry when that entry is chosen.
    cmbCustomer->Clear();
    if (HasPermission(db(), QStringLiteral("Customer Entry")))
        cmbCustomer->AddItem(QStringLiteral("(Add New Customer)"), NewEntryID);
    for (const Row& r : db().all(QStringLiteral("SELECT ID,Name FROM Customer WHERE Inactive <> 1 ORDER BY Name")))
        cmbCustomer->AddItem(CStr(r.value(1)), r.value(0).toLongLong());
}

void frmOrderEntry::BindItems()
{
    cmbItem->Clear();
    // Same pattern for items: the add-new entry is listed only with Item Entry permission, and
    // only items not marked inactive follow.
    if (HasPermission(db(), QStringLiteral("Item Entry")))
        cmbItem->AddItem(QStringLiteral("(Add New Item)"), NewEntryID);
    for (const Row& r : db().all(QStringLiteral("SELECT ID,Name FROM Item WHERE InActive=0 ORDER BY Name")))
        cmbItem->AddItem(CStr(r.value(1)), r.value(0).toLongLong());
}

void frmOrderEntry::BindKits()
{
    cmbKit->Clear();
    for (const Row& r : db().all(QStringLiteral("SELECT KitName FROM Kit ORDER BY KitName")))
        cmbKit->AddItem(CStr(r.value(0)));
}

void frmOrderEntry::BindPlants()
{
    cmbPlant->Clear();
    // A blank first entry with ID 0 leaves the plant unset, and cmbPlant_Click then disables the
    // plant note.
    cmbPlant->AddItem(QString(), 0);
    for (const Row& r : db().all(QStringLiteral("SELECT Name,ID FROM Plants ORDER BY Name")))
        cmbPlant->AddItem(CStr(r.value(0)), r.value(1).toLongLong());
}

void frmOrderEntry::RefreshGrid()
{
    RefreshOrderLinesGrid(db(), items(), lblID->text(), HasPermission(db(), QStringLiteral("Item Cost")));
}

// Resets the header to a new order's defaults: today for the three dates, the default location,
// Collect freight billing, Pending status, the main tax rate, and 0 for the discount, charges and
// totals. The customer list, lblID and the lines grid are not touched.
void frmOrderEntry::ClearOrderForm()
{
    txtRemovedRows->setText(QString());
    chkOverrideFreight->setValue(0);
    txtTotalSeats->setText(QString());
    lblStatus->clear();
    txtOrderNumber->setText(QString());
    cmbTerms->setListIndex(-1);
    cmbSalesRep->setListIndex(-1);
    cmbSalesRep->setEnabled(true);
    cmbSalesType->setListIndex(-1);
    dtOrderDate->setValue(Clock::today());
    cmbLocationOE->SelectID(MainMod::DefaultLocationID);
    txtLocationOE->setText(QString());
    txtLocationID->setText(QString());
    cmbShipMethod->setListIndex(-1);
    dtReqShipDate->setValue(Clock::today());
    dtReqDeliveryDate->setValue(Clock::today());
    chkTaxable->setValue(0);
    ClearInputs({txtFOB, txtShipDate, txtETA, txtPickupDelivery});
    cmbAppStatus->setText(QStringLiteral("Pending"));
    ClearInputs({txtPlantTicket, lblRequestedShipDateOriginal, lblRequestedDeliveryDateOriginal});
    ClearInputs({txtBillTo, txtBillAddress1, txtBillAddress2, txtBillCity, cmbBillState, txtBillZip, txtBillContact,
                 txtBillPhone1, txtBillPhone2, txtBillCell, txtBillFax, txtBillEmail});
    ClearInputs({txtShipTo, txtShipAddress1, txtShipAddress2, txtShipCity, cmbShipState, txtShipZip, txtShipContact,
                 txtShipPhone1, txtShipPhone2, txtShipCell, txtShipFax, txtShipEmail});
    cmbFreightBilling->setText(QStringLiteral("Collect"));
    ClearInputs({txtFBName, txtFBAddress1, txtFBAddress2, txtFBCity, txtFBZip, cmbFBState});
    ClearInputs({txtMemo, txtCustomerNotes, txtCreditNotes});
    txtDiscountPercent->setText(QStringLiteral("0"));
    chkShip->setValue(0);
    for (TextBox* b : {txtTotalCubes, txtTotalWeight, static_cast<TextBox*>(lblSubTotal),
                       static_cast<TextBox*>(txtMinOrderFee), static_cast<TextBox*>(txtCCFee),
                       static_cast<TextBox*>(txtMisc)})
        b->setText(QStringLiteral("0"));
    txtTaxPercent->setText(CStr(MainMod::TaxRate));
    lblTotal->setText(QStringLiteral("0"));
    txtOrderBalance->setText(QStringLiteral("0"));
    chkDirectSale->setValue(0);
    txtPayment->setText(QString());
    cmbPaymentType->setText(QString());
    txtCheckNumber->setText(QString());
    ClearInputs({txtDescription, txtTotalCost, txtCostExt, txtCostEach, txtDownPaymentID});
    cmbPlant->setListIndex(-1);
    ClearInputs({txtOrderSource, txtEDIImportDate, txtEDIPartnerCode, txtEDILocationCode, txtEDIPOType, txtEDIPODate,
                 txtEDIVendorNo, txtEDIReqShipDate, txtEDIReqDelDate, txtEDICancelDate, txtEDIRouteByDate,
                 txtEDIAckDate, txtEDIAckCode, txtEDIAckNotes});
}

// ------------------------------------------------------------------ customer and header

namespace {

QString textOf(const Row& r, const char* column) { return CStr(r.value(QString::fromLatin1(column))); }

// Selects a list's entry with the value's text; NULL or empty text leaves
// the list without a selection.
void selectText(ComboBox* list, const QVariant& v)
{
    // CStr turns the value into text, and that text decides whether a selection is cleared or
    // made.
    const QString t = CStr(v);
    if (t.isEmpty())
        list->setListIndex(-1);
    else
        list->setText(t);
}

// Selects an entry by its ID; NULL leaves the list without a selection.
void selectID(IdCombo* list, const QVariant& v)
{
    if (v.isNull())
        list->setListIndex(-1);
    else
        list->SelectID(v.toLongLong());
}

} // namespace

// The whole header is cleared first, so header edits made before picking a customer are lost. The
// add-new entry opens customer entry and returns. A list with no selection, or a customer not
// found, leaves the form cleared.
void frmOrderEntry::cmbCustomer_Click()
{
    ClearOrderForm();
    ItemLookupButtonRule();
    if (cmbCustomer->Text() == QLatin1String("(Add New Customer)")) {
        // Tells the customer entry form that it was opened from an order.
        MainMod::CustomerEntryFromOrder = true;
        FormRegistry::instance().load<frmCustomerEntry>();
        return;
    }
    if (cmbCustomer->ListIndex() < 0)
        return;
    const std::optional<Row> found = ReadOrderCustomer(db(), cmbCustomer->SelectedID());
    if (!found)
        return;
    const Row& c = *found;

    // A customer with no location keeps the default location set by the clear.
    if (!c.isNull(QStringLiteral("LocationID")))
        cmbLocationOE->SelectID(c.value(QStringLiteral("LocationID")).toLongLong());
    txtShipTo->setText(textOf(c, "ShipTo"));
    txtShipAddress1->setText(textOf(c, "ShipAddress1"));
    txtShipAddress2->setText(textOf(c, "ShipAddress2"));
    txtShipCity->setText(textOf(c, "ShipCity"));
    selectText(cmbShipState, c.value(QStringLiteral("ShipState")));
    txtShipZip->setText(textOf(c, "ShipZip"));
    txtShipContact->setText(textOf(c, "ShipContact"));
    txtShipPhone1->setText(textOf(c, "ShipPhone1"));
    txtShipPhone2->setText(textOf(c, "ShipPhone2"));
    txtShipCell->setText(textOf(c, "ShipCell"));
    txtShipFax->setText(textOf(c, "ShipFax"));
    txtShipEmail->setText(textOf(c, "ShipEmail"));
    txtBillTo->setText(textOf(c, "Name"));
    txtBillAddress1->setText(textOf(c, "Address1"));
    txtBillAddress2->setText(textOf(c, "Address2"));
    txtBillCity->setText(textOf(c, "City"));
    selectText(cmbBillState, c.value(QStringLiteral("State")));
    txtBillZip->setText(textOf(c, "Zip"));
    // The third-party freight address is kept in members. FreightBillingRule can then switch
    // between it and the bill-to address without reading the customer again.
    ThirdPartyName = textOf(c, "FB3Name");
    ThirdPartyAddress1 = textOf(c, "FB3Address1");
    ThirdPartyAddress2 = textOf(c, "FB3Address2");
    ThirdPartyCity = textOf(c, "FB3City");
    ThirdPartyState = textOf(c, "FB3State");
    ThirdPartyZip = textOf(c, "FB3Zip");
    // Runs after the bill-to address boxes are filled, because for any choice but 3rd Party it
    // copies them into the freight billing boxes.
    FreightBillingRule();
    txtBillContact->setText(textOf(c, "Contact"));
    txtBillPhone1->setText(textOf(c, "Phone1"));
    txtBillPhone2->setText(textOf(c, "Phone2"));
    txtBillCell->setText(textOf(c, "Cell"));
    txtBillFax->setText(textOf(c, "Fax"));
    txtBillEmail->setText(textOf(c, "Email"));
    if (c.isNull(QStringLiteral("Type")))
        cmbSalesType->setListIndex(-1);
    else
        cmbSalesType->setText(textOf(c, "Type"));
    chkTaxable->setValue(c.value(QStringLiteral("Taxable")).toBool() ? 1 : 0);
    selectID(cmbTerms, c.value(QStringLiteral("TermsID")));
    // A NULL rep reads as 0, so both NULL and 0 leave the rep list without a selection.
    const qint64 rep = c.value(QStringLiteral("SalesRepID")).toLongLong();
    if (rep == 0)
        cmbSalesRep->setListIndex(-1);
    else
        cmbSalesRep->SelectID(rep);
    txtPickupDelivery->setText(textOf(c, "PickupDelivery"));
    txtCustomerNotes->setPlainText(textOf(c, "Notes"));
    txtTaxID->setText(textOf(c, "TaxID"));
    // NULL gives "0". Anything else is read as a number first, so text that is not a number also
    // becomes "0".
    const auto numberText = [&c](const char* column) {
        const QVariant v = c.value(QString::fromLatin1(column));
        return v.isNull() ? QStringLiteral("0") : CStr(v.toDouble());
    };
    txtShipPercent->setText(numberText("ShippingPercent"));
    txtShipSurcharge->setText(numberText("ShippingSurcharge"));
    // Recomputes once the ship percent and surcharge are in. A customer with a discount causes a
    // second recompute below, after the discount is set.
    UpdateTotals();
    // Credit hold only warns; the customer stays selected.
    if (c.value(QStringLiteral("CreditHold")).toBool())
        message(QStringLiteral("This Customer is on Credit Hold."), QStringLiteral("Credit Hold"));
    selectText(cmbFreightBilling, c.value(QStringLiteral("FreightBilling")));
    if (c.isNull(QStringLiteral("DiscountPercent"))) {
        txtDiscountPercent->setText(QStringLiteral("0"));
    } else {
        txtDiscountPercent->setText(numberText("DiscountPercent"));
        UpdateTotals();
    }
    chkShipHold->setValue(c.value(QStringLiteral("ShipHold2")).toBool() ? 1 : 0);
    chkProductionHold->setValue(c.value(QStringLiteral("ProductionHold2")).toBool() ? 1 : 0);
    // Only an order with no ID takes its approval status from the customer's holds. Otherwise the
    // status stays as ClearOrderForm left it, "Pending".
    if (lblID->text().isEmpty())
        cmbAppStatus->setText(AppStatusFromHolds(chkProductionHold->Value(), chkShipHold->Value()));
    txtPlantTicket->setText(textOf(c, "PlantTicketDefault"));
    selectID(cmbPlant, c.value(QStringLiteral("PlantIDDefault")));
    CustomerGroupName = textOf(c, "CustomerGroupField");
    PriceLevelAmount = c.value(QStringLiteral("PriceLevelAmount")).toDouble();
}

// Blank or non-numeric text is ignored; " 42 " selects customer 42.
void frmOrderEntry::SelectCustomerID(const QString& customerID)
{
    if (customerID.trimmed().isEmpty())
        return;
    bool ok = false;
    const qint64 id = customerID.trimmed().toLongLong(&ok);
    if (ok)
        cmbCustomer->SelectID(id);
}

void frmOrderEntry::btnCustomerLookup_Click()
{
    // The lookup answers later through a callback. It selects only while the registry's open order
    // form is still this one.
    frmCustomerLookup::OpenFromOrder(this, cmbCustomer->Text(), [this](const QString& id) {
        if (FormRegistry::instance().find<frmOrderEntry>() == this)
            SelectCustomerID(id);
    });
}

void frmOrderEntry::btnGetAppStatus_Click()
{
    // Recomputes the approval status from the current state of the two hold boxes.
    cmbAppStatus->setText(AppStatusFromHolds(chkProductionHold->Value(), chkShipHold->Value()));
}

void frmOrderEntry::cmbFreightBilling_Click() { FreightBillingRule(); }

void frmOrderEntry::FreightBillingRule()
{
    // Only the exact text "3rd Party" picks the stored third-party address. Prepaid, Collect or
    // anything else copies the bill-to boxes as they stand at this moment.
    const bool thirdParty = cmbFreightBilling->Text() == QLatin1String("3rd Party");
    txtFBName->setText(thirdParty ? ThirdPartyName : txtBillTo->text());
    txtFBAddress1->setText(thirdParty ? ThirdPartyAddress1 : txtBillAddress1->text());
    txtFBAddress2->setText(thirdParty ? ThirdPartyAddress2 : txtBillAddress2->text());
    txtFBCity->setText(thirdParty ? ThirdPartyCity : txtBillCity->text());
    selectText(cmbFBState, thirdParty ? ThirdPartyState : cmbBillState->Text());
    txtFBZip->setText(thirdParty ? ThirdPartyZip : txtBillZip->text());
}

void frmOrderEntry::ItemLookupButtonRule()
{
    // Item lookup needs a sales type, a customer and a ship-from location, each judged by whether
    // its list's text is empty.
    btnLookup->setEnabled(!cmbSalesType->Text().isEmpty() && !cmbCustomer->Text().isEmpty() &&
                          !cmbLocationOE->Text().isEmpty());
}

// The blank plant entry has empty text, so choosing it disables the plant note.
void frmOrderEntry::cmbPlant_Click() { txtPlantTicket->setEnabled(!cmbPlant->Text().isEmpty()); }

// Any change of the requested ship date overwrites the requested delivery date with the same date.
void frmOrderEntry::dtReqShipDate_Change() { dtReqDeliveryDate->setValue(dtReqShipDate->Value()); }

void frmOrderEntry::txtOrderNumber_LostFocus()
{
    // Disabled or empty order numbers are not looked up.
    if (txtOrderNumber->isEnabled() && !txtOrderNumber->text().isEmpty())
        CheckOrderNumberExists();
}

void frmOrderEntry::CheckOrderNumberExists()
{
    // Only warns; the number stays in the box.
    if (OrderNumberExists(db(), txtOrderNumber->text()))
        message(QStringLiteral("A previous order with this order number exists."),
                QStringLiteral("Order Number Exists"));
}

// ------------------------------------------------------------------ totals

void frmOrderEntry::UpdateTotals()
{
    // While SuppressTotals is set, calls return at once. It also keeps any call made while the
    // boxes below are being written from starting a second pass. Every path through the method
    // clears it again.
    if (SuppressTotals)
        return;
    SuppressTotals = true;
    // ComputeOrderTotals takes the editor's values and the lines grid, and returns each figure as
    // text ready for its box.
    const OrderTotals t = ComputeOrderTotals(totalsInput(), items());
    lblPriceExt->setText(t.priceExt);
    lblCubesExt->setText(t.cubesExt);
    lblWeightExt->setText(t.weightExt);
    txtCostExt->setText(t.costExt);
    txtSeatsExt->setText(t.seatsExt);
    txtTotalCubes->setText(t.totalCubes);
    txtTotalWeight->setText(t.totalWeight);
    txtTotalCost->setText(t.totalCost);
    txtTotalSeats->setText(t.totalSeats);
    txtTotalPieces->setText(t.totalPieces);
    txtMisc->setText(t.misc);
    txtFreight->setText(t.freight);
    txtTax->setText(t.tax);
    lblSubTotal->setText(t.subTotal);
    lblTotal->setText(t.total);
    SuppressTotals = false;
}

OrderTotalsInput frmOrderEntry::totalsInput() const
{
    OrderTotalsInput in;
    in.qty = txtQty->text();
    in.priceEach = txtPriceEach->text();
    in.cubesEach = txtCubesEach->text();
    in.weightEach = txtWeightEach->text();
    in.costEach = txtCostEach->text();
    in.seatsEach = txtSeatsEach->text();
    in.discountPercent = txtDiscountPercent->text();
    in.taxPercent = txtTaxPercent->text();
    in.freight = txtFreight->text();
    in.ccFee = txtCCFee->text();
    in.minOrderFee = txtMinOrderFee->text();
    in.shipSurcharge = txtShipSurcharge->text();
    in.shipPercent = txtShipPercent->text();
    // A check box counts as set for any value other than 0.
    in.overrideFreight = chkOverrideFreight->Value() != 0;
    in.taxable = chkTaxable->Value() != 0;
    return in;
}

void frmOrderEntry::keepStoredFreight(const QString& stored)
{
    const OrderTotalsInput in = totalsInput();
    if (in.overrideFreight || SameCents(ToDouble(ComputeOrderTotals(in, items()).freight), ToDouble(stored)))
        return;
    chkOverrideFreight->setValue(1);
    txtFreight->setText(stored);
}

void frmOrderEntry::chargeBoxCheck(MoneyBox* box, const QString& title, const QString& resetText, bool& cancel)
{
    // A numeric entry only recomputes the totals. Anything else warns, puts resetText back in the
    // box and sets cancel for the caller.
    if (IsNumeric(box->text())) {
        UpdateTotals();
        return;
    }
    message(QStringLiteral("You must enter a numeric value."), title);
    box->setText(resetText);
    cancel = true;
}

void frmOrderEntry::txtPayment_LostFocus(bool& cancel)
{
    // CheckPayment judges the payment text against the order total's text. Only an accepted
    // payment updates the balance; the other two outcomes warn and set cancel.
    const PaymentOutcome out = CheckPayment(txtPayment->text(), lblTotal->text());
    switch (out.result) {
    case PaymentCheck::Accepted: txtOrderBalance->setText(out.balance); return;
    case PaymentCheck::MoreThanTotal:
        message(QStringLiteral("Payment amount cannot be greater than Order Total."), QStringLiteral("Invalid Entry"));
        break;
    case PaymentCheck::NotNumeric:
        message(QStringLiteral("Payment amount must be numeric."), QStringLiteral("Invalid Entry"));
        break;
    }
    cancel = true;
}

// ------------------------------------------------------------------ closing

QString frmOrderEntry::CheckRFIData(const QString& orderID)
{
    // The source comes from the EDI tab's box and the quantities from the lines grid, so unsaved
    // edits to Qty or Shipped count.
    return oe::CheckRFIData(db(), orderID, txtOrderSource->text(), items());
}

bool frmOrderEntry::queryUnload()
{
    // An order that is not from EDI, or has no ID, always passes, since the check returns empty
    // for it.
    if (CheckRFIData(lblID->text()).isEmpty())
        return true;
    message(QStringLiteral("The RFI Code quantity does not match line item qty, you must fix this before closing."),
            QStringLiteral("Invalid RFI Data"));
    return false;
}

void frmOrderEntry::Form_Unload()
{
    if (MainMod::OrderNavigatorOpen) {
        // The navigator shows the saved state of the orders.
        if (auto* nav = FormRegistry::instance().find<frmOrderNavigator>())
            nav->UpdateGrids();
    }
    // Copy mode ends with every unload of this form.
    MainMod::OrderCopyMode = false;
}

} // namespace oe
