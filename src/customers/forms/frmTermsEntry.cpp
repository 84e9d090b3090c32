/*
 * Edits payment terms: a selector combo over six text boxes, three of which hold numbers. Those
 * three select their text on focus, and the form's eventFilter turns any non-numeric text in them
 * into "0" as focus leaves, while Form_Load and ClearForm start them at "0". Picking a term loads
 * it by ID into the boxes and records its ID. Save builds a TermInput from the boxes, and
 * SaveTerm's answer decides between a message naming the missing field and clearing the form,
 * rebinding the list and focusing the selector.
 */
#include "customers/forms/frmTermsEntry.h"

#include "app/MainMod.h"
#include "app/SignIn.h"
#include "app/forms/Gui.h"
#include "customers/Terms.h"
#include "runtime/Format.h"
#include "runtime/Messages.h"

#include <QGridLayout>
#include <QGroupBox>

namespace oe {

frmTermsEntry::frmTermsEntry(QWidget* parent) : EntryForm(parent)
{
    setWindowTitle(QStringLiteral("Terms Entry/Edit"));
    const SimpleLayout layout = simpleLayout("cmbName", QStringLiteral("Select Term:"), QStringLiteral("Terms Information"));
    cmbName = layout.selector;
    cmbName->setMinimumWidth(220);
    QGroupBox* frame = layout.frame;
    QGridLayout* g = layout.fields;
    g->addWidget(new QLabel(QStringLiteral("ID"), frame), 0, 0);
    g->addWidget(lblID, 0, 1);
    int row = 1;
    // row is captured by reference and goes up by one per call, so the call order below sets the
    // rows: Name on 1 through QB AR Acct on 6.
    auto box = [&](TextBox*& b, const char* name, const char* caption) {
        b = new TextBox(frame);
        b->setObjectName(QString::fromLatin1(name));
        g->addWidget(new QLabel(QString::fromUtf8(caption), frame), row, 0);
        g->addWidget(b, row++, 1);
    };
    box(txtName, "txtName", "Name");
    box(txtDescription, "txtDescription", "Description");
    box(txtDueDays, "txtDueDays", "Due (Days)");
    box(txtDiscountDays, "txtDiscountDays", "Discount (Days)");
    box(txtDiscountPercent, "txtDiscountPercent", "Discount (%)");
    box(txtQBARAcct, "txtQBARAcct", "QB AR Acct");

    btnNew = addButton("btnNew", QStringLiteral("New"), [this] { btnNew_Click(); });
    btnSave = addButton("btnSave", QStringLiteral("Save"), [this] { RunAction([this] { btnSave_Click(); }); });
    btnExit = addButton("btnExit", QStringLiteral("Exit"), [this] { unload(); });
    placeButtons({btnNew, btnSave, btnExit});

    // The number boxes select their text on entry and hold a number when
    // left.
    for (TextBox* b : {txtDueDays, txtDiscountDays, txtDiscountPercent}) {
        b->setSelectAllOnFocus(true);
        // The filter is installed on these three boxes only, so only they are reset when their
        // text is not numeric.
        b->installEventFilter(this);
    }
    QWidget* order[] = {cmbName, txtName, txtDescription, txtDueDays, txtDiscountDays, txtDiscountPercent,
                        txtQBARAcct, btnNew, btnSave, btnExit};
    // Chains each widget to the next: the ten widgets give nine setTabOrder calls, from cmbName to
    // btnExit.
    for (size_t i = 0; i + 1 < std::size(order); ++i)
        setTabOrder(order[i], order[i + 1]);

    connect(cmbName, &ComboBox::Click, this, [this] { RunAction([this] { LoadTerm(); }); });
}

void frmTermsEntry::Form_Load()
{
    moveFrame(0, 0);
    WaitCursor wait;
    // The number boxes start at 0 so a new term begins at zero days and zero percent.
    for (TextBox* b : {txtDueDays, txtDiscountDays, txtDiscountPercent})
        b->setText(QStringLiteral("0"));
    BindTerms();
}

bool frmTermsEntry::eventFilter(QObject* watched, QEvent* e)
{
    // qobject_cast skips any watched object that is not a TextBox; a box left with text such as
    // "abc" is set to "0".
    if (e->type() == QEvent::FocusOut)
        if (auto* b = qobject_cast<TextBox*>(watched); b && !IsNumeric(b->text()))
            b->setText(QStringLiteral("0"));
    // The base filter's answer is returned, so the focus event is not swallowed here.
    return EntryForm::eventFilter(watched, e);
}

void frmTermsEntry::BindTerms()
{
    cmbName->Clear();
    for (const TermListEntry& t : TermList(db()))
        cmbName->AddItem(t.Name, t.ID);
}

void frmTermsEntry::LoadTerm()
{
    if (cmbName->Text().isEmpty())
        return;
    // The oe:: prefix is needed because the member LoadTerm hides the free function of the same
    // name.
    const auto t = oe::LoadTerm(db(), cmbName->SelectedID());
    if (!t) {
        ClearForm();
        return;
    }
    setRecordID(t->ID);
    txtName->setText(t->Name);
    txtDescription->setText(t->Description);
    txtDueDays->setText(t->DueDays);
    txtDiscountDays->setText(t->DiscountDays);
    txtDiscountPercent->setText(t->DiscountPercent);
    txtQBARAcct->setText(t->QBARAcct);
}

void frmTermsEntry::ClearForm()
{
    // The number boxes are set to "0" rather than emptied, so they still hold numbers.
    ClearInputs({lblID, txtName, txtDescription, txtQBARAcct});
    for (TextBox* b : {txtDueDays, txtDiscountDays, txtDiscountPercent})
        b->setText(QStringLiteral("0"));
}

void frmTermsEntry::btnNew_Click() { NewRecord(txtName); }

void frmTermsEntry::btnSave_Click()
{
    if (!CheckPermission(db(), QStringLiteral("Terms Entry"), Refusal::SaveRecord))
        return;
    TermInput in;
    in.ID = RecordID();
    in.Name = txtName->text();
    in.Description = txtDescription->text();
    in.DueDays = txtDueDays->text();
    in.DiscountDays = txtDiscountDays->text();
    in.DiscountPercent = txtDiscountPercent->text();
    in.QBARAcct = txtQBARAcct->text();
    // Every refusal shows its own text under the same title.
    const auto required = [](const char* text) {
        MsgBox(QString::fromUtf8(text), MsgButtons::OK, MsgIcon::None, QStringLiteral("Required Fields"));
    };
    // Each result other than Saved shows its message and returns, leaving the inputs as typed so
    // they can be corrected.
    switch (SaveTerm(db(), in)) {
    case TermSaveResult::RequiredFields: required("Term Name and DueDays are Required Fields."); return;
    case TermSaveResult::DiscountDaysRequired:
        required("Discount(Days) is required if Discount(%) is selected.");
        return;
    case TermSaveResult::DiscountPercentRequired:
        required("Discount(%) is required if Discount(Days) is selected.");
        return;
    case TermSaveResult::Saved: break;
    }
    // After a save the list is rebound, so a new or renamed term appears in the selector.
    ClearForm();
    BindTerms();
    cmbName->setFocus();
}

} // namespace oe
