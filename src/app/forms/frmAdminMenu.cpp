#include "app/forms/frmAdminMenu.h"

#include "runtime/Actions.h"
#include "runtime/Format.h"
#include "app/MenuTable.h"
#include "app/forms/MainWindow.h"

#include <algorithm>

namespace oe {

frmAdminMenu::frmAdminMenu(QWidget* parent) : Form(parent)
{
    setWindowTitle(QStringLiteral("Administrative Items"));
    for (std::size_t i = 0; i < kAdminButtonCount; ++i) {
        const MenuItemSpec& spec = kAdminButtons[i];
        auto* b = new QPushButton(QString::fromUtf8(spec.caption), this);
        b->setObjectName(QString::fromUtf8(spec.control));
        const int column = int(i) / 16;
        const int row = int(i) % 16;
        b->setGeometry(TwipsToPixels(column == 0 ? 120 : 3480), TwipsToPixels(120 + row * 480), TwipsToPixels(3255),
                       TwipsToPixels(375));
        connect(b, &QPushButton::clicked, this, [&spec] { RunMenuItem(spec); });
        buttons_.push_back({b, &spec});
    }
    // The window's size less its frame and title bar, and never less than
    // the buttons need with the margin they have at the top and left.
    const int right = TwipsToPixels(3480 + 3255 + 120);
    const int bottom = TwipsToPixels(120 + 15 * 480 + 375 + 120);
    setFixedSize(std::max(TwipsToPixels(7305) - 8, right), std::max(TwipsToPixels(8025) - 30, bottom));
    Actions::onChange(this, [this] { refresh(); });
    refresh();
}

void frmAdminMenu::Form_Load() { moveFrame(0, 0); }

void frmAdminMenu::refresh()
{
    for (const auto& [button, spec] : buttons_)
        button->setEnabled(Actions::has(QString::fromUtf8(spec->target)));
}

} // namespace oe
