// Payment receipt: the balance of an invoice, the discount its terms
// propose, the payment's row with the order status it moves, and the
// screen as an office clerk drives it.
#include "app/MainMod.h"
#include "receivables/PaymentReceipt.h"
#include "receivables/forms/frmReceivePayment.h"
#include "runtime/Actions.h"
#include "runtime/Clock.h"
#include "support/HostileValues.h"
#include "support/ScreenTest.h"
#include "support/Widgets.h"

#include <QPushButton>

using namespace oe;
using namespace oe::test;

namespace {

// A fully shipped order of 1234.50 and its invoice of 7/1/2026 on 2% 10-day terms.
template <class Base> class PaymentFixtureOf : public Base {
protected:
    using Base::db;
    void SetUp() override
    {
        Base::SetUp();
        Clock::set(QDateTime(QDate(2026, 7, 8), QTime(9, 0)));
        Db& d = db();
        customer = d.insert("INSERT INTO Customer (Name) VALUES ('Acme')");
        other = d.insert("INSERT INTO Customer (Name) VALUES ('Bolt')");
        order = d.insert("INSERT INTO Orders (CustomerID, Total, Status) VALUES (:c, 1234.5, 'Fully Shipped')", {{":c", customer}});
        d.exec("INSERT INTO OrderItems (OrderID, Row, Quantity, Shipped) VALUES (:o, 1, 1, 1)", {{":o", order}});
        const qint64 shipment = d.insert("INSERT INTO Shipment (OrderID) VALUES (:o)", {{":o", order}});
        d.exec("INSERT INTO ShipmentItems (ShipmentID, OrderID, Row, Qty) VALUES (:s, :o, 1, 1)", {{":s", shipment}, {":o", order}});
        invoice = d.insert("INSERT INTO Invoice (CustomerID, OrderID, ShipmentID, InvoiceDate, Total, TermDiscountDays, TermDiscount) "
                           "VALUES (:c, :o, :s, :d, 1234.5, 10, 2)",
                           {{":c", customer}, {":o", order}, {":s", shipment}, {":d", QDate(2026, 7, 1)}});
        d.exec("INSERT INTO PaymentType (PaymentType) VALUES ('Check'), ('Wire')");
    }
    void TearDown() override
    {
        Clock::reset();
        Base::TearDown();
    }
    QString status() { return db().scalar("SELECT Status FROM Orders WHERE ID = :o", {{":o", order}}).toString(); }
    qint64 customer = 0, other = 0, order = 0, invoice = 0;
};

class PaymentReceiptTest : public PaymentFixtureOf<DbTest> {};

TEST_F(PaymentReceiptTest, TheDiscountIsProposedWithinItsDaysOnTheBalance)
{
    struct Case {
        QDate paid;
        const char* terms;  // SQL for the invoice's terms, or nothing
        std::optional<double> expected;
    } cases[] = {
        {QDate(2026, 7, 1), nullptr, 24.69},   // on the invoice date
        {QDate(2026, 7, 11), nullptr, 24.69},  // the tenth day
        {QDate(2026, 7, 12), nullptr, std::nullopt},
        {QDate(2026, 6, 30), nullptr, 24.69},  // before the invoice date
        {QDate(2026, 7, 2), "TermDiscountDays = NULL", std::nullopt},
        {QDate(2026, 7, 2), "TermDiscount = NULL", std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE((c.paid.toString() + (c.terms ? QString::fromLatin1(c.terms) : QString())).toStdString());
        db().exec("UPDATE Invoice SET TermDiscountDays = 10, TermDiscount = 2");
        if (c.terms)
            db().exec(QStringLiteral("UPDATE Invoice SET ") + QString::fromLatin1(c.terms));
        const auto got = ProposeTermDiscount(db(), invoice, c.paid, 1234.5);
        ASSERT_EQ(got.has_value(), c.expected.has_value());
        if (got) {
            EXPECT_TRUE(SameCents(*got, *c.expected)) << *got;
        }
    }
    EXPECT_FALSE(ProposeTermDiscount(db(), invoice + 100, QDate(2026, 7, 1), 10));
}

TEST_F(PaymentReceiptTest, PaymentsMoveTheBalanceAndTheOrderStatusTogether)
{
    EXPECT_EQ(InvoiceBalance(db(), invoice), Money::fromCents(123450));
    PaymentEntry p;
    p.invoiceId = invoice;
    p.customerId = customer;
    p.date = QDate(2026, 7, 5);
    p.amount = 1000;
    p.adjustment = 24.69;
    p.method = "Check";
    p.enteredBy = "amy";
    const qint64 first = SavePayment(db(), p);
    EXPECT_EQ(status(), "Partially Paid");
    EXPECT_EQ(InvoiceBalance(db(), invoice), Money::fromCents(20981));
    const auto row = db().one("SELECT InvoiceID, CustomerID, EnteredDate, Amount, Adjustment, Method, CheckNum, EnteredBy FROM Payments "
                              "WHERE ID = :i",
                              {{":i", first}});
    ASSERT_TRUE(row);
    EXPECT_EQ(row->value("EnteredDate").toDateTime(), QDateTime(QDate(2026, 7, 5), QTime(0, 0)));
    EXPECT_TRUE(row->isNull("CheckNum"));
    EXPECT_EQ(row->value("EnteredBy").toString(), "amy");

    // The rest in three parts that add up exactly to the cent.
    p.adjustment = 0;
    for (double part : {0.1, 0.2, 209.51}) {
        p.amount = part;
        SavePayment(db(), p);
    }
    EXPECT_EQ(InvoiceBalance(db(), invoice), Money());
    EXPECT_EQ(status(), "Paid");

    // A payment deleted leaves the balance owed again, and moves the order's
    // status back as a save moves it forward.
    EXPECT_TRUE(DeletePayment(db(), first));
    EXPECT_EQ(status(), "Partially Paid");
    EXPECT_FALSE(DeletePayment(db(), first));
    EXPECT_EQ(InvoiceBalance(db(), invoice), Money::fromCents(102469));
    for (const Row& r : db().all("SELECT ID FROM Payments ORDER BY ID"))
        EXPECT_TRUE(DeletePayment(db(), r.value(0).toLongLong()));
    EXPECT_EQ(status(), "Fully Shipped");
}

TEST_F(PaymentReceiptTest, HostileValuesAreRefusedAlikeOnBothEnginesWithNothingWritten)
{
    using namespace hostile;
    using C = Case<PaymentEntry>;
    const C cases[] = {
        {"amount 1e308", [](PaymentEntry& p) { p.amount = 1e308; }, "Payment Amount is too large."},
        {"amount 2^63", [](PaymentEntry& p) { p.amount = TwoTo63; }, "Payment Amount is too large."},
        {"amount NaN", [](PaymentEntry& p) { p.amount = NaN; }, "Payment Amount is not a number."},
        {"amount inf", [](PaymentEntry& p) { p.amount = Inf; }, "Payment Amount is too large."},
        {"adjustment -inf", [](PaymentEntry& p) { p.adjustment = -Inf; }, "Adjustment Amount is too small."},
        {"amount 2^31", [](PaymentEntry& p) { p.amount = TwoTo31; }, ""},
        {"no date", [](PaymentEntry& p) { p.date = QDate(); }, "Payment Date is not a valid date."},
        {"30 February", [](PaymentEntry& p) { p.date = QDate(2026, 2, 30); }, "Payment Date is not a valid date."},
        {"NUL in the check number", [](PaymentEntry& p) { p.checkNumber = WithNul; }, NulRefusal},
        {"1 MB check number", [](PaymentEntry& p) { p.checkNumber = Megabyte; }, ""},
    };
    for (const C& c : cases) {
        SCOPED_TRACE(c.what);
        PaymentEntry p;
        p.invoiceId = invoice;
        p.customerId = customer;
        p.date = QDate(2026, 7, 5);
        p.amount = 10;
        p.method = "Check";
        p.enteredBy = "amy";
        c.make(p);
        const qint64 before = db().scalar("SELECT COUNT(*) FROM Payments").toLongLong();
        EXPECT_EQ(Outcome([&] {
                      SavePayment(db(), p);
                      return QString();
                  }).toStdString(),
                  c.refusal.toStdString());
        EXPECT_EQ(db().scalar("SELECT COUNT(*) FROM Payments").toLongLong(), before + (c.refusal.isEmpty() ? 1 : 0));
        EXPECT_EQ(db().scalar("SELECT COUNT(*) FROM Payments WHERE EnteredDate IS NULL").toLongLong(), 0);
    }
}

class PaymentScreenTest : public PaymentFixtureOf<ScreenTest> {
protected:
    void SetUp() override
    {
        PaymentFixtureOf<ScreenTest>::SetUp();
        main_->setSignedIn(true);
    }
    frmReceivePayment* open(const QStringList& permissions)
    {
        signInAs("User", permissions);
        EXPECT_TRUE(Actions::run("frmReceivePayment"));
        return FormRegistry::instance().find<frmReceivePayment>();
    }
    void choose(frmReceivePayment* f)
    {
        auto* c = control<IdCombo>(f, "cmbCustomer");
        c->setListIndex(c->findText("Acme"));
        auto* i = control<ComboBox>(f, "cmbInvoice");
        i->setListIndex(i->findText(QString::number(invoice)));
    }
    QString box(QWidget* f, const char* name) { return control<MoneyBox>(f, QString::fromLatin1(name))->text(); }
};

TEST_F(PaymentScreenTest, ChoosingTheInvoiceProposesTheDiscountAndSaveRecordsThePayment)
{
    auto* f = open({"Receive Payment"});
    ASSERT_TRUE(f);
    EXPECT_FALSE(control<ComboBox>(f, "cmbInvoice")->isEnabled());
    choose(f);
    EXPECT_EQ(box(f, "txtInvoiceBalance"), "1234.5");
    EXPECT_EQ(box(f, "txtAdjustments"), "24.69");
    EXPECT_EQ(box(f, "txtNewBalance"), "1,209.81");

    auto* amount = control<MoneyBox>(f, "txtPaymentAmount");
    amount->setText("1,209.81");
    f->amountLeft(amount);
    EXPECT_EQ(box(f, "txtNewBalance"), "0.00");
    amount->setText("twelve");
    f->amountLeft(amount);
    EXPECT_EQ(amount->text(), "0");
    EXPECT_EQ(box(f, "txtNewBalance"), "0.00");  // not recomputed
    amount->setText("1,209.81");

    // The check number is kept only for a check.
    auto* type = control<ComboBox>(f, "cmbPaymentMethod");
    auto* check = control<TextBox>(f, "txtCheckNumber");
    type->setListIndex(type->findText("Check"));
    EXPECT_TRUE(check->isEnabled());
    check->setText("5521");
    type->setListIndex(type->findText("Wire"));
    EXPECT_EQ(check->text(), "");
    EXPECT_FALSE(check->isEnabled());
    type->setListIndex(type->findText("Check"));
    check->setText("5521");

    click(control<QPushButton>(f, "btnSave"));
    EXPECT_TRUE(messages_->empty()) << messages_->last().text.toStdString();
    const auto row = db().one("SELECT Amount, Adjustment, Method, CheckNum, CustomerID FROM Payments");
    ASSERT_TRUE(row);
    EXPECT_TRUE(SameCents(row->value(0).toDouble(), 1209.81));
    EXPECT_TRUE(SameCents(row->value(1).toDouble(), 24.69));
    EXPECT_EQ(row->value(3).toString(), "5521");
    EXPECT_EQ(row->value(4).toLongLong(), customer);
    EXPECT_EQ(status(), "Paid");
    EXPECT_EQ(control<IdCombo>(f, "cmbCustomer")->ListIndex(), -1);
    EXPECT_EQ(control<ComboBox>(f, "cmbInvoice")->ListCount(), 0);
}

TEST_F(PaymentScreenTest, SaveRefusesWithoutPermissionFieldsOrAmount)
{
    auto* f = open({});
    click(control<QPushButton>(f, "btnSave"));
    EXPECT_EQ(messages_->last().text, "You do not have permission to save this record.");

    f = nullptr;
    FormRegistry::instance().closeAll(true);
    f = open({"Receive Payment"});
    messages_->clear();
    click(control<QPushButton>(f, "btnSave"));
    EXPECT_EQ(messages_->last().text, "You must select a Customer, Invoice, and Payment Type");
    EXPECT_EQ(messages_->last().title, "Required Fields");

    // Outside the discount days nothing is proposed: both amounts "0".
    control<DatePicker>(f, "dtDate")->setValue(QDate(2026, 8, 1));
    choose(f);
    EXPECT_EQ(box(f, "txtAdjustments"), "0");
    auto* type = control<ComboBox>(f, "cmbPaymentMethod");
    type->setListIndex(type->findText("Wire"));
    click(control<QPushButton>(f, "btnSave"));
    EXPECT_EQ(messages_->last().text, "You must enter a payment or adjustment amount.");
    control<MoneyBox>(f, "txtPaymentAmount")->setText("0.00");  // counts as an amount
    click(control<QPushButton>(f, "btnSave"));
    EXPECT_EQ(db().scalar("SELECT COUNT(*) FROM Payments").toInt(), 1);
}

} // namespace
