/*
 * Defines three report dialogs by spec: the sales order, the back order and the acknowledgement.
 * All three share one permission and refuse to run without an order. The sales order dialog takes
 * a typed order number. The other two pick one from the order list that listDialog sets up. Each
 * form's constructor passes its spec to ReportDialog.
 */
#include "orders/forms/frmSalesOrderRpt.h"

#include "app/MainMod.h"

namespace oe {

namespace {

const char* const kPermission = "Sales Order Report";

// A non-empty text passes. An empty one shows the "select an Order" message and returns whatever
// InvalidSelection gives.
bool orderChosen(const QString& text)
{
    return !text.isEmpty() || InvalidSelection(QStringLiteral("You must select an Order."));
}

// The back-order and acknowledgement dialogs: a list of the orders.
DialogSpec listDialog(const char* caption)
{
    DialogSpec s;
    s.caption = QString::fromLatin1(caption);
    s.combos = {{"cmbOrdersID", "Order Number:", Lists::Orders, false}};
    s.permission = QString::fromLatin1(kPermission);
    s.validate = [](ReportDialog& d) { return orderChosen(d.comboText(QStringLiteral("cmbOrdersID"))); };
    return s;
}

} // namespace

DialogSpec SalesOrderDialog()
{
    DialogSpec s;
    s.caption = QStringLiteral("Sales Order Report");
    s.texts = {{"txtOrderID", "Order Number:"}};
    s.permission = QString::fromLatin1(kPermission);
    s.validate = [](ReportDialog& d) { return orderChosen(d.typed(QStringLiteral("txtOrderID"))); };
    // PrintSalesOrder gets the typed number, the configured print quantity and five fixed values;
    // the acknowledgement dialog below differs only in its fourth argument.
    s.calls = {{{},
                "PrintSalesOrder",
                {TypedIn("txtOrderID"), Fixed(MainMod::SalesOrderPrintQty), Fixed(true), Fixed(QString()), Fixed(false),
                 Fixed(true), Fixed(QString())}}};
    // Ready for the next order.
    s.afterCall = [](ReportDialog& d) {
        // The box is cleared and focused after each call, so the next number can be typed at once.
        if (auto* box = d.findChild<TextBox*>(QStringLiteral("txtOrderID"))) {
            box->clear();
            box->setFocus();
        }
    };
    return s;
}

DialogSpec SalesOrderBODialog()
{
    DialogSpec s = listDialog("Sales Order Back Order Report");
    s.calls = {{{}, "PrintSalesOrderBO", {TextOf("cmbOrdersID"), Fixed(true)}}};
    return s;
}

DialogSpec SalesAckDialog()
{
    DialogSpec s = listDialog("Sales Ack Report");
    // Same procedure as the sales order dialog, with the fourth argument set to "ACKNOWLEDGEMENT"
    // and the order taken from the list.
    s.calls = {{{},
                "PrintSalesOrder",
                {TextOf("cmbOrdersID"), Fixed(MainMod::SalesOrderPrintQty), Fixed(true), Fixed(QStringLiteral("ACKNOWLEDGEMENT")),
                 Fixed(false), Fixed(true), Fixed(QString())}}};
    return s;
}

frmSalesOrderRpt::frmSalesOrderRpt(QWidget* parent) : ReportDialog(SalesOrderDialog(), parent) {}
frmSalesOrderBORpt::frmSalesOrderBORpt(QWidget* parent) : ReportDialog(SalesOrderBODialog(), parent) {}
frmSalesAckRpt::frmSalesAckRpt(QWidget* parent) : ReportDialog(SalesAckDialog(), parent) {}

} // namespace oe
