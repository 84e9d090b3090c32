#pragma once
// Rows the raw-material tests share: vendors (their screens come later, so
// tests write them), categories, raw materials and SKUs.
#include "db/Database.h"

#include <QString>

namespace oe::test {

inline qint64 addVendor(Db& db, const QString& name, const QVariant& surcharge = {})
{
    return db.insert("INSERT INTO Vendor (Name, SurchargePercent) VALUES (:n, :s)", {{":n", name}, {":s", surcharge}});
}

inline qint64 addCategory(Db& db, const QString& name, const QString& uom = {})
{
    return db.insert("INSERT INTO BOMItemCategory (Name, UoM) VALUES (:n, :u)", {{":n", name}, {":u", uom}});
}

inline qint64 addBOMItem(Db& db, const QString& name, qint64 categoryId)
{
    return db.insert("INSERT INTO BOMItem (Name, CategoryID, Quantity, SpokenFor, OnOrder) VALUES (:n, :c, 0, 0, 0)",
                     {{":n", name}, {":c", categoryId}});
}

// A vendor's price row for a raw material.
inline void addBOMItemVendor(Db& db, qint64 item, qint64 vendor, double cost, double landed, double surcharge,
                             double total)
{
    db.exec("INSERT INTO BOMItemVendor (BOMItemID, VendorID, Cost, LandedCost, SurchargePercent, TotalCost) "
            "VALUES (:b, :v, :c, :l, :s, :t)",
            {{":b", item}, {":v", vendor}, {":c", cost}, {":l", landed}, {":s", surcharge}, {":t", total}});
}

// A line of a purchase order, the order written with it when it is new.
inline void addPurchaseOrderLine(Db& db, qint64 po, qint64 vendor, qint64 row, qint64 item)
{
    if (db.scalar("SELECT COUNT(*) FROM PurchaseOrder WHERE ID = :id", {{":id", po}}).toInt() == 0)
        db.exec("INSERT INTO PurchaseOrder (ID, VendorID) VALUES (:id, :v)", {{":id", po}, {":v", vendor}});
    db.exec("INSERT INTO PurchaseOrderItems (POID, Row, ItemID) VALUES (:po, :r, :i)",
            {{":po", po}, {":r", row}, {":i", item}});
}

// A SKU of a style; answers its AutoID.
inline qint64 addSku(Db& db, const QString& style, const QString& body, const QString& pillow = "P",
                     const QString& misc = "M")
{
    const auto id = [&](const char* table, const QString& name) {
        const QVariant found = db.scalar(QString("SELECT ID FROM %1 WHERE Name = :n").arg(table), {{":n", name}});
        return found.isNull() ? db.insert(QString("INSERT INTO %1 (Name) VALUES (:n)").arg(table), {{":n", name}})
                              : found.toLongLong();
    };
    return db.insert("INSERT INTO ItemDetail (ItemID, Size1ID, Size2ID, ColorID) VALUES (:i, :a, :b, :c)",
                     {{":i", id("Item", style)},
                      {":a", id("ItemSize1", body)},
                      {":b", id("ItemSize2", pillow)},
                      {":c", id("ItemColor", misc)}},
                     "AutoID");
}

} // namespace oe::test
