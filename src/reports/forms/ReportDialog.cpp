/*
 * Turns a DialogSpec into a fixed grid form. The form fills its combos and lists from the database
 * at each load, and on Ok or a spec button runs an action named by the spec, with arguments read
 * from the controls. Controls are kept in maps keyed by their object names. A combo or an
 * ID-carrying list pairs its visible box with a hidden box of IDs at matching indices, so an index
 * read from one picks the row in the other. Every handler reads spec_, and spec button lambdas
 * hold references into spec_.buttons, so the spec must stay unchanged after construction.
 */
#include "reports/forms/ReportDialog.h"

#include "app/MainMod.h"
#include "app/SignIn.h"
#include "reports/ReportFrame.h"
#include "runtime/Actions.h"
#include "runtime/Clock.h"
#include "runtime/Messages.h"
#include "runtime/WaitCursor.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>

namespace oe {

// Shows the text and returns false, so a validate function can be written as `ok ||
// InvalidSelection(...)`.
bool InvalidSelection(const QString& text)
{
    MsgBox(text, MsgButtons::OK, MsgIcon::None, QStringLiteral("Invalid Selection"));
    return false;
}

// One control per grid row, in this order: dates, combos, lists, checks, options, texts, spec
// buttons, then a final row of buttons.
ReportDialog::ReportDialog(DialogSpec spec, QWidget* parent) : Form(parent), spec_(std::move(spec))
{
    setWindowTitle(spec_.caption);
    auto* g = new QGridLayout(this);
    int row = 0;
    // An empty label leaves column 0 blank; the control still takes column 1 and moves to the next
    // row.
    auto label = [&](const QString& text, QWidget* w) {
        if (!text.isEmpty())
            g->addWidget(new QLabel(text, this), row, 0);
        g->addWidget(w, row++, 1);
    };
    for (const DialogDate& d : spec_.dates) {
        auto* p = new DatePicker(this);
        p->setObjectName(d.name);
        dates_[d.name] = p;
        label(d.label, p);
    }
    for (const DialogCombo& c : spec_.combos) {
        auto* box = new ComboBox(this);
        box->setObjectName(c.name);
        box->setTypeAhead(c.typeAhead);
        // The hidden twin receives each entry's ID at the same index as its name, for comboId to
        // read.
        auto* ids = new ComboBox(this);
        ids->setObjectName(idName(c.name, c.idName));
        ids->setVisible(false);
        combos_[c.name] = {box, ids};
        // Extra hidden combos, one per name in c.hidden, filled in parallel with the visible box
        // and read by hiddenEntry.
        for (const QString& h : c.hidden) {
            auto* list = new ComboBox(this);
            list->setObjectName(h);
            list->setVisible(false);
            hidden_[c.name][h] = list;
        }
        label(c.label, box);
    }
    for (const DialogList& l : spec_.lists) {
        auto* box = new ListBox(this);
        box->setObjectName(l.name);
        box->setMultiSelect(true);
        ListBox* ids = nullptr;
        // A namesOnly list has no ID twin; listIds then returns empty, and only listNames gives a
        // value.
        if (!l.namesOnly) {
            ids = new ListBox(this);
            ids->setObjectName(idName(l.name, l.idName));
            ids->setVisible(false);
        }
        lists_[l.name] = {box, ids};
        label(l.label, box);
    }
    for (const DialogCheck& c : spec_.checks) {
        auto* box = new CheckBox(c.caption, this);
        box->setObjectName(c.name);
        checks_[c.name] = box;
        label({}, box);
    }
    // A second pass wires the clears only after every check box exists, so a check can clear one
    // declared after it. Names with no box are skipped through check().
    for (const DialogCheck& c : spec_.checks) {
        if (c.clears.isEmpty())
            continue;
        CheckBox* box = checks_[c.name];
        const QStringList others = c.clears;
        connect(box, &CheckBox::Click, this, [this, box, others] {
            // Only ticking clears the others; unticking changes nothing.
            if (box->Value() == 0)
                return;
            for (const QString& o : others)
                if (CheckBox* other = check(o))
                    other->setValue(0);
        });
    }
    for (const DialogOption& o : spec_.options) {
        auto* b = new OptionButton(o.caption, this);
        b->setObjectName(o.name);
        options_[o.name] = b;
        label({}, b);
    }
    for (const DialogText& t : spec_.texts) {
        auto* b = new TextBox(this);
        b->setObjectName(t.name);
        texts_[t.name] = b;
        label(t.label, b);
    }
    auto* buttons = new QHBoxLayout;
    // Select All and Select None appear only when the spec has lists and selectButtons is set;
    // they act on every list.
    if (!spec_.lists.empty() && spec_.selectButtons) {
        auto* all = new QPushButton(QStringLiteral("Select All"), this);
        all->setObjectName(QStringLiteral("btnSelectAll"));
        connect(all, &QPushButton::clicked, this, &ReportDialog::btnSelectAll_Click);
        auto* none = new QPushButton(QStringLiteral("Select None"), this);
        none->setObjectName(QStringLiteral("btnSelectNone"));
        connect(none, &QPushButton::clicked, this, &ReportDialog::btnSelectNone_Click);
        buttons->addWidget(all);
        buttons->addWidget(none);
    }
    for (const DialogButton& b : spec_.buttons) {
        auto* button = new QPushButton(b.caption, this);
        button->setObjectName(b.name);
        // Captures a reference into spec_.buttons, which stays valid while spec_ lives unchanged.
        connect(button, &QPushButton::clicked, this, [this, &b] { reportButton_Click(b); });
        g->addWidget(button, row++, 0, 1, 2);
    }
    // A spec with its own buttons gets no Ok; those buttons run their own calls, and Cancel is
    // always added.
    if (spec_.buttons.empty()) {
        btnOK = new QPushButton(QStringLiteral("Ok"), this);
        btnOK->setObjectName(QStringLiteral("btnOK"));
        connect(btnOK, &QPushButton::clicked, this, &ReportDialog::btnOK_Click);
    }
    btnCancel = new QPushButton(QStringLiteral("Cancel"), this);
    btnCancel->setObjectName(QStringLiteral("btnCancel"));
    connect(btnCancel, &QPushButton::clicked, this, &ReportDialog::btnCancel_Click);
    buttons->addStretch();
    if (btnOK)
        buttons->addWidget(btnOK);
    buttons->addWidget(btnCancel);
    g->addLayout(buttons, row, 0, 1, 2);
    if (btnOK)
        setDefaultButton(btnOK);
    setCancelButton(btnCancel);
}

// Runs at each load, so every combo and list is cleared and refilled from the database, and dates,
// checks, options and texts go back to their spec defaults.
void ReportDialog::Form_Load()
{
    fixedFrame();
    Db& db = oe::db();
    for (const DialogCombo& c : spec_.combos) {
        auto [box, ids] = combos_[c.name];
        box->Clear();
        ids->Clear();
        for (auto& [name, list] : hidden_[c.name])
            list->Clear();
        // An entries function replaces the SQL query. Hidden values are taken by position, and
        // e.hidden.value(i) gives an empty text when an entry has fewer values than there are
        // hidden lists.
        if (c.entries) {
            for (const ListEntry& e : c.entries(db)) {
                box->AddItem(e.text);
                ids->AddItem(e.id);
                for (int i = 0; i < c.hidden.size(); ++i)
                    hidden_[c.name][c.hidden[i]]->AddItem(e.hidden.value(i));
            }
            continue;
        }
        // The optional first entry goes in before the query rows. Its ID is either the same text
        // or empty, and the box text is set to it after filling.
        if (c.firstEntry) {
            const QString first = QString::fromUtf8(c.kind.firstEntry);
            box->AddItem(first);
            ids->AddItem(c.firstEntryInIds ? first : QString());
        }
        for (const Row& r : db.all(QString::fromUtf8(c.kind.sql))) {
            box->AddItem(r["Name"].toString());
            ids->AddItem(r["ID"].toString());
        }
        if (c.firstEntry)
            box->setText(QString::fromUtf8(c.kind.firstEntry));
    }
    for (const DialogList& l : spec_.lists) {
        auto [box, ids] = lists_[l.name];
        box->Clear();
        if (l.namesOnly) {
            // Fixed items take the place of the query; the query runs only when no items are
            // given.
            QStringList names = l.items;
            if (names.isEmpty())
                for (const Row& r : db.all(QString::fromUtf8(l.kind.sql)))
                    names << r["Name"].toString();
            for (const QString& n : names)
                box->AddItem(n);
        } else {
            ids->Clear();
            for (const Row& r : db.all(QString::fromUtf8(l.kind.sql))) {
                box->AddItem(r["Name"].toString());
                ids->AddItem(r["ID"].toString());
            }
        }
        // Selection happens after filling, so every loaded row starts selected.
        if (l.allSelected)
            for (int i = 0; i < box->ListCount(); ++i)
                box->setSelected(i, true);
    }
    // Every date picker of the dialog starts at today.
    const QDate today = Clock::today();
    for (auto& [name, picker] : dates_)
        picker->setValue(today);
    for (const DialogCheck& c : spec_.checks)
        checks_[c.name]->setValue(c.checked ? 1 : 0);
    for (const DialogOption& o : spec_.options)
        if (o.set)
            options_[o.name]->setValue(true);
    for (const DialogText& t : spec_.texts)
        texts_[t.name]->setText(t.text);
}

void ReportDialog::btnOK_Click()
{
    Db& db = oe::db();
    // The order is permission, then validation, then choosing a call. A refusal or a failed
    // validation stops here, before any call is chosen or run.
    if (!spec_.permission.isEmpty() && !CheckPermission(db, spec_.permission, Refusal::RunReport))
        return;
    if (spec_.validate && !spec_.validate(*this))
        return;
    const DialogCall* c = call();
    // No call matches only when every call has a test and all of them fail; Ok then does nothing.
    if (!c)
        return;
    WaitCursor hourglass;
    Actions::run(c->procedure, arguments(*c));
    if (spec_.afterCall)
        spec_.afterCall(*this);
}

void ReportDialog::reportButton_Click(const DialogButton& b)
{
    // Spec buttons are checked with Refusal::ViewReport and skip validate, unlike Ok.
    if (!b.permission.isEmpty() && !CheckPermission(oe::db(), b.permission, Refusal::ViewReport))
        return;
    WaitCursor hourglass;
    Actions::run(b.call.procedure, arguments(b.call));
    if (spec_.afterCall)
        spec_.afterCall(*this);
}

// Returns the first call with no test or a passing test, as a pointer into spec_.calls.
const DialogCall* ReportDialog::call() const
{
    for (const DialogCall& c : spec_.calls)
        if (!c.when || c.when(*this))
            return &c;
    return nullptr;
}

QString ReportDialog::dateText(const QString& picker) const
{
    const DatePicker* p = date(picker);
    return p ? reports::DateText(p->Value()) : QString();
}

QString ReportDialog::comboId(const QString& name) const
{
    auto it = combos_.find(name);
    if (it == combos_.end())
        return {};
    // ListIndex is negative when nothing is selected; the ID is then empty.
    const int i = it->second.first->ListIndex();
    return i < 0 ? QString() : it->second.second->List(i);
}

QString ReportDialog::hiddenEntry(const QString& name, const QString& list) const
{
    const ComboBox* c = combo(name);
    const auto it = hidden_.find(name);
    if (!c || it == hidden_.end() || !it->second.count(list))
        return {};
    const int i = c->ListIndex();
    return i < 0 ? QString() : it->second.at(list)->List(i);
}

QString ReportDialog::comboText(const QString& name) const
{
    const ComboBox* c = combo(name);
    return c ? c->Text() : QString();
}

QString ReportDialog::listIds(const QString& name) const
{
    auto it = lists_.find(name);
    if (it == lists_.end() || !it->second.second)
        return {};
    auto [box, ids] = it->second;
    QStringList out;
    // Selected rows' IDs are joined by commas; for example, selected rows with IDs 3 and 8 give
    // "3,8". With nothing selected, the result is empty.
    for (int i = 0; i < box->ListCount(); ++i)
        if (box->Selected(i))
            out << ids->List(i);
    return out.join(',');
}

QString ReportDialog::listNames(const QString& name) const
{
    const ListBox* box = list(name);
    if (!box)
        return {};
    QStringList out;
    for (int i = 0; i < box->ListCount(); ++i)
        if (box->Selected(i))
            out << QLatin1Char('\'') + box->List(i) + QLatin1Char('\'');
    return out.join(',');
}

bool ReportDialog::checked(const QString& name) const
{
    const CheckBox* c = check(name);
    return c && c->Value() != 0;
}

bool ReportDialog::optionSet(const QString& name) const
{
    auto it = options_.find(name);
    return it != options_.end() && it->second->Value();
}

QString ReportDialog::typed(const QString& name) const
{
    auto it = texts_.find(name);
    return it == texts_.end() ? QString() : it->second->text();
}

// Gives one value per argument, in the call's order. An unknown control name yields an empty text
// or false rather than skipping the position, so positions never shift.
QVariantList ReportDialog::arguments(const DialogCall& call) const
{
    QVariantList out;
    for (const DialogArg& a : call.args) {
        switch (a.kind) {
        case DialogArg::Date: out << dateText(a.control); break;
        case DialogArg::ComboId: out << comboId(a.control); break;
        case DialogArg::ComboText: out << comboText(a.control); break;
        case DialogArg::ListIds: out << listIds(a.control); break;
        case DialogArg::Check: out << checked(a.control); break;
        case DialogArg::Option: out << optionSet(a.control); break;
        case DialogArg::Text: out << typed(a.control); break;
        // A Fixed argument passes its value unchanged; a Hidden argument uses its value as the
        // name of the hidden list to read.
        case DialogArg::Fixed: out << a.value; break;
        case DialogArg::Hidden: out << hiddenEntry(a.control, a.value.toString()); break;
        case DialogArg::ListNames: out << listNames(a.control); break;
        }
    }
    return out;
}

ComboBox* ReportDialog::combo(const QString& name) const
{
    auto it = combos_.find(name);
    return it == combos_.end() ? nullptr : it->second.first;
}

ListBox* ReportDialog::list(const QString& name) const
{
    auto it = lists_.find(name);
    return it == lists_.end() ? nullptr : it->second.first;
}

DatePicker* ReportDialog::date(const QString& name) const
{
    auto it = dates_.find(name);
    return it == dates_.end() ? nullptr : it->second;
}

CheckBox* ReportDialog::check(const QString& name) const
{
    auto it = checks_.find(name);
    return it == checks_.end() ? nullptr : it->second;
}

// Changes selection only in the visible boxes; the ID twins follow by index when read.
void ReportDialog::selectAll(bool on)
{
    for (auto& [name, pair] : lists_)
        for (int i = 0; i < pair.first->ListCount(); ++i)
            pair.first->setSelected(i, on);
}

} // namespace oe
