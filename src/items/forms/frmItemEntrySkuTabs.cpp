// The style screen's SKU-level tabs: style groups, kit and customer prices.
#include "app/MainMod.h"
#include "runtime/forms/Named.h"
#include "app/forms/Gui.h"
#include "items/Styles.h"
#include "items/forms/frmItemEntry.h"
#include "runtime/Clock.h"
#include "runtime/Messages.h"
#include "runtime/WaitCursor.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QVBoxLayout>

namespace oe {

namespace {

// Every button on these tabs gets its member's name as its object name, the same way the named()
// widgets do.
QPushButton* button(QWidget* parent, const char* name, const char* caption)
{
    auto* b = new QPushButton(QString::fromLatin1(caption), parent);
    b->setObjectName(QString::fromLatin1(name));
    return b;
}

// Moves the selected entry of one list pair to the end of the other.
void moveEntry(IdList* from, IdList* to)
{
    // ListIndex is negative when nothing is selected; the user is told, and neither list changes.
    const int i = from->ListIndex();
    if (i < 0) {
        MsgBox(QStringLiteral("No Item selected."), MsgButtons::OK, MsgIcon::None, QStringLiteral("No Item Selected"));
        return;
    }
    // The caption and ID are copied before the entry is taken out, so the moved entry keeps its
    // ID. takeItem hands the item back to the caller, which is why it is deleted.
    to->AddItem(from->List(i), from->ItemID(i));
    delete from->takeItem(i);
}

} // namespace

// ---------------------------------------------------------------- building

void frmItemEntry::buildGroupTab(QWidget* t)
{
    // The available groups sit in column 0, the move buttons in column 1 and the selected groups
    // in column 2. Both lists span rows 1 to 3 so the buttons sit between them.
    auto* l = new QGridLayout(t);
    lstAllGroups = named(new IdList(t), "lstAllGroups");
    lstItemGroups = named(new IdList(t), "lstItemGroups");
    btnAdd = button(t, "btnAdd", ">");
    btnRemove = button(t, "btnRemove", "<");
    btnSaveGroupDetail = button(t, "btnSaveGroupDetail", "Save");
    l->addWidget(new QLabel(QStringLiteral("Active Groups"), t), 0, 0);
    l->addWidget(new QLabel(QStringLiteral("Selected Groups"), t), 0, 2);
    l->addWidget(lstAllGroups, 1, 0, 3, 1);
    l->addWidget(btnAdd, 1, 1);
    l->addWidget(btnRemove, 2, 1);
    l->addWidget(lstItemGroups, 1, 2, 3, 1);
    l->addWidget(btnSaveGroupDetail, 4, 2);
    // Builds one closure per button from a member pointer, so each click handler runs through
    // RunAction.
    auto act = [this](void (frmItemEntry::*m)()) { return [this, m] { RunAction([this, m] { (this->*m)(); }); }; };
    connect(btnAdd, &QPushButton::clicked, this, act(&frmItemEntry::btnAdd_Click));
    connect(btnRemove, &QPushButton::clicked, this, act(&frmItemEntry::btnRemove_Click));
    connect(btnSaveGroupDetail, &QPushButton::clicked, this, act(&frmItemEntry::btnSaveGroupDetail_Click));
}

void frmItemEntry::buildKitTab(QWidget* t)
{
    auto* l = new QGridLayout(t);
    cmbKit = named(new IdCombo(t), "cmbKit");
    txtItemDetailAutoID = named(new TextBox(t), "txtItemDetailAutoID");
    txtItemDetailKitLinkID = named(new TextBox(t), "txtItemDetailKitLinkID");
    // These hidden boxes hold the loaded SKU's AutoID and its kit link ID. Save and Remove read
    // them back instead of going to the grid.
    txtItemDetailAutoID->hide();
    txtItemDetailKitLinkID->hide();
    btnSaveKit = button(t, "btnSaveKit", "Save");
    btnRemoveKit = button(t, "btnRemoveKit", "Remove");
    l->addWidget(new QLabel(QStringLiteral("Select Kit:"), t), 0, 0);
    l->addWidget(cmbKit, 0, 1);
    l->addWidget(btnSaveKit, 1, 1);
    l->addWidget(btnRemoveKit, 1, 2);
    // The stretch row and column keep the controls packed in the top-left corner.
    l->setRowStretch(2, 1);
    l->setColumnStretch(3, 1);
    auto act = [this](void (frmItemEntry::*m)()) { return [this, m] { RunAction([this, m] { (this->*m)(); }); }; };
    connect(btnSaveKit, &QPushButton::clicked, this, act(&frmItemEntry::btnSaveKit_Click));
    connect(btnRemoveKit, &QPushButton::clicked, this, act(&frmItemEntry::btnRemoveKit_Click));
}

void frmItemEntry::buildBasePriceTab(QWidget* t)
{
    auto* l = new QVBoxLayout(t);
    auto* top = new QHBoxLayout;
    txtBasePriceStyleFabric = named(new TextBox(t), "txtBasePriceStyleFabric");
    txtBasePriceStyleFabric->setReadOnly(true);
    txtBasePriceAutoID = named(new TextBox(t), "txtBasePriceAutoID");
    txtBasePriceAutoID->hide();
    chkBasePriceCustomerWithActivity =
        named(new CheckBox(QStringLiteral("Only Show Customers with Sales History"), t), "chkBasePriceCustomerWithActivity");
    // The box starts checked, so the first load lists only customers with sales history.
    chkBasePriceCustomerWithActivity->setValue(1);
    btnBasePriceSave = button(t, "btnBasePriceSave", "Save");
    top->addWidget(txtBasePriceStyleFabric, 1);
    top->addWidget(chkBasePriceCustomerWithActivity);
    top->addWidget(btnBasePriceSave);
    l->addLayout(top);
    vsfgBasePrice = named(new GridView(t), "vsfgBasePrice");
    l->addWidget(vsfgBasePrice, 1);
    Grid* g = vsfgBasePrice->grid();
    // The grid stays empty until a SKU's prices are loaded.
    g->setRows(0);
    // Any column that IsBasePriceEditable rejects cannot be edited.
    connect(g, &Grid::BeforeEdit, this, [](int, int col, bool& cancel) {
        if (!IsBasePriceEditable(col))
            cancel = true;
    });
    connect(g, &Grid::AfterEdit, this, [g](int row, int) { MarkBasePriceRow(*g, row); });
    // The list reloads only once a SKU key has been loaded. It passes the stored priceSku_, so the
    // reload stays tied to the same row.
    connect(chkBasePriceCustomerWithActivity, &CheckBox::Click, this, [this] {
        if (!txtBasePriceAutoID->text().isEmpty())
            RunAction([this] { LoadBasePriceGrid(txtBasePriceAutoID->text(), priceSku_); });
    });
    connect(btnBasePriceSave, &QPushButton::clicked, this, [this] { RunAction([this] { btnBasePriceSave_Click(); }); });
}

// ---------------------------------------------------------------- the SKU of the grid's row

std::optional<SkuKey> frmItemEntry::currentSku() const
{
    const Grid* g = vsfgItemDetail->grid();
    const int r = g->Row();
    // No SKU is returned when the current row is a fixed row, lies outside the grid, or no style
    // is loaded.
    if (r < g->FixedRows() || r >= g->Rows() || lblID->text().isEmpty())
        return std::nullopt;
    // The body fabric, pillow fabric and misc must all be named on the row.
    for (int c : {SkuCol::BodyFabric, SkuCol::PillowFabric, SkuCol::Misc})
        if (g->TextMatrix(r, c).isEmpty())
            return std::nullopt;
    SkuKey k;
    // toLongLong gives 0 for empty or non-numeric text. A row whose AutoID cell is "" therefore
    // yields 0 and is rejected by the check below.
    k.AutoID = g->TextMatrix(r, SkuCol::AutoID).toLongLong();
    k.StyleID = styleId();
    k.Size1ID = g->TextMatrix(r, SkuCol::Size1ID).toLongLong();
    k.Size2ID = g->TextMatrix(r, SkuCol::Size2ID).toLongLong();
    k.ColorID = g->TextMatrix(r, SkuCol::ColorID).toLongLong();
    if (k.AutoID <= 0)
        return std::nullopt;
    return k;
}

// ---------------------------------------------------------------- style groups

void frmItemEntry::LoadGroupLists(const QString& skuKey)
{
    // Clearing both lists and groupsSku_ first means an empty key leaves nothing loaded and
    // nothing to save.
    lstAllGroups->Clear();
    lstItemGroups->Clear();
    groupsSku_ = 0;
    if (skuKey.isEmpty())
        return;
    // The key "0" loads the lists with ID 0. groupsSku_ then stays 0, so Save ignores any moves
    // made in them.
    const qint64 autoId = skuKey.toLongLong();
    const GroupLists lists = oe::LoadGroupLists(db(), autoId);
    for (const IdName& g : lists.available)
        lstAllGroups->AddItem(g.Name, g.ID);
    for (const IdName& g : lists.selected)
        lstItemGroups->AddItem(g.Name, g.ID);
    // groupsSku_ is set only after both lists are filled.
    groupsSku_ = autoId;
}

// The moves only change the lists; nothing is stored until Save.
void frmItemEntry::btnAdd_Click() { moveEntry(lstAllGroups, lstItemGroups); }

void frmItemEntry::btnRemove_Click() { moveEntry(lstItemGroups, lstAllGroups); }

void frmItemEntry::btnSaveGroupDetail_Click()
{
    // The lists are saved only for the SKU they were loaded for; after New,
    // a style save or another style they belong to none.
    if (groupsSku_ <= 0)
        return;
    // The IDs of the selected list are collected in display order and handed to SaveStyleGroups.
    QList<qint64> ids;
    for (int i = 0; i < lstItemGroups->ListCount(); ++i)
        ids << lstItemGroups->ItemID(i);
    SaveStyleGroups(db(), groupsSku_, ids);
}

// ---------------------------------------------------------------- kit

void frmItemEntry::LoadKitLink(const QString& skuKey)
{
    // The key is stored even when empty, because btnSaveKit_Click reads it back. An empty key
    // leaves the combo as it was.
    txtItemDetailAutoID->setText(skuKey);
    if (skuKey.isEmpty())
        return;
    const auto link = oe::LoadKitLink(db(), skuKey.toLongLong());
    // With no link, the combo shows nothing and the link ID is emptied, so Remove deletes nothing.
    if (!link) {
        cmbKit->setListIndex(-1);
        txtItemDetailKitLinkID->setText({});
        return;
    }
    txtItemDetailKitLinkID->setText(QString::number(link->ID));
    // If SelectID fails, a placeholder entry carrying the kit's ID is added and then selected.
    if (!cmbKit->SelectID(link->KitID)) {
        // A kit no longer offered stays shown; the entry stays until the
        // screen is closed.
        cmbKit->AddItem(QStringLiteral("NOT IN LIST"), link->KitID);
        cmbKit->SelectID(link->KitID);
    }
}

void frmItemEntry::ClearKitLink()
{
    // All three are cleared, including the SKU key. Save Kit therefore refuses until a SKU is
    // loaded again.
    cmbKit->setListIndex(-1);
    txtItemDetailKitLinkID->setText({});
    txtItemDetailAutoID->setText({});
}

void frmItemEntry::btnSaveKit_Click()
{
    // An empty key converts to 0, the same as "0", so both show the message below.
    const qint64 autoId = txtItemDetailAutoID->text().toLongLong();
    // A link needs a SKU: the key "0" (a style chosen, no SKU yet) names none.
    if (autoId <= 0 || cmbKit->Text().isEmpty() || cmbKit->ListIndex() < 0) {
        MsgBox(QString::fromLatin1(SkuRequiredText), MsgButtons::OK, MsgIcon::None,
               QStringLiteral("Required Information"));
        return;
    }
    // The returned link ID is kept so that a later Remove deletes this link.
    const qint64 id = SaveKitLink(db(), autoId, cmbKit->SelectedID(), MainMod::CurrentUserName, Clock::now());
    txtItemDetailKitLinkID->setText(QString::number(id));
}

void frmItemEntry::btnRemoveKit_Click()
{
    // Any answer other than Yes leaves the link untouched.
    if (MsgBox(QStringLiteral("Are you sure you want to remove the Kit?"), MsgButtons::YesNo, MsgIcon::None,
               QStringLiteral("Delete Comfirmation")) != MsgResult::Yes)
        return;
    // The stored link is deleted only when its ID is known. The form is cleared in either case.
    if (!txtItemDetailKitLinkID->text().isEmpty())
        RemoveKitLink(db(), txtItemDetailKitLinkID->text().toLongLong());
    ClearKitLink();
}

// ---------------------------------------------------------------- customer prices

void frmItemEntry::LoadBasePriceGrid(const QString& skuKey, const std::optional<SkuKey>& sku)
{
    // The caption is built from the current editor fields: the style, then both sizes and the
    // color, separated by spaces.
    txtBasePriceStyleFabric->setText(txtItem->text() + QLatin1Char(' ') + cmbSize1->Text() + QLatin1Char(' ') +
                                     cmbSize2->Text() + QLatin1Char(' ') + cmbColor->Text());
    txtBasePriceAutoID->setText(skuKey);
    // The list and its save belong to the SKU row it was loaded from.
    priceSku_ = sku && sku->AutoID == skuKey.toLongLong() ? sku : std::nullopt;
    WaitCursor wait;
    oe::LoadBasePriceGrid(db(), *vsfgBasePrice->grid(), priceSku_, chkBasePriceCustomerWithActivity->isChecked());
}

void frmItemEntry::btnBasePriceSave_Click()
{
    // Without a SKU the save is skipped silently.
    if (!priceSku_)
        return;
    Grid* g = vsfgBasePrice->grid();
    // SaveBasePrices returns the refused rows, and one message with the same text is shown for
    // each of them.
    const QList<int> refused = SaveBasePrices(db(), *g, *priceSku_, MainMod::CurrentUserName, Clock::now());
    for (int i = 0; i < refused.size(); ++i)
        MsgBox(QString::fromLatin1(BasePriceSkuTakenText), MsgButtons::OK, MsgIcon::None,
               QString::fromLatin1(BasePriceSkuTakenTitle));
}

} // namespace oe
