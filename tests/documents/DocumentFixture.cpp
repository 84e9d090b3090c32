#include "DocumentFixture.h"

namespace oe::test {

void DocumentsTest::SetUp()
{
    DbTest::SetUp();
    SetSampleCompany();
    MainMod::PictureFolder = dir_.path();
    MainMod::CurrentUserName = QStringLiteral("sam");
    MainMod::PackingSlipFooter = QStringLiteral("Inspect every piece on delivery.");
    MainMod::SalesOrderFooter = QStringLiteral("Orders ship when paid in full.");
    MainMod::AcknowledgementFooter = QStringLiteral("Please check this acknowledgement.");
    Clock::set(QDateTime(QDate(2025, 3, 10), QTime(9, 30)));
    host_ = std::make_unique<RecordingHost>();

    rep = insert("\"User\"", {{"Name", "Rita Repp"}, {"Username", "rrepp"}, {"Password", "x"}, {"Type", "User"}, {"SalesRep", 1}, {"Inactive", 0}});
    term = insert("Term", {{"Name", "Net 30"}, {"DueDays", 30}});
    sofaCat = insert("ItemCategory", {{"Name", "Sofa"}, {"Weight", 120}});
    chairCat = insert("ItemCategory", {{"Name", "Chair"}, {"Weight", 60}});
    sofa = insert("Item", {{"Name", "Harbor Sofa"}, {"CategoryID", sofaCat}, {"Seats", 3}, {"NonInventory", 0}});
    chair = insert("Item", {{"Name", "Cove Chair"}, {"CategoryID", chairCat}, {"Seats", 1}, {"Seats2", 2}, {"NonInventory", 0}});
    velvet = insert("ItemSize1", {{"Name", "Velvet Navy"}});
    tweed = insert("ItemSize2", {{"Name", "Tweed Plain"}});
    piping = insert("ItemColor", {{"Name", "Piping"}});
    plant = insert("Location", {{"Name", "Main Plant"}, {"Address1", "1 Factory Way"}, {"City", "Tupelo"}, {"State", "MS"}, {"Zip", "38801"}});
    qint64 sofaDetail = 0;
    for (qint64 item : {sofa, chair}) {
        const qint64 detail = insert("ItemDetail", {{"ItemID", item}, {"Size1ID", velvet}, {"Size2ID", tweed}, {"ColorID", piping}, {"Cubes", item == sofa ? 40 : 12},
                              {"ReorderPoint", item == sofa ? QVariant("RP-S") : QVariant()}, {"BinLocation", item == sofa ? "A-01" : "B-02"},
                              {"Depth", 38}, {"Width", 84}, {"ShipHeight", 36}});
        if (item == sofa)
            sofaDetail = detail;
    }
    customer = addCustomer("Baxter Home", {{"TaxID", "TX-55"}, {"ShipZone", "East"}});
    insert("ItemBasePrice", {{"StyleID", sofa}, {"BodyFabricID", velvet}, {"PillowFabricID", tweed}, {"MiscID", piping}, {"CustomerID", customer}, {"SKU", "BAX-SOFA"},
                             {"ItemDetailAutoID", sofaDetail}});
    order = addOrder(customer);
    addLine(order, 1, sofa, 2, 899.5);
    addLine(order, 2, chair, 4, 250, {{"ItemDescription", "Swivel chair"}});
    addLine(order, 4, chair, 1, 250, {{"FontNumber", "Amp 12"}});
    shipment = addShipment(order, QDate(2025, 3, 7));
    addShipmentLine(shipment, order, 1, sofa, 2);
    addShipmentLine(shipment, order, 2, chair, 3);
    invoice = addInvoice(shipment, order, customer, QDate(2025, 3, 7), 2549, {{"Subtotal", 2549}, {"Freight", 0}});
}

void DocumentsTest::TearDown()
{
    host_.reset();
    Clock::reset();
    DbTest::TearDown();
}

QString DocumentsTest::pagesText() const { return shown()->inspect().pages.join(QStringLiteral("\f")); }

qint64 DocumentsTest::insert(const QString& table, const Params& values)
{
    QStringList cols, marks;
    Params p;
    for (const auto& [k, v] : values) {
        cols << k;
        marks << ":" + k;
        p.push_back({":" + k, v});
    }
    const QString key = table == "ItemDetail" ? "AutoID" : table == "PurchaseOrderReceiptHistory" ? "AutoIDField" : "ID";
    return db().insert("INSERT INTO " + table + " (" + cols.join(", ") + ") VALUES (" + marks.join(", ") + ")", p, key);
}

namespace {
Params merged(Params base, const Params& more)
{
    for (const auto& [k, v] : more) {
        bool replaced = false;
        for (auto& [bk, bv] : base)
            if (bk == k) {
                bv = v;
                replaced = true;
            }
        if (!replaced)
            base.push_back({k, v});
    }
    return base;
}
} // namespace

qint64 DocumentsTest::addCustomer(const QString& name, const Params& more)
{
    return insert("Customer", merged({{"Name", name}, {"Address1", "12 Main Street"}, {"City", "Springfield"}, {"State", "IL"},
                                      {"Zip", "62701"}, {"Phone1", "217-555-0100"}, {"Contact", "Dana"}, {"SalesRepID", rep},
                                      {"TermsID", term}, {"ShipPhone1", "217-555-0111"}, {"ShipEmail", "dock@baxter.example"},
                                      {"Notes", "Dock closes at 3"}},
                                     more));
}

qint64 DocumentsTest::addOrder(qint64 cust, const Params& more)
{
    return insert("Orders", merged({{"CustomerID", cust}, {"SalesRepID", rep}, {"TermsID", term}, {"OrderNumber", "PO-77"},
                                    {"OrderDate", QDate(2025, 2, 3)}, {"RequestedShipDate", QDate(2025, 3, 1)}, {"Status", "Open"},
                                    {"ShipTo", "Baxter Home"}, {"ShipToAddress1", "9 Dock Road"}, {"ShipToCity", "Springfield"},
                                    {"ShipToState", "IL"}, {"ShipToZip", "62702"}, {"BillTo", "Baxter Home"},
                                    {"BillToAddress1", "12 Main Street"}, {"BillToCity", "Springfield"}, {"BillToState", "IL"},
                                    {"BillToZip", "62701"}, {"Subtotal", 3049}, {"Freight", 0}, {"Tax", 0}, {"Total", 3049},
                                    {"ShipMethod", "Best Freight"}},
                                   more));
}

void DocumentsTest::addLine(qint64 ord, int row, qint64 item, double qty, double price, const Params& more)
{
    const QString name = item == sofa ? "Harbor Sofa" : "Cove Chair";
    insert("OrderItems", merged({{"OrderID", ord}, {"Row", row}, {"ItemID", item}, {"Size1ID", velvet}, {"Size2ID", tweed},
                                 {"ColorID", piping}, {"ItemName", name}, {"Size1", "Velvet Navy"}, {"Size2", "Tweed Plain"},
                                 {"Color", "Piping"}, {"Quantity", qty}, {"Shipped", 0}, {"PriceEach", price},
                                 {"PriceExt", price * qty}, {"WeightEach", 100}, {"WeightExt", 100 * qty}, {"CubesEach", 40},
                                 {"CubesExt", 40 * qty}},
                                more));
}

qint64 DocumentsTest::addShipment(qint64 ord, const QDate& shipDate, const Params& more)
{
    const qint64 cust = db().scalar("SELECT CustomerID FROM Orders WHERE ID = :o", {{":o", ord}}).toLongLong();
    return insert("Shipment", merged({{"OrderID", ord}, {"CustomerID", cust}, {"LocationID", plant}, {"ShipDate", shipDate},
                                      {"ShipMethod", "Best Freight"}, {"ShipTo", "Baxter Home"}, {"ShipToAddress1", "9 Dock Road"},
                                      {"ShipToCity", "Springfield"}, {"ShipToState", "IL"}, {"ShipToZip", "62702"},
                                      {"BillTo", "Baxter Home"}, {"TrailerNumber", "TR-9"}, {"SealNumber", "SL-4"}},
                                     more));
}

void DocumentsTest::addShipmentLine(qint64 ship, qint64 ord, int row, qint64 item, double qty)
{
    insert("ShipmentItems", {{"ShipmentID", ship}, {"OrderID", ord}, {"Row", row}, {"ItemID", item}, {"Size1ID", velvet},
                             {"Size2ID", tweed}, {"ColorID", piping}, {"Qty", qty}});
}

qint64 DocumentsTest::addInvoice(qint64 ship, qint64 ord, qint64 cust, const QDate& date, double total, const Params& more)
{
    return insert("Invoice", merged({{"ShipmentID", ship}, {"OrderID", ord}, {"CustomerID", cust}, {"InvoiceDate", date},
                                     {"DueDate", date.addDays(30)}, {"Total", total}, {"TermsName", "Net 30"}},
                                    more));
}

qint64 DocumentsTest::addPayment(qint64 inv, qint64 cust, const QDateTime& entered, const QVariant& amount,
                                 const QVariant& adjustment, const QString& method, const QString& checkNum)
{
    return insert("Payments", {{"InvoiceID", inv}, {"CustomerID", cust}, {"EnteredDate", entered}, {"Amount", amount},
                               {"Adjustment", adjustment}, {"Method", method}, {"CheckNum", checkNum}});
}

qint64 DocumentsTest::addUnit(qint64 item, const QString& location, const Params& more)
{
    return insert("ItemSN", merged({{"StyleID", item}, {"BodyFabricID", velvet}, {"PillowFabricID", tweed}, {"MiscID", piping},
                                    {"StyleName", item == sofa ? "Harbor Sofa" : "Cove Chair"}, {"BodyFabricName", "Velvet Navy"},
                                    {"PillowFabricName", "Tweed Plain"}, {"MiscName", "Piping"}, {"WarehouseLocation", location},
                                    {"Shipped", 0}, {"Deleted", 0}, {"ScannedDate", QDateTime(QDate(2025, 2, 1), QTime(8, 0))}},
                                   more));
}

} // namespace oe::test
