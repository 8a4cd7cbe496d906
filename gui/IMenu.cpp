/*
 * Binds a forwarding submenu to its menu and item, asserting both exist.
 */
#include "gui/IMenu.h"

#include "common/libs/stdlib/debug/Report.h"

namespace lumo::gui {

DefaultSubMenu::DefaultSubMenu(IMenu* m, IMenuItem* i) : menu(m), item(i) {
    LUMO_ASSERT(menu != NULL && item != NULL);
}

}  // namespace lumo::gui
