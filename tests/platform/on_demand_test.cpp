// The libraries the program opens when an action first needs them: a
// missing one is told by name at that point, and nothing else stops.
#include "app/Passwords.h"
#include "db/Database.h"
#include "db/OnDemand.h"
#include "platform/Mail.h"
#include "platform/RawPrinter.h"
#include "platform/Sftp.h"
#include "platform/Workbook.h"
#include "support/SocketPrinter.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <cstring>
#include <functional>
#include <gtest/gtest.h>

namespace oe {
namespace {

QString failureOf(const std::function<void()>& f)
{
    try {
        f();
    } catch (const Failure& e) {
        return e.text();
    }
    return {};
}

// Puts a file that does not exist in the place of a library while it lives.
class Without {
public:
    explicit Without(const char* library) : library_(QString::fromLatin1(library))
    {
        SetLibraryFile(library_, QStringLiteral("/nonexistent/") + library_);
    }
    ~Without() { SetLibraryFile(library_, {}); }

private:
    QString library_;
};

struct Probe {
    static int calls;
    explicit Probe(const OpenedLibrary& lib)
    {
        ++calls;
        lib.resolve(strlen, "strlen");
    }
    decltype(&::strlen) strlen;
};
int Probe::calls = 0;

TEST(OnDemandTest, AMissingLibraryOrFunctionIsToldWithWhatNeededIt)
{
    EXPECT_EQ(failureOf([] { OpenedLibrary(QStringLiteral("/nonexistent/libnothing.so.1"), QStringLiteral("Testing")); })
                  .left(61),
              QStringLiteral("Testing needs the library /nonexistent/libnothing.so.1, which"));
    const OpenedLibrary c(QStringLiteral("libc.so.6"), QStringLiteral("Testing"));
    void (*f)() = nullptr;
    EXPECT_EQ(failureOf([&] { c.resolve(f, "no_such_function_anywhere"); }),
              QStringLiteral("Testing needs the function no_such_function_anywhere of the library libc.so.6, which it "
                             "does not have."));
    EXPECT_EQ(f, nullptr);
}

TEST(OnDemandTest, FunctionsAreResolvedOnceAndAFailureIsNotKept)
{
    const QString lib = QStringLiteral("libc.so.6");
    {
        Without none("libc.so.6");
        EXPECT_TRUE(failureOf([&] { LoadFunctions<Probe>(lib, QStringLiteral("Testing")); })
                        .contains(QStringLiteral("/nonexistent/libc.so.6")));
    }
    const Probe& first = LoadFunctions<Probe>(lib, QStringLiteral("Testing"));
    EXPECT_EQ(first.strlen("four"), 4u);
    const int calls = Probe::calls;
    EXPECT_EQ(&LoadFunctions<Probe>(lib, QStringLiteral("Testing")), &first);
    EXPECT_EQ(Probe::calls, calls);
}

// Each capability without its library: the action fails with a text naming
// the library and what needed it, and the program goes on.
TEST(OnDemandTest, EachCapabilityWithoutItsLibraryTellsWhichOneIsMissing)
{
    struct Case {
        const char* library;
        const char* purpose;
        std::function<QString()> use;  // answers the error the user is shown
    };
    const Case cases[] = {
        {"libcurl.so.4", "Sending mail",
         [] {
             MailMessage m;
             m.from = QStringLiteral("a@example.com");
             m.host = QStringLiteral("127.0.0.1");
             m.to = {QStringLiteral("b@example.com")};
             const MailResult r = SendMail(m, 2);
             EXPECT_FALSE(r.sent);
             EXPECT_FALSE(r.started);
             return r.error;
         }},
        {"libssh.so.4", "SFTP",
         [] {
             SftpSettings s;
             s.host = QStringLiteral("127.0.0.1");
             const SftpResult r = SftpSend(s, QStringLiteral("/nonexistent/file"), QStringLiteral("file"));
             EXPECT_FALSE(r.ok);
             return r.errorText;
         }},
        {"libcups.so.2", "Printing to a CUPS queue",
         [] {
             const RawPrintResult r = RawPrinter::send(QStringLiteral("Zebra Queue"), "^XA^XZ", QStringLiteral("Label"));
             EXPECT_EQ(r.status, RawPrintResult::Status::Failed);
             return r.error;
         }},
        {"libpq.so.5", "A PostgreSQL database",
         [] { return failureOf([] { Db::create(QStringLiteral("postgresql://127.0.0.1:1/none?user=nobody")); }); }},
        {"libzip.so.4", "Reading a workbook",
         [] {
             QTemporaryDir dir;
             const QString path = dir.filePath(QStringLiteral("orders.xlsx"));
             QFile f(path);
             EXPECT_TRUE(f.open(QIODevice::WriteOnly));
             f.write("PK\x05\x06", 4);
             f.close();
             return failureOf([&] { Workbook::open(path); });
         }},
        {"libsodium.so.23", "Checking a password",
         [] {
             return failureOf([] { Passwords::Verify(QStringLiteral("secret"), QStringLiteral("$argon2id$v=19$")); });
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.library);
        Without none(c.library);
        const QString error = c.use();
        EXPECT_TRUE(error.contains(QStringLiteral("%1 needs the library /nonexistent/%2, which could not be loaded")
                                       .arg(QString::fromLatin1(c.purpose), QString::fromLatin1(c.library))))
            << error.toStdString();
    }
}

TEST(OnDemandTest, SocketPrintersNeedNoPrintingLibrary)
{
    Without none("libcups.so.2");
    test::SocketPrinter printer;
    RawPrinter::setAddedPrinters({printer.name()});
    EXPECT_EQ(RawPrinter::installedPrinters(), QStringList{printer.name()});
    EXPECT_TRUE(RawPrinter::send(printer.name(), "^XA^XZ", QStringLiteral("Label")).sent());
    RawPrinter::setAddedPrinters({});
    EXPECT_EQ(printer.jobs(1), QList<QByteArray>{"^XA^XZ"});
}

// The program starts without the libraries above (with the libminizip and
// libcrypto the spreadsheet ones bring), Qt Multimedia, Qt Charts, Qt Print
// Support, Qt Serial Port (with the udev it brings), HarfBuzz's subsetter or
// libdeflate.
TEST(OnDemandTest, NoneOfThemIsLoadedAtStart)
{
    const QString program = QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("../orderentry"));
    ASSERT_TRUE(QFileInfo(program).isExecutable()) << program.toStdString();
    QProcess ldd;
    ldd.start(QStringLiteral("ldd"), {program});
    ASSERT_TRUE(ldd.waitForFinished(30000));
    const QString linked = QString::fromLocal8Bit(ldd.readAllStandardOutput());
    ASSERT_TRUE(linked.contains(QStringLiteral("libQt6Widgets"))) << linked.toStdString();
    for (const char* library :
         {"libcurl.so", "libssh.so", "libharfbuzz-subset.so", "libdeflate.so", "libcups.so", "libpq.so", "libzip.so", "libxlsxwriter.so", "libminizip.so",
          "libcrypto.so", "libsodium.so", "libQt6Multimedia", "libQt6Charts", "libQt6PrintSupport", "libpulse",
          "libQt6SerialPort", "libudev"})
        EXPECT_FALSE(linked.contains(QString::fromLatin1(library))) << library;
}

} // namespace
} // namespace oe
