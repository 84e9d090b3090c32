#pragma once
// The item barcode: "I", the style ID, then the body fabric, pillow fabric
// and misc IDs and optionally a location ID, each after a hyphen
// ("I12-40-7-3-10"). One parse for every screen that reads it, with each
// reader's own variant. A code a reader refuses never reaches a statement.
#include <QString>
#include <QStringList>

namespace oe::stock {

enum class BarcodeReader {
    CheckIn,   // first character dropped untested; 4+ parts; location from exactly 5 parts, else 10; numbers
    Transfer,  // first character dropped untested; 4+ parts; IDs compared as text
    Count,     // "I" upper case, at least 3 characters; 5 parts, all non-empty; numbers
    Shipment,  // upper-cased first; "I" and at least 3 characters; 4+ parts; IDs compared as text
};

struct ItemBarcode {
    // The text is an item barcode for this reader at all (the count and
    // shipment scans take a text not starting with "I" for a serial code).
    bool isItemBarcode = false;
    // The reader accepts it; refused codes show "Invalid Item Scanned".
    bool valid = false;
    int partCount = 0;
    // The IDs as scanned (the style without its first character).
    QString style, size1, size2, color, location;
    // The same as numbers, where the reader needs numbers (check-in, count);
    // the location is 10 at check-in unless the code has exactly five parts.
    qint64 ItemID = 0, Size1ID = 0, Size2ID = 0, ColorID = 0, LocationID = 0;
};

ItemBarcode ParseItemBarcode(const QString& scanned, BarcodeReader reader);

} // namespace oe::stock
