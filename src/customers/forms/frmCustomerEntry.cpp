/*
 * Builds and drives the customer entry/edit screen. build lays out the selector row, billing,
 * shipping, notes, EDI, freight billing and the footer band through the local Frame helper, and
 * Form_Load fills the lookup lists from the database. Picking a customer runs ShowCustomer, which
 * loads the row, copies it into the controls with show, puts the customer group's holds over the
 * shown holds and reloads the EDI address codes. The record ID set by show, emptyScreen, Copy and
 * Save is the state the buttons share: Save, Print, Delete and the EDI buttons all act on it. Save
 * gathers every control into a CustomerInput and reports each refusal SaveCustomer returns. After
 * a successful save it either hands the customer to an open order screen or clears the form for
 * the next entry.
 */
#include "customers/forms/frmCustomerEntry.h"

#include "app/MainMod.h"
#include "app/SignIn.h"
#include "app/forms/Gui.h"
#include "customers/Customers.h"
#include "orders/forms/OrderEntryForm.h"
#include "reports/Listings.h"
#include "runtime/Format.h"
#include "runtime/Messages.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QSignalBlocker>
#include <QVBoxLayout>

namespace oe {

namespace {

// Title shared by the messages that refuse an EDI or group action because an input is missing.
const char* const kNotEnoughInfo = "Not Enough Info";

// Shows the text with only an OK button and no icon; the result is not needed by any caller.
void message(const QString& text, const QString& title)
{
    MsgBox(text, MsgButtons::OK, MsgIcon::None, title);
}

// True only when the user answers Yes; any other answer counts as no.
bool askYesNo(const QString& text, const QString& title)
{
    return MsgBox(text, MsgButtons::YesNo, MsgIcon::None, title) == MsgResult::Yes;
}

// Makes the controls of one frame, each with its caption on its left.
class Frame {
public:
    // A non-empty caption gives a titled group box and an empty one a plain widget. Either is
    // parented to the form's widget, so Qt keeps it alive after the stack-allocated Frame in build
    // goes out of scope; only the pointers held here are lost.
    Frame(QWidget* parent, const QString& caption = {})
    {
        if (caption.isEmpty())
            box_ = new QWidget(parent);
        else
            box_ = new QGroupBox(caption, parent);
        grid_ = new QGridLayout(box_);
        grid_->setVerticalSpacing(2);
    }
    QWidget* widget() const { return box_; }
    QGridLayout* grid() const { return grid_; }

    // The caption label takes the given column and the control the next one, spanning span
    // columns; a null caption leaves the label cell empty. For example, text("txtZip", "Zip", 50,
    // 6) puts the label at row 6, column 0 and the box at row 6, column 1.
    template <class C> C* add(C* c, const char* name, const char* caption, int row, int column, int span = 1)
    {
        c->setObjectName(QString::fromLatin1(name));
        if (caption)
            grid_->addWidget(new QLabel(QString::fromUtf8(caption), box_), row, column);
        grid_->addWidget(c, row, column + 1, 1, span);
        return c;
    }
    // A limit of 0 leaves the box's maximum length as TextBox sets it; the Customer, Ship Fax,
    // freight name, first sale and plant ticket boxes are made this way.
    TextBox* text(const char* name, const char* caption, int limit, int row, int column = 0, int span = 1)
    {
        auto* b = add(new TextBox(box_), name, caption, row, column, span);
        if (limit)
            b->setMaxLength(limit);
        return b;
    }
    // A null format keeps the MoneyBox's own format. The box is cleared only after the format is
    // set, so it starts empty.
    MoneyBox* money(const char* name, const char* caption, const char* format, int row, int column)
    {
        auto* b = add(new MoneyBox(box_), name, caption, row, column);
        if (format)
            b->setFormat(QString::fromLatin1(format));
        b->clear();
        return b;
    }
    // ComboBox is the default. IdCombo is asked for where the list keeps an ID with each name,
    // which SelectID and SelectedID later rely on.
    template <class C = ComboBox> C* combo(const char* name, const char* caption, int row, int column = 0)
    {
        return add(new C(box_), name, caption, row, column);
    }
    // Unlike add, the caption is the check box's own text, so the box takes the given column
    // itself and no label cell is used.
    CheckBox* check(const char* name, const char* caption, int row, int column)
    {
        auto* c = new CheckBox(QString::fromUtf8(caption), box_);
        c->setObjectName(QString::fromLatin1(name));
        grid_->addWidget(c, row, column);
        return c;
    }

private:
    QWidget* box_;
    QGridLayout* grid_;
};

} // namespace

// All controls exist once the constructor returns; their lists stay empty until Form_Load fills
// them.
frmCustomerEntry::frmCustomerEntry(QWidget* parent) : EntryForm(parent) { build(); }

void frmCustomerEntry::build()
{
    setWindowTitle(QStringLiteral("Customer Entry/Edit"));
    auto* page = new QVBoxLayout(this);

    // Top row: the selector, the ZORL ID and the buttons.
    auto* topRow = new QHBoxLayout;
    // The selector is an IdCombo, so a chosen customer yields its database ID through SelectedID.
    cmbCustomer = new IdCombo(this);
    cmbCustomer->setObjectName(QStringLiteral("cmbCustomer"));
    cmbCustomer->setMinimumWidth(260);
    txtZORLID = new TextBox(this);
    txtZORLID->setObjectName(QStringLiteral("txtZORLID"));
    chkShowInactives = new CheckBox(QStringLiteral("Show InActives"), this);
    chkShowInactives->setObjectName(QStringLiteral("chkShowInactives"));
    topRow->addWidget(new QLabel(QStringLiteral("Select:"), this));
    topRow->addWidget(cmbCustomer);
    topRow->addWidget(new QLabel(QStringLiteral("ZORL ID:"), this));
    topRow->addWidget(txtZORLID);
    topRow->addWidget(chkShowInactives);
    topRow->addStretch();
    // Wraps a member handler in a slot that runs it through RunAction, the same route the signal
    // connections at the end of build use.
    const auto act = [this](void (frmCustomerEntry::*handler)()) {
        return [this, handler] { RunAction([this, handler] { (this->*handler)(); }); };
    };
    btnCopy = addButton("btnCopy", QStringLiteral("Copy"), act(&frmCustomerEntry::btnCopy_Click));
    btnDelete = addButton("btnDelete", QStringLiteral("Delete"), act(&frmCustomerEntry::btnDelete_Click));
    btnPrint = addButton("btnPrint", QStringLiteral("Print"), act(&frmCustomerEntry::btnPrint_Click));
    btnNew = addButton("btnNew", QStringLiteral("New"), act(&frmCustomerEntry::btnNew_Click));
    btnSave = addButton("btnSave", QStringLiteral("Save"), act(&frmCustomerEntry::btnSave_Click));
    // Exit unloads the form directly, without going through RunAction.
    btnExit = addButton("btnExit", QStringLiteral("Exit"), [this] { unload(); });
    for (QPushButton* b : {btnCopy, btnDelete, btnPrint, btnNew, btnSave, btnExit})
        topRow->addWidget(b);
    page->addLayout(topRow);

    auto* body = new QHBoxLayout;
    // Billing.
    Frame billing(this, QStringLiteral("Billing Information"));
    billing.grid()->addWidget(new QLabel(QStringLiteral("ID"), billing.widget()), 0, 0);
    // The ID label spans three columns, lining up with the wide Customer box in the row below.
    billing.grid()->addWidget(lblID, 0, 1, 1, 3);
    // Long fields span columns 1 to 3; short ones such as Zip and the phone numbers keep one
    // column.
    txtName = billing.text("txtName", "Customer", 0, 1, 0, 3);
    txtAddress1 = billing.text("txtAddress1", "Address 1", 50, 2, 0, 3);
    txtAddress2 = billing.text("txtAddress2", "Address 2", 50, 3, 0, 3);
    txtCity = billing.text("txtCity", "City", 50, 4, 0, 3);
    cmbState = billing.combo("cmbState", "State", 5);
    txtZip = billing.text("txtZip", "Zip", 50, 6);
    txtContact = billing.text("txtContact", "Contact", 50, 7, 0, 3);
    txtPhone1 = billing.text("txtPhone1", "Phone 1", 50, 8);
    txtPhone2 = billing.text("txtPhone2", "Phone 2", 50, 9);
    txtCell = billing.text("txtCell", "Cell", 50, 10);
    txtFax = billing.text("txtFax", "Fax", 50, 11);
    // A whole number shows in each phone box.
    for (TextBox* b : {txtPhone1, txtPhone2, txtCell, txtFax})
        b->setMinimumWidth(b->fontMetrics().horizontalAdvance(QStringLiteral("(999) 999-9999 x")) + 12);
    // Email and the A/P fields allow 500 characters, ten times the limit of the address fields.
    txtEmail = billing.text("txtEmail", "Email", 500, 12, 0, 3);
    txtAPContact = billing.text("txtAPContact", "A/P Contact", 500, 13, 0, 3);
    txtAPEmail = billing.text("txtAPEmail", "A/P Email", 500, 14, 0, 3);
    txtAPPhone = billing.text("txtAPPhone", "A/P Phone", 500, 15, 0, 3);
    txtAPFax = billing.text("txtAPFax", "A/P Fax", 500, 16, 0, 3);
    // The three hold and mail check boxes share row 17, each in its own column, with no caption
    // cells.
    chkShipHold = billing.check("chkShipHold", "Ship Hold", 17, 1);
    chkProductionHold = billing.check("chkProductionHold", "Production Hold", 17, 2);
    chkSendInvoiceByMail = billing.check("chkSendInvoiceByMail", "Send Invoice by Mail", 17, 3);
    // The stretch row below the last control takes any extra height, so the fields stay packed at
    // the top.
    billing.grid()->setRowStretch(18, 1);
    // Billing, shipping and the right column each get stretch 3 and notes 2, so of 11 shares the
    // notes column takes 2.
    body->addWidget(billing.widget(), 3);

    // Shipping, with the hold stamps below it.
    auto* shipColumn = new QVBoxLayout;
    Frame shipping(this, QStringLiteral("Shipping Information"));
    // Same as Billing sits in column 1 with no label, above the Ship To box it fills.
    chkSameShip = shipping.check("chkSameShip", "Same as Billing", 0, 1);
    txtShipTo = shipping.text("txtShipTo", "Ship To", 50, 1);
    txtShipAddress1 = shipping.text("txtShipAddress1", "Address 1", 50, 2);
    txtShipAddress2 = shipping.text("txtShipAddress2", "Address 2", 50, 3);
    txtShipCity = shipping.text("txtShipCity", "City", 50, 4);
    cmbShipState = shipping.combo("cmbShipState", "State", 5);
    txtShipZip = shipping.text("txtShipZip", "Zip", 50, 6);
    txtShipContact = shipping.text("txtShipContact", "Contact", 50, 7);
    txtShipPhone1 = shipping.text("txtShipPhone1", "Phone 1", 50, 8);
    txtShipPhone2 = shipping.text("txtShipPhone2", "Phone 2", 50, 9);
    txtShipCell = shipping.text("txtShipCell", "Cell", 50, 10);
    // Ship Fax is given limit 0, so its length is left as TextBox sets it.
    txtShipFax = shipping.text("txtShipFax", "Fax", 0, 11);
    txtShipEmail = shipping.text("txtShipEmail", "Email", 250, 12);
    shipping.grid()->setRowStretch(13, 1);
    shipColumn->addWidget(shipping.widget());
    // The two stamp labels sit under the shipping frame and show the text HoldStampText builds
    // from each hold's date, by and note columns.
    lblShipHoldInfo = new QLabel(this);
    lblShipHoldInfo->setObjectName(QStringLiteral("lblShipHoldInfo"));
    lblProdHoldInfo = new QLabel(this);
    lblProdHoldInfo->setObjectName(QStringLiteral("lblProdHoldInfo"));
    shipColumn->addWidget(lblShipHoldInfo);
    shipColumn->addWidget(lblProdHoldInfo);
    shipColumn->addStretch();
    body->addLayout(shipColumn, 3);

    // Notes.
    Frame notes(this);
    notes.grid()->addWidget(new QLabel(QStringLiteral("Notes"), notes.widget()), 0, 0);
    // Notes and AP Notes are multi-line edits, so show sets them with setPlainText and save reads
    // them with toPlainText.
    txtNotes = new QPlainTextEdit(notes.widget());
    txtNotes->setObjectName(QStringLiteral("txtNotes"));
    notes.grid()->addWidget(txtNotes, 1, 0);
    notes.grid()->addWidget(new QLabel(QStringLiteral("Credit Card Notes"), notes.widget()), 2, 0);
    txtCCNotes = new TextBox(notes.widget());
    txtCCNotes->setObjectName(QStringLiteral("txtCCNotes"));
    txtCCNotes->setMaxLength(50);
    notes.grid()->addWidget(txtCCNotes, 3, 0);
    notes.grid()->addWidget(new QLabel(QStringLiteral("Customer Group Field for Reports"), notes.widget()), 4, 0);
    cmbCustomerGroupField = new ComboBox(notes.widget());
    cmbCustomerGroupField->setObjectName(QStringLiteral("cmbCustomerGroupField"));
    notes.grid()->addWidget(cmbCustomerGroupField, 5, 0);
    notes.grid()->addWidget(new QLabel(QStringLiteral("AP Notes"), notes.widget()), 6, 0);
    txtAPNotes = new QPlainTextEdit(notes.widget());
    txtAPNotes->setObjectName(QStringLiteral("txtAPNotes"));
    notes.grid()->addWidget(txtAPNotes, 7, 0);
    // Tab moves focus out of these edits instead of inserting a tab, so the tab chain set below
    // runs through them.
    for (QPlainTextEdit* t : {txtNotes, txtAPNotes})
        t->setTabChangesFocus(true);
    body->addWidget(notes.widget(), 2);

    // EDI and freight billing.
    auto* rightColumn = new QVBoxLayout;
    Frame edi(this, QStringLiteral("EDI"));
    // The partner group and an address code form the pair that Save and Add refuse when another
    // customer already uses it.
    txtEDIPartnerGroup = edi.text("txtEDIPartnerGroup", "Partner Group:", 50, 0, 0, 2);
    txtEDIAddressCode = edi.text("txtEDIAddressCode", "Address Code:", 50, 1, 0, 2);
    btnEDIAddressCodeAdd = addButton("btnEDIAddressCodeAdd", QStringLiteral("Add"),
                                     act(&frmCustomerEntry::btnEDIAddressCodeAdd_Click));
    btnEDIAddressCodeRemove = addButton("btnEDIAddressCodeRemove", QStringLiteral("Remove"),
                                        act(&frmCustomerEntry::btnEDIAddressCodeRemove_Click));
    edi.grid()->addWidget(btnEDIAddressCodeAdd, 2, 1);
    edi.grid()->addWidget(btnEDIAddressCodeRemove, 2, 2);
    // Lists the codes stored for the current customer; LoadEDIAddressCodes refills it after every
    // add, remove or customer change.
    lstEDIAddressCode = new ListBox(edi.widget());
    lstEDIAddressCode->setObjectName(QStringLiteral("lstEDIAddressCode"));
    lstEDIAddressCode->setMaximumHeight(90);
    edi.grid()->addWidget(lstEDIAddressCode, 3, 1, 1, 2);
    chkEDIAllowDuplicatePO = edi.check("chkEDIAllowDuplicatePO", "Allow Duplicate PO", 4, 1);
    rightColumn->addWidget(edi.widget());
    Frame freight(this, QStringLiteral("Freight Billing"));
    txtFBName = freight.text("txtFBName", "Name", 0, 0);
    txtFBAddress1 = freight.text("txtFBAddress1", "Address 1", 50, 1);
    txtFBAddress2 = freight.text("txtFBAddress2", "Address 2", 50, 2);
    txtFBCity = freight.text("txtFBCity", "City", 50, 3);
    cmbFBState = freight.combo("cmbFBState", "State", 4);
    txtFBZip = freight.text("txtFBZip", "Zip", 50, 5);
    rightColumn->addWidget(freight.widget());
    rightColumn->addStretch();
    body->addLayout(rightColumn, 3);
    page->addLayout(body);

    // The band across the foot.
    Frame band(this);
    // The band is a grid with captions in even columns and controls in the odd ones after them;
    // check boxes sit directly in the column given.
    txtTaxID = band.text("txtTaxID", "Tax ID", 50, 0, 0);
    txtPickupDelivery = band.text("txtPickupDelivery", "Pickup/Delivery", 50, 0, 2);
    txtSalesAckEmail = band.text("txtSalesAckEmail", "Sales Ack Email", 500, 0, 4);
    // The ship label format, terms, sales rep, location, price level and plant lists are IdCombos
    // because save sends their IDs, not their text.
    cmbShipLabelFormat = band.combo<IdCombo>("cmbShipLabelFormat", "Ship Label Format:", 0, 6);
    cmbTerms = band.combo<IdCombo>("cmbTerms", "Terms", 1, 0);
    // The percent boxes use a percent format; the two surcharge boxes show four decimals.
    txtShippingPercent = band.money("txtShippingPercent", "Shipping %", "0.00%", 1, 2);
    txtInvoiceEmail = band.text("txtInvoiceEmail", "Invoice Email", 500, 1, 4);
    cmbSalesRep = band.combo<IdCombo>("cmbSalesRep", "Sales Rep", 2, 0);
    txtShippingSurcharge = band.money("txtShippingSurcharge", "Shipping Surcharge", nullptr, 2, 2);
    txtShippingEmail = band.text("txtShippingEmail", "Shipping Email", 500, 2, 4);
    cmbType = band.combo("cmbType", "Type", 3, 0);
    cmbLocation = band.combo<IdCombo>("cmbLocation", "Location", 3, 2);
    cmbShipMethod = band.combo("cmbShipMethod", "Ship Method", 3, 4);
    chkCustomerPickUp = band.check("chkCustomerPickUp", "Customer Pick Up", 3, 7);
    txtFirstSale = band.text("txtFirstSale", "First Sale Date", 0, 4, 0);
    txtDiscountPercent = band.money("txtDiscountPercent", "Discount %", "0.00%", 4, 2);
    cmbFreightBilling = band.combo("cmbFreightBilling", "Freight Billing", 4, 4);
    cmbShipOption = band.combo("cmbShipOption", "Ship Option", 4, 6);
    cmbPriceLevel = band.combo<IdCombo>("cmbPriceLevel", "Price Level", 5, 0);
    txtSurchargePercent = band.money("txtSurchargePercent", "Tariff Surcharge %", "0.0000%", 5, 2);
    // Each Update for All in Group button sends its surcharge box's value to every customer of the
    // selected group through updateGroup.
    btnTariffUpdateAllInGroup = addButton("btnTariffUpdateAllInGroup", QStringLiteral("Update for All in Group"),
                                          act(&frmCustomerEntry::btnTariffUpdateAllInGroup_Click));
    band.grid()->addWidget(btnTariffUpdateAllInGroup, 5, 4);
    cmbShipZone = band.combo("cmbShipZone", "Ship Zone", 5, 6);
    txtMaterialSurchargePercent = band.money("txtMaterialSurchargePercent", "Material Surcharge %", "0.0000%", 6, 2);
    btnMaterialUpdateAllInGroup = addButton("btnMaterialUpdateAllInGroup", QStringLiteral("Update for All in Group"),
                                            act(&frmCustomerEntry::btnMaterialUpdateAllInGroup_Click));
    band.grid()->addWidget(btnMaterialUpdateAllInGroup, 6, 4);
    chkTaxable = band.check("chkTaxable", "Taxable", 7, 0);
    chkRetainPrice = band.check("chkRetainPrice", "Retain Item Pricing", 7, 1);
    cmbPlant = band.combo<IdCombo>("cmbPlant", "Default Plant", 7, 2);
    chkPrintNameOnTicket = band.check("chkPrintNameOnTicket", "Print Name on Ticket", 8, 0);
    chkShortLabel = band.check("chkShortLabel", "Short Label", 8, 1);
    chkInactive = band.check("chkInactive", "Inactive", 8, 2);
    txtPlantTicket = band.text("txtPlantTicket", "Plant Ticket", 0, 8, 3);
    chkFurnitureFirst = band.check("chkFurnitureFirst", "Furniture 1st", 9, 0);
    chkAMI = band.check("chkAMI", "AMI", 9, 1);
    chkTRIB = band.check("chkTRIB", "TRIB", 9, 2);
    chkFMG = band.check("chkFMG", "FMG", 9, 3);
    chkStockCustomer = band.check("chkStockCustomer", "Stock Customer", 9, 4);
    chkDontPrintProp65 = band.check("chkDontPrintProp65", "Don't Print Prop65 Label", 9, 5);
    page->addWidget(band.widget());

    // Kept out of sight: the CIT ID travels from showing to saving.
    lblCITID = new QLabel(QStringLiteral("CIT ID:"), this);
    txtCITID = new TextBox(this);
    txtCITID->setObjectName(QStringLiteral("txtCITID"));
    lblCITID->hide();
    txtCITID->hide();

    // The list is typed as ComboBox* because it mixes IdCombos with plain ComboBoxes.
    for (ComboBox* c : std::initializer_list<ComboBox*>{cmbCustomer, cmbFreightBilling, cmbLocation, cmbSalesRep, cmbShipMethod, cmbShipState,
                        cmbState, cmbTerms, cmbType, cmbCustomerGroupField})
        c->setTypeAhead(true);
    // Focusing one of these boxes selects its whole text, so typing replaces it.
    for (TextBox* b : {txtName, txtAddress1, txtAddress2, txtCity, txtZip, txtContact, txtPhone1, txtPhone2, txtFax,
                       txtCell, txtEmail, txtTaxID, txtFirstSale, txtPickupDelivery, txtSalesAckEmail,
                       txtInvoiceEmail, txtShipTo, txtShipAddress1, txtShipAddress2, txtShipCity, txtShipZip,
                       txtShipContact, txtShipPhone1, txtShipPhone2, txtShipCell, txtShipFax, txtShipEmail})
        b->setSelectAllOnFocus(true);
    // The apostrophe guards look at the text after each key.
    for (TextBox* b : {txtName, txtContact, txtShipContact, txtShipTo})
        b->installEventFilter(this);

    // Tab goes down each frame, then along the band.
    QWidget* order[] = {cmbCustomer, txtZORLID, chkShowInactives, btnCopy, btnDelete, btnPrint, btnNew, btnSave,
                        btnExit, txtName, txtAddress1, txtAddress2, txtCity, cmbState, txtZip, txtContact, txtPhone1,
                        txtPhone2, txtCell, txtFax, txtEmail, txtAPContact, txtAPEmail, txtAPPhone, txtAPFax,
                        chkShipHold, chkProductionHold, chkSendInvoiceByMail, chkSameShip, txtShipTo,
                        txtShipAddress1, txtShipAddress2, txtShipCity, cmbShipState, txtShipZip, txtShipContact,
                        txtShipPhone1, txtShipPhone2, txtShipCell, txtShipFax, txtShipEmail, txtNotes, txtCCNotes,
                        cmbCustomerGroupField, txtAPNotes, txtEDIPartnerGroup, txtEDIAddressCode,
                        btnEDIAddressCodeAdd, btnEDIAddressCodeRemove, lstEDIAddressCode, chkEDIAllowDuplicatePO,
                        txtFBName, txtFBAddress1, txtFBAddress2, txtFBCity, cmbFBState, txtFBZip, txtTaxID,
                        txtPickupDelivery, txtSalesAckEmail, cmbShipLabelFormat, cmbTerms, txtShippingPercent,
                        txtInvoiceEmail, cmbSalesRep, txtShippingSurcharge, txtShippingEmail, cmbType, cmbLocation,
                        cmbShipMethod, chkCustomerPickUp, txtFirstSale, txtDiscountPercent, cmbFreightBilling,
                        cmbShipOption, cmbPriceLevel, txtSurchargePercent, btnTariffUpdateAllInGroup, cmbShipZone,
                        txtMaterialSurchargePercent, btnMaterialUpdateAllInGroup, chkTaxable, chkRetainPrice,
                        cmbPlant, chkPrintNameOnTicket, chkShortLabel, chkInactive, txtPlantTicket,
                        chkFurnitureFirst, chkAMI, chkTRIB, chkFMG, chkStockCustomer, chkDontPrintProp65};
    // An array of N widgets gives N-1 setTabOrder calls; the condition i + 1 < size stops before
    // the last widget, which has no successor.
    for (size_t i = 0; i + 1 < std::size(order); ++i)
        setTabOrder(order[i], order[i + 1]);

    // Ticking or clearing Show InActives refills the selector, with or without inactive customers.
    connect(chkShowInactives, &CheckBox::Click, this, [this] { RunAction([this] { BindCustomers(); }); });
    // ShowCustomer is reached only through this connection in this file, so show and emptyScreen
    // run only when the selector is clicked.
    connect(cmbCustomer, &ComboBox::Click, this, [this] { RunAction([this] { ShowCustomer(); }); });
    // Choosing a group applies that group's holds; clearing it unlocks the hold boxes.
    connect(cmbCustomerGroupField, &ComboBox::Click, this, [this] { RunAction([this] { groupChanged(); }); });
    // Key code 8 deselects the group, and the key code is then set to 0 through the reference the
    // signal passes.
    connect(cmbCustomerGroupField, &ComboBox::KeyPress, this, [this](int& key) {
        if (key == 8) {
            cmbCustomerGroupField->setListIndex(-1);
            key = 0;
        }
    });
    // Freight billing changes run without RunAction, since freightBillingChanged only touches the
    // zone list.
    connect(cmbFreightBilling, &ComboBox::Click, this, [this] { freightBillingChanged(); });
    // Ticking Same as Billing copies the billing address over. Unticking clears every shipping
    // field, including any typed in by hand.
    connect(chkSameShip, &CheckBox::Click, this, [this] {
        if (chkSameShip->Value() == 1)
            CopyBillingToShipping();
        else
            ClearShipping();
    });
    // A click on an address code, the one already current included.
    connect(lstEDIAddressCode, &ListBox::Click, this,
            [this] { txtEDIAddressCode->setText(lstEDIAddressCode->Text()); });
    connect(lstEDIAddressCode, &QListWidget::itemClicked, this,
            [this](QListWidgetItem* item) { txtEDIAddressCode->setText(item->text()); });
}

// Fills every lookup list once. show selects entries in these lists and save reads them back, so
// this has to run before a customer is shown.
void frmCustomerEntry::Form_Load()
{
    moveFrame(0, 0);
    WaitCursor wait;
    Db& d = db();
    BindCustomers();
    // The blank entry with ID 0 lets no ship label format be chosen; save sends 0 when the text is
    // empty.
    cmbShipLabelFormat->AddItem(QString(), 0);
    // IdCombos get the name and the ID, plain combos the name only. Plain lists such as Type are
    // therefore matched by text in show and saved as text.
    const auto fill = [&d](ComboBox* c, CustomerLookup which) {
        for (const CustomerListEntry& e : CustomerLookupList(d, which)) {
            if (auto* ids = qobject_cast<IdCombo*>(c))
                ids->AddItem(e.Name, e.ID);
            else
                c->AddItem(e.Name);
        }
    };
    fill(cmbShipLabelFormat, CustomerLookup::ShipLabelFormat);
    // One state query fills the billing, shipping and freight state lists in the same order, which
    // CopyBillingToShipping relies on when it copies by index.
    for (const CustomerListEntry& e : CustomerLookupList(d, CustomerLookup::State))
        for (ComboBox* c : {cmbState, cmbShipState, cmbFBState})
            c->AddItem(e.Name);
    fill(cmbLocation, CustomerLookup::Location);
    fill(cmbPriceLevel, CustomerLookup::PriceLevel);
    fill(cmbTerms, CustomerLookup::Term);
    // Plant, like the ship label format, gets a blank ID 0 entry before the real plants.
    cmbPlant->AddItem(QString(), 0);
    fill(cmbPlant, CustomerLookup::Plant);
    fill(cmbSalesRep, CustomerLookup::SalesRep);
    fill(cmbType, CustomerLookup::Type);
    fill(cmbShipMethod, CustomerLookup::ShipMethod);
    fill(cmbCustomerGroupField, CustomerLookup::CustomerGroup);
    for (const char* o : {"LTL", "TL"})
        cmbShipOption->AddItem(QString::fromLatin1(o));
    for (const char* f : {"Prepaid", "Collect", "3rd Party"})
        cmbFreightBilling->AddItem(QString::fromLatin1(f));
    // Collect is the default freight billing. The zone list is disabled below, which matches what
    // freightBillingChanged does for any value other than Prepaid.
    cmbFreightBilling->setText(QStringLiteral("Collect"));
    // The zone list holds four entries numbered 1 to 4; show selects a stored zone by its text.
    for (int i = 1; i <= 4; ++i)
        cmbShipZone->AddItem(QStringLiteral("Netco Zone %1").arg(i));
    cmbShipZone->setEnabled(false);
    // Both surcharges start at 0 until a customer is shown or a save resets the tariff to 0.06.
    txtSurchargePercent->setValue(0);
    txtMaterialSurchargePercent->setValue(0);
}

// Clears the order flag, so a later save on this screen, opened on its own, resets the form
// instead of handing the customer to the order screen and unloading.
void frmCustomerEntry::Form_Unload() { MainMod::CustomerEntryFromOrder = false; }

// Only key releases are checked, so the apostrophe is already in the text. Every apostrophe is
// removed, so a'b'c becomes abc. The event always goes on to EntryForm's filter, whose result is
// returned.
bool frmCustomerEntry::eventFilter(QObject* watched, QEvent* e)
{
    if (e->type() == QEvent::KeyRelease) {
        auto* box = qobject_cast<TextBox*>(watched);
        // qobject_cast returns null for anything that is not a TextBox, so other watched objects
        // pass through untouched.
        if (box && box->text().contains(u'\'')) {
            message(box == txtName ? QStringLiteral("You cannot use apostrophe in customer names")
                                   : QStringLiteral("You cannot use apostrophe."),
                    QStringLiteral("Invalid Input"));
            box->setText(box->text().remove(u'\''));
        }
    }
    return EntryForm::eventFilter(watched, e);
}

// Clears and refills the selector. A check box value of 1 asks CustomerList to include inactive
// customers.
void frmCustomerEntry::BindCustomers()
{
    cmbCustomer->Clear();
    for (const CustomerListEntry& c : CustomerList(db(), chkShowInactives->Value() == 1))
        cmbCustomer->AddItem(c.Name, c.ID);
}

// An empty id does nothing; a non-numeric id converts to 0 through toLongLong before the ID is
// selected.
void frmCustomerEntry::LoadCustomer(const QString& id)
{
    if (id.isEmpty())
        return;
    chkShowInactives->setValue(1);
    cmbCustomer->SelectID(id.toLongLong());
}

// The list is emptied before the new-record check, so a new or emptied screen shows no codes.
void frmCustomerEntry::LoadEDIAddressCodes()
{
    lstEDIAddressCode->Clear();
    if (isNewRecord())
        return;
    for (const QString& code : EDIAddressCodes(db(), RecordID()))
        lstEDIAddressCode->AddItem(code);
}

// With nothing selected, only the address codes are reloaded. Otherwise the row is shown, or the
// screen is emptied if the customer is gone. The group's holds then go over the shown holds, and
// the codes load for the record ID just set.
void frmCustomerEntry::ShowCustomer()
{
    if (cmbCustomer->Text().isEmpty()) {
        LoadEDIAddressCodes();
        return;
    }
    if (const auto r = LoadCustomerRow(db(), cmbCustomer->SelectedID()))
        show(*r);
    else
        emptyScreen();
    // groupChanged runs here because show blocks the group list's signals and so never applies the
    // group's holds itself.
    groupChanged();
    LoadEDIAddressCodes();
}

void frmCustomerEntry::emptyScreen()
{
    // The customer is gone: nothing is loaded, so a save creates a new one.
    clearEntries();
    // These fields are the ones clearEntries leaves alone, including the hold stamps and all
    // surcharges except the discount.
    ClearInputs({cmbLocation, cmbPriceLevel, chkShortLabel, lblShipHoldInfo, lblProdHoldInfo, chkShipHold,
                 chkProductionHold, txtShippingPercent, txtShippingSurcharge, txtSurchargePercent,
                 txtMaterialSurchargePercent});
    // clearEntries took the selector's selection too; it shows nothing now.
    txtDiscountPercent->setValue(0);
    setRecordID(0);
}

// Copies one customer row into the controls. The record ID is set first, and the group's holds are
// left for the caller to apply.
void frmCustomerEntry::show(const Row& r)
{
    setRecordID(r["ID"].toLongLong());
    txtName->setText(CStr(r["Name"]));
    // Each pair maps a line edit to its column; CStr gives the text placed in the box.
    const std::pair<QLineEdit*, const char*> texts[] = {
        {txtZORLID, "ZORLID"},
        {txtAddress1, "Address1"},
        {txtAddress2, "Address2"},
        {txtCity, "City"},
        {txtZip, "Zip"},
        {txtContact, "Contact"},
        {txtPhone1, "Phone1"},
        {txtPhone2, "Phone2"},
        {txtCell, "Cell"},
        {txtFax, "Fax"},
        {txtEmail, "Email"},
        {txtAPContact, "APContact"},
        {txtAPEmail, "APEmail"},
        {txtAPPhone, "APPhone"},
        {txtAPFax, "APFax"},
        {txtShipTo, "ShipTo"},
        {txtShipAddress1, "ShipAddress1"},
        {txtShipAddress2, "ShipAddress2"},
        {txtShipCity, "ShipCity"},
        {txtShipZip, "ShipZip"},
        {txtShipContact, "ShipContact"},
        {txtShipPhone1, "ShipPhone1"},
        {txtShipPhone2, "ShipPhone2"},
        {txtShipCell, "ShipCell"},
        {txtShipFax, "ShipFax"},
        {txtShipEmail, "ShipEmail"},
        {txtTaxID, "TaxID"},
        {txtPickupDelivery, "PickupDelivery"},
        {txtSalesAckEmail, "SalesAckEmail"},
        {txtInvoiceEmail, "InvoiceEmail"},
        {txtShippingEmail, "ShippingEmail"},
        {txtCCNotes, "CCNotes"},
        {txtPlantTicket, "PlantTicketDefault"},
        {txtEDIPartnerGroup, "EDIPartnerGroup"},
        {txtFBName, "FB3Name"},
        {txtFBAddress1, "FB3Address1"},
        {txtFBAddress2, "FB3Address2"},
        {txtFBCity, "FB3City"},
        {txtFBZip, "FB3Zip"},
        {txtCITID, "CITID"},
    };
    for (const auto& [box, column] : texts)
        box->setText(CStr(r[QLatin1String(column)]));
    txtNotes->setPlainText(CStr(r["Notes"]));
    txtAPNotes->setPlainText(CStr(r["APNotes"]));
    // The address code box is emptied, so a code typed for the previous customer cannot be added
    // to or removed from this one.
    txtEDIAddressCode->clear();
    // An invalid or missing first-sale date leaves the box empty instead of showing a formatted
    // date.
    const QDate firstSale = toDate(r["DateOfFirstSale"]);
    txtFirstSale->setText(firstSale.isValid() ? Format(firstSale, QStringLiteral("Short Date")) : QString());

    // Lists that hold a name; a name the list lacks selects nothing.
    const std::pair<ComboBox*, const char*> names[] = {
        {cmbState, "State"}, {cmbShipState, "ShipState"}, {cmbFBState, "FB3State"}, {cmbShipMethod, "ShipMethod"},
        {cmbShipOption, "ShipOption"}, {cmbType, "Type"},
    };
    for (const auto& [list, column] : names)
        list->setText(CStr(r[QLatin1String(column)]));
    // The freight billing before the zone: its rule empties and disables
    // the zone list, and the stored zone is selected after it.
    {
        // Signals are blocked so setting the text fires no Click; freightBillingChanged is then
        // called once by hand.
        const QSignalBlocker block(cmbFreightBilling);
        cmbFreightBilling->setText(CStr(r["FreightBilling"]));
    }
    freightBillingChanged();
    cmbShipZone->setText(CStr(r["ShipZone"]));

    const std::pair<IdCombo*, const char*> ids[] = {
        {cmbTerms, "TermsID"}, {cmbLocation, "LocationID"}, {cmbShipLabelFormat, "ShipLabelFormatID"}};
    // A null ID column deselects the list; any other value is selected by ID.
    for (const auto& [list, column] : ids) {
        const QVariant v = r[QLatin1String(column)];
        if (v.isNull())
            list->setListIndex(-1);
        else
            list->SelectID(v.toLongLong());
    }
    // Zero means none: no plant, price level or sales rep is selected then
    // (a rep who is no sales rep any more shows as none too).
    const qint64 plant = ReferenceID(r["PlantIDDefault"]);
    const qint64 level = ReferenceID(r["PriceLevelID"]);
    const qint64 rep = ReferenceID(r["SalesRepID"]);
    // SelectID(-1) selects nothing. A price level is kept only when positive, so -3 selects
    // nothing, while a plant or rep of -3 would be looked up.
    cmbPlant->SelectID(plant != 0 ? plant : -1);
    cmbPriceLevel->SelectID(level > 0 ? level : -1);
    cmbSalesRep->SelectID(rep != 0 ? rep : -1);

    const std::pair<CheckBox*, const char*> flags[] = {
        {chkInactive, "Inactive"},
        {chkTaxable, "Taxable"},
        {chkRetainPrice, "RetainItemPrice"},
        {chkCustomerPickUp, "CustomerPickUp"},
        {chkShortLabel, "ShortLabel"},
        {chkPrintNameOnTicket, "PrintNameOnTicket"},
        {chkDontPrintProp65, "NoProp65Label"},
        {chkSendInvoiceByMail, "SendInvoiceByMail"},
        {chkFurnitureFirst, "FurnitureFirst"},
        {chkAMI, "AMI"},
        {chkTRIB, "TRIB"},
        {chkFMG, "FMG"},
        {chkStockCustomer, "StockCustomer"},
        {chkEDIAllowDuplicatePO, "EDIAllowDuplicatePO"},
    };
    // toFlag reads each column as a flag; the check box is set to 1 when the flag is true and to 0
    // otherwise.
    for (const auto& [box, column] : flags)
        box->setValue(toFlag(r[QLatin1String(column)]) ? 1 : 0);
    // The own holds, remembered before a group's holds are put over them.
    chkShipHold->setValue(toFlag(r["ShipHold"]) ? 1 : 0);
    // The remembered values go into the save as PreviousShipHold and PreviousProductionHold, next
    // to the current hold boxes.
    previousShipHold_ = HoldStatus(chkShipHold->Value() == 1);
    chkProductionHold->setValue(toFlag(r["ProductionHold"]) ? 1 : 0);
    previousProductionHold_ = HoldStatus(chkProductionHold->Value() == 1);

    const std::pair<MoneyBox*, const char*> numbers[] = {
        {txtShippingPercent, "ShippingPercent"},
        {txtShippingSurcharge, "ShippingSurcharge"},
        {txtDiscountPercent, "DiscountPercent"},
        {txtSurchargePercent, "SurchargePercent"},
        {txtMaterialSurchargePercent, "MaterialSurchargePercent"},
    };
    for (const auto& [box, column] : numbers)
        box->setValue(r[QLatin1String(column)].toDouble());

    // The group after the holds; its holds are applied by the caller.
    const QString group = CStr(r["CustomerGroupField"]);
    {
        // Signals are blocked so selecting the group does not run groupChanged from inside show.
        const QSignalBlocker block(cmbCustomerGroupField);
        cmbCustomerGroupField->setListIndex(-1);
        if (!group.isEmpty()) {
            // MatchFixedString compares without regard to case, so a stored group that differs
            // only in case is still found.
            const int i = cmbCustomerGroupField->findText(group, Qt::MatchFixedString);
            if (i >= 0)
                cmbCustomerGroupField->setListIndex(i);
            else
                message(QStringLiteral("Customer Group Field: ") + group + QStringLiteral(" not found in the list."),
                        QStringLiteral("Group Field Not Found"));
        }
    }
    lblShipHoldInfo->setText(HoldStampText(r["ShipHoldDate"], r["ShipHoldBy"], r["ShipHoldNote"]));
    lblProdHoldInfo->setText(HoldStampText(r["ProdHoldDate"], r["ProdHoldBy"], r["ProdHoldNote"]));
}

// With no group, the hold boxes are unlocked and keep their values. With a group, they take that
// group's holds and are locked. A group that GroupHolds returns nothing for yields
// value-initialized Holds.
void frmCustomerEntry::groupChanged()
{
    const QString group = cmbCustomerGroupField->Text();
    if (group.isEmpty()) {
        chkShipHold->setEnabled(true);
        chkProductionHold->setEnabled(true);
        return;
    }
    const Holds h = GroupHolds(db(), group).value_or(Holds{});
    chkShipHold->setValue(h.Ship ? 1 : 0);
    chkProductionHold->setValue(h.Production ? 1 : 0);
    chkShipHold->setEnabled(false);
    chkProductionHold->setEnabled(false);
}

// Only the exact text Prepaid enables the zone. Any other value, empty included, deselects the
// zone and disables it.
void frmCustomerEntry::freightBillingChanged()
{
    if (cmbFreightBilling->Text() == QLatin1String("Prepaid")) {
        cmbShipZone->setEnabled(true);
        return;
    }
    cmbShipZone->setListIndex(-1);
    cmbShipZone->setEnabled(false);
}

// Ship To takes the customer name. The state is copied by list index, which works because
// Form_Load fills both state lists from one query in the same order.
void frmCustomerEntry::CopyBillingToShipping()
{
    const std::pair<TextBox*, TextBox*> pairs[] = {
        {txtName, txtShipTo},       {txtAddress1, txtShipAddress1}, {txtAddress2, txtShipAddress2},
        {txtCity, txtShipCity},     {txtZip, txtShipZip},           {txtContact, txtShipContact},
        {txtPhone1, txtShipPhone1}, {txtPhone2, txtShipPhone2},     {txtCell, txtShipCell},
        {txtFax, txtShipFax},       {txtEmail, txtShipEmail},
    };
    for (const auto& [from, to] : pairs)
        to->setText(from->text());
    cmbShipState->setListIndex(cmbState->ListIndex());
}

// The shipping state list is cleared with the text boxes; the Same as Billing box itself is left
// as it is.
void frmCustomerEntry::ClearShipping()
{
    ClearInputs({txtShipTo, txtShipAddress1, txtShipAddress2, txtShipCity, txtShipZip, txtShipContact, txtShipPhone1,
                 txtShipPhone2, txtShipCell, txtShipFax, txtShipEmail, cmbShipState});
}

// Clears the fields that every reset shares, the selector included. The location, price level,
// short label, holds, hold stamps, ID label, discount and surcharges are left for each caller to
// clear.
void frmCustomerEntry::clearEntries()
{
    ClearInputs({txtCITID,         txtName,          txtAddress1,       txtAddress2,       txtCity,
                 txtZip,           txtContact,       txtPhone1,         txtPhone2,         txtFax,
                 txtCell,          txtEmail,         txtAPContact,      txtAPEmail,        txtAPPhone,
                 txtAPFax,         txtShipTo,        txtShipAddress1,   txtShipAddress2,   txtShipCity,
                 txtShipZip,       txtShipContact,   txtShipPhone1,     txtShipPhone2,     txtShipCell,
                 txtShipFax,       txtShipEmail,     txtTaxID,          txtFirstSale,      txtPickupDelivery,
                 txtShippingPercent, txtShippingSurcharge, txtNotes,    txtSalesAckEmail,  txtInvoiceEmail,
                 txtShippingEmail, txtFBName,        txtFBAddress1,     txtFBAddress2,     txtFBCity,
                 txtFBZip,         txtCCNotes,       txtAPNotes,        txtPlantTicket,    txtZORLID,
                 txtEDIPartnerGroup, txtEDIAddressCode,
                 cmbCustomer,      cmbState,         cmbShipState,      cmbFBState,        cmbTerms,
                 cmbSalesRep,      cmbType,          cmbShipMethod,     cmbFreightBilling, cmbShipZone,
                 cmbCustomerGroupField, cmbPlant,    cmbShipOption,     cmbShipLabelFormat,
                 chkTaxable,       chkRetainPrice,   chkInactive,       chkPrintNameOnTicket, chkFurnitureFirst,
                 chkTRIB,          chkAMI,           chkFMG,            chkSendInvoiceByMail, chkStockCustomer,
                 chkDontPrintProp65, chkEDIAllowDuplicatePO, chkCustomerPickUp});
}

// The hold boxes are enabled before they are cleared, since a group may have locked them. The
// discount and both surcharges become 0.
void frmCustomerEntry::btnNew_Click()
{
    clearEntries();
    ClearInputs({cmbLocation, cmbPriceLevel, chkShortLabel});
    chkShipHold->setEnabled(true);
    chkProductionHold->setEnabled(true);
    ClearInputs({chkShipHold, chkProductionHold, lblID, lblShipHoldInfo, lblProdHoldInfo});
    txtDiscountPercent->setValue(0);
    txtSurchargePercent->setValue(0);
    txtMaterialSurchargePercent->setValue(0);
    // Refreshes the code list so the previous customer's codes do not linger on the blank form.
    LoadEDIAddressCodes();
    txtName->setFocus();
}

void frmCustomerEntry::ClearForm()
{
    // As New, but the location, price level, short label, hold stamps and
    // address codes stay, and the surcharges are emptied.
    clearEntries();
    ClearInputs({chkShipHold, chkProductionHold, lblID, txtSurchargePercent, txtMaterialSurchargePercent});
    txtDiscountPercent->setValue(0);
    txtName->setFocus();
}

// Only the ID is reset and every field keeps its value, so the next Save stores the shown data as
// a new customer.
void frmCustomerEntry::btnCopy_Click() { setRecordID(0); }

// DeleteRecord is given the confirmation text, the refusal text for a customer in use, and a
// callback that deletes by ID.
void frmCustomerEntry::btnDelete_Click()
{
    DeleteRecord(QStringLiteral("Are you sure you want to delete this customer?"),
                 QStringLiteral("Cannot delete the select customer because they are used in one or more "
                                "transactions."),
                 [](qint64 id) { return DeleteCustomer(db(), id); });
}

// Nothing is printed for a new record; the listing report receives the ID label's text.
void frmCustomerEntry::btnPrint_Click()
{
    if (isNewRecord())
        return;
    reports::ShowCustomerListingReport(db(), true, lblID->text());
}

// Permission is checked before any control is read; a refused user leaves the screen untouched.
void frmCustomerEntry::btnSave_Click()
{
    if (!CheckPermission(db(), QStringLiteral("Customer Entry"), Refusal::SaveRecord))
        return;
    CustomerInput in;
    // Zero after Copy or emptyScreen, otherwise the ID of the customer shown.
    in.ID = RecordID();
    in.Name = txtName->text();
    in.Address1 = txtAddress1->text();
    in.Address2 = txtAddress2->text();
    in.City = txtCity->text();
    in.State = cmbState->Text();
    in.Zip = txtZip->text();
    in.Contact = txtContact->text();
    in.Phone1 = txtPhone1->text();
    in.Phone2 = txtPhone2->text();
    in.Cell = txtCell->text();
    in.Fax = txtFax->text();
    in.Email = txtEmail->text();
    in.ShipTo = txtShipTo->text();
    in.ShipAddress1 = txtShipAddress1->text();
    in.ShipAddress2 = txtShipAddress2->text();
    in.ShipCity = txtShipCity->text();
    in.ShipState = cmbShipState->Text();
    in.ShipZip = txtShipZip->text();
    in.ShipContact = txtShipContact->text();
    in.ShipPhone1 = txtShipPhone1->text();
    in.ShipPhone2 = txtShipPhone2->text();
    in.ShipCell = txtShipCell->text();
    in.ShipFax = txtShipFax->text();
    in.ShipEmail = txtShipEmail->text();
    in.TaxID = txtTaxID->text();
    in.TermsID = cmbTerms->SelectedID();
    in.SalesRepID = cmbSalesRep->SelectedID();
    in.Type = cmbType->Text();
    in.Taxable = chkTaxable->Value() == 1;
    in.DateOfFirstSale = txtFirstSale->text();
    in.PickupDelivery = txtPickupDelivery->text();
    // An empty Shipping % or Surcharge box leaves that field at CustomerInput's default instead of
    // sending the box's value.
    if (!txtShippingPercent->text().isEmpty())
        in.ShippingPercent = txtShippingPercent->value();
    if (!txtShippingSurcharge->text().isEmpty())
        in.ShippingSurcharge = txtShippingSurcharge->value();
    in.RetainItemPrice = chkRetainPrice->Value() == 1;
    in.Inactive = chkInactive->Value() == 1;
    in.Notes = txtNotes->toPlainText();
    in.SalesAckEmail = txtSalesAckEmail->text();
    in.InvoiceEmail = txtInvoiceEmail->text();
    in.ShippingEmail = txtShippingEmail->text();
    in.ShortLabel = chkShortLabel->Value() == 1;
    in.LocationID = cmbLocation->SelectedID();
    in.ShipHold = chkShipHold->Value() == 1;
    in.ProductionHold = chkProductionHold->Value() == 1;
    in.PrintNameOnTicket = chkPrintNameOnTicket->Value() == 1;
    in.CITID = txtCITID->text();
    in.ShipMethod = cmbShipMethod->Text();
    in.FreightBilling = cmbFreightBilling->Text();
    in.ShipZone = cmbShipZone->Text();
    in.ShipOption = cmbShipOption->Text();
    in.FurnitureFirst = chkFurnitureFirst->Value() == 1;
    in.TRIB = chkTRIB->Value() == 1;
    in.AMI = chkAMI->Value() == 1;
    in.FMG = chkFMG->Value() == 1;
    in.CCNotes = txtCCNotes->text();
    in.DiscountPercent = txtDiscountPercent->value();
    in.CustomerGroupField = cmbCustomerGroupField->Text();
    in.APContact = txtAPContact->text();
    in.APEmail = txtAPEmail->text();
    in.APPhone = txtAPPhone->text();
    in.APFax = txtAPFax->text();
    in.APNotes = txtAPNotes->toPlainText();
    in.SurchargePercent = txtSurchargePercent->value();
    in.MaterialSurchargePercent = txtMaterialSurchargePercent->value();
    in.SendInvoiceByMail = chkSendInvoiceByMail->Value() == 1;
    in.PlantTicketDefault = txtPlantTicket->text();
    in.StockCustomer = chkStockCustomer->Value() == 1;
    // An empty plant, ship label format or price level is sent as 0, the ID the blank entries
    // carry.
    in.PlantIDDefault = cmbPlant->Text().isEmpty() ? 0 : cmbPlant->SelectedID();
    in.ZORLID = txtZORLID->text();
    in.NoProp65Label = chkDontPrintProp65->Value() == 1;
    in.EDIPartnerGroup = txtEDIPartnerGroup->text();
    in.EDIAllowDuplicatePO = chkEDIAllowDuplicatePO->Value() == 1;
    in.CustomerPickUp = chkCustomerPickUp->Value() == 1;
    in.ShipLabelFormatID = cmbShipLabelFormat->Text().isEmpty() ? 0 : cmbShipLabelFormat->SelectedID();
    in.FB3Name = txtFBName->text();
    in.FB3Address1 = txtFBAddress1->text();
    in.FB3Address2 = txtFBAddress2->text();
    in.FB3City = txtFBCity->text();
    in.FB3Zip = txtFBZip->text();
    in.FB3State = cmbFBState->Text();
    in.PriceLevelID = cmbPriceLevel->Text().isEmpty() ? 0 : cmbPriceLevel->SelectedID();
    // The holds show remembered go along with the current ones, so SaveCustomer receives both the
    // earlier and the new state of each hold.
    in.PreviousShipHold = previousShipHold_;
    in.PreviousProductionHold = previousProductionHold_;

    // Each refusal shows its message and returns with the screen unchanged, so the user can
    // correct the entry and save again.
    const CustomerSaveOutcome out = SaveCustomer(db(), in);
    switch (out.result) {
    case CustomerSaveResult::RequiredFields:
        message(QStringLiteral("Name, Terms, Location and Type are required."), QStringLiteral("Required Fields"));
        return;
    case CustomerSaveResult::EDIClash:
        message(QStringLiteral("This Partner Code/Address Code is being used by another customer."),
                QStringLiteral("Cannot Save"));
        return;
    case CustomerSaveResult::InvalidDate:
        message(QStringLiteral("First Sale Date is not a valid date."), QStringLiteral("Invalid Entry"));
        txtFirstSale->setFocus();
        return;
    // After NotFound the record ID stays as it was, and nothing is cleared.
    case CustomerSaveResult::NotFound:
        message(QStringLiteral("This customer no longer exists; nothing was saved."), QStringLiteral("Not Saved"));
        return;
    case CustomerSaveResult::Saved: break;
    }
    // The saved ID becomes current before the screen is either handed on or reset.
    setRecordID(out.id);
    // When the screen was opened from an order, it closes after saving instead of resetting.
    if (MainMod::CustomerEntryFromOrder) {
        // The order screen lists the new customer and takes it, which loads
        // the customer's defaults into the order.
        if (auto* order = FormRegistry::instance().find<frmOrderEntry>()) {
            order->BindCustomers();
            order->cmbCustomer->SelectID(out.id);
        }
        unload();
        return;
    }
    resetAfterSave();
}

// Clears what clearEntries does, plus the location, price level, short label, holds, Same as
// Billing, ID label, stamps, discount and material surcharge. The selector is then refilled so a
// new or renamed customer appears in it.
void frmCustomerEntry::resetAfterSave()
{
    clearEntries();
    ClearInputs({cmbLocation, cmbPriceLevel, chkShortLabel, chkShipHold, chkProductionHold, chkSameShip, lblID,
                 lblShipHoldInfo, lblProdHoldInfo, txtDiscountPercent, txtMaterialSurchargePercent});
    // A next customer typed in without New starts with a 6 % tariff.
    txtSurchargePercent->setValue(0.06);
    BindCustomers();
    cmbCustomer->setFocus();
}

// Adding needs a saved customer and both EDI boxes filled in; the code list is reloaded after
// every outcome.
void frmCustomerEntry::btnEDIAddressCodeAdd_Click()
{
    if (isNewRecord() || txtEDIPartnerGroup->text().isEmpty() || txtEDIAddressCode->text().isEmpty()) {
        message(QStringLiteral("The Customer must be saved and Partner Group must be entered before adding Address "
                               "Code."),
                QString::fromLatin1(kNotEnoughInfo));
        return;
    }
    switch (AddEDIAddressCode(db(), RecordID(), txtEDIPartnerGroup->text(), txtEDIAddressCode->text())) {
    case EDIAddResult::UsedByAnother:
        message(QStringLiteral("This Partner Group/Address Code is used by another customer."),
                QStringLiteral("Cannot Add Address Code"));
        break;
    case EDIAddResult::NoCustomer:
        message(QStringLiteral("The Customer must be saved and Partner Group must be entered before adding Address "
                               "Code."),
                QString::fromLatin1(kNotEnoughInfo));
        break;
    case EDIAddResult::Added:
    // Added and AlreadyHeld both empty the code box; the refusals leave the text in place for
    // correction.
    case EDIAddResult::AlreadyHeld: txtEDIAddressCode->clear(); break;
    }
    LoadEDIAddressCodes();
}

// Removes the code in the box, which a click on the list fills. The box is emptied and the list
// reloaded after the call.
void frmCustomerEntry::btnEDIAddressCodeRemove_Click()
{
    if (isNewRecord() || txtEDIAddressCode->text().isEmpty()) {
        message(QStringLiteral("The Customer must be selected and Address Code selected."),
                QString::fromLatin1(kNotEnoughInfo));
        return;
    }
    RemoveEDIAddressCode(db(), RecordID(), txtEDIAddressCode->text());
    txtEDIAddressCode->clear();
    LoadEDIAddressCodes();
}

void frmCustomerEntry::btnTariffUpdateAllInGroup_Click() { updateGroup(true); }

void frmCustomerEntry::btnMaterialUpdateAllInGroup_Click() { updateGroup(false); }

// tariff picks the tariff box or the material box. Both paths need a group and a non-empty box,
// and then a Yes, before every customer in the group gets the box's value. This goes straight to
// UpdateSurchargeForGroup; SaveCustomer is not called.
void frmCustomerEntry::updateGroup(bool tariff)
{
    MoneyBox* box = tariff ? txtSurchargePercent : txtMaterialSurchargePercent;
    const QString group = cmbCustomerGroupField->Text();
    if (group.isEmpty() || box->text().isEmpty()) {
        message(tariff ? QStringLiteral("You must have a customer group and surcharge selected.")
                       : QStringLiteral("You must have a customer group and Material Surcharge selected."),
                QString::fromLatin1(kNotEnoughInfo));
        return;
    }
    if (!askYesNo(tariff ? QStringLiteral("Are you sure you want to Update Surcharge for all Customers in this Group?")
                         : QStringLiteral("Are you sure you want to Update Material Surcharge for all Customers in "
                                          "this Group?"),
                  QStringLiteral("Confirmation")))
        return;
    UpdateSurchargeForGroup(db(), tariff ? Surcharge::Tariff : Surcharge::Material, group, box->value());
    message(QStringLiteral("Update Complete"), QStringLiteral("Update Complete"));
}

} // namespace oe
