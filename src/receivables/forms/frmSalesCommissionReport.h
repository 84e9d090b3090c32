#pragma once
#include "reports/forms/ReportDialog.h"

namespace oe {

// The sales commission report: "Build Report Data" works out the commission
// of the shipped invoice lines of the dates into SalesCommissionData; "Ok"
// reports what the last build left, as a preview or one PDF per rep.
class frmSalesCommissionReport : public ReportDialog {
    Q_OBJECT
public:
    explicit frmSalesCommissionReport(QWidget* parent = nullptr);
    void Form_Load() override;
    void btnBuild_Click();

private:
    QPushButton* btnBuild;
};

} // namespace oe
