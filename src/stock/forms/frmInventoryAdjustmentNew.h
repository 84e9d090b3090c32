#pragma once
#include "stock/CountAdjustment.h"
#include "stock/forms/AdjustmentForm.h"

namespace oe {

// Finished-goods count adjustment: the units in stock as of the run and
// ship dates, ticked from the count scans; Save takes the unticked units
// out of stock.
class frmInventoryAdjustmentNew : public CountForm {
    Q_OBJECT
public:
    explicit frmInventoryAdjustmentNew(QWidget* parent = nullptr);
    void Form_Load() override;

protected:
    qint64 LoadList() override;
    void MatchScans() override;
    void Post(const QString& description) override;
    void PrintList(const QString& description) override;

private:
    DatePicker *dtRun, *dtShip;
};

// Serial-number manual removal: every unit in stock; Save takes the ticked
// units out of stock.
class frmInventoryAdjustmentNew2 : public CountForm {
    Q_OBJECT
public:
    explicit frmInventoryAdjustmentNew2(QWidget* parent = nullptr);

protected:
    qint64 LoadList() override;
    void MatchScans() override;
    void Post(const QString& description) override;
    void PrintList(const QString& description) override;
};

} // namespace oe
