// The accounting controls' layer: values escaped into the address text,
// amounts in whole hundredths, configuration numbers, and the outbox that
// writes each request as a document and reads the answer back.
#include "platform/Accounting.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QThread>
#include <gtest/gtest.h>

#include <atomic>
#include <thread>

using namespace oe;
using namespace oe::acct;

TEST(AccountingValues, AddressTextEscapesEveryValue)
{
    EXPECT_EQ(AddressText("Ann's <Fine> & Co", "1 Main", "", "Tupelo", "MS", "38801"),
              "<Addr1>Ann's &lt;Fine&gt; &amp; Co</Addr1><Addr2>1 Main</Addr2><Addr3></Addr3><City>Tupelo</City>"
              "<State>MS</State><PostalCode>38801</PostalCode>");
    // A value holding the closing element stays text.
    EXPECT_EQ(AddressText("x</Addr1><City>Evil", "", "", "", "", "").left(40),
              QString("<Addr1>x&lt;/Addr1&gt;&lt;City&gt;Evil</"));
}

TEST(AccountingValues, HundredthsRoundHalvesToEven)
{
    const struct {
        double amount;
        qint64 cents;
    } cases[] = {{2.125, 212}, {2.375, 238}, {10.005, 1000}, {10.015, 1002}, {-12.50, -1250}, {-0.01, -1},
                 {0, 0},       {21474836.47, 2147483647}, {-21474836.48, -2147483648LL}};
    for (const auto& c : cases)
        EXPECT_EQ(Hundredths(c.amount), c.cents) << c.amount;
    for (double beyond : {21474836.48, -21474836.49, 1e12}) {
        try {
            Hundredths(beyond);
            ADD_FAILURE() << "no error for " << beyond;
        } catch (const AccountingError& e) {
            EXPECT_EQ(e.number(), 6);
        }
    }
}

TEST(AccountingValues, FiveDecimalsWithoutTrailingZeros)
{
    const struct {
        double value;
        const char* text;
    } cases[] = {{12.5, "12.5"}, {3, "3"}, {0.123456, "0.12346"}, {2.5, "2.5"}, {0.000005, "0"}, {0.000015, "0.00002"},
                 {6, "6"},       {-1.25, "-1.25"}};
    for (const auto& c : cases)
        EXPECT_EQ(FiveDecimals(c.value), c.text) << c.value;
}

TEST(AccountingControl, ResetDropsTheRecordAndLinesStayInRange)
{
    struct NoLink : AccountingLink {
        QString add(const Document&) override { return "X-1"; }
        Document retrieve(Kind, const QString&) override { return {}; }
        void remove(Kind, const QString&) override {}
        QString save(const Document& d) override { return d.id; }
        void lookup(Kind, const QString&) override {}
    } link;
    AccountingControl c(link, Kind::Invoice);
    c.setField("PONumber", "A");
    c.setLineCount(2);
    c.setLine(1, "Item", "Sofa");
    EXPECT_THROW(c.setLine(2, "Item", "Chair"), AccountingError);
    EXPECT_THROW(c.setLineCount(40000), AccountingError);
    c.add();
    EXPECT_EQ(c.id(), "X-1");
    c.reset();
    EXPECT_TRUE(c.document().fields.empty());
    EXPECT_TRUE(c.document().lines.empty());
    EXPECT_EQ(c.id(), "");
    EXPECT_EQ(c.document().kind, Kind::Invoice);
}

namespace {

// Plays the accounting program on the outbox folder: answers each request
// with the answer `answer` gives for it, keeping the requests read.
class OutboxPeer {
public:
    OutboxPeer(const QString& folder, std::function<QByteArray(const QByteArray&)> answer)
        : folder_(folder), answer_(std::move(answer)), thread_([this] { run(); })
    {
    }
    ~OutboxPeer()
    {
        stop_ = true;
        thread_.join();
    }
    QList<QByteArray> requests;

private:
    void run()
    {
        while (!stop_) {
            const QDir dir(folder_);
            for (const QString& name : dir.entryList({"*.request.xml"}, QDir::Files)) {
                QFile f(dir.filePath(name));
                if (!f.open(QIODevice::ReadOnly))
                    continue;
                const QByteArray req = f.readAll();
                f.close();
                QFile::remove(dir.filePath(name));
                requests << req;
                QFile a(dir.filePath(QString(name).replace(".request.xml", ".answer.xml")));
                a.open(QIODevice::WriteOnly);
                a.write(answer_(req));
            }
            QThread::msleep(5);
        }
    }
    QString folder_;
    std::function<QByteArray(const QByteArray&)> answer_;
    std::atomic<bool> stop_{false};
    std::thread thread_;
};

} // namespace

TEST(AccountingOutbox, RequestsGoOutAsDocumentsAndAnswersComeBack)
{
    QTemporaryDir dir;
    OutboxPeer peer(dir.path(), [](const QByteArray& req) -> QByteArray {
        if (req.contains("operation=\"lookup\""))
            return "<answer error=\"500\" description=\"No customer &quot;x&quot;\"/>";
        if (req.contains("operation=\"retrieve\""))
            return "<answer id=\"INV-9\"><document kind=\"Invoice\"><field name=\"PONumber\">P&amp;1</field>"
                   "<line><field name=\"Item\">Sofa</field></line></document></answer>";
        return "<answer id=\"INV-9\"/>";
    });
    OutboxLink link(dir.path(), 5000);
    AccountingControl inv(link, Kind::Invoice);
    inv.setField("Customer", "Ann <& Co>");
    inv.setLineCount(1);
    inv.setLine(0, "Rate", "212");
    inv.config("Items[0].Rate=6");
    inv.add();
    EXPECT_EQ(inv.id(), "INV-9");
    ASSERT_EQ(peer.requests.size(), 1);
    const Document sent = OutboxLink::ReadDocument(peer.requests[0]);
    EXPECT_EQ(sent.field("Customer"), "Ann <& Co>");
    EXPECT_EQ(sent.lineField(0, "Rate"), "212");
    EXPECT_EQ(sent.config, QStringList{"Items[0].Rate=6"});
    EXPECT_FALSE(peer.requests[0].contains("<& Co>"));

    inv.retrieve("INV-9");
    EXPECT_EQ(inv.document().field("PONumber"), "P&1");
    EXPECT_EQ(inv.document().lineField(0, "Item"), "Sofa");

    AccountingControl cust(link, Kind::Customer);
    try {
        cust.lookup("x");
        ADD_FAILURE() << "the refusal raised nothing";
    } catch (const AccountingError& e) {
        EXPECT_EQ(e.number(), 500);
        EXPECT_EQ(e.description(), "No customer \"x\"");
    }
}

TEST(AccountingOutbox, NoAnswerInTimeIsAnErrorAndTheRequestIsWithdrawn)
{
    QTemporaryDir dir;
    OutboxLink link(dir.path(), 100);
    AccountingControl inv(link, Kind::Invoice);
    EXPECT_THROW(inv.add(), AccountingError);
    EXPECT_TRUE(QDir(dir.path()).entryList({"*.request.xml"}, QDir::Files).isEmpty());
}
