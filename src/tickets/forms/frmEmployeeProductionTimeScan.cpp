/*
 * Builds the piece-rate pay screen: date, department, employee, scan box and running totals on the
 * left, and a manual ticket group on the right. A scanned code goes to ScanPayTicket with the
 * chosen employee and date, and the outcome kind decides whether the totals grow, a take-back is
 * offered or a message shows. A manual ticket is gathered into a ManualPayLine for
 * SaveManualPayLine; only a save adds to the totals and clears the group. txtCount and txtDollars
 * hold the running tally, and both clear whenever the employee or the date changes.
 */
#include "tickets/forms/frmEmployeeProductionTimeScan.h"

#include "app/MainMod.h"
#include "app/forms/Gui.h"
#include "production/Lines.h"
#include "runtime/Clock.h"
#include "runtime/Messages.h"
#include "stock/forms/ScanBox.h"
#include "tickets/PayTickets.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>

namespace oe {

namespace {
// Sets the object name and returns the same widget, so creating, naming and assigning fit in one
// expression.
template <class W> W* named(W* w, const char* name)
{
    w->setObjectName(QString::fromLatin1(name));
    return w;
}
// Shows the message with an OK button only.
void tell(const PayMessage& m)
{
    MsgBox(m.text, MsgButtons::OK, MsgIcon::None, m.title);
}
} // namespace

frmEmployeeProductionTimeScan::frmEmployeeProductionTimeScan(QWidget* parent) : Form(parent)
{
    setWindowTitle(QStringLiteral("Employee Production Time Scan"));
    auto* top = new QHBoxLayout(this);
    auto* left = new QGridLayout;
    top->addLayout(left);
    dtDate = named(new DatePicker(this), "dtDate");
    cmbDepartment = named(new ComboBox(this), "cmbDepartment");
    cmbEmployee = named(new IdCombo(this), "cmbEmployee");
    chkShowInActives = named(new CheckBox(QStringLiteral("Show Inactives"), this), "chkShowInActives");
    txtScan = named(new TextBox(this), "txtScan");
    txtCount = named(new TextBox(this), "txtCount");
    txtDollars = named(new TextBox(this), "txtDollars");
    // Count and total are disabled because only the code writes them.
    txtCount->setEnabled(false);
    txtDollars->setEnabled(false);
    int row = 0;
    // Six label and widget pairs fill rows 0 to 5, the check box takes row 6, and the stretch on
    // row 7 pushes the column to the top.
    for (auto [caption, w] : std::initializer_list<std::pair<const char*, QWidget*>>{
             {"Date:", dtDate}, {"Dept:", cmbDepartment}, {"Employee:", cmbEmployee}, {"Scan BC:", txtScan},
             {"Count:", txtCount}, {"Total $:", txtDollars}}) {
        left->addWidget(new QLabel(QString::fromLatin1(caption), this), row, 0);
        left->addWidget(w, row++, 1);
    }
    left->addWidget(chkShowInActives, row++, 1);
    left->setRowStretch(row, 1);

    Frame1 = named(new QGroupBox(QStringLiteral("Manual Ticket"), this), "Frame1");
    top->addWidget(Frame1);
    auto* g = new QGridLayout(Frame1);
    cmbTicketType = named(new ComboBox(Frame1), "cmbTicketType");
    txtDesc = named(new TextBox(Frame1), "txtDesc");
    txtStyle = named(new TextBox(Frame1), "txtStyle");
    txtPattern = named(new TextBox(Frame1), "txtPattern");
    txtSched = named(new TextBox(Frame1), "txtSched");
    cmbLine = named(new ComboBox(Frame1), "cmbLine");
    txtQty = named(new TextBox(Frame1), "txtQty");
    txtRate = named(new TextBox(Frame1), "txtRate");
    txtRateExt = named(new TextBox(Frame1), "txtRateExt");
    txtRateExt->setEnabled(false);
    btnSaveManual = named(new QPushButton(QStringLiteral("Save"), Frame1), "btnSaveManual");
    row = 0;
    // With two widgets they sit side by side in columns 1 and 2; with one widget it spans both
    // columns.
    auto pair = [&](const char* caption, QWidget* a, QWidget* b) {
        g->addWidget(new QLabel(QString::fromLatin1(caption), Frame1), row, 0);
        if (b) {
            g->addWidget(a, row, 1);
            g->addWidget(b, row, 2);
        } else {
            g->addWidget(a, row, 1, 1, 2);
        }
        ++row;
    };
    pair("Ticket Type:", cmbTicketType, nullptr);
    pair("Desc:", txtDesc, nullptr);
    pair("Style:", txtStyle, nullptr);
    pair("Pattern/Sched:", txtPattern, txtSched);
    pair("Line:", cmbLine, nullptr);
    pair("Qty/Rate:", txtQty, txtRate);
    pair("Extended:", txtRateExt, nullptr);
    // The Save button goes on the row after the last pair, right-aligned in column 2.
    g->addWidget(btnSaveManual, row, 2, Qt::AlignRight);

    // Tab goes down the left fields, then through the manual group to Save, and last to Show
    // Inactives.
    setTabOrder(dtDate, cmbDepartment);
    setTabOrder(cmbDepartment, cmbEmployee);
    setTabOrder(cmbEmployee, txtScan);
    setTabOrder(txtScan, cmbTicketType);
    setTabOrder(cmbTicketType, txtDesc);
    setTabOrder(txtDesc, txtStyle);
    setTabOrder(txtStyle, txtPattern);
    setTabOrder(txtPattern, txtSched);
    setTabOrder(txtSched, cmbLine);
    setTabOrder(cmbLine, txtQty);
    setTabOrder(txtQty, txtRate);
    setTabOrder(txtRate, btnSaveManual);
    setTabOrder(btnSaveManual, chkShowInActives);

    // The casts give the braced list one element type, because it mixes ComboBox and IdCombo
    // pointers.
    for (ComboBox* c : {static_cast<ComboBox*>(cmbDepartment), static_cast<ComboBox*>(cmbEmployee), cmbLine,
                        cmbTicketType})
        c->setTypeAhead(true);

    OnScanEnter(txtScan, [this](const QString& code) { Scan(code); });
    // A department click lists only that department's employees and ignores Show Inactives, which
    // only LoadEmployees reads.
    connect(cmbDepartment, &ComboBox::Click, this, [this] {
        // The list is cleared outside RunAction, so it stays empty if the load fails.
        cmbEmployee->Clear();
        RunAction([&] {
            for (const PayEmployee& e : DepartmentPayEmployees(db(), cmbDepartment->Text()))
                cmbEmployee->AddItem(e.name, e.id);
        });
    });
    connect(chkShowInActives, &CheckBox::Click, this, [this] { LoadEmployees(); });
    // Changing the employee or the date starts a new tally.
    connect(cmbEmployee, &ComboBox::Click, this, [this] { ClearTotals(); });
    connect(dtDate, &DatePicker::Change, this, [this] { ClearTotals(); });
    // The extended amount is recomputed on each edit of quantity or rate.
    connect(txtQty, &TextBox::Change, this, [this] { recomputeExtended(); });
    connect(txtRate, &TextBox::Change, this, [this] { recomputeExtended(); });
    connect(btnSaveManual, &QPushButton::clicked, this, [this] { SaveManual(); });
}

void frmEmployeeProductionTimeScan::Form_Load()
{
    // The three database loads share one RunAction; the ticket types are added outside it.
    RunAction([&] {
        LoadEmployees();
        for (const QString& d : PayDepartments(db()))
            cmbDepartment->AddItem(d);
        for (const ActiveLine& l : ActiveLines(db()))
            cmbLine->AddItem(l.Name);
    });
    for (const QString& t : ManualTicketTypes())
        cmbTicketType->AddItem(t);
    dtDate->setValue(Clock::today());
    ClearTotals();
    txtScan->setFocus();
}

void frmEmployeeProductionTimeScan::LoadEmployees()
{
    // Clearing comes before the load, so a failed load leaves an empty list and not a stale one.
    cmbEmployee->Clear();
    RunAction([&] {
        // The check box value is nonzero when ticked, which asks for inactive employees as well.
        for (const PayEmployee& e : PayEmployees(db(), chkShowInActives->Value() != 0))
            cmbEmployee->AddItem(e.name, e.id);
    });
}

void frmEmployeeProductionTimeScan::ClearTotals()
{
    txtCount->setText(QString());
    txtDollars->setText(QString());
}

void frmEmployeeProductionTimeScan::ClearManualTicket()
{
    cmbTicketType->setListIndex(-1);
    cmbLine->setListIndex(-1);
    for (TextBox* t : {txtDesc, txtStyle, txtPattern, txtSched, txtQty, txtRate, txtRateExt})
        t->setText(QString());
}

void frmEmployeeProductionTimeScan::recomputeExtended()
{
    // ManualExtended works from the raw text of both boxes, so this runs on every keystroke and
    // needs no separate parsing here.
    txtRateExt->setText(ManualExtended(txtQty->text(), txtRate->text()));
}

void frmEmployeeProductionTimeScan::Scan(const QString& code)
{
    // With no employee shown, 0 is passed and ScanPayTicket decides what that means.
    const qint64 employee = cmbEmployee->Text().isEmpty() ? 0 : cmbEmployee->SelectedID();
    RunAction([&] {
        const PayScanOutcome o = ScanPayTicket(db(), code, employee, dtDate->Value());
        // An invalid code is cleared before any message appears.
        if (o.kind == PayScanOutcome::InvalidScan)
            txtScan->clear();
        switch (o.kind) {
        case PayScanOutcome::Credited:
            // A credit adds one to the count and adds the line's extended rate to the dollars.
            txtCount->setText(TallyCountPlusOne(txtCount->text()));
            txtDollars->setText(TallyDollarsPlus(txtDollars->text(), o.rateExt));
            break;
        case PayScanOutcome::AskTakeBack: {
            const PayMessage m = PayScanMessage(o);
            // Only a Yes answer and a take-back that succeeds change the tally. The dollars then
            // get the rate negated (for example -2.50 for a 2.50 line), and the count is left
            // unchanged.
            if (MsgBox(m.text, MsgButtons::YesNo, MsgIcon::None, m.title) == MsgResult::Yes &&
                TakeBackPayLine(db(), o.lineId))
                txtDollars->setText(TallyDollarsPlus(txtDollars->text(), -o.rateExt));
            break;
        }
        // Nothing shows no message.
        case PayScanOutcome::Nothing:
            break;
        // Each other outcome kind is shown through its PayScanMessage.
        default:
            tell(PayScanMessage(o));
        }
    });
    // The box is cleared and refocused after every scan, also after a failed one, so the next scan
    // starts fresh.
    txtScan->clear();
    txtScan->setFocus();
}

void frmEmployeeProductionTimeScan::SaveManual()
{
    ManualPayLine in;
    // With no employee shown, 0 is sent, as in Scan.
    in.employeeId = cmbEmployee->Text().isEmpty() ? 0 : cmbEmployee->SelectedID();
    in.workDate = dtDate->Value();
    in.ticketType = cmbTicketType->Text();
    in.description = txtDesc->text();
    in.style = txtStyle->text();
    in.pattern = txtPattern->text();
    in.line = cmbLine->Text();
    in.schedule = txtSched->text();
    // Quantity, rate and extended are passed as text, and SaveManualPayLine checks them.
    in.qty = txtQty->text();
    in.rate = txtRate->text();
    in.rateExt = txtRateExt->text();
    RunAction([&] {
        const ManualPayOutcome o = SaveManualPayLine(db(), in);
        // If the line is not saved, its message shows and the manual fields stay for correction.
        if (o.kind != ManualPayOutcome::Saved) {
            tell(ManualPayMessage(o.kind));
            return;
        }
        txtCount->setText(TallyCountPlusOne(txtCount->text()));
        txtDollars->setText(TallyDollarsPlus(txtDollars->text(), o.rateExt));
        // The form is cleared only after a save.
        ClearManualTicket();
    });
}

} // namespace oe
