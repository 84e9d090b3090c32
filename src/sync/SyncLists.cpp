/*
 * Fills the list grids of the sync screens from the database and keeps their cells read-only apart
 * from the ticks. Each loader follows the same order: startGrid clears the grid and writes the
 * header row, one query selects a value for each grid column after the tick column, addRows turns
 * the records into rows, and finishGrid aligns, formats and sizes the columns. The column enums of
 * SyncLists.h index the grid, so the query value for grid column c is read at position c - 1.
 */
#include "sync/SyncLists.h"

#include "runtime/Format.h"
#include "runtime/SharedProcs.h"

#include <algorithm>

namespace oe::sync {

namespace {

// Display format given to the money columns passed to finishGrid.
const QString kMoneyFormat = QStringLiteral("$#,##0.00");

// Drawing stays off from here until finishGrid turns it back on, so the rows go in without a
// repaint per row. Rows are set to 0 before the header is written, which drops every row of the
// previous load, and the column count comes from the header list.
void startGrid(Grid& g, const QStringList& headers)
{
    g.setRedraw(false);
    g.setRows(0);
    g.setCols(int(headers.size()));
    g.AddCells(headers);
    g.setFixedRows(1);
    g.setFixedCols(0);
}

// Runs after addRows. Column 0 is made Boolean so the "True"/"False" texts show as ticks. The
// fixed row and column settings are applied here again after the rows are added.
void finishGrid(Grid& g, std::initializer_list<int> moneyCols)
{
    for (int c = 0; c < g.Cols(); ++c) {
        g.setColAlignment(c, GridAlign::Center);
        g.setFixedAlignment(c, GridAlign::Center);
    }
    g.setColDataType(0, GridDataType::Boolean);
    for (int c : moneyCols)
        g.setColFormat(c, kMoneyFormat);
    g.AutoSize(0, g.Cols() - 1);
    g.setFixedRows(1);
    g.setFixedCols(0);
    g.setRedraw(true);
}

// A value reads "True" when it converts to true or to a non-zero number. For example 1 or -1 gives
// "True" and 0 or null gives "False".
QString flagText(const QVariant& v) { return v.toBool() || v.toDouble() != 0 ? QStringLiteral("True") : QStringLiteral("False"); }

// The customer as the lists show it: the group's name when there is one.
const char* const kShownCustomer =
    "CASE WHEN COALESCE(Customer.CustomerGroupField, '') <> '' THEN Customer.CustomerGroupField ELSE Customer.Name END";

// Left joins keep an invoice in the list even when it has no customer, order or term. The missing
// fields then read null.
const char* const kInvoiceJoins =
    " FROM Invoice LEFT JOIN Customer ON Invoice.CustomerID = Customer.ID LEFT JOIN Orders ON Invoice.OrderID = "
    "Orders.ID LEFT JOIN Term ON Orders.TermsID = Term.ID";

// Adds one row per record: "False", then the record's values; the columns
// listed as flags show "True" or "False".
template <class Colour>
void addRows(Query& q, Grid& g, std::initializer_list<int> flagCols, Colour colour)
{
    // Every row goes into one page, and the page is added to the grid once after the last record.
    GridPage page;
    // Column 0 is the tick, so the query supplies one value fewer than the grid has columns.
    const int n = g.Cols() - 1;
    while (q.next()) {
        GridCells cells;
        cells << QLatin1StringView("False");
        for (int i = 0; i < n; ++i) {
            const QVariant v = q.value(i);
            // flagCols holds grid columns, so it is compared with i + 1. For example
            // NewCol::SendByMail is grid column 23, which is query value 22. A flag column past
            // the last grid column never matches and has no effect.
            if (std::find(flagCols.begin(), flagCols.end(), i + 1) != flagCols.end())
                cells << flagText(v);
            else
                cells << v;
        }
        // The colour callback gets the query still on this record. It must read its values at grid
        // column - 1, just as this loop does.
        page.add(std::move(cells), colour(q));
    }
    g.AddPage(page);
}

VbColor noColour(const Query&) { return NoColor; }

} // namespace

// Lists invoices that have no QuickBooks ID and are dated before kQBNewInvoiceCutOver. The
// dialect's dateOnly wraps the date so only its day is compared. The two empty strings fill the QB
// Ref Number and Result columns, which stay blank until a send writes to them.
void LoadQBNewInvoiceGrid(Db& db, Grid& g)
{
    startGrid(g, {"Transfer", "Customer", "Invoice", "Total", "Invoice Date", "Due Date", "PO Number", "Order ID",
                  "Shipment ID", "Notes", "Needs Updated", "QB Ref Number", "Result", "Tax", "Freight", "Misc", "Terms",
                  "QBARAcct", "CC Fee", "Min Order Fee", "Freight Terms", "Email", "Surcharge", "Send By Mail",
                  "Material Surcharge"});
    Query q = db.prepare(QStringLiteral("SELECT ") + QLatin1String(kShownCustomer) +
                         QStringLiteral(", Invoice.ID, Invoice.Total, Invoice.InvoiceDate, Invoice.DueDate, "
                                        "Orders.OrderNumber, Invoice.OrderID, Invoice.ShipmentID, Invoice.MemoField, "
                                        "Invoice.NeedsUpdated, '', '', Invoice.Tax, Invoice.Freight, "
                                        "Invoice.Miscellaneous, Invoice.TermsName, Term.QBARAcct, Invoice.CCFee, "
                                        "Invoice.MinOrderFee, Orders.FreightBilling, Customer.InvoiceEmail, "
                                        "COALESCE(Invoice.Surcharge, 0), COALESCE(Customer.SendInvoiceByMail, 0), "
                                        "COALESCE(Invoice.MaterialSurcharge, 0)") +
                         QLatin1String(kInvoiceJoins) +
                         QStringLiteral(" WHERE COALESCE(Invoice.QBID, '') = '' AND ") +
                         db.dialect().dateOnly(QStringLiteral("Invoice.InvoiceDate")) +
                         QStringLiteral(" < :cut ORDER BY Customer.Name, Invoice.ID"));
    q.bind(QStringLiteral(":cut"), kQBNewInvoiceCutOver).exec();
    // A row is yellow when its freight terms read "Prepaid" and its freight is 0. Send By Mail is
    // the one flag column.
    addRows(q, g, {NewCol::SendByMail}, [](const Query& r) {
        return r.value(NewCol::FreightTerms - 1).toString() == QLatin1String("Prepaid") &&
                       ToDouble(r.value(NewCol::Freight - 1).toString()) == 0
                   ? kPrepaidNoFreight
                   : NoColor;
    });
    finishGrid(g, {NewCol::Total, NewCol::Tax, NewCol::Freight, NewCol::Misc, NewCol::CCFee, NewCol::MinOrderFee,
                   NewCol::Surcharge, NewCol::MaterialSurcharge});
}

// Lists invoices that already have a QuickBooks ID and whose NeedsUpdated is set. The ID goes into
// the QB Ref Number column, and Result starts empty.
void LoadQBUpdateInvoiceGrid(Db& db, Grid& g)
{
    startGrid(g, {"Transfer", "Customer", "Invoice", "Invoice Date", "Due Date", "PO Number", "Total", "Order ID",
                  "Shipment ID", "Notes", "Needs Updated", "QB Ref Number", "Result", "Tax", "Freight", "Misc", "Terms",
                  "QBARAcct", "CC Fee", "Min Order Fee", "Surcharge", "Material Surcharge"});
    Query q = db.prepare(QStringLiteral("SELECT ") + QLatin1String(kShownCustomer) +
                         QStringLiteral(", Invoice.ID, Invoice.InvoiceDate, Invoice.DueDate, Orders.OrderNumber, "
                                        "Invoice.Total, Invoice.OrderID, Invoice.ShipmentID, Invoice.MemoField, "
                                        "Invoice.NeedsUpdated, Invoice.QBID, '', Invoice.Tax, Invoice.Freight, "
                                        "Invoice.Miscellaneous, Invoice.TermsName, Term.QBARAcct, Invoice.CCFee, "
                                        "Invoice.MinOrderFee, COALESCE(Invoice.Surcharge, 0), "
                                        "COALESCE(Invoice.MaterialSurcharge, 0)") +
                         QLatin1String(kInvoiceJoins) +
                         QStringLiteral(" WHERE Invoice.NeedsUpdated IS NOT NULL AND COALESCE(Invoice.QBID, '') <> '' "
                                        "ORDER BY Customer.Name, Invoice.ID"));
    q.exec();
    addRows(q, g, {}, noColour);
    finishGrid(g, {UpdateCol::Total, UpdateCol::Tax, UpdateCol::Freight, UpdateCol::Misc, UpdateCol::CCFee,
                   UpdateCol::MinOrderFee, UpdateCol::Surcharge, UpdateCol::MaterialSurcharge});
}

// One row per group of receipt-history lines still without a QuickBooks ID. A group is one vendor,
// purchase order, PO date, receipt day and date count, and Total Received sums its Received
// values. The day expression is put in three times, in the select, the grouping and the ordering,
// so all three use the same value.
void LoadQBReceiptGrid(Db& db, Grid& g)
{
    startGrid(g, {"Transfer", "Vendor", "PO Number", "PO Date", "Receipt Date", "Date Count", "Total Received",
                  "QB Ref Number", "Result"});
    const QString day = db.dialect().dateOnly(QStringLiteral("r.ReceiptDate"));
    Query q = db.prepare(QStringLiteral("SELECT Vendor.Name, PurchaseOrder.ID, PurchaseOrder.PODate, %1, r.PODateCount, "
                                        "SUM(r.Received), '', '' FROM PurchaseOrderReceiptHistory r LEFT JOIN "
                                        "PurchaseOrder ON r.POID = PurchaseOrder.ID LEFT JOIN Vendor ON "
                                        "PurchaseOrder.VendorID = Vendor.ID WHERE COALESCE(r.QBID, '') = '' GROUP BY "
                                        "Vendor.Name, PurchaseOrder.ID, PurchaseOrder.PODate, %1, r.PODateCount "
                                        "ORDER BY Vendor.Name, %1, PurchaseOrder.ID, r.PODateCount")
                             .arg(day));
    q.exec();
    addRows(q, g, {}, noColour);
    finishGrid(g, {});
}

// Only the Tavrin sync screen's copy has the extra Shipment Held column. Its header and its select
// value are both added under the same held test, so the columns stay in step with the query
// values.
void LoadTavrinInvoiceGrid(Db& db, Grid& g, TavrinScreen screen)
{
    const bool held = screen == TavrinScreen::TavrinSync;
    QStringList headers = {"Transfer",      "Customer", "Invoice",     "Total",          "Invoice Date",
                           "Due Date",      "PO Number", "Order ID",   "Shipment ID",    "Notes",
                           "Result",        "Tavrin Status", "Tax",    "Freight",        "Misc",
                           "Terms",         "CC Fee",   "Min Order Fee", "Freight Terms", "Email",
                           "Surcharge",     "Send By Mail", "Material Surcharge", "ZORL Customer Code"};
    if (held)
        headers << QStringLiteral("Shipment Held");
    startGrid(g, headers);
    const QString date = db.dialect().dateOnly(QStringLiteral("Invoice.InvoiceDate"));
    Query q = db.prepare(
        QStringLiteral("SELECT ") + QLatin1String(kShownCustomer) +
        QStringLiteral(", Invoice.ID, Invoice.Total, Invoice.InvoiceDate, Invoice.DueDate, Orders.OrderNumber, "
                       "Invoice.OrderID, Invoice.ShipmentID, Invoice.MemoField, '', "
                       "COALESCE(Invoice.TavrinExportResult, ''), Invoice.Tax, Invoice.Freight, Invoice.Miscellaneous, "
                       "Invoice.TermsName, Invoice.CCFee, Invoice.MinOrderFee, Orders.FreightBilling, "
                       "Customer.InvoiceEmail, COALESCE(Invoice.Surcharge, 0), COALESCE(Customer.SendInvoiceByMail, 0), "
                       "COALESCE(Invoice.MaterialSurcharge, 0), COALESCE(Customer.ZORLID, '')") +
        (held ? QStringLiteral(", COALESCE(Shipment.Held, 0)") : QString()) + QLatin1String(kInvoiceJoins) +
        (held ? QStringLiteral(" LEFT JOIN Shipment ON Invoice.ShipmentID = Shipment.ID") : QString()) +
        // TavrinExport written out as two tests, so the engines find the
        // few rows still to go through the index on it.
        QStringLiteral(" WHERE (Invoice.TavrinExport IS NULL OR Invoice.TavrinExport = 0) AND COALESCE(Invoice.Total, 0) "
                       "<> 0 AND ((COALESCE(Invoice.QBID, '') = '' AND %1 < :cut) OR %1 >= :cut OR %2) "
                       "ORDER BY Customer.Name, Invoice.ID")
            .arg(date, db.dialect().inList(QStringLiteral("Invoice.ID"), QStringLiteral(":fixed"))));
    // The cut-over day is bound for both of its uses in the query. The listed invoice IDs are
    // passed as one list parameter, which the dialect's inList expands.
    q.bind({{":cut", kTavrinCutOver}, {":fixed", QVariant::fromValue(SqlList::ids(kTavrinListedInvoices))}}).exec();
    // On the QuickBooks sync screen the grid has no Shipment Held column, so that flag entry never
    // matches a column.
    std::initializer_list<int> flags = {TavrinInvoiceCol::SendByMail, TavrinInvoiceCol::ShipmentHeld};
    addRows(q, g, flags, [](const Query& r) {
        // Later tests override earlier ones, so a missing ZORL code wins over a status answer,
        // which wins over prepaid freight of 0. For example, a prepaid row with freight 0 and a
        // status other than empty or "Pending" shows the answered colour.
        VbColor c = NoColor;
        if (r.value(TavrinInvoiceCol::FreightTerms - 1).toString() == QLatin1String("Prepaid") &&
            ToDouble(r.value(TavrinInvoiceCol::Freight - 1).toString()) == 0)
            c = kPrepaidNoFreight;
        const QString status = r.value(TavrinInvoiceCol::TavrinStatus - 1).toString();
        if (!status.isEmpty() && status != kPending)
            c = kTavrinAnswered;
        if (r.value(TavrinInvoiceCol::ZORLCode - 1).toString().isEmpty())
            c = kNoZorlCode;
        return c;
    });
    finishGrid(g, {TavrinInvoiceCol::Total, TavrinInvoiceCol::Tax, TavrinInvoiceCol::Freight, TavrinInvoiceCol::Misc,
                   TavrinInvoiceCol::CCFee, TavrinInvoiceCol::MinOrderFee, TavrinInvoiceCol::Surcharge,
                   TavrinInvoiceCol::MaterialSurcharge});
    // The Result column still holds its empty value but is hidden from view.
    g.setColHidden(TavrinInvoiceCol::Result, true);
}

// One row per receipt-history line with no Tavrin export, with no grouping. Result shows the
// Tavrin export result when there is one, else "Pending" when TavrinReady is 1, else empty.
void LoadTavrinReceiptGrid(Db& db, Grid& g, TavrinScreen screen)
{
    startGrid(g, {"Transfer", "Vendor", "ZORL ID", "PO Number", "PO Date", "Receipt Date", "Auto ID", "Item",
                  "Received", "Price Each", "GL Code", "Result"});
    const QString date = db.dialect().dateOnly(QStringLiteral("r.ReceiptDate"));
    Query q = db.prepare(
        QStringLiteral("SELECT Vendor.Name, COALESCE(Vendor.ZORLID, ''), PurchaseOrder.ID, PurchaseOrder.PODate, "
                       "r.ReceiptDate, r.AutoIDField, r.ItemName, r.Received, r.PriceEach, "
                       "COALESCE(BOMItemCategory.GLCode, ''), CASE WHEN COALESCE(r.TavrinExportResult, '') <> '' THEN "
                       "r.TavrinExportResult WHEN r.TavrinReady = 1 THEN :pending ELSE '' END "
                       "FROM PurchaseOrderReceiptHistory r LEFT JOIN PurchaseOrder ON r.POID = PurchaseOrder.ID "
                       "LEFT JOIN Vendor ON PurchaseOrder.VendorID = Vendor.ID LEFT JOIN BOMItem ON r.ItemID = BOMItem.ID "
                       "LEFT JOIN BOMItemCategory ON BOMItem.CategoryID = BOMItemCategory.ID "
                       "WHERE (r.TavrinExport IS NULL OR r.TavrinExport = 0) AND ((COALESCE(r.QBID, '') = '' AND %1 < :cut) "
                       "OR %1 >= :cut)%2 ORDER BY Vendor.Name, r.ReceiptDate, PurchaseOrder.ID, r.AutoIDField")
            .arg(date, screen == TavrinScreen::TavrinSync
                           ? QStringLiteral(" AND COALESCE(Vendor.Name, '') <> '' AND Vendor.Name <> :mill")
                           : QString()));
    // :mill is bound only on the Tavrin sync screen, which is the only screen whose query contains
    // it.
    Params p = {{":cut", kTavrinCutOver}, {":pending", kPending}};
    if (screen == TavrinScreen::TavrinSync)
        p.emplace_back(":mill", kFrameMillVendor);
    q.bind(p).exec();
    addRows(q, g, {}, noColour);
    finishGrid(g, {});
}

// Cancels every edit that does not start in column 0.
void AllowOnlyTicks(Grid& g)
{
    g.setEditable(true);
    QObject::connect(&g, &Grid::BeforeEdit, &g, [](int, int col, bool& cancel) {
        if (col != 0)
            cancel = true;
    });
}

// Starts below the fixed header row. A grid without data rows is left as it is.
void SetAllTicks(Grid& g, bool on)
{
    const int last = g.Rows() - 1;
    for (int r = g.FixedRows(); r <= last; ++r)
        g.setTextMatrix(r, 0, on ? QStringLiteral("True") : QStringLiteral("False"));
}

bool IsTicked(const Grid& g, int row) { return CellReadsTrue(g.TextMatrix(row, 0)); }

} // namespace oe::sync
