#pragma once
// The finished-goods stock and stock-check report dialogs, each declared as
// data on the ReportDialog frame.
#include "reports/forms/ReportDialog.h"

namespace oe {

// Stock now, or on the "By Date" day.
class frmAvailableInventoryReport : public ReportDialog {
    Q_OBJECT
public:
    explicit frmAvailableInventoryReport(QWidget* parent = nullptr);
};

// Stock with the check-ins and shipments of a range and the open orders.
class frmAvailableInventoryWithDetailReport : public ReportDialog {
    Q_OBJECT
public:
    explicit frmAvailableInventoryWithDetailReport(QWidget* parent = nullptr);
};

// Stock with its serial-numbered units, by scan day and line.
class frmAvailableInventoryWithSNReport : public ReportDialog {
    Q_OBJECT
public:
    explicit frmAvailableInventoryWithSNReport(QWidget* parent = nullptr);
};

// Units put into warehouse locations in a date range.
class frmInventoryLocationReport : public ReportDialog {
    Q_OBJECT
public:
    explicit frmInventoryLocationReport(QWidget* parent = nullptr);
};

// Check-ins of one location in a date range.
class frmInventoryCheckInReport : public ReportDialog {
    Q_OBJECT
public:
    explicit frmInventoryCheckInReport(QWidget* parent = nullptr);
};

// Units deleted in a date range, or the manual removals only.
class frmDeletedFinishedGoodsReport : public ReportDialog {
    Q_OBJECT
public:
    explicit frmDeletedFinishedGoodsReport(QWidget* parent = nullptr);
};

// The count scanners' load errors of a date range.
class frmInventoryScanErrorReport : public ReportDialog {
    Q_OBJECT
public:
    explicit frmInventoryScanErrorReport(QWidget* parent = nullptr);
};

// Raw materials below their reorder point; opened by no menu.
class frmReorderReport : public ReportDialog {
    Q_OBJECT
public:
    explicit frmReorderReport(QWidget* parent = nullptr);
};

// Stock free to sell at the chosen locations.
class frmExtraStockReport : public ReportDialog {
    Q_OBJECT
public:
    explicit frmExtraStockReport(QWidget* parent = nullptr);
};

// Raw-material stock of chosen categories, now or on a date at chosen plants.
class frmBOMInventoryReport : public ReportDialog {
    Q_OBJECT
public:
    explicit frmBOMInventoryReport(QWidget* parent = nullptr);
};

// One customer's raw-material needs.
class frmBOMRequirementsByCustomerReport : public ReportDialog {
    Q_OBJECT
public:
    explicit frmBOMRequirementsByCustomerReport(QWidget* parent = nullptr);
};

// Raw-material movements of a date range.
class frmBOMAdjustmentsReport : public ReportDialog {
    Q_OBJECT
public:
    explicit frmBOMAdjustmentsReport(QWidget* parent = nullptr);
};

// The raw-material content of the finished stock on a date.
class frmInvenotryBOMCostByCategoryReport : public ReportDialog {
    Q_OBJECT
public:
    explicit frmInvenotryBOMCostByCategoryReport(QWidget* parent = nullptr);
};

// Fabric usage of a date range, for the schedules or outside them.
class frmFabricUsageReport : public ReportDialog {
    Q_OBJECT
public:
    explicit frmFabricUsageReport(QWidget* parent = nullptr);
};

// The costed bill of material of a style or a style category.
class frmCostedBOMReport : public ReportDialog {
    Q_OBJECT
public:
    explicit frmCostedBOMReport(QWidget* parent = nullptr);
};

// The styles and SKUs that use a raw material.
class frmBOMWhereUsedReport : public ReportDialog {
    Q_OBJECT
public:
    explicit frmBOMWhereUsedReport(QWidget* parent = nullptr);
};

// The styles missing a raw-material category.
class frmBOMCategoryMissingFromStyleReport : public ReportDialog {
    Q_OBJECT
public:
    explicit frmBOMCategoryMissingFromStyleReport(QWidget* parent = nullptr);
};

// The raw materials of one vendor.
class frmBOMItemByVendorReport : public ReportDialog {
    Q_OBJECT
public:
    explicit frmBOMItemByVendorReport(QWidget* parent = nullptr);
};

// Vendor prices expiring before a date.
class frmBOMItemVendorExpiringReport : public ReportDialog {
    Q_OBJECT
public:
    explicit frmBOMItemVendorExpiringReport(QWidget* parent = nullptr);
};

DialogSpec AvailableInventoryDialog();
DialogSpec CostedBOMDialog();
DialogSpec BOMWhereUsedDialog();
DialogSpec BOMCategoryMissingFromStyleDialog();
DialogSpec BOMItemByVendorDialog();
DialogSpec BOMItemVendorExpiringDialog();
DialogSpec FabricUsageDialog();
DialogSpec BOMInventoryDialog();
DialogSpec BOMRequirementsByCustomerDialog();
DialogSpec BOMAdjustmentsDialog();
DialogSpec BOMCostByCategoryDialog();
DialogSpec ExtraStockDialog();
DialogSpec InventoryScanErrorDialog();
DialogSpec ReorderDialog();
DialogSpec InventoryLocationDialog();
DialogSpec InventoryCheckInDialog();
DialogSpec DeletedFinishedGoodsDialog();
DialogSpec AvailableInventoryWithDetailDialog();
DialogSpec AvailableInventoryWithSNDialog();

} // namespace oe

namespace oe {
// The inventory and raw-material report procedures and their dialogs, as
// the menus, dialogs and screens run them.
void RegisterInventoryReportActions();
} // namespace oe
