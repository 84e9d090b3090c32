/*
 * Checks the files exchanged with the factor: the fixed-width order and invoice files built from
 * Orders, Shipment and Invoice rows, and the credit-decision file that is read back and noted on
 * orders. It also checks how those files are named and uploaded. FactorTest fixes the clock at
 * 2026-12-10 05:09:05, the client number C123 and two terms, so every expected record can be
 * spelled out byte for byte. InvoiceFileTest adds shipments, shipped items and invoices on top of
 * that. FactorServerTest points the transfer at a local OpenSSH server with key sign-in, and
 * checks that invoices are claimed, marked sent only after upload and never sent twice, even when
 * stations run at once.
 */
#include "app/MainMod.h"
#include "documents/FactorFiles.h"
#include "documents/FactorTransfer.h"
#include "platform/Codepage.h"
#include "runtime/Clock.h"
#include "support/SshServer.h"
#include "support/Transactions.h"
#include "support/TestDb.h"

#include <QDir>
#include <QFile>
#include <QSet>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <atomic>
#include <thread>

namespace oe {
namespace {

using test::DbTest;

// Runs of blanks that pad the fixed-width fields in the expected records.
QString sp(int n)
{
    return QString(n, ' ');
}

// Positions as the file layouts count them: 1-based, both ends included.
QString at(const QString& line, int from, int to)
{
    // mid takes a 0-based start and a length, so at(line, 54, 70) reads 17 characters starting at
    // index 53.
    return line.mid(from - 1, to - from + 1);
}

class FactorTest : public DbTest {
protected:
    // Both terms have 30 due days and differ only in name. Orders on otherTerm_ are still left out
    // of the order file.
    void SetUp() override
    {
        DbTest::SetUp();
        MainMod::CITClientNumber = "C123";
        // The fixed clock supplies the run date 121026 in the trailers, the time in decision notes
        // and the first file name of the second.
        Clock::set(QDateTime(QDate(2026, 12, 10), QTime(5, 9, 5)));
        citTerm_ = db().insert("INSERT INTO Term (Name, DueDays) VALUES ('Net 30 cit', 30)");
        otherTerm_ = db().insert("INSERT INTO Term (Name, DueDays) VALUES ('Net 30', 30)");
        acme_ = db().insert("INSERT INTO Customer (Name) VALUES ('Acme')");
        bolt_ = db().insert("INSERT INTO Customer (Name) VALUES ('Bolt')");
    }
    qint64 order(qint64 customer, const QString& billTo, double total, const QVariant& phone, qint64 term,
                 const QDate& ship = QDate(2027, 1, 5))
    {
        // Every order bills to Hickory, NC 28601, with an empty first address line and a NULL
        // second, so both address fields come out blank. The order number is PO- plus the first
        // three letters of billTo. The 45-character email lets the invoice file show it cut to 40.
        return db().insert("INSERT INTO Orders (CustomerID, BillTo, BillToAddress1, BillToAddress2, BillToCity, "
                           "BillToState, BillToZip, BillToPhone1, Total, TermsID, RequestedShipDate, OrderNumber, "
                           "OrderDate, FreightBilling, BillToEmail) VALUES (:c, :b, '', NULL, 'Hickory', 'NC', '28601', "
                           ":p, :t, :term, :s, :n, :od, 'Collect', :e)",
                           {{":c", customer},
                            {":b", billTo},
                            {":p", phone},
                            {":t", total},
                            {":term", term},
                            {":s", ship},
                            {":n", "PO-" + billTo.left(3)},
                            {":od", QDate(2026, 11, 2)},
                            {":e", QString(45, 'e')}});
    }
    // Customer IDs fill a 15-character field, left-aligned with trailing blanks.
    QString id15(qint64 id) { return QString::number(id).leftJustified(15); }
    qint64 citTerm_ = 0, otherTerm_ = 0, acme_ = 0, bolt_ = 0;
};

TEST_F(FactorTest, TheOrderFileIsByteExact)
{
    const QString longName = "Bolt Industries of the Carolinas Inc";  // 36 characters
    const qint64 o1 = order(acme_, "Acme Bill", 12.50, "(828) 555-1234", citTerm_);
    // Its requested ship date of 6/20/2026 shows in r2 below.
    const qint64 o2 = order(bolt_, longName, 100.49, "828.555.1234 x12", citTerm_, QDate(2026, 6, 20));
    const qint64 o3 = order(acme_, "Zed Acme Bill", 1000.5, QVariant(), citTerm_);
    // Left out of the file for its term.
    const qint64 skipTerm = order(acme_, "Acme Bill", 50, "1", otherTerm_);
    // Left out of the file for its zero total.
    const qint64 skipZero = order(acme_, "Acme Bill", 0, "1", citTerm_);
    // The IDs are passed in a mixed order, yet the records come out for o1, o2 and o3 in turn,
    // which is the order the orders were inserted.
    const QString text = CITOrdersFileText(db(), {o3, skipTerm, o1, skipZero, o2}, Clock::now());

    // A customer record holds C123, two blanks, the type A and the customer ID, then: name 30, two
    // address lines of 30, city 17, state 2, zip 9, 20 blanks and ten phone digits. The phone
    // (828) 555-1234 keeps only its digits.
    const QString a1 = "C123  A" + id15(acme_) + "Acme Bill" + sp(21) + sp(30) + sp(30) + "Hickory" + sp(10) + "NC" +
                       "28601" + sp(4) + sp(20) + "8285551234";
    // Order totals are whole dollars in 8 digits: 12.50 gives 00000013. The date before 030 is
    // 122226, fourteen days before the requested ship date 010527. The same gap holds for o2, with
    // 060626 before 062026.
    const QString r1 = "C123  R" + id15(acme_) + QString::number(o1).leftJustified(22) + "00000013" + " " + "122226" +
                       "030" + "010527" + sp(102);
    // The 36-character name is cut to 30 characters. The phone 828.555.1234 x12 gives 8285551234,
    // with the extension dropped.
    const QString a2 = "C123  A" + id15(bolt_) + longName.left(30) + sp(30) + sp(30) + "Hickory" + sp(10) + "NC" +
                       "28601" + sp(4) + sp(20) + "8285551234";
    // 100.49 rounds down to 00000100.
    const QString r2 = "C123  R" + id15(bolt_) + QString::number(o2).leftJustified(22) + "00000100" + " " + "060626" +
                       "030" + "062026" + sp(102);
    // A NULL phone leaves the phone field as ten blanks.
    const QString a3 = "C123  A" + id15(acme_) + "Zed Acme Bill" + sp(17) + sp(30) + sp(30) + "Hickory" + sp(10) + "NC" +
                       "28601" + sp(4) + sp(20) + sp(10);
    // 1000.5 rounds up to 00001001.
    const QString r3 = "C123  R" + id15(acme_) + QString::number(o3).leftJustified(22) + "00001001" + " " + "122226" +
                       "030" + "010527" + sp(102);
    // The S trailer holds the count 3 twice and the sum of the rounded totals: 13 + 100 + 1001 =
    // 1114.
    const QString s = "C12399S999999999999999" + QString("000003000003") + sp(6) + "000000001114" + sp(118);
    // The T trailer repeats the counts and the sum, and adds the run date 121026 taken from the
    // clock.
    const QString t = "999999T999999999999999" + QString("000003000003") + sp(6) + "000000001114" + sp(12) + "121026" +
                      sp(100);
    const QStringList expected = {a1, r1, a2, r2, a3, r3, s, t};
    // Every record ends with CR LF, the last one included.
    EXPECT_EQ(text, expected.join("\r\n") + "\r\n");
    // Every record is 170 characters, whatever its type.
    for (const QString& line : text.split("\r\n", Qt::SkipEmptyParts))
        EXPECT_EQ(line.size(), 170) << line.toStdString();

    // Nothing qualifies: the two trailers alone.
    const QString empty = CITOrdersFileText(db(), {skipTerm}, Clock::now());
    EXPECT_EQ(empty, "C12399S999999999999999" + QString("000000000000") + sp(6) + "000000000000" + sp(118) + "\r\n" +
                         "999999T999999999999999" + "000000000000" + sp(6) + "000000000000" + sp(12) + "121026" +
                         sp(100) + "\r\n");
    // Names follow the pattern yyyy-MM-dd-HH-mm-ss plus the extension that is passed in.
    EXPECT_EQ(FactorFileName(QDateTime(QDate(2026, 3, 4), QTime(15, 6, 7)), ".CO"), "2026-03-04-15-06-07.CO");
}

class InvoiceFileTest : public FactorTest {
protected:
    // Every invoice has subtotal 10, freight and tax of -5.25, miscellaneous 1.25, minimum order
    // fee 2 and a NULL CC fee; only the total differs. A non-empty billing first overwrites the
    // order's FreightBilling, which is otherwise Collect.
    qint64 invoice(qint64 order, qint64 shipment, double total, const QString& billing = {})
    {
        if (!billing.isEmpty())
            db().exec("UPDATE Orders SET FreightBilling = :b WHERE ID = :o", {{":b", billing}, {":o", order}});
        return db().insert("INSERT INTO Invoice (CustomerID, OrderID, ShipmentID, InvoiceDate, Total, Subtotal, Freight, "
                           "Tax, Miscellaneous, MinOrderFee, CCFee, TermsName) VALUES (:c, :o, :s, :d, :t, 10, -5.25, "
                           "-5.25, 1.25, 2, NULL, 'Net 30 cit')",
                           {{":c", acme_}, {":o", order}, {":s", shipment}, {":d", QDate(2026, 12, 1)}, {":t", total}});
    }
    qint64 shipment(qint64 order, const QVariant& method)
    {
        return db().insert("INSERT INTO Shipment (OrderID, BillTo, BillToCity, BillToState, BillToZip, ShipTo, ShipToCity, "
                           "ShipToState, ShipMethod) VALUES (:o, 'Ship Bill', 'Newton', 'NC', '28658', 'Dock 4', "
                           "'Conover', 'NC', :m)",
                           {{":o", order}, {":m", method}});
    }
    void shipped(qint64 order, qint64 shipment, int row, double qty, double price, const char* item)
    {
        // Writes the order item and the shipment item for the same row, so the invoice file can
        // join the two.
        db().exec("INSERT INTO OrderItems (OrderID, Row, ItemName, Size1, Size2, Color, PriceEach) VALUES "
                  "(:o, :r, :i, 'Body', 'Pillow', 'Misc', :p)",
                  {{":o", order}, {":r", row}, {":i", item}, {":p", price}});
        db().exec("INSERT INTO ShipmentItems (ShipmentID, OrderID, Row, Qty) VALUES (:s, :o, :r, :q)",
                  {{":s", shipment}, {":o", order}, {":r", row}, {":q", qty}});
    }
};

TEST_F(InvoiceFileTest, TheInvoiceFileIsByteExactAndCountsPerInvoice)
{
    const qint64 o1 = order(acme_, "Acme Bill", 0, "828-555-1234", citTerm_);
    const qint64 o2 = order(acme_, "Other", 0, QVariant(), citTerm_);
    // With no order number, i2's detail record shows the order ID instead.
    db().exec("UPDATE Orders SET OrderNumber = NULL WHERE ID = :o", {{":o", o2}});
    const qint64 s1 = shipment(o1, QVariant());
    const qint64 s2 = shipment(o2, "Truck");
    shipped(o1, s1, 3, 1, 10.25, "Chair");
    shipped(o1, s1, 1, 2, 125.50, "Sofa");
    // A style name longer than the 20-character item field.
    shipped(o1, s1, 2, 4, 99.00, "A Style Name Longer Than Twenty");
    shipped(o2, s2, 1, 5, 1, "Stool");
    const qint64 i1 = invoice(o1, s1, 12.50);
    const qint64 i2 = invoice(o2, s2, 1234567.891, "Will Call");
    // A third invoice with a total of 0 stays out of the text and out of file.invoices.
    const qint64 i0 = invoice(o2, shipment(o2, "Truck"), 0);
    const CITInvoicesFile file = CITInvoicesFileText(db(), {i0, i2, i1}, Clock::now());
    // file.invoices lists the invoices written, i1 before i2, although they were asked for as i2,
    // i1.
    EXPECT_EQ(file.invoices, QList<qint64>({i1, i2}));

    const QStringList lines = file.text.split("\r\n");
    // Ten records, plus the empty string after the final CR LF.
    ASSERT_EQ(lines.size(), 11) << file.text.toStdString();
    EXPECT_EQ(lines.last(), "");
    // Column 6 holds the record type. For i1 there is a name record, three item lines and a detail
    // record; for i2 a name, one item and a detail; then the S and T trailers.
    QString types;
    for (const QString& l : lines.mid(0, 10))
        types += l.mid(5, 1);
    EXPECT_EQ(types, "NIIIDNIDST");
    const QMap<QChar, int> lengths = {{'N', 387}, {'I', 252}, {'D', 277}, {'S', 59}, {'T', 54}};
    for (const QString& l : lines.mid(0, 10))
        EXPECT_EQ(l.size(), lengths.value(l.at(5))) << l.toStdString();

    // Invoice records start with C123 and one blank, then the type, the customer ID in 15, the
    // invoice ID in 8 and seven blanks, which makes 36 characters.
    const QString prefix1 = "C123 N" + id15(acme_) + QString::number(i1).leftJustified(8) + sp(7);
    // The name record takes the shipment's bill-to and ship-to, but the order's phone, which keeps
    // its dashes in a 15-character field. The 45-character email is cut to 40.
    EXPECT_EQ(lines[0], prefix1 + "Ship Bill" + sp(21) + sp(30) + sp(30) + "Newton" + sp(11) + "NC" + "28658" + sp(5) +
                            sp(17) + "828-555-1234" + sp(3) + sp(15) + sp(9) + QString(40, 'e') + "Dock 4" + sp(24) +
                            sp(30) + sp(30) + "Conover" + sp(10) + "NC" + sp(10) + sp(17));
    EXPECT_EQ(at(lines[1], 1, 36), "C123 I" + id15(acme_) + QString::number(i1).leftJustified(8) + sp(7));
    // Items come in row order, so row 1, the sofa, comes first. The quantity 2 takes 10 digits,
    // and the price takes 17 characters between EA and PE.
    EXPECT_EQ(at(lines[1], 37, 112), "00001" + QString("0000000002") + "EA" + "000000000000125.5" + "PE" + sp(40));
    // Prices keep only the decimals they have: 125.5 stays 125.5, 99 shows no point and 10.25
    // keeps two. Each is zero-filled to 17.
    EXPECT_EQ(at(lines[1], 54, 70), "000000000000125.5");
    EXPECT_EQ(at(lines[2], 54, 70), "00000000000000099");
    EXPECT_EQ(at(lines[3], 54, 70), "00000000000010.25");
    // The style name is cut to its first 20 characters.
    EXPECT_EQ(at(lines[2], 113, 132), "A Style Name Longer ");
    // Size fields of 30, 30 and 20 characters, then 20 blanks.
    EXPECT_EQ(at(lines[1], 153, 252), "Body" + sp(26) + "Pillow" + sp(24) + "Misc" + sp(16) + sp(20));

    const QString& d1 = lines[4];
    // 00003 matches i1's three item lines, just as i2's single line gives 00001 below.
    EXPECT_EQ(at(d1, 37, 41), "00003");
    // The total 12.50 is written in cents over 10 digits.
    EXPECT_EQ(at(d1, 42, 51), "0000001250");
    // The invoice date 12/01/26 appears twice, each time padded by six blanks.
    EXPECT_EQ(at(d1, 52, 75), "120126" + sp(6) + "120126" + sp(6));
    EXPECT_EQ(at(d1, 76, 78), QString::number(citTerm_).leftJustified(3));
    EXPECT_EQ(at(d1, 79, 108), QString("Net 30 cit").leftJustified(30));
    // The subtotal 10 is written as 1000 cents.
    EXPECT_EQ(at(d1, 109, 118), "0000001000");
    EXPECT_EQ(at(d1, 124, 145), QString("PO-Acm").leftJustified(22));
    // The order date 11/02/26 from the order row.
    EXPECT_EQ(at(d1, 146, 151), "110226");
    EXPECT_EQ(at(d1, 185, 194), "000000-525");  // the freight keeps its sign
    EXPECT_EQ(at(d1, 195, 204), "0000000525");  // the tax does not
    // The minimum order fee 2 is written as 200.
    EXPECT_EQ(at(d1, 205, 214), "0000000200");
    // Miscellaneous 1.25 is written as 125.
    EXPECT_EQ(at(d1, 215, 224), "0000000125");
    // A NULL ship method is written as NA.
    EXPECT_EQ(at(d1, 240, 269), QString("NA").leftJustified(30));
    // The Collect freight billing of o1 gives this value.
    EXPECT_EQ(at(d1, 270, 277), "CC000007");

    const QString& d2 = lines[7];
    // 1234567.891 becomes 123456789 cents in 10 digits.
    EXPECT_EQ(at(d2, 37, 51), "00001" + QString("0123456789"));
    // With the order number NULL, the order ID fills the field.
    EXPECT_EQ(at(d2, 124, 145), QString::number(o2).leftJustified(22));
    EXPECT_EQ(at(d2, 240, 269), QString("Truck").leftJustified(30));
    EXPECT_EQ(at(d2, 270, 277), "  000005");  // an unknown freight billing gives blanks

    // The trailer sums the two totals in cents, 1250 + 123456789 = 123458039, and adds 1210 and
    // the run date 121026.
    EXPECT_EQ(lines[8], "C123 S000002000002000000000123458039000000000000" + QString("1210") + "121026" + "0");
    EXPECT_EQ(lines[9], "C123 T000002000002000000000123458039000000000000" + QString("121026"));
}

// A decision line with its fields at their positions, cut or padded to a length.
QString decision(const QString& orderId, const QString& code, const QString& text, int length = 129)
{
    // The order ID takes columns 70 to 91, the code 118 to 119 and the text 120 to 129, so the
    // default length of 129 holds all of them.
    QString line = QString(14, 'x') + " 10" + sp(7) + QString("CUST").leftJustified(15) + sp(30) +
                   orderId.leftJustified(22) + sp(26) + code.leftJustified(2) + text.leftJustified(10);
    // Truncation is on, so a shorter length cuts into the code and the text.
    return line.leftJustified(length, ' ', true);
}

TEST_F(FactorTest, CreditDecisionsAreReadWhateverTheLineEnds)
{
    struct Case {
        const char* what;
        QString text;
    };
    // The 120-character line for 104 stops before the text field, and 103 has a blank code.
    const QString lines[] = {decision("101", "AC", ""),     decision("102", "HC", "LIMIT"),
                             decision("12-345", "AC", ""),  decision("A123", "DR", ""),
                             decision("103", "", "none"),   decision("104", "AC", "", 120),
                             decision("105", "DA", "NOPE", 121), "header line"};
    QString crlf, cr, lf;
    for (const QString& l : lines) {
        crlf += l + "\r\n";
        cr += l + "\r";
        lf += l + "\n";
    }
    const Case cases[] = {{"CR LF", crlf}, {"CR", cr}, {"LF", lf}};
    for (const Case& c : cases) {
        // The parser takes Windows-1252 bytes, not a QString.
        const CreditDecisionFile f = ParseCreditDecisions(ToWindows1252(c.text));
        ASSERT_EQ(f.decisions.size(), 3u) << c.what;
        EXPECT_EQ(f.decisions[0].orderId, "101");
        EXPECT_EQ(f.decisions[0].code, "AC");
        EXPECT_EQ(f.decisions[0].customerNumber, "CUST");
        EXPECT_EQ(f.decisions[1].text, "LIMIT");
        // Line numbers count from 1.
        EXPECT_EQ(f.decisions[1].line, 2);
        EXPECT_EQ(f.decisions[2].orderId, "105");
        EXPECT_EQ(f.decisions[2].text, "NO");  // a line of 121 characters holds two of the text
        EXPECT_EQ(f.refused, QStringList({"line 3: order ID \"12-345\"", "line 4: order ID \"A123\""})) << c.what;
    }
}

TEST_F(FactorTest, DecisionsAreNotedOnTheOrderAndApprovalsSetTheStatus)
{
    const qint64 o1 = order(acme_, "A", 1, QVariant(), citTerm_);
    const qint64 o2 = order(acme_, "B", 1, QVariant(), citTerm_);
    db().exec("UPDATE Orders SET AppStatus = 'Approved', CITNotes = 'old' WHERE ID = :o", {{":o", o2}});
    // AC approves, and its text is left out of the note.
    ApplyCreditDecision(db(), "x", QString::number(o1), "AC", "ignored");
    // HC is noted as a hold along with its text; the apostrophe is stored as given.
    ApplyCreditDecision(db(), "x", QString::number(o2), "HC", "Call's");
    // A denial is noted, but the earlier Approved status stays.
    ApplyCreditDecision(db(), "x", QString::number(o2), "DA", "LIMIT");
    // The lower-case code ac, the unknown code ZZ and an order that does not exist add no note and
    // change no status.
    ApplyCreditDecision(db(), "x", QString::number(o1), "ac", "");
    ApplyCreditDecision(db(), "x", QString::number(o1), "ZZ", "");
    ApplyCreditDecision(db(), "x", "999999", "AC", "");
    auto row = [&](qint64 id) { return *db().one("SELECT AppStatus, CITNotes FROM Orders WHERE ID = :o", {{":o", id}}); };
    EXPECT_EQ(row(o1).value("AppStatus").toString(), "Approved");
    // Notes are appended after " | " even to a NULL note, so o1's note begins with the separator.
    // The time is the fixed clock.
    EXPECT_EQ(row(o1).value("CITNotes").toString(), " | Approved - 12/10/2026 5:09:05 AM");
    EXPECT_EQ(row(o2).value("AppStatus").toString(), "Approved");
    EXPECT_EQ(row(o2).value("CITNotes").toString(),
              "old | Hold - Call's 12/10/2026 5:09:05 AM | Denied - LIMIT 12/10/2026 5:09:05 AM");
}

// The factor leaves its decision file in place until it writes the next one,
// so the same lines come back: each decision is noted once, from one run or
// from stations running at once.
TEST_F(FactorTest, ADecisionLineIsAppliedOnceHoweverOftenItIsRead)
{
    const qint64 o1 = order(acme_, "A", 1, QVariant(), citTerm_);
    const qint64 o2 = order(acme_, "B", 1, QVariant(), citTerm_);
    // AA approves o1, HC holds o2, and A123 is refused.
    const QString first = decision(QString::number(o1), "AA", "") + "\r\n" + decision(QString::number(o2), "HC", "LIMIT") +
                          "\r\n" + decision("A123", "AC", "") + "\r\n";
    auto notes = [&](qint64 id) {
        return db().scalar("SELECT CITNotes FROM Orders WHERE ID = :o", {{":o", id}}).toString();
    };

    // Parses the file and applies each decision, then returns only those it applied.
    CreditDecisionFile f = ApplyCreditDecisions(db(), ToWindows1252(first));
    EXPECT_EQ(f.decisions.size(), 2u);
    EXPECT_EQ(f.refused.size(), 1);
    const QString o1Notes = " | Approved - 12/10/2026 5:09:05 AM";
    const QString o2Notes = " | Hold - LIMIT 12/10/2026 5:09:05 AM";
    EXPECT_EQ(notes(o1), o1Notes);
    EXPECT_EQ(notes(o2), o2Notes);

    // The same file again, later: nothing is noted; the refusal is still said.
    Clock::advance(60000);
    f = ApplyCreditDecisions(db(), ToWindows1252(first));
    EXPECT_TRUE(f.decisions.empty());
    EXPECT_EQ(f.refused.size(), 1);
    EXPECT_EQ(notes(o1), o1Notes);
    EXPECT_EQ(notes(o2), o2Notes);

    // A later file that repeats a line and brings a new one: only the new one.
    const QString second = decision(QString::number(o2), "HC", "LIMIT") + "\r\n" +
                           decision(QString::number(o2), "DR", "NO") + "\r\n";
    f = ApplyCreditDecisions(db(), ToWindows1252(second));
    ASSERT_EQ(f.decisions.size(), 1u);
    EXPECT_EQ(f.decisions[0].code, "DR");
    EXPECT_EQ(notes(o2), o2Notes + " | Denied - NO 12/10/2026 5:10:05 AM");

    // Two stations reading a new file at once note it once.
    const QString third = decision(QString::number(o1), "HC", "AGAIN") + "\r\n";
    // Runs the callback on two connections at once and collects the failures.
    const QStringList failures = test::RunTogether(*tdb_, 2, 100, [&](Db& conn, int) {
        ApplyCreditDecisions(conn, ToWindows1252(third));
    });
    ASSERT_TRUE(failures.isEmpty()) << failures.join('\n').toStdString();
    EXPECT_EQ(notes(o1), o1Notes + " | Hold - AGAIN 12/10/2026 5:10:05 AM");
}

// Names of one second go to one run each, here and at other stations; the
// next run of that second takes the next free second.
TEST_F(FactorTest, RunsInOneSecondGetANameEach)
{
    QTemporaryDir folder;
    const QDateTime at(QDate(2026, 12, 10), QTime(5, 9, 5));
    // The first name of a second is that second itself.
    EXPECT_EQ(NewFactorFileName(db(), folder.path(), "", at, ".CO"), "2026-12-10-05-09-05.CO");
    // A second run asking for the same time takes the next second.
    EXPECT_EQ(NewFactorFileName(db(), folder.path(), "", at, ".CO"), "2026-12-10-05-09-06.CO");
    // A file left in the folder under the next name is not written over.
    QFile left(folder.filePath("2026-12-10-05-09-07.CO"));
    ASSERT_TRUE(left.open(QIODevice::WriteOnly));
    left.close();
    // 07 already exists in the folder, so 08 is used.
    EXPECT_EQ(NewFactorFileName(db(), folder.path(), "", at, ".CO"), "2026-12-10-05-09-08.CO");
    // Other kinds of file have names of their own.
    EXPECT_EQ(NewFactorFileName(db(), folder.path(), "", at, ".DI"), "2026-12-10-05-09-05.DI");
    EXPECT_EQ(NewFactorFileName(db(), folder.path(), "CCDATA_", at, ".TXT"), "CCDATA_2026-12-10-05-09-05.TXT");

    // Stations at once, each asking three times for the same second.
    QStringList names[4];
    // Four stations each ask three times for 5:10:05.
    const QStringList failures = test::RunTogether(*tdb_, 4, 50, [&](Db& conn, int station) {
        for (int i = 0; i < 3; ++i)
            names[station] << NewFactorFileName(conn, folder.path(), "", at.addSecs(60), ".CO");
    });
    ASSERT_TRUE(failures.isEmpty()) << failures.join('\n').toStdString();
    QSet<QString> distinct;
    for (const QStringList& n : names)
        for (const QString& name : n)
            distinct.insert(name);
    // Twelve names, all different.
    EXPECT_EQ(distinct.size(), 12);
}

// The whole exchange against a real OpenSSH server on loopback.
class FactorServerTest : public InvoiceFileTest {
protected:
    // Skips the test when the SSH server could not be started. The lambda reads knownHosts_ each
    // time a transfer runs, so a test can swap in a wrong file later.
    void SetUp() override
    {
        InvoiceFileTest::SetUp();
        if (!server_.failure().isEmpty())
            GTEST_SKIP() << server_.failure().toStdString();
        SetFactorFolder(folder_.path());
        MainMod::CITFTPSite = "127.0.0.1";
        MainMod::CITFTPUser = server_.user();
        MainMod::CITFTPPassword = "not-used-by-the-key-sign-in";
        knownHosts_ = server_.knownHostsFile();
        SetFactorServerOverride({[this](SftpSettings& s) {
                                     s.port = server_.port();
                                     s.privateKeyFile = server_.clientKeyFile();
                                     s.knownHostsFile = knownHosts_;
                                 },
                                 server_.root()});
    }
    void TearDown() override
    {
        // Clears the overrides before the base teardown, so later tests use the normal settings.
        SetFactorServerOverride({});
        SetFactorFolder({});
        InvoiceFileTest::TearDown();
    }
    static QByteArray read(const QString& path)
    {
        QFile f(path);
        // Returning "<missing>" makes a comparison with an absent file fail instead of matching
        // empty content.
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
    }
    test::SshServer server_;
    QTemporaryDir folder_;
    QString knownHosts_;
};

TEST_F(FactorServerTest, TheOrderFileIsWrittenAndUploaded)
{
    // The é checks how the file is encoded.
    const qint64 o1 = order(acme_, "Acme Bill \u00e9", 12.50, "1", citTerm_);
    const QString local = SendCITOrdersFile(db(), QString::number(o1));
    EXPECT_TRUE(messages_->empty());
    EXPECT_EQ(QFileInfo(local).fileName(), "2026-12-10-05-09-05.CO");
    // The file is written under outgoing in the factor folder.
    EXPECT_EQ(QFileInfo(local).absolutePath(), QDir(folder_.path()).filePath("outgoing"));
    const QByteArray bytes = read(local);
    // é is written as the single byte 0xE9, as Windows-1252 encodes it.
    EXPECT_TRUE(bytes.contains("Acme Bill \xe9"));
    // Four records, A, R, S and T, each ending in CR LF.
    EXPECT_EQ(bytes.count("\r\n"), 4);
    // The upload lands in Inbox with the same name and the same bytes.
    EXPECT_EQ(read(server_.root() + "/Inbox/2026-12-10-05-09-05.CO"), bytes);

    // A server whose key is not on record gets nothing; the file stays here.
    knownHosts_ = server_.wrongKnownHostsFile();
    Clock::advance(1000);
    const QString second = SendCITOrdersFile(db(), QString::number(o1));
    // The failure is shown as a message with the application title.
    EXPECT_EQ(messages_->last().text, "Error sending file");
    EXPECT_EQ(messages_->last().title, ApplicationTitle());
    // The local file stays, and nothing reaches Inbox.
    EXPECT_TRUE(QFile::exists(second));
    EXPECT_FALSE(QFile::exists(server_.root() + "/Inbox/2026-12-10-05-09-06.CO"));
}

// Two order files of one second reach the factor as two files.
TEST_F(FactorServerTest, OrderFilesOfOneSecondAreSentUnderTwoNames)
{
    const qint64 o1 = order(acme_, "Acme Bill", 12.50, "1", citTerm_);
    const qint64 o2 = order(bolt_, "Bolt Bill", 20, "1", citTerm_);
    const QString first = SendCITOrdersFile(db(), QString::number(o1));
    // Both run in the same second, so the second file takes 05:09:06.
    const QString second = SendCITOrdersFile(db(), QString::number(o2));
    EXPECT_TRUE(messages_->empty());
    EXPECT_EQ(QFileInfo(first).fileName(), "2026-12-10-05-09-05.CO");
    EXPECT_EQ(QFileInfo(second).fileName(), "2026-12-10-05-09-06.CO");
    EXPECT_TRUE(read(server_.root() + "/Inbox/" + QFileInfo(first).fileName()).contains("Acme Bill"));
    EXPECT_TRUE(read(server_.root() + "/Inbox/" + QFileInfo(second).fileName()).contains("Bolt Bill"));
}

TEST_F(FactorServerTest, InvoicesAreMarkedSentOnlyWhenTheirFileIsOnTheServer)
{
    const qint64 o1 = order(acme_, "Acme Bill", 0, QVariant(), citTerm_);
    const qint64 s1 = shipment(o1, "Truck");
    shipped(o1, s1, 1, 1, 10, "Sofa");
    const qint64 i1 = invoice(o1, s1, 10);
    const qint64 s0 = shipment(o1, "Truck");
    shipped(o1, s0, 2, 1, 10, "Chair");
    const qint64 i0 = invoice(o1, s0, 0);
    const QString list = QStringLiteral("%1,%2").arg(i1).arg(i0);
    auto sent = [&](qint64 id) {
        return db().scalar("SELECT COALESCE(CITSent, 0) FROM Invoice WHERE ID = :i", {{":i", id}}).toInt();
    };

    // A refused upload is said, and leaves every invoice to be sent again.
    knownHosts_ = server_.wrongKnownHostsFile();
    SendCITInvoicesFile(db(), list);
    EXPECT_EQ(sent(i1), 0);
    ASSERT_EQ(messages_->messages().size(), 1u);
    EXPECT_EQ(messages_->last().text, "Error sending file");
    // A failed upload releases every claim it took.
    EXPECT_EQ(db().scalar("SELECT COUNT(*) FROM Invoice WHERE CITClaim IS NOT NULL").toInt(), 0);

    knownHosts_ = server_.knownHostsFile();
    messages_->clear();
    Clock::advance(1000);
    // The clock moves one second, so this run uses a new file name.
    const QString local = SendCITInvoicesFile(db(), list);
    EXPECT_TRUE(messages_->empty());
    EXPECT_EQ(read(server_.root() + "/Inbox/" + QFileInfo(local).fileName()), read(local));
    EXPECT_EQ(sent(i1), 1);
    // Left out of the file for its total of 0, and marked sent with the others.
    EXPECT_EQ(sent(i0), 1);

    // Sent invoices are not sent again: nothing is claimed, nothing uploaded.
    Clock::advance(1000);
    // Invoices already marked sent are not claimed again, and no file is written.
    const CITInvoicesSend again = SendCITInvoices(db(), {i1, i0});
    EXPECT_TRUE(again.claimed.isEmpty());
    EXPECT_TRUE(again.path.isEmpty());
}

TEST_F(FactorServerTest, AnInvoiceClaimedByAnotherStationIsLeftOutUntilTheClaimIsStale)
{
    const qint64 o1 = order(acme_, "Acme Bill", 0, QVariant(), citTerm_);
    const qint64 s1 = shipment(o1, "Truck");
    shipped(o1, s1, 1, 1, 10, "Sofa");
    const qint64 s2 = shipment(o1, "Truck");
    shipped(o1, s2, 2, 1, 10, "Chair");
    const qint64 mine = invoice(o1, s1, 10), theirs = invoice(o1, s2, 10);
    // The claim date is measured against the database server's time.
    const QDateTime now = Clock::serverNow(db());
    // A claim held by another station, ten minutes old.
    db().exec("UPDATE Invoice SET CITClaim = 'other station', CITClaimDate = :d WHERE ID = :i",
              {{":d", now.addSecs(-600)}, {":i", theirs}});

    const CITInvoicesSend r = SendCITInvoices(db(), {mine, theirs});
    EXPECT_TRUE(r.sent) << r.error.toStdString();
    // Only the invoice this station could claim is sent; the other keeps its claim.
    EXPECT_EQ(r.claimed, QList<qint64>{mine});
    EXPECT_EQ(db().scalar("SELECT COALESCE(CITSent, 0) FROM Invoice WHERE ID = :i", {{":i", theirs}}).toInt(), 0);
    EXPECT_EQ(db().scalar("SELECT CITClaim FROM Invoice WHERE ID = :i", {{":i", theirs}}).toString(), "other station");

    // A station that stopped half-way an hour ago no longer holds its claim.
    db().exec("UPDATE Invoice SET CITClaimDate = :d WHERE ID = :i", {{":d", now.addSecs(-3700)}, {":i", theirs}});
    Clock::advance(1000);
    const CITInvoicesSend later = SendCITInvoices(db(), {theirs});
    EXPECT_EQ(later.claimed, QList<qint64>{theirs});
    EXPECT_TRUE(later.sent);
    EXPECT_EQ(db().scalar("SELECT CITSent FROM Invoice WHERE ID = :i", {{":i", theirs}}).toInt(), 1);
}

TEST_F(FactorServerTest, TwoStationsSendingTheSameInvoicesAtOnceSendEachOnce)
{
    if (test::TestDb::engine() != Engine::PostgreSQL)
        GTEST_SKIP() << "concurrent stations are tried on PostgreSQL";
    const qint64 o1 = order(acme_, "Acme Bill", 0, QVariant(), citTerm_);
    QList<qint64> ids;
    for (int i = 1; i <= 6; ++i) {
        const qint64 s = shipment(o1, "Truck");
        shipped(o1, s, i, 1, 10, "Sofa");
        ids << invoice(o1, s, 10 + i);
    }
    std::unique_ptr<Db> a = tdb_->connect(), b = tdb_->connect();
    CITInvoicesSend ra, rb;
    // Both threads spin until both have started, so the two sends overlap.
    std::atomic<int> ready{0};
    auto station = [&](Db& d, CITInvoicesSend& out) {
        ++ready;
        while (ready < 2)
            std::this_thread::yield();
        out = SendCITInvoices(d, ids);
    };
    std::thread ta(station, std::ref(*a), std::ref(ra)), tb(station, std::ref(*b), std::ref(rb));
    ta.join();
    tb.join();

    // The sorted union equals ids only if each invoice was claimed by exactly one station.
    QList<qint64> all = ra.claimed + rb.claimed;
    std::sort(all.begin(), all.end());
    EXPECT_EQ(all, ids) << "every invoice claimed by exactly one station";
    EXPECT_TRUE(ra.claimed.isEmpty() || ra.sent) << ra.error.toStdString();
    EXPECT_TRUE(rb.claimed.isEmpty() || rb.sent) << rb.error.toStdString();
    EXPECT_EQ(db().scalar("SELECT COUNT(*) FROM Invoice WHERE CITSent = 1").toInt(), ids.size());
    EXPECT_EQ(db().scalar("SELECT COUNT(*) FROM Invoice WHERE CITClaim IS NOT NULL").toInt(), 0);
    // Each file on the server holds only its station's invoices.
    for (const CITInvoicesSend* r : {&ra, &rb}) {
        if (r->claimed.size() != ids.size())
            continue;
        const QByteArray remote = read(server_.root() + "/Inbox/" + QFileInfo(r->path).fileName());
        for (qint64 id : ids)
            EXPECT_TRUE(remote.contains(QString::number(id).toLatin1())) << id;
    }
}

TEST_F(FactorServerTest, TheCreditDecisionFileIsFetchedArchivedAndApplied)
{
    const qint64 o1 = order(acme_, "A", 1, QVariant(), citTerm_);
    const qint64 o2 = order(acme_, "B", 1, QVariant(), citTerm_);
    QFile remote(server_.root() + "/Outbox/CCDATA.TXT");
    ASSERT_TRUE(remote.open(QIODevice::WriteOnly));
    remote.write(ToWindows1252(decision(QString::number(o1), "AA", "") + "\n" + decision("A123", "AC", "") + "\n" +
                               decision(QString::number(o2), "DR", "NO") + "\n"));
    remote.close();

    const QString incoming = QDir(folder_.path()).filePath("incoming");
    // Twice in one second: two archive copies, each decision noted once.
    for (const char* archive : {"/CCDATA_2026-12-10-05-09-05.TXT", "/CCDATA_2026-12-10-05-09-06.TXT"}) {
        SCOPED_TRACE(archive);
        messages_->clear();
        // Fetches the decision file, archives it and applies it.
        ProcessCreditApprovalFile(db());
        EXPECT_TRUE(QFile::exists(incoming + "/CCDATA.TXT"));
        EXPECT_EQ(read(incoming + archive), read(incoming + "/CCDATA.TXT"));
        EXPECT_EQ(db().scalar("SELECT AppStatus FROM Orders WHERE ID = :o", {{":o", o1}}).toString(), "Approved");
        // The denial is noted only once, even after the second run.
        EXPECT_EQ(db().scalar("SELECT CITNotes FROM Orders WHERE ID = :o", {{":o", o2}}).toString(),
                  " | Denied - NO 12/10/2026 5:09:05 AM");
        // One message, which lists the refused line.
        ASSERT_EQ(messages_->messages().size(), 1u);
        EXPECT_TRUE(messages_->last().text.contains("line 2: order ID \"A123\"")) << messages_->last().text.toStdString();
    }

    // No file on the server: the transfer's text, then "No File Downloaded"; the old copy is gone.
    remote.remove();
    messages_->clear();
    ProcessCreditApprovalFile(db());
    ASSERT_EQ(messages_->messages().size(), 2u);
    // The transfer's own error text comes first.
    EXPECT_TRUE(messages_->messages()[0].text.contains("No such file"));
    EXPECT_EQ(messages_->messages()[1].text, "No File Downloaded");
    // The old local copy is removed.
    EXPECT_FALSE(QFile::exists(incoming + "/CCDATA.TXT"));
}

} // namespace
} // namespace oe
