#include "report/Formula.h"

#include <QDate>
#include <QDateTime>
#include <algorithm>
#include <cmath>
#include <optional>

namespace oe::report {

namespace {

enum class Tok { End, Number, Text, Field, Ident, Sym, LParen, RParen, Comma };

struct Token {
    Tok kind = Tok::End;
    QString text;   // identifier (lower case), symbol, text literal, field body
    double number = 0;
    int pos = 0;
};

class Lexer {
public:
    explicit Lexer(const QString& s) : s_(s) {}

    Token next()
    {
        skipSpace();
        Token t;
        t.pos = i_;
        if (i_ >= s_.size())
            return t;
        const QChar c = s_[i_];
        if (c.isDigit() || (c == '.' && i_ + 1 < s_.size() && s_[i_ + 1].isDigit())) {
            int j = i_;
            while (j < s_.size() && (s_[j].isDigit() || s_[j] == '.'))
                ++j;
            bool ok = false;
            t.kind = Tok::Number;
            t.number = s_.mid(i_, j - i_).toDouble(&ok);
            if (!ok)
                throw FormulaError(QStringLiteral("The number \"%1\" is not valid.").arg(s_.mid(i_, j - i_)), i_);
            i_ = j;
            return t;
        }
        if (c == '"' || c == '\'') {
            QString out;
            int j = i_ + 1;
            for (;;) {
                if (j >= s_.size())
                    throw FormulaError(QStringLiteral("A text is not closed."), i_);
                if (s_[j] == c) {
                    if (j + 1 < s_.size() && s_[j + 1] == c) {
                        out += c;
                        j += 2;
                        continue;
                    }
                    break;
                }
                out += s_[j++];
            }
            t.kind = Tok::Text;
            t.text = out;
            i_ = j + 1;
            return t;
        }
        if (c == '{') {
            const int j = s_.indexOf('}', i_);
            if (j < 0)
                throw FormulaError(QStringLiteral("A field reference is not closed with }."), i_);
            t.kind = Tok::Field;
            t.text = s_.mid(i_ + 1, j - i_ - 1).trimmed();
            if (t.text.isEmpty())
                throw FormulaError(QStringLiteral("A field reference is empty."), i_);
            i_ = j + 1;
            return t;
        }
        if (c.isLetter() || c == '_') {
            int j = i_;
            while (j < s_.size() && (s_[j].isLetterOrNumber() || s_[j] == '_'))
                ++j;
            t.kind = Tok::Ident;
            t.text = s_.mid(i_, j - i_).toLower();
            i_ = j;
            return t;
        }
        if (c == '(' || c == ')' || c == ',') {
            t.kind = c == '(' ? Tok::LParen : c == ')' ? Tok::RParen : Tok::Comma;
            ++i_;
            return t;
        }
        static const char* const two[] = {"<>", "<=", ">="};
        for (const char* s : two) {
            if (s_.mid(i_, 2) == QLatin1String(s)) {
                t.kind = Tok::Sym;
                t.text = QString::fromLatin1(s);
                i_ += 2;
                return t;
            }
        }
        if (QStringLiteral("=<>+-*/&").contains(c)) {
            t.kind = Tok::Sym;
            t.text = c;
            ++i_;
            return t;
        }
        throw FormulaError(QStringLiteral("The character \"%1\" is not understood.").arg(c), i_);
    }

private:
    void skipSpace()
    {
        for (;;) {
            while (i_ < s_.size() && s_[i_].isSpace())
                ++i_;
            if (i_ + 1 < s_.size() && s_[i_] == '/' && s_[i_ + 1] == '/') {
                while (i_ < s_.size() && s_[i_] != '\n')
                    ++i_;
                continue;
            }
            return;
        }
    }
    const QString& s_;
    int i_ = 0;
};

} // namespace

class Parser {
public:
    explicit Parser(const QString& text) : lex_(text) { advance(); }

    Expr run()
    {
        if (tok_.kind == Tok::End)
            return e_;
        e_.root_ = expr();
        if (tok_.kind != Tok::End)
            fail(QStringLiteral("Unexpected \"%1\" after the end of the formula.").arg(describe()));
        return e_;
    }

private:
    void advance() { tok_ = lex_.next(); }
    [[noreturn]] void fail(const QString& msg) const { throw FormulaError(msg, tok_.pos); }
    QString describe() const
    {
        switch (tok_.kind) {
        case Tok::End: return QStringLiteral("end of formula");
        case Tok::Number: return QString::number(tok_.number);
        case Tok::Text: return '"' + tok_.text + '"';
        case Tok::Field: return '{' + tok_.text + '}';
        case Tok::LParen: return QStringLiteral("(");
        case Tok::RParen: return QStringLiteral(")");
        case Tok::Comma: return QStringLiteral(",");
        default: return tok_.text;
        }
    }
    bool isWord(const char* w) const { return tok_.kind == Tok::Ident && tok_.text == QLatin1String(w); }
    bool isSym(const char* s) const { return tok_.kind == Tok::Sym && tok_.text == QLatin1String(s); }
    void expectWord(const char* w)
    {
        if (!isWord(w))
            fail(QStringLiteral("\"%1\" was expected where \"%2\" stands.").arg(QLatin1String(w), describe()));
        advance();
    }

    void closeParen()
    {
        if (tok_.kind != Tok::RParen)
            fail(QStringLiteral("\")\" was expected where \"%1\" stands.").arg(describe()));
        advance();
    }

    // Brackets, if, not and signs nest by recursion, here and in the
    // evaluation, so the depth is limited before it can exhaust the stack.
    static constexpr int kMaxDepth = 256;
    [[noreturn]] void tooDeep() const
    {
        fail(QStringLiteral("The formula is nested more than %1 levels deep.").arg(kMaxDepth));
    }
    struct Nesting {
        explicit Nesting(Parser& p) : p_(p)
        {
            if (++p_.nesting_ > kMaxDepth)
                p_.tooDeep();
        }
        ~Nesting() { --p_.nesting_; }
        Parser& p_;
    };

    int add(Expr::Node n)
    {
        // A long chain of operators makes a deep tree without nesting.
        int depth = 1;
        for (int child : {n.a, n.b, n.c})
            if (child >= 0)
                depth = std::max(depth, depths_[size_t(child)] + 1);
        if (depth > kMaxDepth)
            tooDeep();
        depths_.push_back(depth);
        e_.nodes_.push_back(std::move(n));
        return int(e_.nodes_.size()) - 1;
    }
    int binary(Expr::Op op, int a, int b)
    {
        Expr::Node n;
        n.op = op;
        n.a = a;
        n.b = b;
        return add(n);
    }
    int fieldRef(const QString& body)
    {
        FieldName f;
        const int dot = body.indexOf('.');
        if (dot >= 0) {
            f.table = body.left(dot).trimmed();
            f.field = body.mid(dot + 1).trimmed();
        } else {
            f.field = body;
        }
        if (f.field.isEmpty())
            fail(QStringLiteral("The field reference {%1} names no field.").arg(body));
        for (size_t i = 0; i < e_.fields_.size(); ++i) {
            if (e_.fields_[i].field.compare(f.field, Qt::CaseInsensitive) == 0
                && e_.fields_[i].table.compare(f.table, Qt::CaseInsensitive) == 0)
                return int(i);
        }
        e_.fields_.push_back(f);
        return int(e_.fields_.size()) - 1;
    }

    int expr()
    {
        const Nesting nesting(*this);
        if (isWord("if"))
            return ifExpr();
        return orExpr();
    }
    int ifExpr()
    {
        advance();
        const int cond = expr();
        expectWord("then");
        const int thenPart = expr();
        int elsePart = -1;
        if (isWord("else")) {
            advance();
            elsePart = expr();
        }
        Expr::Node n;
        n.op = Expr::Op::If;
        n.a = cond;
        n.b = thenPart;
        n.c = elsePart;
        return add(n);
    }
    struct BinaryOp {
        const char* token;  // a keyword or a symbol
        Expr::Op op;
    };
    // The operator of the list that stands at the token, if any.
    std::optional<Expr::Op> match(std::initializer_list<BinaryOp> ops) const
    {
        for (const BinaryOp& o : ops)
            if (isWord(o.token) || isSym(o.token))
                return o.op;
        return std::nullopt;
    }
    // One level of operators that join from the left over the next level.
    int leftJoined(int (Parser::*next)(), std::initializer_list<BinaryOp> ops)
    {
        int l = (this->*next)();
        while (const auto op = match(ops)) {
            advance();
            l = binary(*op, l, (this->*next)());
        }
        return l;
    }
    // An operator before its operand.
    int prefixed(Expr::Op op, int (Parser::*operand)())
    {
        const Nesting nesting(*this);
        advance();
        Expr::Node n;
        n.op = op;
        n.a = (this->*operand)();
        return add(n);
    }
    int orExpr() { return leftJoined(&Parser::andExpr, {{"or", Expr::Op::Or}}); }
    int andExpr() { return leftJoined(&Parser::notExpr, {{"and", Expr::Op::And}}); }
    int notExpr() { return isWord("not") ? prefixed(Expr::Op::Not, &Parser::notExpr) : cmpExpr(); }
    // A comparison does not chain: a = b = c is refused.
    int cmpExpr()
    {
        const int l = concatExpr();
        const auto op = match({{"=", Expr::Op::Eq}, {"<>", Expr::Op::Ne}, {"<", Expr::Op::Lt},
                               {">", Expr::Op::Gt}, {"<=", Expr::Op::Le}, {">=", Expr::Op::Ge}});
        if (!op)
            return l;
        advance();
        return binary(*op, l, concatExpr());
    }
    int concatExpr() { return leftJoined(&Parser::addExpr, {{"&", Expr::Op::Concat}}); }
    int addExpr() { return leftJoined(&Parser::mulExpr, {{"+", Expr::Op::Add}, {"-", Expr::Op::Sub}}); }
    int mulExpr() { return leftJoined(&Parser::unary, {{"*", Expr::Op::Mul}, {"/", Expr::Op::Div}}); }
    int unary() { return isSym("-") ? prefixed(Expr::Op::Neg, &Parser::unary) : primary(); }
    int primary()
    {
        Expr::Node n;
        switch (tok_.kind) {
        case Tok::Number:
            n.value = tok_.number;
            advance();
            return add(n);
        case Tok::Text:
            n.value = tok_.text;
            advance();
            return add(n);
        case Tok::Field:
            if (tok_.text.startsWith('@')) {
                const QString name = tok_.text.mid(1).trimmed();
                if (name.isEmpty())
                    fail(QStringLiteral("A formula reference names no formula."));
                int idx = -1;
                for (int i = 0; i < e_.formulaRefs_.size(); ++i)
                    if (e_.formulaRefs_[i].compare(name, Qt::CaseInsensitive) == 0)
                        idx = i;
                if (idx < 0) {
                    e_.formulaRefs_.push_back(name);
                    idx = int(e_.formulaRefs_.size()) - 1;
                }
                n.op = Expr::Op::FormulaRef;
                n.ref = idx;
            } else {
                n.op = Expr::Op::Field;
                n.ref = fieldRef(tok_.text);
            }
            advance();
            return add(n);
        case Tok::LParen: {
            advance();
            const int inner = expr();
            closeParen();
            return inner;
        }
        case Tok::Ident:
            if (tok_.text == QLatin1String("true") || tok_.text == QLatin1String("false")) {
                n.value = tok_.text == QLatin1String("true");
                advance();
                return add(n);
            }
            if (tok_.text == QLatin1String("if"))
                return ifExpr();
            if (tok_.text == QLatin1String("sum") || tok_.text == QLatin1String("count")
                || tok_.text == QLatin1String("average"))
                return aggregate();
            fail(QStringLiteral("\"%1\" is not a function or keyword of the formula language.").arg(tok_.text));
        default:
            fail(QStringLiteral("A value was expected where \"%1\" stands.").arg(describe()));
        }
    }
    int aggregate()
    {
        Expr::Node n;
        n.op = tok_.text == QLatin1String("sum")     ? Expr::Op::Sum
               : tok_.text == QLatin1String("count") ? Expr::Op::Count
                                                     : Expr::Op::Average;
        const QString name = tok_.text;
        advance();
        if (tok_.kind != Tok::LParen)
            fail(QStringLiteral("\"(\" was expected after %1.").arg(name));
        advance();
        if (tok_.kind != Tok::Field || tok_.text.startsWith('@'))
            fail(QStringLiteral("%1 takes a field in braces.").arg(name));
        n.ref = fieldRef(tok_.text);
        advance();
        if (tok_.kind == Tok::Comma) {
            advance();
            if (tok_.kind != Tok::Field || tok_.text.startsWith('@'))
                fail(QStringLiteral("The group of %1 is a field in braces.").arg(name));
            n.group = fieldRef(tok_.text);
            advance();
        }
        closeParen();
        return add(n);
    }

    Lexer lex_;
    Token tok_;
    Expr e_;
    std::vector<int> depths_;  // of each node, as in e_.nodes_
    int nesting_ = 0;
};

Expr Expr::parse(const QString& text) { return Parser(text).run(); }

std::vector<int> Expr::groupFields() const
{
    std::vector<int> out;
    for (const Node& n : nodes_)
        if (n.group >= 0)
            out.push_back(n.group);
    return out;
}

bool IsNumber(const QVariant& v)
{
    switch (v.typeId()) {
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Double:
    case QMetaType::Float:
    case QMetaType::Long:
    case QMetaType::ULong:
    case QMetaType::Short:
    case QMetaType::UShort:
        return true;
    default:
        return false;
    }
}

double ToNumber(const QVariant& v)
{
    if (v.isNull())
        return 0;
    if (v.typeId() == QMetaType::Bool)
        return v.toBool() ? 1 : 0;
    if (IsNumber(v))
        return v.toDouble();
    bool ok = false;
    const double d = v.toString().trimmed().toDouble(&ok);
    return ok ? d : 0;
}

bool ToCondition(const QVariant& v)
{
    if (v.isNull())
        return false;
    if (v.typeId() == QMetaType::Bool)
        return v.toBool();
    if (IsNumber(v))
        return v.toDouble() != 0;
    const QString s = v.toString().trimmed();
    return s.compare(QLatin1String("true"), Qt::CaseInsensitive) == 0;
}

QString ToText(const QVariant& v)
{
    if (v.isNull())
        return {};
    if (v.typeId() == QMetaType::Bool)
        return v.toBool() ? QStringLiteral("True") : QStringLiteral("False");
    if (IsNumber(v)) {
        const double d = v.toDouble();
        if (std::floor(d) == d && std::fabs(d) < 1e15)
            return QString::number(qint64(d));
        return QString::number(d, 'g', 15);
    }
    if (v.typeId() == QMetaType::QDate)
        return v.toDate().toString(QStringLiteral("M/d/yyyy"));
    if (v.typeId() == QMetaType::QDateTime)
        return v.toDateTime().toString(QStringLiteral("M/d/yyyy h:mm:ss AP"));
    return v.toString();
}

namespace {
bool isDateKind(const QVariant& v)
{
    return v.typeId() == QMetaType::QDate || v.typeId() == QMetaType::QDateTime;
}
bool numericText(const QVariant& v)
{
    if (v.typeId() != QMetaType::QString)
        return false;
    bool ok = false;
    v.toString().trimmed().toDouble(&ok);
    return ok;
}
} // namespace

int CompareValues(const QVariant& a, const QVariant& b)
{
    const bool an = IsNumber(a) || a.typeId() == QMetaType::Bool;
    const bool bn = IsNumber(b) || b.typeId() == QMetaType::Bool;
    if ((an && (bn || b.isNull() || numericText(b))) || (bn && (a.isNull() || numericText(a)))) {
        const double x = ToNumber(a), y = ToNumber(b);
        return x < y ? -1 : x > y ? 1 : 0;
    }
    if (isDateKind(a) || isDateKind(b)) {
        const QDateTime x = a.typeId() == QMetaType::QDate ? a.toDate().startOfDay() : a.toDateTime();
        const QDateTime y = b.typeId() == QMetaType::QDate ? b.toDate().startOfDay() : b.toDateTime();
        return x < y ? -1 : x > y ? 1 : 0;
    }
    const int c = ToText(a).compare(ToText(b));
    return c < 0 ? -1 : c > 0 ? 1 : 0;
}

namespace {

QVariant emptyLike(const QVariant& v)
{
    if (v.typeId() == QMetaType::Bool)
        return false;
    if (IsNumber(v))
        return 0.0;
    if (v.typeId() == QMetaType::QString)
        return QString();
    return {};
}

// Whether a comparison holds for the result of CompareValues.
bool holds(Expr::Op op, int c)
{
    switch (op) {
    case Expr::Op::Eq: return c == 0;
    case Expr::Op::Ne: return c != 0;
    case Expr::Op::Lt: return c < 0;
    case Expr::Op::Gt: return c > 0;
    case Expr::Op::Le: return c <= 0;
    default: return c >= 0;
    }
}

QVariant eval(const Expr& e, int i, const Scope& s);

// The empty value of a node's kind, found without working the node out
// where its kind shows in its operator: an if without else must not divide
// by the zero its condition guards against.
QVariant emptyOf(const Expr& e, int i, const Scope& s)
{
    const Expr::Node& n = e.nodes()[size_t(i)];
    using Op = Expr::Op;
    switch (n.op) {
    case Op::Const: return emptyLike(n.value);
    case Op::Neg:
    case Op::Sub:
    case Op::Mul:
    case Op::Div:
    case Op::Sum:
    case Op::Count:
    case Op::Average: return 0.0;
    case Op::Concat: return QString();
    case Op::Not:
    case Op::And:
    case Op::Or:
    case Op::Eq:
    case Op::Ne:
    case Op::Lt:
    case Op::Gt:
    case Op::Le:
    case Op::Ge: return false;
    case Op::Add: {
        const QVariant a = emptyOf(e, n.a, s), b = emptyOf(e, n.b, s);
        if (a.typeId() == QMetaType::QString && b.typeId() == QMetaType::QString)
            return QString();
        return 0.0;
    }
    case Op::If: return emptyOf(e, n.b, s);
    case Op::Field:
    case Op::FormulaRef: break;
    }
    return emptyLike(eval(e, i, s));
}

QVariant eval(const Expr& e, int i, const Scope& s)
{
    const Expr::Node& n = e.nodes()[size_t(i)];
    using Op = Expr::Op;
    switch (n.op) {
    case Op::Const: return n.value;
    case Op::Field: return s.field(n.ref);
    case Op::FormulaRef: return s.formula(n.ref);
    case Op::Neg: return -ToNumber(eval(e, n.a, s));
    case Op::Not: return !ToCondition(eval(e, n.a, s));
    case Op::And: return ToCondition(eval(e, n.a, s)) && ToCondition(eval(e, n.b, s));
    case Op::Or: return ToCondition(eval(e, n.a, s)) || ToCondition(eval(e, n.b, s));
    case Op::Eq:
    case Op::Ne:
    case Op::Lt:
    case Op::Gt:
    case Op::Le:
    case Op::Ge: {
        return holds(n.op, CompareValues(eval(e, n.a, s), eval(e, n.b, s)));
    }
    case Op::Add: {
        const QVariant a = eval(e, n.a, s), b = eval(e, n.b, s);
        if (a.typeId() == QMetaType::QString && b.typeId() == QMetaType::QString)
            return a.toString() + b.toString();
        return ToNumber(a) + ToNumber(b);
    }
    case Op::Sub: return ToNumber(eval(e, n.a, s)) - ToNumber(eval(e, n.b, s));
    case Op::Mul: return ToNumber(eval(e, n.a, s)) * ToNumber(eval(e, n.b, s));
    case Op::Div: {
        const double d = ToNumber(eval(e, n.b, s));
        if (d == 0)
            throw FormulaError(QStringLiteral("A formula divides by zero."), -1);
        return ToNumber(eval(e, n.a, s)) / d;
    }
    case Op::Concat: return ToText(eval(e, n.a, s)) + ToText(eval(e, n.b, s));
    case Op::If: {
        if (ToCondition(eval(e, n.a, s)))
            return eval(e, n.b, s);
        if (n.c >= 0)
            return eval(e, n.c, s);
        // The kind of the then branch decides the empty value.
        return emptyOf(e, n.b, s);
    }
    case Op::Sum:
    case Op::Count:
    case Op::Average: return s.aggregate(n.op, n.ref, n.group);
    }
    return {};
}

} // namespace

QVariant Evaluate(const Expr& e, const Scope& scope)
{
    if (e.empty())
        return {};
    return eval(e, e.root(), scope);
}

} // namespace oe::report
