#pragma once
#include "stock/forms/AdjustmentForm.h"

namespace oe {

// Finished-goods quantity adjustment at one location, SKU by SKU, with the
// count scans and the day's production and shipments as loaders.
class frmInventoryAdjustment : public QuantityForm {
    Q_OBJECT
public:
    explicit frmInventoryAdjustment(QWidget* parent = nullptr);
    void Form_Load() override;
    void btnLoadBCInventoryCount_Click();
    void btnLoadShips_Click();

protected:
    void LoadItemGrid() override;
    void Post(qint64 id, const QString& description) override;
    QString Title(const QString& description) const override;
    bool Landscape() const override { return true; }
    void ResetScreen() override;

private:
    void ShowNotInList(const QStringList& texts);
    QPushButton *btnLoadBCInventoryCount, *btnLoadShips;
    TextBox *txtOnHandOrig, *txtAdjustment, *txtOnHand;
};

// The dates of the barcode counts to choose from.
class frmBCInventoryCount : public Form {
    Q_OBJECT
public:
    explicit frmBCInventoryCount(QWidget* parent = nullptr);
    void Form_Load() override;
    void btnOK_Click();

protected:
    void closeEvent(QCloseEvent* e) override;

private:
    ComboBox* cmbCounts;
    QPushButton *btnOK, *btnCancel;
};

// Raw-material adjustment at one plant, each posting with a reason.
class frmInventoryAdjustmentBOM : public QuantityForm {
    Q_OBJECT
public:
    explicit frmInventoryAdjustmentBOM(QWidget* parent = nullptr);
    void Form_Load() override;
    void BindPlants();
    void BindReasons();

protected:
    void LoadItemGrid() override;
    bool Ready() override;
    void Post(qint64 id, const QString& description) override;
    QString Title(const QString& description) const override;
    bool Landscape() const override { return false; }

private:
    IdCombo* cmbReason;
};

} // namespace oe
