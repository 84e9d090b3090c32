/*
 * Builds the scanner window and runs its scan state machine. Open stores the settings in the
 * static pending_ slot. The constructor moves them into settings_ and resets the slot, then
 * Form_Load shows the first prompt and disables the owner, and closeEvent enables it again. Each
 * Enter in txtBC upper-cases the text and passes it to scan. scan sorts the text as unreadable,
 * badge, unit or customer label, then updates BadgeEmployeeID and the held label and prompts,
 * refuses, or hands the unit to settings_.Scan. showAnswer renders the reply from the answer
 * table, and finishScan always ends the scan.
 */
#include "shipping/forms/ScanWindow.h"

#include "runtime/Clock.h"
#include "runtime/Format.h"
#include "runtime/forms/Sounds.h"

#include <QGridLayout>
#include <QMouseEvent>

namespace oe {

namespace {

// A label that acts on a click.
class ClickFilter : public QObject {
public:
    // The filter is parented to the label it watches, so it is deleted along with that label.
    ClickFilter(QObject* parent, std::function<void()> onClick) : QObject(parent), onClick_(std::move(onClick)) {}

protected:
    bool eventFilter(QObject* o, QEvent* e) override
    {
        // Only the release counts, so one click fires once. Returning true keeps the release from
        // the label.
        if (e->type() == QEvent::MouseButtonRelease) {
            onClick_();
            return true;
        }
        return QObject::eventFilter(o, e);
    }

private:
    std::function<void()> onClick_;
};

QString colourStyle(const QColor& c)
{
    return QStringLiteral("background-color: rgb(%1, %2, %3);").arg(c.red()).arg(c.green()).arg(c.blue());
}

} // namespace

// settings_ takes pending_ in the initialiser list, before the body resets the slot. A later load
// that skips Open therefore starts from blank settings rather than the previous window's.
ScanWindow::ScanWindow(QWidget* parent) : Form(parent), settings_(std::move(pending_))
{
    pending_ = ScanWindowSettings();
    setWindowTitle(settings_.Caption);
    auto* g = new QGridLayout(this);
    auto* label1 = new QLabel(QStringLiteral("Scan:"), this);
    label1->setObjectName(QStringLiteral("Label1"));
    txtBC = new TextBox(this);
    txtBC->setObjectName(QStringLiteral("txtBC"));
    txtResult = new QPlainTextEdit(this);
    txtResult->setObjectName(QStringLiteral("txtResult"));
    txtResult->setReadOnly(true);
    txtResult->setMinimumSize(420, 220);
    btnExit = new QPushButton(QStringLiteral("Exit"), this);
    btnExit->setObjectName(QStringLiteral("btnExit"));
    lblAckError = new QLabel(QStringLiteral("Click to Acknowledge Error"), this);
    lblAckError->setObjectName(QStringLiteral("lblAckError"));
    lblAckError->setAlignment(Qt::AlignCenter);
    lblAckError->setStyleSheet(colourStyle(LightRed()));
    lblAckError->hide();
    lblAckError->installEventFilter(new ClickFilter(lblAckError, [this] { lblAckError_Click(); }));
    lblAddScan = new QLabel(settings_.AdditionalScan, this);
    lblAddScan->setObjectName(QStringLiteral("lblAddScan"));
    lblAddScan->setAlignment(Qt::AlignCenter);
    lblAddScan->setWordWrap(true);
    lblAddScan->setStyleSheet(colourStyle(LightYellow()));
    lblAddScan->hide();
    g->addWidget(label1, 0, 0);
    g->addWidget(txtBC, 0, 1);
    g->addWidget(lblAddScan, 1, 0, 1, 2);
    g->addWidget(txtResult, 2, 0, 1, 2);
    g->addWidget(lblAckError, 3, 0, 1, 2);
    g->addWidget(btnExit, 4, 1, Qt::AlignRight);
    // KeyPress passes the key code by reference, so txtBC_KeyPress can zero it to swallow Enter.
    connect(txtBC, &TextBox::KeyPress, this, [this](int& k) { txtBC_KeyPress(k); });
    connect(btnExit, &QPushButton::clicked, this, [this] { unload(); });
    fixedFrame();
}

void ScanWindow::Form_Load()
{
    moveFrame(TwipsToPixels(11000), 0);
    // The badge is forgotten on each load. A held customer label stored in the owner survives the
    // reload.
    BadgeEmployeeID.clear();
    lblAddScan->setVisible(settings_.LabelRequired);
    // The badge prompt is shown only when badges are required on a shipment that is not
    // customer-service. For example, a customer-service shipment that requires labels starts by
    // asking for the customer label.
    if (!settings_.CustomerService && settings_.BadgeRequired)
        showPrompt(settings_.WaitingBadge, 26);
    else if (settings_.LabelRequired)
        showPrompt(settings_.WaitingCustomerLabel, 26);
    else
        showPrompt(settings_.WaitingUnit, 26);
    // Owner is a QPointer, so an owner that has been destroyed reads as null and is skipped.
    if (settings_.Owner)
        settings_.Owner->setEnabled(false);
    txtBC->setFocus();
}

void ScanWindow::closeEvent(QCloseEvent* e)
{
    Form::closeEvent(e);
    // The owner is enabled again only when the close was accepted. A refused close leaves it
    // disabled while the window stays open.
    if (e->isAccepted() && settings_.Owner)
        settings_.Owner->setEnabled(true);
}

QString ScanWindow::customerLabel() const
{
    // The label lives in the owner's string when HeldCustomerLabel is set, otherwise in ownLabel_.
    // setCustomerLabel writes through the same choice, so the two always agree.
    return settings_.HeldCustomerLabel ? *settings_.HeldCustomerLabel : ownLabel_;
}

void ScanWindow::setCustomerLabel(const QString& text)
{
    (settings_.HeldCustomerLabel ? *settings_.HeldCustomerLabel : ownLabel_) = text;
}

QString ScanWindow::stamp() const
{
    return Clock::now().time().toString(QStringLiteral("HH:mm:ss"));
}

void ScanWindow::showPrompt(const QString& text, int size)
{
    showResult(text, size, LightGreen());
}

void ScanWindow::showResult(const QString& text, int size, const QColor& back)
{
    QFont f = txtResult->font();
    f.setPointSize(size);
    txtResult->setFont(f);
    txtResult->setStyleSheet(colourStyle(back));
    txtResult->setPlainText(text);
}

bool ScanWindow::inErrorState() const
{
    return lblAckError->isVisibleTo(const_cast<ScanWindow*>(this));
}

// Exit is disabled as well, so the window can be neither scanned nor left until lblAckError_Click
// enables everything again.
void ScanWindow::showScanError()
{
    txtResult->setEnabled(false);
    txtBC->setEnabled(false);
    btnExit->setEnabled(false);
    lblAckError->show();
    if (!settings_.BeepAnswers)
        PlayErrorSound();
}

bool ScanWindow::showAnswer(qint16 answer, const QString& code, const QString& label)
{
    const QString crlf = QStringLiteral("\r\n");
    const auto it = settings_.Answers.find(answer);
    // An answer missing from the table, such as 0 when no Scan function is set, is shown as
    // Unknown.
    const ScanAnswer& a = it == settings_.Answers.end() ? settings_.Unknown : it->second;
    // The label's refusal shows the label, every other answer the code.
    const QString first = settings_.ShowCode ? (a.ShowsLabel ? label : code) + crlf : QString();
    // For example, answer 1 for code ABC with ShowCode set shows "ABC", "OK" and the time on three
    // lines, in 30-point text on green.
    showResult(first + a.Message + crlf + stamp(), a.FontSize, a.Back);
    if (settings_.BeepAnswers && a.Beep)
        Beep();
    // With LockOnRefusal off, a refusal is still shown in its colour, but the window stays usable.
    if (!a.Success && settings_.LockOnRefusal)
        showScanError();
    return a.Success;
}

void ScanWindow::finishScan(bool success)
{
    txtBC->clear();
    // After a locking refusal the box is disabled, so focus stays where it is until the error is
    // acknowledged.
    if (txtBC->isEnabled())
        txtBC->setFocus();
    if (success) {
        // The repaint draws the answer at once, before the success sound plays.
        txtResult->repaint();
        if (!settings_.BeepAnswers)
            PlaySuccessSound();
    }
}

void ScanWindow::lblAckError_Click()
{
    txtResult->setEnabled(true);
    txtBC->setEnabled(true);
    btnExit->setEnabled(true);
    lblAckError->hide();
    txtBC->setFocus();
}

void ScanWindow::txtBC_KeyPress(int& keyAscii)
{
    // Any other key, or Enter on an empty box, is left to normal typing. Setting keyAscii to 0
    // swallows the Enter.
    if (keyAscii != 13 || txtBC->text().isEmpty())
        return;
    keyAscii = 0;
    scan(txtBC->text().toUpper());
}

bool ScanWindow::isBadge(const QString& text) const
{
    return !settings_.BadgeHeader.isEmpty() && text.startsWith(settings_.BadgeHeader);
}

bool ScanWindow::isUnit(const QString& text) const
{
    // Empty prefixes are skipped because every text starts with an empty string, which would make
    // any scan a unit.
    return std::any_of(settings_.UnitPrefixes.begin(), settings_.UnitPrefixes.end(),
                       [&](const QString& p) { return !p.isEmpty() && text.startsWith(p); });
}

void ScanWindow::takeBadge(const QString& text)
{
    // The ID is whatever follows the header. For example, header EMP and scan EMP123 give 123.
    BadgeEmployeeID = text.mid(settings_.BadgeHeader.size());
    showPrompt(settings_.LabelRequired ? settings_.WaitingCustomerLabel : settings_.WaitingUnit, 26);
}

bool ScanWindow::unitMayPass(const QString& label) const
{
    // For example, with badges and labels required, a badge held and no label, the unit may not
    // pass.
    return settings_.CustomerService || !settings_.BadgeRequired
        || (!BadgeEmployeeID.isEmpty() && (!label.isEmpty() || !settings_.LabelRequired));
}

bool ScanWindow::handUnit(const QString& text, const QString& label)
{
    // With no Scan function the answer is 0, which falls to the Unknown entry unless the table
    // holds 0.
    const qint16 answer = settings_.Scan ? settings_.Scan(text, BadgeEmployeeID, label) : 0;
    // Badge and label are cleared whatever the answer, so each piece needs a fresh badge and
    // label.
    BadgeEmployeeID.clear();
    setCustomerLabel(QString());
    return showAnswer(answer, text, label);
}

void ScanWindow::scan(const QString& text)
{
    const QString crlf = QStringLiteral("\r\n");
    bool success = false;
    // With keep set, the badge and label already scanned survive, so only the rejected scan has to
    // be repeated.
    const auto refuse = [&](const QString& shown, int size, bool keep) {
        showResult(shown, size, LightRed());
        if (!keep) {
            BadgeEmployeeID.clear();
            setCustomerLabel(QString());
        }
        showScanError();
    };
    // Badges are tested before units, so a text that matches both the badge header and a unit
    // prefix counts as a badge.
    if (unreadable(text)) {
        refuse(text + crlf + settings_.InvalidUnitLabel, 24, false);
    } else if (isBadge(text)) {
        takeBadge(text);
    } else if (isUnit(text)) {
        const QString label = customerLabel();
        if (unitMayPass(label)) {
            success = handUnit(text, label);
        } else if (label.isEmpty() && settings_.LabelRequired) {
            refuse(text + crlf + settings_.InvalidCustomerLabel + crlf + stamp(), 30, true);
        } else {
            refuse(settings_.BadgeFirst + crlf + stamp(), 24, false);
        }
    } else if (BadgeEmployeeID.isEmpty() && !settings_.CustomerService && settings_.LabelRequired) {
        refuse(settings_.BadgeFirst + crlf + stamp(), 24, false);
    } else if ((!BadgeEmployeeID.isEmpty() || settings_.CustomerService) && customerLabel().isEmpty()
               && settings_.LabelRequired) {
        setCustomerLabel(text);
        showPrompt(settings_.WaitingUnit, 28);
    } else {
        // Reached when labels are not required, or a label is already held, so the text can only
        // be a bad unit label.
        refuse(text + crlf + settings_.InvalidUnitLabel, 24, false);
    }
    // This runs after every branch, refusals included, so the box is always emptied.
    finishScan(success);
}

// Unlike scan, this path holds no customer label and shows no prompt after a badge. Its own
// refusal does not lock the window; only a refusal answer can, through showAnswer.
void ScanWindow::scanBadgeThenPiece(const QString& text)
{
    bool success = false;
    // The dropped text still reaches finishScan, so the box is cleared.
    if (unreadable(text)) {
        // Dropped silently.
    } else if (isBadge(text)) {
        BadgeEmployeeID = text.mid(settings_.BadgeHeader.size());
    } else if (settings_.CustomerService || !settings_.BadgeRequired || !BadgeEmployeeID.isEmpty()) {
        // Units are not checked against UnitPrefixes here, so any readable text that is not a
        // badge is posted.
        const qint16 answer = settings_.Scan ? settings_.Scan(text, BadgeEmployeeID, QString()) : 0;
        BadgeEmployeeID.clear();
        success = showAnswer(answer, text, QString());
    } else {
        showResult(settings_.BadgeFirst + QStringLiteral("\r\n") + stamp(), 24, LightRed());
    }
    finishScan(success);
}

// Scan, Owner, the flags, BadgeHeader and UnitPrefixes keep their defaults. The caller fills these
// in before Open.
ScanWindowSettings frmShipmentScan3::ShipmentSettings()
{
    ScanWindowSettings s;
    s.Caption = QStringLiteral("Shipment Scanner");
    const QColor green = LightGreen(), yellow = LightYellow(), red = LightRed();
    // Only answers 1 and 2 succeed. Answer 8 sets ShowsLabel, so its refusal shows the scanned
    // customer label instead of the unit code.
    s.Answers = {{1, {QStringLiteral("OK"), 30, green, true}},
                 {2, {QStringLiteral("OK\r\nOrder Complete"), 30, yellow, true}},
                 {3, {QStringLiteral("Item Scanned Not On Order"), 30, red, false}},
                 {4, {QStringLiteral("Item Qty Exceeded For Order"), 30, red, false}},
                 {5, {QStringLiteral("Invalid Item Scanned"), 30, red, false}},
                 {6, {QStringLiteral("Already Shipped on Different Shipment"), 30, red, false}},
                 {7, {QStringLiteral("Already Scanned on this Shipment"), 30, red, false}},
                 {8, {QStringLiteral("Invalid Customer Serial Label Scanned"), 30, red, false, true}},
                 {9, {QStringLiteral("YOU MUST SCAN EMPLOYEE BADGE BEFORE PIECE"), 24, red, false}},
                 {99, {QStringLiteral("Shipment Must be Saved Before Scanning"), 30, red, false}}};
    s.Unknown = {QStringLiteral("UNKNOWN ERROR"), 24, red, false};
    s.WaitingBadge = QStringLiteral("WAITING EMPLOYEE BADGE SCAN");
    s.WaitingCustomerLabel = QStringLiteral("WAITING CUSTOMER SERIAL LABEL SCAN");
    s.WaitingUnit = QStringLiteral("WAITING VELTRA SERIAL LABEL SCAN");
    s.BadgeFirst = QStringLiteral("YOU MUST SCAN EMPLOYEE BADGE BEFORE PIECE");
    s.InvalidCustomerLabel = QStringLiteral("Invalid Customer Serial Label Scanned");
    s.InvalidUnitLabel = QStringLiteral("INVALID VELTRA SERIAL LABEL SCAN");
    s.AdditionalScan = QStringLiteral("This Order Requires Additional Scan of Customer Serial Label");
    return s;
}

} // namespace oe
