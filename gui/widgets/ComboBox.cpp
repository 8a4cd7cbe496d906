/*
 * Keeps a list of entries with optional aliases and one selected index, shows the selected entry
 * as its caption and offers the list as a menu on a click. click() refills the menu from the
 * current entries each time, using either a GenericMenu or a native menu as chosen at
 * construction. A chosen item calls selectByText(), which goes through select() and then reports
 * the user's choice. The item connections are kept in _menuConnections and dropped before the next
 * filling.
 */
#include "gui/widgets/ComboBox.h"

#include <algorithm>

#include "common/libs/stdlib/debug/Report.h"
#include "gui/GenericViewport.h"
#include "gui/MenuItem.h"
#include "gui/widgets/GenericMenu.h"

namespace lumo::gui {

ComboBox::ComboBox(bool useNativeMenu, const String& stylePart)
    : Pusher(String(), stylePart, stylePart, true), _useGenMenus(!useNativeMenu) {}

ComboBox::~ComboBox() {
    delete _nativeMenu;
    delete _genMenu;
}

// Returns the index of the new entry. Entries and aliases grow together and share their indices;
// an empty alias means that the menu shows the entry itself.
int ComboBox::addEntry(const String& entry, const String& alias) {
    _entries.push_back(entry);
    _aliases.push_back(alias);
    if (_selected == -1) {
        // Picks the first entry of the list, which is not the new one if the selection was lost
        // while entries remained. The selection signals go out from within this call.
        select(0);
    }
    updateAutoSize();
    return static_cast<int>(_entries.size()) - 1;
}

void ComboBox::select(size_t index) {
    if (index >= _entries.size()) {
        LUMO_FAIL("index < _entries.size()");
    }
    // Needed before the clamp below, since size() - 1 would wrap around on an empty list.
    // Otherwise an index of 7 among three entries becomes 2.
    if (_entries.empty()) {
        return;
    }
    index = std::min(index, _entries.size() - 1);
    const int i = static_cast<int>(index);
    // Selecting the current entry again emits OnSelect but not OnSelectionChanged.
    if (i == _selected) {
        OnSelect.emit(i);
        return;
    }
    _selected = i;
    setCaption(_entries[index]);
    OnSelect.emit(i);
    OnSelectionChanged.emit(i);
    repaint();
}

void ComboBox::selectEntry(const String& entry) {
    const auto it = std::find(_entries.begin(), _entries.end(), entry);
    if (it == _entries.end()) {
        LUMO_FAIL("false");
        return;
    }
    select(static_cast<size_t>(it - _entries.begin()));
}

void ComboBox::setTextIfNoSelection(const String& text) {
    if (_selected == -1) {
        setCaption(text);
    }
}

// Takes effect when click() next fills the menu. select() does not look at this set, so code can
// still select a disabled entry.
void ComboBox::setEntryEnabled(size_t index, bool enabled) {
    if (enabled) {
        _disabledEntries.erase(index);
    } else {
        _disabledEntries.insert(index);
    }
}

void ComboBox::addSeparatorAfter(size_t index) {
    _separators.insert(index);
}

bool ComboBox::removeLastEntry() {
    if (_entries.empty()) {
        return false;
    }
    LUMO_ASSERT(_entries.size() == _aliases.size());
    _entries.pop_back();
    if (!_aliases.empty()) {
        _aliases.pop_back();
    }
    // With three entries and index 2 selected, two remain and 2 >= 2 clears the selection; a lower
    // index stays valid.
    if (_selected >= static_cast<int>(_entries.size())) {
        _selected = -1;
    }
    return true;
}

void ComboBox::clear() {
    _entries.clear();
    _aliases.clear();
    _disabledEntries.clear();
    _separators.clear();
    // Items of a menu filled earlier must no longer select from the emptied list.
    for (util::Connection& c : _menuConnections) {
        c.disconnect();
    }
    _menuConnections.clear();
    _selected = -1;
}

Widget::Vec ComboBox::preferredSize() {
    if (!font()) {
        return size();
    }
    Vec s(std::max(minimumSize().x, 5.0), std::max(minimumSize().y, 5.0));
    // Measures all entries, not just the selected one, so the preferred size does not depend on
    // the selection.
    for (const String& e : _entries) {
        const math::GenRect<double> b = font()->boundingBox(e);
        s.x = std::max(s.x, b.maxs.x - b.mins.x);
        s.y = std::max(s.y, b.maxs.y - b.mins.y);
    }
    return s + Vec(leftMargin() + rightMargin(), topMargin() + bottomMargin());
}

// Searches by text at the moment of choice, so an entry removed since the menu was filled selects
// nothing. OnUserSelected follows the signals of select().
void ComboBox::selectByText(const String& text) {
    const auto it = std::find(_entries.begin(), _entries.end(), text);
    if (it != _entries.end()) {
        const int i = static_cast<int>(it - _entries.begin());
        select(static_cast<size_t>(i));
        OnUserSelected.emit(i);
    }
    if (_useGenMenus) {
        repaint();
    }
}

// Drops the previous connections, fills the menu and opens it, then emits OnClick through the
// base. Without a viewport to hold the menu only OnClick remains.
void ComboBox::click(int clickCount) {
    for (util::Connection& c : _menuConnections) {
        c.disconnect();
    }
    _menuConnections.clear();
    delete _nativeMenu;
    _nativeMenu = nullptr;

    GenericViewport* menuViewport =
        _useGenMenus ? viewport() : (parent() ? parent()->viewport() : nullptr);
    if (!menuViewport) {
        Pusher::click(clickCount);
        return;
    }
    if (_useGenMenus) {
        // The generic menu is reused between clicks but belongs to the viewport it was created
        // for, so a combo box that has changed viewports needs a new one.
        if (_genMenu && _genMenu->viewport() != viewport()) {
            delete _genMenu;
            _genMenu = nullptr;
        }
        if (!_genMenu) {
            _genMenu = new GenericMenu(viewport(), Vec(20, 6), 1.0);
            _genMenu->setMinimumSize(Vec(width(), 0));
        }
        _genMenu->close();
        _genMenu->clear();
    } else {
        _nativeMenu = menuViewport->createMenu();
    }

    // Separators shift the rows: the selected entry's row is counted as the menu is filled.
    int selectedRow = -1;
    for (size_t i = 0; i < _entries.size(); ++i) {
        const String& label = _aliases[i].empty() ? _entries[i] : _aliases[i];
        const String entry = _entries[i];
        const bool selected = static_cast<int>(i) == _selected;
        const bool disabled = _disabledEntries.count(i) > 0;
        if (_useGenMenus) {
            IMenuItem* item = _genMenu->addCheckItem(label);
            _menuConnections.push_back(
                item->onChosen.connect([this, entry] { selectByText(entry); }));
            if (selected) {
                item->check();
            }
            if (disabled) {
                item->disable();
                item->setTextColor(MenuColor(0.5f, 0.5f, 0.5f, 1.0f));
            }
        } else {
            MenuItem* item = _nativeMenu->addItem(label, KeyShortcut());
            _menuConnections.push_back(item->OnActivated.connect(
                [this, entry](const MenuEvent&) { selectByText(entry); }));
            if (selected) {
                item->setCheckState(1);
            }
            if (disabled) {
                item->setEnabled(false);
            }
        }
        if (selected) {
            // Taken right after the item was added, so its row is the count minus one: with a
            // separator after entry 0, entry 1 is the third item and gets row 2.
            selectedRow =
                static_cast<int>(_useGenMenus ? _genMenu->itemCount() : _nativeMenu->itemCount()) -
                1;
            setCaption(entry);
        }
        if (_separators.count(i) > 0) {
            _useGenMenus ? static_cast<void>(_genMenu->addSeparator())
                         : _nativeMenu->addSeparator();
        }
    }
    // Emitted once the menu is filled but before it opens.
    OnMenuAboutToShow.emit();

    if (_useGenMenus) {
        popupGenericMenu(selectedRow);
    } else {
        _nativeMenu->popupAligned(this, Vec(0, height()));
    }
    Pusher::click(clickCount);
    if (!_useGenMenus) {
        repaint();
    }
}

void ComboBox::popupGenericMenu(int selectedRow) {
    LUMO_ASSERT(_useGenMenus && _genMenu);
    if (!_genMenu) {
        return;
    }
    const Vec scale = globalTransform().scale();
    const Vec origin = viewportPosition();
    Vec at(origin.x / scale.x, origin.y / scale.y);
    // Without a selection the menu opens with its top at the combo box.
    if (selectedRow >= 0) {
        // Moves the menu so that the selected row lies over the combo box: a viewport position of
        // (200, 100) at scale 2 gives (100, 50), and a row starting at (0, 40) puts the menu at
        // (100, 10).
        at = at - _genMenu->itemRect(static_cast<size_t>(selectedRow)).mins;
    }
    _genMenu->popup(at.x, at.y);
}

}  // namespace lumo::gui
