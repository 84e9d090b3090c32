#pragma once
// The base of the lookups: a search list that a screen opens to find a
// record, and whose pick hands the record's keys back to that screen. The
// opener is disabled while the lookup is open; every way out (a pick,
// Cancel, the close box) enables it again. A pick takes the key cells of the
// grid's current data row (empty texts when no data row is current), hands
// them back and closes the lookup.
#include "runtime/forms/Form.h"
#include "runtime/forms/GridView.h"

#include <QPointer>
#include <QStringList>
#include <functional>

namespace oe {

class LookupForm : public Form {
    Q_OBJECT
public:
    using HandBack = std::function<void(const QStringList& keys)>;

    // Called by the opener once the lookup is loaded: the opener is
    // disabled until the lookup closes, and a pick goes to handBack.
    void setHandBack(QWidget* opener, HandBack handBack);
    QWidget* opener() const { return opener_; }

    // Select, and a double-click on the grid: hands back the current row's
    // keys (when the lookup hands back), then closes the lookup.
    void btnSelectItem_Click();
    // Cancel: closes the lookup.
    void btnExit_Click() { unload(); }

    // The key cells of the current data row; empty texts when none.
    QStringList CurrentKeys() const;

protected:
    explicit LookupForm(QWidget* parent = nullptr);

    // The grid a pick reads, and its columns that hold the keys.
    void setPickGrid(GridView* view, QList<int> keyColumns);
    GridView* pickGrid() const { return grid_; }
    // Whether the ways out enable the opener and a pick is handed back; by
    // default, once setHandBack was called.
    virtual bool handsBack() const { return opener_ || handBack_; }

    void closeEvent(QCloseEvent* e) override;

private:
    void enableOpener();
    QPointer<QWidget> opener_;
    HandBack handBack_;
    QPointer<GridView> grid_;
    QList<int> keyColumns_;
};

} // namespace oe
