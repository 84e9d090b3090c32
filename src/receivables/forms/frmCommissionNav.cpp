/*
 * Builds the sales commission navigator and fills its grid from CommissionNavFeed. The constructor
 * lays out the filters, the buttons and vsfgItems. Form_Load fills the rep list and sets both
 * dates to today. btnOK_Click, which UpdateGrids also runs, turns the controls into a
 * CommissionNavFilter and fills the grid from the feed at the screen's rate. Opening a row hands
 * its Order column value to frmOrderEntry::ShowOrder.
 */
#include "receivables/forms/frmCommissionNav.h"

#include "app/MainMod.h"
#include "app/SignIn.h"
#include "app/forms/Gui.h"
#include "orders/forms/OrderEntryForm.h"
#include "receivables/CommissionNav.h"
#include "runtime/Clock.h"
#include "runtime/Format.h"
#include "runtime/GridRebuild.h"
#include "runtime/Money.h"
#include "runtime/SharedProcs.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

namespace oe {

frmCommissionNav::frmCommissionNav(QWidget* parent) : NavigatorForm(parent)
{
    setWindowTitle(QStringLiteral("Sales Commission Navigator"));
    auto* top = new QVBoxLayout(this);
    auto* g = new QGridLayout;
    cmbSalesRep = new IdCombo(this);
    cmbSalesRep->setObjectName(QStringLiteral("cmbSalesRep"));
    cmbSalesRep->setMinimumWidth(200);
    dtStart = new DatePicker(this);
    dtStart->setObjectName(QStringLiteral("dtStart"));
    dtEnd = new DatePicker(this);
    dtEnd->setObjectName(QStringLiteral("dtEnd"));
    optAccrual = new OptionButton(QStringLiteral("Accrual Basis"), this);
    optAccrual->setObjectName(QStringLiteral("optAccrual"));
    optCash = new OptionButton(QStringLiteral("Cash Basis"), this);
    optCash->setObjectName(QStringLiteral("optCash"));
    // Accrual is the default; btnOK_Click reads only optCash, so any state but Cash counts as
    // Accrual.
    optAccrual->setChecked(true);
    txtRate = new TextBox(this);
    txtRate->setObjectName(QStringLiteral("txtRate"));
    // The rate starts as the text 0.05 and is read as a number only when Refresh runs.
    txtRate->setText(QStringLiteral("0.05"));
    txtRate->setSelectAllOnFocus(true);
    g->addWidget(new QLabel(QStringLiteral("Sales Rep"), this), 0, 0);
    g->addWidget(cmbSalesRep, 0, 1);
    g->addWidget(new QLabel(QStringLiteral("Begin Date"), this), 1, 0);
    g->addWidget(dtStart, 1, 1);
    g->addWidget(new QLabel(QStringLiteral("End Date"), this), 2, 0);
    g->addWidget(dtEnd, 2, 1);
    g->addWidget(optAccrual, 0, 2);
    g->addWidget(optCash, 1, 2);
    g->addWidget(new QLabel(QStringLiteral("Rate"), this), 2, 2);
    g->addWidget(txtRate, 2, 3);
    // Refresh runs under RunAction; Clip Board and Exit call their handlers directly.
    btnOK = addButton("btnOK", QStringLiteral("Refresh"), [this] { RunAction([this] { btnOK_Click(); }); });
    btnClipboard = addButton("btnClipboard", QStringLiteral("Clip Board"), [this] { btnClipBoard_Click(); });
    btnCancel = addButton("btnCancel", QStringLiteral("Exit"), [this] { unload(); });
    auto* buttons = new QVBoxLayout;
    for (QPushButton* b : {btnOK, btnClipboard, btnCancel})
        buttons->addWidget(b);
    // The three buttons stack in column 4 and span all three filter rows.
    g->addLayout(buttons, 0, 4, 3, 1);
    top->addLayout(g);
    vsfgItems = new GridView(this);
    vsfgItems->setObjectName(QStringLiteral("vsfgItems"));
    vsfgItems->setMinimumSize(900, 400);
    // Stretch 1 gives the grid the window's spare height.
    top->addWidget(vsfgItems, 1);
    setMainGrid(vsfgItems);
    // The id handed to the handler is taken from the row's Order column.
    onOpenRow(vsfgItems, receivables::CommissionNavCol::Order, [this](qint64 id) { RunAction([this, id] { openOrder(id); }); });
}

void frmCommissionNav::Form_Load()
{
    moveFrame(0, 0);
    cmbSalesRep->Clear();
    // The first entry carries ID 0, and that is the salesRepId btnOK_Click passes when it is
    // chosen.
    cmbSalesRep->AddItem(QStringLiteral("**All Sales Reps**"), 0);
    // User is quoted because it is a reserved word in SQL; only users with SalesRep = 1 are
    // listed, by name.
    for (const Row& r : db().all(QStringLiteral("SELECT Name, ID FROM \"User\" WHERE SalesRep = 1 ORDER BY Name")))
        cmbSalesRep->AddItem(r.value(0).toString(), r.value(1).toLongLong());
    cmbSalesRep->setListIndex(0);
    // Start and end both default to today, so the first refresh covers a single day.
    dtStart->setValue(Clock::today());
    dtEnd->setValue(Clock::today());
    clearGrid(*vsfgItems->grid());
}

void frmCommissionNav::btnOK_Click()
{
    receivables::CommissionNavFilter f;
    f.salesRepId = cmbSalesRep->SelectedID();
    f.start = dtStart->Value();
    f.end = dtEnd->Value();
    f.basis = optCash->Value() ? receivables::CommissionBasis::Cash : receivables::CommissionBasis::Accrual;
    // The wait cursor lasts until the fill below returns.
    WaitCursor wait;
    // A rate box that holds no number counts as a rate of 0.
    fill(vsfgItems, receivables::CommissionNavFeed(db(), f, ToDouble(txtRate->text())));
}

void frmCommissionNav::openOrder(qint64 orderId)
{
    frmOrderEntry::ShowOrder(db(), orderId);
}

} // namespace oe
