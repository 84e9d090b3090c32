/*
 * Edits styles and their SKUs on one screen: a style list with quick search and inactive filters
 * sits above tabs for the style's fields and SKU editor, image, vendors, inventory, groups, bills
 * of materials, bundle tickets, kit, base pricing and run times. Picking a row in the style list
 * clears the form and reloads every tab for that style; picking a SKU row fills the SKU editor and
 * the SKU-level tabs. SKU Save and Delete write at once, while vendor edits change only the vendor
 * grid until the style's Save hands both grids to SaveStyle. filling_ is raised while grids reload
 * so their row-change signals do nothing, and canSeeCost_ decides whether cost is shown and
 * whether the editing buttons work.
 */
#include "items/forms/frmItemEntry.h"

#include "app/MainMod.h"
#include "app/SignIn.h"
#include "app/forms/Gui.h"
#include "items/StyleOptions.h"
#include "items/Styles.h"
#include "materials/forms/BundleTicketTab.h"
#include "materials/forms/RunTimesTab.h"
#include "materials/forms/StyleBOMTabs.h"
#include "orders/forms/OrderEntryForm.h"
#include "runtime/Clock.h"
#include "runtime/Format.h"
#include "runtime/Messages.h"
#include "runtime/SharedProcs.h"
#include "runtime/WaitCursor.h"

#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QPixmap>
#include <QVBoxLayout>

namespace oe {

namespace {

// The picture dialog's filters, in the order the screen offers them; the
// last, "All Image Files", is preselected.
const char* const kImageFilters[] = {
    "Bitmap Files (*.bmp)",
    "JPEG Files (*.jpg *.jpeg)",
    "PCX Files (*.pcx)",
    "PNG Files (*.png)",
    "GIF Files (*.gif)",
    "Wireless Bitmap Files (*.wbm *.wbmp)",
    "Adobe Photoshop Files (*.psd)",
    "TIFF Files (*.tif *.tiff)",
    "All Image Files (*.bmp *.jpg *.jpeg *.pcx *.png *.gif *.wbm *.wbmp *.psd *.tif *.tiff)",
};

// Joins the filters with ";;" as QFileDialog expects and preselects the last one; the dialog
// returns an empty string when cancelled, which btnSelect_Click treats as no change.
QString chooseWithDialog(QWidget* parent)
{
    QStringList filters;
    for (const char* f : kImageFilters)
        filters << QString::fromLatin1(f);
    QString selected = filters.last();
    return QFileDialog::getOpenFileName(parent, QStringLiteral("Select Image"), QString(), filters.join(";;"),
                                        &selected);
}

// A function-local static holds the chooser that btnSelect_Click calls; it starts as the file
// dialog and is shared by every instance of the form.
frmItemEntry::FileChooser& fileChooser()
{
    static frmItemEntry::FileChooser chooser = chooseWithDialog;
    return chooser;
}

// Lists offered by the category, with the SKU grid's row change appending
// entries missing from them.
void fillPair(IdCombo* box, const std::vector<IdName>& entries)
{
    // Clearing drops any entries that selectOrAppend appended for an earlier SKU row, so the list
    // again holds only the category's options.
    box->Clear();
    for (const IdName& e : entries)
        box->AddItem(e.Name, e.ID);
}

// Selects the entry whose text is exactly `text` (letter case counts),
// appending it with its ID first when the list lacks it.
void selectOrAppend(IdCombo* box, const QString& text, qint64 id)
{
    // The loop stops at the first exact match; for example, a list of "Red", "Blue" and text
    // "Blue" gives index 1.
    int at = -1;
    for (int i = 0; i < box->ListCount() && at < 0; ++i)
        if (box->List(i) == text)
            at = i;
    if (at < 0) {
        // The appended entry becomes the last one; a three-entry list lacking "Navy" gets "Navy"
        // at index 3, which is then selected.
        box->AddItem(text, id);
        at = box->ListCount() - 1;
    }
    box->setListIndex(at);
}

// The ID of a pair's selection; 0 when the box shows no entry.
qint64 selectedId(const IdCombo* box)
{
    // Reading ListIndex first keeps a blank selection from returning an ID; the SKU delete relies
    // on 0 to stop.
    return box->ListIndex() >= 0 ? box->SelectedID() : 0;
}


// Positive amounts show with a dollar sign, thousands separators and two decimals, negatives in
// parentheses: 1234.5 shows as $1,234.50 and -1234.5 as ($1,234.50).
const char* const kMoneyFormat = "$#,##0.00;($#,##0.00)";

// A masked box shows a stored number through its format; empty stays empty.
void showAmount(MoneyBox* box, const QString& number)
{
    if (number.isEmpty())
        box->setText({});
    else
        box->setValue(ToDouble(number));
}

} // namespace

// Returns the chooser in force so a caller can put it back; an empty chooser restores the file
// dialog rather than leaving none.
frmItemEntry::FileChooser frmItemEntry::SetFileChooser(FileChooser chooser)
{
    FileChooser previous = fileChooser();
    fileChooser() = chooser ? std::move(chooser) : FileChooser(chooseWithDialog);
    return previous;
}

// Builds the style frame, the tabs and the button row, then connects every handler; each button
// handler except Exit runs inside RunAction.
frmItemEntry::frmItemEntry(QWidget* parent) : EntryForm(parent)
{
    setWindowTitle(QStringLiteral("Style Entry/Edit"));
    auto* top = new QVBoxLayout(this);

    // The style frame: the list, its search and its filters.
    auto* fItems = new QGroupBox(QStringLiteral("Style"), this);
    fItems->setObjectName(QStringLiteral("fItems"));
    auto* fl = new QGridLayout(fItems);
    vsfgItems = new GridView(fItems);
    vsfgItems->setObjectName(QStringLiteral("vsfgItems"));
    fl->addWidget(vsfgItems, 0, 0, 1, 7);
    txtSearch = new TextBox(fItems);
    txtSearch->setObjectName(QStringLiteral("txtSearch"));
    fl->addWidget(new QLabel(QStringLiteral("Quick Search"), fItems), 1, 0);
    fl->addWidget(txtSearch, 1, 1);
    chkShowInactives = new CheckBox(QStringLiteral("Show Inactives"), fItems);
    chkShowInactives->setObjectName(QStringLiteral("chkShowInactives"));
    fl->addWidget(chkShowInactives, 1, 2);
    chkShowInActiveDetails = new CheckBox(QStringLiteral("Show Inactive Details"), fItems);
    chkShowInActiveDetails->setObjectName(QStringLiteral("chkShowInActiveDetails"));
    fl->addWidget(chkShowInActiveDetails, 1, 3);
    btnRefresh = new QPushButton(QStringLiteral("Refresh"), fItems);
    btnRefresh->setObjectName(QStringLiteral("btnRefresh"));
    fl->addWidget(btnRefresh, 1, 4);
    fl->addWidget(new QLabel(QStringLiteral("ID"), fItems), 1, 5);
    // lblID is not created here; it is sized and placed in the style frame beside its caption.
    lblID->setMinimumWidth(60);
    fl->addWidget(lblID, 1, 6);
    // The list keeps its height whichever tab is in front.
    vsfgItems->setFixedHeight(TwipsToPixels(1500));
    fItems->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    top->addWidget(fItems);

    SSTab1 = new QTabWidget(this);
    SSTab1->setObjectName(QStringLiteral("SSTab1"));
    // Tabs are added in call order, so their indexes follow the order of the tab(...) calls below.
    auto tab = [&](const char* caption) {
        auto* w = new QWidget(SSTab1);
        SSTab1->addTab(w, QString::fromLatin1(caption));
        return w;
    };
    buildStyleTab(tab("Style"));
    buildImageTab(tab("Image"));
    buildVendorTab(tab("Vendors"));
    {
        auto* inv = tab("Inventory");
        auto* l = new QVBoxLayout(inv);
        vsfgLocations = new GridView(inv);
        vsfgLocations->setObjectName(QStringLiteral("vsfgLocations"));
        l->addWidget(vsfgLocations);
    }
    buildGroupTab(tab("Style Group Setup"));
    {
        // Creating Engineering BOM in its own statement fixes it at index 5 before Detail BOM at
        // index 6; inside one expression the order in which the two arguments are evaluated would
        // be unspecified.
        QWidget* eng = tab("Engineering BOM");
        bomTabs_ = new StyleBOMTabs(tab("Detail BOM"), eng);
    }
    bundleTickets_ = new BundleTicketTab(tab("Bundle Tickets"));
    buildKitTab(tab("Kit"));
    buildBasePriceTab(tab("Base Pricing"));
    runTimes_ = new RunTimesTab(tab("Run Times"));
    top->addWidget(SSTab1, 1);

    auto* buttons = new QHBoxLayout;
    // Generic, so that it takes any parameterless member of the form and wraps the call in
    // RunAction.
    auto act = [this](auto member) { return [this, member] { RunAction([this, member] { (this->*member)(); }); }; };
    btnNew = addButton("btnNew", QStringLiteral("New"), act(&frmItemEntry::btnNew_Click));
    btnSave = addButton("btnSave", QStringLiteral("Save"), act(&frmItemEntry::btnSave_Click));
    btnDelete = addButton("btnDelete", QStringLiteral("Delete"), act(&frmItemEntry::btnDelete_Click));
    btnCopy = addButton("btnCopy", QStringLiteral("Copy"), act(&frmItemEntry::btnCopy_Click));
    btnExit = addButton("btnExit", QStringLiteral("Exit"), [this] { unload(); });
    for (QPushButton* b : {btnNew, btnSave, btnDelete, btnCopy})
        buttons->addWidget(b);
    buttons->addStretch(1);
    buttons->addWidget(btnExit);
    top->addLayout(buttons);

    // txtVendorCost is a MoneyBox and is cast only to fit the TextBox list.
    for (TextBox* b : {txtItem, txtDescription, txtVendorPart, static_cast<TextBox*>(txtVendorCost)})
        b->setSelectAllOnFocus(true);

    connect(btnRefresh, &QPushButton::clicked, this, act(&frmItemEntry::btnRefresh_Click));
    connect(btnSelect, &QPushButton::clicked, this, act(&frmItemEntry::btnSelect_Click));
    connect(btnSaveItemDetail, &QPushButton::clicked, this, act(&frmItemEntry::btnSaveItemDetail_Click));
    connect(btnDeleteItemDetail, &QPushButton::clicked, this, act(&frmItemEntry::btnDeleteItemDetail_Click));
    connect(btnCopyUpholsterRate, &QPushButton::clicked, this, act(&frmItemEntry::btnCopyUpholsterRate_Click));
    connect(btnAddVendor, &QPushButton::clicked, this, act(&frmItemEntry::btnAddVendor_Click));
    connect(btnRemoveVendor, &QPushButton::clicked, this, act(&frmItemEntry::btnRemoveVendor_Click));
    connect(txtSearch, &TextBox::Change, this, [this] { txtSearch_Change(); });
    connect(cmbCategory, &ComboBox::Click, this, act(&frmItemEntry::cmbCategory_Click));
    connect(chkShowInActiveDetails, &CheckBox::Click, this, act(&frmItemEntry::LoadSkuGrid));
    // Reloading a grid moves its current row and fires this signal; without the filling_ check, a
    // reload would clear and refill the form halfway through.
    connect(vsfgItems->grid(), &Grid::AfterRowColChange, this, [this] {
        if (!filling_)
            RunAction([this] { vsfgItems_RowChange(); });
    });
    connect(vsfgItemDetail->grid(), &Grid::AfterRowColChange, this, [this] {
        if (!filling_)
            RunAction([this] { vsfgItemDetail_RowChange(); });
    });
    // Index 5 is the Engineering BOM tab, so adding or moving tabs before it changes where a
    // double-click on a SKU row lands.
    connect(vsfgItemDetail, &GridView::DblClick, this, [this] { SSTab1->setCurrentIndex(5); });
    // Unlike the two grids above, a vendor click is not wrapped in RunAction or held back by
    // filling_.
    connect(vsfgVendors, &GridView::Click, this, [this] { vsfgVendors_Click(); });
    // Masked boxes start empty, not showing a zero amount.
    for (MoneyBox* b : findChildren<MoneyBox*>())
        b->clear();
}

// btnSave_Click reads this flag to return to order entry after a save.
void frmItemEntry::Form_Unload()
{
    // However the screen closes, an opening by order entry ends with it.
    MainMod::ItemEntryFromOrder = false;
}

// Lays out the style fields in pairs of columns and, under them, the SKU editor and the SKU grid;
// col and ecol move each group of fields two or more columns to the right.
void frmItemEntry::buildStyleTab(QWidget* t)
{
    auto* l = new QGridLayout(t);
    auto* style = new QGridLayout;
    int col = 0;
    // Places the caption at col and the widget at col + 1; an empty label adds no caption, as the
    // check boxes carry their own text.
    auto field = [&](QWidget* w, const char* name, const char* label, int row, int span = 1) {
        w->setObjectName(QString::fromLatin1(name));
        if (label && *label)
            style->addWidget(new QLabel(QString::fromUtf8(label), t), row, col);
        style->addWidget(w, row, col + 1, 1, span);
    };
    txtItem = new TextBox(t);
    cmbCategory = new IdCombo(t);
    cmbCategory->setTypeAhead(true);
    txtDescription = new TextBox(t);
    field(txtItem, "txtItem", "Style Name", 0);
    field(cmbCategory, "cmbCategory", "Category", 1);
    field(txtDescription, "txtDescription", "Description", 2, 3);
    col = 2;
    txtSeats = new TextBox(t);
    txtSeats2 = new TextBox(t);
    txtSeats3 = new TextBox(t);
    field(txtSeats, "txtSeats", "Seats", 0);
    field(txtSeats2, "txtSeats2", "Alt. Seat Ct", 1);
    col = 4;
    field(txtSeats3, "txtSeats3", "Mfg. Seats", 0);
    txtFrameRate = new MoneyBox(t);
    txtFrameRate->setFormat(QString::fromLatin1(kMoneyFormat));
    txtRunTime = new MoneyBox(t);
    txtRunTime->setFormat(QStringLiteral("0"));
    field(txtFrameRate, "txtFrameRate", "Stager Rate:", 1);
    field(txtRunTime, "txtRunTime", "Run Time (sec):", 2);
    QPushButton* btnUpdateAllLinesFab = addButton("btnUpdateAllLinesFab", QStringLiteral("Update All Lines/Fab"), [this] {
        RunAction([this] { runTimes_->UpdateAllLines(db(), styleId(), ToDouble(txtRunTime->text())); });
    });
    chkNonInventory = new CheckBox(QStringLiteral("Non-Inventory"), t);
    chkInActive = new CheckBox(QStringLiteral("InActive"), t);
    col = 6;
    field(chkNonInventory, "chkNonInventory", "", 0);
    field(chkInActive, "chkInActive", "", 1);
    style->addWidget(btnUpdateAllLinesFab, 2, col + 1);
    l->addLayout(style, 0, 0);

    // The SKU editor.
    auto* editor = new QGroupBox(t);
    auto* e = new QGridLayout(editor);
    int ecol = 0;
    // Returns the caption, or null when there is none, so the landed-cost caption can be hidden
    // with its box in Form_Load.
    auto put = [&](QWidget* w, const char* name, const char* label, int row) {
        w->setObjectName(QString::fromLatin1(name));
        QLabel* caption = nullptr;
        if (label && *label) {
            caption = new QLabel(QString::fromUtf8(label), editor);
            e->addWidget(caption, row, ecol);
        }
        e->addWidget(w, row, ecol + 1);
        return caption;
    };
    // Text boxes are capped at 50 characters unless a limit is given, as for the photo name's 500.
    auto text = [&](TextBox*& b, const char* name, const char* label, int row, int limit = 50) {
        b = new TextBox(editor);
        b->setMaxLength(limit);
        put(b, name, label, row);
    };
    cmbSize1 = new IdCombo(editor);
    cmbSize2 = new IdCombo(editor);
    cmbColor = new IdCombo(editor);
    put(cmbSize1, "cmbSize1", "Body Fabric", 0);
    put(cmbSize2, "cmbSize2", "Pillow Fabric", 1);
    put(cmbColor, "cmbColor", "Misc.", 2);
    chkItemDetailInactive = new CheckBox(QStringLiteral("InActive"), editor);
    put(chkItemDetailInactive, "chkItemDetailInactive", "", 3);
    ecol = 2;
    txtCost = new MoneyBox(editor);
    txtCost->setFormat(QString::fromLatin1(kMoneyFormat));
    lblCost = put(txtCost, "txtCost", "Landed Cost", 0);
    txtPrice = new MoneyBox(editor);
    txtPrice->setFormat(QString::fromLatin1(kMoneyFormat));
    put(txtPrice, "txtPrice", "Retail Price", 1);
    text(txtReorder, "txtReorder", "SKU", 2);
    text(txtUPC, "txtUPC", "UPC", 3);
    ecol = 4;
    text(txtWeight, "txtWeight", "Weight", 0);
    text(txtCubes, "txtCubes", "Cubes", 1);
    text(txtBinLocation, "txtBinLocation", "Pattern:", 2);
    text(txtShipHeight, "txtShipHeight", "Ship Height", 3);
    ecol = 6;
    text(txtHeight, "txtHeight", "Height", 0);
    text(txtWidth, "txtWidth", "Width", 1);
    text(txtDepth, "txtDepth", "Depth", 2);
    txtUpholsteryRate = new MoneyBox(editor);
    txtUpholsteryRate->setFormat(QString::fromLatin1(kMoneyFormat));
    put(txtUpholsteryRate, "txtUpholsteryRate", "Upholstery Rate:", 3);
    btnCopyUpholsterRate = new QPushButton(QStringLiteral("C"), editor);
    btnCopyUpholsterRate->setObjectName(QStringLiteral("btnCopyUpholsterRate"));
    btnCopyUpholsterRate->setMaximumWidth(28);
    e->addWidget(btnCopyUpholsterRate, 3, 8);
    btnCopyCutRate = new QPushButton(QStringLiteral("C"), editor);
    btnCopyCutRate->setObjectName(QStringLiteral("btnCopyCutRate"));
    btnCopyCutRate->hide();
    ecol = 9;
    auto* fab = new QGridLayout;
    fab->addWidget(new QLabel(QStringLiteral("1"), editor), 0, 1, Qt::AlignCenter);
    fab->addWidget(new QLabel(QStringLiteral("2"), editor), 0, 2, Qt::AlignCenter);
    fab->addWidget(new QLabel(QStringLiteral("3"), editor), 0, 3, Qt::AlignCenter);
    fab->addWidget(new QLabel(QStringLiteral("Body Fab"), editor), 1, 0);
    fab->addWidget(new QLabel(QStringLiteral("Pillow Fab"), editor), 2, 0);
    TextBox** quantities[] = {&txtBF1, &txtBF2, &txtBF3, &txtPF1, &txtPF2, &txtPF3};
    const char* names[] = {"txtBF1", "txtBF2", "txtBF3", "txtPF1", "txtPF2", "txtPF3"};
    // i / 3 picks the row and i % 3 the column: i = 4 (txtPF2) goes to row 2, column 2, under the
    // "2" heading beside "Pillow Fab".
    for (int i = 0; i < 6; ++i) {
        *quantities[i] = new TextBox(editor);
        (*quantities[i])->setObjectName(QString::fromLatin1(names[i]));
        (*quantities[i])->setMaxLength(50);
        (*quantities[i])->setMaximumWidth(60);
        fab->addWidget(*quantities[i], 1 + i / 3, 1 + i % 3);
    }
    e->addLayout(fab, 0, 9, 3, 2);
    text(txtPhotoName, "txtPhotoName", "Photo Name", 3, 500);
    txtDetailNotes = new QPlainTextEdit(editor);
    txtDetailNotes->setObjectName(QStringLiteral("txtDetailNotes"));
    txtDetailNotes->setMaximumHeight(60);
    txtDetailNotes->setTabChangesFocus(true);
    e->addWidget(new QLabel(QStringLiteral("Notes"), editor), 0, 11);
    e->addWidget(txtDetailNotes, 0, 12, 3, 1);
    auto* skuButtons = new QVBoxLayout;
    btnSaveItemDetail = new QPushButton(QStringLiteral("Save"), editor);
    btnSaveItemDetail->setObjectName(QStringLiteral("btnSaveItemDetail"));
    btnDeleteItemDetail = new QPushButton(QStringLiteral("Delete"), editor);
    btnDeleteItemDetail->setObjectName(QStringLiteral("btnDeleteItemDetail"));
    skuButtons->addWidget(btnSaveItemDetail);
    skuButtons->addWidget(btnDeleteItemDetail);
    e->addLayout(skuButtons, 0, 13, 3, 1);
    auto* note = new QLabel(QStringLiteral("Saving this detail will update the Weight, Cubes, Height, Width, Depth, and "
                                           "Ship Height for all other variations of this style."),
                            editor);
    note->setWordWrap(true);
    e->addWidget(note, 3, 11, 1, 3);
    l->addWidget(editor, 1, 0);

    vsfgItemDetail = new GridView(t);
    vsfgItemDetail->setObjectName(QStringLiteral("vsfgItemDetail"));
    l->addWidget(vsfgItemDetail, 2, 0);
    l->setRowStretch(2, 1);

    // Tab order runs from the style fields through the SKU editor to its two buttons.
    QWidget* order[] = {txtItem,  cmbCategory, txtDescription, txtSeats,   txtSeats2, txtSeats3, txtFrameRate,
                        txtRunTime, chkNonInventory, chkInActive, cmbSize1, cmbSize2, cmbColor, txtCost, txtPrice,
                        txtReorder, txtUPC, txtWeight, txtCubes, txtBinLocation, txtShipHeight, txtHeight, txtWidth,
                        txtDepth, txtUpholsteryRate, txtBF1, txtBF2, txtBF3, txtPF1, txtPF2, txtPF3, txtPhotoName,
                        txtDetailNotes, chkItemDetailInactive, btnSaveItemDetail, btnDeleteItemDetail};
    // Stopping at i + 1 < size links each widget to the next one without reading past the end.
    for (size_t i = 0; i + 1 < std::size(order); ++i)
        setTabOrder(order[i], order[i + 1]);
}

// txtImage shows the picture's file name; the two hidden boxes hold the chosen path and the stored
// name, and btnSave_Click compares them to decide whether a new picture is saved.
void frmItemEntry::buildImageTab(QWidget* t)
{
    auto* l = new QGridLayout(t);
    txtImage = new TextBox(t);
    txtImage->setObjectName(QStringLiteral("txtImage"));
    txtImage->setReadOnly(true);
    txtSelectedImage = new TextBox(t);
    txtSelectedImage->setObjectName(QStringLiteral("txtSelectedImage"));
    txtSelectedImage->hide();
    txtLoadedImage = new TextBox(t);
    txtLoadedImage->setObjectName(QStringLiteral("txtLoadedImage"));
    txtLoadedImage->hide();
    btnSelect = new QPushButton(QStringLiteral("Select"), t);
    btnSelect->setObjectName(QStringLiteral("btnSelect"));
    ImageBox1 = new QLabel(t);
    ImageBox1->setObjectName(QStringLiteral("ImageBox1"));
    ImageBox1->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    ImageBox1->setFrameShape(QFrame::Box);
    l->addWidget(txtImage, 0, 0);
    l->addWidget(btnSelect, 0, 1);
    l->addWidget(ImageBox1, 1, 0, 1, 3);
    l->setRowStretch(1, 1);
    l->setColumnStretch(2, 1);
}

// The hidden txtItemVendorRow holds the vendor grid row being edited and is empty while a new
// vendor is being entered.
void frmItemEntry::buildVendorTab(QWidget* t)
{
    auto* l = new QGridLayout(t);
    vsfgVendors = new GridView(t);
    vsfgVendors->setObjectName(QStringLiteral("vsfgVendors"));
    l->addWidget(vsfgVendors, 0, 0, 6, 1);
    cmbVendor = new IdCombo(t);
    cmbVendor->setObjectName(QStringLiteral("cmbVendor"));
    cmbVendor->setTypeAhead(true);
    txtVendorPart = new TextBox(t);
    txtVendorPart->setObjectName(QStringLiteral("txtVendorPart"));
    txtVendorCost = new MoneyBox(t);
    txtVendorCost->setObjectName(QStringLiteral("txtVendorCost"));
    txtVendorCost->setFormat(QString::fromLatin1(kMoneyFormat));
    chkPreferredVendor = new CheckBox(QStringLiteral("Preferred Vendor"), t);
    chkPreferredVendor->setObjectName(QStringLiteral("chkPreferredVendor"));
    txtItemVendorRow = new TextBox(t);
    txtItemVendorRow->setObjectName(QStringLiteral("txtItemVendorRow"));
    txtItemVendorRow->hide();
    l->addWidget(new QLabel(QStringLiteral("Vendor"), t), 0, 1);
    l->addWidget(cmbVendor, 0, 2);
    l->addWidget(new QLabel(QStringLiteral("Vendor Part No."), t), 1, 1);
    l->addWidget(txtVendorPart, 1, 2);
    l->addWidget(new QLabel(QStringLiteral("Factory Cost"), t), 2, 1);
    l->addWidget(txtVendorCost, 2, 2);
    l->addWidget(chkPreferredVendor, 3, 2);
    auto* b = new QHBoxLayout;
    btnAddVendor = new QPushButton(QStringLiteral("Update"), t);
    btnAddVendor->setObjectName(QStringLiteral("btnAddVendor"));
    btnRemoveVendor = new QPushButton(QStringLiteral("Remove"), t);
    btnRemoveVendor->setObjectName(QStringLiteral("btnRemoveVendor"));
    b->addWidget(btnAddVendor);
    b->addWidget(btnRemoveVendor);
    l->addLayout(b, 4, 2);
    l->setColumnStretch(0, 1);
    l->setRowStretch(5, 1);
}

// ---------------------------------------------------------------- opening

void frmItemEntry::Form_Load()
{
    // Places the window at the top left and sizes it from twips, then fills the lists and loads
    // the grids.
    moveFrame(0, 0);
    if (frame())
        frame()->resize(TwipsToPixels(18600), TwipsToPixels(10260));
    WaitCursor wait;
    Db& d = db();
    // Only users with the "Item Cost" permission see costs and can use the editing buttons.
    canSeeCost_ = HasPermission(d, QStringLiteral("Item Cost"));
    if (!canSeeCost_) {
        // Such a user looks at styles but changes none of them here: the
        // SKU editor's writes and its cost box follow the style's buttons.
        txtVendorCost->hide();
        cmbVendor->hide();
        txtCost->hide();
        lblCost->hide();
        for (QPushButton* b : {btnSave, btnNew, btnDelete, btnCopy, btnSaveItemDetail, btnDeleteItemDetail,
                               btnCopyUpholsterRate})
            b->setEnabled(false);
    }
    for (const IdName& c : CategoryList(d))
        cmbCategory->AddItem(c.Name, c.ID);
    // Column 1 of each row is the vendor name and column 0 its ID; the query sorts the vendors by
    // name.
    for (const Row& r : d.all(QStringLiteral("SELECT ID,Name FROM Vendor ORDER BY Name")))
        cmbVendor->AddItem(r.value(1).toString(), r.value(0).toLongLong());
    // The bill-of-materials, run-time and bundle-ticket tabs fill their own lists from the same
    // database.
    bomTabs_->FillLists(d);
    runTimes_->FillLists(d);
    bundleTickets_->FillLists(d);
    for (const IdName& k : KitChoices(d))
        cmbKit->AddItem(k.Name, k.ID);
    // These loads run before any style is picked, so the grids come up for no style.
    LoadSkuGrid();
    UpdateItemGrid();
    UpdateLocationGrid();
    LoadVendorGrid();
    bomTabs_->LoadDetailBOM(d, 0);
    // The inventory grid is emptied after loading, so it shows no rows until a style is picked.
    vsfgLocations->grid()->setRows(0);
}

void frmItemEntry::UpdateItemGrid()
{
    WaitCursor wait;
    // filling_ is raised for the whole reload so the style list's row-change signal does not clear
    // the form.
    filling_ = true;
    LoadStyleList(db(), *vsfgItems->grid(), chkShowInactives->isChecked());
    filling_ = false;
}

void frmItemEntry::txtSearch_Change()
{
    // Filters the style list by the search text against its column 1; btnRefresh_Click calls this
    // again after reloading.
    vsfgItems->grid()->QuickSearch(txtSearch->text(), 1);
}

void frmItemEntry::LoadSkuGrid()
{
    filling_ = true;
    // canSeeCost_ is passed on so the SKU grid can leave out cost for users without the
    // permission.
    oe::LoadSkuGrid(db(), *vsfgItemDetail->grid(), styleId(), chkShowInActiveDetails->isChecked(), canSeeCost_);
    filling_ = false;
}

void frmItemEntry::LoadVendorGrid()
{
    filling_ = true;
    oe::LoadVendorGrid(db(), *vsfgVendors->grid(), styleId(), canSeeCost_);
    filling_ = false;
}

void frmItemEntry::UpdateLocationGrid()
{
    WaitCursor wait;
    filling_ = true;
    LoadLocationGrid(db(), *vsfgLocations->grid(), styleId());
    filling_ = false;
}

void frmItemEntry::showEngineeringBOM()
{
    // Whatever road loaded the style, its own engineering bill is shown, so
    // that bill's Save never writes another style's lines to it.
    if (bomTabs_->EngineeringKey() != styleId())
        bomTabs_->LoadEngineeringBOM(db(), styleId());
}

void frmItemEntry::showBundleTickets()
{
    // Every road that loads a style prepares the tab for it, so its Save and
    // Copy never write under a style the form no longer shows.
    if (bundleTickets_->StyleKey() != styleId())
        bundleTickets_->LoadStyle(db(), styleId(), txtItem->text());
}

// Loads the style's record and shows it; a style that is not found leaves the form as it was.
void frmItemEntry::FillForm()
{
    WaitCursor wait;
    const auto s = LoadStyle(db(), styleId());
    if (!s)
        return;
    txtItem->setText(s->Name);
    // No category, or one missing from the combo, leaves nothing selected.
    if (!s->CategoryID || !cmbCategory->SelectID(*s->CategoryID))
        cmbCategory->setListIndex(-1);
    // An empty description leaves the box as it was; after ClearForm that is empty.
    if (!s->Description.isEmpty())
        txtDescription->setText(s->Description);
    txtSeats->setText(CStr(s->Seats));
    txtSeats2->setText(CStr(s->Seats2));
    txtSeats3->setText(CStr(s->Seats3));
    chkNonInventory->setValue(s->NonInventory);
    chkInActive->setValue(s->InActive);
    // Rate and run time are optional; a missing value leaves the box empty rather than showing
    // zero.
    showAmount(txtFrameRate, s->FrameRate ? CStr(*s->FrameRate) : QString());
    showAmount(txtRunTime, s->AverageRunTime ? CStr(*s->AverageRunTime) : QString());
    // All three image boxes get the stored name, so until a new picture is selected btnSave_Click
    // sees no new picture.
    if (s->HasImageBlob) {
        txtImage->setText(s->Image);
        txtLoadedImage->setText(s->Image);
        txtSelectedImage->setText(s->Image);
        QImage img;
        const QString path = StylePicturePath(s->Image);
        // The picture always comes from its file, at its own size.
        if (!path.isEmpty() && QFileInfo(path).isFile() && ReadPicture(path, &img))
            showPicture(img);
    }
    // The grids and tabs are reloaded for the style whose fields were just shown.
    LoadSkuGrid();
    UpdateLocationGrid();
    LoadVendorGrid();
    showEngineeringBOM();
    showBundleTickets();
    runTimes_->LoadRunTimeGrid(db(), styleId());
}

void frmItemEntry::ClearForm()
{
    // Resets every style field and every tab to no style.
    lblID->clear();
    txtItem->setText({});
    cmbCategory->setListIndex(-1);
    for (TextBox* b : {txtDescription, txtSeats, txtSeats2, txtSeats3})
        b->setText({});
    chkNonInventory->setValue(0);
    chkInActive->setValue(0);
    txtFrameRate->setText({});
    txtRunTime->setText({});
    // One row is kept, presumably the header.
    vsfgItemDetail->grid()->setRows(1);
    clearPicture();
    txtImage->setText({});
    txtSelectedImage->setText({});
    txtLoadedImage->setText({});
    vsfgLocations->grid()->Clear();
    // Called after the inventory grid is cleared, this reload runs with the ID already cleared.
    UpdateLocationGrid();
    LoadVendorGrid();
    ClearVendorEditor();
    lstAllGroups->Clear();
    lstItemGroups->Clear();
    groupsSku_ = 0;
    // Loading the helper tabs with 0 detaches them from the old style, so their saves cannot write
    // to it.
    bomTabs_->LoadEngineeringBOM(db(), 0);
    bundleTickets_->LoadStyle(db(), 0, {});
    runTimes_->LoadRunTimeGrid(db(), 0);
    vsfgBasePrice->grid()->setRows(0);
}

// picture_ keeps the image that btnSave_Click passes on as the style's picture.
void frmItemEntry::showPicture(const QImage& image)
{
    picture_ = image;
    ImageBox1->setPixmap(QPixmap::fromImage(image));
}

void frmItemEntry::clearPicture()
{
    picture_ = QImage();
    ImageBox1->clear();
}

// ---------------------------------------------------------------- the style list

void frmItemEntry::vsfgItems_RowChange()
{
    // The form is cleared before the row is checked, so a click on the header or a subtotal row
    // leaves everything empty.
    Grid* g = vsfgItems->grid();
    ClearForm();
    if (g->Row() < g->FixedRows() || g->IsSubtotal(g->Row()))
        return;
    // Column 0 of the list row goes to lblID before FillForm runs.
    lblID->setText(g->TextMatrix(g->Row(), 0));
    clearPicture();
    FillForm();
    showEngineeringBOM();
    // "0" and no SKU leave the kit link and base-price grid showing no SKU until a SKU row is
    // picked.
    LoadKitLink(QStringLiteral("0"));
    // The bundle-ticket tab of the style: its patterns, the definition grid
    // with no pattern chosen yet, the editor cleared.
    showBundleTickets();
    LoadBasePriceGrid(QStringLiteral("0"), std::nullopt);
}

void frmItemEntry::cmbCategory_Click()
{
    // A blank category leaves the option lists as they were; otherwise each list is refilled with
    // the category's options of its kind.
    if (cmbCategory->Text().isEmpty())
        return;
    const qint64 category = cmbCategory->SelectedID();
    Db& d = db();
    fillPair(cmbSize1, CategoryOptions(d, OptionKind::Size1, category));
    fillPair(cmbSize2, CategoryOptions(d, OptionKind::Size2, category));
    fillPair(cmbColor, CategoryOptions(d, OptionKind::Color, category));
}

// ---------------------------------------------------------------- buttons

void frmItemEntry::btnNew_Click() { ClearForm(); }

// Only the ID and the name are cleared; the other fields and grids stay, ready for a new name
// before Save.
void frmItemEntry::btnCopy_Click()
{
    lblID->clear();
    txtItem->setText({});
}

// Reloads the list and reapplies the current search text so the filter survives the reload.
void frmItemEntry::btnRefresh_Click()
{
    UpdateItemGrid();
    txtSearch_Change();
}

void frmItemEntry::btnSave_Click()
{
    Db& d = db();
    if (!CheckPermission(d, QStringLiteral("Item Entry"), Refusal::SaveRecord))
        return;
    StyleInput in;
    in.ID = styleId();
    in.Name = txtItem->text();
    in.CategoryID = cmbCategory->ListIndex() >= 0 ? cmbCategory->SelectedID() : 0;
    in.Description = txtDescription->text();
    in.Seats = txtSeats->text();
    in.Seats2 = txtSeats2->text();
    in.Seats3 = txtSeats3->text();
    in.FrameRate = txtFrameRate->text();
    in.RunTime = txtRunTime->text();
    in.NonInventory = chkNonInventory->isChecked();
    in.InActive = chkInActive->isChecked();
    in.ImageName = txtImage->text();
    // A picture counts as new only when the selected path differs from the name that was loaded.
    in.NewPicture = txtSelectedImage->text() != txtLoadedImage->text();
    in.Picture = picture_;
    switch (CheckStyle(in, *vsfgItemDetail->grid(), *vsfgVendors->grid())) {
    case StyleCheck::InvalidPrice:
        MsgBox(QString::fromLatin1(InvalidAmountText), MsgButtons::OK, MsgIcon::Exclamation,
               QString::fromLatin1(InvalidAmountTitle));
        return;
    case StyleCheck::RequiredFields:
        MsgBox(QStringLiteral("Name and Category are required and exactly one Preferred Vendor allowed."),
               MsgButtons::OK, MsgIcon::None, QStringLiteral("Required Fields"));
        return;
    case StyleCheck::Ok: break;
    }
    // The name is stored trimmed, so the trimmed name is the one checked.
    if (IsItemNameTaken(d, lblID->text(), txtItem->text().trimmed()) &&
        MsgBox(QStringLiteral("This Item Name is already in the Database. Do you want to continue?"),
               MsgButtons::YesNo, MsgIcon::None, QStringLiteral("Item Name Exists")) != MsgResult::Yes)
        return;
    qint64 id = 0;
    try {
        WaitCursor wait;
        id = SaveStyle(d, in, *vsfgItemDetail->grid(), *vsfgVendors->grid(), MainMod::CurrentUserName, Clock::today());
    } catch (const DbError&) {
        throw;
    } catch (const Failure& f) {
        // A vendor cost that is no amount: nothing was written.
        if (f.text() != QLatin1String(InvalidAmountText))
            throw;
        MsgBox(f.text(), MsgButtons::OK, MsgIcon::Exclamation, QString::fromLatin1(InvalidAmountTitle));
        return;
    }
    // The saved style's ID becomes the form's record ID.
    setRecordID(id);
    // When opened from order entry, the order's item list is rebound, the item is filled in only
    // if a sales type is set, and this form closes.
    if (MainMod::ItemEntryFromOrder) {
        if (auto* order = FormRegistry::instance().find<frmOrderEntry>()) {
            order->BindItems();
            if (!order->cmbSalesType->Text().isEmpty())
                order->cmbItem->setText(txtItem->text().trimmed());
        }
        unload();
        return;
    }
    // Otherwise the list is reloaded, filtered again and the form cleared for the next style.
    UpdateItemGrid();
    txtSearch_Change();
    ClearForm();
}

void frmItemEntry::btnDelete_Click()
{
    // A blank ID or "0" means no saved style is shown, so there is nothing to delete.
    if (lblID->text().isEmpty() || lblID->text() == QLatin1String("0"))
        return;
    if (MsgBox(QStringLiteral("Are you sure you want to delete the selected Item: ") + txtItem->text(),
               MsgButtons::YesNo, MsgIcon::None, QStringLiteral("Delete Confirmation")) != MsgResult::Yes)
        return;
    // DeleteStyle reports InUse for a style already used in a transaction; the form then keeps
    // showing it.
    if (DeleteStyle(db(), styleId()) == StyleDeleteResult::InUse) {
        MsgBox(QStringLiteral("This Item has been used in a previous transaction. It cannot be deleted."),
               MsgButtons::OK, MsgIcon::None, QStringLiteral("Cannot Delete Item"));
        return;
    }
    UpdateItemGrid();
    ClearForm();
}

void frmItemEntry::btnSelect_Click()
{
    // The chooser comes from fileChooser, the file dialog unless SetFileChooser has replaced it.
    const QString path = fileChooser()(this);
    // A cancelled dialog changes nothing.
    if (path.isEmpty())
        return;
    QImage img;
    if (!ReadPicture(path, &img)) {
        MsgBox(QStringLiteral("The file \"%1\" cannot be read as a picture.").arg(QFileInfo(path).fileName()),
               MsgButtons::OK, MsgIcon::Exclamation, QStringLiteral("Select Image"));
        return;
    }
    // The full path goes into the hidden box, so it now differs from the loaded name and Save
    // stores a new picture.
    txtSelectedImage->setText(path);
    txtImage->setText(QFileInfo(path).fileName());
    // The scaled image is the one shown and kept in picture_ for saving.
    showPicture(ScaleChosenPicture(img));
}

// ---------------------------------------------------------------- the SKU grid and editor

void frmItemEntry::ClearSkuEditor()
{
    // Resets the option combos and the number and text boxes; the UPC, notes and SKU InActive box
    // keep their values.
    for (IdCombo* c : {cmbSize1, cmbSize2, cmbColor})
        c->setListIndex(-1);
    for (TextBox* b : {static_cast<TextBox*>(txtCost), static_cast<TextBox*>(txtPrice), txtWeight, txtCubes,
                       txtBinLocation, txtHeight, txtWidth, txtDepth, txtShipHeight, txtReorder, txtBF1, txtBF2, txtBF3,
                       txtPF1, txtPF2, txtPF3, static_cast<TextBox*>(txtUpholsteryRate), txtPhotoName})
        b->setText({});
}

void frmItemEntry::vsfgItemDetail_RowChange()
{
    // The detail bill is emptied first, so a click on the header or past the end leaves no bill
    // from the last SKU.
    bomTabs_->EmptyDetailGrid();
    Grid* g = vsfgItemDetail->grid();
    const int r = g->Row();
    if (r < g->FixedRows() || r >= g->Rows())
        return;
    auto cell = [&](int c) { return g->TextMatrix(r, c); };
    // Each option is selected by its text; when the category's list lacks it, it is appended with
    // the ID from the row.
    selectOrAppend(cmbSize1, cell(SkuCol::BodyFabric), cell(SkuCol::Size1ID).toLongLong());
    selectOrAppend(cmbSize2, cell(SkuCol::PillowFabric), cell(SkuCol::Size2ID).toLongLong());
    selectOrAppend(cmbColor, cell(SkuCol::Misc), cell(SkuCol::ColorID).toLongLong());
    showAmount(txtCost, cell(SkuCol::LandedCost));
    showAmount(txtPrice, cell(SkuCol::RetailPrice));
    txtWeight->setText(cell(SkuCol::Weight));
    txtCubes->setText(cell(SkuCol::Cubes));
    txtBinLocation->setText(cell(SkuCol::BinLocation));
    txtHeight->setText(cell(SkuCol::Height));
    txtWidth->setText(cell(SkuCol::Width));
    txtDepth->setText(cell(SkuCol::Depth));
    txtReorder->setText(cell(SkuCol::ReorderPoint));
    // The InActive cell is read through CellReadsTrue, not compared as plain text.
    chkItemDetailInactive->setValue(CellReadsTrue(cell(SkuCol::InActive)));
    txtBF1->setText(cell(SkuCol::BF1));
    txtBF2->setText(cell(SkuCol::BF2));
    txtBF3->setText(cell(SkuCol::BF3));
    txtPF1->setText(cell(SkuCol::PF1));
    txtPF2->setText(cell(SkuCol::PF2));
    txtPF3->setText(cell(SkuCol::PF3));
    // The row's AutoID is the SKU key passed to the detail bill, group lists, kit link and
    // base-price grid.
    bomTabs_->LoadDetailBOM(db(), cell(SkuCol::AutoID).toLongLong());
    LoadGroupLists(cell(SkuCol::AutoID));
    LoadKitLink(cell(SkuCol::AutoID));
    showAmount(txtUpholsteryRate, cell(SkuCol::UpholsteryRate));
    txtPhotoName->setText(cell(SkuCol::PhotoName));
    txtDetailNotes->setPlainText(cell(SkuCol::Notes));
    txtShipHeight->setText(cell(SkuCol::ShipHeight));
    txtUPC->setText(cell(SkuCol::UPC));
    LoadBasePriceGrid(cell(SkuCol::AutoID), currentSku());
}

void frmItemEntry::btnSaveItemDetail_Click()
{
    // The same message serves the form's own checks and a Required result from SaveSku.
    auto required = [] {
        MsgBox(QString::fromLatin1(SkuRequiredText), MsgButtons::OK, MsgIcon::None,
               QStringLiteral("Required Information"));
    };
    // A style must be saved and all three options chosen before a SKU can be saved.
    if (lblID->text().isEmpty() || cmbSize1->Text().isEmpty() || cmbSize2->Text().isEmpty() ||
        cmbColor->Text().isEmpty()) {
        required();
        return;
    }
    SkuInput in;
    in.StyleID = styleId();
    in.Size1ID = selectedId(cmbSize1);
    in.Size2ID = selectedId(cmbSize2);
    in.ColorID = selectedId(cmbColor);
    in.Cost = txtCost->text();
    in.Price = txtPrice->text();
    in.Weight = txtWeight->text();
    in.Cubes = txtCubes->text();
    in.Height = txtHeight->text();
    in.Width = txtWidth->text();
    in.Depth = txtDepth->text();
    in.ShipHeight = txtShipHeight->text();
    in.Reorder = txtReorder->text();
    in.BinLocation = txtBinLocation->text();
    in.InActive = chkItemDetailInactive->isChecked();
    in.BF1 = txtBF1->text();
    in.BF2 = txtBF2->text();
    in.BF3 = txtBF3->text();
    in.PF1 = txtPF1->text();
    in.PF2 = txtPF2->text();
    in.PF3 = txtPF3->text();
    in.UpholsteryRate = txtUpholsteryRate->text();
    in.PhotoName = txtPhotoName->text();
    // Notes are cut to their first 500 characters.
    in.DetailNotes = txtDetailNotes->toPlainText().left(500);
    in.UPC = txtUPC->text();
    Grid* g = vsfgItemDetail->grid();
    // The current row and scroll position are read before the save, because the grid reload below
    // resets them.
    const int row = g->Row();
    const int topRow = g->TopRow();
    switch (SaveSku(db(), in)) {
    case SkuSaveResult::Required: required(); return;
    case SkuSaveResult::UpcTaken:
        MsgBox(QStringLiteral("UPC must be unique."), MsgButtons::OK, MsgIcon::None,
               QStringLiteral("Required Information"));
        return;
    case SkuSaveResult::Saved: break;
    }
    WaitCursor wait;
    ClearSkuEditor();
    LoadSkuGrid();
    runTimes_->LoadRunTimeGrid(db(), styleId());
    // The selection is restored only if the row still exists after the reload; qMax keeps a column
    // of -1 from being used.
    if (row >= g->FixedRows() && row < g->Rows()) {
        g->setTopRow(topRow);
        g->setRowCol(row, qMax(g->Col(), 0));
    }
}

void frmItemEntry::btnDeleteItemDetail_Click()
{
    // Without a saved style and all three options there is nothing to delete, and the editor is
    // just cleared.
    if (lblID->text().isEmpty() || cmbSize1->Text().isEmpty() || cmbSize2->Text().isEmpty() ||
        cmbColor->Text().isEmpty()) {
        ClearSkuEditor();
        return;
    }
    if (MsgBox(QStringLiteral("Are you sure you want to remove the selected Style Combination?"), MsgButtons::YesNo,
               MsgIcon::None, QStringLiteral("Delete Comfirmation")) != MsgResult::Yes)
        return;
    const qint64 s1 = selectedId(cmbSize1), s2 = selectedId(cmbSize2), c = selectedId(cmbColor);
    // A combo showing text with no selected entry yields 0, and the delete is dropped.
    if (!s1 || !s2 || !c) {
        ClearSkuEditor();
        return;
    }
    const SkuDeleteOutcome out = DeleteSku(db(), styleId(), s1, s2, c, Clock::today());
    // When DeleteSku refuses, its own message says why and the editor keeps its values.
    if (out.result != SkuDeleteOutcome::Deleted) {
        MsgBox(out.message, MsgButtons::OK, MsgIcon::None, QStringLiteral("Cannot Delete"));
        return;
    }
    ClearSkuEditor();
    LoadSkuGrid();
}

void frmItemEntry::btnCopyUpholsterRate_Click()
{
    // Confirmation comes before the ID check, so with no style shown a Yes still changes nothing.
    if (MsgBox(QStringLiteral("This will update the Upholstery Rate for all Fabric Combinations for the selected style. "
                              "Are you sure you want to continue?"),
               MsgButtons::YesNo, MsgIcon::None, QStringLiteral("Update All Combinations")) != MsgResult::Yes ||
        lblID->text().isEmpty())
        return;
    CopyUpholsteryRate(db(), styleId(), txtUpholsteryRate->text());
    // FillForm reloads the SKU grid so the copied rate shows on every row.
    FillForm();
}

// ---------------------------------------------------------------- vendors

void frmItemEntry::ClearVendorEditor()
{
    // Emptying txtItemVendorRow ends edit mode, so the next Update adds a row.
    cmbVendor->setListIndex(-1);
    txtVendorPart->setText({});
    txtVendorCost->setText({});
    chkPreferredVendor->setValue(0);
    txtItemVendorRow->setText({});
}

void frmItemEntry::vsfgVendors_Click()
{
    Grid* g = vsfgVendors->grid();
    const int r = g->Row();
    if (r < g->FixedRows() || r >= g->Rows())
        return;
    // A vendor ID missing from the combo leaves no vendor selected.
    if (!cmbVendor->SelectID(g->TextMatrix(r, VendorCol::VendorID).toLongLong()))
        cmbVendor->setListIndex(-1);
    txtVendorPart->setText(g->TextMatrix(r, VendorCol::PartNumber));
    showAmount(txtVendorCost, g->TextMatrix(r, VendorCol::Cost));
    chkPreferredVendor->setValue(CellReadsTrue(g->TextMatrix(r, VendorCol::Preferred)));
    // Keeping the row number puts the editor in edit mode for that row.
    txtItemVendorRow->setText(QString::number(r));
}

void frmItemEntry::btnAddVendor_Click()
{
    // All three fields are required; the preferred check box is not.
    if (cmbVendor->Text().isEmpty() || txtVendorPart->text().isEmpty() || txtVendorCost->text().isEmpty()) {
        MsgBox(QStringLiteral("Vendor, Part Number, and Cost are required."), MsgButtons::OK, MsgIcon::None,
               QStringLiteral("Information Required"));
        return;
    }
    Grid* g = vsfgVendors->grid();
    // cells must hold VendorCol::Count entries in column order, because the loops below write
    // cells[c] to column c.
    const QStringList cells{cmbVendor->Text(), txtVendorPart->text(), txtVendorCost->text(),
                            chkPreferredVendor->isChecked() ? QStringLiteral("True") : QStringLiteral("False"),
                            QString::number(cmbVendor->SelectedID())};
    const int editRow = txtItemVendorRow->text().isEmpty() ? -1 : txtItemVendorRow->text().toInt();
    // A stored row still inside the grid is overwritten in place, with no duplicate check.
    if (editRow >= g->FixedRows() && editRow < g->Rows()) {
        for (int c = 0; c < VendorCol::Count; ++c)
            g->setTextMatrix(editRow, c, cells[c]);
    } else if (g->FindRow(cmbVendor->Text(), g->FixedRows(), VendorCol::Vendor, true, true) > 0) {
        MsgBox(QStringLiteral("This vendor is already in the list, you cannot add a vendor twice."), MsgButtons::OK,
               MsgIcon::None, QStringLiteral("Vendor In List"));
    } else {
        // The new row's index is the old row count: with a header and two vendors, Rows() is 3 and
        // the new vendor lands in row 3.
        const int r = g->Rows();
        g->AddItem({});
        for (int c = 0; c < VendorCol::Count; ++c)
            g->setTextMatrix(r, c, cells[c]);
    }
    ClearVendorEditor();
    // Changes stay in the grid until btnSave_Click sends it to SaveStyle.
    g->AutoSize(0, g->Cols() - 1);
}

void frmItemEntry::btnRemoveVendor_Click()
{
    if (txtItemVendorRow->text().isEmpty())
        return;
    Grid* g = vsfgVendors->grid();
    const int r = txtItemVendorRow->text().toInt();
    // A stored row outside the grid removes nothing, but the editor is still cleared.
    if (r >= g->FixedRows() && r < g->Rows())
        g->RemoveItem(r);
    ClearVendorEditor();
    g->AutoSize(0, g->Cols() - 1);
}

} // namespace oe
