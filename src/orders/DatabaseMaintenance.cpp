/*
 * Carries out the maintenance screen's repairs. A backup copies a SQLite database through SQLite's
 * online backup API, or runs pg_dump for PostgreSQL. The other actions refresh stored names and
 * costs, move identity counters on, recompute one order's status and rebuild the stock counts on
 * ItemLocation. Each database action puts its statements inside one db.transact call. Both backup
 * helpers delete a partly written file before they throw Failure.
 */
#include "orders/DatabaseMaintenance.h"

#include "orders/OrderStatus.h"

#include "runtime/Clock.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>
#include <QThread>
#include <sqlite3.h>

namespace oe::orders {

namespace {

// Read and write for the owner alone. Folders also get ExeOwner, because without it the owner
// could not enter them.
const QFileDevice::Permissions OwnerOnly = QFileDevice::ReadOwner | QFileDevice::WriteOwner;

// Opens the source read-only and the target for writing, creating it when missing, then copies
// main into main. Any failure closes both handles and throws Failure carrying SQLite's own
// message.
void sqliteBackup(const QString& source, const QString& target)
{
    sqlite3* src = nullptr;
    sqlite3* dst = nullptr;
    auto closeBoth = [&] {
        sqlite3_close(src);
        sqlite3_close(dst);
    };
    if (sqlite3_open_v2(source.toUtf8().constData(), &src, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK ||
        sqlite3_open_v2(target.toUtf8().constData(), &dst, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr) !=
            SQLITE_OK) {
        // If the source open failed, its handle holds the error; otherwise the target's open is
        // the one that failed, so its message is used.
        const QString why = QString::fromUtf8(sqlite3_errmsg(src && sqlite3_errcode(src) != SQLITE_OK ? src : dst));
        closeBoth();
        throw Failure(QStringLiteral("The database backup failed: %1").arg(why));
    }
    sqlite3_busy_timeout(src, 5000);
    sqlite3_backup* b = sqlite3_backup_init(dst, "main", src, "main");
    if (!b) {
        const QString why = QString::fromUtf8(sqlite3_errmsg(dst));
        closeBoth();
        throw Failure(QStringLiteral("The database backup failed: %1").arg(why));
    }
    // Copies in steps, so workstations writing meanwhile are held only
    // briefly; a step that meets their lock waits and goes on.
    int rc;
    do {
        // Copies 256 pages per step. SQLITE_OK means pages remain, SQLITE_DONE means the copy is
        // whole, and any other code ends the loop as an error.
        rc = sqlite3_backup_step(b, 256);
        if (rc == SQLITE_BUSY || rc == SQLITE_LOCKED)
            QThread::msleep(50);
    } while (rc == SQLITE_OK || rc == SQLITE_BUSY || rc == SQLITE_LOCKED);
    sqlite3_backup_finish(b);
    // The message is read before the handles close, since backup errors are reported on the target
    // connection.
    const QString why = QString::fromUtf8(sqlite3_errmsg(dst));
    closeBoth();
    if (rc != SQLITE_DONE) {
        // The partly copied file is deleted, so a failed backup leaves no file that looks like a
        // copy.
        QFile::remove(target);
        throw Failure(QStringLiteral("The database backup failed: %1").arg(why));
    }
}

// Looks on the PATH first, then in each version folder of /usr/lib/postgresql in reverse name
// order, and takes the first executable found. Answers empty text when there is none.
QString pgDumpProgram()
{
    QString found = QStandardPaths::findExecutable(QStringLiteral("pg_dump"));
    if (!found.isEmpty())
        return found;
    // Debian keeps the version's own programs out of the path.
    const QDir lib(QStringLiteral("/usr/lib/postgresql"));
    QStringList versions = lib.entryList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name | QDir::Reversed);
    for (const QString& v : versions) {
        const QString p = lib.filePath(v + QStringLiteral("/bin/pg_dump"));
        if (QFileInfo(p).isExecutable())
            return p;
    }
    return {};
}

void pgDump(const QString& connectionString, const QString& target)
{
    const QString program = pgDumpProgram();
    if (program.isEmpty())
        throw Failure(QStringLiteral("The database backup failed: pg_dump is not installed."));
    QProcess p;
    // The password, when one is needed, comes from ~/.pgpass or PGPASSWORD
    // as for the program's own connection; never from a prompt.
    p.start(program, {QStringLiteral("--format=custom"), QStringLiteral("--no-password"),
                      QStringLiteral("--file=") + target, QStringLiteral("--dbname=") + connectionString});
    // Waits with no time limit. A program that cannot start, crashes or exits non-zero counts as a
    // failure.
    if (!p.waitForStarted() || !p.waitForFinished(-1) || p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0) {
        // Only the first line of pg_dump's error output goes into the message. When it wrote
        // nothing, the process's own error text is used.
        const QString why = QString::fromLocal8Bit(p.readAllStandardError()).trimmed().section(QLatin1Char('\n'), 0, 0);
        QFile::remove(target);
        throw Failure(QStringLiteral("The database backup failed: %1").arg(why.isEmpty() ? p.errorString() : why));
    }
}

} // namespace

QString BackupFolder(const QString& dataFolder)
{
    return QDir(dataFolder).filePath(QStringLiteral("backup"));
}

QString BackupDatabase(Db& db, const QString& connectionString, const QString& folder)
{
    QDir dir(folder);
    // A missing folder is made along with its parents and then narrowed to its owner; an existing
    // folder keeps its permissions.
    if (!dir.exists()) {
        if (!QDir().mkpath(folder))
            throw Failure(QStringLiteral("The database backup failed: the folder %1 cannot be made.").arg(folder));
        QFile::setPermissions(folder, OwnerOnly | QFileDevice::ExeOwner);
    }
    // The stamp goes down to milliseconds, so two backups taken in the same second still get
    // different file names.
    const QString stamp = Clock::now().toString(QStringLiteral("yyyyMMdd-HHmmss-zzz"));
    QString target;
    if (db.engine() == Engine::SQLite) {
        // The path comes from the connection itself, so the copy is of exactly the file this
        // connection has open.
        const QString source =
            db.scalar(QStringLiteral("SELECT file FROM pragma_database_list WHERE name = 'main'")).toString();
        target = dir.filePath(QStringLiteral("orderentry-%1.db").arg(stamp));
        sqliteBackup(source, target);
    } else {
        target = dir.filePath(QStringLiteral("orderentry-%1.dump").arg(stamp));
        pgDump(connectionString, target);
    }
    // The copy holds every customer and user: readable by its owner only.
    QFile::setPermissions(target, OwnerOnly);
    return target;
}

void FixItemNames(Db& db)
{
    db.transact([&] {
        // A line whose ItemID matches no Item row gets NULL, because the subquery then yields no
        // value.
        db.exec(QStringLiteral("UPDATE OrderItems SET ItemName = (SELECT Item.Name FROM Item WHERE Item.ID = OrderItems.ItemID)"));
        db.exec(QStringLiteral(
            "UPDATE ShipmentItems SET ItemName = (SELECT Item.Name FROM Item WHERE Item.ID = ShipmentItems.ItemID)"));
    });
}

namespace {
// The number is the table's identity: a row added uses the next one, and
// removing that very row (never "the last row", which may by then be
// another workstation's) leaves the counter moved on.
void advanceIdentity(Db& db, const QString& table)
{
    db.transact([&] {
        const qint64 id = db.insert(QStringLiteral("INSERT INTO %1 DEFAULT VALUES").arg(table));
        db.exec(QStringLiteral("DELETE FROM %1 WHERE ID = :id").arg(table), {{":id", id}});
    });
}
} // namespace

void AddOneToInvoiceNumber(Db& db)
{
    advanceIdentity(db, QStringLiteral("Invoice"));
}

void AddOneToPackingSlipNumber(Db& db)
{
    advanceIdentity(db, QStringLiteral("Shipment"));
}

void UpdateOrderItemCosts(Db& db, const QDate& start, const QDate& end)
{
    const Dialect& d = db.dialect();
    db.transact([&] {
        // Makes two passes, one per sales type. Orders of any other type, or dated outside the
        // inclusive range, keep their costs.
        for (const auto& [salesType, cost] : {std::pair{"Container", "FactoryCost"}, std::pair{"Regular", "LandedCost"}}) {
            const QString each = QStringLiteral("(SELECT Item.%1 FROM Item WHERE Item.ID = OrderItems.ItemID)")
                                     .arg(QLatin1String(cost));
            // CostExt is the unit cost times the quantity, rounded to 4 places by the dialect. For
            // example, a cost of 2.5 on quantity 3 gives CostEach 2.5 and CostExt 7.5.
            db.exec(QStringLiteral("UPDATE OrderItems SET CostEach = %1, CostExt = %2 WHERE OrderID IN "
                                   "(SELECT ID FROM Orders WHERE SalesType = :type AND OrderDate >= :start "
                                   "AND OrderDate <= :end)")
                        .arg(each, d.round(each + QStringLiteral(" * OrderItems.Quantity"), 4)),
                    {{":type", QString::fromLatin1(salesType)}, {":start", start}, {":end", end}});
        }
    });
}

bool RepairOrderStatus(Db& db)
{
    bool done = false;
    db.transact([&] {
        done = false;
        // The dialect's row-lock clause holds the order row while its status is recomputed.
        const auto order = db.one(QStringLiteral("SELECT Status FROM Orders WHERE ID = :id%1").arg(db.dialect().forUpdate()),
                                  {{":id", StatusRepairOrderID}});
        if (!order || IsVoidStatus(order->value(0).toString()))
            return;
        UpdateOrderStatus(db, StatusRepairOrderID);
        done = true;
    });
    return done;
}

void RebuildOnOrderNumbers(Db& db)
{
    db.transact([&] {
        // On PostgreSQL the table lock keeps other writers off ItemLocation between the zeroing
        // and the refill.
        if (db.engine() == Engine::PostgreSQL)
            db.exec(QStringLiteral("LOCK TABLE ItemLocation IN SHARE ROW EXCLUSIVE MODE"));
        db.exec(QStringLiteral("UPDATE ItemLocation SET OnOrder = 0"));
        // One group per ship-to location name and style; a line whose
        // quantity or received amount is missing drops out of its sum. A
        // missing location name counts as empty text, so the row a rebuild
        // adds for it is found again by the next.
        const auto groups = db.all(QStringLiteral(
            "SELECT COALESCE(po.ShipToLocation, '') AS Location, poi.Item, SUM(poi.Quantity - poi.Received) AS OnOrder "
            "FROM PurchaseOrderItems poi JOIN PurchaseOrder po ON po.PO = poi.PO "
            "WHERE po.Status IS NULL OR po.Status <> 'Void' "
            "GROUP BY COALESCE(po.ShipToLocation, ''), poi.Item"));
        for (const Row& g : groups) {
            // A group with no style, a NULL sum or a zero sum writes nothing, so it stays at 0.
            // For example, lines of 10 ordered with 4 received and 5 ordered with 5 received sum
            // to 6 and are written.
            if (g.isNull("Item") || g.isNull("OnOrder") || g["OnOrder"].toDouble() == 0)
                continue;
            const Params p{{":item", g["Item"]}, {":loc", g["Location"]}, {":q", g["OnOrder"]}};
            // Tries an update first. When no row matches the style and location, a new stock row
            // is inserted with the count.
            if (db.exec(QStringLiteral("UPDATE ItemLocation SET OnOrder = :q WHERE Item = :item AND Location = :loc"), p) == 0)
                db.exec(QStringLiteral("INSERT INTO ItemLocation (Item, Location, OnOrder) VALUES (:item, :loc, :q)"), p);
        }
    });
}

void RebuildSpokenForNumbers(Db& db)
{
    db.transact([&] {
        if (db.engine() == Engine::PostgreSQL)
            db.exec(QStringLiteral("LOCK TABLE ItemLocation IN SHARE ROW EXCLUSIVE MODE"));
        // Every row is zeroed first, so a SKU with no open lines ends at 0. The single upsert that
        // follows gives a new row 0 on hand and 0 on order, and replaces only SpokenFor on a row
        // that exists. Its ON CONFLICT target needs a unique key over those five columns.
        db.exec(QStringLiteral("UPDATE ItemLocation SET SpokenFor = 0"));
        // One group per SKU and location of the open order lines; a line
        // whose quantity or shipped amount is missing drops out of its sum.
        db.exec(QStringLiteral(
            "INSERT INTO ItemLocation (ItemID, Size1ID, Size2ID, ColorID, LocationID, Quantity, SpokenFor, OnOrder) "
            "SELECT oi.ItemID, oi.Size1ID, oi.Size2ID, oi.ColorID, o.LocationID, 0, SUM(oi.Quantity - oi.Shipped), 0 "
            "FROM OrderItems oi JOIN Orders o ON o.ID = oi.OrderID "
            "WHERE o.Status NOT IN ('Void', 'Closed') AND oi.ItemID IS NOT NULL AND oi.Size1ID IS NOT NULL "
            "AND oi.Size2ID IS NOT NULL AND oi.ColorID IS NOT NULL AND o.LocationID IS NOT NULL "
            "GROUP BY oi.ItemID, oi.Size1ID, oi.Size2ID, oi.ColorID, o.LocationID "
            "HAVING SUM(oi.Quantity - oi.Shipped) IS NOT NULL AND SUM(oi.Quantity - oi.Shipped) <> 0 "
            "ON CONFLICT (ItemID, Size1ID, Size2ID, ColorID, LocationID) DO UPDATE SET SpokenFor = excluded.SpokenFor"));
    });
}

} // namespace oe::orders
