#pragma once

#include <cstddef>
#include <vector>

#include "common/libs/stdlib/util/Signal.h"
#include "gui/IMenu.h"
#include "gui/Widget.h"

namespace lumo::gui {

class GenericMenuItem;
class Label;
class TimerHandleObj;

// A pop-up menu drawn by the toolkit inside the window: a widget in the viewport's overlay
// holding a vertical list of items. Items highlight under the pointer, a sub-menu opens
// after the pointer rested 0.4 seconds on its item, a click on an item reports it and closes
// the whole menu tree, and a press anywhere else closes the menu. At most one menu tree is
// open at a time.
class GenericMenu : public IMenu, public Widget {
public:
    using String = text::FastString<char>;

    // Added to the viewport's overlay; starts visible, so its creator closes it before use.
    GenericMenu(GenericViewport* viewport, const Vec& itemInset, double backgroundAlpha);
    ~GenericMenu() override;

    void popup(double x, double y) override;
    void close() override;
    IMenuItem* addItem(const String& text) override;
    IMenuItem* addCheckItem(const String& text) override;
    ISubMenu* addSubMenu(const String& text) override;
    IMenuItem* addSeparator() override;
    IMenuItem* insertItem(int index, const String& text) override;
    IMenuItem* insertCheckItem(int index, const String& text) override;
    ISubMenu* insertSubMenu(int index, const String& text) override;
    IMenuItem* insertSeparator(int index) override;
    bool isSubMenu() override;
    int indexOf(IMenuItem* item) override;
    // Null, reported, for an index outside the list.
    IMenuItem* itemAt(int index) override;
    unsigned itemCount() override { return static_cast<unsigned>(_items.size()); }
    // The item leaves the list (its widget stays in the menu) and belongs to the caller; an
    // index outside the list raises std::out_of_range.
    IMenuItem* takeItem(int index) override;
    // The entry leaves the list; the item is neither deleted nor detached. An index outside
    // the list is reported and removes nothing.
    void removeItem(int index) override;

    // Deletes every item and its sub-menu; the menu shrinks to its empty size.
    void clear();
    // The item's rectangle in menu coordinates.
    Rect itemRect(size_t index) const;
    GenericMenuItem* highlightedItem() const { return _highlighted; }
    GenericMenuItem* parentItem() const { return _parentItem; }
    // Found by following parent items up to a menu without one.
    GenericMenu* topMenu();
    // The menu popped up last, while it is open.
    static GenericMenu* currentMenu();

    void paint(Canvas& canvas) override;
    // Stops watching the presses of the viewport it leaves.
    void viewportChanged(GenericViewport* viewport) override;

private:
    friend class GenericMenuItem;

    GenericMenuItem* insert(int index, int type, const String& text);
    ISubMenu* insertSub(int index, const String& text);
    void relayout();
    void deleteItems();
    void watchPress(const MouseEvent& event);
    // Whether the widget is an item or an item's label of this menu or of its sub-menus.
    bool treeContains(const Widget* w) const;
    bool treeHasHighlight() const;

    std::vector<GenericMenuItem*> _items;
    GenericMenuItem* _parentItem = nullptr;
    util::Connection _pressWatch;
    GenericMenuItem* _highlighted = nullptr;
    double _backgroundAlpha;
    Vec _itemInset;
};

// One row of a generic menu: an optional check mark, an optional icon, a text label, an
// optional sub-menu arrow, or a separator line.
class GenericMenuItem : public IMenuItem, public Widget {
public:
    using String = text::FastString<char>;

    GenericMenuItem(GenericMenu* menu, int type, const String& text);
    ~GenericMenuItem() override;

    // Emitted when what the item shows changed; its menu lays out again.
    util::Signal0 changed;

    void enable() override { _enabled = true; }
    void disable() override { _enabled = false; }
    void check() override { _checked = true; }
    void uncheck() override { _checked = false; }
    MenuItemData data() override { return _data; }
    util::SharedPtr<LogicalImage> icon() override { return _icon; }
    String text() override;
    MenuItemFont font() override { return _font; }
    int kind() override { return _type; }
    IMenu* parentMenu() override { return _menu; }
    IMenu* subMenu() override { return _subMenu; }
    MenuColor textColor() override { return _font.color; }
    void* userData() override { return _userData; }
    bool isCheckable() override { return _type == Checkable; }
    bool isEnabled() override { return _enabled; }
    bool isChecked() override { return _checked; }
    bool isSeparator() override { return _type == Separator; }
    void setData(const MenuItemData& data) override { _data = data; }
    void setIcon(const util::SharedPtr<LogicalImage>& icon) override;
    void setFont(const MenuItemFont& font) override;
    // The room around the item's content.
    void setIconSize(double width, double height) override { setInset(width, height); }
    void setText(const String& text) override;
    void setTextColor(const MenuColor& color) override;
    void setUserData(void* data) override { _userData = data; }

    void setInset(double x, double y);
    const Vec& inset() const { return _inset; }
    Label* label() const { return _label; }

    Vec preferredSize() override;
    void paint(Canvas& canvas) override;
    void onMouseEnter(const MouseEvent& event) override;
    void onMouseLeave() override;
    bool onMouseUp(const MouseButtonEvent& event) override;

private:
    friend class GenericMenu;

    void layoutContent();
    void startSubMenuCheck();
    void subMenuCheck();

    GenericMenu* _menu;
    GenericMenu* _subMenu = nullptr;
    int _type;
    bool _checked = false;
    bool _enabled = true;
    MenuItemFont _font;
    util::SharedPtr<LogicalImage> _icon;
    void* _userData = nullptr;
    Vec _inset{20.0, 20.0};
    MenuItemData _data;
    // Every sub-menu check still pending; they are stopped when the item goes.
    std::vector<util::SharedPtr<TimerHandleObj>> _subMenuTimers;
    Label* _label;
};

}  // namespace lumo::gui
