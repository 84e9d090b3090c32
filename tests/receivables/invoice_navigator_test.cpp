// The invoice search over one small set of invoices (held shipment, no
// shipment, factoring terms, prepaid orders), its cells, and the screen's
// selection total and batch actions.
#include "app/MainMod.h"
#include "db/RowBatch.h"
#include "receivables/InvoiceNavigator.h"
#include "receivables/forms/frmInvoiceNavigator.h"
#include "runtime/Actions.h"
#include "runtime/Clock.h"
#include "support/ReportOutput.h"
#include "support/ScreenTest.h"
#include "support/Widgets.h"

#include <QGroupBox>
#include <QLabel>
#include <QPointer>
#include <QPushButton>

using namespace oe;
using namespace oe::test;

namespace {

// Fixture template that gives the same customers, orders, shipments and invoices to grid tests on
// DbTest and to screen tests on ScreenTest. The using-declaration is needed because db() lives in
// a dependent base, so unqualified calls would not find it without it.
template <class Base> class InvoiceFixtureOf : public Base {
protected:
    using Base::db;
    void SetUp() override
    {
        Base::SetUp();
        // Clock is set after the base is up and reset in TearDown, so every test sees the same
        // moment.
        Clock::set(QDateTime(QDate(2026, 7, 20), QTime(9, 0)));
        // Created fresh per test and released before the base tears down; the print test reads
        // host_->printed to check that nothing was printed.
        host_ = std::make_unique<RecordingHost>();
        Db& d = db();
        acme = d.insert("INSERT INTO Customer (Name, InvoiceEmail) VALUES ('Acme', 'ar@acme.test')");
        // Bolt has no invoice address, so the email test expects Bolt's ticked invoice to be
        // skipped.
        bolt = d.insert("INSERT INTO Customer (Name, InvoiceEmail) VALUES ('Bolt', NULL)");
        cove = d.insert("INSERT INTO Customer (Name, InvoiceEmail) VALUES ('Cove', 'pay@cove.test')");
        // oA is the only order with OrderSource 'EDI', so Set EDI marks only Acme's invoice.
        // Prepaid billing with zero freight (iA1) paints a row; oC is prepaid too but iC1 carries
        // 0.01 freight and stays unpainted.
        oA = d.insert("INSERT INTO Orders (CustomerID, FreightBilling, OrderSource) VALUES (:c, 'Prepaid', 'EDI')", {{":c", acme}});
        oB = d.insert("INSERT INTO Orders (CustomerID, FreightBilling) VALUES (:c, 'Collect')", {{":c", bolt}});
        oC = d.insert("INSERT INTO Orders (CustomerID, FreightBilling) VALUES (:c, 'Prepaid')", {{":c", cove}});
        // A Held = 1 shipment keeps its invoice (iA2) out of every search; the NULL and 0
        // shipments count as not held.
        const qint64 held = d.insert("INSERT INTO Shipment (OrderID, Held) VALUES (:o, 1)", {{":o", oA}});
        const qint64 ok = d.insert("INSERT INTO Shipment (OrderID, Held) VALUES (:o, NULL)", {{":o", oA}});
        const qint64 okB = d.insert("INSERT INTO Shipment (OrderID, Held) VALUES (:o, 0)", {{":o", oB}});
        const qint64 okC = d.insert("INSERT INTO Shipment (OrderID, Held) VALUES (:o, 0)", {{":o", oC}});
        // Visible totals are iA1 100 + iB1 50 + iB2 0 + iC1 25.5 = 175.50, the 17550 cents the
        // selection tests expect. iA2's 80 never counts because its shipment is held.
        iA1 = invoice(acme, oA, ok, QDate(2026, 7, 1), 100, 0, "NET 30 CIT", 0, {}, {});
        iA2 = invoice(acme, oA, held, QDate(2026, 7, 2), 80, 5, "NET 30", 0, {}, {});
        // No shipment at all, and an EDI code that is an empty string rather than NULL, so the EDI
        // cell reads " - ".
        iB1 = invoice(bolt, oB, {}, QDate(2026, 7, 5), 50, 0, "NET 30", 0, QString(""), {});
        // The only invoice with CITSent = 1 and the only zero total. "Hide those sent" drops it,
        // and "only factoring terms above zero" drops it despite its CIT terms.
        iB2 = invoice(bolt, oB, okB, QDate(2026, 7, 10), 0, 0, "CIT 2%", 1, QString("P"), QDate(2026, 7, 11));
        // CITSent is NULL here, and "hide those sent" still keeps it.
        iC1 = invoice(cove, oC, okC, QDate(2026, 7, 3), 25.5, 0.01, "CIT", QVariant(), {}, {});
    }
    void TearDown() override
    {
        host_.reset();
        Clock::reset();
        Base::TearDown();
    }
    // Inserts one invoice with DueDate equal to InvoiceDate, Total equal to Subtotal, and zero
    // Miscellaneous and Tax, then returns its new ID. Empty QVariants are bound as NULLs.
    qint64 invoice(qint64 customer, qint64 order, const QVariant& shipment, const QDate& date, double total, double freight,
                   const char* terms, const QVariant& citSent, const QVariant& ediCode, const QVariant& ediSent)
    {
        return db().insert("INSERT INTO Invoice (CustomerID, OrderID, ShipmentID, InvoiceDate, DueDate, Subtotal, Freight, "
                           "Miscellaneous, Tax, Total, TermsName, CITSent, EDI_Invoice_Code, EDI_Sent_Date) VALUES "
                           "(:c, :o, :s, :d, :d, :t, :f, 0, 0, :t, :terms, :cit, :edi, :ediSent)",
                           {{":c", customer},
                            {":o", order},
                            {":s", shipment},
                            {":d", date},
                            {":t", total},
                            {":f", freight},
                            {":terms", QString::fromLatin1(terms)},
                            {":cit", citSent},
                            {":edi", ediCode},
                            {":ediSent", ediSent}});
    }
    std::unique_ptr<RecordingHost> host_;
    // IDs assigned in SetUp; the zeros are only placeholders until then.
    qint64 acme = 0, bolt = 0, cove = 0, oA = 0, oB = 0, oC = 0;
    qint64 iA1 = 0, iA2 = 0, iB1 = 0, iB2 = 0, iC1 = 0;
};

class InvoiceNavigatorTest : public InvoiceFixtureOf<DbTest> {
protected:
    // Fills grid_ with the filter and returns the InvoiceNo cells in row order, starting at row 1
    // because row 0 holds the headers.
    QList<qint64> found(const InvoiceNavFilter& f)
    {
        FillInvoiceNavigatorGrid(db(), grid_, f);
        QList<qint64> ids;
        for (int r = 1; r < grid_.Rows(); ++r)
            ids << grid_.TextMatrix(r, InvNavCol::InvoiceNo).toLongLong();
        return ids;
    }
    Grid grid_;
};

// Each case starts from a default filter, changes only what it names, and expects the exact IDs in
// grid order.
TEST_F(InvoiceNavigatorTest, EachFilterKeepsItsInvoices)
{
    struct Case {
        const char* what;
        std::function<void(InvoiceNavFilter&)> set;
        QList<qint64> expected;
    };
    // Lambdas capture by reference so they can read fixture IDs such as bolt and iC1 set in SetUp.
    const std::vector<Case> cases = {
        // The held shipment's invoice stays out; the one without a shipment stays in.
        {"no filter", [](InvoiceNavFilter&) {}, {iA1, iB1, iB2, iC1}},
        {"customer", [&](InvoiceNavFilter& f) { f.customer = true; f.CustomerID = bolt; }, {iB1, iB2}},
        {"invoice number", [&](InvoiceNavFilter& f) { f.Invoice = QString::number(iC1); }, {iC1}},
        {"invoice text that is no number", [](InvoiceNavFilter& f) { f.Invoice = "1 OR 1=1"; }, {}},
        {"date range, both ends in",
         [](InvoiceNavFilter& f) {
             // The range is inclusive at both ends: iC1 on 7/3 and iB1 on 7/5 match, then they are
             // ordered by customer, so Bolt comes before Cove.
             f.Date = true;
             f.StartDate = QDate(2026, 7, 3);
             f.EndDate = QDate(2026, 7, 5);
         },
         {iB1, iC1}},
        {"hide factoring terms", [](InvoiceNavFilter& f) { f.HideCIT = true; }, {iB1}},
        {"only factoring terms above zero", [](InvoiceNavFilter& f) { f.ShowCIT = true; }, {iA1, iC1}},
        {"hide those sent to the factor", [](InvoiceNavFilter& f) { f.HidePrevSentCIT = true; }, {iA1, iB1, iC1}},
        {"hide and only together", [](InvoiceNavFilter& f) { f.HideCIT = f.ShowCIT = true; }, {}},
    };
    // SCOPED_TRACE tags any failure with the case's name, since every case runs in the same test.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        InvoiceNavFilter f;
        // A fresh filter per case keeps one case's flags out of the next.
        c.set(f);
        EXPECT_EQ(found(f), c.expected);
    }
}

// Expected order: the NULL and missing customers first, ordered by number, then names compared
// ignoring case. iA1 ("Acme") and iLower ("acme") tie on name and fall back to invoice number.
TEST_F(InvoiceNavigatorTest, RowsGoByCustomerNameWithoutRegardToCaseThenByNumber)
{
    // Two customers named alike but for case share a place; invoices with
    // no customer, or one that is gone, come first.
    Db& d = db();
    const qint64 lower = d.insert("INSERT INTO Customer (Name, InvoiceEmail) VALUES ('acme', 'lower@acme.test')");
    const qint64 beta = d.insert("INSERT INTO Customer (Name) VALUES ('beta')");
    const qint64 zed = d.insert("INSERT INTO Customer (Name) VALUES ('Zed')");
    const qint64 iLower = invoice(lower, oA, {}, QDate(2026, 7, 4), 1, 0, "NET 30", 0, {}, {});
    const qint64 iZed = invoice(zed, oA, {}, QDate(2026, 7, 4), 1, 0, "NET 30", 0, {}, {});
    const qint64 iBeta = invoice(beta, oA, {}, QDate(2026, 7, 4), 1, 0, "NET 30", 0, {}, {});
    // Written directly so that CustomerID is NULL and the invoice has no order or shipment.
    const qint64 iNone = d.insert("INSERT INTO Invoice (CustomerID, InvoiceDate, Total, TermsName) VALUES (NULL, :d, 1, 'NET 30')",
                                  {{":d", QDate(2026, 7, 4)}});
    // The customer ID refers to no Customer row, so the invoice still shows, with an empty name.
    const qint64 iGone = d.insert("INSERT INTO Invoice (CustomerID, InvoiceDate, Total, TermsName) VALUES (987654, :d, 1, 'NET 30')",
                                  {{":d", QDate(2026, 7, 4)}});
    EXPECT_EQ(found({}), (QList<qint64>{iNone, iGone, iA1, iLower, iBeta, iB1, iB2, iC1, iZed}));
    // Row 4 is iLower. Its name and email come from its own customer, not from the "Acme" row it
    // sorts beside.
    EXPECT_EQ(grid_.TextMatrix(4, InvNavCol::Customer), "acme");
    EXPECT_EQ(grid_.TextMatrix(4, InvNavCol::Email), "lower@acme.test");
    EXPECT_EQ(grid_.TextMatrix(1, InvNavCol::Customer), "");

    // A narrower search reads only its own customers, and still shows them.
    InvoiceNavFilter day;
    day.Date = true;
    day.StartDate = day.EndDate = QDate(2026, 7, 4);
    // Only the 7/4 invoices match. iLower lands on row 3 and iZed on row 5, still with their own
    // names and addresses.
    EXPECT_EQ(found(day), (QList<qint64>{iNone, iGone, iLower, iBeta, iZed}));
    EXPECT_EQ(grid_.TextMatrix(3, InvNavCol::Customer), "acme");
    EXPECT_EQ(grid_.TextMatrix(3, InvNavCol::Email), "lower@acme.test");
    EXPECT_EQ(grid_.TextMatrix(5, InvNavCol::Customer), "Zed");
}

// An invoice keeps its row when its order is gone or void: the freight
// billing of a gone order is empty, a void order's is shown as it is.
TEST_F(InvoiceNavigatorTest, InvoicesOfGoneOrVoidOrdersStayWithTheirOrdersBilling)
{
    Db& d = db();
    // A Void status does not drop the invoice. Its Prepaid billing and zero freight still paint
    // the Total cell on row 5.
    const qint64 voided = d.insert("INSERT INTO Orders (CustomerID, FreightBilling, Status) VALUES (:c, 'Prepaid', 'Void')",
                                   {{":c", cove}});
    const qint64 gone = d.insert("INSERT INTO Orders (CustomerID, FreightBilling) VALUES (:c, 'Prepaid')", {{":c", cove}});
    const qint64 iVoid = invoice(cove, voided, {}, QDate(2026, 7, 6), 10, 0, "NET 30", 0, {}, {});
    const qint64 iGone = invoice(cove, gone, {}, QDate(2026, 7, 7), 12, 0, "NET 30", 0, {}, {});
    // The order is deleted after its invoice exists, so the invoice points at a missing order and
    // shows empty billing on row 6.
    d.exec("DELETE FROM Orders WHERE ID = :o", {{":o", gone}});
    const qint64 iNoOrder = invoice(cove, 0, {}, QDate(2026, 7, 8), 14, 0, "NET 30", 0, {}, {});
    // The helper takes an integer order, so NULL has to be set with an update; row 7 then shows
    // empty billing and no colour.
    d.exec("UPDATE Invoice SET OrderID = NULL WHERE ID = :i", {{":i", iNoOrder}});
    EXPECT_EQ(found({}), (QList<qint64>{iA1, iB1, iB2, iC1, iVoid, iGone, iNoOrder}));
    const struct {
        int row;
        const char* billing;
        VbColor back;
    } want[] = {{5, "Prepaid", kPrepaidNoFreight}, {6, "", NoColor}, {7, "", NoColor}};
    for (const auto& w : want) {
        SCOPED_TRACE(w.row);
        EXPECT_EQ(grid_.TextMatrix(w.row, InvNavCol::FreightBilling), w.billing);
        EXPECT_EQ(grid_.CellBackColor(w.row, InvNavCol::Total), w.back);
    }
}

// The search comes a page at a time, the first customers' invoices at once
// and the rest after: the pages follow one another as one sort of every
// invoice would give them, with customers named alike but for case kept
// together where the first customers end, and the selection's total taking
// every page.
TEST_F(InvoiceNavigatorTest, PagesFollowOneAnotherAsOneSort)
{
    Db& d = db();
    struct Found {
        QString name;
        qint64 id;
    };
    std::vector<Found> all;
    // The four invoices a plain search shows from SetUp; held iA2 is left out.
    const std::pair<qint64, const char*> fixture[] = {{iA1, "Acme"}, {iB1, "Bolt"}, {iB2, "Bolt"}, {iC1, "Cove"}};
    for (const auto& [id, name] : fixture)
        all.push_back({QString::fromLatin1(name), id});
    QStringList names;
    // Eighty customers "Cust 00" to "Cust 79", plus two more that differ from "Cust 60" only in
    // case, each with two $1 invoices.
    for (int i = 0; i < 80; ++i)
        names << QStringLiteral("Cust %1").arg(i, 2, 10, QLatin1Char('0'));
    // "Cust 60" is the 64th customer by name, where the first read ends.
    names << "cust 60" << "CUST 60";
    for (const QString& name : names) {
        const qint64 c = d.insert("INSERT INTO Customer (Name) VALUES (:n)", {{":n", name}});
        for (int k = 0; k < 2; ++k)
            all.push_back({name, invoice(c, oB, {}, QDate(2026, 7, 4), 1, 0, "NET 30", 0, {}, {})});
    }
    // Reference order: names compared ignoring case, then by ID. The six invoices of the three
    // "Cust 60" spellings therefore interleave by ID, and the paging must keep that order across
    // the page break.
    std::stable_sort(all.begin(), all.end(), [](const Found& a, const Found& b) {
        const int byName = QString::compare(a.name, b.name, Qt::CaseInsensitive);
        return byName != 0 ? byName < 0 : a.id < b.id;
    });
    QList<qint64> want;
    for (const Found& f : all)
        want << f.id;

    InvoiceSelection sel;
    // The feed writes rows into grid_ and keeps sel up to date as each page arrives.
    auto feed = InvoiceSearchFeed(d, {}, &sel);
    feed->start(grid_);
    int pages = 0;
    // pages counts every call to more(), including the last one that reports nothing left, so at
    // least two calls prove the rows did not all arrive at start().
    for (bool more = true; more; ++pages)
        more = feed->more(grid_, 1);
    EXPECT_GT(pages, 1);
    QList<qint64> ids;
    for (int r = 1; r < grid_.Rows(); ++r)
        ids << grid_.TextMatrix(r, InvNavCol::InvoiceNo).toLongLong();
    EXPECT_EQ(ids, want);
    // 17550 cents from the fixture plus 2 × 100 cents for each of the 82 added customers gives
    // 33950, that is $339.50.
    EXPECT_EQ(sel.total(), Money::fromCents(17550 + 100 * 2 * names.size()));
    InvoiceSelection reread;
    // Reading the finished grid again gives the same total, so the running total missed no page.
    reread.reset(grid_);
    EXPECT_EQ(reread.total(), sel.total());
}

TEST_F(InvoiceNavigatorTest, CellsKeepPlainValuesWithPrepaidRowsPaintedAndTheEDIText)
{
    found({});
    // A header row plus the four visible invoices.
    ASSERT_EQ(grid_.Rows(), 5);
    EXPECT_EQ(grid_.Cols(), 21);
    EXPECT_EQ(grid_.TextMatrix(0, InvNavCol::MaterialSurcharge), "Material Surcharge");
    // Prepaid with no freight: yellow across the row; prepaid with a cent, or collect, not.
    for (int c = 0; c < 21; ++c)
        EXPECT_EQ(grid_.CellBackColor(1, c), kPrepaidNoFreight) << c;
    EXPECT_NE(grid_.CellBackColor(4, 0), kPrepaidNoFreight);
    EXPECT_NE(grid_.CellBackColor(2, 0), kPrepaidNoFreight);

    // Rows arrive ticked, which is why the first selection total is the full 175.50.
    EXPECT_EQ(grid_.TextMatrix(1, InvNavCol::Select), "True");
    EXPECT_EQ(grid_.TextMatrix(1, InvNavCol::Email), "ar@acme.test");
    EXPECT_EQ(grid_.TextMatrix(1, InvNavCol::FreightBilling), "Prepaid");
    // The cell keeps the plain number "25.5", and only the displayed text adds the dollar sign.
    EXPECT_EQ(grid_.TextMatrix(4, InvNavCol::Total), "25.5");
    EXPECT_EQ(grid_.TextDisplay(4, InvNavCol::Total), "$25.5");
    EXPECT_EQ(grid_.TextDisplay(4, InvNavCol::InvoiceDate), "07/03/2026");
    EXPECT_EQ(grid_.TextMatrix(1, InvNavCol::EDI), "");
    EXPECT_EQ(grid_.TextMatrix(2, InvNavCol::EDI), " - ");
    // iB2's EDI cell joins the code and the sent date with " - ".
    EXPECT_EQ(grid_.TextMatrix(3, InvNavCol::EDI), "P - 7/11/2026");
}

TEST_F(InvoiceNavigatorTest, TheSelectionTotalFollowsTicksWithoutRereadingTheGrid)
{
    InvoiceSelection sel;
    FillInvoiceNavigatorGrid(db(), grid_, {}, &sel);
    EXPECT_EQ(sel.label(), "Total Selected: $175.50");
    InvoiceSelection reread;  // the same read back from the grid
    reread.reset(grid_);
    EXPECT_EQ(reread.total(), sel.total());
    grid_.setChecked(1, InvNavCol::Select, false);
    // update() reads the row's current tick instead of toggling, so repeating it changes nothing:
    // 17550 − 10000 = 7550.
    sel.update(grid_, 1);
    sel.update(grid_, 1);  // told twice, counted once
    EXPECT_EQ(sel.total(), Money::fromCents(7550));
    grid_.setChecked(1, InvNavCol::Select, true);
    sel.update(grid_, 1);
    EXPECT_EQ(sel.total(), Money::fromCents(17550));
    // setAll changes the total without reading the grid; true brings back the full 175.50.
    sel.setAll(false);
    EXPECT_EQ(sel.label(), "Total Selected: $0.00");
    sel.setAll(true);
    EXPECT_EQ(sel.total(), Money::fromCents(17550));
}

class InvoiceScreenTest : public InvoiceFixtureOf<ScreenTest> {
protected:
    void SetUp() override
    {
        InvoiceFixtureOf<ScreenTest>::SetUp();
        // The main window is marked signed in before each test opens the screen.
        main_->setSignedIn(true);
    }
    // Signs in with the given permissions, opens the screen through its action, finds the form and
    // presses Find, so the grid is already filling when this returns.
    frmInvoiceNavigator* open(const QStringList& permissions)
    {
        signInAs("User", permissions);
        EXPECT_TRUE(Actions::run("frmInvoiceNavigator"));
        auto* f = FormRegistry::instance().find<frmInvoiceNavigator>();
        press(f, "btnFind");
        return f;
    }
    void press(QWidget* f, const char* button) { click(control<QPushButton>(f, QString::fromLatin1(button))); }
    // 120 more customers with ten $1 invoices each: Find leaves rows to
    // come after its first page.
    void addStores()
    {
        std::vector<QVariantList> rows;
        for (int c = 0; c < 120; ++c) {
            const qint64 customer = db().insert("INSERT INTO Customer (Name) VALUES (:n)",
                                                {{":n", QStringLiteral("Store %1").arg(c, 3, 10, QLatin1Char('0'))}});
            for (int k = 0; k < 10; ++k)
                rows.push_back({customer, QDate(2026, 7, 12), 1, 1, QStringLiteral("NET 30")});
        }
        InsertRows(db(), QStringLiteral("INSERT INTO Invoice (CustomerID, InvoiceDate, Subtotal, Total, TermsName)"), rows);
    }
    Grid& invoices(QWidget* f) { return *control<GridView>(f, "vsfgInvoices")->grid(); }
    QString total(QWidget* f) { return control<QLabel>(f, "lblTotal")->text(); }
    // The user ticks or unticks a Select cell.
    void tick(Grid& g, int row, bool on)
    {
        // Goes through beginEdit and commitEdit as a user edit does, so a cell that refuses the
        // edit is left unchanged.
        if (g.beginEdit(row, InvNavCol::Select))
            g.commitEdit(row, InvNavCol::Select, on ? "True" : "False");
    }
};

TEST_F(InvoiceScreenTest, TicksMoveTheTotalAndOnlyTheSelectColumnTakesEdits)
{
    auto* f = open({});
    Grid& g = invoices(f);
    EXPECT_EQ(total(f), "Total Selected: $175.50");
    tick(g, 1, false);
    // Unticking iA1 takes its 100 off: 175.50 → 75.50.
    EXPECT_EQ(total(f), "Total Selected: $75.50");
    tick(g, 1, true);
    EXPECT_EQ(total(f), "Total Selected: $175.50");
    // Only Select accepts edits; the Total column refuses.
    EXPECT_FALSE(g.beginEdit(1, InvNavCol::Total));
    press(f, "btnNewSelectNone");
    EXPECT_EQ(total(f), "Total Selected: $0.00");
    EXPECT_EQ(g.TextMatrix(2, InvNavCol::Select), "False");
    press(f, "btnNewSelectAll");
    EXPECT_EQ(total(f), "Total Selected: $175.50");
}

TEST_F(InvoiceScreenTest, EmailQueuesSelectedInvoicesWithAnAddress)
{
    auto* f = open({});
    Grid& g = invoices(f);
    // Row 3 is iB2. Row 2 (iB1) stays ticked but has no address, so only iA1 and iC1 are queued,
    // in that ID order.
    tick(g, 3, false);  // iB2 left out
    press(f, "btnEmailInvoices");
    const auto rows = db().all("SELECT DocType, DocID, EmailAddress, DocSent FROM DocEmailQue ORDER BY ID");
    ASSERT_EQ(rows.size(), 2u);  // iB1 has no address
    EXPECT_EQ(rows[0].value(1).toLongLong(), iA1);
    EXPECT_EQ(rows[0].value(2).toString(), "ar@acme.test");
    EXPECT_EQ(rows[1].value(1).toLongLong(), iC1);
    EXPECT_EQ(rows[1].value(0).toString(), "Invoice");
    EXPECT_EQ(messages_->last().text, "2 invoices sent to que to be emailed.");
    EXPECT_EQ(messages_->last().title, "Complete");
}

TEST_F(InvoiceScreenTest, SetEDIMarksOnlyEDIOrdersAndSearchesAgain)
{
    auto* f = open({});
    Grid& g = invoices(f);
    // Row 4 is iC1, left out, so its code stays NULL. iB1's order is not EDI, so its empty code
    // stays as it was.
    tick(g, 4, false);
    press(f, "btnEDIFlag");
    EXPECT_EQ(db().scalar("SELECT EDI_Invoice_Code FROM Invoice WHERE ID = :i", {{":i", iA1}}).toString(), "P");
    EXPECT_EQ(db().scalar("SELECT EDI_Invoice_Code FROM Invoice WHERE ID = :i", {{":i", iB1}}).toString(), "");
    EXPECT_TRUE(db().scalar("SELECT EDI_Invoice_Code FROM Invoice WHERE ID = :i", {{":i", iC1}}).isNull());
    // The action searches again, and the fresh rows come back ticked.
    EXPECT_EQ(g.TextMatrix(4, InvNavCol::Select), "True");  // selected again by the new search
}

// Enough invoices that Find leaves rows to come after its first page: the
// total shown once they are in, Select None while they come, and a new
// search while they come.
TEST_F(InvoiceScreenTest, TheTotalAndTheSelectionTakeEveryRowOfALongSearch)
{
    addStores();
    auto* f = open({});
    Grid& g = invoices(f);
    ASSERT_TRUE(f->filling());
    // While filling, fewer than all 1204 rows are present; once the fill is done, all 1204 are.
    EXPECT_LT(g.Rows() - 1, 1204);
    ASSERT_TRUE(waitFor([&] { return !f->filling(); }));
    EXPECT_EQ(g.Rows() - 1, 1204);
    // 175.50 from the fixture plus the 1200 store dollars gives 1,375.50.
    EXPECT_EQ(total(f), "Total Selected: $1,375.50");

    // Select None while rows are coming: every row, those still to come too.
    press(f, "btnFind");
    ASSERT_TRUE(f->filling());
    // Select None ends the fill, and row 1200 exists afterwards, so the rows still to come were
    // brought in unticked.
    press(f, "btnNewSelectNone");
    EXPECT_FALSE(f->filling());
    EXPECT_EQ(SelectedInvoiceIds(g), QList<qint64>{});
    EXPECT_EQ(total(f), "Total Selected: $0.00");
    tick(g, 1200, true);
    // Ticking one store row gives exactly its $1, so no stale selection remains.
    EXPECT_EQ(total(f), "Total Selected: $1.00");

    // A narrower search while rows are coming shows its rows alone.
    press(f, "btnFind");
    ASSERT_TRUE(f->filling());
    // The invoice text is changed mid-fill, and the second Find replaces the running search, so
    // only iC1 is left, ticked at 25.50.
    control<TextBox>(f, "txtInvoice")->setText(QString::number(iC1));
    press(f, "btnFind");
    ASSERT_TRUE(waitFor([&] { return !f->filling(); }));
    EXPECT_EQ(SelectedInvoiceIds(g), QList<qint64>{iC1});
    EXPECT_EQ(total(f), "Total Selected: $25.50");
}

TEST_F(InvoiceScreenTest, ClosedWhileRowsAreComingLeavesTheConnectionUsable)
{
    addStores();
    auto* f = open({});
    QPointer<frmInvoiceNavigator> alive(f);
    ASSERT_TRUE(f->filling());
    // The form is closed before its rows are all in; settle() lets pending events run, and the
    // QPointer then shows that the form is gone.
    f->unload();
    settle();
    EXPECT_TRUE(alive.isNull());
    // 1200 store invoices plus the five from SetUp, held iA2 included, since this count reads the
    // table, not the grid.
    EXPECT_EQ(db().scalar("SELECT COUNT(*) FROM Invoice").toInt(), 1205);
    // A transaction on the same connection still commits after the abandoned fill.
    db().transact([&] { db().exec("UPDATE Invoice SET MemoField = 'seen' WHERE ID = :i", {{":i", iA1}}); });
    EXPECT_EQ(db().scalar("SELECT MemoField FROM Invoice WHERE ID = :i", {{":i", iA1}}).toString(), "seen");
}

TEST_F(InvoiceScreenTest, PrintInvoiceNeedsItsPermission)
{
    // Opened with no permissions, so printing is refused and the host records nothing.
    auto* f = open({});
    press(f, "btnPrintInvoice");
    EXPECT_EQ(messages_->last().text, "You do not have permission to run this report.");
    EXPECT_TRUE(host_->printed.empty());
}

TEST_F(InvoiceScreenTest, ARowShowsItsPaymentsAndDeleteAsksFirst)
{
    // A payment of 40 with a 0.5 adjustment matches the 40.5 order total that the next line marks
    // Paid.
    const qint64 p1 = db().insert("INSERT INTO Payments (InvoiceID, EnteredDate, Amount, Adjustment, Method, EnteredBy) "
                                  "VALUES (:i, :d, 40, 0.5, 'Check', 'amy')",
                                  {{":i", iA1}, {":d", QDateTime(QDate(2026, 7, 15), QTime(0, 0))}});
    db().exec("UPDATE Orders SET Total = 40.5, Status = 'Paid' WHERE ID = :o", {{":o", oA}});
    auto* f = open({"Delete Payments"});
    Grid& payments = *control<GridView>(f, "vsfgPayments")->grid();
    messages_->clear();
    // Pressed before any payment row is chosen, so it only reports that nothing is selected.
    press(f, "btnDeletePayment");
    EXPECT_EQ(messages_->last().text, "No payment selected.");

    invoices(f).setRowCol(2, 3);
    // Row 2 first, then row 1, so the last move is a change onto iA1's row, which loads its
    // payments and caption.
    invoices(f).setRowCol(1, 3);
    EXPECT_EQ(control<QGroupBox>(f, "Frame3")->title(), QStringLiteral("Invoice %1 Payments").arg(iA1));
    // A header row plus iA1's single payment.
    ASSERT_EQ(payments.Rows(), 2);
    EXPECT_EQ(payments.TextDisplay(1, 1), "07/15/2026");
    EXPECT_EQ(payments.TextMatrix(1, 2), "40");
    payments.setRow(1);

    // The queued answer No leaves the payment in place; Yes on the next press deletes it.
    messages_->answer(MsgResult::No);
    press(f, "btnDeletePayment");
    EXPECT_EQ(messages_->last().text, QStringLiteral("Are you sure you want to delete payment ID %1?").arg(p1));
    EXPECT_EQ(db().scalar("SELECT COUNT(*) FROM Payments").toInt(), 1);
    messages_->answer(MsgResult::Yes);
    press(f, "btnDeletePayment");
    EXPECT_EQ(db().scalar("SELECT COUNT(*) FROM Payments").toInt(), 0);
    // The grid is not reloaded after the delete, so it still shows the deleted payment.
    EXPECT_EQ(payments.Rows(), 2);  // shown until the grid is loaded again
    // The order is paid no more: its status is recomputed as a payment's save does.
    EXPECT_EQ(db().scalar("SELECT Status FROM Orders WHERE ID = :o", {{":o", oA}}).toString(), "Fully Shipped");

    // A new search or Clear empties the payments and their caption with them.
    for (const char* emptying : {"btnFind", "btnClear"}) {
        SCOPED_TRACE(emptying);
        // Each pass first loads iA1's payments again, so the emptying below is visible.
        invoices(f).setRowCol(2, 3);
        invoices(f).setRowCol(1, 3);
        ASSERT_EQ(control<QGroupBox>(f, "Frame3")->title(), QStringLiteral("Invoice %1 Payments").arg(iA1));
        press(f, emptying);
        // Both Find and Clear leave the payments grid with no rows at all and the caption back to
        // "Payments".
        EXPECT_EQ(payments.Rows(), 0);
        EXPECT_EQ(control<QGroupBox>(f, "Frame3")->title(), "Payments");
    }
}

} // namespace
