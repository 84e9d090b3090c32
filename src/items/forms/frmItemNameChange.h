#pragma once
// Giving a style a new name. The opener puts the style's ID and current
// name on the screen (OpenStyle).
#include "runtime/forms/Controls.h"
#include "runtime/forms/Form.h"

#include <QPushButton>

namespace oe {

class frmItemNameChange : public Form {
    Q_OBJECT
public:
    explicit frmItemNameChange(QWidget* parent = nullptr);
    void Form_Load() override;

    // Shows the style to rename.
    void OpenStyle(qint64 styleId, const QString& currentName);
    void btnChange_Click();

private:
    TextBox *txtID, *txtOldName, *txtNewName;
    QPushButton *btnChange, *btnExit;
};

} // namespace oe
