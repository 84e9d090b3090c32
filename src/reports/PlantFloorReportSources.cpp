/*
 * Registers a rows function for each plant-floor report, keyed by the name of the report's
 * definition, so the definitions check can build every report's rows without its dialog. Each
 * lambda captures the same fixed from and to texts by value. The style run-time source also gets a
 * fixed maximum-gap text, the production-days source an empty customer (all customers), and the
 * shipper source passes false, so removed scans are kept.
 */
#include "reports/PlantFloorReports.h"

namespace oe::reports {

void RegisterPlantFloorReportSources()
{
    // Both texts are copied into the [=] lambdas, so they stay valid after this function returns.
    const QString from = QStringLiteral("1/1/2000"), to = QStringLiteral("1/1/2000");
    RegisterSource(QStringLiteral("crptStyleRunTimeReport"), [=](Db& db) { return StyleRunTimeRows(db, from, to, QStringLiteral("1000")); });
    RegisterSource(QStringLiteral("crptSKURunTimeLogReport"), [=](Db& db) { return SKURunTimeLogRows(db, from, to); });
    RegisterSource(QStringLiteral("crptItemDetailUpholsteryReport"), [](Db& db) { return ItemDetailUpholsteryRows(db); });
    // The three daily production definitions share one rows function and differ only in the
    // ProductionDetail grouping they pass.
    RegisterSource(QStringLiteral("crptDailyProductionReport"),
                   [=](Db& db) { return DailyProductionRows(db, from, to, ProductionDetail::Line); });
    RegisterSource(QStringLiteral("crptDailyProductionReportStyle"),
                   [=](Db& db) { return DailyProductionRows(db, from, to, ProductionDetail::Style); });
    RegisterSource(QStringLiteral("crptDailyProductionReportStyleFabric"),
                   [=](Db& db) { return DailyProductionRows(db, from, to, ProductionDetail::StyleFabric); });
    RegisterSource(QStringLiteral("crptEOLIssueReport"), [=](Db& db) { return EOLIssueRows(db, from, to); });
    RegisterSource(QStringLiteral("crptProductionDaysReport"), [=](Db& db) { return ProductionDaysRows(db, {}, from, to); });
    RegisterSource(QStringLiteral("crptProductionShipperReport"), [=](Db& db) { return ProductionShipperRows(db, from, to, false); });
    RegisterSource(QStringLiteral("crptProductionStagerProductionReport"), [=](Db& db) { return StagerProductionRows(db, from, to); });
    RegisterSource(QStringLiteral("crptUpholsteryLinePullSheetReport"), [=](Db& db) { return UpholsteryLinePullSheetRows(db, from, to); });
    RegisterSource(QStringLiteral("crptStyleCoverPatternCutHistoryReport"),
                   [=](Db& db) { return StyleCoverPatternCutHistoryRows(db, from, to); });
}

} // namespace oe::reports
