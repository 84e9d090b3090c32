#pragma once
// Retailer unit labels of the shipment screens: some retailers (customer
// groups with a label template in CustomerGroupField.LabelData) want their
// own label on every unit they receive. The template is ZPL with tokens
// (#SKUMODEL# ... #VELTRASERIAL#) filled either from the unit and its sales
// order (the plain label) or from the EDI purchase-order line of a unit that
// was given a retailer serial. The carton piece number is an SSCC with its
// check digit, or a short serial for partners that ship by serial.
#include "db/Database.h"
#include "documents/Labels.h"
#include "shipping/UnitScan.h"

#include <QString>
#include <optional>

namespace oe::shipping {

// The answers of a marked scan whose retailer label went out.
enum : qint16 {
    ScanLabelPrinted = 8,          // accepted, and the unit's label printed
    ScanCompleteLabelPrinted = 9,  // accepted, the order complete, and the label printed
};

// The customer-label set-up of a loaded order.
struct CustomerLabelSetup {
    qint64 GroupID = 0;  // 0: the customer's group has no row
    QString LabelData;   // the template; empty when none
    qint64 SNStart = 0, SNEnd = 0, SNNext = 0;  // the range, for EDI orders only
    bool OrderHasRFICodes = false;
    // What a marked scan needs of it.
    RetailerLabels Retailer() const;
};
// The group of the customer and the order's EDI_RFI codes; orderSource
// "EDI" takes the group's serial range.
CustomerLabelSetup ReadCustomerLabels(Db& db, qint64 customerId, const QString& orderSource, qint64 orderId);

// The piece number of a unit: "00" and the ID padded to 8 digits when the
// partner's documents ask for "AsnSer"; otherwise "00", "0", the company
// prefix, the ID padded to 9 digits and the GS1 check digit.
QString PieceNumber(const QString& unitId, const QString& docsRequired);

// The tokens of the template with the plain label's values, and with the
// retailer-serial label's values, in the order they are replaced.
LabelValues PlainUnitLabelValues(Db& db, qint64 unitId, bool* found = nullptr, QString* orderMark = nullptr,
                                 bool* orderFound = nullptr);
// Nothing when the unit has no EDI line with its header.
std::optional<LabelValues> RetailerUnitLabelValues(Db& db, qint64 unitId, qint64* ediOrderId = nullptr);
// The template filled, the piece number's barcode command kept as a
// command while every value is made safe.
QString FillUnitLabel(const QString& labelTemplate, const LabelValues& values);

// The template of the order's customer group; empty when none.
QString OrderLabelTemplate(Db& db, qint64 orderId);

// Sends a filled label to the chosen printer: an empty printer name gives
// "You must select a Printer." and nothing is sent. True when the printer
// took the job.
bool SendUnitLabel(const QString& text, const QString& printer);

// A marked scan, then the label it is due (the plain label, or the
// retailer-serial label of the unit) sent to the printer. Accepted answers
// become 8 and 9 only when the printer took the label.
UnitScanOutcome ScanUnitWithLabel(Db& db, const UnitScanInput& in, const QString& labelTemplate, const QString& printer);

// What the reprint of a unit's label comes to: the unit missing, a retailer
// serial without its EDI data, a plain label without an order (nothing to
// print, nothing said), or the label text.
struct ReprintLabel {
    enum Kind { NotFound, NoCustomerSN, Nothing, Label } kind = NotFound;
    QString text;
};
// The serial as typed or scanned: every "SN" is taken out first.
ReprintLabel ReprintLabelText(Db& db, const QString& serial);

} // namespace oe::shipping
