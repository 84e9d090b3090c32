/*
 * Provides two editors for label templates stored in the database. Both use the same selector: a
 * visible combo of names and a hidden IdCombo filled together, so the visible index looks up the
 * row ID in the hidden combo. Clicking a name loads its template (for shipping labels, its name as
 * well) into a text box limited to 5000 characters. Save writes the template back with the current
 * user and time. The unit label editor only updates existing formats and tests on the label
 * printer, while the shipping editor can also create layouts and raw-prints to a chosen printer.
 */
#include "documents/forms/frmLabelFormatEdit.h"

#include "app/MainMod.h"
#include "app/forms/Gui.h"
#include "documents/LabelFormats.h"
#include "documents/Labels.h"
#include "runtime/Clock.h"
#include "runtime/Messages.h"
#include "runtime/forms/Printing.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

namespace oe {

namespace {

// The template box: plain text, both scroll bars, at most 5000 characters.
QPlainTextEdit* templateBox(QWidget* parent)
{
    // Longer text is cut back to its first 5000 characters after each change, with the cursor
    // moved to the end. For example, pasting 5200 characters keeps the first 5000.
    auto* box = new QPlainTextEdit(parent);
    box->setObjectName(QStringLiteral("txtData"));
    box->setLineWrapMode(QPlainTextEdit::NoWrap);
    box->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    box->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    QObject::connect(box, &QPlainTextEdit::textChanged, box, [box] {
        const QString t = box->toPlainText();
        if (t.size() <= 5000)
            return;
        // Blocking signals keeps setPlainText from firing textChanged again inside this handler.
        QSignalBlocker block(box);
        box->setPlainText(t.left(5000));
        QTextCursor c = box->textCursor();
        c.movePosition(QTextCursor::End);
        box->setTextCursor(c);
    });
    return box;
}

// The label list and its hidden twin of IDs, filled from one query.
void fillLabels(Db& db, LabelTable table, ComboBox* names, IdCombo* ids)
{
    names->Clear();
    ids->Clear();
    // Each name goes into both combos, the hidden one with its ID, so index i in either refers to
    // the same row.
    for (const auto& [id, name] : LabelFormatList(db, table)) {
        names->AddItem(name);
        ids->AddItem(name, id);
    }
}

// Maps the visible index to the ID stored at that index in the hidden combo. Callers check the
// text or the index before relying on it.
qint64 selectedId(ComboBox* names, IdCombo* ids)
{
    return ids->ItemID(names->ListIndex());
}

// Creates both combos through the reference parameters, so the caller's members are set. Only the
// visible combo goes into the layout; the hidden one stays parented but unplaced.
QHBoxLayout* selectorRow(QWidget* parent, ComboBox*& names, IdCombo*& ids)
{
    auto* row = new QHBoxLayout;
    names = new ComboBox(parent);
    names->setObjectName(QStringLiteral("cmbLabel"));
    names->setMinimumWidth(260);
    ids = new IdCombo(parent);
    ids->setObjectName(QStringLiteral("cmbLabelID"));
    ids->hide();
    row->addWidget(new QLabel(QStringLiteral("Select Label:"), parent));
    row->addWidget(names, 1);
    return row;
}

} // namespace

frmLabelFormatEdit::frmLabelFormatEdit(QWidget* parent) : Form(parent)
{
    setWindowTitle(QStringLiteral("Label Format Edit"));
    auto* top = new QVBoxLayout(this);
    top->addLayout(selectorRow(this, cmbLabel, cmbLabelID));
    txtData = templateBox(this);
    top->addWidget(txtData, 1);
    btnTest = addButton("btnTest", QStringLiteral("Test"), [this] { RunAction([this] { btnTest_Click(); }); });
    btnSave = addButton("btnSave", QStringLiteral("Save"), [this] { RunAction([this] { btnSave_Click(); }); });
    btnExit = addButton("btnExit", QStringLiteral("Exit"), [this] { unload(); });
    auto* buttons = new QHBoxLayout;
    for (QPushButton* b : {btnTest, btnSave, btnExit})
        buttons->addWidget(b);
    top->addLayout(buttons);
    // Clicking a label name loads its template through RunAction.
    connect(cmbLabel, &ComboBox::Click, this, [this] { RunAction([this] { cmbLabel_Click(); }); });
    resize(640, 480);
}

// The text box is cleared because no label is selected right after the list is filled.
void frmLabelFormatEdit::Form_Load()
{
    fillLabels(db(), LabelTable::LabelFormats, cmbLabel, cmbLabelID);
    txtData->clear();
}

void frmLabelFormatEdit::cmbLabel_Click()
{
    // With no name shown nothing is loaded, and the text box keeps its contents.
    if (cmbLabel->Text().isEmpty())
        return;
    const auto row = LoadLabelFormat(db(), LabelTable::LabelFormats, selectedId(cmbLabel, cmbLabelID));
    // If no row is found for the ID, the text box is emptied.
    txtData->setPlainText(row ? row->labelData : QString());
}

void frmLabelFormatEdit::btnSave_Click()
{
    if (cmbLabel->Text().isEmpty()) {
        MsgBox(QStringLiteral("You must select a Label before saving."), MsgButtons::OK, MsgIcon::Exclamation,
               QStringLiteral("No Label Selected"));
        return;
    }
    // Always writes to the selected label's ID; this editor has no way to add a format.
    SaveLabelFormat(db(), selectedId(cmbLabel, cmbLabelID), txtData->toPlainText(), MainMod::CurrentUserName,
                    Clock::now());
}

void frmLabelFormatEdit::btnTest_Click()
{
    // The test prints the template after UnitLabelTestText processes it, sent raw to the label
    // printer.
    RawPrintToLabelPrinter(UnitLabelTestText(txtData->toPlainText()));
}

frmShipLabelFormatEdit::frmShipLabelFormatEdit(QWidget* parent) : Form(parent)
{
    setWindowTitle(QStringLiteral("Shipping Label Format Edit"));
    auto* top = new QVBoxLayout(this);
    top->addLayout(selectorRow(this, cmbLabel, cmbLabelID));
    auto* nameRow = new QHBoxLayout;
    txtName = new TextBox(this);
    txtName->setObjectName(QStringLiteral("txtName"));
    nameRow->addWidget(new QLabel(QStringLiteral("Name:"), this));
    nameRow->addWidget(txtName, 1);
    top->addLayout(nameRow);
    txtData = templateBox(this);
    top->addWidget(txtData, 1);
    cmbPrinter = new ComboBox(this);
    cmbPrinter->setObjectName(QStringLiteral("cmbPrinter"));
    btnTest = addButton("btnTest", QStringLiteral("Test"), [this] { RunAction([this] { btnTest_Click(); }); });
    btnNew = addButton("btnNew", QStringLiteral("New"), [this] { btnNew_Click(); });
    btnSave = addButton("btnSave", QStringLiteral("Save"), [this] { RunAction([this] { btnSave_Click(); }); });
    btnExit = addButton("btnExit", QStringLiteral("Exit"), [this] { unload(); });
    auto* bottom = new QHBoxLayout;
    bottom->addWidget(new QLabel(QStringLiteral("Label Printer:"), this));
    bottom->addWidget(cmbPrinter, 1);
    for (QPushButton* b : {btnTest, btnNew, btnSave, btnExit})
        bottom->addWidget(b);
    top->addLayout(bottom);
    connect(cmbLabel, &ComboBox::Click, this, [this] { RunAction([this] { cmbLabel_Click(); }); });
    resize(640, 520);
}

void frmShipLabelFormatEdit::FillLabels()
{
    fillLabels(db(), LabelTable::ShipLabelFormat, cmbLabel, cmbLabelID);
}

void frmShipLabelFormatEdit::Form_Load()
{
    FillLabels();
    cmbPrinter->Clear();
    for (const QString& p : Printing().printerNames())
        cmbPrinter->AddItem(p);
}

void frmShipLabelFormatEdit::cmbLabel_Click()
{
    if (cmbLabel->Text().isEmpty())
        return;
    const auto row = LoadLabelFormat(db(), LabelTable::ShipLabelFormat, selectedId(cmbLabel, cmbLabelID));
    txtName->setText(row ? row->name : QString());
    txtData->setPlainText(row ? row->labelData : QString());
}

void frmShipLabelFormatEdit::btnNew_Click()
{
    // Index -1 marks the next Save as a new layout, which makes it pass ID 0.
    cmbLabel->setListIndex(-1);
    txtName->clear();
    txtData->clear();
}

void frmShipLabelFormatEdit::btnSave_Click()
{
    if (txtName->text().isEmpty()) {
        MsgBox(QStringLiteral("You must enter a Name before saving."), MsgButtons::OK, MsgIcon::Exclamation,
               QStringLiteral("No Label Selected"));
        return;
    }
    // ID 0 is used for a new layout; otherwise the selected layout's ID is used.
    const qint64 id = cmbLabel->ListIndex() >= 0 ? selectedId(cmbLabel, cmbLabelID) : 0;
    const qint64 saved =
        SaveShipLabelFormat(db(), id, txtName->text(), txtData->toPlainText(), MainMod::CurrentUserName, Clock::now());
    // Only a new layout with a nonzero saved ID goes on to reselect. For example, a new layout
    // saved as 12 makes the list refill and selects the entry whose hidden ID is 12.
    if (id != 0 || saved == 0)
        return;
    // A new layout is selected at once, so a second Save updates it instead of
    // adding another row.
    const QString name = txtName->text();
    const QString data = txtData->toPlainText();
    FillLabels();
    for (int i = 0; i < cmbLabelID->ListCount(); ++i) {
        if (cmbLabelID->ItemID(i) == saved) {
            // Blocking stops the Click signal, so selecting the entry does not reload it from the
            // database.
            QSignalBlocker block(cmbLabel);
            cmbLabel->setListIndex(i);
            break;
        }
    }
    txtName->setText(name);
    txtData->setPlainText(data);
}

void frmShipLabelFormatEdit::btnTest_Click()
{
    // A printer name is required. The template is sent raw, unchanged, to that printer.
    if (cmbPrinter->Text().isEmpty()) {
        MsgBox(QStringLiteral("You must select a printer"), MsgButtons::OK, MsgIcon::Exclamation,
               QStringLiteral("No Printer Selected"));
        return;
    }
    RawPrint(txtData->toPlainText(), cmbPrinter->Text());
}

} // namespace oe
