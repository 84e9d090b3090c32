/*
 * Builds and runs the "Print Selection" dialog. It has three document checkboxes, each with a
 * quantity box starting at "1", and a queue checkbox. Print reads the selected rows of the open
 * sales order navigator and gathers the ticks and quantities into an OrderPrintChoice. It hands
 * that choice and the order IDs to RunOrderPrint, which sends each request to PrintOrderDocument.
 * Afterwards it writes the quantities back into their boxes and closes the dialog.
 */
#include "orders/forms/frmOrderPrint.h"

#include "app/MainMod.h"
#include "app/forms/Gui.h"
#include "orders/OrderDocumentRuns.h"
#include "orders/OrderNavigator.h"
#include "orders/forms/frmOrderNavigator.h"
#include "runtime/WaitCursor.h"

#include <QGridLayout>
#include <QLabel>
#include <QVBoxLayout>

namespace oe {

using namespace orders;

frmOrderPrint::frmOrderPrint(QWidget* parent) : Form(parent)
{
    setWindowTitle(QStringLiteral("Print Selection"));
    auto* g = new QGridLayout(this);
    auto check = [this](const char* name, const char* caption) {
        auto* c = new CheckBox(QString::fromLatin1(caption), this);
        c->setObjectName(QString::fromLatin1(name));
        return c;
    };
    auto qty = [this](const char* name) {
        auto* t = new TextBox(this);
        t->setObjectName(QString::fromLatin1(name));
        t->setText(QStringLiteral("1"));
        t->setMaximumWidth(60);
        return t;
    };
    chkSalesOrder = check("chkSalesOrder", "Sales Order");
    txtSalesOrderQty = qty("txtSalesOrderQty");
    chkAcknowledgement = check("chkAcknowledgement", "Acknowledgement");
    txtAcknowledgementQty = qty("txtAcknowledgementQty");
    chkPickTicket = check("chkPickTicket", "Pick Ticket");
    txtPickTicketQty = qty("txtPickTicketQty");
    chkQue = check("chkQue", "Add To Que");
    // Kept hidden by the design: its pass over the orders produces nothing.
    chkBCLabels = check("chkBCLabels", "BC Shipping Labels");
    chkBCLabels->setVisible(false);
    // Each document takes one grid row: checkbox, "Qty" label, quantity box. After the three, row
    // is 3, and the queue checkbox goes on that row.
    int row = 0;
    for (auto [c, t] : {std::pair{chkSalesOrder, txtSalesOrderQty}, std::pair{chkAcknowledgement, txtAcknowledgementQty},
                        std::pair{chkPickTicket, txtPickTicketQty}}) {
        g->addWidget(c, row, 0);
        g->addWidget(new QLabel(QStringLiteral("Qty"), this), row, 1);
        g->addWidget(t, row, 2);
        ++row;
    }
    g->addWidget(chkQue, row, 0);
    auto* btnPrint = addButton("btnPrint", QStringLiteral("Print"), [this] { RunAction([this] { btnPrint_Click(); }); });
    auto* btnCancel = addButton("btnCancel", QStringLiteral("Cancel"), [this] { btnCancel_Click(); });
    auto* buttons = new QVBoxLayout;
    buttons->addWidget(btnPrint);
    buttons->addWidget(btnCancel);
    buttons->addStretch();
    // The button column spans rows 0 to row, four rows with row at 3, beside every checkbox.
    g->addLayout(buttons, 0, 3, row + 1, 1);
    setCancelButton(btnCancel);
}

void frmOrderPrint::Form_Load()
{
    fixedFrame();
    if (QMdiArea* area = FormRegistry::instance().area()) {
        QWidget* f = frame() ? static_cast<QWidget*>(frame()) : this;
        // The frame is centred in the MDI area with 40 taken off the area's height; both offsets
        // are clamped at 0. Example: area 800×600, frame 300×200 gives left 250 and top 560/2 −
        // 100 = 180.
        const int top = (area->height() - 40) / 2 - f->height() / 2;
        moveFrame(std::max(0, area->width() / 2 - f->width() / 2), std::max(0, top));
    }
}

void frmOrderPrint::btnPrint_Click()
{
    // Both the open flag and a found navigator are needed; failing either, the dialog just closes.
    auto* nav = FormRegistry::instance().find<frmOrderNavigator>();
    if (!MainMod::OrderNavigatorOpen || !nav) {
        unload();
        return;
    }
    const Grid& g = nav->orders();
    QStringList ids;
    // With no selection (RowSel 0 or below), ids stays empty and RunOrderPrint is still called
    // with it.
    if (g.RowSel() > 0)
        ids = OrderIDsOf(g, SelectedOrderRows(g));
    OrderPrintChoice c;
    c.salesOrder = chkSalesOrder->Value() != 0;
    c.salesOrderQty = txtSalesOrderQty->text();
    c.acknowledgement = chkAcknowledgement->Value() != 0;
    c.acknowledgementQty = txtAcknowledgementQty->text();
    c.pickTicket = chkPickTicket->Value() != 0;
    c.pickTicketQty = txtPickTicketQty->text();
    c.queue = chkQue->Value() != 0;
    {
        WaitCursor wait;
        Db& d = db();
        RunOrderPrint(d, c, ids, [&d](const OrderDocRequest& r) { PrintOrderDocument(d, r); });
    }
    // Whatever quantities the choice holds after the run go back into the boxes before the dialog
    // unloads.
    txtSalesOrderQty->setText(c.salesOrderQty);
    txtAcknowledgementQty->setText(c.acknowledgementQty);
    txtPickTicketQty->setText(c.pickTicketQty);
    unload();
}

} // namespace oe
