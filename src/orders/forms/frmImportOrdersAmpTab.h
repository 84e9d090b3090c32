#pragma once
#include "runtime/forms/Controls.h"
#include "runtime/forms/Form.h"

#include <QLabel>
#include <QPushButton>

namespace oe {

// Import AmpTab Orders: choose a workbook, check it, import it. Import is
// enabled by the first check that opened a workbook and stays enabled until
// the screen closes; the screen closes after an import.
class frmImportOrdersAmpTab : public Form {
    Q_OBJECT
public:
    explicit frmImportOrdersAmpTab(QWidget* parent = nullptr);
    void Form_Load() override;

    // The file picker: the drive list, the folder list and the file list.
    void Drive1_Change();
    // Points the folder and file lists at a folder.
    void Dir1_Change(const QString& folder);
    void File1_Click();
    void btnCheck_Click();
    void btnOK_Click();

private:
    void fillFolder();

    QLabel* Label1;
    TextBox* SelectedFile;
    ComboBox* Drive1;
    ListBox *Dir1, *File1;
    QPushButton *btnCheck, *btnOK, *btnCancel;
    QString folder_;
    QString drive_;
};

} // namespace oe
