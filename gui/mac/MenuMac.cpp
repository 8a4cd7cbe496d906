/*
 * Builds menus, shows them as modal pop-ups and matches key presses to their shortcuts. A pop-up
 * goes from widget coordinates to a screen position, then to the owner's chance to refill the
 * items, and after that to the drawn rows. A key press instead searches the items as they stand,
 * without that refill. Both paths end by activating the item found.
 */
#include "gui/mac/MenuMac.h"

#include <cctype>
#include <string>
#include <utility>
#include <vector>

#include "common/libs/stdlib/debug/Report.h"
#include "gui/Widget.h"
#include "gui/mac/ApplicationMac.h"
#include "gui/mac/GenericViewportMac.h"
#include "gui/mac/MenuPopup.h"
#include "gui/mac/RecentDocuments.h"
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
    // A null pointer fails the cast too, so it is reported in the same way.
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
    // Fractions are cut off: viewport position (10.7, 22) in a window at (100, 50) gives (110,
    // 72).
    out = math::GenVec<int, 2>(origin.x + int(at.x), origin.y + int(at.y));
    return true;
}

MenuItem* MenuMac::run(const math::GenVec<int, 2>& screenPosition) {
    // Its owner may fill or change the items now.
    OnOpened.emit(Event());
    // The items are fetched after the signal, so that changes made by its listeners are shown.
    return runMenuPopup(items(), screenPosition);
}

void MenuMac::popup(Widget* parent, const Vec& position) {
    math::GenVec<int, 2> at(0, 0);
    // A failed conversion skips the pop-up and the action, yet the closing signal below is still
    // sent.
    if (screenPosition(parent, position, at)) {
        if (MenuItem* chosen = run(at)) {
            chosen->activate();
        }
    }
    // The second signal after a shown pop-up, the first having come from run. Listeners therefore
    // must bear being called twice, and the picked action has already run by now.
    OnOpened.emit(Event());
}

MenuMac::Vec MenuMac::alignedPosition(const Vec& position) const {
    const std::vector<MenuItem*>& list = items();
    for (size_t i = 0; i < list.size(); ++i) {
        // A mixed state counts as checked here, since any nonzero value does.
        if (list[i]->checkState() != 0) {
            // With the third item checked, the pop-up moves up 3 * 19 = 57 pixels. That row spans
            // 42 to 61 below the pop-up's top, padding included, so the position falls inside it.
            return Vec(position.x, position.y - double(i + 1) * kRowHeight);
        }
    }
    return position;
}

void MenuMac::popupAligned(Widget* parent, const Vec& position) {
    popup(parent, alignedPosition(position));
}

MenuItem* MenuMac::setupRecentDocumentsMenu(const String& menuTitle, const String& recentTitle,
                                            const String& clearTitle) {
    const String fileTitle = menuTitle.empty() ? String(std::string("File")) : menuTitle;
    MenuItem* file = nullptr;
    for (MenuItem* top : items()) {
        // The first of several equal titles wins.
        if (!file && top->title() == fileTitle) {
            file = top;
        }
    }
    if (!file) {
        LUMO_FAIL("recentItem && recentMenu");
        return nullptr;
    }
    MenuItem* recent = file->addItem(
        recentTitle.empty() ? String(std::string("Open Recent")) : recentTitle, KeyShortcut());
    const String clear = clearTitle.empty() ? String(std::string("Clear Menu")) : clearTitle;
    // Read as the menu opens: another program may have changed the list meanwhile.
    auto fill = [recent, clear] {
        // Emptied from the end, so that the index stays valid as the count shrinks.
        while (recent->itemCount() > 0) {
            recent->removeItemAt(recent->itemCount() - 1);
        }
        // Without an application of this back end the pointer is null; the list is then empty and
        // the menu holds just the disabled clearing item.
        auto* app = dynamic_cast<ApplicationMac*>(hasApplication() ? application() : nullptr);
        const std::vector<String> documents =
            app ? app->recentDocuments().documents(kRecentShown) : std::vector<String>();
        for (const String& path : documents) {
            MenuItem* item = recent->addFileItem(path, KeyShortcut());
            // The path is captured by value because the list it comes from is gone when the item
            // is picked. The pointer needs no check here: documents exist only when there is an
            // application.
            item->OnActivated.connect([app, path](const MenuEvent&) { app->openFiles({path}); });
        }
        if (!documents.empty()) {
            recent->addSeparator();
        }
        MenuItem* clearItem = recent->addItem(clear, KeyShortcut());
        clearItem->setEnabled(!documents.empty());
        clearItem->OnActivated.connect([app](const MenuEvent&) {
            if (app) {
                app->recentDocuments().clear();
            }
        });
    };
    // Filled once right away as well: the pop-up draws an arrow and opens a further menu only for
    // an item that already has items.
    fill();
    recent->OnOpened.connect([fill](const Event&) { fill(); });
    return recent;
}

bool MenuMac::matches(const KeyShortcut& shortcut, const KeyEvent& event) {
    // Zero means no shortcut. Keys beyond ASCII are shown in the menu but not matched against key
    // presses.
    if (shortcut.key == 0 || shortcut.key >= 0x80) {
        return false;
    }
    const unsigned mods = ModControl | ModAlt | ModShift | ModCommand;
    const int key = std::toupper(int(shortcut.key));
    const bool letter = (key >= 'A' && key <= 'Z') || (key >= '0' && key <= '9');
    // Only the four modifiers in the mask are compared, so other bits in the event do not spoil a
    // match. The key is compared in upper case: a shortcut on 's' matches key code 'S'.
    return letter && event.keyCode == key && (event.modifiers & mods) == shortcut.modifiers;
}

MenuMac::String MenuMac::shortcutText(const KeyShortcut& shortcut) {
    if (shortcut.key == 0) {
        return String();
    }
    std::string text;
    // The order of this array is the order in the text: command and shift with 's' give
    // "Ctrl+Shift+S", whichever bit is higher.
    const std::pair<unsigned, const char*> names[] = {
        {ModControl, "Super+"}, {ModCommand, "Ctrl+"}, {ModAlt, "Alt+"}, {ModShift, "Shift+"}};
    for (const auto& [bit, name] : names) {
        if (shortcut.modifiers & bit) {
            text += name;
        }
    }
    if (shortcut.key < 0x80) {
        text += char(std::toupper(int(shortcut.key)));
    } else {
        // A character beyond ASCII as UTF-8 (a UTF-16 unit of the basic plane).
        const unsigned c = shortcut.key;
        // Below 0x800 two bytes suffice: 0xE9 becomes C3 A9. Above, three are needed: 0x2190
        // becomes E2 86 90. The last byte is shared by both cases.
        if (c < 0x800) {
            text += char(0xC0 | (c >> 6));
        } else {
            text += char(0xE0 | (c >> 12));
            text += char(0x80 | ((c >> 6) & 0x3F));
        }
        text += char(0x80 | (c & 0x3F));
    }
    return String(text);
}

namespace {

// The item of the menu or of its items' menus whose shortcut the key press is.
MenuItem* itemForKey(Menu& menu, const KeyEvent& event) {
    // Depth first: an item is tried before its own items, and those before the next sibling. With
    // a duplicate shortcut the first in this order wins.
    for (size_t i = 0; i < menu.itemCount(); ++i) {
        MenuItem* item = menu.item(i);
        if (MenuMac::matches(item->shortcut(), event)) {
            return item;
        }
        if (MenuItem* inner = itemForKey(*item, event)) {
            return inner;
        }
    }
    return nullptr;
}

}  // namespace

bool MenuMac::performKeyEquivalent(const KeyEvent& event) {
    // Only this first match is asked. When it refuses, the key press is left untaken, even if a
    // later item has the same shortcut.
    MenuItem* item = itemForKey(*this, event);
    // Asked as before showing it: the providers decide whether it can be picked now.
    if (!item || !item->validate()) {
        return false;
    }
    item->activate();
    return true;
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
    // Keys beyond ASCII have no single-character form here and end as an empty string, like a
    // missing key.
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
    // Unlike the menu's own version, this one refuses only null and does not check the item's
    // class.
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
    // Compared by address, so equal titles do not matter. An item no longer in its parent is
    // reported and gives -1.
    for (size_t i = 0; i < _parent->itemCount(); ++i) {
        if (_parent->item(i) == this) {
            return int(i);
        }
    }
    LUMO_FAIL("indexInParent");
    return -1;
}

}  // namespace lumo::gui
