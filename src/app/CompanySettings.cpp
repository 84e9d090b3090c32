/*
 * Copies the stored Company and CostingSetup rows into the MainMod module variables. A Reader
 * wraps one row and converts each column, turning NULL or blank into the empty value and recording
 * each unreadable value as a fault line instead of stopping. LoadCompanySettings loads both rows,
 * then either hands the collected faults to the caller or throws them all as one DbError.
 * LoadCostingSettings does the same for the costing row alone.
 */
#include "app/CompanySettings.h"

#include "app/MainMod.h"

#include <cmath>
#include <limits>

namespace oe {

namespace {

// Reads a settings row. A NULL reads as the empty value of its kind: empty
// text, 0 or false. A value that cannot be read also reads as its empty
// value and is noted, so one bad value does not keep the rest from loading.
class Reader {
public:
    // Holds references to the row and the fault list, so the Reader must not outlive either.
    Reader(const Row& r, QString table, QStringList& faults) : r_(r), table_(std::move(table)), faults_(faults) {}

    // No conversion check: any stored value reads as its text, NULL as empty.
    QString text(const char* c) const { return r_.value(QLatin1String(c)).toString(); }

    double real(const char* c) const
    {
        const QVariant v = r_.value(QLatin1String(c));
        // A blank value is 0 without a fault; only non-empty text that fails to convert is
        // reported.
        if (v.isNull() || v.toString().trimmed().isEmpty())
            return 0.0;
        bool ok = false;
        const double d = v.toDouble(&ok);
        // Example: TaxRate holding "abc" gives 0 and the fault "Company.TaxRate (abc) is not a
        // number."
        if (!ok || !std::isfinite(d)) {
            fault(c, v, "is not a number");
            return 0.0;
        }
        return d;
    }

    // Any whole number the company settings screen accepts, so that a
    // saved quantity can always be loaded again.
    int whole(const char* c) const
    {
        // std::round goes half away from zero, so 2.5 loads as 3. A value that is not a number was
        // already reported by real and arrives here as 0, so it yields one fault, not two.
        const double d = std::round(real(c));
        // Written as a negated range test so that a NaN would also fail; example: 3e10 is out of
        // range, loads as 0 and is reported.
        if (!(d >= std::numeric_limits<int>::min() && d <= std::numeric_limits<int>::max())) {
            fault(c, r_.value(QLatin1String(c)), "is out of range");
            return 0;
        }
        return int(d);
    }

    bool flag(const char* c) const { return toFlag(r_.value(QLatin1String(c))); }

private:
    void fault(const char* c, const QVariant& v, const char* what) const
    {
        // Only the first 40 characters of the bad value are quoted, keeping a long text from
        // swamping the message.
        faults_ << QStringLiteral("%1.%2 (%3) %4.").arg(table_, QLatin1String(c), v.toString().left(40),
                                                       QLatin1String(what));
    }
    const Row& r_;
    QString table_;
    QStringList& faults_;
};

} // namespace

namespace {
// The seventeen COSTING_ constants of the one CostingSetup row; without a
// row they keep their values.
void loadCosting(Db& db, QStringList& faults)
{
    using namespace MainMod;
    // Only the lowest ID is read, as for the Company row.
    const auto costing = db.one(QStringLiteral("SELECT * FROM CostingSetup ORDER BY ID LIMIT 1"));
    if (costing) {
        const Reader r(*costing, QStringLiteral("CostingSetup"), faults);
        CostingAddonSpreading = r.real("COSTING_ADDON_SPREADING");
        CostingAddonCutting = r.real("COSTING_ADDON_CUTTING");
        CostingAddonBundling = r.real("COSTING_ADDON_BUNDLING");
        CostingAddonSewing = r.real("COSTING_ADDON_SEWING");
        CostingAddonBlowfill = r.real("COSTING_ADDON_BLOWFILL");
        CostingAddonCushions = r.real("COSTING_ADDON_CUSHIONS");
        CostingAddonFrameSub = r.real("COSTING_ADDON_FRAMESUB");
        CostingAddonFrameAssm = r.real("COSTING_ADDON_FRAMEASSM");
        CostingAddonUpholstery = r.real("COSTING_ADDON_UPHOLSTERY");
        CostingAddonPacking = r.real("COSTING_ADDON_PACKING");
        CostingAddonRollerStager = r.real("COSTING_ADDON_ROLLERSTAGER");
        CostingAddonShipper = r.real("COSTING_ADDON_SHIPPER");
        CostingAddonChecker = r.real("COSTING_ADDON_CHECKER");
        CostingOvertimePercent = r.real("COSTING_OVERTIME_PERCENT");
        CostingFreightPercent = r.real("COSTING_FREIGHT_PERCENT");
        CostingOverheadPercent = r.real("COSTING_OVERHEAD_PERCENT");
        CostingSGAPercent = r.real("COSTING_SGA_PERCENT");
    }
}
} // namespace

bool LoadCompanySettings(Db& db, QStringList* faultsOut)
{
    using namespace MainMod;
    QStringList faults;
    const auto company = db.one(QStringLiteral("SELECT * FROM Company ORDER BY ID LIMIT 1"));
    if (company) {
        const Reader r(*company, QStringLiteral("Company"), faults);
        CompanyName = r.text("Name");
        CompanyAddress1 = r.text("Address1");
        CompanyAddress2 = r.text("Address2");
        CompanyCity = r.text("City");
        CompanyState = r.text("State");
        CompanyZip = r.text("Zip");
        CompanyPhone = r.text("Phone");
        CompanyFax = r.text("Fax");
        CompanyEmail = r.text("Email");
        CompanyWebsite = r.text("Website");
        CompanyTaxID = r.text("TaxID");
        KeyPressDelay = r.real("KeyPressDelay");
        SalesOrderFooter = r.text("SalesOrderFooter");
        InvoiceFooter = r.text("InvoiceFooter");
        PackingSlipFooter = r.text("PackingSlipFooter");
        AcknowledgementFooter = r.text("AcknowledgementFooter");
        SalesOrderPrintQty = r.whole("SalesOrderPrintQty");
        InvoicePrintQty = r.whole("InvoicePrintQty");
        PackingSlipPrintQty = r.whole("PackingSlipPrintQty");
        PickTicketPrintQty = r.whole("PickTicketPrintQty");
        DistributorMarkup = r.real("DistributorMarkup");
        WholesaleMarkup = r.real("WholesaleMarkup");
        RetailMarkup = r.real("RetailMarkup");
        TaxRate = r.real("TaxRate");
        // Read as a real and truncated, so a NULL location loads as 0.
        DefaultLocationID = qint64(r.real("DefaultLocationID"));
        CITClientNumber = r.text("CITClientNumber");
        CITFTPSite = r.text("CITFTPSite");
        CITFTPUser = r.text("CITFTPUser");
        CITFTPPassword = r.text("CITFTPPW");
        FabricRollInventoryLive = r.flag("FabricRollInventoryLive");
        RequireShipperScan = r.flag("RequireShipperScan");
        EmployeeBadgeHeader = r.text("EmployeeBadgeHeader");
        FuelSurchargeRate = r.real("FuelSurchargeRate");
        MinVersionNumber = r.real("MinVersionNumber");
        ProcessPartQtyAutoServer = r.flag("ProcessPartQty_AutoServer");
    }
    // Set whether or not a Company row exists, since they are not read from it.
    SerialPrefix = QStringLiteral("SN");
    CSTicketPrefix = QStringLiteral("CS");

    // Costing loads even when the Company row is missing, and its faults join the same list.
    loadCosting(db, faults);
    // With a list the caller decides what to show, for example through UnreadableSettingsMessage;
    // without one, all readable values are already assigned before the single DbError names every
    // fault.
    if (faultsOut)
        *faultsOut = faults;
    else if (!faults.isEmpty())
        throw DbError(QStringLiteral("A company setting cannot be read: %1").arg(faults.join(' ')));
    // Answers only whether the Company row existed; faults do not change it.
    return company.has_value();
}

void LoadCostingSettings(Db& db)
{
    QStringList faults;
    loadCosting(db, faults);
    // No caller list here, so any costing fault throws after the readable values are set.
    if (!faults.isEmpty())
        throw DbError(QStringLiteral("A company setting cannot be read: %1").arg(faults.join(' ')));
}

QString UnreadableSettingsMessage(const QStringList& faults)
{
    // Each fault goes on its own line under the heading.
    return QStringLiteral("These stored settings cannot be read and count as empty until they are corrected "
                          "(the company's in File > Setup):\n") +
           faults.join('\n');
}

} // namespace oe
