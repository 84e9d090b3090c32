#pragma once
// The costing and rate screens: the costing constants, the style cost
// sheet, the schedule labour costing, the sub-up rate update and the
// spread, cut and bundle rates.
#include "runtime/forms/Controls.h"
#include "runtime/forms/Form.h"
#include "runtime/forms/GridView.h"

#include <QPushButton>
#include <map>

namespace oe {

class frmStyleCostingSetup : public Form {
    Q_OBJECT
public:
    explicit frmStyleCostingSetup(QWidget* parent = nullptr);
    void Form_Load() override;
    void btnSave_Click();

private:
    std::vector<TextBox*> boxes_;  // in the order of CostingFields()
};

class frmStyleCosting : public Form {
    Q_OBJECT
public:
    explicit frmStyleCosting(QWidget* parent = nullptr);
    void Form_Load() override;
    void BuildCostSheet();

private:
    void cmbStyle_Click();
    IdCombo *cmbStyle, *cmbBodyFabric, *cmbPillowFabric, *cmbMisc;
    GridView *vsfgCost, *vsfgSummary;
    TextBox *txtTotalCost, *txtTotalCostSummary;
};

class frmScheduleLaborCosting : public Form {
    Q_OBJECT
public:
    explicit frmScheduleLaborCosting(QWidget* parent = nullptr);
    void Form_Load() override;
    void btnRefresh_Click();
    void btnClipboard_Click();

private:
    DatePicker *dtStartDate, *dtEndDate;
    IdList* cmbLine;
    GridView* vsfgCost;
    TextBox *txtTotalCost, *txtTotalLabor;
};

class frmUpdateSubUpRate : public Form {
    Q_OBJECT
public:
    explicit frmUpdateSubUpRate(QWidget* parent = nullptr);

private:
    TextBox* txtRate;
};

class frmCutPayRates : public Form {
    Q_OBJECT
public:
    explicit frmCutPayRates(QWidget* parent = nullptr);
    void Form_Load() override;
    void UpdateGrid();
    void btnSave_Click();

private:
    GridView* vsfgItems;
};

} // namespace oe
