#pragma once
// The screen of a list of plain names (payment methods, states, zones,
// territories, product categories): a combo box that lists the names and
// takes a typed one, Save that adds the typed name when the table does not
// hold it, an optional Delete, and Exit. Each list is a small class that
// hands its NameListSpec to this base.
#include "runtime/NameList.h"
#include "runtime/forms/Controls.h"
#include "runtime/forms/Form.h"

#include <QLabel>
#include <functional>

namespace oe {

struct NameListSpec {
    NameTable table;
    QString caption;       // the window title
    QString comboName;     // the name box's control name: "cmbName"
    QString label;         // the name box's label: "Payment Name:"
    QString requiredText;  // Save or Delete with an empty box: "Payment Name is Required."
    // With a question the screen offers Delete ("Are you sure ...?").
    QString deleteQuestion;
    // A name longer than this is refused on leaving the box (and by Save)
    // with tooLongText titled tooLongTitle; 0 sets no limit.
    int maxLength = 0;
    QString tooLongText, tooLongTitle;
    // Enter in the name box presses Save.
    bool saveIsDefault = false;
    // The program's connection.
    std::function<Db&()> database;
    // Asks the screen's permission for Save and Delete and shows the refusal;
    // false stops the action.
    std::function<bool()> maySave;
};

class NameListForm : public Form {
    Q_OBJECT
public:
    void Form_Load() override;
    // Refills the name box's list from the table, in name order.
    void LoadNameList();
    void btnSave_Click();
    void btnDelete_Click();
    const NameListSpec& spec() const { return spec_; }
    ComboBox* nameBox() const { return cmbName_; }

protected:
    explicit NameListForm(NameListSpec spec, QWidget* parent = nullptr);

private:
    // The typed name is empty: the message is shown.
    bool missing(const QString& name);
    NameListSpec spec_;
    ComboBox* cmbName_;
    QPushButton *btnSave_, *btnDelete_ = nullptr, *btnExit_;
};

} // namespace oe
