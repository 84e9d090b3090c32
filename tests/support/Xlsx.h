#pragma once
// Writes small .xlsx workbooks for tests with libxlsxwriter: cells by row
// and column counted from 1, as the workbook reader counts them.
#include <QDateTime>
#include <QString>
#include <xlsxwriter.h>

#include <stdexcept>

namespace oe::test {

class XlsxFile {
public:
    // inlineStrings: the workbook is written row by row with its strings
    // inside the cells instead of in the shared string table (rows must
    // then be written in order).
    explicit XlsxFile(const QString& path, bool inlineStrings = false) : path_(path.toUtf8())
    {
        lxw_workbook_options options{};
        options.constant_memory = inlineStrings ? LXW_TRUE : LXW_FALSE;
        wb_ = workbook_new_opt(path_.constData(), &options);
        if (!wb_)
            throw std::runtime_error("cannot create workbook");
        sheet_ = workbook_add_worksheet(wb_, nullptr);
    }
    ~XlsxFile() { close(); }

    // Further sheets come after the first; cells go to the newest sheet.
    void addSheet(const char* name = nullptr) { sheet_ = workbook_add_worksheet(wb_, name); }
    void text(int row, int col, const QString& t)
    {
        worksheet_write_string(sheet_, row - 1, lxw_col_t(col - 1), t.toUtf8().constData(), nullptr);
    }
    void number(int row, int col, double v) { worksheet_write_number(sheet_, row - 1, lxw_col_t(col - 1), v, nullptr); }
    // A date cell: the serial number with a date format.
    void date(int row, int col, const QDateTime& dt, const char* mask = "m/d/yyyy h:mm")
    {
        lxw_format* f = workbook_add_format(wb_);
        format_set_num_format(f, mask);
        lxw_datetime d{dt.date().year(), dt.date().month(), dt.date().day(),
                       dt.time().hour(), dt.time().minute(), double(dt.time().second())};
        worksheet_write_datetime(sheet_, row - 1, lxw_col_t(col - 1), &d, f);
    }
    // A number shown with a number format that is no date.
    void formatted(int row, int col, double v, const char* mask)
    {
        lxw_format* f = workbook_add_format(wb_);
        format_set_num_format(f, mask);
        worksheet_write_number(sheet_, row - 1, lxw_col_t(col - 1), v, f);
    }
    void boolean(int row, int col, bool v) { worksheet_write_boolean(sheet_, row - 1, lxw_col_t(col - 1), v, nullptr); }
    void formulaText(int row, int col, const char* formula, const char* result)
    {
        worksheet_write_formula_str(sheet_, row - 1, lxw_col_t(col - 1), formula, nullptr, result);
    }
    // A row of texts from column 1 on; empty texts leave their cells empty.
    void row(int r, const QStringList& cells)
    {
        for (int c = 0; c < cells.size(); ++c)
            if (!cells[c].isEmpty())
                text(r, c + 1, cells[c]);
    }
    void close()
    {
        if (wb_ && workbook_close(wb_) != LXW_NO_ERROR)
            throw std::runtime_error("cannot write workbook");
        wb_ = nullptr;
    }

private:
    QByteArray path_;
    lxw_workbook* wb_ = nullptr;
    lxw_worksheet* sheet_ = nullptr;
};

} // namespace oe::test
