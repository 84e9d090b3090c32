// The formula language and the masks.
#include "report/Formula.h"
#include "report/Mask.h"

#include <QDate>
#include <gtest/gtest.h>
#include <map>

using namespace oe::report;

namespace {

// One row of named fields; aggregates answer a fixed number so that the
// parse of their arguments shows.
class FixedScope : public Scope {
public:
    FixedScope(const Expr& e, std::map<QString, QVariant> values) : e_(e), values_(std::move(values)) {}
    QVariant field(int ref) const override
    {
        const QString name = e_.fields()[size_t(ref)].field.toLower();
        auto it = values_.find(name);
        if (it == values_.end())
            throw FormulaError(QStringLiteral("no field ") + name, -1);
        return it->second;
    }
    QVariant aggregate(Expr::Op op, int ref, int group) const override
    {
        const QString f = e_.fields()[size_t(ref)].field;
        const QString g = group < 0 ? QStringLiteral("report") : e_.fields()[size_t(group)].field;
        return QStringLiteral("%1(%2/%3)").arg(op == Expr::Op::Sum ? "sum" : op == Expr::Op::Count ? "count" : "avg", f, g);
    }
    QVariant formula(int ref) const override { return QStringLiteral("@") + e_.formulaRefs()[ref]; }

private:
    const Expr& e_;
    std::map<QString, QVariant> values_;
};

QVariant eval(const QString& text)
{
    const Expr e = Expr::parse(text);
    const std::map<QString, QVariant> row = {
        {"quantity", 0},         {"spokenfor", 2},        {"onorder", QVariant()}, {"name", QStringLiteral("Chair")},
        {"price", 12.5},         {"date", QDate(2024, 3, 5)}, {"code", QStringLiteral("10")},
    };
    return Evaluate(e, FixedScope(e, row));
}

} // namespace

TEST(Formula, EvaluatesTheLanguage)
{
    struct Case {
        const char* text;
        QVariant expected;
    };
    const Case cases[] = {
        // The texts the report procedures hand the engine.
        {"if ({AvailableInventoryRpt_ttx.Quantity}=0) then true", true},
        {"if ({AvailableInventoryRpt_ttx.Quantity}=0) and ({AvailableInventoryRpt_ttx.SpokenFor}=0) then true", false},
        {"if ({AvailableInventoryRpt_ttx.SpokenFor}=0) then true", false},
        {"True", true},
        {"False", false},
        {"", QVariant()},
        // Precedence and arithmetic.
        {"1 + 2 * 3", 7.0},
        {"(1 + 2) * 3", 9.0},
        {"-{Price} + 20", 7.5},
        {"10 / 4", 2.5},
        {"not {Quantity} = 0", false},
        {"{Quantity} = 0 or {SpokenFor} = 0 and {Price} = 1", true},
        // Text joining; whole numbers join without decimals.
        {"'PO' & 1001", QStringLiteral("PO1001")},
        {"\"SI\" & {Price}", QStringLiteral("SI12.5")},
        {"'a' + 'b'", QStringLiteral("ab")},
        {"\"He said \"\"hi\"\"\"", QStringLiteral("He said \"hi\"")},
        {"if {Price} > 10 then 'big' else 'small'", QStringLiteral("big")},
        {"IF {price} < 10 THEN 'big' ELSE 'small'", QStringLiteral("small")},
        // An if without else gives the empty value of its kind.
        {"if {Price} < 10 then 'big'", QString()},
        {"if {Price} < 10 then 5", 0.0},
        // The then branch is not worked out when its condition fails.
        {"if {Quantity} <> 0 then {Price} / {Quantity}", 0.0},
        {"if {Quantity} <> 0 then 'each ' & {Price} / {Quantity}", QString()},
        {"if {Quantity} <> 0 then -({Price} / {Quantity}) + 1", 0.0},
        {"if {Quantity} <> 0 then {Price} / {Quantity} > 1", false},
        // Nulls read as empty values.
        {"{OnOrder} + 1", 1.0},
        {"{OnOrder} = 0", true},
        {"'x' & {OnOrder}", QStringLiteral("x")},
        // Numbers written as text compare as numbers; dates as dates.
        {"{Code} = 10", true},
        {"{Code} > 9", true},
        {"{Name} < 'Couch'", true},
        {"{Date} = {Date}", true},
        // Comments, aggregates and formula references.
        {"1 // the rest is a comment", 1.0},
        {"Sum ({T.Quantity}, {T.ItemGroup})", QStringLiteral("sum(Quantity/ItemGroup)")},
        {"Count({Quantity})", QStringLiteral("count(Quantity/report)")},
        {"Average({Price}, {Name})", QStringLiteral("avg(Price/Name)")},
        {"{@EndingBalance}", QStringLiteral("@EndingBalance")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        const QVariant v = eval(QString::fromUtf8(c.text));
        if (c.expected.isNull())
            EXPECT_TRUE(v.isNull());
        else if (c.expected.typeId() == QMetaType::Double || c.expected.typeId() == QMetaType::Int)
            EXPECT_DOUBLE_EQ(ToNumber(v), c.expected.toDouble());
        else
            EXPECT_EQ(v, c.expected);
    }
}

TEST(Formula, RefusesTextsItCannotRead)
{
    struct Case {
        const char* text;
        int position;
    };
    const Case cases[] = {
        {"if then 1", 3},
        {"{Quantity", 0},
        {"Sum(1)", 4},
        {"1 +", 3},
        {"'abc", 0},
        {"Left({Name}, 2)", 0},
        {"{}", 0},
        {"1 2", 2},
        {"(1 + 2", 6},
        {"if {Quantity} = 0 true", 18},
        {"{Quantity} # 2", 11},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        try {
            Expr::parse(QString::fromUtf8(c.text));
            ADD_FAILURE() << "parsed";
        } catch (const FormulaError& e) {
            EXPECT_EQ(e.position(), c.position) << e.text().toStdString();
        }
    }
}

TEST(Formula, NestingIsLimitedBeforeItExhaustsTheStack)
{
    auto nested = [](int n, const QString& open, const QString& close) {
        return open.repeated(n) + QStringLiteral("1") + close.repeated(n);
    };
    // Deep enough for any real formula.
    EXPECT_EQ(eval(nested(100, "(", ")")).toDouble(), 1.0);
    EXPECT_EQ(eval(QStringLiteral("1") + QStringLiteral(" + 1").repeated(200)).toDouble(), 201.0);
    const QString tooDeep[] = {
        nested(10000, "(", ")"),
        nested(10000, "-", ""),
        nested(10000, "not ", ""),
        nested(10000, "if true then ", " else 0"),
        QStringLiteral("1") + QStringLiteral(" + 1").repeated(10000),
    };
    for (const QString& text : tooDeep) {
        SCOPED_TRACE(text.left(30).toStdString());
        try {
            Expr::parse(text);
            ADD_FAILURE() << "parsed";
        } catch (const FormulaError& e) {
            EXPECT_TRUE(e.text().contains("nested more than")) << e.text().toStdString();
        }
    }
}

TEST(Formula, DivisionByZeroIsAnError)
{
    EXPECT_THROW(eval(QStringLiteral("1 / {Quantity}")), FormulaError);
}

TEST(Mask, FormatsNumbersAndDates)
{
    struct Case {
        QVariant value;
        const char* mask;
        const char* expected;
    };
    const Case cases[] = {
        {1234.5, "#,##0.00", "1,234.50"},
        {1234567.891, "#,##0.00", "1,234,567.89"},
        {-5, "$#,##0.00", "-$5.00"},
        {-5, "$#,##0.00;($#,##0.00)", "($5.00)"},
        {0, "$#,###.##", "$."},
        {12.5, "$#,###.##", "$12.5"},
        {12, "0", "12"},
        {7, "000", "007"},
        {0.004, "#,##0.00", "0.00"},
        {-0.004, "#,##0.00", "0.00"},
        {QStringLiteral("42.5"), "#,##0.00", "42.50"},
        {QStringLiteral("n/a"), "#,##0.00", "n/a"},
        {QDate(2024, 3, 5), "MM/dd/yy", "03/05/24"},
        {QDate(2024, 3, 5), "m/d/yyyy", "3/5/2024"},
        {QStringLiteral("2024-03-05"), "MM/dd/yy", "03/05/24"},
        {QStringLiteral("2024-03-05T15:05:00.000"), "m/d/yyyy h:nn AM/PM", "3/5/2024 3:05 PM"},
        {1234.5, "Standard", "1,234.50"},
        {QDateTime(QDate(2024, 3, 5), QTime(15, 5)), "h:nn AM/PM", "3:05 PM"},
        {QVariant(), "#,##0.00", ""},
        {true, "", "True"},
        {3.0, "", "3"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mask);
        EXPECT_EQ(FormatValue(c.value, QString::fromUtf8(c.mask)).toStdString(), std::string(c.expected));
    }
}
