/*
 * Edits production lines. Form_Load and BindLines fill the selector from LineList, and choosing a
 * line runs LoadLine, which copies the record into the boxes and sets the record ID. Save checks
 * the permission and the name, gathers the boxes into a LineInput whose ID is that record ID,
 * stores it with SaveLine and resets the screen.
 */
#include "production/forms/frmLineEntry.h"

#include "app/MainMod.h"
#include "app/SignIn.h"
#include "app/forms/Gui.h"
#include "production/Lines.h"
#include "runtime/Messages.h"

#include <QGridLayout>
#include <QGroupBox>

namespace oe {

frmLineEntry::frmLineEntry(QWidget* parent) : EntryForm(parent)
{
    setWindowTitle(QStringLiteral("Production Line Entry/Edit"));
    const SimpleLayout layout = simpleLayout("cmbItem", QStringLiteral("Select Line:"), QStringLiteral("Line Information"));
    cmbItem = layout.selector;
    cmbItem->setMinimumWidth(220);
    QGroupBox* frame = layout.frame;
    QGridLayout* g = layout.fields;
    // lblID stays hidden but sits in the grid; ClearForm empties it along with the other inputs.
    lblID->setVisible(false);
    g->addWidget(lblID, 0, 2);
    txtName = new TextBox(frame);
    txtName->setObjectName("txtName");
    txtDesc = new TextBox(frame);
    txtDesc->setObjectName("txtDesc");
    txtProdEff = new MaskedBox(frame);
    txtProdEff->setObjectName("txtProdEff");
    txtProdEff->setFormat(QStringLiteral("0.00%"));
    g->addWidget(new QLabel(QStringLiteral("Name"), frame), 0, 0);
    g->addWidget(txtName, 0, 1);
    g->addWidget(new QLabel(QStringLiteral("Desc."), frame), 1, 0);
    g->addWidget(txtDesc, 1, 1);
    int row = 2;
    // The lambda advances row, so the four check boxes take rows 2 to 5 in call order and the
    // efficiency box lands on row 6.
    auto check = [&](CheckBox*& c, const char* name, const char* caption) {
        c = new CheckBox(QString::fromUtf8(caption), frame);
        c->setObjectName(QString::fromLatin1(name));
        g->addWidget(c, row++, 1);
    };
    check(chkPrint, "chkPrint", "Print on Schedule");
    check(chkPrintCutSchedule, "chkPrintCutSchedule", "Print on Cut Schedule");
    check(chkPrintOrderSchedule, "chkPrintOrderSchedule", "Print on Order Schedule");
    check(chkInactive, "chkInactive", "InActive");
    g->addWidget(new QLabel(QStringLiteral("Production Efficiency:"), frame), row, 0);
    g->addWidget(txtProdEff, row, 1);

    btnNew = addButton("btnNew", QStringLiteral("New"), [this] { btnNew_Click(); });
    btnSave = addButton("btnSave", QStringLiteral("Save"), [this] { RunAction([this] { btnSave_Click(); }); });
    btnExit = addButton("btnExit", QStringLiteral("Exit"), [this] { unload(); });
    placeButtons({btnNew, btnSave, btnExit});

    connect(cmbItem, &ComboBox::Click, this, [this] { RunAction([this] { LoadLine(); }); });
}

void frmLineEntry::Form_Load()
{
    moveFrame(0, 0);
    WaitCursor wait;
    BindLines();
    // A line saved right after opening takes the efficiency of 100 %, as
    // after New, rather than 0 from an empty box.
    txtProdEff->setText(QStringLiteral("1"));
}

void frmLineEntry::BindLines()
{
    cmbItem->Clear();
    for (const LineListEntry& l : LineList(db()))
        cmbItem->AddItem(l.Name, l.ID);
}

void frmLineEntry::LoadLine()
{
    // Empty selector text means no line is chosen, as after New sets index -1, and the boxes are
    // then left untouched.
    if (cmbItem->Text().isEmpty())
        return;
    const auto l = oe::LoadLine(db(), cmbItem->SelectedID());
    // When the selected ID loads no line, the form is cleared instead of keeping the previous
    // line's values.
    if (!l) {
        ClearForm();
        return;
    }
    setRecordID(l->ID);
    txtName->setText(l->Name);
    txtDesc->setText(l->Description);
    chkPrint->setValue(l->PrintSchedule);
    chkPrintCutSchedule->setValue(l->PrintCutSchedule);
    chkPrintOrderSchedule->setValue(l->PrintOrderSchedule);
    chkInactive->setValue(l->InActive);
    txtProdEff->setText(l->ProductionEfficiency);
}

void frmLineEntry::ClearForm()
{
    ClearInputs({lblID, txtName, txtDesc, chkPrint, chkPrintCutSchedule, chkPrintOrderSchedule, chkInactive});
    // txtProdEff is not among the ClearInputs boxes; it is reset to 1, which the 0.00% format
    // shows as 100 %.
    txtProdEff->setText(QStringLiteral("1"));
}

void frmLineEntry::btnNew_Click()
{
    // Clears the selection and the boxes, then rebinds the selector so lines saved since the form
    // opened are listed.
    cmbItem->setListIndex(-1);
    ClearForm();
    BindLines();
    txtName->setFocus();
}

void frmLineEntry::btnSave_Click()
{
    // The permission check comes before any validation, so a refused user never sees the
    // required-field message.
    if (!CheckPermission(db(), QStringLiteral("Line Entry"), Refusal::SaveRecord))
        return;
    if (txtName->text().isEmpty()) {
        MsgBox(QStringLiteral("Name is Required."), MsgButtons::OK, MsgIcon::None, QStringLiteral("Required Fields"));
        return;
    }
    LineInput in;
    in.ID = RecordID();
    in.Name = txtName->text();
    in.Description = txtDesc->text();
    // Only a check value of exactly 1 saves as true; any other value saves as false.
    in.PrintSchedule = chkPrint->Value() == 1;
    in.PrintCutSchedule = chkPrintCutSchedule->Value() == 1;
    in.PrintOrderSchedule = chkPrintOrderSchedule->Value() == 1;
    in.InActive = chkInactive->Value() == 1;
    in.ProductionEfficiency = txtProdEff->text();
    // The ID returned by SaveLine becomes the record ID before ResetScreen runs.
    setRecordID(SaveLine(db(), in));
    ResetScreen();
}

} // namespace oe
