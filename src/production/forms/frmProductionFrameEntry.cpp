/*
 * Frame entry over a range of schedule dates. Form_Load reads the frame employees once, then
 * LoadFrameSchedule fills the grid, takes the frame lines from it and rebuilds one employee list
 * per line on the Employees tab. crews() reads the marks back as line ID to employee IDs, and Save
 * passes them with the grid, production date and user name to SaveFrameEntries before reloading.
 * lines_, the lists and each list's rows stay matched by index with lines_ and employees_.
 */
#include "production/forms/frmProductionFrameEntry.h"
#include "runtime/forms/Named.h"

#include "app/MainMod.h"
#include "app/forms/Gui.h"
#include "runtime/Clock.h"
#include "runtime/Format.h"
#include "runtime/Messages.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QMdiSubWindow>
#include <QScrollArea>
#include <QVBoxLayout>
#include <set>

namespace oe {

namespace {
// Employee lists side by side, this many to a row of the tab.
constexpr int kSlotsPerRow = 6;
} // namespace

frmProductionFrameEntry::frmProductionFrameEntry(QWidget* parent) : Form(parent)
{
    setWindowTitle(QStringLiteral("Production - Frame Entry"));
    auto* outer = new QVBoxLayout(this);
    auto* top = new QHBoxLayout;
    dtStart = named(new DatePicker(this), QStringLiteral("dtStart"));
    dtEnd = named(new DatePicker(this), QStringLiteral("dtEnd"));
    dtFrameDate = named(new DatePicker(this), QStringLiteral("dtFrameDate"));
    chkUnRun = named(new CheckBox(QStringLiteral("Only Show Open Items"), this), QStringLiteral("chkUnRun"));
    // The form opens on open items only; each refresh passes this box to the loader as a flag.
    chkUnRun->setValue(1);
    btnRefreshSched = addButton("btnRefreshSched", QStringLiteral("Refresh"),
                                [this] { RunAction([this] { btnRefreshSched_Click(); }); });
    btnSave = addButton("btnSave", QStringLiteral("Save"), [this] { RunAction([this] { btnSave_Click(); }); });
    btnExit = addButton("btnExit", QStringLiteral("Exit"), [this] { unload(); });
    txtTotal = named(new TextBox(this), QStringLiteral("txtTotal"));
    txtTotal->setReadOnly(true);
    top->addWidget(new QLabel(QStringLiteral("Sched Date"), this));
    top->addWidget(dtStart);
    top->addWidget(new QLabel(QStringLiteral("to"), this));
    top->addWidget(dtEnd);
    top->addWidget(btnRefreshSched);
    top->addWidget(new QLabel(QStringLiteral("Prod Date"), this));
    top->addWidget(dtFrameDate);
    top->addWidget(chkUnRun);
    top->addWidget(btnSave);
    top->addWidget(btnExit);
    top->addWidget(new QLabel(QStringLiteral("Total:"), this));
    top->addWidget(txtTotal);
    top->addStretch();
    outer->addLayout(top);

    SSTab1 = named(new QTabWidget(this), QStringLiteral("SSTab1"));
    vsfgFrameSched = named(new GridView(this), QStringLiteral("vsfgFrameSched"));
    SSTab1->addTab(vsfgFrameSched, QStringLiteral("Production"));
    auto* employeesTab = new QWidget(this);
    auto* tabLayout = new QVBoxLayout(employeesTab);
    auto* scroll = new QScrollArea(employeesTab);
    scroll->setWidgetResizable(true);
    // slots_ is the scroll area's content widget; showCrews places its labels and lists through
    // slotLayout_.
    slots_ = new QWidget(scroll);
    slotLayout_ = new QGridLayout(slots_);
    scroll->setWidget(slots_);
    tabLayout->addWidget(scroll, 1);
    btnReload = addButton("btnReload", QStringLiteral("Reload Employees"),
                          [this] { RunAction([this] { btnReload_Click(); }); });
    tabLayout->addWidget(btnReload, 0, Qt::AlignLeft);
    SSTab1->addTab(employeesTab, QStringLiteral("Employees"));
    outer->addWidget(SSTab1, 1);

    Grid* g = vsfgFrameSched->grid();
    connect(g, &Grid::BeforeEdit, this, [g](int row, int col, bool& cancel) { cancel = !FrameCellEditable(*g, row, col); });
    connect(g, &Grid::AfterEdit, this, [this, g](int row, int col) {
        const auto edit = FrameAfterEdit(*g, row, col);
        if (!edit)
            return;
        // A refused edit still falls through to the total update below, so the box always shows
        // the grand total FrameAfterEdit returned.
        if (edit->refused)
            MsgBox(QStringLiteral("There are not enough frames on hand to enter this value."), MsgButtons::OK,
                   MsgIcon::None, QStringLiteral("Not Enough On Hand"));
        txtTotal->setText(QString::number(edit->grandTotal));
    });
}

void frmProductionFrameEntry::Form_Load()
{
    moveFrame(0, 0);
    if (QMdiSubWindow* w = frame())
        w->resize(TwipsToPixels(13065), TwipsToPixels(9930));
    const QDate today = Clock::today();
    dtStart->setValue(today);
    dtEnd->setValue(today);
    dtFrameDate->setValue(today);
    // employees_ must be loaded before the first schedule load, since showCrews fills every list
    // from it.
    employees_ = oe::LoadFrameEmployees(db());
    LoadFrameSchedule();
}

FrameCrews frmProductionFrameEntry::crews() const
{
    FrameCrews out;
    // The loop stops at the shorter of lines_ and the lists. List row k stands for employees_[k]
    // because showCrews added the names in that order.
    for (std::size_t i = 0; i < lines_.size() && i < lstEmployee.size(); ++i) {
        std::vector<qint64>& crew = out[lines_[i].id];
        for (int k = 0; k < lstEmployee[i]->ListCount() && k < int(employees_.size()); ++k)
            if (lstEmployee[i]->Selected(k))
                crew.push_back(employees_[std::size_t(k)].id);
    }
    return out;
}

void frmProductionFrameEntry::showCrews(const FrameCrews& crews)
{
    // The old labels and lists are deleted before new ones are built; the vectors are cleared
    // right after so they hold no deleted pointers.
    for (QLabel* l : lblTableName)
        delete l;
    for (ListBox* l : lstEmployee)
        delete l;
    lblTableName.clear();
    lstEmployee.clear();
    for (std::size_t i = 0; i < lines_.size(); ++i) {
        const QString n = QString::number(i);
        auto* label = named(new QLabel(lines_[i].name, slots_), QStringLiteral("lblTableName_") + n);
        auto* list = named(new ListBox(slots_), QStringLiteral("lstEmployee_") + n);
        list->setMultiSelect(true);
        const auto crew = crews.find(lines_[i].id);
        // A line missing from the crews gets an empty set, so its list starts with no one marked.
        const std::set<qint64> chosen = crew == crews.end() ? std::set<qint64>()
                                                            : std::set<qint64>(crew->second.begin(), crew->second.end());
        for (std::size_t k = 0; k < employees_.size(); ++k) {
            list->AddItem(employees_[k].name);
            if (chosen.count(employees_[k].id))
                list->setSelected(int(k), true);
        }
        // Each line takes two layout rows, label above list, with six lines to a row. For example,
        // index 7 goes to rows 2 and 3 in column 1.
        const int row = int(i) / kSlotsPerRow * 2, col = int(i) % kSlotsPerRow;
        slotLayout_->addWidget(label, row, col);
        slotLayout_->addWidget(list, row + 1, col);
        lblTableName.push_back(label);
        lstEmployee.push_back(list);
    }
}

void frmProductionFrameEntry::LoadFrameSchedule()
{
    // Each line keeps the crew chosen for it, whatever place the lines
    // shown now give it.
    const FrameCrews chosen = crews();
    Grid* g = vsfgFrameSched->grid();
    oe::LoadFrameSchedule(db(), *g, dtStart->Value(), dtEnd->Value(), chkUnRun->Value() == 1);
    txtTotal->setText(QString());
    // The lines come from the reloaded grid, so the slots always match the columns just shown.
    lines_ = FrameLinesOf(*g);
    showCrews(RebuildFrameCrews(lines_, employees_, chosen));
}

void frmProductionFrameEntry::LoadFrameEmployees()
{
    employees_ = oe::LoadFrameEmployees(db());
    // Unlike LoadFrameSchedule, this passes no current crews to RebuildFrameCrews, so the marks
    // come only from what it derives from the lines and employees.
    showCrews(RebuildFrameCrews(lines_, employees_));
}

void frmProductionFrameEntry::btnRefreshSched_Click()
{
    WaitCursor wait;
    LoadFrameSchedule();
}

void frmProductionFrameEntry::btnReload_Click()
{
    WaitCursor wait;
    LoadFrameEmployees();
}

void frmProductionFrameEntry::btnSave_Click()
{
    // The crews are read before the reload, and the reload itself keeps each line's crew through
    // LoadFrameSchedule.
    SaveFrameEntries(db(), *vsfgFrameSched->grid(), dtFrameDate->Value(), MainMod::CurrentUserName, crews());
    LoadFrameSchedule();
}

} // namespace oe
