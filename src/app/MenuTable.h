#pragma once
// The menu tree of the main window, as data: every item with its caption,
// the permission it checks, the refusal it shows and the target it runs.
#include <cstddef>

namespace oe {

enum class MenuRefusal { None, ViewScreen, ViewReport, RunReport, ViewRecord };

struct MenuItemSpec {
    const char* menu;         // object name of the menu holding the item
    const char* control;      // object name of the item
    const char* caption;      // as stored: "&&" shows one ampersand
    const char* permission;   // empty: no check
    const char* permission2;  // a second permission that passes as well
    MenuRefusal refusal;
    const char* target;       // form class or procedure run by the item
    const char* args;         // fixed arguments: true, false, 'text'
    bool hourglass;
};

struct SubmenuSpec {
    const char* control;
    const char* caption;
};

extern const MenuItemSpec kMenuItems[];
extern const std::size_t kMenuItemCount;
// The submenus of the Reports menu, in order.
extern const SubmenuSpec kReportSubmenus[];
extern const std::size_t kReportSubmenuCount;

// The menu titles without items that open a screen when clicked.
struct TitleScreenSpec {
    const char* title;   // object name and caption of the title
    const char* target;  // form class run by the title
};
extern const TitleScreenSpec kTitleScreens[];
extern const std::size_t kTitleScreenCount;

// The buttons of the Administrative Items panel, in screen order.
extern const MenuItemSpec kAdminButtons[];
extern const std::size_t kAdminButtonCount;

// The text a refusal shows.
const char* RefusalText(MenuRefusal r);

} // namespace oe
