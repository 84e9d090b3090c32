/*
 * Turns a direct-sale order into its shipping, billing and payment records in one pass. The form's
 * values are gathered into a ShipmentInput, and the shipping module then writes the shipment
 * header, the lines and the invoice. After that a payment row is added and the shipped units come
 * out of stock. The order of the writes matters: the lines and the invoice need the new shipment
 * ID, and the stock note names it too.
 */
#include "orders/DirectSale.h"

#include "app/MainMod.h"
#include "runtime/Clock.h"
#include "runtime/Format.h"
#include "runtime/Money.h"
#include "runtime/SharedProcs.h"
#include "shipping/ShipmentSave.h"
#include "stock/Stock.h"

namespace oe::orders {

namespace {

// QStringList::value gives empty text for a column past the end, so a short grid line does not
// index out of range.
qint64 idCell(const QStringList& line, int col) { return WholeVal(line.value(col)); }

} // namespace

bool DirectSaleAllowed(const QString& status)
{
    return status.isEmpty() || status == QLatin1String("Open");
}

DirectSaleDocs CreateDirectSaleShipment(Db& db, const OrderSaveInput& in, qint64 orderId)
{
    namespace C = OrderLineCol;
    const QDate orderDate = in.dates.value(QStringLiteral("dtOrderDate"));
    const qint64 customer = in.ids.value(QStringLiteral("cmbCustomer"));
    const qint64 location = in.ids.value(QStringLiteral("cmbLocationOE"));

    shipping::ShipmentInput s;
    s.OrderID = orderId;
    s.CustomerID = customer;
    s.LocationID = location;
    // Both dates are the order date, so the goods count as leaving and being billed on the day of
    // the sale.
    s.ShipDate = orderDate;
    s.InvoiceDate = orderDate;
    s.FOB = in.value("txtFOB");
    s.ShipTo = in.value("txtShipTo");
    s.ShipToAddress1 = in.value("txtShipAddress1");
    s.ShipToAddress2 = in.value("txtShipAddress2");
    s.ShipToCity = in.value("txtShipCity");
    s.ShipToState = in.value("cmbShipState");
    s.ShipToZip = in.value("txtShipZip");
    s.BillTo = in.value("txtBillTo");
    s.BillToAddress1 = in.value("txtBillAddress1");
    s.BillToAddress2 = in.value("txtBillAddress2");
    s.BillToCity = in.value("txtBillCity");
    s.BillToState = in.value("cmbBillState");
    s.BillToZip = in.value("txtBillZip");
    s.Memo = in.value("txtMemo");
    s.Tax = in.value("txtTax");
    s.Misc = in.value("txtMisc");
    s.Subtotal = in.value("lblSubTotal");
    s.Total = in.value("lblTotal");
    s.TotalCost = in.value("txtTotalCost");
    s.Cubes = in.value("txtTotalCubes");
    s.Weight = in.value("txtTotalWeight");
    s.FixedTermsName = QStringLiteral("Direct Sale");
    for (const QStringList& line : in.Lines) {
        shipping::ShipmentLine l;
        l.Row = idCell(line, C::Row);
        l.ItemID = idCell(line, C::ItemID);
        l.ItemName = line.value(C::Item);
        l.Size1 = line.value(C::Size1);
        l.Size2 = line.value(C::Size2);
        l.Color = line.value(C::Color);
        l.Size1ID = idCell(line, C::Size1ID);
        l.Size2ID = idCell(line, C::Size2ID);
        l.ColorID = idCell(line, C::ColorID);
        // The quantity that leaves is the line's Shipped cell, not its ordered quantity.
        l.Qty = Val(line.value(C::Shipped));
        l.CostExt = ToDouble(line.value(C::CostExt));
        s.Lines.push_back(l);
    }
    // The amounts are stored as the boxes show them: no freight offset, and
    // no EDI invoice code for a sale handed over the counter.
    shipping::ShipmentPolicy policy;
    policy.LogPartQty = false;
    policy.FreightOffset = 0;
    policy.EdiInvoiceCode = false;

    DirectSaleDocs out;
    // The order's freight goes on the invoice only.
    out.ShipmentID = shipping::InsertShipmentHeader(db, s, policy);
    shipping::WriteShipmentLines(db, out.ShipmentID, orderId, s.Lines);
    s.Freight = in.value("txtFreight");
    out.InvoiceID = shipping::WriteShipmentInvoice(db, out.ShipmentID, s, policy);

    // The amount is parsed from the payment box's money text. It is stored against the new invoice
    // and the order's customer, dated the order date at midnight.
    db.insert(QStringLiteral("INSERT INTO Payments (InvoiceID, Amount, Adjustment, Method, CheckNum, CustomerID, "
                             "EnteredBy, EnteredDate) VALUES (:inv, :amount, 0, :method, :check, :cust, :by, :date)"),
              {{":inv", out.InvoiceID},
               {":amount", Money::fromText(in.value("txtPayment")).toDouble()},
               {":method", in.value("cmbPaymentType")},
               {":check", in.value("txtCheckNumber")},
               {":cust", customer},
               {":by", MainMod::CurrentUserName},
               {":date", QDateTime(orderDate, QTime(0, 0))}});

    const QString note = QStringLiteral("Shipment %1 Entry (Direct Sale)").arg(out.ShipmentID);
    // The stock log is dated today, while the documents carry the order date.
    const QDateTime today(Clock::today(), QTime(0, 0));
    std::vector<stock::FinishedGoodsMove> moves;
    for (const shipping::ShipmentLine& l : s.Lines) {
        stock::FinishedGoodsMove m;
        m.sku = {l.ItemID, l.Size1ID, l.Size2ID, l.ColorID};
        m.LocationID = location;
        // Both counts drop by the shipped quantity. For example, Shipped 3 posts -3 on hand and -3
        // spoken for at the order's location.
        m.Quantity = 0.0 - l.Qty;  // never -0
        m.SpokenFor = 0.0 - l.Qty;
        m.Notes = note;
        m.EnteredDate = today;
        moves.push_back(m);
    }
    // All lines post in one call, after the documents, so the note can name the shipment ID.
    stock::PostFinishedGoods(db, moves);
    return out;
}

} // namespace oe::orders
