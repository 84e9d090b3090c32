#pragma once
#include "runtime/forms/Controls.h"
#include "runtime/forms/Form.h"
#include "runtime/forms/GridView.h"
#include "stock/forms/TransferForm.h"

#include <QPlainTextEdit>
#include <QPushButton>
#include <functional>
#include <optional>

namespace oe {

// Finished-goods transfer: the quantities typed or scanned on the lines of
// the From location's SKUs move to the To location when saved.
class frmInventoryTransfer : public TransferForm {
    Q_OBJECT
public:
    explicit frmInventoryTransfer(QWidget* parent = nullptr);
    void Form_Load() override;

    // Counts one scanned item barcode on the grid (the scan window's call).
    void BCScan(const QString& code, int& result);

    void btnScan_Click();
    void btnSave_Click() override;
    // The From location's ID, when one is chosen.
    std::optional<qint64> FromLocationID() const;
    std::optional<qint64> ToLocationID() const;

private:
    void LoadTransferGrid();
    void ResetTransferForm();

    QPushButton* btnScan;
};

// The scan window of the transfer: each code scanned into txtBC counts on
// the transfer's grid; txtResult shows the answer.
class frmTransferScan : public Form {
    Q_OBJECT
public:
    explicit frmTransferScan(QWidget* parent = nullptr);
    void Form_Load() override;
    void Scan(const QString& code);

private:
    void showResult(int result);
    TextBox* txtBC;
    QPlainTextEdit* txtResult;
    QPushButton* btnExit;
};

} // namespace oe
