#pragma once
// "Raw Material Navigator" (the newer one): the older navigator with a
// plant filter over the stock, the tabs and the usage grids, the
// requirements report, and a Past Due bucket before the weeks of its
// weekly grid.
#include "materials/forms/BomNavigatorBase.h"

namespace oe {

class frmBomNavigatorNew : public BomNavigatorBase {
    Q_OBJECT
public:
    explicit frmBomNavigatorNew(QWidget* parent = nullptr);
    void Form_Load() override;

    // The weekly requirements with Past Due; the past usage.
    void UpdateUsageGrid2();
    void UpdatePastUsageGrid();
    void btnRqmtReport_Click();

    materials::MaterialFilter filter() const override;
    std::optional<qint64> plant() const override;

protected:
    void fillFutureUsage() override { UpdateUsageGrid2(); }
    void fillPastUsage() override { UpdatePastUsageGrid(); }

private:
    // Whether a usage grid may load: asked when the list holds ten raw
    // materials or more.
    bool confirmLongLoad() const;

    IdCombo* cmbPlant;
    QPushButton* btnRqmtReport;
};

} // namespace oe
