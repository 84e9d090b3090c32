#pragma once
// The two searches over the customers: the lookup's list of active
// customers holding a text anywhere in their name, addresses, phones,
// e-mail, contact or notes, and the navigator's list by name, group, holds
// and activity with each customer's effective holds. Each fills a grid as
// its screen shows it.
#include "db/Database.h"
#include "runtime/Grid.h"
#include "runtime/GridFeed.h"

#include <QString>
#include <QStringList>
#include <memory>

namespace oe {

// The lookup's columns.
namespace LookupCol {
enum : int { ID, Name, Address1, Address2, CityStateZip, Phone1, Phone2, Cell, Fax, Contact, Email, Notes, Count };
}

// The lookup's statement for a text and the values it binds: customers
// whose InActive is not 1 (NULL is not listed), by name; with a text, those
// holding it in any of the thirteen searched columns, narrowed by the search
// index where the index can narrow for the text.
struct LookupStatement {
    QString sql;
    Params params;
    // Run first, in the statement's transaction.
    QStringList settings;
};
LookupStatement CustomerLookupStatement(Db& db, const QString& text);

// Rebuilds the lookup grid: the header row, then one row per customer; a
// NULL column shows empty, "City, State Zip" is joined as written even when
// its parts are empty. "%" and "_" in the text are wildcards. Answers the
// number of customers listed.
int FillCustomerLookupGrid(Db& db, Grid& grid, const QString& text);

// The navigator's filters; empty texts and unticked boxes filter nothing.
struct CustomerNavigatorFilters {
    QString Name;   // part of the name ("%" and "_" are wildcards)
    QString Group;  // the exact group name
    bool ShipHold = false;
    bool ProductionHold = false;
    bool ActiveOnly = true;
};

namespace NavigatorCol {
enum : int { ID, Name, Group, ShipHold, ProductionHold, Count };
}

// The navigator's search filling its grid a page at a time: ID, name, group
// and the effective ship and production holds as check boxes, by name (then
// ID); a row on effective ship hold is painted `yellow`, else one on
// production hold `red`.
std::unique_ptr<GridFeed> CustomerNavigatorSearchFeed(Db& db, const CustomerNavigatorFilters& f, VbColor yellow,
                                                      VbColor red);
// The same search read whole. Answers the number of customers listed.
int FillCustomerNavigatorGrid(Db& db, Grid& grid, const CustomerNavigatorFilters& f, VbColor yellow, VbColor red);

} // namespace oe
