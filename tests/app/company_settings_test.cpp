#include "app/CompanySettings.h"
#include "app/MainMod.h"
#include "app/SignIn.h"
#include "support/TestDb.h"

using namespace oe;
using namespace oe::test;

class CompanySettingsTest : public DbTest {
protected:
    qint64 addCompany()
    {
        return db().insert(
            "INSERT INTO Company (Name, Address1, Address2, City, State, Zip, Phone, Fax, Email, Website, TaxID, "
            "KeyPressDelay, SalesOrderFooter, InvoiceFooter, PackingSlipFooter, AcknowledgementFooter, "
            "SalesOrderPrintQty, InvoicePrintQty, PackingSlipPrintQty, PickTicketPrintQty, DistributorMarkup, "
            "WholesaleMarkup, RetailMarkup, TaxRate, DefaultLocationID, CITClientNumber, CITFTPSite, CITFTPUser, "
            "CITFTPPW, FabricRollInventoryLive, RequireShipperScan, EmployeeBadgeHeader, FuelSurchargeRate, "
            "MinVersionNumber, ProcessPartQty_AutoServer) VALUES ('Acme Seating', '1 Mill Rd', '', 'Tupelo', "
            "'MS', '38801', '6625550100', '6625550101', 'info@example.com', 'example.com', 'TX-1', 1.5, 'SO foot', "
            "'Inv foot', 'PS foot', 'Ack foot', 1, 2, 3, 4, 0.1, 0.2, 0.3, 0.07, 10, 'C42', 'sftp.example.com', "
            "'cituser', 'citpw', 1, 0, 'EMP', 0.05, 60.00, 1)");
    }
};

TEST_F(CompanySettingsTest, LoadsEveryVariable)
{
    addCompany();
    // The one costing row exists from installation.
    ASSERT_EQ(db().scalar("SELECT COUNT(*) FROM CostingSetup").toInt(), 1);
    db().exec("UPDATE CostingSetup SET COSTING_ADDON_SPREADING = 1.25, COSTING_SGA_PERCENT = 0.12");
    ASSERT_TRUE(LoadCompanySettings(db()));
    EXPECT_EQ(MainMod::CompanyName, "Acme Seating");
    EXPECT_EQ(MainMod::CompanyAddress2, "");
    EXPECT_EQ(MainMod::CompanyPhone, "6625550100");
    EXPECT_DOUBLE_EQ(MainMod::KeyPressDelay, 1.5);
    EXPECT_EQ(MainMod::AcknowledgementFooter, "Ack foot");
    EXPECT_EQ(MainMod::PickTicketPrintQty, 4);
    EXPECT_DOUBLE_EQ(MainMod::TaxRate, 0.07);
    EXPECT_EQ(MainMod::DefaultLocationID, 10);
    EXPECT_EQ(MainMod::CITFTPPassword, "citpw");
    EXPECT_TRUE(MainMod::FabricRollInventoryLive);
    EXPECT_FALSE(MainMod::RequireShipperScan);
    EXPECT_DOUBLE_EQ(MainMod::FuelSurchargeRate, 0.05);
    EXPECT_DOUBLE_EQ(MainMod::MinVersionNumber, 60.00);
    EXPECT_TRUE(MainMod::ProcessPartQtyAutoServer);
    EXPECT_EQ(MainMod::SerialPrefix, "SN");
    EXPECT_EQ(MainMod::CSTicketPrefix, "CS");
    EXPECT_DOUBLE_EQ(MainMod::CostingAddonSpreading, 1.25);
    EXPECT_DOUBLE_EQ(MainMod::CostingSGAPercent, 0.12);
    EXPECT_DOUBLE_EQ(MainMod::CostingAddonChecker, 0);
}

TEST_F(CompanySettingsTest, EmptyTablesKeepTheValuesAndStillSetThePrefixes)
{
    MainMod::CostingAddonCutting = 9;
    db().exec("DELETE FROM CostingSetup");
    EXPECT_FALSE(LoadCompanySettings(db()));
    EXPECT_DOUBLE_EQ(MainMod::MinVersionNumber, 0);
    EXPECT_EQ(MainMod::CompanyName, "");
    EXPECT_EQ(MainMod::SerialPrefix, "SN");
    EXPECT_EQ(MainMod::CSTicketPrefix, "CS");
    EXPECT_DOUBLE_EQ(MainMod::CostingAddonCutting, 9);  // no CostingSetup row: kept
}

TEST_F(CompanySettingsTest, NullFuelSurchargeAndNullTextsReadAsEmpty)
{
    const qint64 id = addCompany();
    db().exec("UPDATE Company SET FuelSurchargeRate = NULL, Fax = NULL WHERE ID = :id", {{":id", id}});
    MainMod::FuelSurchargeRate = 9;
    ASSERT_TRUE(LoadCompanySettings(db()));
    EXPECT_DOUBLE_EQ(MainMod::FuelSurchargeRate, 0);
    EXPECT_EQ(MainMod::CompanyFax, "");
}

TEST_F(CompanySettingsTest, ReloadPutsTheCompanyPrintQuantitiesBack)
{
    addCompany();
    ASSERT_TRUE(LoadCompanySettings(db()));
    const qint64 id = addUser("Printer", "pw");
    db().exec("UPDATE \"User\" SET InvoicePrintQty = 9 WHERE ID = :id", {{":id", id}});
    ASSERT_EQ(SignIn(db(), "Printer", "pw"), SignInResult::Ok);
    EXPECT_EQ(MainMod::InvoicePrintQty, 9);
    ASSERT_TRUE(LoadCompanySettings(db()));
    EXPECT_EQ(MainMod::InvoicePrintQty, 2);
}

TEST_F(CompanySettingsTest, AnUnreadableValueIsNamedAndTheRestStillLoads)
{
    addCompany();
    db().exec("UPDATE Company SET SalesOrderPrintQty = 99999999999");
    MainMod::SalesOrderPrintQty = 5;
    QStringList faults;
    ASSERT_TRUE(LoadCompanySettings(db(), &faults));
    ASSERT_EQ(faults.size(), 1);
    EXPECT_TRUE(faults[0].contains("Company.SalesOrderPrintQty (99999999999)")) << faults[0].toStdString();
    EXPECT_EQ(MainMod::SalesOrderPrintQty, 0);  // as an empty value
    EXPECT_EQ(MainMod::CompanyName, "Acme Seating");
    EXPECT_EQ(MainMod::PickTicketPrintQty, 4);
    EXPECT_DOUBLE_EQ(MainMod::MinVersionNumber, 60.00);
    EXPECT_TRUE(UnreadableSettingsMessage(faults).contains("File > Setup"));
    // Without a list to report into, the load still refuses with the name.
    try {
        LoadCompanySettings(db());
        ADD_FAILURE() << "an unreadable value was loaded silently";
    } catch (const DbError& e) {
        EXPECT_TRUE(e.text().contains("SalesOrderPrintQty")) << e.text().toStdString();
    }
}
