#pragma once
// Two small windows over the order screen that add lines to it: the scanner
// window, where a scanned kit or style code with the window's quantity is
// inserted into the order, and the batch window, which lists the batches of
// scanned styles and loads the chosen one. The screen that opens either is
// disabled while it is open and enabled again when it closes.
#include "orders/OrderLoaders.h"
#include "runtime/forms/Controls.h"
#include "runtime/forms/Form.h"

#include <QPointer>
#include <QPushButton>
#include <functional>

namespace oe {

class frmOrderEntryBCScan : public Form {
    Q_OBJECT
public:
    // What a scan does on the opener: a kit or a style by name, with the
    // quantity as text.
    using Insert = std::function<void(orders::ScanCodeKind kind, const QString& name, const QString& qty)>;

    explicit frmOrderEntryBCScan(QWidget* parent = nullptr);
    void Form_Load() override;
    // The opener, enabled again when the window closes, and its insert.
    void setTarget(QWidget* opener, Insert insert);

    // A key typed into txtBC (Enter is 13).
    void txtBC_KeyPress(int& keyAscii);
    void txtQty_LostFocus(bool& cancel);
    void btnCancel_Click() { unload(); }

protected:
    void closeEvent(QCloseEvent* e) override;

private:
    TextBox *txtBC, *txtQty;
    QPushButton* btnCancel;
    // The active styles and kits: names with their IDs (cmbItemID and
    // cmbKitID are the ID lists of these pairs).
    IdCombo *cmbItemName, *cmbKitName;
    QPointer<QWidget> opener_;
    Insert insert_;
};

class frmBCOrd : public Form {
    Q_OBJECT
public:
    using Load = std::function<void(const orders::ScannedBatch& batch)>;

    explicit frmBCOrd(QWidget* parent = nullptr);
    void Form_Load() override;
    void setTarget(QWidget* opener, Load load);
    void btnOK_Click();
    void btnCancel_Click() { unload(); }

protected:
    void closeEvent(QCloseEvent* e) override;

private:
    ComboBox *cmbOrder, *cmbOrderNumber, *cmbOrderDate, *cmbSaleType;
    QPushButton *btnOK, *btnCancel;
    QPointer<QWidget> opener_;
    Load load_;
};

} // namespace oe
