// Hostile values through the order save: refused with one plain message
// naming the field, the same on either engine, with nothing of the order
// written; or, where the Part takes the value, stored alike on both.
#include "orders/OrderSaveFixture.h"
#include "support/HostileValues.h"

using namespace oe;
using namespace oe::test;
using namespace oe::test::hostile;

namespace {

class HostileOrderTest : public OrderSaveTest {};

TEST_F(HostileOrderTest, RefusedAlikeOnBothEnginesWithNothingWritten)
{
    using C = Case<OrderSaveInput>;
    // The line as the grid holds it; its extension as a number the grid
    // could show.
    auto lineWith = [this](const QString& qty, double price = 100) {
        return [=, this](OrderSaveInput& in) {
            in.Lines = {line(1, skuA, qty, price)};
            in.Lines[0][OrderLineCol::PriceExt] = QString::number(price);
        };
    };
    const C cases[] = {
        {"1 MB order number", [](OrderSaveInput& in) { in.text["txtOrderNumber"] = Megabyte; },
         "PO Number is longer than 266 characters."},
        {"memo past its box", [](OrderSaveInput& in) { in.text["txtMemo"] = QString(255, u'm'); },
         "Order Memo is longer than 254 characters."},
        {"NUL in the memo", [](OrderSaveInput& in) { in.text["txtMemo"] = WithNul; }, NulRefusal},
        {"quantity 1e308", lineWith("1e308"), "Quantity is too large."},
        {"quantity 2^63", lineWith("9223372036854775808"), "Quantity is too large."},
        {"quantity 1e20", lineWith("1e20"), "Quantity is too large."},
        {"price 1e20", lineWith("1", 1e20), "Price Each is too large."},
        {"quantity 2^31", lineWith("2147483648"), ""},
        {"quantity -1", lineWith("-1"), ""},
        {"description past its box",
         [this](OrderSaveInput& in) {
             in.Lines = {line(1, skuA, "1")};
             in.Lines[0][OrderLineCol::Description] = QString(251, u'd');
         },
         "Description is longer than 250 characters."},
    };
    for (const C& c : cases) {
        SCOPED_TRACE(c.what);
        OrderSaveInput in = newOrder();
        in.Lines = {line(1, skuA, "1")};
        c.make(in);
        const qint64 orders = count("Orders"), lines = count("OrderItems"), moves = count("Adjustments");
        EXPECT_EQ(Outcome([&] {
                      const OrderSaveResult r = SaveOrder(db(), in);
                      return r.Saved ? QString() : r.Refusal ? r.Refusal->text : QStringLiteral("not saved");
                  }).toStdString(),
                  c.refusal.toStdString());
        const int stored = c.refusal.isEmpty() ? 1 : 0;
        EXPECT_EQ(count("Orders"), orders + stored);
        EXPECT_EQ(count("OrderItems"), lines + stored);
        if (!stored)
            EXPECT_EQ(count("Adjustments"), moves);
    }
}

} // namespace
