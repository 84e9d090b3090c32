#pragma once
// The end-of-line stations: the screen at the end of an upholstery line
// where finished units get their serial labels and are scanned into stock.
// frmEndOfLine prints from the "EOL Ticket" templates; frmEndOfLineNew
// reserves a warehouse zone for the unit's load and prints from the
// "EOL Ticket - New" templates.
#include "production/EndOfLine.h"
#include "runtime/forms/Controls.h"
#include "runtime/forms/Form.h"
#include "runtime/forms/PictureBox.h"

#include <QListWidget>
#include <QPlainTextEdit>
#include <QTabWidget>
#include <utility>
#include <vector>

namespace oe {

class EndOfLineStation : public Form {
    Q_OBJECT
public:
    EndOfLineStation(eol::Variant variant, QWidget* parent);
    void Form_Load() override;

    // The scan router: Enter in the scan box.
    void Scan(const QString& text);
    void btnNext_Click() { step(1); }
    void btnPrev_Click() { step(-1); }
    void btnOpenPDF_Click();
    void btnPrintLabel_Click();
    void btnPrintPrint_Click();
    void btnPrintSample_Click();
    void btnPrintSampleVC_Click();
    void LoadLineEmployees();
    void btnSaveIssue_Click();

    const eol::StationState& state() const { return state_; }

protected:
    // The form's unit label operation.
    void printUnitLabel();
    void step(int direction);
    // The boxes from the state, and the operator's boxes back into it.
    void showState();
    void readState();
    void addEvents(const std::vector<eol::StationEvent>& events);
    void logMisc(const QString& description);
    void showPicture(const QString& path);
    void ColorQuantityBoxes();
    std::vector<qint64> checkedEmployees() const;

    eol::Variant variant_;
    eol::StationState state_;
    QTabWidget* SSTab1;
    TextBox* txtBC;
    TextBox *txtLine, *txtScheduleDate, *txtScheduleLine, *txtCategory, *txtStyle, *txtDesc, *txtBodyFabric,
        *txtPillowFabric, *txtMisc, *txtCustomer, *txtCustomerAdd1, *txtCustomerAdd2, *txtCustomerAdd3, *txtOrderNo,
        *txtSKU, *txtLoadID, *txtLoadItemID, *txtLoadWarehouseLocation, *txtUPC, *txtQtySched, *txtQtyPrint, *txtQtyRun;
    IdCombo* cmbLocation;
    CheckBox *chkShortLabel = nullptr, *chkPrintNameOnTicket = nullptr, *chkPrintProp65 = nullptr;
    QPlainTextEdit *txtResult, *txtLog;
    PictureBox* ImageBox1;
    QPushButton *btnPrev, *btnNext, *btnOpenPDF, *btnPrintLabel, *btnPrintPrint;
    QPushButton *btnPrintSample = nullptr, *btnPrintSampleVC = nullptr;
    QListWidget* lstEmployee;
    std::vector<qint64> lstEmployeeID;
    QPushButton *btnSelectAll, *btnSelectNone, *btnReload;
    IdCombo* cmbIssueCategory;
    TextBox *txtIssueMinutes, *txtIssueDesc;
    QPushButton* btnSaveIssue;
    std::vector<std::pair<TextBox*, QString eol::StationState::*>> boxes_;
};

class frmEndOfLine : public EndOfLineStation {
    Q_OBJECT
public:
    explicit frmEndOfLine(QWidget* parent = nullptr) : EndOfLineStation(eol::Variant::Classic, parent) {}
};

class frmEndOfLineNew : public EndOfLineStation {
    Q_OBJECT
public:
    explicit frmEndOfLineNew(QWidget* parent = nullptr) : EndOfLineStation(eol::Variant::Zoned, parent) {}
};

} // namespace oe
