/*
 * Builds the sales commission reports from the SalesCommissionData rows of the signed-in user,
 * plus a report of the style-specific rules in SalesCommissionSetup. SalesCommissionRows and
 * SalesCommissionRun are shared: ShowSalesCommissionReport previews every rep in one report, while
 * ExportSalesCommissionByRep builds one report per distinct rep and writes each as a PDF into
 * CommissionExportFolder. File names come from CommissionFileName and are made unique per export.
 * The folder override is the only state shared between calls, and RegisterCommissionSources binds
 * both report definitions to row sources.
 */
#include "reports/CommissionReports.h"

#include "app/MainMod.h"
#include "app/Startup.h"
#include "receivables/CommissionRun.h"
#include "report/FileName.h"
#include "runtime/Clock.h"

#include <QCoreApplication>
#include <QDir>
#include <QRegularExpression>
#include <set>

namespace oe::reports {

namespace {

// The column list for both the preview and the per-rep export; BasePrice is coalesced so the
// report gets 0 rather than null.
const char* const kCommissionColumns =
    "ID, CustomerID, CustomerName, InvoiceID, InvoiceDate, ShipmentID, OrderID, OrderDate, OrderNumber, SalesRep, "
    "SalesRepID, OrderRow, ItemID, ItemName, BodyFabric, BodyFabricID, PillowFabric, PillowFabricID, Misc, MiscID, "
    "QuantityShipped, QuantityOrdered, PriceEach, Rate, RateExt, Note, COALESCE(BasePrice, 0) AS BasePrice";

// A function-local static created on first use and kept for the life of the program;
// SetCommissionExportFolder writes it and CommissionExportFolder reads it, with empty meaning no
// override.
QString& folderOverride()
{
    static QString folder;
    return folder;
}

// Letters, digits, "-", "_" and "."; anything else becomes "_", and a
// name never starts with a dot.
QString safePart(QString s)
{
    // Static, so the pattern is compiled once; for example "A B/C" becomes "A_B_C".
    static const QRegularExpression unsafe(QStringLiteral("[^A-Za-z0-9._-]"));
    s.replace(unsafe, QStringLiteral("_"));
    // Leading dots are replaced one at a time, so "..x" becomes "__x" and a name can never be "."
    // or "..".
    while (s.startsWith(QLatin1Char('.')))
        s.replace(0, 1, QLatin1Char('_'));
    return s;
}

} // namespace

Table SalesCommissionRows(Db& db, const QString& userName, bool narrowToRep, const QString& rep)
{
    // Runs before the select so that the query reads the table this call prepares for the user.
    receivables::EnsureSalesCommissionData(db);
    ReportQuery q(db, QStringLiteral("SELECT ") + kCommissionColumns + QStringLiteral(" FROM SalesCommissionData"));
    q.where(QStringLiteral("UserName = :user"), {{QStringLiteral(":user"), userName}});
    // An empty rep matches both null and empty SalesRep, the same folding the export uses when it
    // lists reps; a plain "SalesRep = ''" would miss the null rows.
    if (narrowToRep && rep.isEmpty())
        q.where(QStringLiteral("COALESCE(SalesRep, '') = ''"));
    else if (narrowToRep)
        q.where(QStringLiteral("SalesRep = :rep"), {{QStringLiteral(":rep"), rep}});
    // The COALESCE in the sort keeps null and empty reps together at the front, as one group.
    return q.tail(QStringLiteral("ORDER BY COALESCE(SalesRep, ''), SalesRepID, CustomerName, CustomerID, InvoiceDate, InvoiceID, OrderRow"))
        .rows();
}

Table SalesCommissionOddStyleRulesRows(Db& db)
{
    // The LEFT JOIN keeps a rule whose style has no Item row, with a null StyleName.
    return ReportQuery(db, QStringLiteral("SELECT SalesCommissionSetup.ID, SalesCommissionSetup.StyleID, Item.Name AS StyleName,"
                                          " SalesCommissionSetup.BodyFabric, SalesCommissionSetup.PillowFabric,"
                                          " SalesCommissionSetup.Misc, SalesCommissionSetup.Customer,"
                                          " SalesCommissionSetup.CustomerGroup, SalesCommissionSetup.SalesRep,"
                                          " SalesCommissionSetup.DateRange, SalesCommissionSetup.DateStart,"
                                          " SalesCommissionSetup.DateEnd"
                                          " FROM SalesCommissionSetup LEFT JOIN Item ON Item.ID = SalesCommissionSetup.StyleID"))
        .where(QStringLiteral("COALESCE(SalesCommissionSetup.StyleID, 0) <> 0 AND COALESCE(SalesCommissionSetup.StyleID, 0) <> 1763"
                              " AND COALESCE(SalesCommissionSetup.InActive, 0) = 0"
                              " AND (COALESCE(SalesCommissionSetup.DateRange, 0) = 0 OR (SalesCommissionSetup.DateRange = 1"
                              " AND SalesCommissionSetup.DateStart <= :now AND SalesCommissionSetup.DateEnd >= :now2))"),
               {{QStringLiteral(":now"), Clock::serverNow(db)}, {QStringLiteral(":now2"), Clock::serverNow(db)}})
        .tail(QStringLiteral("ORDER BY Item.Name, SalesCommissionSetup.BodyFabric, SalesCommissionSetup.PillowFabric,"
                             " SalesCommissionSetup.Misc, SalesCommissionSetup.Customer, SalesCommissionSetup.CustomerGroup,"
                             " SalesCommissionSetup.SalesRep"))
        .rows();
}

// Touches no database and only fills settings, so the export builds it once and reuses it for
// every rep.
ReportRun SalesCommissionRun(const QString& dateFrom, const QString& dateTo, bool showLineDetails, bool showOrderDetails)
{
    ReportRun r;
    r.definition = QStringLiteral("crptSalesCommissionReport");
    r.fieldDefFile = QStringLiteral("SalesCommissionReport.ttx");
    r.texts = {{QStringLiteral("txtDateFrom"), dateFrom}, {QStringLiteral("txtDateTo"), dateTo}};
    // Without order details the summary alone; with them the order level
    // or the line level.
    const bool summary = !showOrderDetails;
    // Exactly one level is true. Order details off gives the summary whatever the line flag says;
    // on with line details gives lines; on without them gives orders.
    const bool lines = showOrderDetails && showLineDetails;
    const bool orders = showOrderDetails && !showLineDetails;
    // Formula 4 is set to the text True or False, following the summary choice.
    r.formulas = {{4, summary ? QStringLiteral("True") : QStringLiteral("False")}};
    // Each section is hidden unless its level was chosen; the order and line levels each drive two
    // sections.
    r.suppressed = {{QStringLiteral("SummarySection"), !summary},
                    {QStringLiteral("OrderSection1"), !orders},
                    {QStringLiteral("OrderSection2"), !orders},
                    {QStringLiteral("LineSection1"), !lines},
                    {QStringLiteral("LineSection2"), !lines}};
    return r;
}

void ShowSalesCommissionReport(Db& db, const QString& dateFrom, const QString& dateTo, bool showLineDetails,
                               bool showOrderDetails)
{
    // Read once, so the row source works with the name that was current when the call began.
    const QString user = MainMod::CurrentUserName;
    // No rep narrowing, so every rep's rows appear in one preview.
    RunReport(db, SalesCommissionRun(dateFrom, dateTo, showLineDetails, showOrderDetails),
              [&](Db& d) { return SalesCommissionRows(d, user); });
}

QString CommissionFileName(const QString& rep, const QString& dateFrom, const QString& dateTo)
{
    // An empty rep becomes "NoRep", so a rep literally named NoRep can produce the same name; the
    // export's de-duplication handles that.
    const QString who = rep.isEmpty() ? QStringLiteral("NoRep") : QString(rep).replace(QLatin1Char(' '), QLatin1Char('_'));
    // Takes its argument by value, so the caller's dates are not changed.
    const auto date = [](QString d) { return d.replace(QLatin1Char('/'), QLatin1Char('-')); };
    // safePart sees the whole stem before ".pdf" is added. A rep "A B" with dates "x/y" and "z/w"
    // gives the stem "A_B_x-y_z-w".
    return report::FileNamePart(safePart(who + QLatin1Char('_') + date(dateFrom) + QLatin1Char('_') + date(dateTo))
                                + QStringLiteral(".pdf"));
}

QString CommissionExportFolder()
{
    // A non-empty override wins over the default.
    if (!folderOverride().isEmpty())
        return folderOverride();
    // The default is the temp subfolder of the data folder found from the application's directory.
    return QDir(DataFolder(QCoreApplication::applicationDirPath())).filePath(QStringLiteral("temp"));
}

// Passing an empty string restores the default folder.
void SetCommissionExportFolder(const QString& folder) { folderOverride() = folder; }

QStringList ExportSalesCommissionByRep(Db& db, const QString& dateFrom, const QString& dateTo, bool showLineDetails,
                                       bool showOrderDetails)
{
    const QString user = MainMod::CurrentUserName;
    // Kept alive until return, so it spans the whole loop of exports.
    report::Busy busy;
    receivables::EnsureSalesCommissionData(db);
    // The null and the empty rep are one.
    QStringList reps;
    {
        // DISTINCT over the coalesced rep folds null and empty into one entry. ORDER BY 1 fixes
        // the order of the files and of the returned paths.
        Query q = db.prepare(QStringLiteral("SELECT DISTINCT COALESCE(SalesRep, '') AS Rep FROM SalesCommissionData"
                                            " WHERE UserName = :user ORDER BY 1"));
        q.bind(QStringLiteral(":user"), user).exec();
        while (q.next())
            reps << q.value(0).toString();
    }
    const QDir folder(CommissionExportFolder());
    // The folder is made only when there is at least one rep, so an empty result returns an empty
    // list without touching the disk. mkpath(".") creates the folder together with its parents.
    if (!reps.isEmpty() && !folder.mkpath(QStringLiteral(".")))
        throw Failure(QStringLiteral("The folder %1 cannot be made.").arg(folder.path()));
    const ReportRun run = SalesCommissionRun(dateFrom, dateTo, showLineDetails, showOrderDetails);
    QStringList written;
    // Names are compared lower-cased, so names that differ only in case count as taken.
    std::set<QString> used;
    for (const QString& rep : reps) {
        // Two reps whose names reduce to one file name each keep a file.
        QString name = CommissionFileName(rep, dateFrom, dateTo);
        // If "NoRep_a_b.pdf" is taken, it tries "NoRep_a_b_2.pdf", then "_3" and so on; chopped(4)
        // strips ".pdf" before the suffix is added.
        for (int n = 2; used.count(name.toLower()); ++n)
            name = CommissionFileName(rep, dateFrom, dateTo).chopped(4) + QStringLiteral("_%1.pdf").arg(n);
        used.insert(name.toLower());
        // rep is captured by reference, which is valid because BuildReport runs inside this
        // iteration; an empty rep selects the null and empty rows.
        auto report = BuildReport(db, run, [&](Db& d) { return SalesCommissionRows(d, user, true, rep); });
        const QString path = folder.filePath(name);
        report->exportPdf(path);
        // A path is recorded only after its export returns; an exception stops the loop and the
        // list is not returned.
        written << path;
    }
    return written;
}

void ShowSalesCommissionOddStyleRulesReport(Db& db)
{
    // Only the definition and the field file are set, with no captions or suppressed sections.
    ReportRun r;
    r.definition = QStringLiteral("crptSalesCommissionSetupOddStyleRulesReport");
    r.fieldDefFile = QStringLiteral("SalesCommissionSetupOddStyleRules.ttx");
    RunReport(db, r, SalesCommissionOddStyleRulesRows);
}

void RegisterCommissionSources()
{
    // The registered source passes an empty user name and no rep narrowing.
    RegisterSource(QStringLiteral("crptSalesCommissionReport"), [](Db& db) { return SalesCommissionRows(db, {}); });
    RegisterSource(QStringLiteral("crptSalesCommissionSetupOddStyleRulesReport"), SalesCommissionOddStyleRulesRows);
}

} // namespace oe::reports
