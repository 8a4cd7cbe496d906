/*
 * Keeps the platform-independent part of native menus: owning items, finding them across the
 * process and working out the state they show. An item registers itself on construction and
 * unregisters on destruction, so a lookup finds living items only, though the raw pointer it
 * returns does not keep the item alive. Checked and enabled states are read through a pair of
 * methods in which a provider overrides the stored value.
 */
#include "gui/MenuItem.h"

#include <map>

#include "common/libs/stdlib/debug/Report.h"
#include "common/libs/stdlib/filesystem/Path.h"

namespace lumo::gui {

namespace {

// GUI thread only, like every menu operation; never destroyed, so items deleted by late
// static destructors still find it.
std::map<int32_t, MenuItem*>& registry() {
    static auto* items = new std::map<int32_t, MenuItem*>();
    return *items;
}

// Ids rise with creation, so the registry, ordered by id, is walked oldest item first.
int32_t nextItemId() {
    static int32_t counter = 0;
    return ++counter;
}

}  // namespace

Menu::~Menu() {
    for (MenuItem* i : _items) {
        delete i;
    }
}

MenuItem* Menu::addFileItem(const String& path, const KeyShortcut& shortcut) {
    return addItem(filesystem::leaf(path), shortcut);
}

MenuItem* Menu::item(size_t index) {
    LUMO_ASSERT(index < _items.size());
    return _items.at(index);
}

void Menu::popupAligned(Widget* parent, const Vec& position) {
    popup(parent, position);
    OnOpened.emit(Event());
}

void Menu::updateItems() {
    for (MenuItem* i : _items) {
        i->setCheckState(i->effectiveChecked() ? 1 : 0);
        i->setEnabled(i->effectiveEnabled());
    }
}

bool Menu::eraseItem(MenuItem* item) {
    for (auto it = _items.begin(); it != _items.end(); ++it) {
        if (*it == item) {
            // Taken out of the list before deletion, so the list holds no dangling pointer while
            // the item's destructor deletes its own sub-items.
            _items.erase(it);
            delete item;
            return true;
        }
    }
    return false;
}

MenuItem::MenuItem(const KeyShortcut& shortcut) : _shortcut(shortcut), _id(nextItemId()) {
    registry()[_id] = this;
}

MenuItem::~MenuItem() {
    registry().erase(_id);
}

void MenuItem::notifyOpened() {
    OnOpened.emit(Event());
}

// Without a provider the mixed state -1 counts as checked.
bool MenuItem::effectiveChecked() const {
    return _checkStateProvider ? _checkStateProvider() : checkState() != 0;
}

bool MenuItem::effectiveEnabled() const {
    return _enabledProvider ? _enabledProvider() : isEnabled();
}

bool MenuItem::validate() {
    if (_titleProvider) {
        setTitle(_titleProvider());
    }
    setCheckState(effectiveChecked() ? 1 : 0);
    for (MenuItem* sub : items()) {
        sub->setEnabled(sub->effectiveEnabled());
    }
    // The item's own enabled state is returned, not stored.
    return effectiveEnabled();
}

void MenuItem::activate() {
    OnActivated.emit(MenuEvent(effectiveChecked()));
}

MenuItem* MenuItem::itemById(int32_t id) {
    const auto it = registry().find(id);
    return it == registry().end() ? nullptr : it->second;
}

MenuItem* MenuItem::itemByShortcut(const KeyShortcut& shortcut) {
    for (const auto& entry : registry()) {
        if (entry.second->shortcut() == shortcut) {
            return entry.second;
        }
    }
    return nullptr;
}

}  // namespace lumo::gui
