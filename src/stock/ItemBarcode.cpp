/*
 * Parses a scanned item barcode for one of four readers. The text is first judged to be an item
 * code at all, then split on hyphens into style, body, pillow, misc and location parts. Transfer
 * and shipment stop at the text parts, while check-in and count also require every part to be
 * plain digits and fill the numeric IDs. For example, "I12-40-7-3-10" at check-in gives ItemID 12,
 * Size1ID 40, Size2ID 7, ColorID 3 and LocationID 10.
 */
#include "stock/ItemBarcode.h"

#include "stock/Stock.h"

namespace oe::stock {

namespace {

// A whole number of plain digits (leading zeros allowed), as an ID.
bool wholeNumber(const QString& text, qint64* out)
{
    // At most 18 digits, so toLongLong can never exceed the qint64 range; an empty part is
    // refused.
    if (text.isEmpty() || text.size() > 18)
        return false;
    for (QChar ch : text)
        if (ch < u'0' || ch > u'9')
            return false;
    *out = text.toLongLong();
    return true;
}

} // namespace

ItemBarcode ParseItemBarcode(const QString& scanned, BarcodeReader reader)
{
    ItemBarcode b;
    // Only the shipment reader upper-cases, so a count scan must carry an upper-case "I" as
    // scanned.
    const QString text = reader == BarcodeReader::Shipment ? scanned.toUpper() : scanned;
    switch (reader) {
    case BarcodeReader::CheckIn:
    case BarcodeReader::Transfer: b.isItemBarcode = true; break;
    case BarcodeReader::Count:
    // "I1" is refused as too short; a text without the leading "I" is left for the serial-code
    // path.
    case BarcodeReader::Shipment: b.isItemBarcode = text.size() >= 3 && text.startsWith(u'I'); break;
    }
    if (!b.isItemBarcode)
        return b;
    const QStringList parts = text.split(u'-');
    b.partCount = int(parts.size());
    // Count needs five parts; the others need four. Parts past the fifth are ignored.
    const int needed = reader == BarcodeReader::Count ? 5 : 4;
    // A first part with nothing after its letter (or a text starting with
    // a hyphen) has no style.
    if (b.partCount < needed || parts[0].size() < 2)
        return b;
    b.style = parts[0].mid(1);
    b.size1 = parts[1];
    b.size2 = parts[2];
    b.color = parts[3];
    // Transfer and shipment accept any text parts and never fill the numeric IDs.
    if (reader == BarcodeReader::Transfer || reader == BarcodeReader::Shipment) {
        b.valid = true;
        return b;
    }
    bool ok = wholeNumber(b.style, &b.ItemID) && wholeNumber(b.size1, &b.Size1ID) && wholeNumber(b.size2, &b.Size2ID)
        && wholeNumber(b.color, &b.ColorID);
    // Check-in takes a location only from exactly five parts; with four or six or more parts it
    // uses DefaultLocationID.
    if (reader == BarcodeReader::Count || b.partCount == 5) {
        b.location = parts[4];
        ok = ok && wholeNumber(b.location, &b.LocationID);
    } else {
        b.location = QString::number(DefaultLocationID);
        b.LocationID = DefaultLocationID;
    }
    b.valid = ok;
    return b;
}

} // namespace oe::stock
