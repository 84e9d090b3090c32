#include "customers/CustomerSearch.h"

#include "customers/Customers.h"
#include "runtime/GridRebuild.h"
#include "runtime/StatementFeed.h"
#include "schema/Catalogue.h"

#include <QRegularExpression>

namespace oe {

namespace {

// The searched columns, in the order the lookup tests them.
const char* const kSearched[] = {"Name", "Address1", "Address2", "City",  "State", "Zip",  "Phone1",
                                 "Phone2", "Cell",   "Fax",      "Email", "Contact", "Notes"};

const char* const kLookupHeaders[] = {"ID",      "Name",    "Address 1", "Address 2", "City, State Zip", "Phone 1",
                                      "Phone 2", "Cell",    "Fax",       "Contact",   "Email",           "Notes"};

QStringList headers(const char* const* first, int n)
{
    QStringList out;
    for (int i = 0; i < n; ++i)
        out << QString::fromLatin1(first[i]);
    return out;
}

} // namespace

LookupStatement CustomerLookupStatement(Db& db, const QString& text)
{
    const bool pg = db.engine() == Engine::PostgreSQL;
    LookupStatement out;
    out.sql = QStringLiteral(
        "SELECT ID, Name, Address1, Address2, City, State, Zip, Phone1, Phone2, Cell, Fax, Contact, Email, Notes "
        "FROM Customer WHERE InActive <> 1");
    if (!text.isEmpty()) {
        // The search index narrows the rows; the columns' own tests decide,
        // so a text that only spans two columns matches nothing. Without the
        // index SQLite reads its covering index, which holds these columns
        // in name order, instead of the whole rows.
        const QString search = schema::Catalogue::searchValue(u'%' + text + u'%', db.engine());
        // The trigram index passes over "#", so a text with it narrows the
        // rows on the index that reads "#" as a letter; that condition does
        // not decide alone.
        const schema::Catalogue& catalogue = schema::Catalogue::builtIn();
        const bool numberSign = pg && text.contains(u'#');
        if (!search.isEmpty()) {
            out.sql += QStringLiteral(" AND ") +
                       (numberSign ? catalogue.numberSignCondition(QStringLiteral("Customer"), QStringLiteral(":s"))
                                   : catalogue.searchCondition(QStringLiteral("Customer"), db.engine(),
                                                               QStringLiteral(":s")));
            out.params.emplace_back(QStringLiteral(":s"),
                                    numberSign ? schema::Catalogue::numberSignValue(search) : search);
        }
        // PostgreSQL's condition tests the columns joined by "|" with the
        // same case-insensitive LIKE as the columns' own: a text without
        // "|" or a wildcard can only match inside one column, so the
        // condition decides alone and the thirteen tests are spared.
        static const QRegularExpression spans(QStringLiteral("[|%_]"));
        if (!pg || search.isEmpty() || text.contains(spans) || numberSign) {
            QStringList tests;
            for (const char* c : kSearched)
                tests << QStringLiteral("Customer.%1 LIKE :p").arg(QLatin1String(c));
            out.sql += QStringLiteral(" AND (%1)").arg(tests.join(QLatin1String(" OR ")));
            out.params.emplace_back(QStringLiteral(":p"), db.dialect().containsPattern(text));
        }
    }
    out.sql += QStringLiteral(" ORDER BY Name");
    if (pg) {
        // A list of most customers reads them in the order of the index on
        // Name: no sort of the wide rows, which spills past work_mem. The
        // planner takes that index only when it prices a random read of the
        // table near a sequential one; the customers are a master table the
        // server keeps cached, so it does. A narrow text still reads the
        // few rows the search index finds and sorts them. Which of the two
        // depends on the text, so each search is planned for its own text,
        // never with the generic plan of the prepared statement.
        out.settings = {QStringLiteral("SET LOCAL random_page_cost = 1.1"),
                        QStringLiteral("SET LOCAL plan_cache_mode = force_custom_plan")};
    }
    return out;
}

int FillCustomerLookupGrid(Db& db, Grid& grid, const QString& text)
{
    const LookupStatement statement = CustomerLookupStatement(db, text);
    int n = 0;
    const auto fill = [&] {
        StartGridRebuild(grid, headers(kLookupHeaders, LookupCol::Count));
        n = 0;
        for (const QString& setting : statement.settings)
            db.exec(setting);
        Query q = db.prepare(statement.sql);
        q.bind(statement.params).exec();
        // Each row is written straight into the cells the grid keeps, room
        // for them taken once.
        QString cells[14];
        while (q.next()) {
            qsizetype length = 4;  // ", " and " " of "City, State Zip"
            for (int c = 0; c < 14; ++c) {
                // The columns are texts (or NULL, an empty cell) but the ID.
                cells[c] = c == 0 ? QString::number(q.value(0).toLongLong()) : q.value(c).toString();
                length += cells[c].size();
            }
            GridCells row;
            row.reserve(length, LookupCol::Count);
            row << cells[0] << cells[1] << cells[2] << cells[3];
            // "City, State Zip", joined as written even when its parts are empty.
            cells[4].append(QLatin1String(", ")).append(cells[5]).append(u' ').append(cells[6]);
            row << cells[4];
            for (int c = 7; c < 14; ++c)  // Phone1 to Notes
                row << cells[c];
            grid.AddCells(std::move(row));
            ++n;
        }
    };
    // The settings hold for their own transaction only; without them the
    // list is read outside any (SQLite's would take the write lock).
    if (statement.settings.isEmpty())
        fill();
    else
        db.transact(fill);
    CentreGridColumns(grid);
    FinishGridRebuild(grid);
    return n;
}

namespace {

// The navigator's search, read a page at a time in the engine's name order
// (the name's index gives it).
class CustomerNavigatorFeed : public StatementFeed {
public:
    CustomerNavigatorFeed(Db& db, const CustomerNavigatorFilters& f, VbColor yellow, VbColor red)
        : StatementFeed(db, {sqlOf(f), paramsOf(db, f)}), yellow_(yellow), red_(red)
    {
    }

protected:
    QStringList headers() const override
    {
        static const char* const kHeaders[] = {"ID", "Name", "Group Field", "Ship Hold", "Production Hold"};
        return oe::headers(kHeaders, NavigatorCol::Count);
    }

    void add(const Query& q, GridPage& page) override
    {
        const bool ship = toFlag(q.value(3));
        const bool production = toFlag(q.value(4));
        GridCells cells = freshCells(NavigatorCol::Count);
        cells << q.value(0) << q.value(1) << q.value(2) << QVariant(ship) << QVariant(production);
        put(page, std::move(cells), ship ? yellow_ : production ? red_ : NoColor);
    }

    void format(Grid& g) override
    {
        CentreGridColumns(g);
        g.setColAlignment(NavigatorCol::Name, GridAlign::Left);
        g.setColAlignment(NavigatorCol::Group, GridAlign::Left);
        g.setColDataType(NavigatorCol::ShipHold, GridDataType::Boolean);
        g.setColDataType(NavigatorCol::ProductionHold, GridDataType::Boolean);
    }

private:
    static QString sqlOf(const CustomerNavigatorFilters& f)
    {
        QString sql = QStringLiteral("SELECT Customer.ID, Customer.Name, Customer.CustomerGroupField, %1 AS ShipHold2, "
                                     "%2 AS ProductionHold2 FROM Customer %3 WHERE 1=1")
                          .arg(EffectiveShipHoldSql(), EffectiveProductionHoldSql(), EffectiveHoldJoin());
        if (!f.Name.isEmpty())
            sql += QStringLiteral(" AND Customer.Name LIKE :name");
        if (!f.Group.isEmpty())
            sql += QStringLiteral(" AND Customer.CustomerGroupField = :group");
        if (f.ShipHold)
            sql += QStringLiteral(" AND %1 = 1").arg(EffectiveShipHoldSql());
        if (f.ProductionHold)
            sql += QStringLiteral(" AND %1 = 1").arg(EffectiveProductionHoldSql());
        if (f.ActiveOnly)
            sql += QStringLiteral(" AND COALESCE(Customer.InActive, 0) = 0");
        return sql + QStringLiteral(" ORDER BY Customer.Name, Customer.ID");
    }

    static Params paramsOf(Db& db, const CustomerNavigatorFilters& f)
    {
        Params p;
        if (!f.Name.isEmpty())
            p.emplace_back(QStringLiteral(":name"), db.dialect().containsPattern(f.Name));
        if (!f.Group.isEmpty())
            p.emplace_back(QStringLiteral(":group"), f.Group);
        return p;
    }

    const VbColor yellow_, red_;
};

} // namespace

std::unique_ptr<GridFeed> CustomerNavigatorSearchFeed(Db& db, const CustomerNavigatorFilters& f, VbColor yellow,
                                                      VbColor red)
{
    return std::make_unique<CustomerNavigatorFeed>(db, f, yellow, red);
}

int FillCustomerNavigatorGrid(Db& db, Grid& grid, const CustomerNavigatorFilters& f, VbColor yellow, VbColor red)
{
    return int(FillGrid(grid, *CustomerNavigatorSearchFeed(db, f, yellow, red)));
}

} // namespace oe
