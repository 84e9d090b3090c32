#pragma once
// The schedule of one date edited as a whole: pick a date that has a
// schedule or start a new one, add, change, move and remove its rows in the
// grid, then Save, which writes what changed.
#include "production/ScheduleEntry.h"
#include "runtime/forms/Controls.h"
#include "runtime/forms/EntryForm.h"
#include "runtime/forms/GridView.h"

namespace oe {

class frmScheduleEntry : public EntryForm {
    Q_OBJECT
public:
    explicit frmScheduleEntry(QWidget* parent = nullptr);
    void Form_Load() override;

    void BindScheduleLists();
    void LoadSchedule();
    void ResetSchedule();
    void ClearItemFields();
    void ClearForm() override
    {
        ResetSchedule();
        ClearItemFields();
    }
    void cmbItem_Click();
    void dtDate_Change();
    void btnInsert_Click();
    void btnRemove_Click();
    void btnMoveUp_Click() { moveRow(true); }
    void btnMoveDown_Click() { moveRow(false); }
    void vsfgSched_Click();
    void btnSave_Click();
    void btnPrintLabels_Click();
    void btnPrintSchedule_Click();

protected:
    void BindSelector() override { BindScheduleLists(); }
    QWidget* selector() const override { return cmbSelectDate; }

private:
    void moveRow(bool up);
    void fillList(IdCombo* box, const std::vector<NamedId>& list);
    // The date list's entry for a date, -1 when none.
    int dateEntry(const QDate& d) const;
    void showScheduleExists();

    IdCombo *cmbSelectDate, *cmbLine, *cmbItem, *cmbSize1, *cmbSize2, *cmbColor;
    DatePicker* dtDate;
    TextBox *txtNotes, *txtEntered, *txtQty, *txtItemNote, *txtRow;
    GridView* vsfgSched;
    QPushButton *btnInsert, *btnRemove, *btnClear, *btnMoveUp, *btnMoveDown, *btnNew, *btnSave, *btnPrintLabels,
        *btnPrintSchedule, *btnExit;
    bool settingDate_ = false;
};

} // namespace oe
