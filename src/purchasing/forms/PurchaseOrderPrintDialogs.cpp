/*
 * Builds the two purchase order print dialogs as DialogSpec data that ReportDialog runs. Each spec
 * names its combo, how the combo's entries are read from the database, a validate step, and the
 * print procedure call whose arguments are taken from the chosen entry. The receipt dialog keeps
 * each receipt's date and count as hidden values beside the visible text. The report dialog keeps
 * the approval flag the same way, so that validation can refuse an order that is not approved.
 */
#include "purchasing/forms/PurchaseOrderPrintDialogs.h"

#include "purchasing/PurchaseOrderNavigator.h"
#include "runtime/Messages.h"

namespace oe {

using namespace purchasing;

DialogSpec PurchaseOrderReceiptPrintDialog()
{
    DialogSpec s;
    s.caption = QStringLiteral("Print Purchase Order Receipt");
    DialogCombo receipts{"cmbOrder", "Select PO Receipt:", {}, false, false, false, QStringLiteral("cmbPO")};
    // The hidden names are listed in the same order as the two extra values pushed with each
    // ListEntry below.
    receipts.hidden = {QStringLiteral("cmbDate"), QStringLiteral("cmbCount")};
    receipts.entries = [](Db& db) {
        std::vector<ListEntry> out;
        for (const ReceiptEntry& e : PurchaseOrderReceipts(db))
            out.push_back({e.text(), e.POID, {e.ReceiptDate, e.PODateCount}});
        return out;
    };
    s.combos = {receipts};
    s.validate = [](ReportDialog& d) {
        // InvalidSelection is reached only when the combo text is empty; otherwise the || stops at
        // true.
        return !d.comboText(QStringLiteral("cmbOrder")).isEmpty() ||
            InvalidSelection(QStringLiteral("You must select a Purchase Order Receipt."));
    };
    // PrintPOReceipt receives the order ID, then the chosen receipt's date and count, then a fixed
    // true.
    s.calls = {{{},
                "PrintPOReceipt",
                {IdOf("cmbOrder"), HiddenOf("cmbOrder", "cmbDate"), HiddenOf("cmbOrder", "cmbCount"), Fixed(true)}}};
    return s;
}

DialogSpec PurchaseOrderReportDialog()
{
    DialogSpec s;
    s.caption = QStringLiteral("Purchase Order Report");
    DialogCombo orders{"cmbPO", "Select PO:", {}, false};
    orders.hidden = {QStringLiteral("cmbApproved")};
    orders.entries = [](Db& db) {
        std::vector<ListEntry> out;
        for (const POEntry& e : PurchaseOrderApprovals(db))
            out.push_back({e.ID, e.ID, {e.Approved}});
        return out;
    };
    s.combos = {orders};
    s.checks = {{"chkRedacted", "Redacted"}};
    s.validate = [](ReportDialog& d) {
        if (d.comboText(QStringLiteral("cmbPO")).isEmpty())
            return InvalidSelection(QStringLiteral("You must select a Purchase Order."));
        // The hidden value is compared with the text "True", so an order whose flag arrives in any
        // other form is refused here.
        if (d.hiddenEntry(QStringLiteral("cmbPO"), QStringLiteral("cmbApproved")) != QLatin1String("True")) {
            MsgBox(QString::fromLatin1(NotApprovedText), MsgButtons::OK, MsgIcon::None, QString::fromLatin1(NotApprovedTitle));
            return false;
        }
        return true;
    };
    // The order is passed by its combo text, with the Redacted box's state as the fourth argument.
    s.calls = {{{}, "PrintPurchaseOrder", {TextOf("cmbPO"), Fixed(1), Fixed(true), CheckOf("chkRedacted"), Fixed(false)}}};
    return s;
}

frmPurchaseOrderReceiptPrint::frmPurchaseOrderReceiptPrint(QWidget* parent)
    : ReportDialog(PurchaseOrderReceiptPrintDialog(), parent)
{
}
frmPurchaseOrderReport::frmPurchaseOrderReport(QWidget* parent) : ReportDialog(PurchaseOrderReportDialog(), parent) {}

} // namespace oe
