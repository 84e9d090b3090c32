#pragma once
// "Raw Material Navigator" (the older one): no plant filter; the company
// counters, the raw-material movement log, and the sales-order need of a
// schedule row as the line's open pieces less what that row cut.
#include "materials/forms/BomNavigatorBase.h"

namespace oe {

class frmBomNavigator : public BomNavigatorBase {
    Q_OBJECT
public:
    explicit frmBomNavigator(QWidget* parent = nullptr);
    void UpdateUsageGrid();
    void UpdatePastUsageGrid();

protected:
    void fillFutureUsage() override { UpdateUsageGrid(); }
    void fillPastUsage() override { UpdatePastUsageGrid(); }
};

} // namespace oe
