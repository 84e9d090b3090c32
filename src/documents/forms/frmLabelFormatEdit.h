#pragma once
#include "runtime/forms/Controls.h"
#include "runtime/forms/Form.h"

#include <QPlainTextEdit>

namespace oe {

// The unit and ticket label templates: pick one, edit its ZPL text, save
// it, or print it with sample values on the label printer.
class frmLabelFormatEdit : public Form {
    Q_OBJECT
public:
    explicit frmLabelFormatEdit(QWidget* parent = nullptr);
    void Form_Load() override;

    void cmbLabel_Click();
    void btnSave_Click();
    void btnTest_Click();

private:
    ComboBox* cmbLabel;
    IdCombo* cmbLabelID;
    QPlainTextEdit* txtData;
    QPushButton *btnTest, *btnSave, *btnExit;
};

// The shipping-label layouts: pick one or press New, edit its name and ZPL
// text, save it, or send the text unchanged to a chosen printer.
class frmShipLabelFormatEdit : public Form {
    Q_OBJECT
public:
    explicit frmShipLabelFormatEdit(QWidget* parent = nullptr);
    void Form_Load() override;

    void cmbLabel_Click();
    void btnNew_Click();
    void btnSave_Click();
    void btnTest_Click();

private:
    void FillLabels();
    ComboBox* cmbLabel;
    IdCombo* cmbLabelID;
    TextBox* txtName;
    QPlainTextEdit* txtData;
    ComboBox* cmbPrinter;
    QPushButton *btnTest, *btnNew, *btnSave, *btnExit;
};

} // namespace oe
