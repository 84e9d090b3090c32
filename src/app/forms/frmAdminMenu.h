#pragma once
#include "runtime/forms/Form.h"

#include <QPushButton>
#include <vector>

namespace oe {

// The Administrative Items panel: one button per master-data screen.
class frmAdminMenu : public Form {
    Q_OBJECT
public:
    explicit frmAdminMenu(QWidget* parent = nullptr);
    // Enables the buttons whose screens exist.
    void refresh();
    void Form_Load() override;

private:
    std::vector<std::pair<QPushButton*, const struct MenuItemSpec*>> buttons_;
};

} // namespace oe
