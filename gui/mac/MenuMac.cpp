#include "gui/mac/MenuMac.h"

#include <cctype>
#include <string>
#include <vector>

#include "common/libs/stdlib/debug/Report.h"
#include "gui/Widget.h"
#include "gui/mac/GenericViewportMac.h"
#include "gui/mac/MenuPopup.h"
#include "gui/mac/WindowMac.h"

namespace lumo::gui {

MenuMac::MenuMac(bool isMainMenu) : _isMainMenu(isMainMenu) {}

MenuItem* MenuMac::addItem(const String& title, const KeyShortcut& shortcut) {
    auto* item = new MenuItemMac(this, title, shortcut);
    appendItem(item);
    return item;
}

void MenuMac::addSeparator() {
    appendItem(new MenuItemMac(this));
}

void MenuMac::removeItemAt(size_t index) {
    removeItem(item(index));
}

void MenuMac::removeItem(MenuItem* item) {
    if (!dynamic_cast<MenuItemMac*>(item)) {
        LUMO_FAIL("dynamic_cast<MenuItemMac*>(item)");
        return;
    }
    eraseItem(item);
}

bool MenuMac::screenPosition(Widget* parent, const Vec& position, math::GenVec<int, 2>& out) {
    if (!parent) {
        LUMO_FAIL("parent");
        return false;
    }
    auto* viewport = dynamic_cast<GenericViewportMac*>(parent->viewport());
    auto* window = viewport ? dynamic_cast<WindowMac*>(viewport->window()) : nullptr;
    if (!window) {
        LUMO_FAIL("dynamic_cast<GenericViewportMac*>(parent->viewport())");
        return false;
    }
    const Vec at = parent->mapToViewport(position);
    const math::GenVec<int, 2> origin = window->position();
    out = math::GenVec<int, 2>(origin.x + int(at.x), origin.y + int(at.y));
    return true;
}

MenuItem* MenuMac::run(const math::GenVec<int, 2>& screenPosition) {
    // Its owner may fill or change the items now.
    OnOpened.emit(Event());
    return runMenuPopup(items(), screenPosition);
}

void MenuMac::popup(Widget* parent, const Vec& position) {
    math::GenVec<int, 2> at(0, 0);
    if (screenPosition(parent, position, at)) {
        if (MenuItem* chosen = run(at)) {
            chosen->activate();
        }
    }
    OnOpened.emit(Event());
}

MenuMac::Vec MenuMac::alignedPosition(const Vec& position) const {
    const std::vector<MenuItem*>& list = items();
    for (size_t i = 0; i < list.size(); ++i) {
        if (list[i]->checkState() != 0) {
            return Vec(position.x, position.y - double(i + 1) * kRowHeight);
        }
    }
    return position;
}

void MenuMac::popupAligned(Widget* parent, const Vec& position) {
    popup(parent, alignedPosition(position));
}

MenuItemMac::MenuItemMac(Menu* parent, const String& title, const KeyShortcut& shortcut)
    : MenuItem(shortcut), _title(title), _parent(parent) {}

MenuItemMac::MenuItemMac(Menu* parent)
    : MenuItem(KeyShortcut()), _separator(true), _parent(parent) {}

MenuItemMac::String MenuItemMac::keyEquivalent() const {
    if (shortcut().key == 0) {
        return String();
    }
    const uint16_t key = shortcut().key;
    const char c = key < 0x80 ? char(std::tolower(int(key))) : '\0';
    if (c == '\0') {
        return String();
    }
    return String(std::string(1, c));
}

MenuItem* MenuItemMac::addItem(const String& title, const KeyShortcut& shortcut) {
    auto* item = new MenuItemMac(this, title, shortcut);
    appendItem(item);
    return item;
}

void MenuItemMac::addSeparator() {
    appendItem(new MenuItemMac(this));
}

void MenuItemMac::removeItemAt(size_t index) {
    removeItem(item(index));
}

void MenuItemMac::removeItem(MenuItem* item) {
    if (!item) {
        LUMO_FAIL("item");
        return;
    }
    eraseItem(item);
}

int MenuItemMac::indexInParent() const {
    if (!_parent) {
        LUMO_FAIL("_parent");
        return -1;
    }
    for (size_t i = 0; i < _parent->itemCount(); ++i) {
        if (_parent->item(i) == this) {
            return int(i);
        }
    }
    LUMO_FAIL("indexInParent");
    return -1;
}

}  // namespace lumo::gui
