#pragma once
// The office screen for one fabric roll: a new roll against a purchase-order
// line (typed or scanned), weighed on the scale or worked out by hand, with
// its label; or an existing roll from the navigator, to correct, delete or
// undelete. Every save prints the label and leaves the screen ready for the
// next roll.
#include "materials/ScaleWeight.h"
#include "runtime/forms/Controls.h"
#include "runtime/forms/EntryForm.h"

#include <vector>

namespace oe {

class frmFabricRollEntryEdit : public EntryForm {
    Q_OBJECT
public:
    explicit frmFabricRollEntryEdit(QWidget* parent = nullptr);
    void Form_Load() override;

    // Shows the roll whose number the text reads as; an empty text, or a
    // number that names no roll, changes nothing.
    void LoadSN(const QString& rollID);
    // Validates and writes the roll shown; false when the validation
    // refused it. Prints the roll's label after the write when asked.
    bool SaveRoll(bool PrintLabel);

    void btnSave_Click();
    void btnNew_Click() { StartNewRoll(); }
    void btnDelete_Click();
    void btnGetWeight_Click();

    bool loadedRollDeleted() const { return LoadedRollDeleted; }

protected:
    // The screen keeps no selector of its own: New and Save clear it.
    void ClearForm() override { ClearRollForm(); }
    void BindSelector() override {}
    QWidget* selector() const override { return txtPO; }

private:
    void ClearRollForm();
    void StartNewRoll();
    void newRollDefaults();
    void LoadPOLineByRow(const QString& po, const QString& row);
    void CalcRollWeights();
    void cmbFabric_Click();
    void cmbCore_Click();
    void chkCheckOut_Click();
    void txtPOScan_Enter();
    void selectDefaultLocation();
    void setWeightPerYardOpen(bool open);
    // Selects the vendor, adding it as "NOT FOUND" when the list lacks it.
    void selectVendor(qint64 id);
    void setCosts(double cost, double landed, double surcharge, double total);
    static QString stamp(const QVariant& v);

    TextBox *txtSN, *txtALU, *txtPO, *txtPORow, *txtCoreWeight, *txtWeightPerYard, *txtTotalWeight, *txtNetWeight,
        *txtYards, *txtPrintedDate, *txtPrintedBy, *txtReceivedDate, *txtReceivedBy, *txtCostPerYard,
        *txtLandedCostPerYard, *txtSurcharge, *txtTotalCostPerYard, *txtCheckOutDate, *txtCheckOutBy,
        *txtCheckOutLocation, *txtCheckInDate, *txtCheckInBy, *txtDeletedDate, *txtDeletedBy, *txtWarehouseLocation,
        *txtWarehouseLocationDate, *txtWarehouseLocationBy, *txtPOScan;
    CheckBox *chkRetain, *chkReceived, *chkCheckOut, *chkDeleted;
    IdCombo *cmbFabric, *cmbVendor, *cmbCore, *cmbLocation;
    // The hidden weights beside the core list, in its order.
    std::vector<QString> cmbCoreWeight;
    OptionButton *optCalcTare, *optCalcYards, *Option1;
    QPushButton *btnGetWeight, *btnDelete, *btnNew, *btnSave, *btnExit;

    bool LoadedRollDeleted = false;
    bool weightPerYardOpen_ = false;
    // While a roll is loaded its stored weights stay as stored.
    bool loading_ = false;
    // While the arithmetic writes its results.
    bool calculating_ = false;
    ScaleRequest scale_;
};

} // namespace oe
