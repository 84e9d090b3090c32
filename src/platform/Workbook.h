#pragma once
// Reads the first sheet of an .xlsx workbook: the cells of the sheet at
// position 1 with their values, strings (shared and inline), numbers,
// dates (numbers whose cell format is a date format), truth values and
// error values. The workbook is read once, into memory; the file is never
// written. A part of the package that inflates past 64 MB is refused, as is
// a damaged package.

#include <QDateTime>
#include <QHash>
#include <QString>
#include <QVariant>

namespace oe {

struct WorkbookCell {
    enum class Kind { Empty, Text, Number, Date, Boolean, Error };
    Kind kind = Kind::Empty;
    QString text;       // Text and Error: the text; otherwise empty
    double number = 0;  // Number, Date (the serial) and Boolean (0 or 1)
    QDateTime date;     // Date: the date and time the serial stands for

    bool isEmpty() const { return kind == Kind::Empty; }
    // The value as text, as a spreadsheet program hands it over: a number
    // in its usual text form ("12", "12.5"), a date as the general date
    // ("3/1/2025 10:15:00 AM", the date alone at midnight), "True" or
    // "False", an empty cell as empty text.
    QString toText() const;
};

class Workbook {
public:
    // Reads the workbook's first sheet. Throws Failure, with a text for the
    // user, when the file cannot be read or is no .xlsx workbook.
    static Workbook open(const QString& path);

    // The cell at row and column, both counted from 1; an empty cell when
    // the sheet holds nothing there.
    WorkbookCell cell(int row, int col) const;
    QString text(int row, int col) const { return cell(row, col).toText(); }
    // The highest row holding a cell (0 for an empty sheet).
    int lastRow() const { return lastRow_; }

    // An Excel date serial (days since 30 December 1899, the fraction the
    // time of day; with the 1904 system days since 1 January 1904) as a
    // date and time, rounded to the second.
    static QDateTime serialToDateTime(double serial, bool system1904 = false);

private:
    QHash<quint64, WorkbookCell> cells_;
    int lastRow_ = 0;
    static quint64 key(int row, int col) { return (quint64(quint32(row)) << 32) | quint32(col); }
};

} // namespace oe
