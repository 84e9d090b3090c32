#pragma once
// A shipment entry screen with loads, opened through its action over the
// order to ship: states and ship methods listed and the user allowed to
// ship. The screen's controls by name, an order chosen, the order number
// entered (the scanner window it opens closed again), a ship quantity
// typed and Save && New answered.
#include "ShippingFixture.h"

#include "runtime/Actions.h"
#include "runtime/forms/Form.h"
#include "shipping/ShipmentGrid.h"
#include "shipping/forms/ShipmentLabelScreens.h"
#include "shipping/forms/frmShipmentScan2.h"
#include "support/ScreenTest.h"
#include "support/Widgets.h"

#include <QPushButton>

namespace oe::test {

template <class F> class ShipmentScreenTestOf : public ShippingTestOf<ScreenTest> {
protected:
    explicit ShipmentScreenTestOf(const char* action) : action_(QString::fromLatin1(action)) {}
    void SetUp() override
    {
        ShippingTestOf<ScreenTest>::SetUp();
        main_->setSignedIn(true);
        db().exec("INSERT INTO State (State) VALUES ('OK'), ('TX')");
        db().exec("INSERT INTO ShipMethod (Name) VALUES ('Netco Freight'), ('Will Call')");
        signInAs("User", {"Shipment Entry"});
    }
    void TearDown() override
    {
        MainMod::ShipByScanOnly.clear();
        ShippingTestOf<ScreenTest>::TearDown();
    }
    F* open(const QVariantList& args = {})
    {
        EXPECT_TRUE(Actions::run(action_, args));
        auto* f = FormRegistry::instance().find<F>();
        EXPECT_NE(f, nullptr);
        return f;
    }
    template <class T> T* c(QObject* f, const char* name) { return control<T>(f, QString::fromLatin1(name)); }
    QString text(F* f, const char* name)
    {
        auto* box = c<QLineEdit>(f, name);
        if (auto* masked = qobject_cast<MaskedBox*>(box))
            return masked->Text();
        return box->text();
    }
    bool enabled(F* f, const char* name) { return c<QWidget>(f, name)->isEnabled(); }
    void chooseOrder(F* f, qint64 orderId)
    {
        ASSERT_TRUE(c<IdCombo>(f, "cmbCustomer")->SelectID(customer));
        ASSERT_TRUE(c<IdCombo>(f, "cmbOrder")->SelectID(orderId));
    }
    void enter(F* f, const QString& orderText)
    {
        auto* box = c<QLineEdit>(f, "txtLoadOrderID");
        box->setEnabled(true);
        box->setText(orderText);
        pressEnter(box);
        scanWindowOpened = closeScanWindow();
    }
    // Closes the scanner window, which gives the screen back; answers
    // whether one was open.
    bool closeScanWindow()
    {
        QWidget* w = FormRegistry::instance().find<frmShipmentScan>();
        if (!w)
            w = FormRegistry::instance().find<frmShipmentScan2>();
        if (w)
            c<QPushButton>(w, "btnExit")->click();
        return w != nullptr;
    }
    bool scanWindowOpened = false;
    // Types a ship quantity into a line as the grid's editor hands it over.
    bool type(F* f, int row, const QString& qty, int col = shipping::ShipCol::ThisShipment)
    {
        if (!f->Items()->beginEdit(row, col))
            return false;
        f->Items()->commitEdit(row, col, qty);
        return true;
    }
    void saveAndNew(F* f, const char* button = "btnSave")
    {
        messages_->answer(MsgResult::No);  // "Print Reports?"
        c<QPushButton>(f, button)->click();
    }
    int count(const QString& sql, const Params& p = {}) { return db().scalar(sql, p).toInt(); }

private:
    QString action_;
};

} // namespace oe::test
