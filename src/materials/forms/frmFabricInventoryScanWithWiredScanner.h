#pragma once
#include "runtime/forms/Controls.h"
#include "runtime/forms/Form.h"

#include <QPushButton>

namespace oe {

// Fabric roll count with a wired scanner: type the location once, then
// scan each roll found there.
class frmFabricInventoryScanWithWiredScanner : public Form {
    Q_OBJECT
public:
    explicit frmFabricInventoryScanWithWiredScanner(QWidget* parent = nullptr);
    void Form_Load() override;
    void txtSN_KeyPress(int& keyAscii);

private:
    void Scan(const QString& scanned);
    TextBox *txtSN, *txtLocation;
    QPushButton* btnExit;
};

} // namespace oe
