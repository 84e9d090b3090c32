#pragma once
// The run the business documents share: the report frame's run, with the
// output rules of the documents (a PDF path answered, and prints that
// happen only for a positive number of copies where a document says so).
#include "reports/ReportFrame.h"

namespace oe::documents {

// Permission (when the run names one), hourglass, the report built over
// the rows, then the output. Answers the PDF path when one was exported.
QString RunDocument(Db& db, const reports::ReportRun& run, const reports::RowSource& rows,
                    bool printsPositiveCopiesOnly = false);

// The output of the trailing parameters.
report::Output DocumentOutput(bool preview, int copies, bool exportPdf = false, bool promptPrinter = false);

// The company texts of the documents that print the company block one
// composition per text element: name, street, city line, phone, fax,
// website, e-mail.
reports::Texts CompanyBlockTexts();

// Joins an order line (OrderItems) of a customer (Customer) to the
// customer's own SKU of it (ItemBasePrice).
extern const char* const kCustomerSkuJoin;

// A shipment's lines: from Shipment through its order (Orders) and sales
// rep ("User"), its lines (ShipmentItems) with their order lines
// (OrderItems), ship-from location (Location), styles (Item) and their
// categories (ItemCategory), to its invoice (Invoice).
extern const char* const kShipmentLineJoins;

// The output of a document that can be exported: the trailing parameters,
// and the PDF named for the document and its ID when it is exported.
void SetDocumentOutput(reports::ReportRun& run, const report::Output& out, report::PdfDocument doc, const QString& id,
                       const QString& folder = {});

} // namespace oe::documents
