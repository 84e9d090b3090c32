/*
 * Builds a generic edit screen for one name list from a MasterSpec: the constructor lays out one
 * control per field, kept in controls_ by column, plus New, Save and Exit buttons. Form_Load fills
 * the selector and the Choice lists, then empties the screen. Picking a selector entry loads that
 * row and passes each column through show(), and Save reads each field back through valueOf() into
 * a column map for SaveMaster. show() raises showing_ so that a date picker change caused by
 * loading is not taken as a user pick, and dateUnset_ and addedChoice_ carry per-column state
 * between show(), valueOf() and BindSelector().
 */
#include "production/forms/MasterEntryForm.h"

#include "app/MainMod.h"
#include "app/SignIn.h"
#include "app/forms/Gui.h"
#include "runtime/Clock.h"
#include "runtime/Format.h"
#include "runtime/Messages.h"
#include "runtime/SharedProcs.h"

#include <QGridLayout>
#include <QGroupBox>

namespace oe {

namespace {
// What a date picker shows for a row stored without a date.
const QDate kNoDateShown(1999, 9, 9);
} // namespace

MasterEntryForm::MasterEntryForm(MasterSpec spec, QWidget* parent) : EntryForm(parent), spec_(std::move(spec))
{
    setWindowTitle(spec_.caption);
    const SimpleLayout layout = simpleLayout(spec_.selectorName, spec_.selectCaption, spec_.frameCaption);
    cmbItem_ = layout.selector;
    cmbItem_->setMinimumWidth(220);
    QGroupBox* frame = layout.frame;
    QGridLayout* g = layout.fields;
    g->addWidget(new QLabel(spec_.idCaption, frame), 0, 0);
    g->addWidget(lblID, 0, 1);
    QList<QWidget*> order{cmbItem_};
    // Row 0 holds the ID caption and label, so the fields start at row 1 in spec order.
    int row = 1;
    for (const MasterField& f : spec_.fields) {
        QWidget* w = nullptr;
        switch (f.kind) {
        case MasterField::Kind::Text:
        case MasterField::Kind::Number: {
            auto* box = new TextBox(frame);
            if (f.maxLength > 0)
                box->setMaxLength(f.maxLength);
            w = box;
            break;
        }
        // A check box carries its own caption, which is why the label column is left empty for
        // Check fields below.
        case MasterField::Kind::Check: w = new CheckBox(f.caption, frame); break;
        case MasterField::Kind::Choice: w = new ComboBox(frame); break;
        case MasterField::Kind::Date: {
            auto* picker = new DatePicker(frame);
            const QString column = f.column;
            // The column is copied into the lambda. A change made while show() fills the picker is
            // ignored, and any other change clears the unset flag, so valueOf() then returns the
            // picked date instead of null.
            connect(picker, &DatePicker::Change, this, [this, column] {
                if (!showing_)
                    dateUnset_[column] = false;
            });
            w = picker;
            break;
        }
        }
        w->setObjectName(QString::fromLatin1(f.control));
        if (f.kind != MasterField::Kind::Check)
            g->addWidget(new QLabel(f.caption, frame), row, 0);
        g->addWidget(w, row++, 1);
        // Fields are found later only by column, so every other method reaches a control through
        // this map.
        controls_[f.column] = w;
        order << w;
    }

    btnNew_ = addButton("btnNew", QStringLiteral("New"), [this] { RunAction([this] { btnNew_Click(); }); });
    btnSave_ = addButton("btnSave", QStringLiteral("Save"), [this] { RunAction([this] { btnSave_Click(); }); });
    btnExit_ = addButton("btnExit", QStringLiteral("Exit"), [this] { unload(); });
    placeButtons({btnNew_, btnSave_, btnExit_});
    order << btnNew_ << btnSave_ << btnExit_;
    // Chains the selector, the fields in spec order, then New, Save and Exit; n widgets give n-1
    // links.
    for (int i = 0; i + 1 < order.size(); ++i)
        setTabOrder(order[i], order[i + 1]);

    // A click on a selector entry loads that row through RunAction.
    connect(cmbItem_, &ComboBox::Click, this, [this] { RunAction([this] { LoadSelected(); }); });
}

void MasterEntryForm::Form_Load()
{
    moveFrame(0, 0);
    WaitCursor wait;
    // The lists are bound before the screen is emptied, so show() works on freshly filled Choice
    // lists whose added-name flags were already dropped.
    BindSelector();
    ClearForm();
}

void MasterEntryForm::BindSelector()
{
    cmbItem_->Clear();
    for (const MasterEntry& e : MasterList(db(), *spec_.table))
        cmbItem_->AddItem(e.Name, e.ID);
    for (const MasterField& f : spec_.fields) {
        if (f.kind != MasterField::Kind::Choice)
            continue;
        auto* list = static_cast<ComboBox*>(controls_.at(f.column));
        list->Clear();
        // An empty entry at index 0 lets a Choice mean no name, and it is why show() searches from
        // index 1.
        list->AddItem(QString());
        for (const QString& name : f.choices(db()))
            list->AddItem(name);
        // The list was rebuilt, so any name show() had appended is gone; dropping the flag keeps
        // show() from later removing a real last entry.
        addedChoice_.erase(f.column);
    }
}

void MasterEntryForm::ClearForm()
{
    setRecordID(0);
    // With a null value, text boxes are emptied, checks set to 0, Choice lists set to no entry,
    // and dates show kNoDateShown with their unset flag raised.
    for (const MasterField& f : spec_.fields)
        show(f, QVariant());
    for (const MasterField& f : spec_.fields)
        if (f.kind == MasterField::Kind::Date)
            static_cast<DatePicker*>(controls_.at(f.column))->setValue(Clock::today());
    // Runs after the pickers are set to today, so a new row saves today's date unless the user
    // changes it; a loaded row's flags come back from show().
    dateUnset_.clear();
}

void MasterEntryForm::show(const MasterField& f, const QVariant& v)
{
    QWidget* w = controls_.at(f.column);
    // Held for the whole switch so that the date picker's Change handler ignores this set.
    showing_ = true;
    switch (f.kind) {
    case MasterField::Kind::Text:
    case MasterField::Kind::Number: static_cast<TextBox*>(w)->setText(CStr(v)); break;
    case MasterField::Kind::Check: static_cast<CheckBox*>(w)->setValue(toFlag(v) ? 1 : 0); break;
    case MasterField::Kind::Choice: {
        // The first entry that holds the stored name exactly; a name no
        // entry holds (a line renamed since) is added, so a save keeps it.
        auto* list = static_cast<ComboBox*>(w);
        list->setListIndex(-1);
        // Undoes the name appended by an earlier show() before searching. For example, with
        // entries "", "A", "B" and stored "C", "C" is appended at index 3 and flagged, and the
        // next show() removes it first.
        if (addedChoice_.erase(f.column) > 0)
            list->removeItem(list->ListCount() - 1);
        const QString name = CStr(v);
        int at = -1;
        // Stops at the first match; an empty name leaves at at -1, so the list shows no entry.
        for (int i = 1; i < list->ListCount() && at < 0 && !name.isEmpty(); ++i)
            if (list->List(i) == name)
                at = i;
        if (at < 0 && !name.isEmpty()) {
            list->AddItem(name);
            at = list->ListCount() - 1;
            addedChoice_.insert(f.column);
        }
        list->setListIndex(at);
        break;
    }
    case MasterField::Kind::Date: {
        const QDate d = v.toDate();
        // A null or invalid date still needs something in the picker; the flag makes valueOf()
        // return null for it.
        static_cast<DatePicker*>(w)->setValue(d.isValid() ? d : kNoDateShown);
        dateUnset_[f.column] = !d.isValid();
        break;
    }
    }
    showing_ = false;
}

QVariant MasterEntryForm::valueOf(const MasterField& f) const
{
    QWidget* w = controls_.at(f.column);
    switch (f.kind) {
    case MasterField::Kind::Text: return static_cast<TextBox*>(w)->text();
    case MasterField::Kind::Number: return ToDouble(static_cast<TextBox*>(w)->text());
    case MasterField::Kind::Check: return static_cast<CheckBox*>(w)->Value() == 1;
    case MasterField::Kind::Choice: {
        auto* list = static_cast<ComboBox*>(w);
        // No selected entry gives an empty string, the same as the blank first entry.
        return list->ListIndex() < 0 ? QString() : list->Text();
    }
    case MasterField::Kind::Date: {
        const auto unset = dateUnset_.find(f.column);
        // A date loaded as null and never picked is written back as null rather than as the
        // placeholder date.
        if (unset != dateUnset_.end() && unset->second)
            return QVariant();
        return static_cast<DatePicker*>(w)->Value();
    }
    }
    // Reached only for a kind outside the switch.
    return {};
}

void MasterEntryForm::LoadSelected()
{
    // An empty selector text means no entry is chosen, so the screen is left as it is.
    if (cmbItem_->Text().isEmpty())
        return;
    const auto row = LoadMaster(db(), *spec_.table, cmbItem_->SelectedID());
    if (!row) {
        // Removed since the selector was filled: the new state.
        ClearForm();
        return;
    }
    // The record ID is set before the fields are shown, so a later Save updates this row.
    setRecordID(cmbItem_->SelectedID());
    for (const MasterField& f : spec_.fields)
        show(f, row->value(f.column));
}

void MasterEntryForm::btnNew_Click()
{
    // Relies on every spec having a field whose column is "Name"; at() throws otherwise.
    NewRecord(controls_.at(QStringLiteral("Name")));
    // False only for issue categories, where New just empties the screen.
    if (spec_.newRefills)
        BindSelector();
}

void MasterEntryForm::btnSave_Click()
{
    // An empty permission name skips the check, as on the employee screen.
    if (!spec_.savePermission.isEmpty() && !CheckPermission(db(), spec_.savePermission, Refusal::SaveRecord))
        return;
    QVariantMap values;
    for (const MasterField& f : spec_.fields)
        values.insert(f.column, valueOf(f));
    // A name of blanks only would be stored empty: it counts as no name.
    if (values.value(QStringLiteral("Name")).toString().trimmed().isEmpty()) {
        MsgBox(spec_.nameRequired, MsgButtons::OK, MsgIcon::None, QStringLiteral("Required Fields"));
        return;
    }
    // RecordID() is 0 after ClearForm or New and the selected ID after a load; the current user
    // and time go with the values.
    SaveMaster(db(), *spec_.table, RecordID(), values, {MainMod::CurrentUserName, Clock::now()});
    ResetScreen();
}

} // namespace oe
