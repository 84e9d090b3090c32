/*
 * Implements the shared behaviour of the entry screens: the ID label that marks a saved row, the
 * New, Delete and reset flows, clearing of inputs, and the simple grid layout. The flows call the
 * subclass's ClearForm, BindSelector and selector hooks in a fixed order. placeButtons adds to the
 * grid that simpleLayout builds, so simpleLayout must run first.
 */
#include "runtime/forms/EntryForm.h"

#include "runtime/Messages.h"
#include "runtime/forms/Controls.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QPlainTextEdit>

namespace oe {

EntryForm::EntryForm(QWidget* parent) : Form(parent)
{
    lblID = new QLabel(this);
    lblID->setObjectName(QStringLiteral("lblID"));
    lblID->setFrameShape(QFrame::Box);
    lblID->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
}

qint64 EntryForm::RecordID() const { return lblID->text().toLongLong(); }

// Zero empties the label, so RecordID reads it back as 0 and isNewRecord answers true.
void EntryForm::setRecordID(qint64 id) { lblID->setText(id == 0 ? QString() : QString::number(id)); }

void EntryForm::DeleteRecord(const QString& question, const QString& inUseText,
                             const std::function<bool(qint64)>& remove)
{
    // A row not yet saved has nothing to remove, so no question is asked.
    if (isNewRecord()) {
        ClearForm();
        return;
    }
    if (MsgBox(question, MsgButtons::YesNo, MsgIcon::None, QStringLiteral("Delete Confirmation")) != MsgResult::Yes)
        return;
    if (!remove(RecordID())) {
        MsgBox(inUseText, MsgButtons::OK, MsgIcon::None, QStringLiteral("Cannot Delete"));
        return;
    }
    ResetScreen();
}

void EntryForm::NewRecord(QWidget* first)
{
    // Setting -1 runs the combo's Click, and this happens before ClearForm; a selector that is not
    // a ComboBox keeps its selection.
    if (auto* c = qobject_cast<ComboBox*>(selector()))
        c->setListIndex(-1);
    ClearForm();
    first->setFocus();
}

void EntryForm::ResetScreen()
{
    ClearForm();
    BindSelector();
    selector()->setFocus();
}

void EntryForm::ClearInputs(std::initializer_list<QWidget*> inputs)
{
    for (QWidget* w : inputs) {
        // Each clear goes through the control's own setter so its Change or Click handler runs;
        // widgets of any other type are left as they are.
        if (auto* c = qobject_cast<ComboBox*>(w))
            c->setListIndex(-1);
        else if (auto* t = qobject_cast<QLineEdit*>(w))
            t->clear();
        else if (auto* p = qobject_cast<QPlainTextEdit*>(w))
            p->clear();
        else if (auto* k = qobject_cast<CheckBox*>(w))
            k->setValue(0);
        else if (auto* l = qobject_cast<QLabel*>(w))
            l->clear();
        else if (auto* list = qobject_cast<ListBox*>(w))
            list->Clear();
    }
}

void EntryForm::closeEvent(QCloseEvent* e)
{
    Form::closeEvent(e);
    // Form::closeEvent ignores the event when queryUnload refuses, so Form_Unload runs only for a
    // close that goes ahead.
    if (e->isAccepted())
        Form_Unload();
}

EntryForm::SimpleLayout EntryForm::simpleLayout(const char* selectorName, const QString& selectCaption,
                                                const QString& frameCaption)
{
    simpleTop_ = new QGridLayout(this);
    auto* combo = new IdCombo(this);
    combo->setObjectName(QString::fromLatin1(selectorName));
    combo->setTypeAhead(true);
    simpleTop_->addWidget(new QLabel(selectCaption, this), 0, 0);
    simpleTop_->addWidget(combo, 0, 1);
    auto* frame = new QGroupBox(frameCaption, this);
    auto* fields = new QGridLayout(frame);
    simpleTop_->addWidget(frame, 1, 0, 1, 2);
    return {combo, frame, fields};
}

void EntryForm::placeButtons(std::initializer_list<QPushButton*> buttons)
{
    auto* row = new QHBoxLayout;
    for (QPushButton* b : buttons)
        row->addWidget(b);
    // Row 2, spanning both columns, below the framed fields on row 1.
    simpleTop_->addLayout(row, 2, 0, 1, 2);
}

} // namespace oe
