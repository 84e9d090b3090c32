#pragma once
// The combined bill of material: the detail bill of each SKU (BOMItemLink,
// keyed by ItemDetail.AutoID) and the engineering bill of each style
// (BOMItemLinkEng, keyed by Item.ID) as the requirement queries read them.
//
// Every line comes with its raw material (BOMItem), the raw material's
// category (BOMItemCategory) and, where asked, its preferred vendor links
// (BOMItemVendor with Preferred = 1, and that link's Vendor): a raw material
// with no preferred link gives its line once with the vendor columns NULL,
// one with several preferred links gives the line once per link.
//
// Lines of one bill that agree in Locat, ID and every chosen column count
// once (a UNION); so the chosen columns are the de-duplication columns, and
// a caller that wants two equal lines to count twice chooses a column that
// tells them apart. A detail line never merges with an engineering line.
//
// The text is SQL only; the values of `where` are bound by the caller. The
// link table is aliased L in every column and condition.
#include <QString>
#include <QStringList>

namespace oe::materials {

struct BillColumns {
    // "expression AS Name" items over L, BOMItem, BOMItemCategory and, with
    // preferredVendor, BOMItemVendor and Vendor.
    QStringList columns;
    bool preferredVendor = false;
    // A condition every line must meet (over the same tables), or empty.
    QString where;
    // Each distinct line once (the rule above). Without it every line
    // comes as stored, for a caller that sets equal lines aside itself
    // (a DISTINCT over a large bill costs more than the rows it saves).
    bool distinct = true;
};

enum class Bill { Detail, Engineering };

// One bill's distinct lines: the columns Locat ('Det' or 'Eng') and ID (the
// SKU's ItemDetail.AutoID or the style's Item.ID), then `c.columns`. Join it
// on ID to the SKU or the style: a join of each bill on its own key lets
// both engines use their indexes where an OR over Locat would not.
QString BillLinesSql(Bill bill, const BillColumns& c);

// Both bills as one compound SELECT, "detail UNION engineering", with the
// same columns as BillLinesSql; put it in brackets to join it.
QString CombinedBOMSql(const BillColumns& c);

// Both bills joined to the SKUs their lines reach, as one compound SELECT:
// for each bill "SELECT `select` FROM (its lines) BOM JOIN ItemDetail D ON
// <the bill's key> `rest`", the detail lines reaching their one SKU
// (D.AutoID) and the engineering lines every SKU of their style (D.ItemID),
// joined with UNION ALL (the two bills never share a line, so a SKU on both
// counts once for each). `select` and `rest` may name BOM (the columns of
// `c`) and D; the values they and `c.where` name are bound by the caller.
// With keepLinesWithoutSku the join is a LEFT JOIN: a line that reaches no
// SKU comes once with D's columns NULL.
QString BillsBySkuSql(const BillColumns& c, const QString& select, const QString& rest,
                      bool keepLinesWithoutSku = false);

// The joins of one preferred vendor link of the raw material whose ID is
// `materialId` (BOMItemVendor, then its Vendor): the preferred link of the
// lowest ID, so a raw material with several preferred links still counts
// once; none gives NULL vendor columns. `vendorCondition`, when given, is
// a further condition on the link (over P.VendorID, its values
// bound by the caller), for the preferred link of one vendor.
QString PreferredVendorJoin(const QString& materialId, const QString& vendorCondition = {});

} // namespace oe::materials

namespace oe::materials {

// The joins from one bill's lines (aliased BOM, with its ID) to the order
// lines of the SKUs they reach and their orders: " JOIN ItemDetail ... JOIN
// OrderItems ... JOIN Orders ..."; the detail bill meets its one SKU, the
// engineering bill every SKU of its style.
QString BillToOrderLinesSql(Bill bill);

} // namespace oe::materials
