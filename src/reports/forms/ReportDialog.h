#pragma once
// The frame of the report dialogs. A dialog is declared as data (a
// DialogSpec: caption, controls with their object names, lists, checks,
// permission, the procedure and where each of its arguments comes from);
// ReportDialog builds it, fills its lists, presets its dates to today,
// and runs the Ok sequence: permission, the dialog's checks, hourglass,
// arguments, the procedure. The dialog stays open after Ok.
#include "db/Database.h"
#include "runtime/forms/Controls.h"
#include "runtime/forms/Form.h"

#include <QPushButton>
#include <QVariant>
#include <functional>
#include <map>
#include <vector>

namespace oe {

// A list a dialog reads: the first entry of an IdCombo that has one, and
// its query (columns ID and Name).
struct ListKind {
    const char* firstEntry;
    const char* sql;
};

namespace Lists {
inline const ListKind Customers{"**All Customers**", "SELECT ID, Name FROM Customer ORDER BY Name"};
inline const ListKind Locations{"**All Locations**", "SELECT ID, Name FROM Location ORDER BY Name"};
inline const ListKind Styles{"**All Items**", "SELECT ID, Name FROM Item ORDER BY Name"};
inline const ListKind SalesReps{"**All Sales Reps**", "SELECT Name, ID FROM \"User\" WHERE SalesRep = 1 ORDER BY Name"};
inline const ListKind CustomerGroups{"**All Groups**", "SELECT ID, Name FROM CustomerGroupField ORDER BY Name"};
inline const ListKind StyleCategories{"**All Categories**", "SELECT ID, Name FROM ItemCategory ORDER BY Name"};
inline const ListKind MaterialCategories{"**All Categories**", "SELECT ID, Name FROM BOMItemCategory ORDER BY Name"};
inline const ListKind Vendors{"**All Vendors**", "SELECT ID, Name FROM Vendor ORDER BY Name"};
// Every order's ID, the highest first, and no "all" entry.
inline const ListKind Orders{"", "SELECT ID, ID AS Name FROM Orders ORDER BY ID DESC"};
} // namespace Lists

// An entry of a list that a function fills: its text, its ID and its values
// in the combo's further hidden lists, in their order.
struct ListEntry {
    QString text;
    QString id;
    QStringList hidden = {};
};

// An IdCombo: the visible drop-down list `name` and the hidden list of IDs
// (`name` + "ID" unless idName says otherwise).
struct DialogCombo {
    QString name;
    QString label;
    ListKind kind;
    // Starts with the kind's first entry, chosen; without one nothing is
    // chosen and the user must choose.
    bool firstEntry = true;
    // The hidden list holds the first entry's text instead of the empty
    // text (the procedure takes that text as no filter).
    bool firstEntryInIds = false;
    bool typeAhead = true;
    QString idName = {};
    // Further hidden lists kept in step with the visible one.
    QStringList hidden = {};
    // Fills the lists in place of the kind's query.
    std::function<std::vector<ListEntry>(Db&)> entries = {};
};

// An IdList: a multi-select list and its hidden list of IDs.
struct DialogList {
    QString name;
    QString label;
    ListKind kind;
    QString idName = {};
    // A list of names alone, without the hidden ID list: the kind's query
    // gives the column Name, or `items` the fixed entries.
    bool namesOnly = false;
    QStringList items = {};
    // Every entry starts selected.
    bool allSelected = false;
};

struct DialogDate {
    QString name;
    QString label;
};

struct DialogCheck {
    QString name;
    QString caption;
    bool checked = false;
    // Check boxes a tick of this one clears.
    QStringList clears = {};
};

struct DialogOption {
    QString name;
    QString caption;
    bool set = false;
};

struct DialogText {
    QString name;
    QString label;
    QString text = {};
};

class ReportDialog;

// Where one argument of the procedure comes from.
struct DialogArg {
    enum Kind { Date, ComboId, ComboText, ListIds, Check, Option, Text, Fixed, Hidden, ListNames };
    Kind kind;
    QString control;
    QVariant value = {};
};
inline DialogArg DateOf(const QString& c) { return {DialogArg::Date, c}; }
inline DialogArg IdOf(const QString& c) { return {DialogArg::ComboId, c}; }
inline DialogArg TextOf(const QString& c) { return {DialogArg::ComboText, c}; }
inline DialogArg IdsOf(const QString& c) { return {DialogArg::ListIds, c}; }
inline DialogArg CheckOf(const QString& c) { return {DialogArg::Check, c}; }
inline DialogArg OptionOf(const QString& c) { return {DialogArg::Option, c}; }
inline DialogArg TypedIn(const QString& c) { return {DialogArg::Text, c}; }
inline DialogArg Fixed(const QVariant& v) { return {DialogArg::Fixed, {}, v}; }
// The entry of a combo's further hidden list at the combo's selection.
inline DialogArg HiddenOf(const QString& combo, const QString& list) { return {DialogArg::Hidden, combo, list}; }
// The texts of a list's selected entries, each between single quotes,
// joined by "," ("'Line 1','Line 2'").
inline DialogArg NamesOf(const QString& list) { return {DialogArg::ListNames, list}; }

// One call of the Ok sequence: the first call whose condition holds (or
// that has none) runs.
struct DialogCall {
    std::function<bool(const ReportDialog&)> when;
    // The report procedure, a registered action.
    QString procedure;
    std::vector<DialogArg> args;
};

// A report button in place of Ok: it asks its own permission (refused with
// "You do not have permission to view this report.") and makes its own
// call; the dialog stays open after it.
struct DialogButton {
    QString name;
    QString caption;
    QString permission;
    DialogCall call;
};

struct DialogSpec {
    QString caption;
    std::vector<DialogDate> dates;
    std::vector<DialogCombo> combos;
    std::vector<DialogList> lists;
    // Select All and Select None under the lists.
    bool selectButtons = true;
    std::vector<DialogCheck> checks;
    std::vector<DialogOption> options;
    std::vector<DialogText> texts;
    // Checked on Ok; empty when the menu item checks.
    QString permission;
    // The dialog's own checks on Ok: shows its message and answers false
    // to stop.
    std::function<bool(ReportDialog&)> validate;
    // The procedure or, where the controls choose, the procedures, in their
    // order of tests.
    std::vector<DialogCall> calls;
    // Runs after the procedure, before the hourglass ends.
    std::function<void(ReportDialog&)> afterCall;
    // Report buttons, one under the other, in place of Ok; with them the
    // dialog has no Ok and the calls above are not used.
    std::vector<DialogButton> buttons;
};

class ReportDialog : public Form {
    Q_OBJECT
public:
    ReportDialog(DialogSpec spec, QWidget* parent = nullptr);
    const DialogSpec& spec() const { return spec_; }

    void Form_Load() override;
    void btnOK_Click();
    // A report button's click.
    void reportButton_Click(const DialogButton& b);
    void btnCancel_Click() { unload(); }
    void btnSelectAll_Click() { selectAll(true); }
    void btnSelectNone_Click() { selectAll(false); }

    // The values the controls give the procedure.
    QString dateText(const QString& picker) const;
    // The hidden list's entry at the visible selection; the empty text
    // when nothing is chosen.
    QString comboId(const QString& combo) const;
    QString comboText(const QString& combo) const;
    // The entry of a further hidden list at the combo's visible selection.
    QString hiddenEntry(const QString& combo, const QString& list) const;
    // The hidden IDs of the selected entries, in list order, joined by ",".
    QString listIds(const QString& list) const;
    // The selected entries' texts, quoted, in list order, joined by ",".
    QString listNames(const QString& list) const;
    bool checked(const QString& box) const;
    bool optionSet(const QString& option) const;
    QString typed(const QString& box) const;
    // The call Ok makes now (nullptr when none applies) and its arguments
    // read from the controls.
    const DialogCall* call() const;
    QVariantList arguments(const DialogCall& call) const;

    ComboBox* combo(const QString& name) const;
    ListBox* list(const QString& name) const;
    DatePicker* date(const QString& name) const;
    CheckBox* check(const QString& name) const;

private:
    void selectAll(bool on);
    QString idName(const QString& name, const QString& given) const { return given.isEmpty() ? name + "ID" : given; }
    DialogSpec spec_;
    std::map<QString, std::pair<ComboBox*, ComboBox*>> combos_;
    // A combo's further hidden lists, by their names.
    std::map<QString, std::map<QString, ComboBox*>> hidden_;
    std::map<QString, std::pair<ListBox*, ListBox*>> lists_;
    std::map<QString, DatePicker*> dates_;
    std::map<QString, CheckBox*> checks_;
    std::map<QString, OptionButton*> options_;
    std::map<QString, TextBox*> texts_;
    QPushButton* btnOK = nullptr;  // none with report buttons
    QPushButton* btnCancel;
};

// Shows an "Invalid Selection" message (no icon) and answers false.
bool InvalidSelection(const QString& text);

} // namespace oe
