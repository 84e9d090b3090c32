/*
 * Puts the shared MainMod variables back to their empty values and gives checked access to the
 * shared database connection. ResetAll clears the connection pointer, so db() throws until
 * DbConnection is set again.
 */
#include "app/MainMod.h"

#include "db/Database.h"

namespace MainMod {

void ResetAll()
{
    // Only the pointer is cleared; nothing here closes or frees the connection.
    DbConnection = nullptr;
    GS1CompanyPrefix.clear();
    ErrorSoundPath.clear();
    SuccessSoundPath.clear();
    ProgramVersion = 0;
    ProgramBuildDate.clear();
    PostBOMInventory = PostBOMLocationInventory = ProcessPartQtyAutoServer = false;
    HighlightRed.clear();
    HighlightGreen.clear();
    HighlightYellow.clear();
    FrameTrackingStartDate.clear();
    UnitScanStartDate.clear();
    FabricRollNavigatorOpen = OrderCopyMode = OrderNavigatorOpen = ItemEntryFromOrder = CustomerEntryFromOrder = PONavigatorOpen = VendorEntryFromPO = CustomerLookupFromOrder = ItemLookupFromOrder = false;
    ConnectionString.clear();
    PictureFolder.clear();
    LabelPrinterName.clear();
    StationLineName.clear();
    ShipByScanOnly.clear();
    AutoSaveShipmentOnScan.clear();
    ScaleComPort.clear();
    ExportFolder.clear();
    CurrentUserID = 0;
    CurrentUserName.clear();
    CurrentUserType.clear();
    // Variables of one type are cleared through lists of pointers; a new variable of that type
    // must be added to the matching list to be reset.
    for (QString* s : {&CompanyName, &CompanyAddress1, &CompanyAddress2, &CompanyCity, &CompanyState,
                       &CompanyZip, &CompanyPhone, &CompanyFax, &CompanyEmail, &CompanyWebsite,
                       &CompanyTaxID, &SalesOrderFooter, &InvoiceFooter, &PackingSlipFooter,
                       &AcknowledgementFooter, &CITClientNumber, &CITFTPSite, &CITFTPUser,
                       &CITFTPPassword, &EmployeeBadgeHeader, &SerialPrefix, &CSTicketPrefix})
        s->clear();
    for (double* d : {&KeyPressDelay, &DistributorMarkup, &WholesaleMarkup, &RetailMarkup, &TaxRate,
                      &FuelSurchargeRate, &MinVersionNumber, &CostingAddonSpreading,
                      &CostingAddonCutting, &CostingAddonBundling, &CostingAddonSewing,
                      &CostingAddonBlowfill, &CostingAddonCushions, &CostingAddonFrameSub,
                      &CostingAddonFrameAssm, &CostingAddonUpholstery, &CostingAddonPacking,
                      &CostingAddonRollerStager, &CostingAddonShipper, &CostingAddonChecker,
                      &CostingOvertimePercent, &CostingFreightPercent, &CostingOverheadPercent,
                      &CostingSGAPercent})
        *d = 0;
    // The print quantities and the location are whole numbers, so they are reset apart from the
    // double list.
    SalesOrderPrintQty = InvoicePrintQty = PackingSlipPrintQty = PickTicketPrintQty = 0;
    DefaultLocationID = 0;
    FabricRollInventoryLive = RequireShipperScan = false;
    CustomerLabelScanRequired = false;
}

} // namespace MainMod

namespace oe {

// A call before a connection is set, or after ResetAll, gets a DbError rather than a null
// dereference.
Db& db()
{
    if (!MainMod::DbConnection)
        throw DbError(QStringLiteral("The database connection is not open."));
    return *MainMod::DbConnection;
}

} // namespace oe
