#pragma once
// The logical type of each stored column, which decides the C++ value a
// result column comes back as, the same on both engines: integers as
// qint64, flags as bool, money, costs, quantities and reals as double,
// dates as QDate, date-times as QDateTime (the workstation's wall clock),
// texts as QString, pictures as QByteArray and NULL as a null QVariant.
//
// Beside the type, what the column can hold: the most characters of a
// text, the range of a number, and the field's name as the user knows it.
// A value bound for a column that cannot hold it is refused before the
// statement runs, with one message naming the field, the same on both
// engines (see Query::bind).
//
// The schema fills the table at start; the database layer cannot know the
// catalogue itself. A column the table does not name (an expression, a
// table of the tests) takes its type from what the engine declares and,
// failing that, from the value.
#include <QString>
#include <QVariant>
#include <limits>
#include <memory>

namespace oe {

enum class ColumnType { Unknown, Integer, Flag, Number, Text, Date, DateTime, Bytes };

struct ColumnRule {
    QString table;
    QString column;
    ColumnType type = ColumnType::Unknown;
    // The field as the user knows it ("Customer Name").
    QString label;
    // Texts: the most characters; 0 for no limit.
    int maxChars = 0;
    // Numbers: the smallest and largest value the column holds.
    double min = -std::numeric_limits<double>::max();
    double max = std::numeric_limits<double>::max();
};

namespace ColumnTypes {

// Records the type of table.column (any letter case).
void define(const QString& table, const QString& column, ColumnType type);
// Records a column's type with its limits.
void define(const ColumnRule& rule);
// The recorded type; Unknown when none was recorded.
ColumnType of(const QString& table, const QString& column);
// The recorded rule; null when none was recorded.
std::shared_ptr<const ColumnRule> rule(const QString& table, const QString& column);
// Changes whenever define() records something new, so statements that
// looked types up earlier look again.
int generation();

// Why the column cannot hold the value ("Quantity is too large."), or
// empty text when it can. NULL always passes here (whether a column may
// be NULL is the engine's to say); a value of a kind the column does not
// take (a text for a number) is left to the engine.
QString refusal(const ColumnRule& rule, const QVariant& value);

} // namespace ColumnTypes

} // namespace oe
