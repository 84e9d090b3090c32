/*
 * Lists the engineering bill lines of a source style as tickable entries and copies the ticked
 * line IDs to a chosen target style through CopyEngineeringLines. Both style combos are filled
 * with the active styles on load. Picking a source style reloads the list and records
 * sourceStyle_, which btnOK_Click later uses as the copy source. Select All and Select None only
 * change the ticks. A copy needs a target style, and it is refused when lines are ticked and the
 * target is the source.
 */
#include "materials/forms/frmEngineeringBOMCopy.h"

#include "app/MainMod.h"
#include "app/SignIn.h"
#include "app/forms/Gui.h"
#include "items/PriceHistory.h"
#include "materials/BOMTools.h"
#include "materials/StyleBOM.h"
#include "runtime/Format.h"
#include "runtime/Messages.h"
#include "runtime/WaitCursor.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>

namespace oe {

frmEngineeringBOMCopy::frmEngineeringBOMCopy(QWidget* parent) : Form(parent)
{
    setWindowTitle(QStringLiteral("Engineering BOM Copy"));
    auto* g = new QGridLayout(this);
    cmbStyle = new IdCombo(this);
    cmbStyle->setObjectName(QStringLiteral("cmbStyle"));
    cmbStyle->setTypeAhead(true);
    g->addWidget(new QLabel(QStringLiteral("Select Style:"), this), 0, 0);
    g->addWidget(cmbStyle, 0, 1);
    cmbItem = new IdList(this);
    cmbItem->setObjectName(QStringLiteral("cmbItem"));
    g->addWidget(cmbItem, 1, 0, 1, 2);
    btnSelectAll = addButton("btnSelectAll", QStringLiteral("Select All"), [this] { btnSelectAll_Click(); });
    btnSelectNone = addButton("btnSelectNone", QStringLiteral("Select None"), [this] { btnSelectNone_Click(); });
    auto* ticks = new QHBoxLayout;
    ticks->addWidget(btnSelectAll);
    ticks->addWidget(btnSelectNone);
    g->addLayout(ticks, 2, 0, 1, 2);
    cmbCopyToStyle = new IdCombo(this);
    cmbCopyToStyle->setObjectName(QStringLiteral("cmbCopyToStyle"));
    cmbCopyToStyle->setTypeAhead(true);
    g->addWidget(new QLabel(QStringLiteral("Copy To Style:"), this), 3, 0);
    g->addWidget(cmbCopyToStyle, 3, 1);
    btnOK = addButton("btnOK", QStringLiteral("Copy"), [this] { RunAction([this] { btnOK_Click(); }); });
    btnCancel = addButton("btnCancel", QStringLiteral("Cancel"), [this] { unload(); });
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(btnOK);
    buttons->addWidget(btnCancel);
    g->addLayout(buttons, 4, 0, 1, 2);
    // Picking a source style rebuilds the tickable list, and it runs inside RunAction like the
    // Copy button.
    connect(cmbStyle, &ComboBox::Click, this, [this] { RunAction([this] { cmbStyle_Click(); }); });
}

void frmEngineeringBOMCopy::Form_Load()
{
    WaitCursor wait;
    for (const IdName& s : ActiveStyleList(db())) {
        cmbStyle->AddItem(s.Name, s.ID);
        cmbCopyToStyle->AddItem(s.Name, s.ID);
    }
}

void frmEngineeringBOMCopy::cmbStyle_Click()
{
    // The list and sourceStyle_ are reset first, so an emptied choice leaves no stale lines and a
    // source of 0.
    cmbItem->Clear();
    sourceStyle_ = 0;
    if (cmbStyle->ListIndex() < 0)
        return;
    sourceStyle_ = cmbStyle->SelectedID();
    for (const BOMLine& l : LoadEngineeringBOM(db(), sourceStyle_)) {
        // Each entry reads name, quantity and notes joined by " - ", and it carries the line ID
        // that the copy sends; every new entry starts unticked.
        cmbItem->AddItem(l.Name + QStringLiteral(" - ") + CStr(l.Qty) + QStringLiteral(" - ") + l.Notes, l.ID);
        setTicked(cmbItem->ListCount() - 1, false);
    }
}

bool frmEngineeringBOMCopy::Ticked(int index) const
{
    // An index outside the list has no item, so it reads as unticked.
    const QListWidgetItem* it = cmbItem->item(index);
    return it && it->checkState() == Qt::Checked;
}

void frmEngineeringBOMCopy::setTicked(int index, bool on)
{
    if (QListWidgetItem* it = cmbItem->item(index)) {
        // The checkable flag is added here, so any entry passed through setTicked shows a check
        // box.
        it->setFlags(it->flags() | Qt::ItemIsUserCheckable);
        it->setCheckState(on ? Qt::Checked : Qt::Unchecked);
    }
}

void frmEngineeringBOMCopy::tickAll(bool on)
{
    for (int i = 0; i < cmbItem->ListCount(); ++i)
        setTicked(i, on);
}

void frmEngineeringBOMCopy::btnOK_Click()
{
    if (cmbCopyToStyle->ListIndex() < 0) {
        MsgBox(QStringLiteral("You must select a copy to Style."), MsgButtons::OK, MsgIcon::Exclamation,
               QStringLiteral("Invalid Permission"));
        return;
    }
    QList<qint64> lines;
    for (int i = 0; i < cmbItem->ListCount(); ++i)
        if (Ticked(i))
            lines << cmbItem->ItemID(i);
    const qint64 target = cmbCopyToStyle->SelectedID();
    // Copying a style onto itself is refused only when at least one line is ticked.
    if (!lines.isEmpty() && target == sourceStyle_) {
        MsgBox(QString::fromLatin1(kCopyOntoItself), MsgButtons::OK, MsgIcon::Exclamation,
               QString::fromLatin1(kCopyOntoItselfTitle));
        return;
    }
    WaitCursor wait;
    // The copy goes from sourceStyle_, the style whose lines are listed, with the ticked IDs in
    // list order; the form stays open afterwards.
    CopyEngineeringLines(db(), sourceStyle_, target, lines);
}

} // namespace oe
