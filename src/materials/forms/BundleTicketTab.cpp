/*
 * Builds the bundle-ticket controls and routes the pattern combo, the grid and the buttons through
 * UpdateBundleTicketGrid and rowChanged. styleId_ and pattern_ hold the style and pattern the grid
 * was last loaded for, and save, remove and copy work from them and from the editor boxes rather
 * than from the pattern combo. filling_ is raised around each fill of the pattern combo and the
 * grid, so the change signals those fills raise neither rebuild the grid nor load the editor
 * partway through. Each button action runs through RunAction.
 */
#include "materials/forms/BundleTicketTab.h"

#include "app/MainMod.h"
#include "app/forms/Gui.h"
#include "items/Styles.h"
#include "materials/BundleTicketDefinitions.h"
#include "runtime/Format.h"
#include "runtime/Grid.h"
#include "runtime/Messages.h"
#include "runtime/forms/GridView.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <cmath>

namespace oe {

namespace {
// An OK-only box with no icon, under the given title.
void message(const char* text, const char* title)
{
    MsgBox(QString::fromUtf8(text), MsgButtons::OK, MsgIcon::None, QString::fromUtf8(title));
}

// Reads a box as a number: empty text is 0; false for text that is no
// number.
bool readNumber(const QString& text, double* value)
{
    *value = 0;
    // Text of only spaces also counts as empty and gives true with 0, without reaching
    // ParseNumber.
    return text.trimmed().isEmpty() || ParseNumber(text, value);
}
} // namespace

BundleTicketTab::BundleTicketTab(QWidget* tab) : QObject(tab)
{
    auto* g = new QGridLayout(tab);
    int row = 0;
    // Labels go in column `col` and widgets in `col + 1`; a null caption places the widget alone.
    // `row` is captured by reference, so each call uses the row as it stands at that moment.
    const auto place = [&](QWidget* w, const char* name, const char* caption, int col = 0) {
        w->setObjectName(QString::fromLatin1(name));
        if (caption)
            g->addWidget(new QLabel(QString::fromUtf8(caption), tab), row, col);
        g->addWidget(w, row, col + 1);
    };
    txtBTStyle = new TextBox(tab);
    txtBTStyle->setReadOnly(true);
    place(txtBTStyle, "txtBTStyle", "Style");
    ++row;
    cmbBTPattern = new ComboBox(tab);
    cmbBTPattern->setTypeAhead(true);
    place(cmbBTPattern, "cmbBTPattern", "Pattern:");
    ++row;
    vsfgBT = new GridView(tab);
    vsfgBT->setObjectName(QStringLiteral("vsfgBT"));
    // The grid takes row 2 across four columns, the row that setRowStretch(2, 1) lets grow.
    g->addWidget(vsfgBT, row++, 0, 1, 4);

    cmbBTTicketType = new ComboBox(tab);
    cmbBTTicketType->setTypeAhead(true);
    place(cmbBTTicketType, "cmbBTTicketType", "Ticket Type");
    cmbBTDesc = new ComboBox(tab);
    cmbBTDesc->setEditable(true);
    place(cmbBTDesc, "cmbBTDesc", "Description", 2);
    ++row;
    txtBTRate = new MoneyBox(tab);
    place(txtBTRate, "txtBTRate", "Rate");
    txtBTOrderBy = new TextBox(tab);
    place(txtBTOrderBy, "txtBTOrderBy", "Order By", 2);
    ++row;
    chkBTInActive = new CheckBox(QStringLiteral("InActive"), tab);
    place(chkBTInActive, "chkBTInActive", nullptr);
    txtBTID = new TextBox(tab);
    // Holds column 0 of the row loaded into the editor. ClearBundleTicket empties it, so New and
    // every grid rebuild leave no ID for save to send.
    txtBTID->setVisible(false);
    place(txtBTID, "txtBTID", nullptr, 2);
    ++row;

    auto* buttons = new QHBoxLayout;
    const auto button = [&](const char* name, const char* caption, void (BundleTicketTab::*fn)()) {
        auto* b = new QPushButton(QString::fromUtf8(caption), tab);
        b->setObjectName(QString::fromLatin1(name));
        // The member pointer lets one lambda serve all three buttons.
        connect(b, &QPushButton::clicked, this, [this, fn] { RunAction([this, fn] { (this->*fn)(); }); });
        buttons->addWidget(b);
        return b;
    };
    btnNewBT = button("btnNewBT", "New", &BundleTicketTab::newClicked);
    btnUpdateBT = button("btnUpdateBT", "Save", &BundleTicketTab::save);
    btnRemoveBT = button("btnRemoveBT", "Remove", &BundleTicketTab::remove);
    buttons->addStretch(1);
    g->addLayout(buttons, row++, 0, 1, 4);

    cmbBTStylePatternCopyTo = new ComboBox(tab);
    cmbBTStylePatternCopyTo->setTypeAhead(true);
    // The null caption puts this combo in column 2, to the right of the copy button, which spans
    // columns 0 and 1.
    place(cmbBTStylePatternCopyTo, "cmbBTStylePatternCopyTo", nullptr, 1);
    btnCopyBT = new QPushButton(QStringLiteral("Copy All BT Info to this Style/Pattern-->"), tab);
    btnCopyBT->setObjectName(QStringLiteral("btnCopyBT"));
    g->addWidget(btnCopyBT, row, 0, 1, 2);
    cmbBTStyleIDCopyTo = new ComboBox(tab);
    cmbBTStyleIDCopyTo->setObjectName(QStringLiteral("cmbBTStyleIDCopyTo"));
    cmbBTStyleIDCopyTo->setVisible(false);
    cmbBTPatternCopyTo = new ComboBox(tab);
    cmbBTPatternCopyTo->setObjectName(QStringLiteral("cmbBTPatternCopyTo"));
    cmbBTPatternCopyTo->setVisible(false);
    ++row;
    g->setRowStretch(2, 1);
    g->setColumnStretch(3, 1);

    connect(btnCopyBT, &QPushButton::clicked, this, [this] { RunAction([this] { copy(); }); });
    // Ignored while filling_, so the patterns LoadStyle adds do not rebuild the grid once per
    // item.
    connect(cmbBTPattern, &ComboBox::Click, this, [this] {
        if (!filling_)
            RunAction([this] { UpdateBundleTicketGrid(); });
    });
    // Only a real row change loads the editor, and nothing is loaded while LoadBundleTicketGrid
    // refills the grid.
    connect(grid(), &Grid::AfterRowColChange, this, [this](int oldRow, int, int newRow, int) {
        if (!filling_ && oldRow != newRow)
            rowChanged(oldRow, newRow);
    });
    // A click on the row already current loads it again.
    connect(vsfgBT, &GridView::Click, this, [this] {
        if (!filling_)
            rowChanged(-1, grid()->Row());
    });
}

Grid* BundleTicketTab::grid() const { return vsfgBT->grid(); }

void BundleTicketTab::FillLists(Db& db)
{
    cmbBTTicketType->Clear();
    for (const QString& t : BundleTicketTypes())
        cmbBTTicketType->AddItem(t);
    cmbBTDesc->Clear();
    for (const QString& d : BundleTicketDescriptions(db))
        cmbBTDesc->AddItem(d);
    // The editor starts with no description, whatever text the fill left in the editable combo.
    cmbBTDesc->setText(QString());
    for (ComboBox* c : {cmbBTStylePatternCopyTo, cmbBTStyleIDCopyTo, cmbBTPatternCopyTo})
        c->Clear();
    // The three combos are filled in the same loop, so index i of the visible combo picks the
    // style ID and the pattern at index i of the hidden ones; copy relies on this.
    for (const BundleTicketTarget& t : BundleTicketTargets(db)) {
        cmbBTStylePatternCopyTo->AddItem(t.Style + QStringLiteral(" - ") + t.Pattern);
        cmbBTStyleIDCopyTo->AddItem(QString::number(t.StyleID));
        cmbBTPatternCopyTo->AddItem(t.Pattern);
    }
}

void BundleTicketTab::LoadStyle(Db& db, qint64 styleId, const QString& name)
{
    ResetBundleTickets();
    // Zero or negative IDs become 0, meaning no style: the name is blanked, no patterns are added
    // and the grid loads with an empty pattern.
    styleId_ = styleId > 0 ? styleId : 0;
    txtBTStyle->setText(styleId_ ? name : QString());
    filling_ = true;
    if (styleId_)
        for (const QString& p : StylePatterns(db, styleId_))
            cmbBTPattern->AddItem(p);
    filling_ = false;
    UpdateBundleTicketGrid();
}

void BundleTicketTab::ResetBundleTickets()
{
    txtBTStyle->setText(QString());
    filling_ = true;
    cmbBTPattern->Clear();
    filling_ = false;
    ClearBundleTicket();
    // With pattern_ empty and no rows, save and copy refuse until the grid is rebuilt.
    pattern_.clear();
    grid()->setRows(0);
}

void BundleTicketTab::ClearBundleTicket()
{
    cmbBTTicketType->setListIndex(-1);
    cmbBTDesc->setText(QString());
    for (TextBox* b : {static_cast<TextBox*>(txtBTRate), txtBTOrderBy, txtBTID})
        b->setText(QString());
    chkBTInActive->setValue(0);
}

void BundleTicketTab::UpdateBundleTicketGrid()
{
    // The grid is rebuilt for the style and pattern chosen now, and the
    // editor no longer names one of its rows.
    pattern_ = styleId_ ? cmbBTPattern->Text() : QString();
    filling_ = true;
    LoadBundleTicketGrid(db(), *grid(), styleId_, pattern_);
    filling_ = false;
    ClearBundleTicket();
}

void BundleTicketTab::rowChanged(int, int newRow)
{
    Grid* g = grid();
    // Row 0 is the caption row; a row outside the data, such as -1 from a click with no current
    // row, clears the editor.
    if (newRow < 1 || newRow >= g->Rows()) {
        ClearBundleTicket();
        return;
    }
    // Columns are 0 ID, 1 ticket type, 2 description, 3 rate, 4 order by, 5 inactive. A ticket
    // type not in the list leaves none selected.
    if (!cmbBTTicketType->setText(g->TextMatrix(newRow, 1)))
        cmbBTTicketType->setListIndex(-1);
    cmbBTDesc->setText(g->TextMatrix(newRow, 2));
    txtBTRate->setText(g->TextMatrix(newRow, 3));
    txtBTOrderBy->setText(g->TextMatrix(newRow, 4));
    txtBTID->setText(g->TextMatrix(newRow, 0));
    chkBTInActive->setValue(CellReadsTrue(g->TextMatrix(newRow, 5)) ? 1 : 0);
}

void BundleTicketTab::newClicked()
{
    ClearBundleTicket();
    cmbBTDesc->setFocus();
}

void BundleTicketTab::save()
{
    if (styleId_ <= 0 || pattern_.isEmpty() || cmbBTTicketType->Text().isEmpty() || cmbBTDesc->Text().isEmpty()) {
        message("You must select a Style and Pattern and enter a Ticket Type and Description before saving.",
                "Required Information");
        return;
    }
    double rate = 0, orderBy = 0;
    // Order By must be whole and within the 32-bit range: "2.5" fails the trunc test and
    // "3000000000" the range test, while an empty Rate or Order By passes as 0.
    if (!readNumber(txtBTRate->text(), &rate) || !readNumber(txtBTOrderBy->text(), &orderBy) ||
        orderBy != std::trunc(orderBy) || std::abs(orderBy) > 2147483647.0) {
        message("Rate must be a number and Order By a whole number.", "Required Information");
        return;
    }
    BundleTicketEdit e;
    e.ID = WholeVal(txtBTID->text());
    e.StyleID = styleId_;
    e.Pattern = pattern_;
    e.TicketType = cmbBTTicketType->Text();
    e.Description = cmbBTDesc->Text();
    e.Rate = rate;
    e.OrderBy = qint64(orderBy);
    e.InActive = chkBTInActive->Value() != 0;
    // Each result, including Gone and NoStyle, ends in a rebuild, which clears the editor.
    switch (SaveBundleTicketDefinition(db(), e, MainMod::CurrentUserName)) {
    case BundleTicketSaveResult::Saved: break;
    case BundleTicketSaveResult::Gone:
        message("This Bundle Ticket no longer exists. It was removed or replaced on another workstation.",
                "Cannot Save");
        break;
    case BundleTicketSaveResult::NoStyle: message("This Style no longer exists.", "Cannot Save"); break;
    }
    UpdateBundleTicketGrid();
}

void BundleTicketTab::remove()
{
    if (MsgBox(QStringLiteral("Are you sure you want to remove the selected Bundle Ticket?"), MsgButtons::YesNo,
               MsgIcon::None, QStringLiteral("Delete Comfirmation")) != MsgResult::Yes)
        return;
    // With no ID in the editor nothing is removed, though the question has been asked and the
    // editor is still cleared.
    const qint64 id = WholeVal(txtBTID->text());
    if (id > 0) {
        // A used definition stays and the grid is left as it is.
        if (RemoveBundleTicketDefinition(db(), id) == BundleTicketRemoveResult::Used)
            message("This Bundle Ticket has been used. It cannot be deleted.", "Cannot Delete");
        else
            UpdateBundleTicketGrid();
    }
    ClearBundleTicket();
}

void BundleTicketTab::copy()
{
    const int i = cmbBTStylePatternCopyTo->ListIndex();
    // The index is checked against the hidden combo's count as well, since copy reads that combo
    // at the same index.
    if (i < 0 || i >= cmbBTStyleIDCopyTo->ListCount() || styleId_ <= 0 || pattern_.isEmpty()) {
        message("You must select a Style and Pattern Combo to copy from and select a Style and Pattern to copy to.",
                "Invalid Info");
        return;
    }
    // The grid shows the source, which the copy leaves as it is.
    CopyBundleTicketDefinitions(db(), styleId_, pattern_, WholeVal(cmbBTStyleIDCopyTo->List(i)),
                                cmbBTPatternCopyTo->List(i), MainMod::CurrentUserName);
}

} // namespace oe
