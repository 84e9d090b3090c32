#include "app/MenuCommands.h"

#include "runtime/Actions.h"
#include "app/MainMod.h"
#include "runtime/Messages.h"
#include "app/SignIn.h"
#include "runtime/WaitCursor.h"

namespace oe {

namespace {

const char* const kClearScansQuestion =
    "This will remove all previous inventory scans from the 'Holding' table. This cannot be undone. "
    "Are you sure you want to continue?";

bool confirm(const char* question)
{
    return MsgBox(QString::fromUtf8(question), MsgButtons::YesNo, MsgIcon::None, QStringLiteral("Confirmation")) ==
           MsgResult::Yes;
}

// Runs a stock procedure of another folder under the hourglass.
void runWithHourglass(const QString& target)
{
    WaitCursor wait;
    Actions::run(target);
}

} // namespace

bool MenuItemAllowed(Db& db, const MenuItemSpec& item)
{
    if (!*item.permission)
        return true;
    if (HasPermission(db, QString::fromUtf8(item.permission)))
        return true;
    return *item.permission2 && HasPermission(db, QString::fromUtf8(item.permission2));
}

void ClearInventoryScans(Db& db)
{
    db.transact([&] {
        db.exec(QStringLiteral("UPDATE InventoryScanData SET Deleted = 1 WHERE Deleted IS NULL OR Deleted <> 1"));
        db.exec(QStringLiteral(
            "UPDATE InventoryCountFinishedGoods SET Deleted = 1 WHERE Deleted IS NULL OR Deleted <> 1"));
    });
}

void ClearFabricInventoryScans(Db& db)
{
    db.transact([&] {
        db.exec(QStringLiteral("UPDATE InventoryCountFabric SET Deleted = 1 WHERE Deleted IS NULL OR Deleted <> 1"));
    });
}

void RegisterAppActions()
{
    Actions::define(
        QStringLiteral("RebuildInventoryNumbersCommand"),
        [](const QVariantList&) {
            if (confirm("This will recalculate all On Order and Spoken For Numbers. This cannot be undone. "
                        "Are you sure you want to continue?"))
                runWithHourglass(QStringLiteral("RebuildInventoryNumbers"));
        },
        [] { return Actions::has(QStringLiteral("RebuildInventoryNumbers")); });
    Actions::define(
        QStringLiteral("RebuildBOMInventoryNumbersCommand"),
        [](const QVariantList&) {
            if (confirm("This should be run after the day's production is complete. This will recalculate all "
                        "Spoken For Numbers on the BOM Items. This cannot be undone. Are you sure you want to "
                        "continue?"))
                runWithHourglass(QStringLiteral("RebuildBOMInventoryNumbers"));
        },
        [] { return Actions::has(QStringLiteral("RebuildBOMInventoryNumbers")); });
    Actions::define(
        QStringLiteral("RebuildFabricInventoryNumbersCommand"),
        [](const QVariantList&) { runWithHourglass(QStringLiteral("RebuildFabricInventoryNumbers")); },
        [] { return Actions::has(QStringLiteral("RebuildFabricInventoryNumbers")); });
    Actions::define(QStringLiteral("ClearInventoryScansCommand"), [](const QVariantList&) {
        if (confirm(kClearScansQuestion))
            ClearInventoryScans(db());
    });
    Actions::define(QStringLiteral("ClearFabricInventoryScansCommand"), [](const QVariantList&) {
        if (confirm(kClearScansQuestion))
            ClearFabricInventoryScans(db());
    });
}

} // namespace oe
