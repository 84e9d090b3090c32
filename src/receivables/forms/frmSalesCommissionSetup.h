#pragma once
#include "receivables/CommissionSetup.h"
#include "runtime/forms/Controls.h"
#include "runtime/forms/Form.h"
#include "runtime/forms/GridView.h"

#include <QList>

namespace oe {

// The sales commission rules of one style: loaded into a grid, edited
// through a row of entry controls, saved as the style's rules; copied to the
// other styles and deleted from all styles.
class frmSalesCommissionSetup : public Form {
    Q_OBJECT
public:
    explicit frmSalesCommissionSetup(QWidget* parent = nullptr);
    void Form_Load() override;

    void cmbStyle_Click();
    void btnUpdate_Click();
    void btnSave_Click();
    void btnDelete_Click();
    void btnCopyToAllStyles_Click();
    void btnCopyToAllStyles2_Click();
    void btnDeleteAll_Click();

private:
    void LoadRules();
    void ClearEntry();
    void vsfgItems_AfterRowColChange(int oldRow, int oldCol, int newRow, int newCol);
    // The style chosen, 0 for none.
    qint64 styleId() const;
    void fillFabricLists();
    // The grid rows from the cursor row to the selection's other end.
    std::pair<int, int> selectedRows() const;
    QStringList rowCells(int row) const;
    // Selects the entry with the ID; an entry the list lacks (made inactive
    // since) is added first, so the rule's values stay as they are.
    static void selectOrAdd(IdCombo* box, const QString& name, qint64 id);

    IdCombo *cmbStyle, *cmbSize1, *cmbSize2, *cmbColor, *cmbCustomer, *cmbSalesRep;
    ComboBox* cmbCustomerGroupField;
    CheckBox *chkDateRange, *chkInActive, *chkRoyalty, *chkDoNotOverwrite, *chkActiveRules, *chkFabricCombo;
    DatePicker *dtStart, *dtEnd;
    TextBox *txtRate, *txtRow, *txtID, *Text1;
    GridView* vsfgItems;
    QPushButton *btnUpdate, *btnSave, *btnDelete, *btnCopyToAllStyles, *btnCopyToAllStyles2, *btnDeleteAll, *btnExit;
    // The stored rules the grid was loaded with (or that the last save
    // wrote) and the view they were loaded under: what the next save
    // replaces.
    receivables::LoadedRules loaded_;
    bool loading_ = false;
};

} // namespace oe
