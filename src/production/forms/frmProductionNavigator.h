#pragma once
// The production navigator: what the released schedule of one date asks of
// every line and how far cutting, framing, labelling and end-of-line
// scanning have got with it, on eight tabs. It only reads the database.
#include "runtime/forms/Controls.h"
#include "runtime/forms/Form.h"
#include "runtime/forms/GridView.h"

#include <QTabWidget>

namespace oe {

class frmProductionNavigator : public Form {
    Q_OBJECT
public:
    explicit frmProductionNavigator(QWidget* parent = nullptr);
    void Form_Load() override;

    void btnRefreshSched_Click();
    void btnClipboard_Click();
    void btnImage_Click();
    void btnOpenPDF_Click();
    void btnUncutItemsReport_Click();
    void btnUncutItemsReportBOM_Click();
    void btnUnrunItemsReport_Click();

private:
    // The style ID of the current schedule row while "Cut/Line Schedule"
    // shows; empty otherwise.
    QString selectedStyle() const;
    // The user may run the uncut and unrun items reports; else says not.
    bool reportAllowed();
    // The report range as the report procedures take it.
    QVariantList reportRange() const;

    DatePicker *dtStart, *dtReportStart, *dtReportEnd;
    QPushButton *btnRefreshSched, *btnExit, *btnImage, *btnOpenPDF, *btnClipboard;
    QPushButton *btnUncutItemsReport, *btnUncutItemsReportBOM, *btnUnrunItemsReport;
    QTabWidget* SSTab1;
    GridView *vsfgSched, *vsfgCutSummary, *vsfgProdSummary, *vsfgFrameSched, *vsfgFrameSummary;
    GridView *vsfgCut, *vsfgProd, *vsfgFrame;
    bool selecting_ = false;
    // The master rows the detail grids show; -1 for none.
    int schedDetailRow_ = -1, frameDetailRow_ = -1;
};

} // namespace oe
