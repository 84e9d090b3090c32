#pragma once
#include "stock/forms/AdjustmentForm.h"

namespace oe {

// Fabric roll count adjustment: the rolls in stock (filtered by material
// name and warehouse location), ticked from the fabric count scans; Save
// takes the unticked rolls out of stock.
class frmInventoryAdjustmentFabric : public CountForm {
    Q_OBJECT
public:
    explicit frmInventoryAdjustmentFabric(QWidget* parent = nullptr);

protected:
    qint64 LoadList() override;
    void MatchScans() override;
    void Post(const QString& description) override;
    void PrintList(const QString& description) override;

private:
    TextBox *txtSKU, *txtWhseLocation;
};

} // namespace oe
