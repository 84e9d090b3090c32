// The order screen on a real X display with a window manager
// (scripts/with-display): real clicks and real focus.
#include "OrderEntryFixture.h"

#include "customers/forms/frmCustomerEntry.h"
#include "runtime/Actions.h"
#include "runtime/forms/Controls.h"
#include "runtime/forms/Form.h"
#include "support/RealDisplay.h"

#include <QApplication>
#include <QPointer>
#include <QPushButton>

using namespace oe;
using namespace oe::test;

namespace {

class RealDisplayOrderEntryTest : public RealDisplayOf<OrderEntryTest> {};

// Customer Entry opened by "(Add New Customer)" and left with its Exit
// button returns to the order screen, not to the navigator opened before
// it, which follows Customer Entry in the focus chain.
TEST_F(RealDisplayOrderEntryTest, ClosingCustomerEntryOpenedFromTheOrderReturnsToTheOrder)
{
    addCustomer("Acme");
    signInAs("User", {"Order Entry", "Customer Entry"});
    ASSERT_TRUE(Actions::run("frmOrderNavigator"));
    main_->menuBar()->findChild<QAction*>("OrderEntry")->trigger();
    QPointer<frmOrderEntry> f = FormRegistry::instance().find<frmOrderEntry>();
    ASSERT_TRUE(f);
    auto* customers = control<IdCombo>(f, "cmbCustomer");
    ASSERT_TRUE(waitFor([&] { return main_->area()->activeSubWindow() == f->frame(); }, 15000));

    customers->setListIndex(0);
    QPointer<frmCustomerEntry> entry = FormRegistry::instance().find<frmCustomerEntry>();
    ASSERT_TRUE(entry);
    EXPECT_EQ(entry->opener(), f.data());
    ASSERT_TRUE(waitFor([&] { return main_->area()->activeSubWindow() == entry->frame(); }, 15000));

    QTest::mouseClick(control<QPushButton>(entry, "btnExit"), Qt::LeftButton);
    ASSERT_TRUE(waitFor([&] { return entry.isNull(); }, 15000));
    QTest::qWait(200);
    EXPECT_EQ(main_->area()->activeSubWindow(), f->frame());
    EXPECT_TRUE(QApplication::focusWidget() && f->isAncestorOf(QApplication::focusWidget()));
}

} // namespace
