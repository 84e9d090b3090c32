/*
 * Prints serial labels for finished units and writes their ItemSN rows. PrintUnitLabel works on a
 * copy of the station state inside one transaction: it may reserve a warehouse zone, then inserts
 * the unit, raises the schedule item's print count and fills a stored label template. Only after
 * that transaction returns does it write the state back, send the label raw to the printer and log
 * the "Print" event in a second transaction. PrintPanelSerialLabel does the same for a navigator
 * panel unit, without schedule or count, using a template or PanelFixedLabel's layout. The fixed
 * labels are built directly from the field and code39 helpers.
 */
#include "production/UnitLabels.h"

#include "app/MainMod.h"
#include "documents/LabelFormats.h"
#include "documents/Labels.h"
#include "production/SerialBarcode.h"
#include "production/WarehouseZones.h"
#include "runtime/Clock.h"
#include "runtime/Format.h"
#include "runtime/SharedProcs.h"

namespace oe::eol {

namespace {

// A box's number as a column value: NULL for an empty box.
QVariant idOf(const QString& box)
{
    if (box.isEmpty())
        return QVariant(QMetaType::fromType<qint64>());
    return qint64(ToDouble(box));
}

QVariant textOf(const QString& box)
{
    // A null string becomes an empty one, so the text column gets '' rather than NULL; a non-null
    // empty string passes through as it is.
    return box.isNull() ? QStringLiteral("") : box;
}

QString shortDate(const QDate& d)
{
    // Unit labels and samples print their dates through this one format, so they match.
    return Format(d, QStringLiteral("Short Date"));
}

// One text field: "^FO" x,y, font 0 at height and width, the data.
QString field(const char* at, int height, int width, const QString& data)
{
    // Example: field("050,120", 50, 50, "X") gives "^FO050,120^A0N,50,50^FDX^FS". The data is
    // appended as given; callers that print typed-in text wrap it in ZplValue first.
    return QStringLiteral("^FO%1^A0N,%2,%3^FD").arg(QLatin1String(at)).arg(height).arg(width) + data +
           QStringLiteral("^FS");
}
// A Code 39 barcode without check digit or printed line.
QString code39(const char* at, const QString& data)
{
    // Every barcode in this file uses these same settings, so the samples and the real labels
    // print alike.
    return QStringLiteral("^FO%1^BY3,3.0,100^B3N,N,140,N,N^FD").arg(QLatin1String(at)) + data + QStringLiteral("^FS");
}

// Writes the unit row; answers its ID.
qint64 insertUnit(Db& db, const std::vector<std::pair<const char*, QVariant>>& columns)
{
    // Each column name also serves as its placeholder, so {"SKU", ...}, {"LineName", ...} becomes
    // "INSERT INTO ItemSN (SKU, LineName) VALUES (:SKU, :LineName)"; names must be plain
    // identifiers, and the vector's order is the column order.
    QStringList names, marks;
    Params params;
    for (const auto& [name, value] : columns) {
        names << QString::fromLatin1(name);
        marks << QStringLiteral(":") + QString::fromLatin1(name);
        // marks.back() is the mark just appended, so each value is bound to its own column.
        params.push_back({marks.back(), value});
    }
    // The ID answered here is the unit's serial number: SerialText pads it for the label.
    return db.insert(QStringLiteral("INSERT INTO ItemSN (%1) VALUES (%2)").arg(names.join(QStringLiteral(", ")),
                                                                             marks.join(QStringLiteral(", "))),
                     params);
}

} // namespace

QString CustomerNameBlock(const QString& name)
{
    // Centres by character count, with 38 characters as the full width. Half the spare characters
    // become the lead, and 19 spare maps to 350 past 30. Example: 18 characters give (38 - 18) / 2
    // = 10, and 10 / 19 * 350 + 30 ≈ 214.2, so x is "214". At exactly 38 characters x is "30". A
    // name of 40 or more characters makes n negative, and x falls back to "030".
    const qint64 n = CInt((38.0 - double(name.size())) / 2.0);
    const QString x = n < 0 ? QStringLiteral("030") : QString::number(CInt(double(n) / 19.0 * 350.0 + 30.0));
    return QStringLiteral("^FO020,530^GB750,70,5,,5^FS^FO") + x + QStringLiteral(",550^A0N,40,35^FD") + name +
           QStringLiteral("^FS");
}

UnitLabelOutcome PrintUnitLabel(Db& db, StationState& s, Variant variant)
{
    UnitLabelOutcome out;
    // With no schedule item or style loaded, nothing is written or printed and created stays
    // false.
    if (s.txtScheduleItemID.isEmpty() || s.txtStyle.isEmpty())
        return out;
    // Decided once from the caller's state, before the transaction. It controls both the zone
    // reservation and the load columns.
    const bool onLoad = ToDouble(s.txtLoadID) != 0;
    // Read once; the same value keys the SIID column, the count update and the count read-back.
    const QVariant scheduleItem = idOf(s.txtScheduleItemID);
    StationState n;
    db.transact([&] {
        // Each run of the body starts from a fresh outcome and a fresh copy of the caller's state,
        // so if transact runs it again nothing from an earlier run carries over; s itself is not
        // touched until the end.
        out = UnitLabelOutcome();
        n = s;
        // Only the zoned station reserves a zone, and only for a unit on a load. An empty plant
        // box passes nullopt, which is answered with noNeed.
        if (variant == Variant::Zoned && onLoad) {
            const ZoneAnswer z = AssignLoadWarehouseZone(
                db, qint64(ToDouble(n.txtLoadID)),
                n.txtPlantID.isEmpty() ? std::nullopt : std::optional<qint64>(qint64(ToDouble(n.txtPlantID))),
                ToDouble(n.txtSeats));
            // When the load needs no more room, the label shows "TBD" and zone "0" is stored.
            // Otherwise the zone's name and ID are used, which are "UNKNOWN" and 0 when no zone
            // was free.
            n.txtLoadWarehouseLocation = z.noNeed ? QStringLiteral("TBD") : z.name;
            n.txtWarehouseZoneID = z.noNeed ? QStringLiteral("0") : QString::number(z.zoneId);
        }
        const QDateTime now = Clock::now();
        // Columns every unit gets; ScheduleDate keeps only the date part of the parsed box text.
        std::vector<std::pair<const char*, QVariant>> c = {
            {"StyleID", idOf(n.txtItemID)},
            {"StyleName", textOf(n.txtStyle)},
            {"Description", textOf(n.txtDesc)},
            {"SKU", textOf(n.txtSKU)},
            {"CategoryID", idOf(n.txtCategoryID)},
            {"CategoryName", textOf(n.txtCategory)},
            {"BodyFabricID", idOf(n.txtBodyFabricID)},
            {"BodyFabricName", textOf(n.txtBodyFabric)},
            {"PillowFabricID", idOf(n.txtPillowFabricID)},
            {"PillowFabricName", textOf(n.txtPillowFabric)},
            {"MiscID", idOf(n.txtMiscID)},
            {"MiscName", textOf(n.txtMisc)},
            {"ScheduleID", idOf(n.txtScheduleID)},
            {"ScheduleDate", ParseDateText(n.txtScheduleDate).date()},
            {"SIID", scheduleItem},
            {"LineName", textOf(n.txtLine)},
            {"PrintedDate", now},
            {"PrintedBy", MainMod::CurrentUserName},
        };
        // Order columns are written only when a customer is loaded; otherwise they are left out of
        // the INSERT.
        if (!n.txtCustomerID.isEmpty()) {
            c.push_back({"OrderID", idOf(n.txtOrderID)});
            c.push_back({"OrderRow", idOf(n.txtOrderRow)});
            c.push_back({"CustomerID", idOf(n.txtCustomerID)});
            c.push_back({"CustomerName", textOf(n.txtCustomer)});
            c.push_back({"OrderNumber", textOf(n.txtOrderNo)});
        }
        // Only the classic station writes ShortLabel.
        if (variant == Variant::Classic)
            c.push_back({"ShortLabel", n.chkShortLabel ? 1 : 0});
        // Load columns go in only for a unit on a load. The zone column is added only for the
        // zoned station, under the same two conditions that set txtWarehouseZoneID above.
        if (onLoad) {
            c.push_back({"LoadID", qint64(ToDouble(n.txtLoadID))});
            c.push_back({"LoadItemID", qint64(ToDouble(n.txtLoadItemID))});
            c.push_back({"LoadWarehouseLocation", textOf(n.txtLoadWarehouseLocation)});
            if (variant == Variant::Zoned)
                c.push_back({"LoadWarehouseZoneID", qint64(ToDouble(n.txtWarehouseZoneID))});
        }
        out.unitId = insertUnit(db, c);
        // The increment is done in SQL, so a NULL count becomes 1. It runs in the same transaction
        // as the unit row, so units and count commit together.
        db.exec(QStringLiteral("UPDATE ScheduleItems SET QtyPrinted = COALESCE(QtyPrinted, 0) + 1 WHERE ID = :id"),
                {{":id", scheduleItem}});
        QString note;
        // The count is read back after the update, so the station shows the stored figure,
        // including any other prints of this item.
        const auto r = db.one(QStringLiteral("SELECT COALESCE(QtyPrinted, 0), Notes FROM ScheduleItems WHERE ID = :id"),
                              {{":id", scheduleItem}});
        // If no row is found for the ID, "0" is shown.
        n.txtQtyPrint = r ? CStr(r->value(0)) : QStringLiteral("0");
        // A note starting with "(Item edited", in any case, is left off the label; any other note
        // is added to the SKU line after a space.
        if (r && !r->value(1).toString().startsWith(QLatin1String("(Item edited"), Qt::CaseInsensitive))
            note = r->value(1).toString();

        // The classic station picks its format by the short-label box, the zoned station by the
        // Prop 65 box; either way it is a stored format looked up by name.
        const QString name = variant == Variant::Classic
                                 ? (n.chkShortLabel ? QStringLiteral("EOL Ticket - Short") : QStringLiteral("EOL Ticket"))
                                 : (n.chkPrintProp65 ? QStringLiteral("EOL Ticket - New (w/Prop65)")
                                                     : QStringLiteral("EOL Ticket - New"));
        // #SchedDate# prints today's date, not the schedule date. #SN# is the padded ID of the row
        // just inserted, so the label can only be filled after the insert.
        LabelValues v = {{"#StyleName#", n.txtStyle},
                         {"#CategoryName#", n.txtCategory},
                         {"#BodyFabric#", n.txtBodyFabric},
                         {"#PillowFabric#", n.txtPillowFabric},
                         {"#Misc#", n.txtMisc},
                         {"#SKU#", n.txtSKU + QLatin1Char(' ') + note},
                         {"#LineNo#", n.txtLine},
                         {"#SchedDate#", shortDate(Clock::today())},
                         {"#Inspector#", n.InspectorName},
                         {"#SN#", SerialText(out.unitId)}};
        // Upper-cased once: the classic label uses it for the boxed name, the zoned label for
        // #Customer#.
        const QString customer = n.txtCustomer.toUpper();
        // Classic templates get the load fields only for a unit on a load. Zoned templates always
        // get the full set, with load and customer fields empty when there are none.
        if (variant == Variant::Classic) {
            if (onLoad) {
                v.push_back({"#Load#", n.txtLoadID});
                v.push_back({"#LoadWarehouse#", n.txtLoadWarehouseLocation});
            }
            v.push_back({"#UPC#", n.txtUPC});
        } else {
            v.insert(v.end(), {{"#UPC#", n.txtUPC},
                               {"#Load#", n.txtLoadID},
                               {"#LoadWarehouse#", n.txtLoadWarehouseLocation},
                               {"#Plant#", n.txtPlantTicketPlant},
                               {"#CustomerOrder#", n.txtOrderNo},
                               {"#Customer#", customer},
                               {"#CustomerAdd1#", n.txtCustomerAdd1},
                               {"#CustomerAdd2#", n.txtCustomerAdd2},
                               {"#CustomerAdd3#", n.txtCustomerAdd3}});
        }
        // If no format is found by that name, an empty template is filled.
        out.label = FillLabelTemplate(LabelFormatDataByName(db, name).value_or(QString()), v);
        if (variant == Variant::Classic) {
            // #Customer# is not among the classic values. It is replaced here by the boxed name,
            // and only when there is a customer and the station's box asks for it.
            if (!customer.isEmpty() && n.chkPrintNameOnTicket)
                out.label.replace(QStringLiteral("#Customer#"), CustomerNameBlock(ZplValue(customer)));
            // A plant ticket adds a second label, its own ^XA…^XZ block, after the first, with the
            // plant and the ticket in large text.
            if (!n.txtPlantTicketPlant.isEmpty() || !n.txtPlantTicket.isEmpty())
                out.label += QStringLiteral("^XA") + field("050,120", 50, 50, ZplValue(n.txtPlantTicketPlant)) +
                             field("050,320", 50, 50, ZplValue(n.txtPlantTicket)) + QStringLiteral("^XZ");
        }
    });
    // The caller's state takes the new count, location and zone only after the transaction has
    // returned.
    s = n;
    // Set whether or not the printer then takes the label, because the unit row has already been
    // written.
    out.created = true;
    // Printing runs outside the transaction, so the zone locks taken above are not held while the
    // printer answers; the result goes into printed.
    out.printed = RawPrintToLabelPrinter(out.label);
    // The event is logged in its own transaction from the updated state, fields joined by " | ".
    // The list is cleared first in case the body runs more than once.
    db.transact([&] {
        out.events.clear();
        out.events.push_back(LogEndOfLineEvent(
            db, QStringLiteral("Print"),
            QStringList{QString::number(out.unitId), s.txtStyle, s.txtBodyFabric, s.txtPillowFabric, s.txtMisc,
                        s.txtScheduleID, s.txtScheduleItemID, s.txtLine, s.txtCustomer, s.txtOrderNo, s.txtOrderID,
                        s.txtOrderRow}
                .join(QStringLiteral(" | "))));
    });
    return out;
}

// ---- Fixed labels

QString CommandCardLabel()
{
    // A single label: the Code 39 barcode of the word PRINT, with the word in text below it.
    return QStringLiteral("^XA") + code39("220,200", QStringLiteral("PRINT")) +
           field("350,350", 25, 25, QStringLiteral("PRINT")) + QStringLiteral("^XZ");
}

namespace {
// Serial and line text shared by the sample labels.
const QString kSampleSerial = QStringLiteral("0000000000");
const QString kSampleLine = QStringLiteral("Line X");
} // namespace

QString SampleLabel(const QDate& today)
{
    const QString date = shortDate(today);
    const QString customer = QStringLiteral("CUSTOMER NAME");
    // The sample is two labels in one string: a "SEAT TICKET" with captions and a barcode,
    // followed by a label with a stored logo and the boxed customer name.
    QString first = QStringLiteral("^XA") + field("180,020", 80, 80, QStringLiteral("SEAT TICKET"));
    const std::pair<const char*, const char*> rows[] = {
        {"Style:", "Style Name"}, {"Category:", "Category"}, {"Body Fabric:", "Body Fabric"},
        {"Pillow Fabric:", "Pillow Fabric"}, {"Misc:", "Misc"}, {"SKU:", "SKU"}};
    // rows, captionAt and valueAt are read together by index, so each must keep six entries in the
    // same order.
    const char* captionAt[] = {"050,100", "050,140", "050,180", "050,220", "050,260", "050,300"};
    const char* valueAt[] = {"200,100", "200,135", "200,175", "200,215", "200,255", "200,295"};
    for (int i = 0; i < 6; ++i)
        first += field(captionAt[i], 20, 20, QString::fromLatin1(rows[i].first)) +
                 field(valueAt[i], 35, 30, QString::fromLatin1(rows[i].second));
    // The barcode carries "SN" plus the serial, the form ReadSerialBarcode accepts, and the plain
    // serial is printed below it.
    first += field("050,340", 20, 20, QStringLiteral("Production:")) +
             field("200,335", 35, 30, kSampleLine + QStringLiteral(" - ") + date) +
             field("050,380", 20, 20, QStringLiteral("Inspected By:")) +
             field("200,375", 35, 30, QStringLiteral("LastName")) +
             code39("050,420", QStringLiteral("SN") + kSampleSerial) + field("350,525", 25, 25, kSampleSerial) +
             QStringLiteral("^XZ");
    // The second label ends with CustomerNameBlock, so the sample shows the boxed name in the same
    // place as real classic labels.
    const QString second =
        QStringLiteral("^XA^FO010,010^XGE:logo1.GRF,1,1{^FS") + field("350,020", 80, 80, QStringLiteral("Style Name")) +
        field("350,090", 50, 50, QStringLiteral("Category")) + field("010,150", 20, 20, QStringLiteral("Body Fabric")) +
        field("010,175", 35, 30, QStringLiteral("Body Fabric")) +
        field("010,210", 20, 20, QStringLiteral("Pillow Fabric")) +
        field("010,235", 35, 30, QStringLiteral("Pillow Fabric")) + field("010,270", 20, 20, QStringLiteral("Misc")) +
        field("010,295", 35, 30, QStringLiteral("Misc")) + field("350,270", 20, 20, QStringLiteral("SKU")) +
        field("350,295", 35, 30, QStringLiteral("SKU")) +
        field("600,330", 20, 20, date + QStringLiteral(" - ") + kSampleLine) +
        code39("050,355", QStringLiteral("SN") + kSampleSerial) + field("350,500", 25, 25, kSampleSerial) +
        CustomerNameBlock(customer) + QStringLiteral("^XZ");
    return first + second;
}

QString SampleVCLabel(const QDate& today)
{
    const QString date = shortDate(today);
    // Uses the same positions and sizes as the short layout in PanelFixedLabel: style and category
    // large, then date and line, then barcode and serial.
    return QStringLiteral("^XA") + field("050,020", 120, 120, QStringLiteral("Style Name")) +
           field("050,200", 50, 50, QStringLiteral("Category")) +
           field("600,330", 20, 20, date + QStringLiteral(" - ") + kSampleLine) +
           code39("050,355", QStringLiteral("SN") + kSampleSerial) + field("350,500", 25, 25, kSampleSerial) +
           QStringLiteral("^XZ");
}

// ---- Serial labels from the schedule navigator

QString PanelFixedLabel(const PanelUnit& in, const QString& category, const QString& serial, const QString& dateText)
{
    // Every stored text goes through ZplValue before it is placed; only fixed captions and the
    // serial go in as given.
    const auto z = [](const QString& v) { return ZplValue(v); };
    QString t = QStringLiteral("^XA");
    // Short labels carry only style and category, in large type. The full layout adds the fabric
    // and misc captions, plus SKU when one is set.
    if (in.shortLabel) {
        t += field("050,020", 120, 120, z(in.style)) + field("050,200", 50, 50, z(category));
    } else {
        t += field("010,020", 80, 80, z(in.style)) + field("010,090", 50, 50, z(category)) +
             field("010,150", 20, 20, QStringLiteral("Body Fabric")) + field("010,175", 35, 30, z(in.bodyFabric)) +
             field("010,210", 20, 20, QStringLiteral("Pillow Fabric")) + field("010,235", 35, 30, z(in.pillowFabric)) +
             field("010,270", 20, 20, QStringLiteral("Misc")) + field("010,295", 35, 30, z(in.misc));
        if (!in.sku.isEmpty())
            t += field("350,270", 20, 20, QStringLiteral("SKU")) + field("350,295", 35, 30, z(in.sku));
    }
    // Date and line are passed through ZplValue together as one text, with the date first.
    return t + field("600,330", 20, 20, z(dateText + QStringLiteral(" - ") + in.line)) +
           code39("050,355", QStringLiteral("SN") + serial) + field("350,500", 25, 25, serial) + QStringLiteral("^XZ");
}

PanelLabelOutcome PrintPanelSerialLabel(Db& db, PanelUnit& in, bool fixedLayout)
{
    PanelLabelOutcome out;
    // Line, style, both fabrics and misc must all be set; otherwise the refusal text is returned
    // and nothing is written or printed.
    if (in.line.isEmpty() || in.style.isEmpty() || in.bodyFabric.isEmpty() || in.pillowFabric.isEmpty() ||
        in.misc.isEmpty()) {
        out.refusal = QString::fromLatin1(kPanelIncomplete);
        return out;
    }
    // A missing list ID becomes a typed NULL in the unit row.
    const auto id = [](const std::optional<qint64>& v) {
        return v ? QVariant(*v) : QVariant(QMetaType::fromType<qint64>());
    };
    // A working copy of the UPC: the panel's box takes it back only after the transaction returns.
    QString upc = in.upc;
    db.transact([&] {
        // Reset on each run of the body, so a repeated run starts from the panel's own UPC.
        out = PanelLabelOutcome();
        upc = in.upc;
        const QDateTime now = Clock::now();
        // A missing style ID is looked up as 0 for category, category name and UPC.
        const qint64 style = in.styleId.value_or(0);
        const QString categoryId = GetItemCategoryID(db, style);
        const QString category = GetItemCategoryName(db, style);
        // A panel unit has no schedule item, so ScheduleID and SIID are 0. It is stamped printed
        // and scanned at once, on the same line and time, with LocationID 10.
        out.unitId = insertUnit(db, {{"StyleID", id(in.styleId)},
                                     {"StyleName", in.style},
                                     {"Description", textOf(in.notes)},
                                     {"SKU", textOf(in.sku)},
                                     {"CategoryID", idOf(categoryId)},
                                     {"CategoryName", textOf(category)},
                                     {"BodyFabricID", id(in.bodyFabricId)},
                                     {"BodyFabricName", in.bodyFabric},
                                     {"PillowFabricID", id(in.pillowFabricId)},
                                     {"PillowFabricName", in.pillowFabric},
                                     {"MiscID", id(in.miscId)},
                                     {"MiscName", in.misc},
                                     {"ScheduleID", 0},
                                     {"ScheduleDate", in.date},
                                     {"SIID", 0},
                                     {"ShortLabel", in.shortLabel ? 1 : 0},
                                     {"LineName", in.line},
                                     {"PrintedDate", now},
                                     {"PrintedBy", MainMod::CurrentUserName},
                                     {"ScannedDate", now},
                                     {"ScannedBy", MainMod::CurrentUserName},
                                     {"ScannedLine", in.line},
                                     {"LocationID", 10}});
        // The serial is the new row's ID, padded, so the label can only be built after the insert.
        const QString serial = SerialText(out.unitId);
        const QString date = shortDate(in.date);
        // The fixed layout needs no template or UPC lookup; returning here leaves upc as the
        // panel's own value.
        if (fixedLayout) {
            out.label = PanelFixedLabel(in, category, serial, date);
            return;
        }
        // A UPC stored for this exact style, fabric and misc combination replaces the typed one;
        // an empty answer keeps the panel's UPC. Missing IDs are looked up as 0.
        const QString found = GetSkuUPC(db, style, in.bodyFabricId.value_or(0), in.pillowFabricId.value_or(0),
                                        in.miscId.value_or(0));
        if (!found.isEmpty())
            upc = found;
        // Here #SchedDate# is the panel's date, and every inspector, load and customer field is
        // blank.
        const QString name = in.prop65 ? QStringLiteral("EOL Ticket - New (w/Prop65)") : QStringLiteral("EOL Ticket - New");
        out.label = FillLabelTemplate(LabelFormatDataByName(db, name).value_or(QString()),
                                      {{"#StyleName#", in.style},
                                       {"#CategoryName#", category},
                                       {"#BodyFabric#", in.bodyFabric},
                                       {"#PillowFabric#", in.pillowFabric},
                                       {"#Misc#", in.misc},
                                       {"#SKU#", in.sku},
                                       {"#LineNo#", in.line},
                                       {"#SchedDate#", date},
                                       {"#Inspector#", QString()},
                                       {"#SN#", serial},
                                       {"#UPC#", upc},
                                       {"#Load#", QString()},
                                       {"#LoadWarehouse#", QString()},
                                       {"#Plant#", QString()},
                                       {"#CustomerOrder#", QString()},
                                       {"#Customer#", QString()},
                                       {"#CustomerAdd1#", QString()},
                                       {"#CustomerAdd2#", QString()},
                                       {"#CustomerAdd3#", QString()}});
    });
    // Written back after the transaction, so the panel shows the UPC that was put on the label.
    in.upc = upc;
    out.upc = upc;
    // Printed outside the transaction; panel labels log no station event.
    out.printed = RawPrintToLabelPrinter(out.label);
    return out;
}

} // namespace oe::eol
