#include "platform/Codepage.h"
#include "platform/RawPrinter.h"
#include "support/Loopback.h"
#include "support/SocketPrinter.h"

#include <gtest/gtest.h>

namespace oe {
namespace {

TEST(CodepageTest, TextBecomesOneWindows1252BytePerCharacter)
{
    struct Case {
        QString text;
        QByteArray bytes;
    };
    const Case cases[] = {
        {QStringLiteral("^XA^FDabc^FS^XZ"), QByteArray("^XA^FDabc^FS^XZ")},
        {QString::fromUtf8("Caf\u00e9 \u00bd"), QByteArray("Caf\xe9 \xbd")},
        {QString::fromUtf8("\u20ac\u201c\u0160\u2122"), QByteArray("\x80\x93\x8a\x99")},
        {QString::fromUtf8("\u65e5\u0100"), QByteArray("??")},
        {QString(), QByteArray()},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ToWindows1252(c.text), c.bytes) << c.text.toStdString();
        if (!c.bytes.contains('?'))
            EXPECT_EQ(FromWindows1252(c.bytes), c.text);
    }
    EXPECT_EQ(FromWindows1252(QByteArray("\x81")), QString(QChar(0xFFFD)));
}

TEST(RawPrinterTest, ASocketPrinterReceivesTheBytesUntouchedOneConnectionPerJob)
{
    test::SocketPrinter printer;
    QByteArray all;
    for (int i = 0; i < 256; ++i)
        all.append(char(i));
    ASSERT_TRUE(RawPrinter::send(printer.name(), all, "AAAAAA").sent());
    ASSERT_TRUE(RawPrinter::send(printer.name(), QByteArray(), "AAAAAA").sent());
    const QByteArray big(300000, 'Z');
    ASSERT_TRUE(RawPrinter::send(printer.name(), big, "AAAAAA").sent());
    const auto jobs = printer.jobs(3);
    ASSERT_EQ(jobs.size(), 3);
    EXPECT_EQ(jobs[0], all);
    EXPECT_EQ(jobs[1], QByteArray());
    EXPECT_EQ(jobs[2], big);
}

TEST(RawPrinterTest, UnknownPrintersAndFailedJobsAreTold)
{
    for (const QString name : {QString(), QStringLiteral("  "), QStringLiteral("socket://"),
                               QStringLiteral("No Such Queue On This Workstation")}) {
        const RawPrintResult r = RawPrinter::send(name, "x", "AAAAAA");
        EXPECT_EQ(r.status, RawPrintResult::Status::UnknownPrinter) << name.toStdString();
    }

    // A port nobody listens on: the printer is named well but cannot take the job.
    const int port = test::FreeLoopbackPort();
    const RawPrintResult r = RawPrinter::send(QStringLiteral("socket://127.0.0.1:%1").arg(port), "x", "AAAAAA", 2000);
    EXPECT_EQ(r.status, RawPrintResult::Status::Failed);
    EXPECT_FALSE(r.error.isEmpty());
    EXPECT_FALSE(r.sent());
}

} // namespace
} // namespace oe
