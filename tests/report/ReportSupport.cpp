#include "report/ReportSupport.h"

#include "app/MainMod.h"
#include "report/Library.h"

#include <QBuffer>
#include <gtest/gtest.h>
#include <QImage>
#include <QPainter>
#include <QProcess>

namespace oe::test {

using namespace report;

void UseSampleDefinitions() { Library::instance().addFolder(QStringLiteral(OE_REPORT_SAMPLES)); }

namespace {
QByteArray samplePicture()
{
    QImage img(60, 30, QImage::Format_RGB32);
    img.fill(Qt::white);
    QPainter p(&img);
    p.fillRect(5, 5, 50, 20, Qt::darkBlue);
    p.end();
    QByteArray bytes;
    QBuffer buf(&bytes);
    buf.open(QIODevice::WriteOnly);
    img.save(&buf, "PNG");
    return bytes;
}
} // namespace

void CreateSampleTables(Db& db)
{
    const QString blob = db.engine() == Engine::SQLite ? QStringLiteral("BLOB") : QStringLiteral("BYTEA");
    db.exec(QStringLiteral("CREATE TABLE SampleSales (ID INTEGER, Category TEXT, ItemName TEXT, Customer TEXT, "
                           "Quantity INTEGER, PriceExt DOUBLE PRECISION, CostExt DOUBLE PRECISION)"));
    db.exec(QStringLiteral("CREATE TABLE SampleOrder (ID INTEGER, OrderDate DATE, ShipTo TEXT, OnHold INTEGER, "
                           "ImageBlob %1, LineRow INTEGER, ItemID INTEGER, ItemName TEXT, Description TEXT, "
                           "Quantity INTEGER, PriceEach DOUBLE PRECISION, PriceExt DOUBLE PRECISION)")
                .arg(blob));
    db.exec(QStringLiteral("CREATE TABLE SampleLocations (ItemID INTEGER, WarehouseLocation TEXT, Units INTEGER)"));

    struct Sale {
        int id;
        const char* cat;
        const char* item;
        const char* cust;
        int qty;
        double price, cost;
    };
    const Sale sales[] = {
        {1, "Chairs", "Arm Chair", "Baxter Home", 2, 700.00, 500.00},
        {2, "Chairs", "Arm Chair", "Corner Lofts", 1, 350.00, 250.00},
        {3, "Chairs", "Club Chair", "Baxter Home", 3, 1200.00, 1300.00},
        {4, "Sofas", "Sleeper Sofa", "Dune Furniture", 1, 999.50, 600.00},
    };
    for (const Sale& s : sales)
        db.exec(QStringLiteral("INSERT INTO SampleSales (ID, Category, ItemName, Customer, Quantity, PriceExt, CostExt) "
                               "VALUES (:id, :cat, :item, :cust, :qty, :price, :cost)"),
                {{":id", s.id}, {":cat", s.cat}, {":item", s.item}, {":cust", s.cust}, {":qty", s.qty},
                 {":price", s.price}, {":cost", s.cost}});

    struct Line {
        int id;
        QDate date;
        const char* shipTo;
        int hold;
        int row, itemId;
        const char* item;
        const char* desc;
        int qty;
        double each;
    };
    const Line lines[] = {
        {1001, QDate(2024, 3, 5), "Baxter Home\n12 Main Street\nSpringfield, IL  62701", 0, 1, 77, "Arm Chair", "Blue linen", 2, 350.00},
        {1001, QDate(2024, 3, 5), "Baxter Home\n12 Main Street\nSpringfield, IL  62701", 0, 2, 78, "Ottoman", "Blue linen, with a long description that runs onto a second line of the document", 1, 534.50},
        {1002, QDate(2024, 3, 6), "Corner Lofts", 1, 1, 78, "Ottoman", "Grey wool", 4, 100.00},
    };
    const QByteArray pic = samplePicture();
    for (const Line& l : lines)
        db.exec(QStringLiteral("INSERT INTO SampleOrder (ID, OrderDate, ShipTo, OnHold, ImageBlob, LineRow, ItemID, ItemName, "
                               "Description, Quantity, PriceEach, PriceExt) VALUES (:id, :d, :ship, :hold, :img, :row, "
                               ":item, :name, :desc, :qty, :each, :ext)"),
                {{":id", l.id}, {":d", l.date}, {":ship", l.shipTo}, {":hold", l.hold}, {":img", pic}, {":row", l.row},
                 {":item", l.itemId}, {":name", l.item}, {":desc", l.desc}, {":qty", l.qty}, {":each", l.each},
                 {":ext", l.each * l.qty}});
    struct Loc {
        int item;
        const char* where;
        int units;
    };
    const Loc locs[] = {{77, "A-01", 5}, {77, "B-07", 2}, {78, "C-03", 9}, {99, "Z-99", 1}};
    for (const Loc& l : locs)
        db.exec(QStringLiteral("INSERT INTO SampleLocations (ItemID, WarehouseLocation, Units) VALUES (:i, :w, :u)"),
                {{":i", l.item}, {":w", l.where}, {":u", l.units}});
}

Table SalesColumns() { return Table(QStringList{"ID", "Category", "ItemName", "Customer", "Quantity", "PriceExt", "CostExt"}); }

Table OrderColumns()
{
    return Table(QStringList{"ID", "OrderDate", "ShipTo", "OnHold", "ImageBlob", "LineRow", "ItemID", "ItemName",
                             "Description", "Quantity", "PriceEach", "PriceExt"});
}

Table SampleSalesRows(Db& db, const QString& category)
{
    QString sql = QStringLiteral("SELECT ID, Category, ItemName, Customer, Quantity, PriceExt, CostExt FROM SampleSales");
    Params params;
    if (!category.isEmpty()) {
        sql += QStringLiteral(" WHERE Category = :cat");
        params.push_back({":cat", category});
    }
    sql += QStringLiteral(" ORDER BY Category, ItemName, ID");
    Query q = db.prepare(sql);
    q.bind(params).exec();
    return Table::fromQuery(q);
}

Table SampleOrderRows(Db& db, const QString& orderId)
{
    Query q = db.prepare(QStringLiteral("SELECT ID, OrderDate, ShipTo, OnHold, ImageBlob, LineRow, ItemID, ItemName, "
                                        "Description, Quantity, PriceEach, PriceExt FROM SampleOrder WHERE ID = :id "
                                        "ORDER BY ID, LineRow"));
    q.bind(QStringLiteral(":id"), orderId.toLongLong()).exec();
    return Table::fromQuery(q);
}

Table SampleLocationRows(Db& db, const QString& orderId)
{
    Query q = db.prepare(QStringLiteral("SELECT ItemID, WarehouseLocation, Units FROM SampleLocations WHERE ItemID IN "
                                        "(SELECT ItemID FROM SampleOrder WHERE ID = :id) ORDER BY ItemID, WarehouseLocation"));
    q.bind(QStringLiteral(":id"), orderId.toLongLong()).exec();
    return Table::fromQuery(q);
}

void RegisterSampleSources()
{
    RegisterReportSource(QStringLiteral("crptSampleSalesByCategory"),
                         [](Db& db) { return BoundTables{SampleSalesRows(db, QString()), std::nullopt}; });
    RegisterReportSource(QStringLiteral("crptSampleOrderDocument"), [](Db& db) {
        return BoundTables{SampleOrderRows(db, QStringLiteral("0")), SampleLocationRows(db, QStringLiteral("0"))};
    });
    RegisterReportSource(QStringLiteral("crptSampleMonthlyChart"), [](Db& db) {
        Query q = db.prepare(QStringLiteral("SELECT ItemName AS Style, SUM(CASE WHEN ID = 1 THEN Quantity ELSE 0 END) AS Month01, "
                                            "SUM(CASE WHEN ID = 2 THEN Quantity ELSE 0 END) AS Month02, "
                                            "SUM(CASE WHEN ID >= 3 THEN Quantity ELSE 0 END) AS Month03 "
                                            "FROM SampleSales GROUP BY ItemName ORDER BY ItemName"));
        q.exec();
        return BoundTables{Table::fromQuery(q), std::nullopt};
    });
}

QString PrintSampleOrder(Db& db, const QString& orderId, int copies, bool preview, bool exportPdf, bool promptPrinter,
                         bool barcodeCopy, bool redacted)
{
    if (!ReportPermission(db, QStringLiteral("Purchase Order Report")))
        return {};
    Busy busy;
    Table lines = SampleOrderRows(db, orderId);
    Table locations = SampleLocationRows(db, orderId);
    auto r = Report::create(QStringLiteral("crptSampleOrderDocument"));
    r->bindSubreport(QStringLiteral("LocationSubreport"), std::move(locations));
    r->bind(std::move(lines));
    SetCompanyHeader(*r, CompanyHeader::DocumentStyle);
    r->setText(QStringLiteral("txtFooter"), CompanyText(Composition::InvoiceFooter));
    if (redacted || barcodeCopy) {
        r->setSuppressed(QStringLiteral("fldPriceEach"), true);
        r->setSuppressed(QStringLiteral("fldPriceExt"), true);
    }
    r->setSuppressed(QStringLiteral("BarcodeSection"), !barcodeCopy);
    return Deliver(r, Output{preview, copies, exportPdf, promptPrinter}, DocumentPDFName(PdfDocument::Invoice, orderId));
}

void ShowSampleSales(Db& db, const QString& category)
{
    Busy busy;
    Table rows = SampleSalesRows(db, category);
    auto r = Report::create(QStringLiteral("crptSampleSalesByCategory"));
    r->bind(std::move(rows));
    SetCompanyHeader(*r, CompanyHeader::FourLine);
    Deliver(r, Output{});
}

void SampleReportTest::SetUp()
{
    DbTest::SetUp();
    UseSampleDefinitions();
    CreateSampleTables(db());
    SetSampleCompany();
    MainMod::PictureFolder = dir_.path();
}

} // namespace oe::test
