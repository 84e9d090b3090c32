#include "shipping/forms/frmShipmentScanRemove3.h"

#include "app/MainMod.h"
#include "runtime/Clock.h"
#include "runtime/Format.h"
#include "runtime/Grid.h"
#include "runtime/forms/Sounds.h"
#include "shipping/UnitRemoval.h"
#include "shipping/forms/frmShipmentEntry3.h"

#include <QCloseEvent>
#include <QGridLayout>
#include <QMouseEvent>

namespace oe {

namespace {

constexpr qint64 LightGreen = RGB(128, 255, 128);
constexpr qint64 LightRed = RGB(255, 128, 128);

QString stamp()
{
    return Format(Clock::now(), QStringLiteral("hh:MM:SS"));
}

} // namespace

frmShipmentScanRemove3::frmShipmentScanRemove3(QWidget* parent) : Form(parent)
{
    setWindowTitle(QStringLiteral("Shipment Scanner Remove"));
    auto* g = new QGridLayout(this);
    Label1 = new QLabel(QStringLiteral("Scan:"), this);
    Label1->setObjectName(QStringLiteral("Label1"));
    txtBC = new TextBox(this);
    txtBC->setObjectName(QStringLiteral("txtBC"));
    txtResult = new QPlainTextEdit(this);
    txtResult->setObjectName(QStringLiteral("txtResult"));
    txtResult->setReadOnly(true);
    lblAddScan = new QLabel(QStringLiteral("This will remove Veltra SN from shipment if previously scanned. If "
                                           "successfully removed, this window will close."),
                            this);
    lblAddScan->setObjectName(QStringLiteral("lblAddScan"));
    lblAddScan->setWordWrap(true);
    lblAckError = new QLabel(QStringLiteral("Click to Acknowledge Error"), this);
    lblAckError->setObjectName(QStringLiteral("lblAckError"));
    lblAckError->setAutoFillBackground(true);
    QPalette p = lblAckError->palette();
    p.setColor(QPalette::Window, ToQColor(LightRed));
    lblAckError->setPalette(p);
    lblAckError->installEventFilter(this);
    lblAckError->hide();
    btnExit = new QPushButton(QStringLiteral("Exit"), this);
    btnExit->setObjectName(QStringLiteral("btnExit"));
    g->addWidget(Label1, 0, 0);
    g->addWidget(txtBC, 0, 1);
    g->addWidget(lblAddScan, 1, 0, 1, 2);
    g->addWidget(txtResult, 2, 0, 1, 2);
    g->addWidget(lblAckError, 3, 0, 1, 2);
    g->addWidget(btnExit, 4, 1, Qt::AlignRight);
    connect(txtBC, &TextBox::KeyPress, this, [this](int& k) { txtBC_KeyPress(k); });
    connect(btnExit, &QPushButton::clicked, this, [this] { unload(); });
}

frmShipmentEntry3* frmShipmentScanRemove3::screen() const
{
    return FormRegistry::instance().find<frmShipmentEntry3>();
}

void frmShipmentScanRemove3::Form_Load()
{
    moveFrame(TwipsToPixels(11000), 0);
    BadgeEmployeeID.clear();
    frmShipmentEntry3* s = screen();
    const bool cs = s && s->IsCSShipment();
    show(!cs && MainMod::RequireShipperScan ? QStringLiteral("WAITING EMPLOYEE BADGE SCAN")
                                            : QStringLiteral("WAITING VELTRA SERIAL LABEL SCAN"),
         26, LightGreen);
    txtBC->setFocus();
}

void frmShipmentScanRemove3::show(const QString& text, int size, qint64 colour)
{
    txtResult->setPlainText(text);
    QFont f = txtResult->font();
    f.setPointSize(size);
    txtResult->setFont(f);
    QPalette p = txtResult->palette();
    p.setColor(QPalette::Base, ToQColor(colour));
    txtResult->setPalette(p);
}

QString frmShipmentScanRemove3::AnswerText(int answer)
{
    using namespace shipping;
    switch (answer) {
    case RemovalAnswer::Removed:
        return QStringLiteral("ITEM REMOVED FROM SHIPMENT");
    case RemovalAnswer::NotOnOrder:
        return QStringLiteral("Item Scanned Not On Order");
    case RemovalAnswer::InvalidItem:
        return QStringLiteral("Invalid Item Scanned");
    case RemovalAnswer::NotOnShipment:
        return QStringLiteral("NOT on this Shipment");
    case RemovalAnswer::BadgeRequired:
        return QStringLiteral("YOU MUST SCAN EMPLOYEE BADGE BEFORE PIECE");
    case RemovalAnswer::NotSaved:
        return QStringLiteral("Shipment Must be Saved Before Scanning");
    default:
        return QStringLiteral("UNKNOWN ERROR");
    }
}

void frmShipmentScanRemove3::txtBC_KeyPress(int& keyAscii)
{
    if (keyAscii != 13)
        return;
    keyAscii = 0;
    if (txtBC->text().isEmpty())
        return;
    txtBC->setText(txtBC->text().toUpper());
    const QString code = txtBC->text();
    frmShipmentEntry3* s = screen();
    const bool cs = s && s->IsCSShipment();
    if (code.size() >= 3) {
        const QString& header = MainMod::EmployeeBadgeHeader;
        if (code.left(header.size()) == header) {
            BadgeEmployeeID = code.mid(header.size());
            show(QStringLiteral("WAITING VELTRA SERIAL LABEL SCAN TO REMOVE"), 26, LightGreen);
        } else if (code.startsWith(MainMod::SerialPrefix) || code.startsWith(MainMod::CSTicketPrefix)) {
            if ((!BadgeEmployeeID.isEmpty() && MainMod::RequireShipperScan) || cs || !MainMod::RequireShipperScan) {
                QString unit = code;
                int answer = 0;
                if (s)
                    s->BCScanRemove(unit, BadgeEmployeeID, answer);
                BadgeEmployeeID.clear();
                const QString text = AnswerText(answer);
                show(unit + QStringLiteral("\r\n") + text + QStringLiteral("\r\n") + stamp(),
                     text == QLatin1String("UNKNOWN ERROR") ? 24 : 30,
                     answer == shipping::RemovalAnswer::Removed ? LightGreen : LightRed);
                if (answer == shipping::RemovalAnswer::Removed) {
                    unload();
                    return;
                }
                ShowScanError();
            } else {
                show(QStringLiteral("YOU MUST SCAN EMPLOYEE BADGE BEFORE PIECE\r\n") + stamp(), 24, LightRed);
                ShowScanError();
            }
        } else {
            show(QStringLiteral("INVALID VELTRA SERIAL LABEL SCAN"), 24, LightRed);
            ShowScanError();
        }
    }
    txtBC->setText(QString());
    if (txtBC->isEnabled())
        txtBC->setFocus();
}

void frmShipmentScanRemove3::ShowScanError()
{
    txtResult->setEnabled(false);
    txtBC->setEnabled(false);
    btnExit->setEnabled(false);
    lblAckError->show();
    PlayErrorSound();
}

void frmShipmentScanRemove3::lblAckError_Click()
{
    txtResult->setEnabled(true);
    txtBC->setEnabled(true);
    btnExit->setEnabled(true);
    lblAckError->hide();
    txtBC->setFocus();
}

bool frmShipmentScanRemove3::eventFilter(QObject* o, QEvent* e)
{
    if (o == lblAckError && e->type() == QEvent::MouseButtonRelease) {
        lblAckError_Click();
        return true;
    }
    return Form::eventFilter(o, e);
}

void frmShipmentScanRemove3::closeEvent(QCloseEvent* e)
{
    Form::closeEvent(e);
    if (e->isAccepted())
        if (frmShipmentEntry3* s = screen())
            s->setEnabled(true);
}

} // namespace oe
