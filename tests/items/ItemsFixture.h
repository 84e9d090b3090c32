/*
 * Inserts rows for items, options, vendors, customers and orders through parameterised SQL, and
 * fills SKU and vendor grids in the layout the screens use. The same helpers serve tests that need
 * only a database and tests that drive screens. SetUp first runs the base setup, then points the
 * global MainMod::PictureFolder at a fresh temporary folder, then inserts the shared rows whose
 * ids the fields keep. TearDown undoes these steps in reverse order.
 */
#pragma once
// A style world for the tests: a category with body fabrics, pillow fabrics
// and misc choices mapped to it, vendors and a second location.
#include "items/Styles.h"
#include "items/StyleOptions.h"
#include "app/MainMod.h"
#include "support/ScreenTest.h"
#include "support/TestDb.h"

#include <QTemporaryDir>

namespace oe::test {

// Base is the database or screen fixture. The using-declaration lets the member functions call
// db() unqualified, which a template would not otherwise find in a dependent base class.
template <class Base> class ItemsFixture : public Base {
protected:
    using Base::db;
    void SetUp() override;
    void TearDown() override;

    qint64 addCategory(const QString& name);
    // An option mapped to the categories given.
    qint64 addOption(OptionKind kind, const QString& name, const QList<qint64>& categories, bool inactive = false);
    qint64 addVendor(const QString& name);
    qint64 addStyle(const QString& name, qint64 categoryId);
    // inactive is a QVariant, so a test can store null as well as 0 or 1.
    qint64 addSku(qint64 style, qint64 s1, qint64 s2, qint64 c, double retail, const QVariant& inactive = 0);
    void addStock(qint64 style, qint64 s1, qint64 s2, qint64 c, qint64 location, double qty, double spoken = 0,
                  double onOrder = 0);
    // Every customer is created with RetainItemPrice set to 1.
    qint64 addCustomer(const QString& name, const QVariant& inactive = 0, const QString& group = {});
    // An order of the customer dated 3/5/2024.
    qint64 addOrder(qint64 customer, const QVariant& status, const QString& number = "SO-1", qint64 salesRep = 0);
    void addOrderLine(qint64 order, int row, qint64 style, qint64 s1, qint64 s2, qint64 c, double qty,
                      const QVariant& shipped = QVariant());
    // A row of the SKU grid as the screen holds it.
    static void addSkuRow(Grid& g, qint64 s1, qint64 s2, qint64 c, const QString& retail,
                          const QString& landed = {});
    static void addVendorRow(Grid& g, const QString& name, qint64 id, const QString& part, const QString& cost,
                             bool preferred);
    static void initSkuGrid(Grid& g);
    static void initVendorGrid(Grid& g);
    // Returns the first column of the query as an integer. A null result gives 0.
    qint64 count(const QString& sql, const Params& p = {});

    qint64 cat = 0, otherCat = 0;
    // unmappedBody is a Size1 option mapped only to the other category, so tests can tell mapped
    // choices from unmapped ones.
    qint64 body1 = 0, body2 = 0, pillow1 = 0, misc1 = 0, unmappedBody = 0;
    qint64 vendorA = 0, vendorB = 0;
    qint64 warehouse = 0;
    // Owns the temporary picture folder for one test.
    std::unique_ptr<QTemporaryDir> pictures;
};


template <class Base>
void ItemsFixture<Base>::SetUp()
{
    // The base setup must come first, because the inserts below need its database.
    Base::SetUp();
    pictures = std::make_unique<QTemporaryDir>();
    MainMod::PictureFolder = pictures->path();
    cat = addCategory("Sofas");
    otherCat = addCategory("Chairs");
    body1 = addOption(OptionKind::Size1, "Blue Denim", {cat});
    body2 = addOption(OptionKind::Size1, "Alpine", {cat});
    unmappedBody = addOption(OptionKind::Size1, "Chair Tweed", {otherCat});
    pillow1 = addOption(OptionKind::Size2, "Plain Pillow", {cat});
    misc1 = addOption(OptionKind::Color, "Nailheads", {cat});
    vendorA = addVendor("Acme Frames");
    vendorB = addVendor("Best Foam");
    warehouse = db().insert("INSERT INTO Location (Name) VALUES ('Warehouse')");
}

template <class Base>
void ItemsFixture<Base>::TearDown()
{
    // The global path is cleared before the folder is deleted, so nothing is left pointing at a
    // removed directory.
    MainMod::PictureFolder.clear();
    pictures.reset();
    Base::TearDown();
}

template <class Base>
qint64 ItemsFixture<Base>::addCategory(const QString& name)
{
    return db().insert("INSERT INTO ItemCategory (Name) VALUES (:n)", {{":n", name}});
}

template <class Base>
qint64 ItemsFixture<Base>::addOption(OptionKind kind, const QString& name, const QList<qint64>& categories, bool inactive)
{
    // The option table, map table and map column come from the kind's traits, while the values are
    // bound. An empty category list leaves the option unmapped.
    const OptionTraits& t = Traits(kind);
    const qint64 id = db().insert(QString("INSERT INTO %1 (Name,InActive) VALUES (:n,:i)").arg(t.table),
                                  {{":n", name}, {":i", inactive}});
    for (qint64 c : categories)
        db().exec(QString("INSERT INTO %1 (%2,CategoryID) VALUES (:o,:c)").arg(t.mapTable, t.mapColumn),
                  {{":o", id}, {":c", c}});
    return id;
}

template <class Base>
qint64 ItemsFixture<Base>::addVendor(const QString& name)
{
    return db().insert("INSERT INTO Vendor (Name) VALUES (:n)", {{":n", name}});
}

template <class Base>
qint64 ItemsFixture<Base>::addStyle(const QString& name, qint64 categoryId)
{
    return db().insert("INSERT INTO Item (Name,CategoryID,InActive,NonInventory) VALUES (:n,:c,0,0)",
                       {{":n", name}, {":c", categoryId}});
}

template <class Base>
qint64 ItemsFixture<Base>::addSku(qint64 style, qint64 s1, qint64 s2, qint64 c, double retail, const QVariant& inactive)
{
    // A SKU row is keyed by the style plus its Size1, Size2 and Color option ids.
    return db().insert("INSERT INTO ItemDetail (ItemID,Size1ID,Size2ID,ColorID,RetailPrice,InActive) "
                       "VALUES (:i,:s1,:s2,:c,:r,:in)",
                       {{":i", style}, {":s1", s1}, {":s2", s2}, {":c", c}, {":r", retail}, {":in", inactive}},
                       "AutoID");
}

template <class Base>
void ItemsFixture<Base>::addStock(qint64 style, qint64 s1, qint64 s2, qint64 c, qint64 location, double qty, double spoken,
                         double onOrder)
{
    db().exec("INSERT INTO ItemLocation (ItemID,Size1ID,Size2ID,ColorID,LocationID,Quantity,SpokenFor,OnOrder) "
              "VALUES (:i,:s1,:s2,:c,:l,:q,:s,:o)",
              {{":i", style}, {":s1", s1}, {":s2", s2}, {":c", c}, {":l", location}, {":q", qty}, {":s", spoken},
               {":o", onOrder}});
}

template <class Base>
qint64 ItemsFixture<Base>::addCustomer(const QString& name, const QVariant& inactive, const QString& group)
{
    return db().insert("INSERT INTO Customer (Name,Inactive,CustomerGroupField,RetainItemPrice) VALUES (:n,:i,:g,1)",
                       {{":n", name}, {":i", inactive}, {":g", group}});
}

template <class Base>
qint64 ItemsFixture<Base>::addOrder(qint64 customer, const QVariant& status, const QString& number, qint64 salesRep)
{
    // OrderDate and ShipDate are both bound to the same date. The sales type and memo are fixed
    // for every order.
    return db().insert("INSERT INTO Orders (CustomerID,SalesRepID,Status,OrderNumber,OrderDate,ShipDate,SalesType,Memo) "
                       "VALUES (:c,:r,:s,:n,:d,:d,'Retail','rush')",
                       {{":c", customer}, {":r", salesRep}, {":s", status}, {":n", number}, {":d", QDate(2024, 3, 5)}});
}

template <class Base>
void ItemsFixture<Base>::addOrderLine(qint64 order, int row, qint64 style, qint64 s1, qint64 s2, qint64 c, double qty,
                                      const QVariant& shipped)
{
    db().exec("INSERT INTO OrderItems (OrderID,Row,ItemID,Size1ID,Size2ID,ColorID,Quantity,Shipped) "
              "VALUES (:o,:r,:s,:s1,:s2,:c,:q,:sh)",
              {{":o", order}, {":r", row}, {":s", style}, {":s1", s1}, {":s2", s2}, {":c", c}, {":q", qty},
               {":sh", shipped}});
}

template <class Base>
void ItemsFixture<Base>::initSkuGrid(Grid& g)
{
    // One blank row is made fixed as the header, so data rows start at row 1.
    g.setCols(SkuCol::Count);
    g.AddItem({});
    g.setFixedRows(1);
}

template <class Base>
void ItemsFixture<Base>::initVendorGrid(Grid& g)
{
    g.setCols(VendorCol::Count);
    g.AddItem({});
    g.setFixedRows(1);
}

template <class Base>
void ItemsFixture<Base>::addSkuRow(Grid& g, qint64 s1, qint64 s2, qint64 c, const QString& retail, const QString& landed)
{
    // Rows() read before AddItem is the index of the row about to be added.
    const int r = g.Rows();
    g.AddItem({});
    g.setTextMatrix(r, SkuCol::Size1ID, QString::number(s1));
    g.setTextMatrix(r, SkuCol::Size2ID, QString::number(s2));
    g.setTextMatrix(r, SkuCol::ColorID, QString::number(c));
    g.setTextMatrix(r, SkuCol::RetailPrice, retail);
    g.setTextMatrix(r, SkuCol::LandedCost, landed);
}

template <class Base>
void ItemsFixture<Base>::addVendorRow(Grid& g, const QString& name, qint64 id, const QString& part, const QString& cost,
                             bool preferred)
{
    // Fills one row from a tab-separated item string. The order has to stay name, part, cost,
    // preferred flag, id.
    g.AddItem(QStringList{name, part, cost, preferred ? "True" : "False", QString::number(id)}.join('\t'));
}

template <class Base>
qint64 ItemsFixture<Base>::count(const QString& sql, const Params& p)
{
    return db().scalar(sql, p).toLongLong();
}


using ItemsTest = ItemsFixture<DbTest>;
using ItemsScreenTest = ItemsFixture<ScreenTest>;

} // namespace oe::test
