#pragma once
// The "Detail BOM" and "Engineering BOM" tabs of the style form: a grid of
// the bill with an editor beside it. Update, Remove and Move to Eng BOM
// change the grid only; each tab's Save replaces the bill it shows. A tab
// saves under the key it was last loaded with, and every load clears its
// editor.
#include "materials/StyleBOM.h"
#include "runtime/forms/Controls.h"

#include <QObject>
#include <QPushButton>

namespace oe {

class Grid;
class GridView;

class StyleBOMTabs : public QObject {
    Q_OBJECT
public:
    // Builds the controls into the two (empty) tab pages.
    StyleBOMTabs(QWidget* detailTab, QWidget* engineeringTab);

    // Fills the raw-material choosers and the note lists.
    void FillLists(Db& db);
    // Shows a SKU's detail bill (0: none) or a style's engineering bill.
    void LoadDetailBOM(Db& db, qint64 autoId);
    void LoadEngineeringBOM(Db& db, qint64 styleId);
    // The style whose engineering bill is shown (0: none).
    qint64 EngineeringKey() const { return eng_.key; }
    // Empties the detail grid, heading included.
    void EmptyDetailGrid();

    Grid* detailGrid() const;
    Grid* engineeringGrid() const;

private:
    struct Editor {
        GridView* grid;
        IdCombo* chooser;
        TextBox *uom, *desc, *qty, *id, *row;
        ComboBox* note;
        TextBox* orderBy = nullptr;
        CheckBox* includeOnTicket = nullptr;
        qint64 key = 0;
    };
    void build(Editor& e, QWidget* tab, bool detail);
    void load(Db& db, Editor& e, qint64 key);
    void layout(Editor& e);
    void clearEditor(Editor& e, bool keepNote);
    void lineClicked(Editor& e);
    void chooserClicked(Editor& e);
    void update(Editor& e);
    void remove(Editor& e);
    void save(Editor& e);
    void moveToEngineering();
    static std::vector<BOMLine> gridLines(const Editor& e);
    static QStringList cells(const Editor& e, const BOMLine& l);

    Editor detail_{}, eng_{};
    std::vector<BOMChoice> choices_;
};

} // namespace oe
