#pragma once
#include "runtime/forms/Controls.h"
#include "runtime/forms/Form.h"

namespace oe {

// "Copy Detail BOM": the detail bill of one SKU replaces the detail bill of
// another, each SKU chosen by style, body fabric, pillow fabric and misc.
class frmCopyDetailBOM : public Form {
    Q_OBJECT
public:
    explicit frmCopyDetailBOM(QWidget* parent = nullptr);
    void Form_Load() override;

    // Fills both style lists with the active styles.
    void BindItems();
    void btnCopy_Click();

private:
    // One row of choosers: "Copy From:" or "Copy To:".
    struct Choosers {
        IdCombo *style, *size1, *size2, *color;
    };
    Choosers makeRow(QWidget* parent, const QString& suffix);
    // A style picked in a row: its fabric lists refilled, nothing picked.
    void styleClicked(const Choosers& row);

    Choosers from_{}, to_{};
    QPushButton *btnCopy, *btnExit;
};

} // namespace oe
