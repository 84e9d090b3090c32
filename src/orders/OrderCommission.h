#pragma once
// Sales commission of an order line: the commission rules of the line's
// style that apply to it, walked in a fixed order, give one commission row
// per sales rep in SalesCommissionData2 (keyed by order, line and rep).
//
// The rules are read once (CommissionRules::Read) and matched in the
// program, the same on both engines, so a save of many lines, or a run over
// many invoiced lines, reads them with one statement.
#include "db/Database.h"

#include <QDate>
#include <QList>
#include <QString>
#include <map>
#include <optional>
#include <vector>

namespace oe {

// One row of SalesCommissionSetup. A column that is NULL stays empty here:
// a NULL limit matches nothing, as it does in SQL.
struct CommissionRule {
    qint64 ID = 0;
    std::optional<qint64> StyleID, BodyFabricID, PillowFabricID, MiscID, CustomerID, SalesRepID;
    std::optional<QString> CustomerGroup;
    std::optional<qint64> DateRange, InActive;
    QDate DateStart, DateEnd;
    bool Royalty = false;
    double Rate = 0;
    std::optional<QString> SalesRep, Customer, BodyFabric;  // the names the walk is ordered by
};

// What the rules are matched against: one order line.
struct CommissionLine {
    QDate OrderDate;
    qint64 OrderID = 0;
    qint64 OrderRow = 0;
    qint64 CustomerID = 0;
    qint64 SalesRepID = 0;  // 0: the order has no sales rep
    qint64 StyleID = 0, BodyFabricID = 0, PillowFabricID = 0, MiscID = 0;
    double Quantity = 0;
    double PriceEach = 0;
    double PriceExt = 0;
    QString CustomerGroup;  // the customer's group name; empty when none is passed
};

// The commission one rep earns on a line.
struct CommissionShare {
    qint64 SalesRepID = 0;
    double Rate = 0;
    QString Note;
    bool operator==(const CommissionShare&) const = default;
};

// The group name a rule names to mean every group, customer or fabric.
inline const char* const CommissionAll = "*** ALL ***";

class CommissionRules {
public:
    CommissionRules() = default;
    explicit CommissionRules(std::vector<CommissionRule> rules);
    // The rules of the styles (every style when the list is empty), in the
    // order the walk takes them.
    static CommissionRules Read(Db& db, const QList<qint64>& styleIds);
    // The rules that apply to the line, in walk order: by rep name, rules
    // for one customer before rules for any customer, by customer name,
    // rules for one body fabric before rules for any, by body fabric name
    // (names without regard to letter case, a missing name first), then by
    // rule ID.
    std::vector<const CommissionRule*> Candidates(const CommissionLine& line) const;
    const std::vector<CommissionRule>& rules() const { return rules_; }

private:
    std::vector<CommissionRule> rules_;
    // The rules of each style, as indexes into rules_ in walk order.
    std::map<qint64, std::vector<size_t>> byStyle_;
};

// The walk: which reps earn what on the line, one share per rep (the last
// rule of the walk that gives a rep a rate stands), in the order the reps
// were first given one. A rule for any rep (SalesRepID 0) pays the order's
// rep. When no rule gave the order's rep a rate and the last rule walked
// gave nothing, the order's rep earns the style's default rate ("Default
// Rate").
std::vector<CommissionShare> MatchCommission(const CommissionRules& rules, const CommissionLine& line);

// One row of the commission run over shipped invoice lines.
struct CommissionRunShare {
    // The rule that gave the row; nullptr for the "Default Rate" row.
    const CommissionRule* Rule = nullptr;
    // The rule's own rep earns the row ("Sales Rep/Customer Rate", "Sales
    // Rep Rate", "Other Sales Rep Rate"); otherwise the line's rep does.
    bool RuleRep = false;
    double Rate = 0;
    QString Note;
};

// The run's walk over the same candidates: every candidate that meets one
// of the outcome tests gives a row of its own (no rep is paid only once),
// and the line's rep gets a "Default Rate" row when no rule gave an
// own-rate outcome and the last candidate gave no row.
std::vector<CommissionRunShare> MatchCommissionRun(const CommissionRules& rules, const CommissionLine& line);

// The SalesCommissionData2 rows of the shares: written or rewritten for
// each (order, line, rep); a rewritten row keeps its EnteredBy and
// EnteredDate. Many lines go in a few statements.
void WriteCommission(Db& db, const std::vector<std::pair<CommissionLine, std::vector<CommissionShare>>>& lines);

// Computes and writes the commission of one line with rules already read.
void CalcOrderRowCommission(Db& db, const CommissionRules& rules, const CommissionLine& line);
// The same, reading the rules of the line's style first.
void CalcOrderRowCommission(Db& db, const CommissionLine& line);

} // namespace oe
