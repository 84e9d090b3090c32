#pragma once
// The formula language of report definitions: fields in braces
// ({Table.Field} or {Field}, {@Name} for another formula), numbers, texts in
// double or single quotes, True and False, comparison (= <> < > <= >=),
// arithmetic (+ - * /), text joining (&), and, or, not,
// if ... then ... else ..., and Sum, Count, Average of a field over the
// whole report or over the group named by a second field. Keywords and
// names are read without regard to letter case; // starts a comment.
//
// Values are numbers (double), texts, True/False, dates and date-times. A
// null field reads as the empty value of its use: 0 in arithmetic, the
// empty text in joining, False as a condition. An if without else gives
// the empty value of its then branch's kind.
#include "db/Failure.h"

#include <QString>
#include <QVariant>
#include <vector>

namespace oe::report {

class FormulaError : public Failure {
public:
    FormulaError(const QString& text, int position) : Failure(text), position_(position) {}
    int position() const { return position_; }

private:
    int position_;
};

struct FieldName {
    QString table;  // empty when the reference names no table
    QString field;
    QString text() const { return table.isEmpty() ? field : table + '.' + field; }
};

class Expr {
public:
    enum class Op {
        Const, Field, FormulaRef, Neg, Not, And, Or,
        Eq, Ne, Lt, Gt, Le, Ge, Add, Sub, Mul, Div, Concat, If,
        Sum, Count, Average
    };
    struct Node {
        Op op = Op::Const;
        QVariant value;      // Const
        int a = -1, b = -1, c = -1;  // operands (node indexes)
        int ref = -1;        // Field: index into fields(); FormulaRef: into formulaRefs();
                             // aggregates: the summed field
        int group = -1;      // aggregates: the field naming the group, or -1 for the report
    };

    // Parses a formula; an empty or blank text gives an empty formula whose
    // value is null. Throws FormulaError.
    static Expr parse(const QString& text);

    bool empty() const { return root_ < 0; }
    int root() const { return root_; }
    const std::vector<Node>& nodes() const { return nodes_; }
    const std::vector<FieldName>& fields() const { return fields_; }
    const QStringList& formulaRefs() const { return formulaRefs_; }
    // Field indexes used as the group argument of an aggregate.
    std::vector<int> groupFields() const;

private:
    friend class Parser;
    std::vector<Node> nodes_;
    std::vector<FieldName> fields_;
    QStringList formulaRefs_;
    int root_ = -1;
};

// What an evaluation reads. Field and group indexes are those of the
// expression; the scope maps them to the bound rows.
class Scope {
public:
    virtual ~Scope() = default;
    virtual QVariant field(int fieldRef) const = 0;
    virtual QVariant aggregate(Expr::Op op, int fieldRef, int groupFieldRef) const = 0;
    virtual QVariant formula(int formulaRef) const = 0;
};

QVariant Evaluate(const Expr& e, const Scope& scope);

// Value conversions shared by formulas, masks and totals.
bool IsNumber(const QVariant& v);
double ToNumber(const QVariant& v);
bool ToCondition(const QVariant& v);
// The text of a value as a formula joins it: whole numbers without
// decimals, other numbers with up to 15 significant digits.
QString ToText(const QVariant& v);
// -1, 0 or 1; numbers compare as numbers, dates as dates, the rest as text.
int CompareValues(const QVariant& a, const QVariant& b);

} // namespace oe::report
