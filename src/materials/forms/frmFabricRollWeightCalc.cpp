/*
 * Works out a roll's net weight and weight per yard from a chosen core, yards and a total weight
 * that is typed or read from the scale. Form_Load fills the core combo and, in the same order, a
 * vector of core weights as text, so a combo index finds its weight. Picking a core, or changing
 * the total weight or weight per yard, recomputes through CalcRollWeights. The calculating_ flag
 * stops the recomputation's own writes from starting it again. Nothing is saved.
 */
#include "materials/forms/frmFabricRollWeightCalc.h"

#include "app/MainMod.h"
#include "app/forms/Gui.h"
#include "materials/FabricRolls.h"
#include "materials/RollWeights.h"
#include "materials/forms/ReadScaleWeight.h"
#include "runtime/Messages.h"
#include "runtime/Format.h"
#include "runtime/forms/Named.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>

namespace oe {

frmFabricRollWeightCalc::frmFabricRollWeightCalc(QWidget* parent) : Form(parent)
{
    setWindowTitle(QStringLiteral("Fabric Roll Weight Calc"));
    auto* g = new QGridLayout(this);
    int row = 0;
    cmbCore = named(new IdCombo(this), "cmbCore");
    cmbCore->setTypeAhead(true);
    cmbCore->setMinimumWidth(200);
    g->addWidget(new QLabel(QStringLiteral("Core:"), this), row, 0);
    g->addWidget(cmbCore, row++, 1);
    // Each box puts its label in column 0 and itself in column 1, then moves the shared row down
    // one, so boxes stack in call order.
    auto box = [&](TextBox*& b, const char* name, const char* caption, bool enabled) {
        b = named(new TextBox(this), QString::fromLatin1(name));
        b->setEnabled(enabled);
        g->addWidget(new QLabel(QString::fromUtf8(caption), this), row, 0);
        g->addWidget(b, row++, 1);
    };
    box(txtCoreWeight, "txtCoreWeight", "Core Weight:", true);
    box(txtYards, "txtYards", "Yards:", true);
    box(txtTotalWeight, "txtTotalWeight", "Total Weight:", true);
    // Net weight and weight per yard are results, so they take no typing.
    box(txtNetWeight, "txtNetWeight", "Net Weight:", false);
    box(txtWeightPerYard, "txtWeightPerYard", "Weight Per Yard:", false);
    btnGetWeight = addButton("btnGetWeight", QStringLiteral("Calculate"), [this] { RunAction([this] { btnGetWeight_Click(); }); });
    btnExit = addButton("btnExit", QStringLiteral("Exit"), [this] { unload(); });
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(btnGetWeight);
    buttons->addWidget(btnExit);
    g->addLayout(buttons, row, 0, 1, 2);

    connect(cmbCore, &ComboBox::Click, this, [this] { cmbCore_Click(); });
    // Writing the results fires Change on txtWeightPerYard again, which calculating_ turns away.
    // Typing yards or a core weight recomputes nothing until the total weight changes or a core is
    // picked.
    connect(txtTotalWeight, &TextBox::Change, this, [this] { CalcWeightPerYard(); });
    connect(txtWeightPerYard, &TextBox::Change, this, [this] { CalcWeightPerYard(); });
}

void frmFabricRollWeightCalc::Form_Load()
{
    moveFrame(0, 0);
    for (const RollCore& c : ActiveRollCores(db())) {
        cmbCore->AddItem(c.Name, c.ID);
        // Pushed at the same index AddItem used, which keeps the vector beside the combo's
        // entries.
        cmbCoreWeight.push_back(CStr(c.Weight));
    }
    ClearForm();
}

void frmFabricRollWeightCalc::ClearForm()
{
    cmbCore->setListIndex(-1);
    for (TextBox* t : {txtCoreWeight, txtYards, txtTotalWeight, txtNetWeight, txtWeightPerYard})
        t->setText(QString());
}

void frmFabricRollWeightCalc::cmbCore_Click()
{
    const int i = cmbCore->ListIndex();
    // An index of -1 (no pick) or past the vector's end blanks the core weight instead of reading
    // outside the vector.
    txtCoreWeight->setText(i >= 0 && size_t(i) < cmbCoreWeight.size() ? cmbCoreWeight[size_t(i)] : QString());
    CalcWeightPerYard();
}

void frmFabricRollWeightCalc::CalcWeightPerYard()
{
    if (calculating_)
        return;
    // All five box texts go in, but only NetWeight and WeightPerYard are written back. Yards, core
    // and total weight keep what the user entered.
    const RollWeightTexts rest =
        CalcRollWeights({txtTotalWeight->text(), txtCoreWeight->text(), txtNetWeight->text(), txtWeightPerYard->text(),
                         txtYards->text()},
                        RollWeightScreen::WeightCalculator);
    // The results are at rest: writing them runs nothing more.
    calculating_ = true;
    txtNetWeight->setText(rest.NetWeight);
    txtWeightPerYard->setText(rest.WeightPerYard);
    calculating_ = false;
}

void frmFabricRollWeightCalc::btnGetWeight_Click()
{
    // The reading targets txtTotalWeight, whose Change connection then recomputes. The lambda only
    // shows the scale error box.
    ReadScaleWeight(scale_, btnGetWeight, txtTotalWeight, 5000, [] {
        MsgBox(QStringLiteral("Error getting weight from Scales."), MsgButtons::OK, MsgIcon::None,
               QStringLiteral("Error Communicating With Scales"));
    });
}

} // namespace oe
