#pragma once
// The commission rules of SalesCommissionSetup as the setup screen keeps
// them: the rules of one style loaded and saved as a set, the two ways of
// copying a rule to the other styles, and deleting a rule's criteria from
// every style. Each save, copy and delete is one transaction, so an order
// save never reads half a rule set.
#include "db/Database.h"

#include <QDate>
#include <QDateTime>
#include <QList>
#include <QString>
#include <optional>
#include <vector>

namespace oe::receivables {

// One rule as the screen holds it. ID 0: not stored yet.
struct SetupRule {
    qint64 ID = 0;
    QString BodyFabric;
    qint64 BodyFabricID = 0;
    QString PillowFabric;
    qint64 PillowFabricID = 0;
    QString Misc;
    qint64 MiscID = 0;
    QString Customer;
    qint64 CustomerID = 0;
    QString SalesRep;
    qint64 SalesRepID = 0;
    bool DateRange = false;
    QDate DateStart, DateEnd;
    double Rate = 0;
    bool InActive = false;
    bool Royalty = false;
    QString CustomerGroup;
    bool DoNotOverwrite = false;
};

// The rule columns in the grid's order (ID, then the 18 rule columns).
extern const QStringList SetupColumns;

// The 19 cells of a grid row of a rule as loaded: an empty value shows as an
// empty cell, an empty DoNotOverwrite as "0"; flags as "1"/"0", dates as
// m/d/yyyy, the rate as a plain number.
QStringList RuleCells(const Row& stored);
// The rule a grid row holds: a yes/no cell is yes when it holds "True" or a
// non-zero number; an empty ID cell is ID 0.
SetupRule RuleOfCells(const QStringList& cells);

// The stored rules of a style, in the order BodyFabric, PillowFabric, Misc,
// Customer, SalesRep, ID. With activeOnly, the rules that are not inactive
// and either have no date range or a range whose last day has not passed
// at `now` (the last day ends at its first moment).
std::vector<Row> LoadStyleRules(Db& db, qint64 styleId, bool activeOnly, const QDateTime& now);

// What a grid of a style's rules was loaded with: the rules' IDs and the
// view (all rules, or the active ones at `now`).
struct LoadedRules {
    QList<qint64> ids;
    bool activeOnly = false;
    QDateTime now;
};

// Writes the rules as the style's rules, each with a new ID, in place of
// the rules the grid stands for: those it was loaded with and any the same
// view shows now (saved from another station since). Rules the view hides
// (inactive or past ones, when only active rules were shown) stay. Two
// saves of one style wait for each other. Answers the new IDs, in the
// rules' order.
QList<qint64> SaveStyleRules(Db& db, qint64 styleId, const LoadedRules& loaded, const std::vector<SetupRule>& rules);

// Copy to All Styles: every active style (the current one included) gets
// the rule: its first like rule (same IDs, names, date range by day,
// royalty and group) is rewritten with the rule's values, whatever its
// protection; a style without one gets a new rule.
void CopyRuleToAllStyles(Db& db, const SetupRule& rule);

// Copy to All Styles - NEW WAY: in every other active style the
// unprotected like rules (same IDs, date range by day, royalty and group)
// are deleted and the rule is added where no like rule is left.
void CopyRuleToAllStylesNewWay(Db& db, qint64 currentStyleId, const SetupRule& rule);

// Delete From All Styles: deletes from every style the rules with these
// IDs, date-range flag, royalty and rate (to four decimals), whose group is
// `group` or missing. Answers the rules deleted.
qint64 DeleteRuleFromAllStyles(Db& db, const SetupRule& criteria);

} // namespace oe::receivables
