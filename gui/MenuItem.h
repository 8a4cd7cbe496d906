#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "common/libs/stdlib/math/GenVec.h"
#include "common/libs/stdlib/text/FastString.h"
#include "common/libs/stdlib/util/Function.h"
#include "common/libs/stdlib/util/SharedPtr.h"
#include "common/libs/stdlib/util/Signal.h"
#include "gui/Event.h"

namespace lumo::gui {

class LogicalImage;
class MenuItem;
class Widget;

// A key combination of a menu item: toolkit modifier bits (Control 0x08, Option 0x10, Shift
// 0x20, Command 0x40) and one UTF-16 key character; key 0 means no shortcut.
struct KeyShortcut {
    uint32_t modifiers = 0;
    uint16_t key = 0;

    bool operator==(const KeyShortcut& other) const {
        return modifiers == other.modifiers && key == other.key;
    }
    bool operator!=(const KeyShortcut& other) const { return !(*this == other); }
};

// The model of a native menu: a menu bar, a pop-up context menu or a combo box's list. The
// platform implements it with native menus and calls back into it when the user opens the
// menu or picks an item. A menu owns its items.
class Menu {
public:
    using String = text::FastString<char>;
    using Vec = math::GenVec<double, 2>;

    Menu() = default;
    Menu(const Menu&) = delete;
    Menu& operator=(const Menu&) = delete;
    // Deletes every item, in order.
    virtual ~Menu();

    // Emitted when the menu opens, after a pop-up returns, and by the base `popupAligned`.
    util::Signal1<Event> OnOpened;

    virtual MenuItem* addItem(const String& title, const KeyShortcut& shortcut) = 0;
    // The base titles the item with the part of the path after its last "/" or "\".
    virtual MenuItem* addFileItem(const String& path, const KeyShortcut& shortcut);
    virtual void addSeparator() = 0;
    virtual void removeItemAt(size_t index) = 0;
    // Removes the native item, then erases it from the model.
    virtual void removeItem(MenuItem* item) = 0;
    // The index must be below the item count: past the end it is reported and then raises
    // std::out_of_range.
    virtual MenuItem* item(size_t index);
    virtual size_t itemCount() const { return _items.size(); }
    // Shows the menu over the parent's viewport at a position in the parent's coordinates and
    // returns when it closed.
    virtual void popup(Widget* parent, const Vec& position) = 0;
    // Shows the menu so that its checked item lies at the position. The base pops up at the
    // position and then emits OnOpened.
    virtual void popupAligned(Widget* parent, const Vec& position);
    // Refreshes the direct items from their providers.
    virtual void updateItems();
    // Removes the first occurrence of the item and deletes it; false when it is not here.
    virtual bool eraseItem(MenuItem* item);

protected:
    // Platform implementations append the items they create.
    void appendItem(MenuItem* item) { _items.push_back(item); }
    const std::vector<MenuItem*>& items() const { return _items; }

private:
    std::vector<MenuItem*> _items;
};

// One item of a native menu; its own items form its sub-menu. Every item has an id unique in
// the process (1 for the first, never reused) and is found by id or by shortcut while it
// lives. The application may attach providers that compute its enabled state, check state
// and title when the menu is about to be shown.
class MenuItem : public Menu {
public:
    using BoolProvider = util::Function0<bool>;
    using TitleProvider = util::Function0<String>;

    explicit MenuItem(const KeyShortcut& shortcut);
    ~MenuItem() override;

    // Emitted when the user picks the item; carries its check state at that moment.
    util::Signal1<MenuEvent> OnActivated;

    const KeyShortcut& shortcut() const { return _shortcut; }
    int32_t id() const { return _id; }

    // An item is not shown as a pop-up of its own.
    void popup(Widget*, const Vec&) override {}

    virtual bool isEnabled() const = 0;
    virtual void setEnabled(bool enabled) = 0;
    // 0 off, 1 on, -1 mixed.
    virtual int checkState() const = 0;
    virtual void setCheckState(int state) = 0;
    // The platform makes the item's sub-menu the application's help menu.
    virtual void makeHelpMenu() {}
    virtual String title() const = 0;
    virtual void setTitle(const String& title) = 0;
    virtual int indexInParent() const = 0;
    virtual void setImage(const util::SharedPtr<LogicalImage>& image) = 0;
    // Emits OnOpened with a plain event.
    virtual void notifyOpened();

    void setEnabledProvider(const BoolProvider& provider) { _enabledProvider = provider; }
    void setTitleProvider(const TitleProvider& provider) { _titleProvider = provider; }
    void setCheckStateProvider(const BoolProvider& provider) { _checkStateProvider = provider; }

    // Before the platform shows the item: applies the title provider, writes back the check
    // state and the enabled state of every sub-menu item, and answers whether the item itself
    // is shown enabled.
    bool validate();
    // The user picked the item: emits OnActivated with the provider's or the own check state.
    void activate();
    // The check state from the provider, else whether the own state is not off.
    bool effectiveChecked() const;
    // The enabled state from the provider, else the own.
    bool effectiveEnabled() const;

    static MenuItem* itemById(int32_t id);
    // The registered item of smallest id whose shortcut equals the given one, or null.
    static MenuItem* itemByShortcut(const KeyShortcut& shortcut);

private:
    KeyShortcut _shortcut;
    int32_t _id;
    BoolProvider _enabledProvider;
    TitleProvider _titleProvider;
    BoolProvider _checkStateProvider;
};

}  // namespace lumo::gui
