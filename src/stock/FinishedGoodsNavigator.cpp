#include "stock/FinishedGoodsNavigator.h"

#include "app/MainMod.h"
#include "runtime/Clock.h"
#include "runtime/Format.h"
#include "runtime/WaitCursor.h"

namespace oe::stock {

QString UnitSearchSql(const UnitSearch& s, Params* params)
{
    QString sql = QStringLiteral(
        "SELECT ID, StyleName, Description, CategoryName, BodyFabricName, PillowFabricName, MiscName, Shipped, ScheduleID, "
        "ScheduleDate, LineName, Deleted, DeletedDate, DeletedBy, ScannedDate, ScannedBy FROM ItemSN WHERE 1=1");
    const std::pair<const std::optional<qint64>*, const char*> ids[] = {
        {&s.StyleID, "StyleID"},     {&s.CategoryID, "CategoryID"}, {&s.Size1ID, "BodyFabricID"},
        {&s.Size2ID, "PillowFabricID"}, {&s.ColorID, "MiscID"}};
    for (const auto& [id, column] : ids)
        if (*id) {
            const QString name = QStringLiteral(":") + QLatin1String(column);
            sql += QStringLiteral(" AND %1 = %2").arg(QLatin1String(column), name);
            params->push_back({name, **id});
        }
    if (!s.LineName.isEmpty()) {
        sql += QStringLiteral(" AND LineName = :line");
        params->push_back({":line", s.LineName});
    }
    if (s.LocationID) {
        sql += QStringLiteral(" AND LocationID = :loc");
        params->push_back({":loc", *s.LocationID});
    }
    sql += s.Shipped ? QStringLiteral(" AND Shipped = 1") : QStringLiteral(" AND (Shipped = 0 OR Shipped IS NULL)");
    if (s.InStock)
        sql += QStringLiteral(" AND ((Deleted IS NULL OR Deleted = 0) AND (ScannedDate IS NOT NULL) "
                              "AND (Shipped = 0 OR Shipped IS NULL))");
    sql += QStringLiteral(" ORDER BY StyleName, BodyFabricName, PillowFabricName, MiscName, ID");
    return sql;
}

qint64 SearchUnits(Db& db, Grid& grid, const UnitSearch& s, const std::function<void()>& firstRows, int screenful)
{
    WaitCursor wait;
    Params params;
    Query q = db.prepare(UnitSearchSql(s, &params));
    grid.setRedraw(false);
    grid.setRows(0);
    grid.setCols(UnitSearchCols);
    grid.setFixedRows(0);
    grid.setFixedCols(0);
    grid.AddItem(QStringLiteral("SN\tStyle\tDescription\tCategory\tBody Fabric\tPillow Fabric\tMisc\tShipped\tSchedule ID\t"
                                "Schedule Date\tLine\tDeleted\tScanned"));
    grid.setFixedRows(1);
    q.bind(params).exec();
    qint64 n = 0;
    QString line;
    const auto text = [&](int i) {
        QString t = CStr(q.value(i));
        t.replace(u'\t', u' ');
        return t;
    };
    while (q.next()) {
        line.clear();
        for (int i = 0; i <= 10; ++i) {
            line += text(i);
            line += u'\t';
        }
        if (toFlag(q.value(11)))
            line += text(12) + QStringLiteral(" - ") + text(13);
        line += u'\t';
        if (!q.value(14).isNull() && !q.value(14).toString().isEmpty())
            line += text(14) + QStringLiteral(" - ") + text(15);
        grid.AddItem(line);
        if (++n == screenful && firstRows) {
            grid.setRedraw(true);
            grid.AutoSize(0, UnitSearchCols - 1);
            firstRows();
            grid.setRedraw(false);
        }
    }
    grid.setRedraw(true);
    grid.AutoSize(0, UnitSearchCols - 1);
    return n;
}

std::optional<Row> LoadUnit(Db& db, qint64 id)
{
    return db.one(QStringLiteral("SELECT * FROM ItemSN WHERE ID = :id"), {{":id", id}});
}

void DeleteUnit(Db& db, qint64 id)
{
    db.transact([&] {
        db.exec(QStringLiteral("UPDATE ItemSN SET Deleted = 1, DeletedDate = :at, DeletedBy = :by WHERE ID = :id"),
                {{":at", Clock::now()}, {":by", MainMod::CurrentUserName}, {":id", id}});
    });
}

} // namespace oe::stock
