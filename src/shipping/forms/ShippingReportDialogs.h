#pragma once
// The shipping report dialogs, each declared as data on the ReportDialog frame.
#include "reports/forms/ReportDialog.h"

namespace oe {

DialogSpec XPOShipDialog();
DialogSpec ShipLoadUnscheduledDialog();
DialogSpec ShipLoadUnshippedDialog();
DialogSpec ShipperProductionDialog();
DialogSpec ShipmentDaysDialog();
DialogSpec ShipmentPlanningDialog();

// The XPO manifest of one shipment.
class frmXPOShipRpt : public ReportDialog {
    Q_OBJECT
public:
    explicit frmXPOShipRpt(QWidget* parent = nullptr);
};

// Orders in the chosen states that are on no ship load.
class frmShipLoadUnscheduledReport : public ReportDialog {
    Q_OBJECT
public:
    explicit frmShipLoadUnscheduledReport(QWidget* parent = nullptr);
};

// Ship loads of the range whose orders are not fully shipped.
class frmShipLoadUnshippedReport : public ReportDialog {
    Q_OBJECT
public:
    explicit frmShipLoadUnshippedReport(QWidget* parent = nullptr);
};

// The shipper scans of the range per employee.
class frmShipperProductionReport : public ReportDialog {
    Q_OBJECT
public:
    explicit frmShipperProductionReport(QWidget* parent = nullptr);
};

// Business days from the last schedule date to the ship date.
class frmShipmentDaysReport : public ReportDialog {
    Q_OBJECT
public:
    explicit frmShipmentDaysReport(QWidget* parent = nullptr);
};

// Orders scheduled in the range for customers that have a ship zone.
class frmShipmentPlanningReport : public ReportDialog {
    Q_OBJECT
public:
    explicit frmShipmentPlanningReport(QWidget* parent = nullptr);
};

} // namespace oe
