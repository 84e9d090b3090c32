// Retailer unit labels: the customer groups the generated customers name,
// each with a ZPL unit-label template, two of them with a serial range of
// their own; and, for one in twenty orders of grouped customers, the EDI
// purchase order the outside translator writes (header, lines, description
// and attribute lines) with one retailer serial code per line.
#include "generator/Generator.h"

#include <QDateTime>

namespace oe::bench {

void GenerateRetailerLabels(Db& db)
{
    // A ZPL unit-label template whose #NAME# placeholders are stored as written, each line ending
    // in CR LF; the same text goes to every group.
    const QString label = QStringLiteral(
        "^XA^CI28^PW812^LL1218\r\n^FO40,40^A0N,40,40^FD#SKUMODEL#^FS\r\n^FO40,90^A0N,30,30^FD#SKUDESC#^FS\r\n"
        "^FO40,130^A0N,30,30^FD#SKUFABRIC# / #SKUCOLOR#^FS\r\n^FO40,170^A0N,30,30^FDPO #POANDLINE#^FS\r\n"
        "^FO40,210^A0N,30,30^FDSKU #SKUNUMBER#  VENDOR #VENDORCODE#^FS\r\n^FO40,250^A0N,24,24^FD#SKUDIM#^FS\r\n"
        "^FO40,320#PIECENUMBERBC#^FS\r\n^FO40,500^A0N,30,30^FD#PIECENUMBER#^FS\r\n"
        "^FO40,540^A0N,24,24^FDORDER #ORDERID#-#ORDERLINE#  SN #VELTRASERIAL#^FS\r\n^XZ\r\n");
    // A customer group and its own retailer serial range; a start and end of 0 give the group no
    // range.
    struct Group {
        const char* name;
        qint64 start, end;
    };
    // Four groups, two of them with ranges of their own; the two ranges do not overlap, and every
    // group's SNNext starts at 0.
    const Group groups[] = {{"Heartland Buying Group", 100000000, 199999999},
                            {"Coastal Retail Alliance", 0, 0},
                            {"Prairie Furniture Group", 300000000, 399999999},
                            {"Summit Dealers", 0, 0}};
    db.transact([&] {
        // One row per group, all with the same template and the same entry time. The customers'
        // group field is not set in this step.
        for (const Group& g : groups)
            db.exec(QStringLiteral("INSERT INTO CustomerGroupField (Name, LabelData, SNStart, SNEnd, SNNext, EnteredBy, "
                                   "EnteredDate) VALUES (:n, :l, :s, :e, 0, 'generator', :d)"),
                    {{":n", QString::fromLatin1(g.name)}, {":l", label}, {":s", g.start}, {":e", g.end},
                     {":d", QDateTime(QDate(2025, 1, 6), QTime(8, 0))}});
        // One EDI header for each order whose ID is a multiple of twenty and whose customer has a
        // group; order 40 gets PO number 'PO40'. With no grouped customers, no EDI rows of any
        // kind are made.
        db.exec(QStringLiteral("INSERT INTO EDI_HDR (OrderID, PartnerGroup, PONumber, VendorNumber, EnteredBy) SELECT o.ID, "
                               "'GEN', 'PO' || CAST(o.ID AS TEXT), 'V' || CAST(o.CustomerID AS TEXT), 'generator' FROM "
                               "Orders o JOIN Customer c ON o.CustomerID = c.ID WHERE c.CustomerGroupField IS NOT NULL AND "
                               "o.ID % 20 = 0 ORDER BY o.ID"));
        // One detail per line of each header's order, with POLineNumber the line's row as text.
        // Ordering by header and row makes the detail IDs follow that order.
        db.exec(QStringLiteral("INSERT INTO EDI_DET (HDRID, OrderID, Row, PartnerGroup, PONumber, POLineNumber, Qty, "
                               "VendorPartNumber, ConsumerPartNumber, EnteredBy) SELECT h.ID, oi.OrderID, oi.Row, 'GEN', "
                               "h.PONumber, CAST(oi.Row AS TEXT), oi.Quantity, 'VP-' || CAST(oi.ItemID AS TEXT), 'CP-' || "
                               "CAST(oi.ItemID AS TEXT), 'generator' FROM EDI_HDR h JOIN OrderItems oi ON oi.OrderID = "
                               "h.OrderID ORDER BY h.ID, oi.Row"));
        // Four description rows per detail, one statement for each text, so each detail's rows lie
        // apart in the table. The colour text quotes the detail's consumer part number.
        for (const char* line : {"'UPHOLSTERED SOFA'", "'COLOR: ' || d.ConsumerPartNumber", "'HEIGHT: 36 WIDTH: 88'",
                                 "'LENGTH: 40'"})
            db.exec(QStringLiteral("INSERT INTO EDI_DES (HDRID, DETID, OrderID, Row, PartnerGroup, PONumber, ProductDesc, "
                                   "EnteredBy) SELECT d.HDRID, d.ID, d.OrderID, d.Row, 'GEN', d.PONumber, %1, 'generator' "
                                   "FROM EDI_DET d ORDER BY d.ID")
                        .arg(QLatin1String(line)));
        // Two attribute rows per detail; the second carries the detail's vendor part number.
        for (const char* line : {"'FI ;WALNUT'", "'BD ;' || d.VendorPartNumber"})
            db.exec(QStringLiteral("INSERT INTO EDI_SLN (HDRID, DETID, OrderID, Row, PartnerGroup, PONumber, "
                                   "ProductAttributes, EnteredBy) SELECT d.HDRID, d.ID, d.OrderID, d.Row, 'GEN', d.PONumber, "
                                   "%1, 'generator' FROM EDI_DET d ORDER BY d.ID")
                        .arg(QLatin1String(line)));
        // The retailer serial code is 800000000 plus the detail ID, so it is unique per detail:
        // detail 17 gets '800000017'.
        db.exec(QStringLiteral("INSERT INTO EDI_RFI (HDRID, DETID, OrderID, Row, PartnerGroup, PONumber, RFCode, DoNotUse, "
                               "EnteredBy) SELECT d.HDRID, d.ID, d.OrderID, d.Row, 'GEN', d.PONumber, CAST(800000000 + d.ID "
                               "AS TEXT), 0, 'generator' FROM EDI_DET d ORDER BY d.ID"));
    });
}

} // namespace oe::bench
