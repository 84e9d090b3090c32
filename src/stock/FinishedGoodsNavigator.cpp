/*
 * Searches the serial-numbered units (ItemSN) for the finished-goods navigator and writes their
 * deletion flag. UnitSearchSql turns a UnitSearch into one filtered, ordered SELECT plus its named
 * values. UnitFeed prepares and runs that statement on its first next() call, keeps it open
 * between pages, and turns each row of 16 columns into 13 text cells through appendCell.
 * UnitSearchFeed hands such a feed to a paging grid, and SearchUnits drains one into a grid under
 * a wait cursor. LoadUnit reads a single row, and DeleteUnit only flags a row, with no physical
 * delete.
 */
#include "stock/FinishedGoodsNavigator.h"

#include "app/MainMod.h"
#include "runtime/Clock.h"
#include "runtime/Format.h"
#include "runtime/WaitCursor.h"

#include <charconv>
#include <cstdio>

namespace oe::stock {

namespace {

// Appends a cell's text as CStr gives it, without a string of its own
// for each cell (the search writes millions of cells). Dates and times are
// written from their parts: a date made into a local date-time for the
// general format asks the time zone on every row.
void appendCell(QString& line, const QVariant& v)
{
    // A 64-bit integer needs at most 20 characters, and a date-time in the format below with a
    // four-digit year needs 22, so 48 leaves room for both.
    char buf[48];
    switch (v.typeId()) {
    case QMetaType::Int:
    case QMetaType::LongLong:
    case QMetaType::UInt:
    case QMetaType::ULongLong: {
        // A null integer gives an empty cell rather than "0".
        if (v.isNull())
            return;
        // to_chars writes no terminator; the returned end pointer alone gives the length appended.
        const auto end = std::to_chars(buf, buf + sizeof buf, v.toLongLong()).ptr;
        line += QLatin1StringView(buf, end - buf);
        return;
    }
    case QMetaType::QDate:
    case QMetaType::QDateTime: {
        if (v.isNull())
            return;
        QDate d;
        QTime t;
        if (v.typeId() == QMetaType::QDate) {
            d = v.toDate();
        } else {
            const QDateTime dt = v.toDateTime();
            d = dt.date();
            t = dt.time();
        }
        // A null or invalid date leaves the cell empty.
        if (!d.isValid())
            return;
        // Month/day/year with no leading zeros on month or day.
        int n = std::snprintf(buf, sizeof buf, "%d/%d/%d", d.month(), d.day(), d.year());
        // A time of exactly midnight is left off, so such a date-time looks like a plain date;
        // hour 0 prints as 12 AM and hour 13 as 1:MM:SS PM.
        if (t.isValid() && t != QTime(0, 0))
            n += std::snprintf(buf + n, sizeof buf - n, " %d:%02d:%02d %s", t.hour() % 12 == 0 ? 12 : t.hour() % 12,
                               t.minute(), t.second(), t.hour() < 12 ? "AM" : "PM");
        line += QLatin1StringView(buf, n);
        return;
    }
    case QMetaType::QString: {
        const QString s = v.toString();
        // A tab inside a value becomes a space, keeping the text free of the character that
        // StartGrid uses to separate a row's cells.
        if (s.contains(u'\t'))
            line += QString(s).replace(u'\t', u' ');
        else
            line += s;
        return;
    }
    default: line += CStr(v);
    }
}

} // namespace

QString UnitSearchSql(const UnitSearch& s, Params* params)
{
    // The always-true 1=1 lets every filter below begin with " AND" whether or not any other
    // filter came first.
    QString sql = QStringLiteral(
        "SELECT ID, StyleName, Description, CategoryName, BodyFabricName, PillowFabricName, MiscName, Shipped, ScheduleID, "
        "ScheduleDate, LineName, Deleted, DeletedDate, DeletedBy, ScannedDate, ScannedBy FROM ItemSN WHERE 1=1");
    // Each optional ID paired with its column; the Size1, Size2 and Color IDs filter the body
    // fabric, pillow fabric and misc columns.
    const std::pair<const std::optional<qint64>*, const char*> ids[] = {
        {&s.StyleID, "StyleID"},     {&s.CategoryID, "CategoryID"}, {&s.Size1ID, "BodyFabricID"},
        {&s.Size2ID, "PillowFabricID"}, {&s.ColorID, "MiscID"}};
    for (const auto& [id, column] : ids)
        if (*id) {
            // The placeholder is named after the column: a StyleID of 12 adds " AND StyleID =
            // :StyleID" and binds 12 to ":StyleID".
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
    // The shipped filter is never skipped; "not shipped" also takes rows whose Shipped is NULL.
    sql += s.Shipped ? QStringLiteral(" AND Shipped = 1") : QStringLiteral(" AND (Shipped = 0 OR Shipped IS NULL)");
    // InStock also requires a row that is not deleted (0 or NULL) and has a scan date.
    if (s.InStock)
        sql += QStringLiteral(" AND ((Deleted IS NULL OR Deleted = 0) AND (ScannedDate IS NOT NULL) "
                              "AND (Shipped = 0 OR Shipped IS NULL))");
    // ID last makes the order total, so equal names still come back in a fixed sequence from page
    // to page.
    sql += QStringLiteral(" ORDER BY StyleName, BodyFabricName, PillowFabricName, MiscName, ID");
    return sql;
}

namespace {

// The search a page at a time: one statement, read a page's worth at a
// time (the engine reads the rows in order along the index of the names).
class UnitFeed : public GridFeed {
public:
    // Only the SQL text and its values are built here; nothing runs until the first next().
    UnitFeed(Db& db, const UnitSearch& s) : db_(db) { sql_ = UnitSearchSql(s, &params_); }

protected:
    // Thirteen headers for sixteen query columns: the last two headers each show a pair of columns
    // (deleted date and user, scanned date and user).
    QStringList headers() const override
    {
        return {QStringLiteral("SN"),          QStringLiteral("Style"),         QStringLiteral("Description"),
                QStringLiteral("Category"),    QStringLiteral("Body Fabric"),   QStringLiteral("Pillow Fabric"),
                QStringLiteral("Misc"),        QStringLiteral("Shipped"),       QStringLiteral("Schedule ID"),
                QStringLiteral("Schedule Date"), QStringLiteral("Line"),        QStringLiteral("Deleted"),
                QStringLiteral("Scanned")};
    }

    bool next(GridPage& page, int rows) override
    {
        // The first call prepares and runs the statement; later calls go on reading the same open
        // result.
        if (!q_) {
            q_.emplace(db_.prepare(sql_));
            q_->bind(params_).exec();
        }
        QVariant v[16];
        QString cell;
        while (page.count() < rows) {
            // At the end of the rows the query is dropped and false returned; a call after that
            // would prepare and run the statement again from the first row.
            if (!q_->next()) {
                q_.reset();
                return false;
            }
            // Each value is converted once: a date-time costs a look at the
            // time zone.
            for (int i = 0; i < 16; ++i)
                v[i] = q_->value(i);
            GridCells cells;
            // Capacity guessed from the previous row: a last length of 200 reserves 200 + 50 + 16
            // = 266.
            cells.reserve(lastLength_ + lastLength_ / 4 + 16, UnitSearchCols);
            // Query columns 0 to 10 (ID through LineName) map one to one onto the first eleven
            // cells.
            for (int i = 0; i <= 10; ++i) {
                cell.clear();
                appendCell(cell, v[i]);
                cells << cell;
            }
            cell.clear();
            // Deleted rows show "DeletedDate - DeletedBy"; others leave the cell empty.
            if (toFlag(v[11])) {
                appendCell(cell, v[12]);
                cell += QLatin1StringView(" - ");
                appendCell(cell, v[13]);
            }
            cells << cell;
            cell.clear();
            // The scanned cell is filled only when ScannedDate is neither NULL nor an empty
            // string; it then reads "ScannedDate - ScannedBy".
            if (!v[14].isNull() && (v[14].typeId() != QMetaType::QString || !v[14].toString().isEmpty())) {
                appendCell(cell, v[14]);
                cell += QLatin1StringView(" - ");
                appendCell(cell, v[15]);
            }
            cells << cell;
            // The row's length becomes the basis for the next row's reservation.
            lastLength_ = cells.length();
            page.add(std::move(cells));
        }
        // True means the page was filled; more rows may remain.
        return true;
    }

private:
    Db& db_;
    QString sql_;
    Params params_;
    std::optional<Query> q_;
    qsizetype lastLength_ = 0;
};

} // namespace

// The feed holds a reference to db, so db must outlive it.
std::unique_ptr<GridFeed> UnitSearchFeed(Db& db, const UnitSearch& s) { return std::make_unique<UnitFeed>(db, s); }

// Answers the count FillGrid returns; the wait cursor lasts until the grid is filled.
qint64 SearchUnits(Db& db, Grid& grid, const UnitSearch& s)
{
    WaitCursor wait;
    UnitFeed feed(db, s);
    return FillGrid(grid, feed);
}

std::optional<Row> LoadUnit(Db& db, qint64 id)
{
    return db.one(QStringLiteral("SELECT * FROM ItemSN WHERE ID = :id"), {{":id", id}});
}

void DeleteUnit(Db& db, qint64 id)
{
    // The row stays in the table; only the flag, the workstation time and the signed-in user are
    // written, inside one transaction.
    db.transact([&] {
        db.exec(QStringLiteral("UPDATE ItemSN SET Deleted = 1, DeletedDate = :at, DeletedBy = :by WHERE ID = :id"),
                {{":at", Clock::now()}, {":by", MainMod::CurrentUserName}, {":id", id}});
    });
}

} // namespace oe::stock
