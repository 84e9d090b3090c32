/*
 * Holds three adjustment forms. frmInventoryAdjustment and frmInventoryAdjustmentBOM derive from
 * QuantityForm: each supplies a location or plant list, loads the quantity grid for the chosen
 * entry, posts the grid through a stock save function and builds a print title. The finished-goods
 * form adds two loaders that put count scans, or the day's shipments and production, into the grid
 * and fill three read-only totals. frmBCInventoryCount is a small dialog listing barcode count
 * dates; on close it re-enables the adjustment form if one is registered. The raw-material form
 * also needs a reason, and its Ready check requires plant, reason and description before posting.
 */
#include "stock/forms/frmInventoryAdjustment.h"

#include "app/MainMod.h"
#include "app/forms/Gui.h"
#include "items/StyleOptions.h"
#include "runtime/Clock.h"
#include "runtime/Format.h"
#include "runtime/Messages.h"
#include "stock/AdjustmentReasons.h"

#include <QCloseEvent>
#include <QGridLayout>

namespace oe {

// The base class gets the list combo's name and caption, the quantity source and the grid column
// that holds the item.
frmInventoryAdjustment::frmInventoryAdjustment(QWidget* parent)
    : QuantityForm(QStringLiteral("Inventory Adjustment"), "cmbLocation", "Location", stock::LocationQuantities,
                   stock::LocationCol::Item, parent)
{
    place("Date", dtDate, 0, 2);
    place("Description", txtAdjDesc, 1, 0);
    btnLoadBCInventoryCount =
        addButton("btnLoadBCInventoryCount", QStringLiteral("Load Scans"), [this] { RunAction([this] { btnLoadBCInventoryCount_Click(); }); });
    btnLoadShips = addButton("btnLoadShips", QStringLiteral("Load Ships && Prod"), [this] { RunAction([this] { btnLoadShips_Click(); }); });
    place(nullptr, btnLoadBCInventoryCount, 1, 2);
    place(nullptr, btnLoadShips, 1, 4);
    // Creates a read-only total box on row 2 at the given column.
    auto total = [this](TextBox*& box, const char* name, const char* caption, int col) {
        box = new TextBox(this);
        box->setObjectName(QString::fromLatin1(name));
        box->setReadOnly(true);
        place(caption, box, 2, col);
    };
    total(txtOnHandOrig, "txtOnHandOrig", "On Hand Orig", 0);
    total(txtAdjustment, "txtAdjustment", "Adjustment", 2);
    total(txtOnHand, "txtOnHand", "On Hand New", 4);
    // Runs on both Click and Change, so picking or typing a location reloads the grid; the loader
    // buttons are enabled only while the location text is not empty.
    const auto reload = [this] {
        RunAction([this] { LoadItemGrid(); });
        const bool chosen = !list_->Text().isEmpty();
        btnLoadBCInventoryCount->setEnabled(chosen);
        btnLoadShips->setEnabled(chosen);
    };
    connect(list_, &ComboBox::Click, this, reload);
    connect(list_, &ComboBox::Change, this, reload);
    // Both loaders start disabled because no location is chosen yet.
    btnLoadBCInventoryCount->setEnabled(false);
    btnLoadShips->setEnabled(false);
}

void frmInventoryAdjustment::Form_Load()
{
    moveFrame(0, 0);
    dtDate->setValue(Clock::today());
    RunAction([this] {
        // The grid is loaded before the location list is filled, while nothing is chosen yet.
        LoadItemGrid();
        for (const IdName& l : IdNames(db(), QStringLiteral("SELECT ID, Name FROM Location ORDER BY Name, ID")))
            list_->AddItem(l.Name, l.ID);
    });
}

void frmInventoryAdjustment::LoadItemGrid() { stock::LoadLocationGrid(db(), *vsfgItems->grid(), ChosenID()); }

void frmInventoryAdjustment::Post(qint64 id, const QString& description)
{
    stock::SaveLocationAdjustment(db(), *vsfgItems->grid(), id, description, dtDate->Value());
}

// The print title is today's date, a separator and the description.
QString frmInventoryAdjustment::Title(const QString& description) const { return Today() + QStringLiteral("  - ") + description; }

// The date goes back to today, the location and description are cleared and the grid is reloaded
// with no location chosen.
void frmInventoryAdjustment::ResetScreen()
{
    dtDate->setValue(Clock::today());
    list_->setListIndex(-1);
    txtAdjDesc->setText(QString());
    LoadItemGrid();
}

void frmInventoryAdjustment::ShowNotInList(const QStringList& texts)
{
    // Each item not found in the grid gets its own message box, one after another.
    for (const QString& t : texts)
        MsgBox(t, MsgButtons::OK, MsgIcon::None, QStringLiteral("Item Not In List"));
}

void frmInventoryAdjustment::btnLoadBCInventoryCount_Click()
{
    // Nothing loads unless a location is chosen.
    if (const auto id = ChosenID())
        ShowNotInList(stock::LoadLocationScans(db(), *vsfgItems->grid(), *id));
}

void frmInventoryAdjustment::btnLoadShips_Click()
{
    const auto id = ChosenID();
    if (!id)
        return;
    // The loader fills the grid for the location and date and returns the items it could not place
    // along with the three totals.
    const stock::ShipsAndProduction r = stock::LoadShipsAndProduction(db(), *vsfgItems->grid(), *id, dtDate->Value());
    ShowNotInList(r.missing);
    txtOnHandOrig->setText(QString::number(r.onHand));
    txtAdjustment->setText(QString::number(r.adjustment));
    txtOnHand->setText(QString::number(r.newOnHand));
}

// ---- frmBCInventoryCount

frmBCInventoryCount::frmBCInventoryCount(QWidget* parent) : Form(parent)
{
    setWindowTitle(QStringLiteral("Load BC Inventory Count"));
    auto* g = new QGridLayout(this);
    cmbCounts = new ComboBox(this);
    cmbCounts->setObjectName(QStringLiteral("cmbCounts"));
    cmbCounts->setTypeAhead(true);
    cmbCounts->setMinimumWidth(160);
    g->addWidget(new QLabel(QStringLiteral("Select Count:"), this), 0, 0);
    g->addWidget(cmbCounts, 0, 1, 1, 2);
    btnOK = addButton("btnOK", QStringLiteral("Ok"), [this] { btnOK_Click(); });
    btnCancel = addButton("btnCancel", QStringLiteral("Cancel"), [this] { unload(); });
    g->addWidget(btnOK, 1, 1);
    g->addWidget(btnCancel, 1, 2);
}

void frmBCInventoryCount::Form_Load()
{
    RunAction([this] {
        for (const QString& d : stock::BarcodeCountDates(db()))
            cmbCounts->AddItem(d);
    });
}

// The dialog closes only once a count date is chosen; otherwise it stays open after the message.
void frmBCInventoryCount::btnOK_Click()
{
    if (cmbCounts->Text().isEmpty()) {
        MsgBox(QStringLiteral("You must select an Inventory Count."), MsgButtons::OK, MsgIcon::None,
               QStringLiteral("Invalid Selection"));
        return;
    }
    unload();
}

void frmBCInventoryCount::closeEvent(QCloseEvent* e)
{
    // Re-enables the registered frmInventoryAdjustment however this dialog closes, whether by Ok,
    // Cancel or the window frame.
    if (auto* adjustment = FormRegistry::instance().find<frmInventoryAdjustment>())
        adjustment->setEnabled(true);
    Form::closeEvent(e);
}

// ---- frmInventoryAdjustmentBOM

frmInventoryAdjustmentBOM::frmInventoryAdjustmentBOM(QWidget* parent)
    : QuantityForm(QStringLiteral("Raw Material Inventory Adjustment"), "cmbPlant", "Plant #:", stock::PlantQuantities,
                   stock::PlantCol::Item, parent)
{
    cmbReason = new IdCombo(this);
    cmbReason->setObjectName(QStringLiteral("cmbReason"));
    cmbReason->setTypeAhead(true);
    cmbReason->setMinimumWidth(200);
    place("Reason:", cmbReason, 0, 2);
    place("Description", txtAdjDesc, 1, 0);
    place("Date", dtDate, 1, 2);
    // Only Click reloads the plant grid here; unlike the finished-goods form, Change does not.
    connect(list_, &ComboBox::Click, this, [this] { RunAction([this] { LoadItemGrid(); }); });
}

void frmInventoryAdjustmentBOM::Form_Load()
{
    moveFrame(0, 0);
    RunAction([this] {
        BindPlants();
        BindReasons();
    });
    // The date is set after the plant and reason lists are bound.
    dtDate->setValue(Clock::today());
}

void frmInventoryAdjustmentBOM::BindPlants()
{
    list_->Clear();
    for (const IdName& p : IdNames(db(), QStringLiteral("SELECT ID, Name FROM Plants ORDER BY Name, ID")))
        list_->AddItem(p.Name, p.ID);
}

void frmInventoryAdjustmentBOM::BindReasons()
{
    cmbReason->Clear();
    for (const IdName& r : stock::AdjustmentReasonList(db()))
        cmbReason->AddItem(r.Name, r.ID);
}

void frmInventoryAdjustmentBOM::LoadItemGrid() { stock::LoadPlantGrid(db(), *vsfgItems->grid(), ChosenID()); }

bool frmInventoryAdjustmentBOM::Ready()
{
    // Plant, reason and description must all have text before posting can go on.
    if (!list_->Text().isEmpty() && !cmbReason->Text().isEmpty() && !txtAdjDesc->text().isEmpty())
        return true;
    MsgBox(QStringLiteral("Plant, Reason, and Description are required"), MsgButtons::OK, MsgIcon::None,
           QStringLiteral("Required Fields"));
    return false;
}

void frmInventoryAdjustmentBOM::Post(qint64 id, const QString& description)
{
    // The selected reason's ID is saved with each plant adjustment.
    stock::SavePlantAdjustment(db(), *vsfgItems->grid(), id, cmbReason->SelectedID(), description, dtDate->Value());
}

QString frmInventoryAdjustmentBOM::Title(const QString& description) const
{
    // The title also includes the plant name, for example today's date, " - ", the plant, " - "
    // and the description.
    return Today() + QStringLiteral(" - ") + list_->Text() + QStringLiteral(" - ") + description;
}

} // namespace oe
