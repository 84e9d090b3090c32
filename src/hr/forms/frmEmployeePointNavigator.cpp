/*
 * Builds and drives the Employee Point Tracker. A toolbar holds the date range, the sort choice
 * and the action buttons, and a second row holds report buttons that pass the dates to named
 * actions. A status frame edits one day's point entry, and the main grid is filled by
 * hr::LoadPointGrid together with vsfgSched3, whose row 0 gives each grid column's date. A cell
 * click loads that employee and day into the frame, and Update and Delete write through hr and
 * reload the grid. itemPoints_ stays in step with cmbItem's rows, and lastRow_, lastCol_ and
 * lastRowSel_ carry the last selection between SelChange and the handlers.
 */
#include "hr/forms/frmEmployeePointNavigator.h"
#include "runtime/forms/Named.h"

#include "app/MainMod.h"
#include "app/forms/Gui.h"
#include "hr/forms/HrScreens.h"
#include "reports/ReportFrame.h"
#include "runtime/Actions.h"
#include "runtime/Clock.h"
#include "runtime/Format.h"
#include "runtime/Messages.h"
#include "runtime/WaitCursor.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QScrollBar>
#include <QVBoxLayout>

namespace oe {

frmEmployeePointNavigator::frmEmployeePointNavigator(QWidget* parent) : NavigatorForm(parent)
{
    setWindowTitle(QStringLiteral("Employee Point Tracker"));
    auto* top = new QHBoxLayout;
    dtStart = named(new DatePicker(this), "dtStart");
    dtEnd = named(new DatePicker(this), "dtEnd");
    top->addWidget(dtStart);
    top->addWidget(new QLabel(QStringLiteral("to"), this));
    top->addWidget(dtEnd);
    optDept = named(new OptionButton(QStringLiteral("Sort By Dept"), this), "optDept");
    optName = named(new OptionButton(QStringLiteral("Sort By Name"), this), "optName");
    optPoints = named(new OptionButton(QStringLiteral("Sort By Points"), this), "optPoints");
    top->addWidget(optDept);
    top->addWidget(optName);
    top->addWidget(optPoints);
    // The report buttons take a row of their own, so the screen fits a
    // 1366-pixel-wide screen.
    auto* reportRow = new QHBoxLayout;
    // button adds to whatever layout row points at when it is called, because row is captured by
    // reference; reassigning row further down sends the remaining buttons to the report row.
    QHBoxLayout* row = top;
    auto button = [&](const char* name, const char* caption, std::function<void()> fn) {
        QPushButton* b = addButton(name, QString::fromLatin1(caption), [fn] { RunAction(fn); });
        row->addWidget(b);
        return b;
    };
    button("btnRefresh", "Refresh", [this] { btnRefresh_Click(); });
    button("btnPrint", "Print", [this] { btnPrint_Click(); });
    button("btnClipboard", "Clip Board", [this] { btnClipBoard_Click(); });
    button("btnExit", "Exit", [this] { unload(); });
    button("btnMax", "Max", [this] { btnMax_Click(); });
    top->addStretch();
    row = reportRow;
    // Opens the write-up screen with this screen's range, then fills its grid; LoadDates must come
    // first so LoadGrid works on these dates.
    button("btnEmployeeWriteUpReport", "Write Ups", [this] {
        auto* f = FormRegistry::instance().load<frmEmployeeWriteUps>();
        f->LoadDates(reports::DateText(dtStart->Value()), reports::DateText(dtEnd->Value()));
        f->LoadGrid();
    });
    button("btnEmployeeEvaluationReport", "Evaluations", [this] { Actions::run(QStringLiteral("ShowEmployeeEvaluationReport"), range(true)); });
    // This report does not use range(): it takes only the end date, followed by two fixed "0"
    // arguments.
    button("btnEmployePointDataReport", "Detail By Dept - Rpt", [this] {
        Actions::run(QStringLiteral("ShowEmployeePointDataReport"),
                     {reports::DateText(dtEnd->Value()), QStringLiteral("0"), QStringLiteral("0")});
    });
    button("btnEmployePointDataSummaryReport", "Summary Rpt",
           [this] { Actions::run(QStringLiteral("ShowEmployeePointDataSummaryReport"), range(false)); });
    button("bntPerfectAttendanceReport", "Perfect Att. Rpt",
           [this] { Actions::run(QStringLiteral("ShowEmployeePerfectAttendanceReport"), range(true)); });
    button("btnEmpFileReport", "Emp. File Report", [this] { Actions::run(QStringLiteral("ShowEmployeePointsFileReport"), range(true)); });
    reportRow->addStretch();

    chkShowInActives = named(new CheckBox(QStringLiteral("Show InActives"), this), "chkShowInActives");
    auto* frame = new QGroupBox(QStringLiteral("Status"), this);
    auto* g = new QGridLayout(frame);
    txtEmployee = named(new TextBox(frame), "txtEmployee");
    txtEmployee->setReadOnly(true);
    txtDate = named(new TextBox(frame), "txtDate");
    txtDate->setReadOnly(true);
    cmbItem = named(new IdCombo(frame), "cmbItem");
    txtPoints = named(new TextBox(frame), "txtPoints");
    txtNotes = named(new TextBox(frame), "txtNotes");
    // The employee's key and the entry's key sit in hidden boxes; txtID stays empty for a day that
    // has no saved entry.
    txtEmployeeID = named(new TextBox(frame), "txtEmployeeID");
    txtEmployeeID->hide();
    txtID = named(new TextBox(frame), "txtID");
    txtID->hide();
    g->addWidget(new QLabel(QStringLiteral("Employee:"), frame), 0, 0);
    g->addWidget(txtEmployee, 0, 1);
    g->addWidget(new QLabel(QStringLiteral("Item:"), frame), 0, 2);
    g->addWidget(cmbItem, 0, 3);
    g->addWidget(new QLabel(QStringLiteral("Points:"), frame), 0, 4);
    g->addWidget(txtPoints, 0, 5);
    QPushButton* update = addButton("btnUpdate", QStringLiteral("Update"), [this] { RunAction([this] { btnUpdate_Click(); }); });
    QPushButton* del = addButton("btnDelete", QStringLiteral("Delete"), [this] { RunAction([this] { btnDelete_Click(); }); });
    g->addWidget(update, 0, 6);
    g->addWidget(del, 0, 7);
    g->addWidget(new QLabel(QStringLiteral("Date:"), frame), 1, 0);
    g->addWidget(txtDate, 1, 1);
    g->addWidget(new QLabel(QStringLiteral("Notes:"), frame), 1, 2);
    g->addWidget(txtNotes, 1, 3, 1, 3);

    auto* middle = new QHBoxLayout;
    middle->addWidget(chkShowInActives);
    middle->addWidget(frame, 1);
    auto* notes = new QVBoxLayout;
    for (const char* text : {"* Write Ups Report - pulls employees that received a point in the selected date range and "
                             "have 4, 8 or 10 points total.",
                             "* Evaluations Report - pulls all employees reaching 30, 60, 90 or 365 days in selected date "
                             "range."}) {
        auto* note = new QLabel(QString::fromLatin1(text), this);
        note->setWordWrap(true);
        notes->addWidget(note);
    }
    middle->addLayout(notes, 1);

    vsfgSched = named(new GridView(this), "vsfgSched");
    setMainGrid(vsfgSched);
    auto* v = new QVBoxLayout(this);
    v->addLayout(top);
    v->addLayout(reportRow);
    v->addLayout(middle);
    v->addWidget(vsfgSched, 1);

    // Department is the default sort, and LoadPointGrid also falls back to it when neither Name
    // nor Points is set.
    optDept->setValue(true);
    connect(chkShowInActives, &CheckBox::Click, this, [this] { RunAction([this] { LoadPointGrid(); }); });
    connect(cmbItem, &ComboBox::Click, this, [this] { RunAction([this] { cmbItem_Click(); }); });
    connect(vsfgSched, &GridView::Click, this, [this] { RunAction([this] { vsfgSched_Click(); }); });
    connect(vsfgSched->grid(), &Grid::SelChange, this, [this] { vsfgSched_SelChange(); });
}

void frmEmployeePointNavigator::Form_Load()
{
    placeNavigator(18375);
    // The lists are bound before the first load so cmbItem and itemPoints_ are ready when a cell
    // is clicked. The range defaults to the seven days before today through today.
    BindItemLists();
    dtStart->setValue(Clock::today().addDays(-7));
    dtEnd->setValue(Clock::today());
    LoadPointGrid();
}

void frmEmployeePointNavigator::BindItemLists()
{
    // The combo and itemPoints_ are cleared and refilled together, so list index i always matches
    // itemPoints_[i]. Only active items are listed, ordered by name and then ID.
    cmbItem->Clear();
    itemPoints_.clear();
    for (const Row& r : db().all(QStringLiteral("SELECT ID, Name, Points FROM PointItems WHERE InActive = 0 ORDER BY Name, ID"))) {
        cmbItem->AddItem(CStr(r.value(1)), r.value(0).toLongLong());
        itemPoints_.push_back(r.value(2).toDouble());
    }
}

void frmEmployeePointNavigator::LoadPointGrid()
{
    WaitCursor wait;
    hr::PointGridQuery q;
    q.start = dtStart->Value();
    q.end = dtEnd->Value();
    // Name wins over Points, and Department is chosen when neither option is set.
    q.sort = optName->Value() ? hr::PointSort::Name : optPoints->Value() ? hr::PointSort::Points : hr::PointSort::Department;
    q.showInActives = chkShowInActives->Value() == 1;
    // vsfgSched3 receives the companion rows that vsfgSched_Click later reads the day dates from.
    hr::LoadPointGrid(db(), q, *vsfgSched->grid(), vsfgSched3);
    // The remembered cell belonged to the old rows, so it is forgotten after every reload.
    lastRow_ = lastCol_ = lastRowSel_ = -1;
}

void frmEmployeePointNavigator::btnPrint_Click()
{
    GridView::PrintSetup s;
    s.landscape = true;
    s.showDialog = true;
    // 360 twips is a quarter inch, at 1440 twips per inch.
    s.marginTwips = 360;
    vsfgSched->PrintGrid(s);
}

void frmEmployeePointNavigator::btnMax_Click()
{
    QMdiArea* area = FormRegistry::instance().area();
    // Nothing happens outside an MDI area, or when the form has no frame window.
    if (!area || !frame())
        return;
    // The frame is placed at the area's top-left corner at 99% of its width and 90% of its height;
    // an area of 1000 by 800 gives 990 by 720.
    frame()->setGeometry(0, 0, int(area->width() * 0.99), int(area->height() * 0.9));
}

QVariantList frmEmployeePointNavigator::range(bool withStart) const
{
    QVariantList args;
    // withStart true gives [start, end]; false gives [end] alone. Each date is formatted by
    // reports::DateText.
    if (withStart)
        args << reports::DateText(dtStart->Value());
    args << reports::DateText(dtEnd->Value());
    return args;
}

void frmEmployeePointNavigator::ClearEntry()
{
    txtEmployee->clear();
    txtEmployeeID->clear();
    txtDate->clear();
    cmbItem->setListIndex(-1);
    txtNotes->clear();
    txtPoints->clear();
    txtID->clear();
}

void frmEmployeePointNavigator::vsfgSched_Click()
{
    const Grid& g = *vsfgSched->grid();
    const int r = g.RowSel(), c = g.ColSel();
    // The frame is emptied first, so a click on the header or outside the rows leaves it blank
    // rather than showing the previous entry.
    ClearEntry();
    if (r < g.FixedRows() || r >= g.Rows())
        return;
    // Column 2 holds the employee's name and column 0 the employee's key. The date comes from the
    // companion grid's first row at the same column; a column that is not a day gives an empty
    // date, which stops the load.
    txtEmployee->setText(g.TextMatrix(r, 2));
    txtEmployeeID->setText(g.TextMatrix(r, 0));
    txtDate->setText(vsfgSched3.Rows() > 0 ? vsfgSched3.TextMatrix(0, c) : QString());
    if (txtDate->text().isEmpty())
        return;
    const QDate day = reports::DateArg(txtDate->text());
    // With no entry that day, the frame keeps the employee and the date but shows no item, and
    // txtID stays empty, ready for a new entry.
    const auto e = hr::EntryOn(db(), txtEmployeeID->text().toLongLong(), day);
    if (!e)
        return;
    txtID->setText(QString::number(e->ID));
    // An item that is not in the active list leaves the combo with no selection, rather than
    // showing another item.
    if (!cmbItem->SelectID(e->PointItemID))
        cmbItem->setListIndex(-1);
    txtNotes->setText(CStr(e->Notes));
    txtPoints->setText(CStr(e->Points));
}

void frmEmployeePointNavigator::cmbItem_Click()
{
    // With no item selected, the points are left untouched.
    const int i = cmbItem->ListIndex();
    if (i < 0)
        return;
    // The item's default points come from itemPoints_ at the same index as the combo row.
    txtPoints->setText(CStr(itemPoints_.at(size_t(i))));
    // For the item named PA, the points are replaced by hr::PaCredit of the row's total, read
    // kTotalFromRight columns in from the right edge. The row is the remembered one when it is a
    // data row, otherwise the grid's current row. A row out of range passes an empty string.
    if (cmbItem->Text() == QLatin1String("PA")) {
        const Grid& g = *vsfgSched->grid();
        const int row = lastRow_ >= g.FixedRows() ? lastRow_ : g.Row();
        txtPoints->setText(hr::PaCredit(row >= 0 && row < g.Rows() ? g.TextMatrix(row, g.Cols() - hr::kTotalFromRight)
                                                                   : QString()));
    }
}

void frmEmployeePointNavigator::btnUpdate_Click()
{
    WaitCursor wait;
    // Item, employee and date are all required; if any of them is empty, the save stops with a
    // message.
    if (cmbItem->Text().isEmpty() || txtEmployeeID->text().isEmpty() || txtDate->text().isEmpty()) {
        MsgBox(QStringLiteral("You must select an Item, Employee, and Date before saving."), MsgButtons::OK, MsgIcon::None,
               QStringLiteral("Required Information"));
        return;
    }
    hr::PointEntry e;
    e.ID = txtID->text().toLongLong();
    e.EmployeeID = txtEmployeeID->text().toLongLong();
    e.PointItemID = cmbItem->SelectedID();
    e.PointDate = reports::DateArg(txtDate->text());
    e.Notes = txtNotes->text();
    // Points are passed as the typed text, with the current user and time. The returned key is
    // written back, so a second Update changes the same entry instead of adding another.
    const qint64 id = hr::SavePointEntry(db(), e, txtPoints->text(), MainMod::CurrentUserName, Clock::now());
    txtID->setText(QString::number(id));
    // The view comes back where it was.
    Grid& g = *vsfgSched->grid();
    // The scroll position, the current cell and the remembered selection are captured before the
    // reload, because LoadPointGrid rebuilds the rows and resets the last-cell fields to -1.
    const int topRow = g.TopRow(), row = g.Row(), col = g.Col();
    const int left = vsfgSched->horizontalScrollBar()->value();
    const int keepRow = lastRow_, keepCol = lastCol_, keepSel = lastRowSel_;
    LoadPointGrid();
    // The top row is clamped in case the reload returned fewer rows. The current cell is restored
    // only if it still lies inside the grid.
    g.setTopRow(std::min(topRow, g.Rows() - 1));
    vsfgSched->horizontalScrollBar()->setValue(left);
    if (row >= 0 && row < g.Rows() && col >= 0 && col < g.Cols())
        g.setRowCol(row, col);
    // Restoring the remembered selection keeps the PA credit and later updates pointed at the same
    // employee row.
    lastRow_ = keepRow;
    lastCol_ = keepCol;
    lastRowSel_ = keepSel;
}

void frmEmployeePointNavigator::btnDelete_Click()
{
    if (MsgBox(QStringLiteral("Are you sure you want permanently remove this item?"), MsgButtons::YesNo, MsgIcon::None,
               QStringLiteral("Delete Confirmation")) != MsgResult::Yes)
        return;
    // With no saved entry, nothing is deleted, but the frame is still cleared and the grid
    // reloaded.
    if (!txtID->text().isEmpty())
        hr::DeletePointEntry(db(), txtID->text().toLongLong());
    ClearEntry();
    LoadPointGrid();
}

void frmEmployeePointNavigator::vsfgSched_SelChange()
{
    Grid& g = *vsfgSched->grid();
    // The current cell is recorded before the early return, so the handlers see it even when the
    // grid is empty.
    lastRow_ = g.Row();
    lastCol_ = g.Col();
    lastRowSel_ = g.RowSel();
    if (g.Rows() == 0)
        return;
    // Columns 0 to 2 of every row are first repainted in the colour of the top-left header cell,
    // which erases the previous marker. Then the rows between Row and RowSel are painted yellow; a
    // selection from row 5 up to row 3 marks rows 3 to 5. With fewer than three columns, min()
    // keeps the range in bounds.
    const VbColor header = g.CellBackColor(0, 0);
    g.setCellBackColor(0, 0, g.Rows() - 1, std::min(2, g.Cols() - 1), header);
    const int lo = std::min(g.Row(), g.RowSel()), hi = std::max(g.Row(), g.RowSel());
    // The marker is skipped when the selection reaches into the fixed rows.
    if (lo >= g.FixedRows() && hi < g.Rows())
        g.setCellBackColor(lo, 0, hi, std::min(2, g.Cols() - 1), hr::kYellow);
}

} // namespace oe
