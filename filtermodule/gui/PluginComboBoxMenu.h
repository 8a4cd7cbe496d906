#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "common/libs/stdlib/util/Signal.h"
#include "filtermodule/gui/PluginComboBoxMenuItem.h"
#include "gui/IMenu.h"
#include "gui/Widget.h"
#include "gui/widgets/Button.h"
#include "gui/widgets/FrameLayout.h"
#include "gui/widgets/ScrollArea.h"

namespace lumo::filtermodule {

// The pop-up list of the plug-in combo box and a menu in its own right: rows in a column inside
// a scroll area with two scroll buttons, drawn in the viewport's pop-up layer. Only one chain
// of menus (a menu and the sub-menus opened from it) is open at a time in the process. The menu
// owns its items and, through them, their sub-menus.
class PluginComboBoxMenu : public lumo::gui::IMenu, public lumo::gui::Widget {
public:
    using String = lumo::gui::Widget::String;
    using Vec = lumo::gui::Widget::Vec;
    using Item = PluginComboBoxMenuItem;

    PluginComboBoxMenu();
    ~PluginComboBoxMenu() override;

    // An item of this menu or of a sub-menu below it was chosen / came under the pointer.
    lumo::util::Signal1<Item*> itemTriggered;
    lumo::util::Signal1<Item*> itemHighlighted;
    // Every close, also of a menu that was not open.
    lumo::util::Signal0 closed;

    // Menu operations. An index that is not below the count (-1 in particular) appends.
    void popup(double x, double y) override;
    void close() override;
    lumo::gui::IMenuItem* addItem(const String& text) override { return insertItem(-1, text); }
    lumo::gui::IMenuItem* addCheckItem(const String& text) override {
        return insertCheckItem(-1, text);
    }
    lumo::gui::ISubMenu* addSubMenu(const String& text) override { return insertSubMenu(-1, text); }
    lumo::gui::IMenuItem* addSeparator() override { return appendSeparator(true, 5); }
    lumo::gui::IMenuItem* insertItem(int index, const String& text) override;
    lumo::gui::IMenuItem* insertCheckItem(int index, const String& text) override;
    // The result belongs to the caller.
    lumo::gui::ISubMenu* insertSubMenu(int index, const String& text) override;
    lumo::gui::IMenuItem* insertSeparator(int index) override {
        return insertSeparator(index, true, 5);
    }
    bool isSubMenu() override;
    int indexOf(lumo::gui::IMenuItem* item) override;
    // Null, reported, for an index past the items.
    lumo::gui::IMenuItem* itemAt(int index) override { return item(index); }
    unsigned itemCount() override { return static_cast<unsigned>(_items.size()); }
    // The item leaves the list and belongs to the caller (its widget stays in the column); an
    // index past the items raises std::out_of_range.
    lumo::gui::IMenuItem* takeItem(int index) override;
    // The entry leaves the list, the item is not touched; an index past the items is reported.
    void removeItem(int index) override;

    Item* item(size_t index) const;
    Item* insertItem(size_t index, Item* item);
    Item* appendItem(Item* item) { return insertItem(static_cast<size_t>(-1), item); }
    Item* addRadioItem(const String& text) { return insertRadioItem(-1, text); }
    Item* insertRadioItem(int index, const String& text);
    Item* appendSeparator(bool drawLine, double height) {
        return insertSeparator(-1, drawLine, height);
    }
    Item* insertSeparator(int index, bool drawLine, double height);
    void checkOnly(size_t index);
    void enableItem(size_t index);
    void disableItem(size_t index);
    Vec textColumnSize();
    Vec iconColumnSize();
    // Separators are skipped, disabled items are not; see the combo box's key steps.
    int64_t previousSelectableIndex(int64_t current) const;
    int64_t nextSelectableIndex(int64_t current) const;
    Item* highlightedItem() const { return _highlightedItem; }
    lumo::gui::FrameLayout& itemColumn() { return _itemColumn; }
    lumo::gui::ScrollArea& scrollArea() { return _scrollArea; }
    lumo::gui::Button& scrollUpButton() { return _scrollUpButton; }
    lumo::gui::Button& scrollDownButton() { return _scrollDownButton; }
    // The three column sizes: section, icon and text; they only grow.
    const Vec& columnSize(int column) const { return _columnSizes[column]; }
    void closeSubMenus();
    bool ownsItemWidget(const lumo::gui::Widget* widget) const;
    bool hasHighlightedItem() const;
    PluginComboBoxMenu* rootMenu();
    Item* parentItem() const { return _parentItem; }
    void setParentItem(Item* item);
    // The menu opened last, while it is open.
    static PluginComboBoxMenu* openMenu() { return s_openMenu; }

    void viewportChanged(lumo::gui::GenericViewport* viewport) override;
    virtual void updateLayout();
    void paint(lumo::gui::Canvas& canvas) override;
    void onResize() override;
    virtual void addItemWidget(Item* item);

private:
    friend class PluginComboBoxMenuItem;

    Item* insertNewItem(int index, int32_t kind, const String& text);
    void setHighlightedItem(Item* item) { _highlightedItem = item; }
    void growColumnSizes();
    void onItemTriggered(Item* item);
    void onViewportMousePressed(const lumo::gui::MouseEvent& event);
    void onViewportInterrupted();
    void onScrolled();
    bool treeOwnsWidget(const lumo::gui::Widget* widget) const;

    std::vector<Item*> _items;
    Item* _parentItem = nullptr;
    lumo::util::Connection _pressConnection;
    lumo::util::Connection _interruptConnection;
    Item* _highlightedItem = nullptr;
    Vec _columnSizes[3] = {Vec(0, 0), Vec(0, 0), Vec(0, 0)};
    lumo::gui::ScrollArea _scrollArea;
    lumo::gui::FrameLayout _itemColumn;
    lumo::gui::Button _scrollUpButton;
    lumo::gui::Button _scrollDownButton;

    static PluginComboBoxMenu* s_openMenu;
};

}  // namespace lumo::filtermodule
