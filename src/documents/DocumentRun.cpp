/*
 * Runs one business document and supplies the pieces the document procedures share: a permission
 * check, report build and delivery, output settings from trailing parameters, the company block
 * texts, two SQL join fragments, the PDF path of an export and the parsing of text IDs.
 * SetDocumentOutput fills the run's output and PDF path, which RunDocument then reads.
 */
#include "documents/DocumentRun.h"

#include "documents/BusinessDocuments.h"
#include "report/Runner.h"

namespace oe::documents {

using namespace report;

QString RunDocument(Db& db, const reports::ReportRun& run, const reports::RowSource& rows, bool printsPositiveCopiesOnly)
{
    // A refused permission returns the empty text before anything is built; a run that names no
    // permission skips the check.
    if (!run.permission.isEmpty() && !ReportPermission(db, run.permission))
        return {};
    Busy busy;
    auto report = reports::BuildReport(db, run, rows);
    const Output& out = run.output;
    // The copies test comes after the build, so with printsPositiveCopiesOnly set, copies 0 and
    // neither preview nor PDF export, the report is built but never delivered and the empty text
    // returns.
    if (printsPositiveCopiesOnly && !out.exportPdf && !out.preview && out.copies <= 0)
        return {};
    return Deliver(report, out, run.pdfPath);
}

Output DocumentOutput(bool preview, int copies, bool exportPdf, bool promptPrinter)
{
    Output o;
    o.preview = preview;
    o.copies = copies;
    o.exportPdf = exportPdf;
    o.promptPrinter = promptPrinter;
    return o;
}

reports::Texts CompanyBlockTexts()
{
    return {{"txtCompanyName", CompanyText(Composition::Name)},
            {"txtCompanyStreet", CompanyText(Composition::Street)},
            {"txtCompanyCity", CompanyText(Composition::CityLine)},
            {"txtCompanyPhone", CompanyText(Composition::Phone)},
            {"txtCompanyFax", CompanyText(Composition::Fax)},
            {"txtCompanyWebsite", CompanyText(Composition::Website)},
            {"txtCompanyEmail", CompanyText(Composition::Email)}};
}

const char* const kCustomerSkuJoin =
    " LEFT JOIN ItemBasePrice ON OrderItems.ItemID = ItemBasePrice.StyleID AND OrderItems.Size1ID = ItemBasePrice.BodyFabricID"
    " AND OrderItems.Size2ID = ItemBasePrice.PillowFabricID AND OrderItems.ColorID = ItemBasePrice.MiscID"
    " AND Customer.ID = ItemBasePrice.CustomerID";

const char* const kShipmentLineJoins =
    " FROM Shipment LEFT JOIN Orders ON Shipment.OrderID = Orders.ID"
    " LEFT JOIN \"User\" ON Orders.SalesRepID = \"User\".ID"
    " LEFT JOIN ShipmentItems ON Shipment.ID = ShipmentItems.ShipmentID"
    " LEFT JOIN OrderItems ON ShipmentItems.OrderID = OrderItems.OrderID AND ShipmentItems.Row = OrderItems.Row"
    " LEFT JOIN Location ON Shipment.LocationID = Location.ID"
    " LEFT JOIN Item ON ShipmentItems.ItemID = Item.ID"
    " LEFT JOIN ItemCategory ON Item.CategoryID = ItemCategory.ID"
    " LEFT JOIN Invoice ON Shipment.ID = Invoice.ShipmentID";

void SetDocumentOutput(reports::ReportRun& run, const Output& out, PdfDocument doc, const QString& id, const QString& folder)
{
    run.output = out;
    // The PDF is named from the ID as parsed, so " 42" names it 42, and a text that is no number
    // throws here.
    if (out.exportPdf)
        run.pdfPath = DocumentPDFName(doc, QString::number(DocumentId(id)), folder);
}

qint64 DocumentId(const QString& arg)
{
    bool ok = false;
    const qint64 id = arg.trimmed().toLongLong(&ok);
    if (!ok)
        throw Failure(QStringLiteral("\"%1\" is not an ID.").arg(arg));
    return id;
}

QList<qint64> DocumentIdList(const QString& arg)
{
    QList<qint64> ids;
    // split keeps empty pieces, so "101,,105", a trailing comma or the empty text throws at the
    // empty piece; " 102" passes because each piece is trimmed.
    for (const QString& part : arg.split(QLatin1Char(',')))
        ids << DocumentId(part);
    return ids;
}

} // namespace oe::documents
