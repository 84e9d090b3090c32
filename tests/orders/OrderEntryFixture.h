#pragma once
// The order screen opened as a user opens it, on a database with the lists
// it shows.
#include "app/MainMod.h"
#include "orders/forms/OrderEntryForm.h"
#include "runtime/Clock.h"
#include "support/ScreenTest.h"
#include "support/Widgets.h"

#include <QMenuBar>

namespace oe::test {

class OrderEntryTest : public ScreenTest {
protected:
    void SetUp() override;
    // Signs in with the permissions, then opens the screen from its menu item.
    frmOrderEntry* openOrderEntry(const QStringList& permissions = {"Order Entry"});
    template <class C = TextBox> C* in(const char* name) { return control<C>(form_, QString::fromLatin1(name)); }
    // Adds a customer with extra columns; answers its ID.
    qint64 addCustomer(const QString& name, const std::vector<std::pair<QString, QVariant>>& columns = {});
    // Adds an order with lines "qty|shipped" (Row 1, 2, ...) for a customer.
    qint64 addOrder(qint64 customerId, const QString& orderSource, const QStringList& lines);
    // Fills the open screen with a new order: the customer, the Main
    // location, one line of 4 units of SKU 101-11-21-31 at 100.
    void fillNewOrder(qint64 customerId);

    frmOrderEntry* form_ = nullptr;
    qint64 termNet30 = 0, termCod = 0, locMain = 0, locWest = 0, plantNorth = 0, repRita = 0, levelGold = 0;
};

} // namespace oe::test
