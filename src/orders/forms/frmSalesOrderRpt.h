#pragma once
// The three dialogs of Reports > Sales Orders that preview one document of
// one order: the sales order (the order's ID typed), the back order and
// the acknowledgement (the ID chosen from every order, newest first).
#include "reports/forms/ReportDialog.h"

namespace oe {

DialogSpec SalesOrderDialog();
DialogSpec SalesOrderBODialog();
DialogSpec SalesAckDialog();

class frmSalesOrderRpt : public ReportDialog {
    Q_OBJECT
public:
    explicit frmSalesOrderRpt(QWidget* parent = nullptr);
};

class frmSalesOrderBORpt : public ReportDialog {
    Q_OBJECT
public:
    explicit frmSalesOrderBORpt(QWidget* parent = nullptr);
};

class frmSalesAckRpt : public ReportDialog {
    Q_OBJECT
public:
    explicit frmSalesAckRpt(QWidget* parent = nullptr);
};

} // namespace oe
