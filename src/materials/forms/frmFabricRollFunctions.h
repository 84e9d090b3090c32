#pragma once
#include "materials/RollStation.h"
#include "materials/ScaleWeight.h"
#include "runtime/forms/Controls.h"
#include "runtime/forms/Form.h"

#include <QCheckBox>
#include <QPushButton>
#include <QTabWidget>

namespace oe {

// The roll station, worked from the scanner: command words in the action
// box choose a tab, roll labels scanned into the tab's roll box check a roll
// out, in (weighed on the scale), empty it or move it; the Purchase Order
// tab receives new rolls against a purchase-order line. Every action is
// one transaction on the roll as stored; results show in txtResult.
class frmFabricRollFunctions : public Form {
    Q_OBJECT
public:
    explicit frmFabricRollFunctions(QWidget* parent = nullptr);
    void Form_Load() override;

    // Shows the roll in the display and proposes the check-in schedule and
    // location.
    void LoadSN(const QString& rollNumber);

    // The tabs, in order.
    enum Tab { CheckOutTab, CheckInTab, EmptyRollTab, ChangeLocationTab, PurchaseOrderTab };

    void ShowCheckOutTab();
    void ShowCheckInTab();
    void ShowEmptyRollTab();
    void ShowChangeLocationTab();
    void ShowPurchaseOrderTab();
    void ClearRollDisplay();

    void btnSaveCheckOut_Click();
    void btnSaveCheckIn_Click();
    void btnSaveEmptyRoll_Click();
    void btnSaveChangeLocation_Click();
    void btnSavePO_Click();
    void WeighCheckInRoll();
    void btnPOGetWeight_Click();

    bool CheckInLocationEdited = false;

private:
    void buildDisplay(QWidget* box);
    QWidget* buildCheckOutTab();
    QWidget* buildCheckInTab();
    QWidget* buildEmptyRollTab();
    QWidget* buildChangeLocationTab();
    QWidget* buildPurchaseOrderTab();

    void txtAction_Enter();
    void rollBoxEnter(Tab tab);
    void showTab(Tab tab);
    void runCommand(int command);  // a RollCommand
    void clearRollBoxes();
    void showResult(const QString& text);

    // Runs a floor action and shows its result; true when it was done.
    bool acted(const std::function<RollActionResult(Db&)>& action);
    void SaveCheckOut();
    void SaveCheckIn();
    void SaveEmptyRoll();
    void SaveChangeLocation();
    void CalcCheckInYards();
    void checkInYardsAfterWeighing();

    void txtScanPO_Enter();
    void LoadPOLineByID(const QString& lineId);
    void LoadPOLineByRow();
    void cmbFabric_Click();
    void cmbCore_Click();
    void CalcPOWeights();
    void ClearPOTab();
    void setCosts(double cost, double landed, double surcharge, double total);

    TextBox* box(const char* name, bool readOnly = false);

    ScaleRequest scale_;

    TextBox* txtAction;
    QPushButton *btnCheckOut, *btnCheckIn, *btnEmptyRoll, *btnChangeLocation, *btnPO, *btnExit;
    IdCombo* cmbPlant;
    TextBox* txtResult;
    QTabWidget* SSTab1;

    // The roll display.
    TextBox *txtFabricName, *txtPO, *txtPORow, *txtYards, *txtTotalWeight, *txtNetWeight, *txtWeightPerYard,
        *txtPrintedDate, *txtPrintedBy, *txtCheckOutDate, *txtCheckOutBy, *txtCurrentCheckOutLocation,
        *txtCheckInDate, *txtCheckInBy, *txtCurrentWarehouseLocation, *txtWarehouseLocationDate,
        *txtWarehouseLocationBy;
    QCheckBox* chkCheckOut;

    TextBox *txtSNCheckOut, *txtCheckOutScheduleID, *txtCheckOutLocation;
    QCheckBox* chkCheckOutRetain;
    QPushButton* btnSaveCheckOut;

    TextBox *txtSNCheckIn, *txtCheckInCoreWeight, *txtCheckInTotalWeight, *txtCheckInNetWeight, *txtCheckInYards,
        *txtCheckInScheduleID, *txtCheckInLocation;
    QCheckBox* chkCheckInRetain;
    QPushButton *btnGetWeight, *btnSaveCheckIn;

    TextBox *txtSNEmptyRoll, *txtEmptyRollScheduleID;
    QPushButton* btnSaveEmptyRoll;

    TextBox *txtSNChangeLocation, *txtWarehouseLocation;
    QCheckBox* chkChangeLocationRetain;
    QPushButton* btnSaveChangeLocation;

    TextBox *txtScanPO, *txtPOPO, *txtPOPORow, *txtCoreWeight, *txtPOWeightPerYard, *txtPOTotalWeight,
        *txtPONetWeight, *txtPOYards, *txtPOWarehouseLocation, *txtCostPerYard, *txtLandedCostPerYard,
        *txtSurcharge, *txtTotalCostPerYard;
    IdCombo *cmbVendor, *cmbFabric, *cmbCore, *cmbLocation;
    std::vector<double> coreWeights_;  // beside cmbCore's entries
    QPushButton *btnPOGetWeight, *btnSavePO;
    OptionButton* Option1;
};

} // namespace oe
