/*
 * The end-of-line station screen has three tabs: Production for scanning schedule items and units,
 * Employees for ticking the people on the line, and Issue Logging for downtime. The screen's data
 * lives in state_, an eol::StationState. boxes_ ties each text box to a StationState member, so
 * readState() copies the boxes into state_ before each eol call and showState() copies the result
 * back. Text scanned into txtBC goes to Scan(), which classifies it, then prints, loads a schedule
 * item or books a unit into stock. The returned events are prepended to the log and a coloured
 * result is shown. The variant chooses the Classic checks and sample buttons or the Prop 65 check.
 */
#include "production/forms/frmEndOfLine.h"

#include "app/MainMod.h"
#include "app/forms/Gui.h"
#include "documents/Labels.h"
#include "items/Styles.h"
#include "production/UnitLabels.h"
#include "runtime/Clock.h"
#include "runtime/Format.h"
#include "runtime/Messages.h"
#include "runtime/SharedProcs.h"
#include "stock/Locations.h"
#include "stock/forms/ScanBox.h"

#include <QFileInfo>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

namespace oe {

namespace {
// The sample picture the station shows until an item is loaded.
const char* const kSamplePicture = "EOLSample.jpg";

void setBackground(QLineEdit* box, VbColor colour)
{
    const QColor c = ToQColor(colour);
    // Replaces the box's whole style sheet with the colour converted to rgb.
    box->setStyleSheet(QStringLiteral("background-color: rgb(%1, %2, %3);").arg(c.red()).arg(c.green()).arg(c.blue()));
}
} // namespace

EndOfLineStation::EndOfLineStation(eol::Variant variant, QWidget* parent) : Form(parent), variant_(variant)
{
    setWindowTitle(QStringLiteral("End Of Line"));
    auto* outer = new QVBoxLayout(this);
    SSTab1 = new QTabWidget(this);
    SSTab1->setObjectName(QStringLiteral("SSTab1"));
    outer->addWidget(SSTab1);

    // ---- Production
    auto* production = new QWidget(SSTab1);
    auto* columns = new QHBoxLayout(production);
    auto* left = new QGridLayout;
    columns->addLayout(left, 3);
    int row = 0;
    // Without g, the caption goes in column 0 and the box in column 1 of the next left-grid row.
    // With g, both go in column col, caption in row 0 and box in row 1, without advancing row;
    // txtQtyPrint, for example, lands at (0,1) and (1,1). A null field keeps the box out of
    // boxes_.
    const auto box = [&](TextBox*& b, const char* name, const QString& caption, QString eol::StationState::*field,
                         QGridLayout* g = nullptr, int col = 0) {
        QGridLayout* into = g ? g : left;
        b = new TextBox(production);
        b->setObjectName(QString::fromLatin1(name));
        if (!caption.isEmpty())
            into->addWidget(new QLabel(caption, production), g ? 0 : row, g ? col : 0);
        into->addWidget(b, g ? 1 : row, g ? col : 1);
        if (!g)
            ++row;
        if (field)
            boxes_.push_back({b, field});
    };
    box(txtLine, "txtLine", QStringLiteral("Line:"), &eol::StationState::txtLine);
    txtLine->setReadOnly(true);
    // The scan box has no state member, so readState() and showState() never touch it.
    box(txtBC, "txtBC", QStringLiteral("Scan:"), nullptr);
    cmbLocation = new IdCombo(production);
    cmbLocation->setObjectName(QStringLiteral("cmbLocation"));
    left->addWidget(new QLabel(QStringLiteral("Location"), production), row, 0);
    left->addWidget(cmbLocation, row++, 1);
    box(txtScheduleDate, "txtScheduleDate", QStringLiteral("Schedule Date:"), &eol::StationState::txtScheduleDate);
    box(txtScheduleLine, "txtScheduleLine", QStringLiteral("Schedule Line:"), &eol::StationState::txtScheduleLine);
    box(txtCategory, "txtCategory", QStringLiteral("Category:"), &eol::StationState::txtCategory);
    box(txtStyle, "txtStyle", QStringLiteral("Style:"), &eol::StationState::txtStyle);
    box(txtDesc, "txtDesc", QStringLiteral("Description:"), &eol::StationState::txtDesc);
    box(txtBodyFabric, "txtBodyFabric", QStringLiteral("Body Fabric:"), &eol::StationState::txtBodyFabric);
    box(txtPillowFabric, "txtPillowFabric", QStringLiteral("Pillow Fabric:"), &eol::StationState::txtPillowFabric);
    box(txtMisc, "txtMisc", QStringLiteral("Misc:"), &eol::StationState::txtMisc);
    box(txtCustomer, "txtCustomer", QStringLiteral("Customer:"), &eol::StationState::txtCustomer);
    box(txtCustomerAdd1, "txtCustomerAdd1", QString(), &eol::StationState::txtCustomerAdd1);
    box(txtCustomerAdd2, "txtCustomerAdd2", QString(), &eol::StationState::txtCustomerAdd2);
    box(txtCustomerAdd3, "txtCustomerAdd3", QString(), &eol::StationState::txtCustomerAdd3);
    box(txtOrderNo, "txtOrderNo", QStringLiteral("Order No:"), &eol::StationState::txtOrderNo);
    box(txtSKU, "txtSKU", QStringLiteral("SKU:"), &eol::StationState::txtSKU);
    box(txtLoadID, "txtLoadID", QStringLiteral("Load ID:"), &eol::StationState::txtLoadID);
    box(txtLoadItemID, "txtLoadItemID", QString(), &eol::StationState::txtLoadItemID);
    box(txtLoadWarehouseLocation, "txtLoadWarehouseLocation", QStringLiteral("Whse Loc:"),
        &eol::StationState::txtLoadWarehouseLocation);
    box(txtUPC, "txtUPC", QStringLiteral("UPC:"), &eol::StationState::txtUPC);
    // readState() and showState() test each of these check-box pointers before use, since each
    // variant creates only its own.
    if (variant_ == eol::Variant::Classic) {
        chkShortLabel = new CheckBox(QStringLiteral("Short Label"), production);
        chkShortLabel->setObjectName(QStringLiteral("chkShortLabel"));
        chkPrintNameOnTicket = new CheckBox(QStringLiteral("Print Name on Ticket"), production);
        chkPrintNameOnTicket->setObjectName(QStringLiteral("chkPrintNameOnTicket"));
        left->addWidget(chkShortLabel, row++, 1);
        left->addWidget(chkPrintNameOnTicket, row++, 1);
    } else {
        chkPrintProp65 = new CheckBox(QStringLiteral("Print Prop 65"), production);
        chkPrintProp65->setObjectName(QStringLiteral("chkPrintProp65"));
        left->addWidget(chkPrintProp65, row++, 1);
    }

    auto* right = new QVBoxLayout;
    columns->addLayout(right, 4);
    auto* quantities = new QGridLayout;
    right->addLayout(quantities);
    box(txtQtySched, "txtQtySched", QStringLiteral("Qty Sched."), &eol::StationState::txtQtySched, quantities, 0);
    box(txtQtyPrint, "txtQtyPrint", QStringLiteral("Qty Printed"), &eol::StationState::txtQtyPrint, quantities, 1);
    box(txtQtyRun, "txtQtyRun", QStringLiteral("Qty Run"), &eol::StationState::txtQtyRun, quantities, 2);
    // Any edit to a quantity, including one made by showState(), recolours the printed and run
    // boxes.
    for (TextBox* q : {txtQtySched, txtQtyPrint, txtQtyRun}) {
        QFont f = q->font();
        f.setPointSize(18);
        q->setFont(f);
        connect(q, &TextBox::Change, this, [this] { ColorQuantityBoxes(); });
    }
    txtResult = NewResultBox(production, 420, 160);
    right->addWidget(txtResult);
    txtLog = new QPlainTextEdit(production);
    txtLog->setObjectName(QStringLiteral("txtLog"));
    txtLog->setReadOnly(true);
    txtLog->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    right->addWidget(txtLog);
    ImageBox1 = new PictureBox(production);
    ImageBox1->setObjectName(QStringLiteral("ImageBox1"));
    right->addWidget(ImageBox1, 1);
    auto* buttons = new QHBoxLayout;
    right->addLayout(buttons);
    const auto button = [&](const char* name, const QString& caption, std::function<void()> click) {
        auto* b = new QPushButton(caption, production);
        b->setObjectName(QString::fromLatin1(name));
        // The buttons take no focus, so a click leaves focus where it was, usually in the scan
        // box.
        b->setFocusPolicy(Qt::NoFocus);
        buttons->addWidget(b);
        // Each click runs inside RunAction.
        connect(b, &QPushButton::clicked, this, [click] { RunAction(click); });
        return b;
    };
    btnPrev = button("btnPrev", QStringLiteral("<<"), [this] { btnPrev_Click(); });
    btnNext = button("btnNext", QStringLiteral(">>"), [this] { btnNext_Click(); });
    btnOpenPDF = button("btnOpenPDF", QStringLiteral("Open PDF"), [this] { btnOpenPDF_Click(); });
    btnPrintLabel = button("btnPrintLabel", QStringLiteral("Print Label"), [this] { btnPrintLabel_Click(); });
    btnPrintPrint = button("btnPrintPrint", QStringLiteral("Print \"PRINT\" Label"), [this] { btnPrintPrint_Click(); });
    if (variant_ == eol::Variant::Classic) {
        btnPrintSample = button("btnPrintSample", QStringLiteral("Print Sample Label"), [this] { btnPrintSample_Click(); });
        btnPrintSampleVC =
            button("btnPrintSampleVC", QStringLiteral("Print Sample VC Label"), [this] { btnPrintSampleVC_Click(); });
    }
    SSTab1->addTab(production, QStringLiteral("Production"));

    // ---- Employees
    auto* employees = new QWidget(SSTab1);
    auto* eg = new QVBoxLayout(employees);
    lstEmployee = new QListWidget(employees);
    lstEmployee->setObjectName(QStringLiteral("lstEmployee"));
    eg->addWidget(lstEmployee);
    auto* eb = new QHBoxLayout;
    eg->addLayout(eb);
    const auto employeeButton = [&](const char* name, const QString& caption, std::function<void()> click) {
        auto* b = new QPushButton(caption, employees);
        b->setObjectName(QString::fromLatin1(name));
        eb->addWidget(b);
        connect(b, &QPushButton::clicked, this, [click] { RunAction(click); });
        return b;
    };
    const auto checkAll = [this](bool on) {
        for (int i = 0; i < lstEmployee->count(); ++i)
            lstEmployee->item(i)->setCheckState(on ? Qt::Checked : Qt::Unchecked);
    };
    btnSelectAll = employeeButton("btnSelectAll", QStringLiteral("Select All"), [checkAll] { checkAll(true); });
    btnSelectNone = employeeButton("btnSelectNone", QStringLiteral("Select None"), [checkAll] { checkAll(false); });
    // Reloading rebuilds the list and resets each check from the loaded data.
    btnReload = employeeButton("btnReload", QStringLiteral("Reload Employees"), [this] { LoadLineEmployees(); });
    SSTab1->addTab(employees, QStringLiteral("Employees"));

    // ---- Issue Logging
    auto* issues = new QWidget(SSTab1);
    auto* ig = new QGridLayout(issues);
    cmbIssueCategory = new IdCombo(issues);
    cmbIssueCategory->setObjectName(QStringLiteral("cmbIssueCategory"));
    txtIssueMinutes = new TextBox(issues);
    txtIssueMinutes->setObjectName(QStringLiteral("txtIssueMinutes"));
    txtIssueDesc = new TextBox(issues);
    txtIssueDesc->setObjectName(QStringLiteral("txtIssueDesc"));
    ig->addWidget(new QLabel(QStringLiteral("Select Category:"), issues), 0, 0);
    ig->addWidget(cmbIssueCategory, 0, 1);
    ig->addWidget(new QLabel(QStringLiteral("Downtime Minutes:"), issues), 1, 0);
    ig->addWidget(txtIssueMinutes, 1, 1);
    ig->addWidget(new QLabel(QStringLiteral("Desc:"), issues), 2, 0);
    ig->addWidget(txtIssueDesc, 2, 1);
    btnSaveIssue = new QPushButton(QStringLiteral("Save"), issues);
    btnSaveIssue->setObjectName(QStringLiteral("btnSaveIssue"));
    ig->addWidget(btnSaveIssue, 3, 1, Qt::AlignRight);
    ig->setRowStretch(4, 1);
    connect(btnSaveIssue, &QPushButton::clicked, this, [this] { RunAction([this] { btnSaveIssue_Click(); }); });
    SSTab1->addTab(issues, QStringLiteral("Issue Logging"));

    // Text entered in the scan box goes to Scan() as it stands.
    OnScanEnter(txtBC, [this](const QString& text) { Scan(text); });
}

void EndOfLineStation::Form_Load()
{
    moveFrame(0, 0);
    // The station size is given in twips and converted to pixels.
    resize(TwipsToPixels(19125), TwipsToPixels(10800));
    // Employees load before state_.txtLine is set; the list uses MainMod::StationLineName and
    // state_.InspectorName.
    LoadLineEmployees();
    state_.txtLine = MainMod::StationLineName;
    txtLine->setText(state_.txtLine);
    cmbLocation->Clear();
    for (const stock::LocationListEntry& l : stock::LocationList(db()))
        cmbLocation->AddItem(l.Name, l.ID);
    cmbIssueCategory->Clear();
    for (const auto& [id, name] : eol::IssueCategories(db()))
        cmbIssueCategory->AddItem(name, id);
    const QString sample = StylePicturePath(QString::fromLatin1(kSamplePicture));
    // The sample is shown only when its path is non-empty and names a file; otherwise the picture
    // box is hidden.
    showPicture(!sample.isEmpty() && QFileInfo(sample).isFile() ? sample : QString());
    txtBC->setFocus();
}

void EndOfLineStation::showPicture(const QString& path)
{
    // An empty path or a failed load hides the box instead of keeping an old picture.
    if (!path.isEmpty() && ImageBox1->LoadPicture(path)) {
        ImageBox1->setZoom(100);
        ImageBox1->setVisible(true);
    } else {
        ImageBox1->setVisible(false);
    }
}

void EndOfLineStation::readState()
{
    // Only boxes registered with a state member are read.
    for (const auto& [b, field] : boxes_)
        state_.*field = b->text();
    if (chkShortLabel)
        state_.chkShortLabel = chkShortLabel->Value() == 1;
    if (chkPrintNameOnTicket)
        state_.chkPrintNameOnTicket = chkPrintNameOnTicket->Value() == 1;
    if (chkPrintProp65)
        state_.chkPrintProp65 = chkPrintProp65->Value() == 1;
}

void EndOfLineStation::showState()
{
    for (const auto& [b, field] : boxes_)
        b->setText(state_.*field);
    // Without a location ID the combo shows no entry.
    if (state_.LocationID)
        cmbLocation->SelectID(*state_.LocationID);
    else
        cmbLocation->setListIndex(-1);
    if (chkShortLabel)
        chkShortLabel->setValue(state_.chkShortLabel);
    if (chkPrintNameOnTicket)
        chkPrintNameOnTicket->setValue(state_.chkPrintNameOnTicket);
    if (chkPrintProp65)
        chkPrintProp65->setValue(state_.chkPrintProp65);
}

void EndOfLineStation::addEvents(const std::vector<eol::StationEvent>& events)
{
    QString top;
    // Each line is put in front of the ones before it, so events a then b read b, a, and the block
    // goes above the older log, newest first.
    for (const eol::StationEvent& e : events)
        top = eol::LogLine(e) + top;
    if (!top.isEmpty())
        txtLog->setPlainText(top + txtLog->toPlainText());
}

void EndOfLineStation::ColorQuantityBoxes()
{
    // Only the printed and run boxes are coloured; the scheduled box keeps its look.
    const eol::QuantityColours c = eol::ColorQuantityBoxes(txtQtySched->text(), txtQtyPrint->text(), txtQtyRun->text());
    setBackground(txtQtyPrint, c.printed);
    setBackground(txtQtyRun, c.run);
}

std::vector<qint64> EndOfLineStation::checkedEmployees() const
{
    std::vector<qint64> ids;
    // Bounded by both the list and lstEmployeeID, whose entries LoadLineEmployees adds in the same
    // order, so index i names the same employee in both.
    for (int i = 0; i < lstEmployee->count() && i < int(lstEmployeeID.size()); ++i)
        if (lstEmployee->item(i)->checkState() == Qt::Checked)
            ids.push_back(lstEmployeeID[size_t(i)]);
    return ids;
}

void EndOfLineStation::Scan(const QString& text)
{
    // The kind is decided before RunAction; None returns without a result, but the box is still
    // cleared below.
    const eol::ScanKind kind = eol::ClassifyScan(text);
    RunAction([&] {
        if (kind == eol::ScanKind::None)
            return;
        // Boxes are read first so every eol call sees what is on screen.
        readState();
        QString message;
        if (kind == eol::ScanKind::Print) {
            if (eol::PrintAllowed(state_))
                printUnitLabel();
            else
                message = QString::fromLatin1(eol::kPrintRefused);
        } else {
            // A schedule-item scan loads that item; any other scan books a unit into stock with
            // the ticked employees.
            const eol::StepResult r = kind == eol::ScanKind::ScheduleItem
                                          ? eol::LoadScheduleItem(db(), state_, text, variant_)
                                          : eol::ScanUnitIntoStock(db(), state_, text, checkedEmployees());
            message = r.message;
            addEvents(r.events);
            showState();
            // The picture changes only when the load did not fail with either of these two
            // messages.
            if (kind == eol::ScanKind::ScheduleItem && message != QLatin1String("Invalid Schedule Item ID") &&
                message != QLatin1String("Schedule Item not found"))
                showPicture(state_.PicturePath);
        }
        // An empty message counts as success and sets the points and colour of the result box.
        ShowScanResult(txtResult, eol::ScanResultText(kind, text, message, Clock::now()),
                       message.isEmpty() ? eol::kSuccessPoints : eol::kFailurePoints,
                       message.isEmpty() ? eol::kSuccessColour : eol::kFailureColour);
    });
    txtBC->clear();
}

// Callers read the boxes first, since PrintUnitLabel works from state_.
void EndOfLineStation::printUnitLabel()
{
    const eol::UnitLabelOutcome out = eol::PrintUnitLabel(db(), state_, variant_);
    addEvents(out.events);
    showState();
}

void EndOfLineStation::step(int direction)
{
    readState();
    // The direction is passed to NeighbourScheduleItem as it stands; no neighbour leaves the
    // screen unchanged.
    const std::optional<qint64> id = eol::NeighbourScheduleItem(db(), state_, direction);
    if (!id)
        return;
    const QString before = state_.txtScheduleItemID;
    // Builds the same text a scanned schedule item carries: ID 1234 becomes "SI1234".
    const eol::StepResult r = eol::LoadScheduleItem(db(), state_, QStringLiteral("SI") + QString::number(*id), variant_);
    addEvents(r.events);
    showState();
    // The picture is reloaded only when the loaded item changed.
    if (state_.txtScheduleItemID != before)
        showPicture(state_.PicturePath);
}

void EndOfLineStation::btnOpenPDF_Click()
{
    readState();
    // Opens a PDF only when an item is loaded.
    if (!state_.txtItemAutoID.isEmpty())
        OpenItemPDF(state_.txtItemAutoID);
}

void EndOfLineStation::btnPrintLabel_Click()
{
    readState();
    printUnitLabel();
    txtBC->setFocus();
}

void EndOfLineStation::logMisc(const QString& description)
{
    std::vector<eol::StationEvent> events;
    // The event is written inside a transaction and shown in the log only afterwards.
    db().transact([&] { events = {eol::LogEndOfLineEvent(db(), QStringLiteral("Misc"), description)}; });
    addEvents(events);
}

void EndOfLineStation::btnPrintPrint_Click()
{
    // The misc event is logged before the raw label is sent.
    logMisc(QStringLiteral("Print PRINT Label"));
    RawPrintToLabelPrinter(eol::CommandCardLabel());
    txtBC->setFocus();
}

void EndOfLineStation::btnPrintSample_Click()
{
    logMisc(QStringLiteral("Print Sample Label"));
    RawPrintToLabelPrinter(eol::SampleLabel(Clock::today()));
    txtBC->setFocus();
}

void EndOfLineStation::btnPrintSampleVC_Click()
{
    logMisc(QStringLiteral("Print Sample VC Label"));
    RawPrintToLabelPrinter(eol::SampleVCLabel(Clock::today()));
    txtBC->setFocus();
}

void EndOfLineStation::LoadLineEmployees()
{
    lstEmployee->clear();
    // The list and the ID vector are rebuilt together to keep their indices aligned.
    lstEmployeeID.clear();
    for (const eol::LineEmployee& e : eol::LoadLineEmployees(db(), MainMod::StationLineName, state_.InspectorName)) {
        auto* item = new QListWidgetItem(e.Name, lstEmployee);
        item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
        item->setCheckState(e.checked ? Qt::Checked : Qt::Unchecked);
        lstEmployeeID.push_back(e.ID);
    }
}

void EndOfLineStation::btnSaveIssue_Click()
{
    eol::IssueInput in;
    in.categoryText = cmbIssueCategory->Text();
    // A category ID goes with the save only when an entry is selected; its text is sent either
    // way.
    if (cmbIssueCategory->ListIndex() >= 0)
        in.category = cmbIssueCategory->SelectedID();
    in.minutes = txtIssueMinutes->text();
    in.description = txtIssueDesc->text();
    const QString refusal = eol::SaveEOLIssue(db(), MainMod::StationLineName, in);
    // On refusal the entries stay in place so they can be corrected.
    if (!refusal.isEmpty()) {
        MsgBox(refusal, MsgButtons::OK, MsgIcon::None, QStringLiteral("Required Fields"));
        return;
    }
    // A successful save empties the category, minutes and description.
    cmbIssueCategory->setListIndex(-1);
    txtIssueMinutes->clear();
    txtIssueDesc->clear();
}

} // namespace oe
