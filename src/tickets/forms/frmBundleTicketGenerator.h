#pragma once
// The bundle ticket generator: the cutting room scans schedule-item
// barcodes into a batch, sets how many units or kits each row tickets now,
// and prints the batch's tickets; a batch reopened from the navigator is
// reprinted or regenerated.
#include "runtime/forms/Controls.h"
#include "runtime/forms/Form.h"
#include "runtime/forms/GridView.h"

namespace oe {

class frmBundleTicketGenerator : public Form {
    Q_OBJECT
public:
    explicit frmBundleTicketGenerator(QWidget* parent = nullptr);
    void Form_Load() override;

    // Replaces the batch on screen with the saved batch.
    void LoadMasterTicket(const QString& masterID);

    void ScanText(const QString& text);
    void btnPrintTickets_Click();
    void btnRemoveScan_Click();
    void btnReprintTickets_Click();
    void btnClear_Click();

private:
    void AddScheduleItemScan(const QString& siid);
    void ResetItemGrid();
    void FormatItemGrid();
    void UpdateTotals();
    void clearBoxes();
    void fillHeader(const QString& style, const QString& pattern, const QString& schedule, const QString& line);

    TextBox *txtScan, *txtStyle, *txtPattern, *txtSchedule, *txtLine, *txtTotalQty, *txtTotalKits, *txtMasterID;
    QPushButton *btnPrintTickets, *btnRemoveScan, *btnReprintTickets, *btnClear;
    GridView* vsfgItems;
};

} // namespace oe
