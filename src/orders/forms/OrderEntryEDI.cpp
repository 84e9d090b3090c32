// The order window's direct-sale box, "Close Order - Zero Qty", "Void
// Order", the EDI tabs and the notes grid's selection.
#include "app/MainMod.h"
#include "orders/DirectSale.h"
#include "orders/EdiView.h"
#include "orders/OrderClosing.h"
#include "orders/OrderOpening.h"
#include "orders/ZeroQtyCut.h"
#include "orders/forms/OrderEntryForm.h"
#include "runtime/Format.h"
#include "runtime/Messages.h"
#include "runtime/SharedProcs.h"

#include <QSignalBlocker>

namespace oe {

void frmOrderEntry::chkDirectSale_Click()
{
    // The status label's text decides whether a direct sale is allowed. When it is refused, the
    // box is forced back to 0 and Save and Ship is left as it was.
    if (!orders::DirectSaleAllowed(lblStatus->text())) {
        {
            // Unticking it here is no click of its own.
            const QSignalBlocker quiet(chkDirectSale);
            chkDirectSale->setValue(0);
        }
        MsgBox(QString::fromLatin1(orders::DirectSaleRefusalText), MsgButtons::OK, MsgIcon::None,
               QString::fromLatin1(orders::DirectSaleRefusalTitle));
        return;
    }
    // Save and Ship is offered only while Direct Sale is not ticked, that is, while its value is
    // anything but 1.
    btnSaveShip->setEnabled(chkDirectSale->Value() != 1);
}

void frmOrderEntry::btnCloseOrder_Click()
{
    if (MsgBox(QStringLiteral("Are you sure you want to close this order?"), MsgButtons::YesNo, MsgIcon::None,
               QStringLiteral("Close Confirmation")) != MsgResult::Yes)
        return;
    const QString orderID = lblID->text();
    // A saved order gets its log row and its load units released at once;
    // the cut quantities wait for the order's save.
    if (!orderID.isEmpty())
        orders::CloseOrderZeroQty(db(), ToWhole(ToDouble(orderID)));
    // The close above has already run, whatever the cut refuses. With an empty orderID the cut
    // skips the load check, so every line of an unsaved order takes its shipped count. Each
    // refused line keeps its Qty and gets its own message box, one after another.
    const QStringList refused = orders::CutLinesToShipped(db(), orderID, items());
    for (const QString& line : refused)
        MsgBox(orders::ZeroQtyRefusalText(line), MsgButtons::OK, MsgIcon::None,
               QString::fromLatin1(orders::ZeroQtyRefusalTitle));
    // The cut rewrote Qty and the extended values in the grid, so the totals are recomputed once
    // all refusals have been shown.
    UpdateTotals();
}

void frmOrderEntry::btnVoid_Click()
{
    // The lines grid is checked before the confirmation, so the user is never asked to confirm a
    // void that would be refused.
    if (orders::AnyLineShipped(items())) {
        MsgBox(QString::fromLatin1(orders::VoidShippedText), MsgButtons::OK, MsgIcon::None,
               QString::fromLatin1(orders::VoidShippedTitle));
        return;
    }
    if (MsgBox(QStringLiteral("Are you sure you want ot void this Order?"), MsgButtons::YesNo, MsgIcon::None,
               QStringLiteral("Void Order Confirmation")) != MsgResult::Yes)
        return;
    // An order never saved has nothing to void.
    if (lblID->text().isEmpty())
        return;
    if (orders::VoidOrder(db(), ToWhole(ToDouble(lblID->text()))) == orders::VoidOutcome::Shipped) {
        // Shipped from another workstation since the order was opened.
        MsgBox(QString::fromLatin1(orders::VoidShippedText), MsgButtons::OK, MsgIcon::None,
               QString::fromLatin1(orders::VoidShippedTitle));
        return;
    }
    // Only a completed void closes the window. A No answer, an unsaved order or a shipped outcome
    // leaves it open.
    unload();
}

void frmOrderEntry::LoadEDIHeader(const QString& orderID)
{
    const orders::EdiHeaderView v = orders::ReadEdiHeader(db(), orderID);
    // Pairing each box with its field lets one loop fill them all. The pointers point into v,
    // which lives until the method returns.
    const std::pair<QLineEdit*, const QString*> boxes[] = {
        {txtOrderSource, &v.OrderSource},   {txtEDIImportDate, &v.EDIImportDate}, {txtEDIPartnerCode, &v.PartnerCode},
        {txtEDILocationCode, &v.LocationCode}, {txtEDIPOType, &v.POType},        {txtEDIPODate, &v.PODate},
        {txtEDIVendorNo, &v.VendorNo},      {txtEDIReqShipDate, &v.ReqShipDate}, {txtEDIReqDelDate, &v.ReqDelDate},
        {txtEDICancelDate, &v.CancelDate},  {txtEDIRouteByDate, &v.RouteByDate}, {txtEDIAckDate, &v.AckDate},
        {txtEDIAckCode, &v.AckCode}};
    for (const auto& [box, value] : boxes)
        box->setText(*value);
    txtEDIAckNotes->setPlainText(v.AckNotes);
    txtEDIMiscInfo->setPlainText(v.MiscInfo);
}

void frmOrderEntry::LoadEDIDetail(const QString& orderID, const QString& row)
{
    const orders::EdiLineView v = orders::ReadEdiLine(db(), orderID, row);
    // Eight line boxes filled the same way, by pairing each box with its field of the line view.
    const std::pair<QLineEdit*, const QString*> boxes[] = {
        {txtEDILineNo, &v.LineNo},           {txtEDIQty, &v.Qty},
        {txtEDIPrice, &v.Price},             {txtEDIConsumerPartNo, &v.ConsumerPartNo},
        {txtEDIVendorPartNo, &v.VendorPartNo}, {txtEDIMFGPartNo, &v.MfgPartNo},
        {txtEDIUPCNumber, &v.UPCNumber},     {txtEDICustomerTag, &v.CustomerTag}};
    for (const auto& [box, value] : boxes)
        box->setText(*value);
    txtEDIDetails->setPlainText(v.Details);
    txtEDIAckNotesDetails->setPlainText(v.AckNotes);
}

void frmOrderEntry::vsfgNotes_RowPicked(int row)
{
    const Grid& g = *vsfgNotes->grid();
    // A row below 1 is the header or no row at all, and a row past the end does not exist. Both
    // clear the box; otherwise column 1 of the picked row is shown.
    txtNotes->setText(row < 1 || row >= g.Rows() ? QString() : g.TextMatrix(row, 1));
}

} // namespace oe
