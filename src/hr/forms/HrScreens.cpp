/*
 * Builds the HR screens: the point item master entry, the write-up list, the single-employee
 * write-up entry, the FMLA hours list and the spec of the point detail report dialog. The list
 * screens fill a Grid from hr:: functions and pass their buttons on to recorded changes or to
 * named actions run through Actions::run. The entry form loads and saves one employee's three
 * write-up levels through hr::LoadWriteUps and hr::SaveWriteUps. Button handlers run inside
 * RunAction.
 */
#include "hr/forms/HrScreens.h"
#include "runtime/forms/Named.h"

#include "app/MainMod.h"
#include "app/forms/Gui.h"
#include "hr/EmployeeReports.h"
#include "reports/ReportFrame.h"
#include "runtime/Actions.h"
#include "runtime/Clock.h"
#include "runtime/Format.h"
#include "runtime/Messages.h"
#include "runtime/SharedProcs.h"
#include "runtime/WaitCursor.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

namespace oe {

namespace {

// Describes the Point Item screen for MasterEntryForm; each field maps a control name to a
// PointItemTable column.
MasterSpec pointItems()
{
    using Kind = MasterField::Kind;
    MasterSpec s;
    s.table = &hr::PointItemTable();
    s.caption = QStringLiteral("Point Item Entry/Edit");
    s.selectCaption = QStringLiteral("Select:");
    s.frameCaption = QString();
    s.idCaption = QStringLiteral("ID");
    s.nameRequired = QStringLiteral("Name is Required.");
    auto field = [](Kind k, const char* control, const char* caption, const char* column) {
        return MasterField{k, control, QString::fromLatin1(caption), QString::fromLatin1(column), 0, nullptr};
    };
    // PersonalDay is the flag the standing tables split on: items with 0 count toward the 365-day
    // total, items with 1 toward personal days.
    s.fields = {
        field(Kind::Text, "txtName", "Name", "Name"),
        field(Kind::Text, "txtDescription", "Description", "Description"),
        field(Kind::Number, "txtPoints", "Points", "Points"),
        field(Kind::Check, "chkPersonalDay", "Personal Day", "PersonalDay"),
        field(Kind::Check, "chkCountsTowardPerfectAttendance", "Counts Against Perfect Attendance",
              "CountsTowardPerfectAttendance"),
        field(Kind::Check, "chkInactive", "InActive", "InActive"),
        field(Kind::Check, "chkFMLA", "FMLA", "FMLA"),
    };
    return s;
}

// Centres every column of a grid, cells and headings, and fits the widths.
void finishList(Grid& g, int dateCol)
{
    for (int c = 0; c < g.Cols(); ++c) {
        g.setColAlignment(c, GridAlign::Center);
        g.setFixedAlignment(c, GridAlign::Center);
    }
    // Only dateCol is typed as a date. Callers pass their Hire Date column: 7 on the write-up
    // list, 4 on the FMLA list.
    g.setColDataType(dateCol, GridDataType::Date);
    g.AutoSize(0, g.Cols() - 1);
    g.setFixedRows(1);
    g.setFixedCols(0);
    // Redraw is switched back on last; each LoadGrid turns it off before filling, so the grid
    // repaints once when done.
    g.setRedraw(true);
}

QString dateCell(const QVariant& v)
{
    const QDate d = toDate(v);
    // An invalid date, such as the null HireDate of an employee without a Hired action, shows as
    // an empty cell.
    return d.isValid() ? Format(d, QStringLiteral("m/d/yyyy")) : QString();
}

// The one row of a list screen's controls: dates or a year, then buttons.
QHBoxLayout* topRow(QWidget* w)
{
    // Constructing the vertical layout on w makes it w's layout; the constructors later fetch it
    // through layout() to add the grid under this row.
    auto* v = new QVBoxLayout(w);
    auto* top = new QHBoxLayout;
    v->addLayout(top);
    return top;
}

} // namespace

// All behaviour comes from MasterEntryForm, driven by the spec.
frmPointItemEntry::frmPointItemEntry(QWidget* parent) : MasterEntryForm(pointItems(), parent) {}

// ---- write-ups

frmEmployeeWriteUps::frmEmployeeWriteUps(QWidget* parent) : Form(parent)
{
    // The grid is made editable so its first three columns can be ticked; ticks() reads them back.
    setWindowTitle(QStringLiteral("Employee Write Ups"));
    QHBoxLayout* top = topRow(this);
    dtStart = named(new DatePicker(this), QStringLiteral("dtStart"));
    dtEnd = named(new DatePicker(this), QStringLiteral("dtEnd"));
    top->addWidget(new QLabel(QStringLiteral("Date:"), this));
    top->addWidget(dtStart);
    top->addWidget(new QLabel(QStringLiteral("to"), this));
    top->addWidget(dtEnd);
    // Refresh reloads for the current dates; Form_Load does not fill the grid.
    top->addWidget(addButton("btnRefresh", QStringLiteral("Refresh"), [this] { RunAction([this] { LoadGrid(); }); }));
    top->addWidget(addButton("btnGenerateWriteUps", QStringLiteral("Write Ups"),
                             [this] { RunAction([this] { btnGenerateWriteUps_Click(); }); }));
    top->addWidget(addButton("btnRemoveWriteUps", QStringLiteral("Remove Write Ups"),
                             [this] { RunAction([this] { btnRemoveWriteUps_Click(); }); }));
    top->addWidget(addButton("btnExit", QStringLiteral("Exit"), [this] { unload(); }));
    top->addStretch();
    vsfgItems = named(new GridView(this), QStringLiteral("vsfgItems"));
    vsfgItems->grid()->setEditable(true);
    // Stretch factor 1 gives the grid the remaining height.
    static_cast<QVBoxLayout*>(layout())->addWidget(vsfgItems, 1);
}

void frmEmployeeWriteUps::Form_Load()
{
    moveFrame(0, 0);
    // Both pickers start at today. LoadDates only resets the pickers, so the grid still waits for
    // Refresh.
    dtStart->setValue(Clock::today());
    dtEnd->setValue(Clock::today());
}

void frmEmployeeWriteUps::LoadDates(const QString& startDate, const QString& endDate)
{
    // reports::DateArg turns dialog-style text such as "6/30/2024" into the pickers' value.
    dtStart->setValue(reports::DateArg(startDate));
    dtEnd->setValue(reports::DateArg(endDate));
}

void frmEmployeeWriteUps::LoadGrid()
{
    Grid& g = *vsfgItems->grid();
    g.setRedraw(false);
    // Setting Rows(0) clears the grid; the heading row is then added as row 0 and fixed.
    g.setRows(0);
    g.setCols(12);
    // Column positions are read back elsewhere: ticks() reads 0–2 as the tick boxes, 3 as the ID
    // and 8 as the points, and finishList types 7 as the hire date.
    g.AddCells(QStringList{"4 Pt Write Up", "8 Pt Write Up", "10 Pt Write Up", "Employee ID", "Employee Name",
                           "Department", "Supervisor", "Hire Date", "Points", "4 Point Write Up", "8 Point Write Up",
                           "10 Point Write Up"});
    g.setFixedRows(1);
    g.setFixedCols(0);
    for (const hr::WriteUpLine& l : hr::WriteUpCandidates(db(), dtStart->Value(), dtEnd->Value())) {
        QStringList cells;
        // l.due holds one flag per level, written as True/False text into the Boolean tick
        // columns.
        for (bool due : l.due)
            cells << (due ? QStringLiteral("True") : QStringLiteral("False"));
        cells << QString::number(l.ID) << l.Name << l.Department << l.Supervisor << dateCell(l.HireDate)
              << CStr(l.TotalPoints);
        // Columns 9–11 show each level's recorded write-up as text built from its date and
        // recorder.
        for (size_t i = 0; i < 3; ++i)
            cells << hr::WriteUpText(l.date[i], l.by[i]);
        g.AddCells(cells);
    }
    for (int c = 0; c < 3; ++c)
        g.setColDataType(c, GridDataType::Boolean);
    finishList(g, 7);
}

std::vector<hr::WriteUpTick> frmEmployeeWriteUps::ticks() const
{
    const Grid& g = *vsfgItems->grid();
    std::vector<hr::WriteUpTick> out;
    // Scanning starts below the heading row. A row with no ticked level is skipped, so only ticked
    // employees reach Record or Remove.
    for (int r = g.FixedRows(); r < g.Rows(); ++r) {
        hr::WriteUpTick t;
        bool any = false;
        for (int c = 0; c < 3; ++c)
            any |= (t.levels[size_t(c)] = g.IsChecked(r, c));
        if (!any)
            continue;
        t.employeeId = g.TextMatrix(r, 3).toLongLong();
        // The total is parsed from the displayed Points text, so it is the figure as of the last
        // LoadGrid, not a fresh one.
        t.total = ToDouble(g.TextMatrix(r, 8));
        out.push_back(t);
    }
    return out;
}

void frmEmployeeWriteUps::btnGenerateWriteUps_Click()
{
    // Recorded first, in one transaction; the letters print after it.
    for (const hr::WriteUpPrint& p : hr::RecordWriteUps(db(), ticks(), MainMod::CurrentUserName))
        Actions::run(QStringLiteral("PrintEmployeeWriteUp"), {QString::number(p.employeeId), p.type, false});
    // The reload shows the newly recorded write-ups in columns 9–11 and clears the ticks.
    LoadGrid();
}

void frmEmployeeWriteUps::btnRemoveWriteUps_Click()
{
    // Only an explicit Yes goes on; any other answer leaves everything unchanged.
    if (MsgBox(QStringLiteral("Are you sure you want to continue? This will remove write ups for all employees/write ups "
                              "selected."),
               MsgButtons::YesNo, MsgIcon::None, QStringLiteral("Confirmation")) != MsgResult::Yes)
        return;
    // Removes exactly the ticked levels of the ticked employees, the same selection Generate would
    // record.
    hr::RemoveWriteUps(db(), ticks());
    LoadGrid();
}

// ---- write-up entry

frmEmployeeWriteUpEntry::frmEmployeeWriteUpEntry(QWidget* parent) : EntryForm(parent)
{
    setWindowTitle(QStringLiteral("Employee Writeup Entry"));
    // simpleLayout supplies the selector and the field grid; the three level rows go under a
    // Points heading in column 3.
    const SimpleLayout l = simpleLayout("cmbItem", QStringLiteral("Select:"), QString());
    cmbItem = l.selector;
    cmbItem->setMinimumWidth(220);
    l.fields->addWidget(new QLabel(QStringLiteral("Points"), l.frame), 0, 3);
    // Builds one row per level, in kWriteUpLevels order. Control names carry the level's number: a
    // level of 4 gives chk4, dt4, txt4 and txtPoints4.
    for (size_t i = 0; i < 3; ++i) {
        const QString n = QString::number(hr::kWriteUpLevels[i]);
        chk[i] = named(new CheckBox(n + QStringLiteral(" Pt Writeup"), l.frame), QStringLiteral("chk") + n);
        dt[i] = named(new DatePicker(l.frame), QStringLiteral("dt") + n);
        txtBy[i] = named(new TextBox(l.frame), QStringLiteral("txt") + n);
        txtPoints[i] = named(new TextBox(l.frame), QStringLiteral("txtPoints") + n);
        // The recorder and points boxes are display-only, yet their text is passed back to
        // SaveWriteUps on save.
        txtBy[i]->setEnabled(false);
        txtPoints[i]->setEnabled(false);
        const int row = int(i) + 1;
        l.fields->addWidget(chk[i], row, 0);
        l.fields->addWidget(dt[i], row, 1);
        l.fields->addWidget(txtBy[i], row, 2);
        l.fields->addWidget(txtPoints[i], row, 3);
    }
    l.fields->addWidget(lblID, 4, 0);
    lblID->hide();
    QPushButton* save = addButton("btnSave", QStringLiteral("Save"), [this] { RunAction([this] { btnSave_Click(); }); });
    QPushButton* exit = addButton("btnExit", QStringLiteral("Exit"), [this] { unload(); });
    setDefaultButton(save);
    placeButtons({save, exit});
    // Picking an employee loads their write-ups and sets the record ID that Save needs.
    connect(cmbItem, &ComboBox::Click, this, [this] { RunAction([this] { LoadEmployeeWriteUps(); }); });
}

void frmEmployeeWriteUpEntry::Form_Load()
{
    moveFrame(0, 0);
    // The wait cursor stays up while the selector fills from the database.
    WaitCursor wait;
    BindSelector();
    for (DatePicker* d : dt)
        d->setValue(Clock::today());
}

void frmEmployeeWriteUpEntry::BindSelector()
{
    cmbItem->Clear();
    // Lists only active employees, ordered by name then ID so equal names keep a stable order;
    // each item carries its employee ID.
    for (const Row& r : db().all(QStringLiteral("SELECT ID, Name FROM LineEmployees WHERE InActive = 0 ORDER BY Name, ID")))
        cmbItem->AddItem(CStr(r.value(1)), r.value(0).toLongLong());
}

void frmEmployeeWriteUpEntry::ClearForm()
{
    // Resets to record ID 0, so a Save before another pick shows the required-employee message.
    cmbItem->setListIndex(-1);
    setRecordID(0);
    for (size_t i = 0; i < 3; ++i) {
        chk[i]->setValue(0);
        dt[i]->setValue(Clock::today());
        txtBy[i]->clear();
        txtPoints[i]->clear();
    }
}

void frmEmployeeWriteUpEntry::LoadEmployeeWriteUps()
{
    // Empty selector text means no employee is picked, so nothing changes.
    if (cmbItem->Text().isEmpty())
        return;
    const qint64 id = cmbItem->SelectedID();
    const auto levels = hr::LoadWriteUps(db(), id);
    // Without write-up data the record ID goes back to 0, so Save refuses; the level controls keep
    // what they held.
    if (!levels) {
        setRecordID(0);
        return;
    }
    setRecordID(id);
    for (size_t i = 0; i < 3; ++i) {
        const hr::WriteUpLevel& l = (*levels)[i];
        chk[i]->setValue(l.recorded ? 1 : 0);
        // An unrecorded level shows today's date, ready for a new entry.
        dt[i]->setValue(l.recorded ? l.date : Clock::today());
        txtBy[i]->setText(l.by);
        txtPoints[i]->setText(l.points);
    }
}

void frmEmployeeWriteUpEntry::btnSave_Click()
{
    // Save needs an employee loaded by a pick; ClearForm and a pick without data both leave record
    // ID 0.
    if (isNewRecord()) {
        MsgBox(QStringLiteral("You must select an employee."), MsgButtons::OK, MsgIcon::None,
               QStringLiteral("Required Fields"));
        return;
    }
    std::array<hr::WriteUpLevel, 3> levels;
    for (size_t i = 0; i < 3; ++i)
        levels[i] = {chk[i]->Value() == 1, dt[i]->Value(), txtBy[i]->text(), txtPoints[i]->text()};
    hr::SaveWriteUps(db(), RecordID(), levels, MainMod::CurrentUserName);
    // After each save the form clears and focus returns to the selector for the next employee.
    ClearForm();
    cmbItem->setFocus();
}

// ---- FMLA

frmEmployeeFMLA::frmEmployeeFMLA(QWidget* parent) : Form(parent)
{
    setWindowTitle(QStringLiteral("Employee FMLA"));
    QHBoxLayout* top = topRow(this);
    txtYear = named(new TextBox(this), QStringLiteral("txtYear"));
    top->addWidget(new QLabel(QStringLiteral("Year:"), this));
    top->addWidget(txtYear);
    top->addWidget(addButton("btnRefresh", QStringLiteral("Refresh"), [this] { RunAction([this] { LoadGrid(); }); }));
    top->addWidget(addButton("btnDetailReport", QStringLiteral("Detail Report"),
                             [this] { RunAction([this] { btnDetailReport_Click(); }); }));
    top->addStretch();
    top->addWidget(addButton("btnExit", QStringLiteral("Exit"), [this] { unload(); }));
    vsfgItems = named(new GridView(this), QStringLiteral("vsfgItems"));
    static_cast<QVBoxLayout*>(layout())->addWidget(vsfgItems, 1);
}

void frmEmployeeFMLA::Form_Load()
{
    moveFrame(0, 0);
    // The year defaults to the current one and the grid loads at once, unlike the write-up list.
    txtYear->setText(QString::number(Clock::today().year()));
    LoadGrid();
}

void frmEmployeeFMLA::LoadGrid()
{
    Grid& g = *vsfgItems->grid();
    g.setRedraw(false);
    g.setRows(0);
    g.setCols(6);
    g.AddCells(QStringList{"Employee ID", "Employee Name", "Department", "Supervisor", "Hire Date", "FMLA Hours"});
    g.setFixedRows(1);
    g.setFixedCols(0);
    // FmlaHours takes the year exactly as typed; each returned line becomes one grid row.
    for (const hr::FmlaLine& l : hr::FmlaHours(db(), txtYear->text()))
        g.AddCells(QStringList{QString::number(l.ID), l.Name, l.Department, l.Supervisor, dateCell(l.HireDate),
                               CStr(l.Hours)});
    finishList(g, 4);
}

void frmEmployeeFMLA::btnDetailReport_Click()
{
    const Grid& g = *vsfgItems->grid();
    // Nothing happens unless the current row is a data row below the heading.
    if (g.Row() < g.FixedRows() || g.Row() >= g.Rows())
        return;
    // Passes the row's employee ID and the year text, in ShowEmployeeFMLAReport's argument order.
    Actions::run(QStringLiteral("ShowEmployeeFMLAReport"), {g.TextMatrix(g.Row(), 0), txtYear->text()});
}

// ---- the point detail report's dialog

DialogSpec EmployeePointDetailDialog()
{
    // Each list starts with an "All" choice; the report reads an ID of "0" as every employee or
    // every department.
    static const ListKind employees{"All", "SELECT ID, Name FROM LineEmployees WHERE InActive = 0 ORDER BY Name"};
    static const ListKind departments{"All", "SELECT ID, Name FROM EmployeeDepartments ORDER BY Name"};
    DialogSpec s;
    s.caption = QStringLiteral("Employee Point Detail Report");
    s.dates = {{QStringLiteral("dtEnd"), QStringLiteral("As Of:")}};
    s.combos = {{QStringLiteral("cmbDepartment"), QStringLiteral("Department"), departments},
                {QStringLiteral("cmbEmployee"), QStringLiteral("Employee"), employees}};
    // Print passes the as-of date, then the employee, then the department, matching
    // ShowEmployeePointDataReport's parameter order even though the combos list department first.
    s.buttons = {{QStringLiteral("btnPrint"), QStringLiteral("Print"), QString(),
                  {{}, QStringLiteral("ShowEmployeePointDataReport"),
                   {DateOf(QStringLiteral("dtEnd")), IdOf(QStringLiteral("cmbEmployee")),
                    IdOf(QStringLiteral("cmbDepartment"))}}}};
    return s;
}

} // namespace oe
