#pragma once

#include <set>
#include <vector>

#include "common/libs/stdlib/util/Signal.h"
#include "gui/widgets/Button.h"

namespace lumo::gui {

class GenericMenu;
class Menu;

// A pusher that shows the chosen entry of a list as its caption and, when clicked, opens a
// menu of all entries, drawn by the toolkit or native; choosing an item selects its entry.
// The menu is filled afresh on every click.
class ComboBox : public Pusher {
public:
    ComboBox(bool useNativeMenu, const String& stylePart);
    ~ComboBox() override;

    // Every selection call, with the selected index, also when it did not change.
    util::Signal1<int> OnSelect;
    util::Signal1<int> OnSelectionChanged;
    // After the user picked an entry from the menu.
    util::Signal1<int> OnUserSelected;
    // After the menu has been filled, just before it opens.
    util::Signal0 OnMenuAboutToShow;

    // The alias, when not empty, is shown in the menu instead of the entry. The first entry
    // becomes the selection.
    int addEntry(const String& entry, const String& alias = String());
    // An index past the end is reported and clamped to the last entry; nothing happens
    // without entries.
    void select(size_t index);
    // Selects the first entry of that text; an unknown text is reported and changes nothing.
    void selectEntry(const String& entry);
    int selectedIndex() const { return _selected; }
    size_t entryCount() const { return _entries.size(); }
    String currentText() const { return caption(); }
    void setTextIfNoSelection(const String& text);
    void setEntryEnabled(size_t index, bool enabled);
    void addSeparatorAfter(size_t index);
    // The caption keeps showing the removed text.
    bool removeLastEntry();
    void clear();
    GenericMenu* genericMenu() const { return _genMenu; }

    Vec preferredSize() override;

protected:
    void click(int clickCount) override;

private:
    void selectByText(const String& text);
    // Opens the drawn menu with the selected entry's row over the combo box.
    void popupGenericMenu(int selectedRow);

    Menu* _nativeMenu = nullptr;
    GenericMenu* _genMenu = nullptr;
    int _selected = -1;
    std::vector<String> _entries;
    std::vector<String> _aliases;
    std::vector<util::Connection> _menuConnections;
    bool _useGenMenus;
    std::set<size_t> _disabledEntries;
    std::set<size_t> _separators;
};

}  // namespace lumo::gui
