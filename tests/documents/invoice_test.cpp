// The invoice and the packing slip: their rows, the payments text, the
// output rules and the rendered documents.
#include "DocumentFixture.h"

#include <QFile>

using namespace oe;
using namespace oe::documents;
using namespace oe::test;

namespace {
class InvoiceTest : public DocumentsTest {};
} // namespace

// The fixture's invoice covers two shipped lines of a three-line order and has no payments yet, so
// the payment sums must come back null rather than 0, while the load, bill-of-lading, card fee and
// EDI columns fall back to empty text or 0.
TEST_F(InvoiceTest, RowsCarryTheShipmentLinesAndNullPaymentSumsWithoutPayments)
{
    const report::Table t = InvoiceRows(db(), QString::number(invoice));
    ASSERT_EQ(t.rowCount(), 2);  // the two shipped lines, not the third order line
    EXPECT_EQ(t.value(0, "Row").toInt(), 1);
    EXPECT_EQ(t.value(1, "Row").toInt(), 2);
    // Row 2 shipped 3 of the 4 ordered, so a partial shipment shows both quantities side by side.
    EXPECT_EQ(t.value(1, "QtyShipped").toDouble(), 3);
    EXPECT_EQ(t.value(1, "QtyOrdered").toDouble(), 4);
    EXPECT_EQ(t.value(0, "SalesRep").toString(), "Rita Repp");
    EXPECT_EQ(t.value(0, "CategoryName").toString(), "Sofa");
    EXPECT_EQ(t.value(0, "CustomerTaxID").toString(), "TX-55");
    for (int r = 0; r < 2; ++r) {
        // The test checks isNull rather than 0, so the two sum columns must stay null while no
        // payment row exists.
        EXPECT_TRUE(t.value(r, "AmountPaid").isNull());
        EXPECT_TRUE(t.value(r, "AmountAdj").isNull());
        EXPECT_EQ(t.value(r, "LoadShipMethod").toString(), "");
        EXPECT_EQ(t.value(r, "BOLID").toLongLong(), 0);
        EXPECT_EQ(t.value(r, "CCFee").toDouble(), 0);
        EXPECT_EQ(t.value(r, "EDI_Invoice_Code").toString(), "");
    }
    // The customer's own SKU for the sofa, none for the chair.
    EXPECT_EQ(t.value(0, "CustomerItemSKU").toString(), "BAX-SOFA");
    EXPECT_EQ(t.value(1, "CustomerItemSKU").toString(), "");
    // With no payments, the payments text is the empty string.
    EXPECT_EQ(InvoicePaymentsText(db(), QString::number(invoice)), "");
}

// Two payments go in: a check of 1200.5 with reference 4411, and an adjustment of 25 with no
// reference. AmountPaid and AmountAdj are summed separately.
TEST_F(InvoiceTest, PaymentsTextAndSumsOfTwoPayments)
{
    addPayment(invoice, customer, QDateTime(QDate(2025, 3, 8), QTime(10, 0)), 1200.5, 0, "Check", "4411");
    addPayment(invoice, customer, QDateTime(QDate(2025, 3, 9), QTime(10, 0)), 0, 25, "Adj", QString());
    const report::Table t = InvoiceRows(db(), QString::number(invoice));
    EXPECT_DOUBLE_EQ(t.value(0, "AmountPaid").toDouble(), 1200.5);
    EXPECT_DOUBLE_EQ(t.value(0, "AmountAdj").toDouble(), 25);
    // There is one "method:reference $amount" entry per payment, each ending in CRLF. The amount
    // is the paid column, so the adjustment reads "Adj: $0.00", with an empty reference after the
    // colon.
    EXPECT_EQ(InvoicePaymentsText(db(), QString::number(invoice)), "Check:4411 $1,200.50\r\nAdj: $0.00\r\n");
}

TEST_F(InvoiceTest, LoadAndBillOfLadingOfTheLines)
{
    const qint64 load = insert("Loads", {{"ShipMethod", "XPO"}});
    db().exec("UPDATE Shipment SET LoadID = :l WHERE ID = :s", {{":l", load}, {":s", shipment}});
    const qint64 bol = insert("BOL", {{"Deleted", 0}});
    const qint64 deleted = insert("BOL", {{"Deleted", 1}});
    // This detail's Deleted flag is NULL, and row 1 still gets this bill of lading, so a null flag
    // counts as not deleted.
    insert("BOLDetail", {{"BOLID", bol}, {"ShipmentID", shipment}, {"OrderID", order}, {"OrderRow", 1}, {"Deleted", QVariant()}});
    // This detail is not flagged, but its bill of lading is, so row 2 gets no BOLID.
    insert("BOLDetail", {{"BOLID", deleted}, {"ShipmentID", shipment}, {"OrderID", order}, {"OrderRow", 2}, {"Deleted", 0}});
    const report::Table t = InvoiceRows(db(), QString::number(invoice));
    ASSERT_EQ(t.rowCount(), 2);
    EXPECT_EQ(t.value(0, "LoadShipMethod").toString(), "XPO");
    EXPECT_EQ(t.value(0, "BOLID").toLongLong(), bol);
    EXPECT_EQ(t.value(1, "BOLID").toLongLong(), 0);  // its bill of lading is deleted
}

// The boolean after the id asks for a preview, the int is the copy count and the last boolean asks
// for a PDF export. Export wins over preview, and preview wins over printing.
TEST_F(InvoiceTest, OutputFollowsExportThenPreviewThenPositiveCopies)
{
    const QString id = QString::number(invoice);
    // With no preview, a copy count of 0 or below prints nothing and returns an empty path.
    EXPECT_EQ(PrintInvoice(db(), id, false, 0, false), "");
    EXPECT_EQ(PrintInvoice(db(), id, false, -1, false), "");
    EXPECT_TRUE(host_->printed.empty());
    // Two copies give a single print call to the host, carrying the report name and the count 2.
    PrintInvoice(db(), id, false, 2, false);
    ASSERT_EQ(host_->printed.size(), 1u);
    EXPECT_EQ(host_->printed[0], std::make_pair(QString("crptInvoiceReport"), 2));
    EXPECT_EQ(host_->depth, 0);

    PrintInvoice(db(), id, true, 0, false);
    ASSERT_TRUE(shown());
    EXPECT_EQ(text("txtFooter"), "Thank you for your order.");
    // In the preview, the company address box is one line whose parts are joined with " - ".
    EXPECT_EQ(text("txtCompanyAddress"),
              "400 Mill Road, Tupelo, MS  38801 - P: 662-555-0100 - F: 662-555-0101 - www.hollis.example - office@hollis.example");

    // Exporting writes Invoice_<id>.pdf into dir_ and hands it to the host's viewer once. The
    // printed count stays at 1, so the export printed nothing.
    const QString path = PrintInvoice(db(), id, true, 1, true);
    EXPECT_EQ(path, QDir(dir_.path()).filePath("Invoice_" + id + ".pdf"));
    EXPECT_TRUE(QFile::exists(path));
    EXPECT_EQ(host_->viewed.size(), 1u);
    EXPECT_EQ(host_->printed.size(), 1u);
}

TEST_F(InvoiceTest, PdfShowsTheInvoice)
{
    addPayment(invoice, customer, QDateTime(QDate(2025, 3, 8), QTime(10, 0)), 1000, 0, "Check", "4411");
    const QString pdf = PdfText(PrintInvoice(db(), QString::number(invoice), false, 1, true));
    // $1,549.00 is the $2,549.00 total less the $1,000 check, so the balance is printed after the
    // payment.
    for (const char* s : {"INVOICE", "Baxter Home", "Harbor Sofa", "Swivel chair", "BAX-SOFA", "PO-77", "Rita Repp", "1,799.00",
                          "Check:4411 $1,000.00", "$2,549.00", "$1,549.00", "Thank you for your order."})
        EXPECT_TRUE(pdf.contains(s)) << s;
}

// A non-numeric id throws Failure before the host is touched, so depth stays 0. An unknown numeric
// id still renders the layout, with zero rows and the company fields filled.
TEST_F(InvoiceTest, AnIdThatIsNoNumberIsRefusedAndAMissingOneGivesAnEmptyDocument)
{
    EXPECT_THROW(PrintInvoice(db(), "1 OR 1=1", true, 1, false), Failure);
    EXPECT_THROW(PrintPackingSlip(db(), "", true, 1, false), Failure);
    EXPECT_EQ(host_->depth, 0);
    PrintInvoice(db(), "999999", true, 1, false);
    ASSERT_TRUE(shown());
    EXPECT_EQ(shown()->rows().rowCount(), 0);
    EXPECT_FALSE(text("txtCompanyAddress").isEmpty());
}

TEST_F(InvoiceTest, PackingSlip)
{
    const report::Table t = PackingSlipRows(db(), QString::number(shipment));
    ASSERT_EQ(t.rowCount(), 2);
    EXPECT_EQ(t.value(0, "CustomerSKU").toString(), "RP-S");
    EXPECT_EQ(t.value(1, "CustomerSKU").toString(), "");  // no reorder point
    // The catalogue weight of row 0 is read back as 120.
    EXPECT_DOUBLE_EQ(t.value(0, "CatWeight").toDouble(), 120);

    // As with the invoice, zero copies and no preview print nothing and return an empty path.
    EXPECT_EQ(PrintPackingSlip(db(), QString::number(shipment), false, 0, false), "");
    EXPECT_TRUE(host_->printed.empty());
    PrintPackingSlip(db(), QString::number(shipment), true, 1, false);
    EXPECT_EQ(text("txtFooter"), "Inspect every piece on delivery.");
    // Unlike the invoice's single address line, the packing slip puts the company name, city,
    // phone and fax in separate boxes.
    EXPECT_EQ(text("txtCompanyName"), "Hollis Upholstery");
    EXPECT_EQ(text("txtCompanyCity"), "Tupelo, MS  38801");
    EXPECT_EQ(text("txtCompanyPhone"), "P: 662-555-0100");
    EXPECT_EQ(text("txtCompanyFax"), "F: 662-555-0101");
    // The export is named PackingSlip_<shipment id>.pdf and sits in the same directory as the
    // invoice export.
    const QString path = PrintPackingSlip(db(), QString::number(shipment), false, 1, true);
    EXPECT_EQ(path, QDir(dir_.path()).filePath("PackingSlip_" + QString::number(shipment) + ".pdf"));
    const QString pdf = PdfText(path);
    for (const char* s : {"PACKING SLIP", "Harbor Sofa", "Cove Chair", "Best Freight", "Inspect every piece on delivery.", "Pieces:"})
        EXPECT_TRUE(pdf.contains(s)) << s;
    EXPECT_FALSE(pdf.contains("899.50"));  // no prices on a packing slip
}
