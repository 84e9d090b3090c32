/*
 * Copies a detail BOM from one SKU to another. A SKU is a style plus body fabric, pillow fabric
 * and misc choice, picked in two rows of four combos ("Copy From" and "Copy To"). Picking a style
 * in a row refills that row's other three combos from the style's choices. Save checks that all
 * eight combos are chosen, runs CopyDetailBOM under a wait cursor and reports its three outcomes.
 */
#include "materials/forms/frmCopyDetailBOM.h"

#include "app/MainMod.h"
#include "app/forms/Gui.h"
#include "items/PriceHistory.h"
#include "materials/BOMTools.h"
#include "production/ScheduleLists.h"
#include "runtime/Messages.h"
#include "runtime/WaitCursor.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>

namespace oe {

namespace {
void fill(IdCombo* box, const std::vector<NamedId>& entries)
{
    box->Clear();
    for (const NamedId& e : entries)
        box->AddItem(e.Name, e.ID);
}
} // namespace

frmCopyDetailBOM::frmCopyDetailBOM(QWidget* parent) : Form(parent)
{
    setWindowTitle(QStringLiteral("Copy Detail BOM"));
    auto* g = new QGridLayout(this);
    const QStringList headings = {QStringLiteral("Style"), QStringLiteral("Body Fabric"),
                                  QStringLiteral("Pillow Fabric"), QStringLiteral("Misc.")};
    for (int c = 0; c < headings.size(); ++c)
        g->addWidget(new QLabel(headings[c], this), 0, c + 1);
    // Places one row's label and its four combos in columns 1–4, under the headings, and stores
    // the combos into out.
    const auto row = [&](int r, const QString& label, Choosers& out, const QString& suffix) {
        g->addWidget(new QLabel(label, this), r, 0);
        out = makeRow(this, suffix);
        int c = 1;
        for (IdCombo* box : {out.style, out.size1, out.size2, out.color})
            g->addWidget(box, r, c++);
    };
    row(1, QStringLiteral("Copy From:"), from_, QString());
    // The "To" suffix gives the second row distinct object names (cmbItemTo and so on).
    row(2, QStringLiteral("Copy To:"), to_, QStringLiteral("To"));
    btnCopy = addButton("btnCopy", QStringLiteral("Save"), [this] { RunAction([this] { btnCopy_Click(); }); });
    btnExit = addButton("btnExit", QStringLiteral("Exit"), [this] { unload(); });
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(btnCopy);
    buttons->addWidget(btnExit);
    g->addLayout(buttons, 3, 0, 1, 5);
    // Captures a pointer to the member Choosers; it lives as long as the form, so the pointer
    // stays valid in the slot.
    for (const Choosers* r : {&from_, &to_})
        connect(r->style, &ComboBox::Click, this, [this, r] { RunAction([this, r] { styleClicked(*r); }); });
}

// The four combos are returned in style, size1, size2, color order, which the aggregate
// initialisation maps onto the struct's fields in that order.
frmCopyDetailBOM::Choosers frmCopyDetailBOM::makeRow(QWidget* parent, const QString& suffix)
{
    const auto box = [&](const char* name) {
        auto* b = new IdCombo(parent);
        b->setObjectName(QString::fromLatin1(name) + suffix);
        return b;
    };
    return {box("cmbItem"), box("cmbSize1"), box("cmbSize2"), box("cmbColor")};
}

void frmCopyDetailBOM::Form_Load() { BindItems(); }

// Both rows offer the same active style list.
void frmCopyDetailBOM::BindItems()
{
    WaitCursor wait;
    const auto styles = ActiveStyleList(db());
    for (IdCombo* box : {from_.style, to_.style}) {
        box->Clear();
        for (const IdName& s : styles)
            box->AddItem(s.Name, s.ID);
    }
}

void frmCopyDetailBOM::styleClicked(const Choosers& row)
{
    // The three dependent combos are deselected first. When no style is selected they keep their
    // old entries but none is chosen, which Save then rejects.
    for (IdCombo* box : {row.size1, row.size2, row.color})
        box->setListIndex(-1);
    if (row.style->ListIndex() < 0)
        return;
    // Body fabrics go into size1, pillow fabrics into size2 and misc into color, matching the
    // headings.
    const StyleChoices c = ChoicesOfStyle(db(), row.style->SelectedID());
    fill(row.size1, c.bodyFabrics);
    fill(row.size2, c.pillowFabrics);
    fill(row.color, c.misc);
}

void frmCopyDetailBOM::btnCopy_Click()
{
    // Any unselected combo among the eight stops the copy before the database is touched.
    for (const Choosers* r : {&from_, &to_})
        for (IdCombo* box : {r->style, r->size1, r->size2, r->color})
            if (box->ListIndex() < 0) {
                MsgBox(QStringLiteral("You must select all parts of the From and the To before copying."),
                       MsgButtons::OK, MsgIcon::None, QStringLiteral("Required Information"));
                return;
            }
    const auto sku = [](const Choosers& r) {
        return SkuChoice{r.style->SelectedID(), r.size1->SelectedID(), r.size2->SelectedID(), r.color->SelectedID()};
    };
    // The wait cursor is scoped so it ends before any message box appears.
    DetailCopyResult result;
    {
        WaitCursor wait;
        result = CopyDetailBOM(db(), sku(from_), sku(to_));
    }
    // All three results end with a message and return; there is no default branch.
    switch (result) {
    case DetailCopyResult::SkuNotFound:
        MsgBox(QStringLiteral("Error finding style details."), MsgButtons::OK, MsgIcon::None, QStringLiteral("Error"));
        return;
    case DetailCopyResult::SameSku:
        MsgBox(QString::fromLatin1(kCopyOntoItself), MsgButtons::OK, MsgIcon::Exclamation,
               QString::fromLatin1(kCopyOntoItselfTitle));
        return;
    case DetailCopyResult::Copied:
        MsgBox(QStringLiteral("Detail BOM Copied!"), MsgButtons::OK, MsgIcon::None, QStringLiteral("Complete"));
        return;
    }
}

} // namespace oe
