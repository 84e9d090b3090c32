#pragma once
// What the adjustment screens share: the date, the description, the frame
// "Items" with its quick search and grid (only the named columns editable),
// "Print Adjustments", Save and Exit; the controls above the frame are each
// screen's own.
//
// CountForm adds the count screens' Load Items, Load Scans (disabled until
// the first load), Clip Board, the count label and the instruction, with a
// check-box column 0 ticked by hand or from the scans.
// QuantityForm adds the quantity screens' list (location or plant) that
// reloads the grid, and the linked change and new-quantity columns.
#include "runtime/forms/Controls.h"
#include "runtime/forms/Form.h"
#include "runtime/forms/GridView.h"
#include "stock/QuantityAdjustment.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <functional>
#include <initializer_list>
#include <vector>

namespace oe {

class AdjustmentForm : public Form {
    Q_OBJECT
public:
    // Prints the grid; replaced by tests. Gets the title and landscape.
    std::function<void(GridView*, const QString&, bool)> PrintGrid;

    virtual void btnSave_Click() = 0;

protected:
    AdjustmentForm(const QString& caption, std::vector<int> editableCols, int searchCol, QWidget* parent);

    // A labelled control in the area above the frame.
    void place(const char* caption, QWidget* w, int row, int col);
    // Today's date as the print titles begin.
    static QString Today();
    // Save's permission.
    bool SaveAllowed();
    // Refuses an empty description: "Description is a required fields".
    bool DescriptionGiven();

    DatePicker* dtDate;
    TextBox *txtAdjDesc, *txtSearch;
    GridView* vsfgItems;
    CheckBox* chkPrint;
    QPushButton *btnSave, *btnExit;
    QGridLayout* top_;
    QHBoxLayout* buttons_;
    QVBoxLayout* frame_;
};

class CountForm : public AdjustmentForm {
    Q_OBJECT
public:
    void Form_Load() override;
    void btnLoad_Click();
    void btnLoadBCInventoryCount_Click();
    void btnClipboard_Click();
    void btnSave_Click() override;

protected:
    CountForm(const QString& caption, const QString& instruction, int searchCol, QWidget* parent);
    // The list's load; answers the rows listed.
    virtual qint64 LoadList() = 0;
    // Ticks the scanned rows and asks about those not listed.
    virtual void MatchScans() = 0;
    // Posts the save; runs inside no transaction of the screen's own.
    virtual void Post(const QString& description) = 0;
    // Prints the list after a save.
    virtual void PrintList(const QString& description) = 0;
    // The list's load with the label's count.
    void ReloadList();
    // Date and description on the first row, the two load buttons on row
    // `loadRow`.
    void PlaceDateAndLoads(int loadRow);
    // Appends "   Scanned: " and the count (and what follows) to the label.
    void AppendScanned(const QString& text);
    // The scanned numbers not listed, each followed by a comma.
    static QString MissingText(const QStringList& missing);

    QPushButton *btnLoad, *btnLoadBCInventoryCount, *btnClipboard;
    QLabel *lblCount, *Label6;
};

class QuantityForm : public AdjustmentForm {
    Q_OBJECT
public:
    void btnSave_Click() override;

protected:
    QuantityForm(const QString& caption, const char* listName, const char* listCaption,
                 const stock::QuantityColumns& cols, int searchCol, QWidget* parent);
    // The ID of the entry chosen in the list; none without one.
    std::optional<qint64> ChosenID() const;
    virtual void LoadItemGrid() = 0;
    // The required fields; false (after the message) stops the save.
    virtual bool Ready();
    virtual void Post(qint64 id, const QString& description) = 0;
    virtual QString Title(const QString& description) const = 0;
    virtual bool Landscape() const = 0;
    virtual void ResetScreen();

    IdCombo* list_;
    stock::QuantityColumns cols_;
};

} // namespace oe
