#pragma once
// Import Bundle Ticket Data: a workbook of the Bundle Ticket Export's
// columns applied to the bundle-ticket definitions, with a line in the
// results box for each row that could not be applied.
#include "runtime/forms/Controls.h"
#include "runtime/forms/Form.h"

#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>

namespace oe {

class frmImportBundleTicketData : public Form {
    Q_OBJECT
public:
    explicit frmImportBundleTicketData(QWidget* parent = nullptr);

    // Chooses the workbook in a file dialog.
    void btnBrowse_Click();
    void btnOK_Click();

private:
    QLabel *Label1, *Label2;
    TextBox* SelectedFile;
    QPushButton *btnBrowse, *btnOK, *btnCancel;
    QPlainTextEdit* txtResults;
};

} // namespace oe
