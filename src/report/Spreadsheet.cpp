#include "report/Spreadsheet.h"

#include "db/Database.h"
#include "db/OnDemand.h"
#include "report/Formula.h"
#include "report/Report.h"

#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <xlsxwriter.h>

namespace oe::report {

namespace {

#define XLSXWRITER_FUNCTIONS(F) F(workbook_new) F(workbook_add_worksheet) F(workbook_add_format) F(workbook_close) \
    F(format_set_bold) F(format_set_num_format) F(worksheet_write_string) F(worksheet_write_number)               \
    F(worksheet_write_boolean) F(worksheet_write_datetime) F(lxw_strerror)
OE_LIBRARY_FUNCTIONS(XlsxWriter, XLSXWRITER_FUNCTIONS)

struct OutColumn {
    QString caption;
    int col = -1;   // column of the rows, or
    int calc = -1;  // position among the detail's formula values
};

std::vector<OutColumn> columnsOf(const Report& r)
{
    const Body& b = r.definition().main;
    const Table& t = r.rows();
    std::vector<std::pair<QString, const Element*>> shown;
    if (!b.listColumns.empty()) {
        // The list's detail row ends the first detail section.
        const auto detail = std::find_if(b.sections.begin(), b.sections.end(),
                                         [](const Section& s) { return s.area == Area::Detail; });
        const size_t first = detail->elements.size() - b.listColumns.size();
        for (size_t i = 0; i < b.listColumns.size(); ++i)
            shown.emplace_back(b.listColumns[i].first, &detail->elements[first + i]);
    } else {
        std::vector<const Element*> fields;
        for (const Section& s : b.sections)
            if (s.area == Area::Detail)
                for (const Element& e : s.elements)
                    if (e.kind == Kind::Field || e.kind == Kind::Calc)
                        fields.push_back(&e);
        std::stable_sort(fields.begin(), fields.end(), [](const Element* x, const Element* y) {
            if (x->rect.top() != y->rect.top())
                return x->rect.top() < y->rect.top();
            return x->rect.left() < y->rect.left();
        });
        for (const Element* e : fields)
            shown.emplace_back(e->kind == Kind::Field ? e->field : e->name.isEmpty() ? e->expr : e->name, e);
    }
    const std::vector<const Element*> calcs = DetailCalcs(b);
    std::vector<OutColumn> out;
    for (const auto& [caption, e] : shown) {
        OutColumn c;
        c.caption = caption;
        if (e->kind == Kind::Calc)
            c.calc = int(std::find(calcs.begin(), calcs.end(), e) - calcs.begin());
        else
            c.col = t.column(e->field);
        out.push_back(c);
    }
    return out;
}

} // namespace

void WriteSpreadsheet(const Report& report, const QString& path)
{
    const std::vector<DetailLine> details = report.detailLines();
    if (!QFileInfo(path).dir().exists())
        throw ReportError(QStringLiteral("The folder of \"%1\" does not exist.").arg(path));
    // libxlsxwriter is opened with the first spreadsheet written, not at start-up.
    const XlsxWriter& api = LoadFunctions<XlsxWriter>(QStringLiteral("libxlsxwriter.so.4"),
                                                      QStringLiteral("Writing a spreadsheet"));
    const QByteArray file = QFile::encodeName(path);
    lxw_workbook* wb = api.workbook_new(file.constData());
    if (!wb)
        throw ReportError(QStringLiteral("The file \"%1\" cannot be written.").arg(path));
    lxw_worksheet* ws = api.workbook_add_worksheet(wb, nullptr);
    lxw_format* bold = api.workbook_add_format(wb);
    api.format_set_bold(bold);
    lxw_format* dateFmt = api.workbook_add_format(wb);
    api.format_set_num_format(dateFmt, "mm/dd/yyyy");
    lxw_format* dateTimeFmt = api.workbook_add_format(wb);
    api.format_set_num_format(dateTimeFmt, "mm/dd/yyyy hh:mm:ss");

    const std::vector<OutColumn> cols = columnsOf(report);
    for (size_t c = 0; c < cols.size(); ++c)
        api.worksheet_write_string(ws, 0, lxw_col_t(c), cols[c].caption.toUtf8().constData(), bold);
    const Table& t = report.rows();
    lxw_row_t row = 1;
    for (const DetailLine& line : details) {
        for (size_t c = 0; c < cols.size(); ++c) {
            const QVariant v = cols[c].col >= 0 ? t.value(line.row, cols[c].col)
                                                : cols[c].calc >= 0 ? line.calc.value(cols[c].calc) : QVariant();
            const lxw_col_t col = lxw_col_t(c);
            if (v.isNull())
                continue;
            if (IsNumber(v)) {
                api.worksheet_write_number(ws, row, col, v.toDouble(), nullptr);
            } else if (v.typeId() == QMetaType::Bool) {
                api.worksheet_write_boolean(ws, row, col, v.toBool(), nullptr);
            } else if (v.typeId() == QMetaType::QDate || v.typeId() == QMetaType::QDateTime) {
                const QDateTime dt = v.typeId() == QMetaType::QDate ? v.toDate().startOfDay() : v.toDateTime();
                lxw_datetime x{dt.date().year(), dt.date().month(), dt.date().day(),
                               dt.time().hour(), dt.time().minute(), double(dt.time().second())};
                const bool hasTime = v.typeId() == QMetaType::QDateTime && dt.time() != QTime(0, 0);
                api.worksheet_write_datetime(ws, row, col, &x, hasTime ? dateTimeFmt : dateFmt);
            } else {
                api.worksheet_write_string(ws, row, col, v.toString().toUtf8().constData(), nullptr);
            }
        }
        ++row;
    }
    const lxw_error err = api.workbook_close(wb);
    if (err != LXW_NO_ERROR)
        throw ReportError(QStringLiteral("The file \"%1\" cannot be written: %2")
                              .arg(path, QString::fromUtf8(api.lxw_strerror(err))));
}

} // namespace oe::report
