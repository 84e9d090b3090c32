#pragma once
// The plant-floor report dialogs (daily production, run time, the run-time
// log, end-of-line issues, production days, stager scans, cut history and
// the upholstery line pull sheet with its two saved choice lists), and the
// registration of the plant-floor reports' procedures and dialogs.
#include "reports/forms/ReportDialog.h"

class QTabWidget;

namespace oe {

class frmDailyProductionReport : public ReportDialog {
    Q_OBJECT
public:
    explicit frmDailyProductionReport(QWidget* parent = nullptr);
};
class frmStyleRunTimeReport : public ReportDialog {
    Q_OBJECT
public:
    explicit frmStyleRunTimeReport(QWidget* parent = nullptr);
};
class frmSKURunTimeLogReport : public ReportDialog {
    Q_OBJECT
public:
    explicit frmSKURunTimeLogReport(QWidget* parent = nullptr);
};
class frmEOLIssuesReport : public ReportDialog {
    Q_OBJECT
public:
    explicit frmEOLIssuesReport(QWidget* parent = nullptr);
};
class frmProductionDaysReport : public ReportDialog {
    Q_OBJECT
public:
    explicit frmProductionDaysReport(QWidget* parent = nullptr);
};
class frmStagerProductionReport : public ReportDialog {
    Q_OBJECT
public:
    explicit frmStagerProductionReport(QWidget* parent = nullptr);
};
class frmStyleCoverPatternCutHistoryReport : public ReportDialog {
    Q_OBJECT
public:
    explicit frmStyleCoverPatternCutHistoryReport(QWidget* parent = nullptr);
};

// The pull sheet's dialog: the dates and Ok on the first tab; on the other
// two the raw-material categories the pull sheet covers and the raw
// materials of those categories it leaves out, each saved with its own
// button. Saved choices hold for every workstation.
class frmUpholsteryLinePullSheetReport : public Form {
    Q_OBJECT
public:
    explicit frmUpholsteryLinePullSheetReport(QWidget* parent = nullptr);
    void Form_Load() override;
    void btnOK_Click();
    void btnCancel_Click() { unload(); }
    void btnSaveBOMCategory_Click();
    void btnSaveBOMItem_Click();
    // Lists the raw materials of the saved categories, the saved
    // exclusions checked.
    void LoadBOMItems();

    QTabWidget* SSTab1;
    DatePicker* dtStart;
    DatePicker* dtEnd;
    QPushButton* btnOK;
    QPushButton* btnCancel;
    ListBox* lstBOMCategory;
    ListBox* lstBOMCategoryID;
    QPushButton* btnSaveBOMCategory;
    ListBox* lstBOMItem;
    ListBox* lstBOMItemID;
    QPushButton* btnSaveBOMItem;
};

// A check-box entry of the pull sheet's lists.
bool Ticked(const ListBox& list, int index);
void SetTicked(ListBox& list, int index, bool on);

DialogSpec DailyProductionDialog();
DialogSpec StyleRunTimeDialog();
DialogSpec SKURunTimeLogDialog();
DialogSpec EOLIssuesDialog();
DialogSpec ProductionDaysDialog();
DialogSpec StagerProductionDialog();
DialogSpec StyleCoverPatternCutHistoryDialog();

// The plant-floor reports' procedures, under the names the screens and
// menus run, and their dialogs.
void RegisterPlantFloorReportActions();

} // namespace oe
