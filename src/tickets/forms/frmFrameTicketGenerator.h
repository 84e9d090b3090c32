#pragma once
// The frame ticket generators: a "PO" scan lists the received lines of a
// purchase order with what is left to ticket, the user sets how much each
// line tickets now, and Print Tickets writes the batch and prints its
// labels; a batch opened from a navigator is reprinted or regenerated.
// frmFrameTicketGenerator2 tickets one chosen type per batch;
// frmFrameTicketGenerator all five at once, ticks deciding which are paid.
#include "runtime/forms/Controls.h"
#include "runtime/forms/Form.h"
#include "runtime/forms/GridView.h"

#include <array>

namespace oe {

struct FrameTicketBatch;

class FrameTicketGeneratorForm : public Form {
    Q_OBJECT
public:
    void Form_Load() override;
    void ScanText(const QString& text);
    void btnPrintTickets_Click();
    void btnRemoveScan_Click();
    void btnReprintTickets_Click();
    void btnClear_Click();

protected:
    // allTypes: the five check boxes in place of the ticket type list.
    FrameTicketGeneratorForm(bool allTypes, QWidget* parent);
    // The type of the batch; empty for the five-box screen.
    QString ticketType() const;
    void loadBatch(const QString& masterID);
    void ClearTicketBatch();

    ComboBox* cmbTicketType = nullptr;
    std::array<CheckBox*, 5> chkPrint{};

private:
    void InitItemGrid();
    void FormatItemGrid();
    void LoadPOItems(const QString& number);
    void UpdateTotalQty();
    FrameTicketBatch batchOnScreen() const;

    bool allTypes_;
    TextBox *txtScan, *txtPO, *txtTotalQty, *txtMasterID;
    QPushButton *btnPrintTickets, *btnRemoveScan, *btnReprintTickets, *btnClear;
    GridView* vsfgItems;
};

class frmFrameTicketGenerator2 : public FrameTicketGeneratorForm {
    Q_OBJECT
public:
    explicit frmFrameTicketGenerator2(QWidget* parent = nullptr);
    // Shows the saved batch for the type.
    void LoadMasterTicket(const QString& masterID, const QString& ticketType);
};

class frmFrameTicketGenerator : public FrameTicketGeneratorForm {
    Q_OBJECT
public:
    explicit frmFrameTicketGenerator(QWidget* parent = nullptr);
    // Shows the saved batch, counted by its frame tickets.
    void LoadMasterTicket(const QString& masterID);
};

} // namespace oe
