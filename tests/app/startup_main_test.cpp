// Start-up as the program runs it (Main): config.txt, the database opened,
// checked and read for the company settings while the main window is made,
// then what the database gave shown in that window.
#include "app/MainMod.h"
#include "app/forms/Gui.h"
#include "app/forms/MainWindow.h"
#include "app/forms/frmCompanyInfo.h"
#include "app/forms/frmLogin.h"
#include "runtime/forms/Form.h"
#include "schema/Catalogue.h"
#include "support/TestDb.h"
#include "support/Widgets.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <functional>

using namespace oe;
using namespace oe::test;

namespace {

class StartupMainTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        MainMod::ResetAll();
        // The one-copy lock in a folder of this program's own, kept until
        // the lock is let go at the end.
        static QTemporaryDir runtime;
        qputenv("XDG_RUNTIME_DIR", runtime.path().toLocal8Bit());
    }
    void TearDown() override
    {
        FormRegistry::instance().closeAll(true);
        settle();
        delete mainWindow();
        delete MainMod::DbConnection;
        MainMod::DbConnection = nullptr;
        MainMod::ResetAll();
    }
    // Runs start-up with a config.txt naming the connection.
    int start(const QString& connection)
    {
        QFile f(QDir(folder_.path()).filePath(QStringLiteral("config.txt")));
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(QStringLiteral("Config\nConnection,\"%1\"\nPictures,p\nPrinter,z\nLine,l\nShip,No\nAuto,No\nCOM,1\n")
                    .arg(connection)
                    .toUtf8());
        f.close();
        return Main(folder_.path());
    }
    QTemporaryDir folder_;
    MessageRecorder messages_;
};

void addCompany(Db& db)
{
    db.exec(QStringLiteral("INSERT INTO Company (Name, SalesOrderPrintQty, InvoicePrintQty, PackingSlipPrintQty, "
                           "PickTicketPrintQty) VALUES (:n, 1, 2, 3, 4)"),
            {{":n", QStringLiteral("Start-up Seating")}});
}

TEST_F(StartupMainTest, WhatTheDatabaseGivesIsShownInTheMainWindow)
{
    struct Case {
        const char* name;
        TestDb::Content content;
        std::function<void(Db&)> fill;
        bool companyForm;      // the company settings window opens
        const char* message;   // the title of the one message shown, or none
    };
    const Case cases[] = {
        {"an empty database gets the schema and asks for the company", TestDb::Content::Nothing, [](Db&) {}, true,
         nullptr},
        {"a company loads", TestDb::Content::Schema, addCompany, false, nullptr},
        {"an unreadable setting is named, the rest loads", TestDb::Content::Schema,
         [](Db& db) {
             addCompany(db);
             db.exec(QStringLiteral("UPDATE Company SET SalesOrderPrintQty = 99999999999"));
         },
         false, "Company Settings"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TestDb tdb(c.content);
        c.fill(tdb.db());
        messages_.clear();
        ASSERT_EQ(start(tdb.connectionString()), -1);
        ASSERT_NE(mainWindow(), nullptr);
        ASSERT_NE(MainMod::DbConnection, nullptr);
        EXPECT_TRUE(MainMod::DbConnection->tableExists(QStringLiteral("Company")));
        auto* login = FormRegistry::instance().find<frmLogin>();
        ASSERT_NE(login, nullptr);
        EXPECT_TRUE(login->isVisible());
        EXPECT_EQ(FormRegistry::instance().find<frmCompanyInfo>() != nullptr, c.companyForm);
        if (!c.companyForm) {
            EXPECT_EQ(MainMod::CompanyName, "Start-up Seating");
            EXPECT_EQ(MainMod::PickTicketPrintQty, 4);
        }
        if (c.message) {
            ASSERT_EQ(messages_.messages().size(), 1u);
            EXPECT_EQ(messages_.last().title, c.message);
            EXPECT_TRUE(messages_.last().text.contains("SalesOrderPrintQty")) << messages_.last().text.toStdString();
        } else {
            EXPECT_TRUE(messages_.empty()) << messages_.last().text.toStdString();
        }
        TearDown();
    }
}

TEST_F(StartupMainTest, ADatabaseThatCannotBeOpenedIsShownAndEndsStartUp)
{
    const QString missing = QDir(folder_.path()).filePath(QStringLiteral("no/such/folder/orders.db"));
    EXPECT_EQ(start(QStringLiteral("sqlite:") + missing), 1);
    ASSERT_EQ(messages_.messages().size(), 1u);
    EXPECT_EQ(messages_.last().title, "Database Error");
    EXPECT_EQ(MainMod::DbConnection, nullptr);
    EXPECT_EQ(FormRegistry::instance().find<frmLogin>(), nullptr);
}

} // namespace
