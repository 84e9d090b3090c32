#include "runtime/forms/EntryForm.h"

#include "runtime/Messages.h"
#include "runtime/forms/Controls.h"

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

void EntryForm::setRecordID(qint64 id) { lblID->setText(id == 0 ? QString() : QString::number(id)); }

void EntryForm::DeleteRecord(const QString& question, const QString& inUseText,
                             const std::function<bool(qint64)>& remove)
{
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
    ClearForm();
    BindSelector();
    selector()->setFocus();
}

void EntryForm::ClearInputs(std::initializer_list<QWidget*> inputs)
{
    for (QWidget* w : inputs) {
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
    if (e->isAccepted())
        Form_Unload();
}

} // namespace oe
