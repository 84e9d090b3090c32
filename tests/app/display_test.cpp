// The screens on a real X display with a window manager (scripts/with-display):
// real focus changes and real message boxes, answered as a user would.
#include "app/forms/Gui.h"
#include "app/forms/frmCompanyInfo.h"
#include "runtime/Messages.h"
#include "runtime/forms/Controls.h"
#include "runtime/forms/Form.h"
#include "support/RealDisplay.h"
#include "support/ScreenTest.h"
#include "support/Widgets.h"

#include <QPointer>
#include <QPushButton>

using namespace oe;
using namespace oe::test;

class RealDisplayTest : public RealDisplayOf<ScreenTest> {};

// On an empty table every quantity box is empty: clicking Exit or Save And
// Close from one shows the message over the screen, which stays open with
// the focus in the box; nothing is saved until the box holds 1 or more.
TEST_F(RealDisplayTest, SetupQuantityCheckBeforeExitAndSaveAndClose)
{
    signInAs("Admin");
    MessageBoxAnswerer answers;
    action("mnuFile_0")->trigger();
    QPointer<frmCompanyInfo> f = FormRegistry::instance().find<frmCompanyInfo>();
    ASSERT_TRUE(f);
    typeInto(control<TextBox>(f, "txtCompany"), "Acme");
    auto* qty = control<TextBox>(f, "txtSalesOrderPrintQty");
    QTest::mouseClick(qty, Qt::LeftButton);
    ASSERT_TRUE(waitFor([&] { return QApplication::focusWidget() == qty; }, 15000));

    const QString message = "Print quantity must be greater than 0.";
    QTest::mouseClick(control<QPushButton>(f, "btnExit"), Qt::LeftButton);
    ASSERT_TRUE(waitFor([&] { return answers.texts.size() == 1; }, 15000));
    ASSERT_TRUE(waitFor([&] { return QApplication::focusWidget() == qty; }, 15000));
    QTest::qWait(100);
    ASSERT_TRUE(f);
    EXPECT_EQ(answers.texts, QStringList{message});

    typeInto(qty, "0");
    QTest::mouseClick(control<QPushButton>(f, "btnSave"), Qt::LeftButton);
    ASSERT_TRUE(waitFor([&] { return answers.texts.size() == 2; }, 15000));
    ASSERT_TRUE(waitFor([&] { return QApplication::focusWidget() == qty; }, 15000));
    QTest::qWait(100);
    ASSERT_TRUE(f);
    EXPECT_EQ(answers.texts.last(), message);
    EXPECT_EQ(db().scalar("SELECT COUNT(*) FROM Company").toInt(), 0);

    // Filled in, the next click saves and closes.
    for (const char* name : {"txtSalesOrderPrintQty", "txtKeyPressDelay", "txtInvoicePrintQty",
                             "txtPackingSlipPrintQty", "txtPickTicketPrintQty"})
        typeInto(control<TextBox>(f, name), "2");
    QTest::mouseClick(control<QPushButton>(f, "btnSave"), Qt::LeftButton);
    ASSERT_TRUE(waitFor([&] { return f.isNull(); }, 15000));
    EXPECT_EQ(answers.texts.size(), 2);
    EXPECT_EQ(db().scalar("SELECT SalesOrderPrintQty FROM Company").toInt(), 2);
}

// The message box takes the focus from the box just entered: still one
// message, for the box left, and the focus goes back to it.
TEST_F(RealDisplayTest, OneTabOutOfAnEmptyDelayBoxShowsOneMessage)
{
    MessageBoxAnswerer answers;
    action("mnuFile_0")->trigger();
    QPointer<frmCompanyInfo> f = FormRegistry::instance().find<frmCompanyInfo>();
    ASSERT_TRUE(f);
    auto* delay = control<TextBox>(f, "txtKeyPressDelay");
    QTest::mouseClick(delay, Qt::LeftButton);
    ASSERT_TRUE(waitFor([&] { return QApplication::focusWidget() == delay; }, 15000));
    QTest::keyClick(delay, Qt::Key_Tab);
    ASSERT_TRUE(waitFor([&] { return answers.texts.size() == 1; }, 15000));
    ASSERT_TRUE(waitFor([&] { return QApplication::focusWidget() == delay; }, 15000));
    QTest::qWait(300);
    EXPECT_EQ(answers.texts, QStringList{"Quantity must be greater than 0."});
    EXPECT_EQ(QApplication::focusWidget(), delay);
}
