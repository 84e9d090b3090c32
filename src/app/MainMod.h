#pragma once
// Program-wide values: the configuration, the company settings, the
// signed-in user and the opener flags. Filled by start-up, the company
// settings loader and sign-in; read by every screen. The values the runtime
// reads too live in runtime/Settings.h and are named here as references.
#include "runtime/Settings.h"

#include <QString>

namespace oe {
class Db;
}

namespace MainMod {

// The one database connection of the program.
inline oe::Db* DbConnection = nullptr;

// Fixed start-up values.
inline QString GS1CompanyPrefix;
inline QString& ErrorSoundPath = RuntimeSettings::ErrorSoundPath;
inline QString& SuccessSoundPath = RuntimeSettings::SuccessSoundPath;
inline double ProgramVersion = 0;
inline QString ProgramBuildDate;
inline bool PostBOMInventory = false;
inline bool PostBOMLocationInventory = false;
inline bool ProcessPartQtyAutoServer = false;
inline QString HighlightRed;
inline QString HighlightGreen;
inline QString HighlightYellow;
inline QString FrameTrackingStartDate;
inline QString UnitScanStartDate;
inline bool FabricRollNavigatorOpen = false;
inline bool OrderCopyMode = false;
// The order navigator is open (it shows the saved state of the orders).
inline bool OrderNavigatorOpen = false;
// The customer entry screen was opened by the order screen to add a customer.
inline bool CustomerEntryFromOrder = false;
// The purchase order navigator is open (it shows the saved state of the
// purchase orders).
inline bool PONavigatorOpen = false;
// The vendor entry screen was opened by the purchase order screen to add a
// vendor.
inline bool VendorEntryFromPO = false;
// The order screen opened the customer lookup (never set back): the
// lookup's ways out enable the order screen and a pick goes to it.
inline bool CustomerLookupFromOrder = false;
// True while the style screen was opened by order entry to add a style.
inline bool ItemEntryFromOrder = false;
// The order screen opened the item lookup: the lookup's ways out enable the
// order screen and a pick goes to it.
inline bool ItemLookupFromOrder = false;

// config.txt
inline QString ConnectionString;
inline QString& PictureFolder = RuntimeSettings::PictureFolder;
inline QString LabelPrinterName;
inline QString StationLineName;
inline QString ShipByScanOnly;
inline QString AutoSaveShipmentOnScan;
inline QString ScaleComPort;
inline QString ExportFolder;

// The signed-in user.
inline qint64 CurrentUserID = 0;
inline QString CurrentUserName;
inline QString CurrentUserType;

// Company settings.
inline QString CompanyName;
inline QString CompanyAddress1;
inline QString CompanyAddress2;
inline QString CompanyCity;
inline QString CompanyState;
inline QString CompanyZip;
inline QString CompanyPhone;
inline QString CompanyFax;
inline QString CompanyEmail;
inline QString CompanyWebsite;
inline QString CompanyTaxID;
inline double& KeyPressDelay = RuntimeSettings::KeyPressDelay;
inline QString SalesOrderFooter;
inline QString InvoiceFooter;
inline QString PackingSlipFooter;
inline QString AcknowledgementFooter;
inline int SalesOrderPrintQty = 0;
inline int InvoicePrintQty = 0;
inline int PackingSlipPrintQty = 0;
inline int PickTicketPrintQty = 0;
inline double DistributorMarkup = 0;
inline double WholesaleMarkup = 0;
inline double RetailMarkup = 0;
inline double TaxRate = 0;
inline qint64 DefaultLocationID = 0;
inline QString CITClientNumber;
inline QString CITFTPSite;
inline QString CITFTPUser;
inline QString CITFTPPassword;
inline bool FabricRollInventoryLive = false;
inline bool RequireShipperScan = false;
inline QString EmployeeBadgeHeader;
inline double FuelSurchargeRate = 0;
inline double MinVersionNumber = 0;
inline QString SerialPrefix;
inline QString CSTicketPrefix;

// Set by the shipment screens before their scanner window opens: the order
// (or load) has retailer serial labels, so each unit needs its label scan.
inline bool CustomerLabelScanRequired = false;

// Costing setup.
inline double CostingAddonSpreading = 0;
inline double CostingAddonCutting = 0;
inline double CostingAddonBundling = 0;
inline double CostingAddonSewing = 0;
inline double CostingAddonBlowfill = 0;
inline double CostingAddonCushions = 0;
inline double CostingAddonFrameSub = 0;
inline double CostingAddonFrameAssm = 0;
inline double CostingAddonUpholstery = 0;
inline double CostingAddonPacking = 0;
inline double CostingAddonRollerStager = 0;
inline double CostingAddonShipper = 0;
inline double CostingAddonChecker = 0;
inline double CostingOvertimePercent = 0;
inline double CostingFreightPercent = 0;
inline double CostingOverheadPercent = 0;
inline double CostingSGAPercent = 0;

// Puts every value back to its empty state (tests, and the start of a run).
void ResetAll();

} // namespace MainMod

namespace oe {
// The program's connection; throws when none is open.
Db& db();
}
