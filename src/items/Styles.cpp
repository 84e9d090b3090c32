/*
 * Backs the style entry screen. It fills the SKU, vendor, style-list and stock grids; checks and
 * saves a style with its SKU rows, vendors and picture; deletes styles and SKUs only when nothing
 * refers to them; and handles style pictures on disk and as stored bytes. The SKU grid is tied to
 * the database through the kSkuColumns table, whose positions are the SkuCol column numbers used
 * to load, format and save it. SaveStyle reads the same grids LoadSkuGrid and LoadVendorGrid
 * build, and each save or delete runs its checks and writes in one transaction.
 */
#include "items/Styles.h"

#include "runtime/GridRebuild.h"

#include "runtime/Format.h"
#include "runtime/Settings.h"
#include "runtime/SharedProcs.h"

#include <QBuffer>
#include <QDir>
#include <QImageReader>

namespace oe {

namespace {

// How a database value becomes cell text in cellText.
enum class Kind { Id, Text, Number, Flag };

struct SkuColumn {
    const char* header;
    const char* source;
    Kind kind;
    bool money;
};

// Entry i describes grid column i: its header, the result column it is read from, how it is shown,
// and whether it gets the money mask. The order must match the SkuCol numbers, or cells and
// formats land in the wrong columns.
const SkuColumn kSkuColumns[SkuCol::Count] = {
    {"Size1ID", "Size1ID", Kind::Id, false},
    {"Body Fabric", "Size1Name", Kind::Text, false},
    {"Size2ID", "Size2ID", Kind::Id, false},
    {"Pillow Fabric", "Size2Name", Kind::Text, false},
    {"ColorID", "ColorID", Kind::Id, false},
    {"Misc.", "ColorName", Kind::Text, false},
    {"Landed Cost", "LandedCost", Kind::Number, true},
    {"Landed Cost Prev", "LandedCostPrev", Kind::Number, true},
    {"Dist. Price", "DistributorPrice", Kind::Number, true},
    {"Whls Price", "WholesalePrice", Kind::Number, true},
    {"Retail Price", "RetailPrice", Kind::Number, true},
    {"Weight", "Weight", Kind::Number, false},
    {"Cubes", "Cubes", Kind::Number, false},
    {"Height", "Height", Kind::Number, false},
    {"Width", "Width", Kind::Number, false},
    {"Depth", "Depth", Kind::Number, false},
    {"ReOrder Point", "ReorderPoint", Kind::Text, false},
    {"Bin Location", "BinLocation", Kind::Text, false},
    {"InActive", "InActive", Kind::Flag, false},
    {"BF1", "BF1", Kind::Number, false},
    {"BF2", "BF2", Kind::Number, false},
    {"BF3", "BF3", Kind::Number, false},
    {"PF1", "PF1", Kind::Number, false},
    {"PF2", "PF2", Kind::Number, false},
    {"PF3", "PF3", Kind::Number, false},
    {"AutoID", "AutoID", Kind::Id, false},
    {"Cut Rate", "CutRate", Kind::Number, true},
    {"Upholstery Rate", "UpholsteryRate", Kind::Number, true},
    {"Photo Name", "PhotoName", Kind::Text, false},
    {"Notes", "DetailNotes", Kind::Text, false},
    {"Spread rate", "SpreadRate", Kind::Number, true},
    {"Bundle Rate", "BundleRate", Kind::Number, true},
    {"Ship Height", "ShipHeight", Kind::Number, false},
    {"UPC", "UPC", Kind::Text, false},
};

const char* const kMoneyMask = "$#,###.##";

// A value as a grid cell: NULL empty, flags "True"/"False", numbers as
// they convert to text (whichever form the engine answers them in).
QString cellText(const QVariant& v, Kind kind)
{
    // A NULL value becomes an empty cell for every kind, so a missing price is shown blank, not as
    // 0.
    if (v.isNull())
        return {};
    switch (kind) {
    case Kind::Id: return QString::number(v.toLongLong());
    case Kind::Number: return CStr(v.toDouble());
    case Kind::Flag: return toFlag(v) ? QStringLiteral("True") : QStringLiteral("False");
    case Kind::Text: break;
    }
    return v.toString();
}

// An empty cell is bound as a typed NULL, so height, width and depth can be left unknown instead
// of being stored as 0.
QVariant nullableNumber(const QString& text)
{
    if (text.isEmpty())
        return QVariant(QMetaType(QMetaType::Double));
    return ToDouble(text);
}

// A cell of a data row that the style save writes as a number: 0 when
// the cell is empty.
double cellNumber(const Grid& g, int row, int col)
{
    // Unlike nullableNumber, this never gives NULL, so an empty price saves as 0.
    return ToDouble(g.TextMatrix(row, col));
}

bool cellTrue(const Grid& g, int row, int col)
{
    const QString t = g.TextMatrix(row, col).trimmed();
    // Accepts the "True" this file writes and the numeric flag forms. For example, " true " and
    // "-1" read as true, while "0" and "" read as false.
    return t.compare(QLatin1String("True"), Qt::CaseInsensitive) == 0 || t == QLatin1String("-1") ||
           t == QLatin1String("1");
}

} // namespace

// ---- SKU grid

void LoadSkuGrid(Db& db, Grid& grid, qint64 styleId, bool showInactive, bool canSeeCost)
{
    QStringList headers;
    for (const SkuColumn& c : kSkuColumns)
        headers << QString::fromLatin1(c.header);
    // Clears the grid and sets the headers before any rows are added. A style ID of 0 leaves just
    // the header row.
    StartGridRebuild(grid, headers);
    if (styleId) {
        QString sql = QStringLiteral(
            "SELECT ItemDetail.*,ItemSize1.Name AS Size1Name,ItemSize2.Name AS Size2Name,ItemColor.Name AS ColorName "
            "FROM ItemDetail LEFT JOIN ItemColor ON ItemDetail.ColorID = ItemColor.ID "
            "LEFT JOIN ItemSize1 ON ItemDetail.Size1ID = ItemSize1.ID "
            "LEFT JOIN ItemSize2 ON ItemDetail.Size2ID = ItemSize2.ID WHERE ItemDetail.ItemID = :id");
        // COALESCE counts a NULL InActive as active, so such SKUs still show.
        if (!showInactive)
            sql += QStringLiteral(" AND COALESCE(ItemDetail.InActive,0)=0");
        // COALESCE puts SKUs with a missing option name first, and AutoID keeps the order fixed
        // between equal names.
        sql += QStringLiteral(" ORDER BY COALESCE(ItemSize1.Name,''),COALESCE(ItemSize2.Name,''),"
                              "COALESCE(ItemColor.Name,''),ItemDetail.AutoID");
        Query q = db.prepare(sql);
        q.bind(QStringLiteral(":id"), styleId).exec();
        while (q.next()) {
            QStringList cells;
            cells.reserve(SkuCol::Count);
            // Each column is read by its source name, so the order of the SELECT's columns does
            // not matter.
            for (const SkuColumn& c : kSkuColumns)
                cells << cellText(q.value(QString::fromLatin1(c.source)), c.kind);
            // The row count taken before AddItem is the index of the row being added.
            const int r = grid.Rows();
            grid.AddItem({});
            for (int c = 0; c < SkuCol::Count; ++c)
                grid.setTextMatrix(r, c, cells[c]);
        }
    }
    CentreGridColumns(grid);
    // Every column is first unhidden and given its format, so hiding from an earlier load with
    // other rights does not carry over.
    for (int c = 0; c < SkuCol::Count; ++c) {
        grid.setColFormat(c, kSkuColumns[c].money ? QString::fromLatin1(kMoneyMask) : QString());
        grid.setColDataType(c, c == SkuCol::InActive ? GridDataType::Boolean : GridDataType::Text);
        grid.setColHidden(c, false);
    }
    // ID, distributor, wholesale and BF/PF columns stay loaded but hidden, because saveSkuRows
    // reads them back from the grid.
    for (int c : {SkuCol::Size1ID, SkuCol::Size2ID, SkuCol::ColorID, SkuCol::DistPrice, SkuCol::WhlsPrice, SkuCol::BF1,
                  SkuCol::BF2, SkuCol::BF3, SkuCol::PF1, SkuCol::PF2, SkuCol::PF3})
        grid.setColHidden(c, true);
    // Without cost rights, only the two landed-cost columns are hidden; their values are still in
    // the cells and are saved back unchanged.
    if (!canSeeCost) {
        grid.setColHidden(SkuCol::LandedCost, true);
        grid.setColHidden(SkuCol::LandedCostPrev, true);
    }
    FinishGridRebuild(grid);
}

bool ValidateDetailPrices(const Grid& skus)
{
    // Only the five price columns are checked, and an empty cell passes. One bad cell anywhere
    // fails the whole grid.
    for (int r = skus.FixedRows(); r < skus.Rows(); ++r)
        for (int c : {SkuCol::LandedCost, SkuCol::LandedCostPrev, SkuCol::DistPrice, SkuCol::WhlsPrice,
                      SkuCol::RetailPrice}) {
            const QString t = skus.TextMatrix(r, c);
            if (!t.isEmpty() && !IsNumeric(t))
                return false;
        }
    return true;
}

// ---- vendor grid

void LoadVendorGrid(Db& db, Grid& grid, qint64 styleId, bool canSeeCost)
{
    StartGridRebuild(grid, {QStringLiteral("Vendor"), QStringLiteral("Part Number"), QStringLiteral("Cost"),
                     QStringLiteral("Preferred"), QStringLiteral("VendorID")});
    // With no style, only the header row is built.
    if (styleId) {
        // Preferred DESC lists the preferred vendor first; the vendor row ID keeps the order fixed
        // for equal names.
        const auto rows = db.all(
            QStringLiteral("SELECT ItemVendor.VendorID,ItemVendor.VendorPartNumber,ItemVendor.Cost,ItemVendor.Preferred,"
                           "Vendor.Name AS VendorName FROM ItemVendor LEFT JOIN Vendor ON ItemVendor.VendorID = Vendor.ID "
                           "WHERE ItemVendor.ItemID = :id ORDER BY ItemVendor.Preferred DESC,Vendor.Name,ItemVendor.ID"),
            {{":id", styleId}});
        for (const Row& v : rows) {
            const int r = grid.Rows();
            grid.AddItem({});
            grid.setTextMatrix(r, VendorCol::Vendor, v.value("VendorName").toString());
            grid.setTextMatrix(r, VendorCol::PartNumber, v.value("VendorPartNumber").toString());
            grid.setTextMatrix(r, VendorCol::Cost, cellText(v.value("Cost"), Kind::Number));
            grid.setTextMatrix(r, VendorCol::Preferred, cellText(v.value("Preferred"), Kind::Flag));
            grid.setTextMatrix(r, VendorCol::VendorID, cellText(v.value("VendorID"), Kind::Id));
        }
    }
    CentreGridColumns(grid);
    grid.setColDataType(VendorCol::Preferred, GridDataType::Boolean);
    grid.setColFormat(VendorCol::Cost, QString::fromLatin1(kMoneyMask));
    // The VendorID column is always hidden, but rewriteVendors still reads it.
    for (int c = 0; c < VendorCol::Count; ++c)
        grid.setColHidden(c, c == VendorCol::VendorID);
    // Without cost rights, both the vendor name and the cost are hidden.
    if (!canSeeCost) {
        grid.setColHidden(VendorCol::Vendor, true);
        grid.setColHidden(VendorCol::Cost, true);
    }
    FinishGridRebuild(grid);
}

bool HasOnePreferredVendor(const Grid& vendors)
{
    // Exactly one preferred vendor is needed. No vendors, or two marked preferred, both answer
    // false.
    int n = 0;
    for (int r = vendors.FixedRows(); r < vendors.Rows(); ++r)
        if (cellTrue(vendors, r, VendorCol::Preferred))
            ++n;
    return n == 1;
}

// ---- style list

void LoadStyleList(Db& db, Grid& grid, bool showInactives)
{
    StartGridRebuild(grid, {QStringLiteral("ID"), QStringLiteral("Name"), QStringLiteral("Description"),
                     QStringLiteral("Category")});
    QString sql = QStringLiteral("SELECT Item.ID AS ItemID,Item.Name AS ItemName,Item.Description AS ItemDesc,"
                                 "ItemCategory.Name AS CategoryName FROM Item "
                                 "LEFT JOIN ItemCategory ON Item.CategoryID = ItemCategory.ID");
    // Without inactive styles, only rows with InActive equal to 0 are listed.
    if (!showInactives)
        sql += QStringLiteral(" WHERE Item.InActive=0");
    // A style without a category sorts first on both engines.
    sql += QStringLiteral(" ORDER BY COALESCE(ItemCategory.Name,''),Item.Name,Item.ID");
    Query q = db.prepare(sql);
    q.exec();
    while (q.next()) {
        const int r = grid.Rows();
        grid.AddItem({});
        // Only the ID goes through cellText; the three text columns are copied as they are, so
        // NULL shows as empty.
        grid.setTextMatrix(r, 0, cellText(q.value(0), Kind::Id));
        for (int c = 1; c < 4; ++c)
            grid.setTextMatrix(r, c, q.value(c).toString());
    }
    grid.setColAlignment(0, GridAlign::Center);
    for (int c = 1; c < 4; ++c)
        grid.setColAlignment(c, GridAlign::Left);
    for (int c = 0; c < 4; ++c)
        grid.setFixedAlignment(c, GridAlign::Center);
    FinishGridRebuild(grid);
    grid.setColWidth(2, 2500);
}

// ---- stock by location

void LoadLocationGrid(Db& db, Grid& grid, qint64 styleId)
{
    // A style ID of 0 returns before the rebuild, so the grid keeps whatever it showed before.
    if (!styleId)
        return;
    StartGridRebuild(grid, {QStringLiteral("Location"), QStringLiteral("Size 1"), QStringLiteral("Size 2"),
                     QStringLiteral("Color"), QStringLiteral("Quantity"), QStringLiteral("Spoken For"),
                     QStringLiteral("Avail."), QStringLiteral("On Order")});
    // The style's own stock rows, kept only while their fabrics and misc
    // choice are mapped to the style's category.
    Query q = db.prepare(QStringLiteral(
        "SELECT Location.Name AS LocationName,ItemSize1.Name AS ItemSize1Name,ItemSize2.Name AS ItemSize2Name,"
        "ItemColor.Name AS ItemColorName,COALESCE(ItemLocation.Quantity,0) AS Quantity,"
        "COALESCE(ItemLocation.SpokenFor,0) AS SpokenFor,COALESCE(ItemLocation.OnOrder,0) AS OnOrder "
        "FROM ItemLocation JOIN Item ON ItemLocation.ItemID = Item.ID "
        "JOIN Location ON ItemLocation.LocationID = Location.ID "
        "JOIN ItemSize1 ON ItemLocation.Size1ID = ItemSize1.ID "
        "JOIN ItemSize2 ON ItemLocation.Size2ID = ItemSize2.ID "
        "JOIN ItemColor ON ItemLocation.ColorID = ItemColor.ID "
        "WHERE ItemLocation.ItemID = :id AND Location.Name IS NOT NULL "
        "AND EXISTS (SELECT 1 FROM ItemSize1CategoryMap m1 WHERE m1.ItemSize1ID = ItemLocation.Size1ID "
        "AND m1.CategoryID = Item.CategoryID) "
        "AND EXISTS (SELECT 1 FROM ItemSize2CategoryMap m2 WHERE m2.ItemSize2ID = ItemLocation.Size2ID "
        "AND m2.CategoryID = Item.CategoryID) "
        "AND EXISTS (SELECT 1 FROM ItemColorCategoryMap m3 WHERE m3.ItemColorID = ItemLocation.ColorID "
        "AND m3.CategoryID = Item.CategoryID) "
        "ORDER BY ItemSize1.Name,ItemSize2.Name,ItemColor.Name,Location.Name,ItemLocation.ID"));
    // Inner JOINs drop stock rows whose location or option rows are missing, in addition to the
    // category-map filters.
    q.bind(QStringLiteral(":id"), styleId).exec();
    while (q.next()) {
        // Quantities, spoken-for and on-order are read with NULL already turned to 0 in SQL, so
        // Avail. always has numbers to work with.
        const double qty = q.value(4).toDouble(), spoken = q.value(5).toDouble();
        const int r = grid.Rows();
        grid.AddItem({});
        for (int c = 0; c < 4; ++c)
            grid.setTextMatrix(r, c, q.value(c).toString());
        grid.setTextMatrix(r, 4, CStr(qty));
        grid.setTextMatrix(r, 5, CStr(spoken));
        // Avail. is quantity minus spoken-for. For example, 5 on hand with 2 spoken for shows 3,
        // and 2 on hand with 5 spoken for shows -3.
        grid.setTextMatrix(r, 6, CStr(qty - spoken));
        grid.setTextMatrix(r, 7, CStr(q.value(6).toDouble()));
    }
    CentreGridColumns(grid);
    // One fixed header row is set before the subtotals are added to the four quantity columns (4
    // to 7).
    grid.setFixedRows(1);
    for (int c = 4; c <= 7; ++c)
        grid.Subtotal(SubtotalFunction::Sum, -1, c, QStringLiteral("0"), RGB(230, 250, 230));
    FinishGridRebuild(grid);
}

// ---- style record

std::optional<StyleRecord> LoadStyle(Db& db, qint64 id)
{
    // HasBlob is worked out in SQL, so only a flag comes back and the stored image bytes are never
    // read here.
    const auto r = db.one(QStringLiteral("SELECT ID,Name,CategoryID,Description,Seats,Seats2,Seats3,NonInventory,"
                                         "InActive,FrameRate,AverageRunTime,Image,"
                                         "CASE WHEN ImageBlob IS NULL THEN 0 ELSE 1 END AS HasBlob "
                                         "FROM Item WHERE ID = :id"),
                          {{":id", id}});
    if (!r)
        return std::nullopt;
    StyleRecord s;
    s.ID = r->value("ID").toLongLong();
    s.Name = r->value("Name").toString();
    // A NULL category, frame rate or run time leaves the field empty; the seat counts read NULL as
    // 0.
    if (!r->isNull("CategoryID"))
        s.CategoryID = r->value("CategoryID").toLongLong();
    s.Description = r->value("Description").toString();
    s.Seats = r->value("Seats").toDouble();
    s.Seats2 = r->value("Seats2").toDouble();
    s.Seats3 = r->value("Seats3").toDouble();
    s.NonInventory = toFlag(r->value("NonInventory"));
    s.InActive = toFlag(r->value("InActive"));
    if (!r->isNull("FrameRate"))
        s.FrameRate = r->value("FrameRate").toDouble();
    if (!r->isNull("AverageRunTime"))
        s.AverageRunTime = r->value("AverageRunTime").toDouble();
    s.Image = r->value("Image").toString();
    s.HasImageBlob = r->value("HasBlob").toLongLong() != 0;
    return s;
}

StyleCheck CheckStyle(const StyleInput& in, const Grid& skus, const Grid& vendors)
{
    // Prices are checked first, so a bad price is reported even when required fields are also
    // missing.
    if (!ValidateDetailPrices(skus))
        return StyleCheck::InvalidPrice;
    // A style needs a name, a category and exactly one preferred vendor.
    if (in.Name.isEmpty() || !in.CategoryID || !HasOnePreferredVendor(vendors))
        return StyleCheck::RequiredFields;
    return StyleCheck::Ok;
}

namespace {

// Writes the SKU rows of the grid that have a retail price under the style.
void saveSkuRows(Db& db, qint64 styleId, const Grid& g)
{
    for (int r = g.FixedRows(); r < g.Rows(); ++r) {
        // Subtotal rows are skipped, and so is any row whose retail price is empty or 0. Such a
        // row is not written, and its stored row is not deleted either.
        if (g.IsSubtotal(r) || ToDouble(g.TextMatrix(r, SkuCol::RetailPrice)) == 0)
            continue;
        // Photo name, notes, spread, bundle and ship height, and UPC are not bound, so their
        // stored values stay as they are.
        Params p{{":item", styleId},
                 {":s1", g.TextMatrix(r, SkuCol::Size1ID).toLongLong()},
                 {":s2", g.TextMatrix(r, SkuCol::Size2ID).toLongLong()},
                 {":c", g.TextMatrix(r, SkuCol::ColorID).toLongLong()},
                 {":landed", cellNumber(g, r, SkuCol::LandedCost)},
                 {":landedPrev", cellNumber(g, r, SkuCol::LandedCostPrev)},
                 {":dist", cellNumber(g, r, SkuCol::DistPrice)},
                 {":whls", cellNumber(g, r, SkuCol::WhlsPrice)},
                 {":retail", cellNumber(g, r, SkuCol::RetailPrice)},
                 {":weight", cellNumber(g, r, SkuCol::Weight)},
                 {":cubes", cellNumber(g, r, SkuCol::Cubes)},
                 {":height", nullableNumber(g.TextMatrix(r, SkuCol::Height))},
                 {":width", nullableNumber(g.TextMatrix(r, SkuCol::Width))},
                 {":depth", nullableNumber(g.TextMatrix(r, SkuCol::Depth))},
                 {":reorder", g.TextMatrix(r, SkuCol::ReorderPoint)},
                 {":bin", g.TextMatrix(r, SkuCol::BinLocation)},
                 {":inactive", cellTrue(g, r, SkuCol::InActive)},
                 {":bf1", cellNumber(g, r, SkuCol::BF1)},
                 {":bf2", cellNumber(g, r, SkuCol::BF2)},
                 {":bf3", cellNumber(g, r, SkuCol::BF3)},
                 {":pf1", cellNumber(g, r, SkuCol::PF1)},
                 {":pf2", cellNumber(g, r, SkuCol::PF2)},
                 {":pf3", cellNumber(g, r, SkuCol::PF3)},
                 {":cut", cellNumber(g, r, SkuCol::CutRate)},
                 {":uph", cellNumber(g, r, SkuCol::UpholsteryRate)}};
        // A row is matched by style and its three option IDs. An update that changes no row falls
        // through to an insert whose key column is AutoID.
        const qint64 changed = db.exec(
            QStringLiteral("UPDATE ItemDetail SET LandedCost=:landed,LandedCostPrev=:landedPrev,DistributorPrice=:dist,"
                           "WholesalePrice=:whls,RetailPrice=:retail,Weight=:weight,Cubes=:cubes,Height=:height,"
                           "Width=:width,Depth=:depth,ReorderPoint=:reorder,BinLocation=:bin,InActive=:inactive,"
                           "BF1=:bf1,BF2=:bf2,BF3=:bf3,PF1=:pf1,PF2=:pf2,PF3=:pf3,CutRate=:cut,UpholsteryRate=:uph "
                           "WHERE ItemID=:item AND Size1ID=:s1 AND Size2ID=:s2 AND ColorID=:c"),
            p);
        if (!changed)
            db.insert(QStringLiteral("INSERT INTO ItemDetail (ItemID,Size1ID,Size2ID,ColorID,LandedCost,LandedCostPrev,"
                                     "DistributorPrice,WholesalePrice,RetailPrice,Weight,Cubes,Height,Width,Depth,"
                                     "ReorderPoint,BinLocation,InActive,BF1,BF2,BF3,PF1,PF2,PF3,CutRate,UpholsteryRate) "
                                     "VALUES (:item,:s1,:s2,:c,:landed,:landedPrev,:dist,:whls,:retail,:weight,:cubes,"
                                     ":height,:width,:depth,:reorder,:bin,:inactive,:bf1,:bf2,:bf3,:pf1,:pf2,:pf3,:cut,"
                                     ":uph)"),
                      p, QStringLiteral("AutoID"));
    }
}

void rewriteVendors(Db& db, qint64 styleId, const Grid& g)
{
    // Every vendor row of the style is removed and the grid's rows are inserted again, so the grid
    // becomes the full vendor list.
    db.exec(QStringLiteral("DELETE FROM ItemVendor WHERE ItemID = :id"), {{":id", styleId}});
    for (int r = g.FixedRows(); r < g.Rows(); ++r) {
        double cost = 0;
        const QString costText = g.TextMatrix(r, VendorCol::Cost);
        // An empty cost saves as 0. A cost that is typed but not a number throws Failure, which
        // ends the save partway through the transaction.
        if (!costText.trimmed().isEmpty() && !ParseNumber(costText, &cost))
            throw Failure(QString::fromLatin1(InvalidAmountText));
        const QString vendor = g.TextMatrix(r, VendorCol::VendorID);
        db.exec(QStringLiteral("INSERT INTO ItemVendor (ItemID,VendorID,VendorPartNumber,Cost,Preferred) "
                               "VALUES (:item,:vendor,:part,:cost,:preferred)"),
                {{":item", styleId},
                 {":vendor", vendor.isEmpty() ? QVariant(QMetaType(QMetaType::LongLong)) : QVariant(vendor.toLongLong())},
                 {":part", g.TextMatrix(r, VendorCol::PartNumber)},
                 {":cost", cost},
                 {":preferred", cellTrue(g, r, VendorCol::Preferred)}});
    }
}

} // namespace

qint64 SaveStyle(Db& db, const StyleInput& in, const Grid& skus, const Grid& vendors, const QString& user,
                 const QDate& today)
{
    // The picture's bytes are made before the transaction; the file is
    // written inside it, so a failed file write writes nothing.
    QByteArray blob;
    QString picturePath;
    // Picture work is only done when a named picture was newly chosen. Until then, Image and
    // ImageBlob are left as stored.
    if (!in.ImageName.isEmpty() && in.NewPicture) {
        picturePath = StylePicturePath(in.ImageName);
        // An unusable name or missing image throws before the transaction starts, so nothing is
        // written.
        if (picturePath.isEmpty() || in.Picture.isNull())
            throw Failure(QStringLiteral("The picture cannot be saved under the name \"%1\".").arg(in.ImageName));
        blob = PictureBlob(in.Picture);
    }
    qint64 id = 0;
    db.transact([&] {
        Params p{{":name", in.Name.trimmed()},
                 {":category", in.CategoryID},
                 {":seats", ToDouble(in.Seats)},
                 {":seats2", ToDouble(in.Seats2)},
                 {":seats3", ToDouble(in.Seats3)},
                 {":noninv", in.NonInventory},
                 {":inactive", in.InActive},
                 {":rate", ToDouble(in.FrameRate)},
                 {":runtime", ToDouble(in.RunTime)}};
        id = in.ID;
        qint64 changed = 0;
        // An existing ID is updated first; if that matches no row, the style is inserted as new.
        if (id) {
            Params q = p;
            q.push_back({":id", id});
            // An emptied description box keeps the stored description.
            QString sql = QStringLiteral("UPDATE Item SET Name=:name,CategoryID=:category,Seats=:seats,Seats2=:seats2,"
                                         "Seats3=:seats3,NonInventory=:noninv,InActive=:inactive,FrameRate=:rate,"
                                         "AverageRunTime=:runtime");
            if (!in.Description.isEmpty()) {
                sql += QStringLiteral(",Description=:desc");
                q.push_back({":desc", in.Description});
            }
            changed = db.exec(sql + QStringLiteral(" WHERE ID=:id"), q);
        }
        // Only a new row gets the EnteredBy user and EnteredDate, and an empty description is
        // stored as NULL there.
        if (!changed) {
            Params q = p;
            q.push_back({":desc", in.Description.isEmpty() ? QVariant(QMetaType(QMetaType::QString))
                                                            : QVariant(in.Description)});
            q.push_back({":by", user});
            q.push_back({":date", today});
            id = db.insert(QStringLiteral("INSERT INTO Item (Name,CategoryID,Description,Seats,Seats2,Seats3,"
                                          "NonInventory,InActive,FrameRate,AverageRunTime,EnteredBy,EnteredDate) "
                                          "VALUES (:name,:category,:desc,:seats,:seats2,:seats3,:noninv,:inactive,"
                                          ":rate,:runtime,:by,:date)"),
                           q);
        }
        // SKU rows need the style ID, so they are written after the style row exists.
        saveSkuRows(db, id, skus);
        // An empty image name clears both the file name and the stored bytes. A kept name with no
        // new picture leaves both unchanged.
        if (in.ImageName.isEmpty()) {
            db.exec(QStringLiteral("UPDATE Item SET Image=NULL,ImageBlob=NULL WHERE ID=:id"), {{":id", id}});
        } else if (in.NewPicture) {
            // The picture folder is created if it is missing. Only the file name is stored in
            // Image, not the full path.
            QDir().mkpath(QFileInfo(picturePath).absolutePath());
            if (!in.Picture.save(picturePath))
                throw Failure(QStringLiteral("The picture could not be written to %1.").arg(picturePath));
            db.exec(QStringLiteral("UPDATE Item SET Image=:image,ImageBlob=:blob WHERE ID=:id"),
                    {{":image", QFileInfo(picturePath).fileName()}, {":blob", blob}, {":id", id}});
        }
        // Vendors are written last. A bad vendor cost throws Failure after the style, SKU and
        // picture writes have already run in this transaction.
        rewriteVendors(db, id, vendors);
    });
    return id;
}

StyleDeleteResult DeleteStyle(Db& db, qint64 id)
{
    StyleDeleteResult result = StyleDeleteResult::Deleted;
    db.transact([&] {
        // Reset at the start of the body so its result depends only on this run of the checks.
        result = StyleDeleteResult::Deleted;
        // Any order line, purchase-order line or stock row for the style blocks the delete. Only
        // the first match is looked for.
        for (const char* table : {"OrderItems", "PurchaseOrderItems", "ItemLocation"})
            if (db.one(QStringLiteral("SELECT ItemID FROM %1 WHERE ItemID = :id LIMIT 1").arg(QLatin1String(table)),
                       {{":id", id}})) {
                result = StyleDeleteResult::InUse;
                return;
            }
        // The style row and all its SKU rows are removed together.
        db.exec(QStringLiteral("DELETE FROM Item WHERE ID = :id"), {{":id", id}});
        db.exec(QStringLiteral("DELETE FROM ItemDetail WHERE ItemID = :id"), {{":id", id}});
    });
    return result;
}

QStringList StylePatterns(Db& db, qint64 styleId)
{
    QStringList out;
    // NULL bin locations become '' in SQL and are then skipped, so only distinct non-empty values
    // come back, in sorted order.
    for (const Row& r : db.all(QStringLiteral("SELECT DISTINCT COALESCE(BinLocation,'') AS Pattern FROM ItemDetail "
                                              "WHERE ItemID = :id ORDER BY 1"),
                               {{":id", styleId}}))
        if (!r.value(0).toString().isEmpty())
            out << r.value(0).toString();
    return out;
}

bool StyleExists(Db& db, qint64 styleId)
{
    // An ID of 0 or below answers false without running a query.
    return styleId > 0 && db.one(QStringLiteral("SELECT ID FROM Item WHERE ID = :s"), {{":s", styleId}}).has_value();
}

// ---- pictures

QString StylePicturePath(const QString& name)
{
    // An empty safe name gives an empty path, which SaveStyle reports as a failure.
    const QString safe = SafeDocumentName(name);
    if (safe.isEmpty())
        return {};
    // Pictures sit in an "items" folder under the configured picture folder.
    return QDir(QDir(RuntimeSettings::PictureFolder).filePath(QStringLiteral("items"))).filePath(safe);
}

bool ReadPicture(const QString& path, QImage* image)
{
    QImageReader reader(path);
    // The format is taken from the file's bytes rather than its extension.
    reader.setDecideFormatFromContent(true);
    QImage img = reader.read();
    // On failure, image is left unchanged.
    if (img.isNull())
        return false;
    // One pixel format for every source (palette, grey, 16-bit TIFF...).
    *image = img.convertToFormat(QImage::Format_ARGB32);
    return true;
}

QImage ScaleChosenPicture(const QImage& image)
{
    if (image.isNull())
        return image;
    // The longer side becomes 260. For example, 520×300 becomes 260×150 and 300×600 becomes
    // 130×260; a square goes by width.
    return image.height() <= image.width() ? image.scaledToWidth(260, Qt::SmoothTransformation)
                                           : image.scaledToHeight(260, Qt::SmoothTransformation);
}

QByteArray PictureBlob(const QImage& image)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    // The stored bytes are always a 150-pixel-wide PNG, whatever the picture's shape. For example,
    // 300×600 becomes 150×300.
    image.scaledToWidth(150, Qt::SmoothTransformation).save(&buffer, "PNG");
    return bytes;
}

// ---- SKU editor

SkuSaveResult SaveSku(Db& db, const SkuInput& in, qint64* autoId)
{
    // All four IDs are required. With any of them 0, nothing is read or written.
    if (!in.StyleID || !in.Size1ID || !in.Size2ID || !in.ColorID)
        return SkuSaveResult::Required;
    const Params keys{{":item", in.StyleID}, {":s1", in.Size1ID}, {":s2", in.Size2ID}, {":c", in.ColorID}};
    SkuSaveResult result = SkuSaveResult::Saved;
    qint64 key = 0;
    db.transact([&] {
        // Reset at the start of the body so its result depends only on this run of the checks.
        result = SkuSaveResult::Saved;
        if (!in.UPC.isEmpty()) {
            Params q = keys;
            q.push_back({":upc", in.UPC});
            // The UPC is taken only when another SKU holds it; this SKU's own row is excluded. An
            // empty UPC is never checked.
            if (db.one(QStringLiteral("SELECT AutoID FROM ItemDetail WHERE UPC = :upc AND NOT "
                                      "(ItemID=:item AND ColorID=:c AND Size1ID=:s1 AND Size2ID=:s2) LIMIT 1"),
                       q)) {
                result = SkuSaveResult::UpcTaken;
                return;
            }
        }
        Params p = keys;
        // The one typed price is written to both DistributorPrice and RetailPrice.
        const double price = ToDouble(in.Price);
        p.insert(p.end(), {{":landed", ToDouble(in.Cost)},
                           {":price", price},
                           {":price2", price},
                           {":weight", ToDouble(in.Weight)},
                           {":cubes", ToDouble(in.Cubes)},
                           {":height", ToDouble(in.Height)},
                           {":ship", ToDouble(in.ShipHeight)},
                           {":width", ToDouble(in.Width)},
                           {":depth", ToDouble(in.Depth)},
                           {":reorder", in.Reorder},
                           {":bin", in.BinLocation},
                           {":inactive", in.InActive},
                           {":bf1", ToDouble(in.BF1)},
                           {":bf2", ToDouble(in.BF2)},
                           {":bf3", ToDouble(in.BF3)},
                           {":pf1", ToDouble(in.PF1)},
                           {":pf2", ToDouble(in.PF2)},
                           {":pf3", ToDouble(in.PF3)},
                           {":uph", ToDouble(in.UpholsteryRate)},
                           {":photo", in.PhotoName},
                           {":notes", in.DetailNotes},
                           {":upc", in.UPC}});
        const auto found = db.one(QStringLiteral("SELECT AutoID FROM ItemDetail WHERE ItemID=:item AND ColorID=:c "
                                                 "AND Size1ID=:s1 AND Size2ID=:s2"),
                                  keys);
        // An existing SKU keeps its AutoID; its cut rate is set to 0 and its previous landed cost
        // is left alone.
        if (found) {
            key = found->value(0).toLongLong();
            db.exec(QStringLiteral("UPDATE ItemDetail SET LandedCost=:landed,DistributorPrice=:price,RetailPrice=:price2,"
                                   "Weight=:weight,Cubes=:cubes,Height=:height,ShipHeight=:ship,Width=:width,"
                                   "Depth=:depth,ReorderPoint=:reorder,BinLocation=:bin,InActive=:inactive,BF1=:bf1,"
                                   "BF2=:bf2,BF3=:bf3,PF1=:pf1,PF2=:pf2,PF3=:pf3,CutRate=0,UpholsteryRate=:uph,"
                                   "PhotoName=:photo,DetailNotes=:notes,UPC=:upc WHERE ItemID=:item AND ColorID=:c "
                                   "AND Size1ID=:s1 AND Size2ID=:s2"),
                    p);
        } else {
            // A new SKU starts with LandedCostPrev and CutRate both 0.
            key = db.insert(QStringLiteral("INSERT INTO ItemDetail (ItemID,Size1ID,Size2ID,ColorID,LandedCostPrev,"
                                           "LandedCost,DistributorPrice,RetailPrice,Weight,Cubes,Height,ShipHeight,Width,"
                                           "Depth,ReorderPoint,BinLocation,InActive,BF1,BF2,BF3,PF1,PF2,PF3,CutRate,"
                                           "UpholsteryRate,PhotoName,DetailNotes,UPC) VALUES (:item,:s1,:s2,:c,0,:landed,"
                                           ":price,:price2,:weight,:cubes,:height,:ship,:width,:depth,:reorder,:bin,"
                                           ":inactive,:bf1,:bf2,:bf3,:pf1,:pf2,:pf3,0,:uph,:photo,:notes,:upc)"),
                            p, QStringLiteral("AutoID"));
        }
        // The weight, cubes and dimensions just saved are copied to every SKU of the style, not
        // only this one.
        db.exec(QStringLiteral("UPDATE ItemDetail SET Weight=:weight,Cubes=:cubes,Height=:height,Width=:width,"
                               "Depth=:depth,ShipHeight=:ship WHERE ItemID=:item"),
                {{":weight", ToDouble(in.Weight)},
                 {":cubes", ToDouble(in.Cubes)},
                 {":height", ToDouble(in.Height)},
                 {":width", ToDouble(in.Width)},
                 {":depth", ToDouble(in.Depth)},
                 {":ship", ToDouble(in.ShipHeight)},
                 {":item", in.StyleID}});
    });
    // autoId is only set on a successful save, so a refused UPC leaves the caller's value
    // unchanged.
    if (autoId && result == SkuSaveResult::Saved)
        *autoId = key;
    return result;
}

SkuDeleteOutcome DeleteSku(Db& db, qint64 styleId, qint64 size1Id, qint64 size2Id, qint64 colorId,
                           const QDate& today)
{
    const Params keys{{":item", styleId}, {":s1", size1Id}, {":s2", size2Id}, {":c", colorId}};
    SkuDeleteOutcome out;
    db.transact([&] {
        // Reset at the start of the body so the outcome depends only on this run of the checks.
        out = {};
        const QString filter = QStringLiteral(" AND ColorID=:c AND Size1ID=:s1 AND Size2ID=:s2");
        // Only a stock row with a non-zero quantity blocks the delete; rows with 0 or NULL do not.
        const bool stock =
            db.one(QStringLiteral("SELECT ID FROM ItemLocation WHERE ItemID=:item") + filter +
                       QStringLiteral(" AND COALESCE(Quantity,0) <> 0 LIMIT 1"),
                   keys)
                .has_value();
        QString orders;
        // Orders count only when their status is Open or Partially Shipped. Each order ID is added
        // with a leading space, for example " 12 40".
        for (const Row& r : db.all(QStringLiteral("SELECT Orders.ID FROM OrderItems LEFT JOIN Orders ON "
                                                  "OrderItems.OrderID=Orders.ID WHERE (Orders.Status='Open' OR "
                                                  "Orders.Status='Partially Shipped') AND OrderItems.ItemID=:item "
                                                  "AND OrderItems.ColorID=:c AND OrderItems.Size1ID=:s1 "
                                                  "AND OrderItems.Size2ID=:s2 ORDER BY OrderItems.ID"),
                                   keys))
            orders += u' ' + QString::number(r.value(0).toLongLong());
        Params sp = keys;
        sp.push_back({":today", today});
        QString dates;
        // Only schedule dates on or after today count. Each date is added as m/d/yyyy with a
        // leading space.
        for (const Row& r : db.all(QStringLiteral("SELECT Schedule.ScheduleDate FROM ScheduleItems LEFT JOIN Schedule "
                                                  "ON ScheduleItems.SchedID=Schedule.ID WHERE Schedule.ScheduleDate >= "
                                                  ":today AND ScheduleItems.ItemID=:item AND ScheduleItems.ColorID=:c "
                                                  "AND ScheduleItems.Size1ID=:s1 AND ScheduleItems.Size2ID=:s2 "
                                                  "ORDER BY ScheduleItems.ID"),
                                   sp))
            dates += u' ' + Format(toDate(r.value(0)), QStringLiteral("m/d/yyyy"));
        // All three checks run before one reason is chosen. Stock comes before open orders, and
        // open orders come before schedule dates.
        if (stock) {
            out.result = SkuDeleteOutcome::HasStock;
            out.message = QStringLiteral(
                "Style Combination cannot be deleted because Quantity exists in inventory for this item.");
        } else if (!orders.isEmpty()) {
            out.result = SkuDeleteOutcome::OpenOrders;
            out.message =
                QStringLiteral("Style Combination cannot be deleted because Open Orders exist for this item: ") + orders;
        } else if (!dates.isEmpty()) {
            out.result = SkuDeleteOutcome::Scheduled;
            out.message =
                QStringLiteral("Style Combination cannot be deleted because Schedule Dates exists for this item:") + dates;
        } else {
            // The SKU row is deleted only when none of the three checks found anything.
            db.exec(QStringLiteral("DELETE FROM ItemDetail WHERE ItemID=:item") + filter, keys);
        }
    });
    return out;
}

void CopyUpholsteryRate(Db& db, qint64 styleId, const QString& rate)
{
    // A style ID of 0 writes nothing.
    if (!styleId)
        return;
    db.transact([&] {
        db.exec(QStringLiteral("UPDATE ItemDetail SET UpholsteryRate=:r WHERE ItemID=:item"),
                {{":r", ToDouble(rate)}, {":item", styleId}});
    });
}

} // namespace oe
