// The scanner window and the batch window over the order screen, with a
// stand-in opener.
#include "items/ItemsFixture.h"
#include "orders/forms/frmOrderEntryBCScan.h"
#include "runtime/forms/Form.h"
#include "support/Widgets.h"

#include <gtest/gtest.h>

namespace oe::test {
namespace {

using namespace oe::orders;

class ScanWindows : public ItemsScreenTest {
protected:
    void SetUp() override
    {
        ItemsScreenTest::SetUp();
        main_->setSignedIn(true);
        opener.setEnabled(false);
    }
    struct Inserted {
        ScanCodeKind kind;
        QString name, qty;
        bool operator==(const Inserted&) const = default;
    };
    QWidget opener;
    std::vector<Inserted> inserted;
};

TEST_F(ScanWindows, ScannedKitsAndStylesAreInsertedWithTheWindowsQuantity)
{
    const qint64 sofa = addStyle("Sofa", cat);
    db().exec("UPDATE Item SET InActive=1 WHERE ID=:i", {{":i", addStyle("Old", cat)}});
    const qint64 den = db().insert("INSERT INTO Kit (KitName,Status) VALUES ('Den','Active')", {}, "KitID");
    const qint64 gone = db().insert("INSERT INTO Kit (KitName,Status) VALUES ('Gone','Inactive')", {}, "KitID");
    auto* w = FormRegistry::instance().load<frmOrderEntryBCScan>();
    w->setTarget(&opener, [this](ScanCodeKind k, const QString& name, const QString& qty) {
        inserted.push_back({k, name, qty});
    });
    settle();
    auto* bc = control<TextBox>(w, "txtBC");
    auto* qty = control<TextBox>(w, "txtQty");
    EXPECT_EQ(qty->text(), "1");
    auto scan = [&](const QString& code) {
        bc->setText(code);
        pressEnter(bc);
    };
    auto code = [](qint64 id, int width, const char* suffix) {
        return QString("%1").arg(id, width, 10, QChar('0')) + suffix;
    };
    qty->setText("2");
    scan(code(den, 10, "KT"));
    EXPECT_EQ(bc->text(), "");
    qty->setText("");
    scan(code(sofa, 10, "SR"));
    scan(code(sofa, 10, "sr"));            // no style code: cleared
    EXPECT_EQ(bc->text(), "");
    scan(code(gone, 10, "KT"));            // not an active kit
    scan(code(sofa + 1, 10, "SR"));        // not an active style
    scan(code(sofa, 9, "SR"));             // 11 characters stay
    EXPECT_EQ(bc->text(), code(sofa, 9, "SR"));
    EXPECT_EQ(inserted, (std::vector<Inserted>{{ScanCodeKind::Kit, "Den", "2"}, {ScanCodeKind::Style, "Sofa", "1"}}));

    // A quantity that is no number is refused when the box is left.
    qty->setFocus();
    settle();
    qty->setText("x");
    bc->setFocus();
    settle();
    ASSERT_FALSE(messages_->empty());
    EXPECT_EQ(messages_->last().title, "Invalid Qty");
    EXPECT_EQ(messages_->last().text, "Qty must be numeric. Please re-enter.");
    qty->setText("3");

    EXPECT_FALSE(opener.isEnabled());
    control<QPushButton>(w, "btnCancel")->click();
    settle();
    EXPECT_FALSE(FormRegistry::instance().find<frmOrderEntryBCScan>());
    EXPECT_TRUE(opener.isEnabled());
}

TEST_F(ScanWindows, TheBatchWindowListsBatchesAndLoadsTheChosenOne)
{
    auto* w = FormRegistry::instance().load<frmBCOrd>();
    std::vector<ScannedBatch> loaded;
    w->setTarget(&opener, [&](const ScannedBatch& b) { loaded.push_back(b); });
    settle();
    w->btnOK_Click();
    EXPECT_EQ(messages_->last().title, "Invalid Selection");
    EXPECT_EQ(messages_->last().text, "You must select an Order.");
    w->unload();
    settle();
    EXPECT_TRUE(opener.isEnabled());

    db().exec("INSERT INTO OrderItemBC (OrderNumber,OrderDate,SaleType,ItemName,Qty) VALUES ('PO-7',:d,'Retail','Sofa',2)",
              {{":d", QDate(2024, 3, 5)}});
    opener.setEnabled(false);
    w = FormRegistry::instance().load<frmBCOrd>();
    w->setTarget(&opener, [&](const ScannedBatch& b) { loaded.push_back(b); });
    settle();
    auto* list = control<ComboBox>(w, "cmbOrder");
    ASSERT_EQ(list->ListCount(), 1);
    EXPECT_EQ(list->List(0), "PO-7  -  3/5/2024  -  Retail");
    list->setListIndex(0);
    control<QPushButton>(w, "btnOK")->click();
    settle();
    ASSERT_EQ(loaded.size(), 1u);
    EXPECT_EQ(loaded[0].OrderNumber, "PO-7");
    EXPECT_EQ(loaded[0].OrderDate, "3/5/2024");
    EXPECT_EQ(loaded[0].SaleType, "Retail");
    EXPECT_FALSE(FormRegistry::instance().find<frmBCOrd>());
    EXPECT_TRUE(opener.isEnabled());
}

} // namespace
} // namespace oe::test
