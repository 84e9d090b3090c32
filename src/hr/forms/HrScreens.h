#pragma once
// The attendance screens besides the point navigator: the point items, the
// write-ups (generated from the standing, or edited one employee at a
// time), the FMLA hours and the point detail report's dialog.
#include "hr/Attendance.h"
#include "production/forms/MasterEntryForm.h"
#include "reports/forms/ReportDialog.h"
#include "runtime/forms/Controls.h"
#include "runtime/forms/EntryForm.h"
#include "runtime/forms/GridView.h"

#include <array>

namespace oe {

// "Point Item Entry/Edit": the catalogue of point items; no Delete, an item
// is made inactive instead.
class frmPointItemEntry : public MasterEntryForm {
    Q_OBJECT
public:
    explicit frmPointItemEntry(QWidget* parent = nullptr);
};

// "Employee Write Ups": the employees due a write-up in a range; "Write
// Ups" records the ticked levels and prints them once they are recorded.
class frmEmployeeWriteUps : public Form {
    Q_OBJECT
public:
    explicit frmEmployeeWriteUps(QWidget* parent = nullptr);
    void Form_Load() override;
    void LoadGrid();
    void LoadDates(const QString& startDate, const QString& endDate);
    void btnGenerateWriteUps_Click();
    void btnRemoveWriteUps_Click();

    DatePicker *dtStart, *dtEnd;
    GridView* vsfgItems;

private:
    std::vector<hr::WriteUpTick> ticks() const;
};

// "Employee Writeup Entry": one employee's three write-ups by hand.
class frmEmployeeWriteUpEntry : public EntryForm {
    Q_OBJECT
public:
    explicit frmEmployeeWriteUpEntry(QWidget* parent = nullptr);
    void Form_Load() override;
    void ClearForm() override;
    void LoadEmployeeWriteUps();
    void btnSave_Click();

    IdCombo* cmbItem;
    std::array<CheckBox*, 3> chk;
    std::array<DatePicker*, 3> dt;
    std::array<TextBox*, 3> txtBy;
    std::array<TextBox*, 3> txtPoints;

protected:
    void BindSelector() override;
    QWidget* selector() const override { return cmbItem; }
};

// "Employee FMLA": FMLA hours per active employee for a year.
class frmEmployeeFMLA : public Form {
    Q_OBJECT
public:
    explicit frmEmployeeFMLA(QWidget* parent = nullptr);
    void Form_Load() override;
    void LoadGrid();
    void btnDetailReport_Click();

    TextBox* txtYear;
    GridView* vsfgItems;
};

DialogSpec EmployeePointDetailDialog();

class frmEmployeePointDetailReport : public ReportDialog {
    Q_OBJECT
public:
    explicit frmEmployeePointDetailReport(QWidget* parent = nullptr) : ReportDialog(EmployeePointDetailDialog(), parent) {}
};

} // namespace oe
