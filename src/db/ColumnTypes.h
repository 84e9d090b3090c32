#pragma once
// The logical type of each stored column, which decides the C++ value a
// result column comes back as, the same on both engines: integers as
// qint64, flags as bool, money, costs, quantities and reals as double,
// dates as QDate, date-times as QDateTime (the workstation's wall clock),
// texts as QString, pictures as QByteArray and NULL as a null QVariant.
//
// The schema fills the table at start; the database layer cannot know the
// catalogue itself. A column the table does not name (an expression, a
// table of the tests) takes its type from what the engine declares and,
// failing that, from the value.
#include <QString>

namespace oe {

enum class ColumnType { Unknown, Integer, Flag, Number, Text, Date, DateTime, Bytes };

namespace ColumnTypes {

// Records the type of table.column (any letter case).
void define(const QString& table, const QString& column, ColumnType type);
// The recorded type; Unknown when none was recorded.
ColumnType of(const QString& table, const QString& column);
// Changes whenever define() records something new, so statements that
// looked types up earlier look again.
int generation();

} // namespace ColumnTypes

} // namespace oe
