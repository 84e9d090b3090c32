/*
 * Sets up the order entry screen tests on a seeded database. SetUp pins the clock, fills the
 * lookup tables the screen lists and keeps the IDs the tests need, and sets the app's default
 * location and tax rate. openOrderEntry then signs in and opens the screen from its menu.
 * addCustomer and addOrder write rows straight to the database, while fillNewOrder types a new
 * order into the open screen, so that must come after openOrderEntry.
 */
#include "OrderEntryFixture.h"

#include "runtime/forms/Form.h"

namespace oe::test {

void OrderEntryTest::SetUp()
{
    ScreenTest::SetUp();
    main_->setSignedIn(true);
    // A fixed day, so dates the screen fills in are predictable.
    Clock::set(QDateTime(QDate(2026, 3, 10), QTime(9, 0)));
    Db& d = db();
    termNet30 = d.insert("INSERT INTO Term (Name) VALUES ('Net 30')");
    termCod = d.insert("INSERT INTO Term (Name) VALUES ('COD')");
    for (const char* s : {"TX", "GA", "NC"})
        d.insert("INSERT INTO State (State) VALUES (:s)", {{":s", QString(s)}});
    locWest = d.insert("INSERT INTO Location (Name) VALUES ('West')");
    locMain = d.insert("INSERT INTO Location (Name) VALUES ('Main')");
    plantNorth = d.insert("INSERT INTO Plants (Name) VALUES ('North')");
    d.insert("INSERT INTO Plants (Name) VALUES ('East')");
    levelGold = d.insert("INSERT INTO PriceLevel (Name, Amount) VALUES ('Gold', 1.15)");
    d.insert("INSERT INTO ShipMethod (Name) VALUES ('Truck')");
    d.insert("INSERT INTO ShipMethod (Name) VALUES ('Air')");
    d.insert("INSERT INTO PaymentType (PaymentType) VALUES ('Check')");
    // Three sales reps: one active, one inactive, and one with a NULL Inactive, to test how the
    // rep list handles each.
    repRita = d.insert("INSERT INTO \"User\" (Name, Type, SalesRep, Inactive) VALUES ('Rita Rep', 'User', 1, 0)");
    d.insert("INSERT INTO \"User\" (Name, Type, SalesRep, Inactive) VALUES ('Gone Rep', 'User', 1, 1)");
    d.insert("INSERT INTO \"User\" (Name, Type, SalesRep, Inactive) VALUES ('Null Rep', 'User', 1, NULL)");
    // Set from the IDs just inserted, so the screen's default location is a row that exists.
    MainMod::DefaultLocationID = locMain;
    MainMod::TaxRate = 0.07;
}

frmOrderEntry* OrderEntryTest::openOrderEntry(const QStringList& permissions)
{
    signInAs("User", permissions);
    main_->menuBar()->findChild<QAction*>("OrderEntry")->trigger();
    form_ = FormRegistry::instance().find<frmOrderEntry>();
    return form_;
}

qint64 OrderEntryTest::addCustomer(const QString& name, const std::vector<std::pair<QString, QVariant>>& columns)
{
    // Inactive defaults to 0 unless the caller passes its own value.
    QString cols = "Name, Inactive", vals = ":name, 0";
    Params params{{":name", name}};
    int i = 0;
    for (const auto& [c, v] : columns) {
        if (c == "Inactive") {
            // A caller's Inactive removes the default column and its value, so the column is
            // listed once; it is then appended like any other column.
            cols.replace(", Inactive", "");
            vals.replace(", 0", "");
        }
        // Placeholders are numbered :p0, :p1, ..., so column names never have to be valid
        // parameter names.
        const QString p = QString(":p%1").arg(i++);
        cols += ", " + c;
        vals += ", " + p;
        params.emplace_back(p, v);
    }
    return db().insert(QString("INSERT INTO Customer (%1) VALUES (%2)").arg(cols, vals), params);
}

qint64 OrderEntryTest::addOrder(qint64 customerId, const QString& orderSource, const QStringList& lines)
{
    const qint64 id = db().insert("INSERT INTO Orders (CustomerID, OrderSource, Status) VALUES (:c, :s, 'Open')",
                                  {{":c", customerId}, {":s", orderSource}});
    int row = 0;
    for (const QString& l : lines) {
        const QStringList parts = l.split('|');
        db().insert("INSERT INTO OrderItems (OrderID, Row, ItemName, Quantity, Shipped) VALUES (:o, :r, 'Sofa', :q, "
                    ":s)",
                    {{":o", id}, {":r", ++row}, {":q", parts.value(0).toDouble()}, {":s", parts.value(1).toDouble()}});
    }
    return id;
}

void OrderEntryTest::fillNewOrder(qint64 customerId)
{
    form_->cmbCustomer->SelectID(customerId);
    form_->cmbLocationOE->SelectID(locMain);
    form_->cmbAppStatus->setText(QStringLiteral("Pending"));
    form_->cmbFreightBilling->setText(QStringLiteral("Collect"));
    Grid& g = form_->items();
    // Row 0 is the caption, so 2 rows leave room for exactly one order line.
    g.setRows(2);
    // Column 6 holds the quantity 4, column 8 the price 100 and column 9 the total 400 (4 × 100);
    // columns 16 to 19 hold the SKU parts 101, 11, 21 and 31.
    const QStringList cells{"1", "Aspen Sofa", "", "", "", "", "4", "0", "100", "400", "", "", "", "",
                            "",  "",           "101", "11", "21", "31", "", "", "", "", ""};
    for (int c = 0; c < cells.size(); ++c)
        g.setTextMatrix(1, c, cells[c]);
}

} // namespace oe::test
