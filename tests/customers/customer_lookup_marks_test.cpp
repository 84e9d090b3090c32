// The customer lookup over texts with marks in them, "#" above all, which
// the search index reads differently from letters and digits: the rows
// listed are those one of whose searched columns holds the text, on both
// engines.
#include "customers/CustomerSearch.h"
#include "support/TestDb.h"

using namespace oe;
using namespace oe::test;

namespace {

class CustomerLookupMarksTest : public DbTest {
protected:
    void customer(const QString& name, const QString& column = {}, const QString& value = {}, int inactive = 0)
    {
        if (column.isEmpty()) {
            db().insert("INSERT INTO Customer (Name, InActive) VALUES (:n, :i)", {{":n", name}, {":i", inactive}});
            return;
        }
        db().insert(QStringLiteral("INSERT INTO Customer (Name, %1, InActive) VALUES (:n, :v, :i)").arg(column),
                    {{":n", name}, {":v", value}, {":i", inactive}});
    }
};

} // namespace

TEST_F(CustomerLookupMarksTest, TextsWithMarksListTheCustomersHoldingThem)
{
    customer("Alder #95 Sofa");
    customer("Birch Q95 Imports");  // "#" read as a letter would make this "#95"
    customer("Cedar Home", "Address1", "Suite #950");
    customer("Dune Rooms", "Email", "buyer#95@dune.example");
    customer("Elm #195");
    customer("Fir Works", "Notes", "#95", 1);  // inactive
    customer("Grove 95", "Address1", "95 Main St");
    customer("Hazel ##5");
    customer("Ivy Q#95", "Phone1", "555-0195");

    const struct {
        const char* text;
        QStringList names;
    } cases[] = {
        {"#95", {"Alder #95 Sofa", "Cedar Home", "Dune Rooms", "Ivy Q#95"}},
        {"#95 sofa", {"Alder #95 Sofa"}},
        {"q95", {"Birch Q95 Imports"}},
        {"Q95 IMP", {"Birch Q95 Imports"}},
        {"q#9", {"Ivy Q#95"}},
        {"#", {"Alder #95 Sofa", "Cedar Home", "Dune Rooms", "Elm #195", "Hazel ##5", "Ivy Q#95"}},
        {"##5", {"Hazel ##5"}},
        {"#9_", {"Alder #95 Sofa", "Cedar Home", "Dune Rooms", "Ivy Q#95"}},  // "_" any one character
        {"#9%@", {"Dune Rooms"}},
        {"#95|", {}},  // would span two columns
        {"#1", {"Elm #195"}},
        {"95 main", {"Grove 95"}},
        {"-0195", {"Ivy Q#95"}},
        {"#950", {"Cedar Home"}},
        {"#96", {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        Grid g;
        const int n = FillCustomerLookupGrid(db(), g, QString::fromUtf8(c.text));
        QStringList names;
        for (int r = g.FixedRows(); r < g.Rows(); ++r)
            names << g.TextMatrix(r, LookupCol::Name);
        EXPECT_EQ(names, c.names);
        EXPECT_EQ(n, c.names.size());
    }
}
