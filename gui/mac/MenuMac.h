#pragma once

#include "common/libs/stdlib/math/GenVec.h"
#include "gui/MenuItem.h"

namespace lumo::gui {

// A menu of the desktop back end. X has no menu bar of the desktop: the application's menu bar
// (`isMainMenu`) is drawn as a bar at the top of a window (`MenuBar`, given the menu by
// `GenericViewportMac::setMenuBar`), which also answers the items' key equivalents. Pop-up
// menus are drawn by our toolkit in a window of their own above the others and run modally
// until an item is picked, the pop-up is closed or Escape is pressed. Item rows are 19 pixels
// high.
class MenuMac : public Menu {
public:
    static constexpr int kRowHeight = 19;
    // The most recent documents the "Open Recent" menu lists.
    static constexpr size_t kRecentShown = 10;

    explicit MenuMac(bool isMainMenu);

    bool isMainMenu() const { return _isMainMenu; }

    // Gives the top item titled `menuTitle` ("File" when empty) an "Open Recent" item (or
    // `recentTitle`) whose items are the application's recent documents, read as it opens,
    // then "Clear Menu" (or `clearTitle`); picking a document asks the application to open
    // it. Answers that item, or null (reported) without such a top item.
    MenuItem* setupRecentDocumentsMenu(const String& menuTitle, const String& recentTitle,
                                       const String& clearTitle);
    // A key press with the modifiers and key of an enabled item of the menu or of its items'
    // menus picks that item; false when no item took it.
    bool performKeyEquivalent(const KeyEvent& event);
    // Whether the key press is the shortcut: the same modifiers and the key's letter or digit.
    static bool matches(const KeyShortcut& shortcut, const KeyEvent& event);
    // How a menu shows a shortcut, "Ctrl+Shift+S": the command key is Ctrl here, the control
    // key Super and the option key Alt. Empty without a key.
    static String shortcutText(const KeyShortcut& shortcut);

    MenuItem* addItem(const String& title, const KeyShortcut& shortcut) override;
    void addSeparator() override;
    void removeItemAt(size_t index) override;
    // The item must be one of this back end's; any other is reported and nothing is removed.
    void removeItem(MenuItem* item) override;
    // Shows the pop-up at the position in the parent's coordinates (OnOpened as it opens),
    // returns when it closed (after the picked item's action), then emits OnOpened again. The
    // parent must be in a desktop viewport.
    void popup(Widget* parent, const Vec& position) override;
    // Pops up so that the first checked item lies under the position.
    void popupAligned(Widget* parent, const Vec& position) override;

    // The pop-up at a screen position (pixels), after OnOpened: the picked item, or null when
    // none was.
    MenuItem* run(const math::GenVec<int, 2>& screenPosition);
    // Where `popupAligned` shows the pop-up for a position: moved up by 19 pixels per row down
    // to and with the first checked item.
    Vec alignedPosition(const Vec& position) const;
    // Where a position in the widget's coordinates lies on the screen; false outside a
    // desktop viewport.
    static bool screenPosition(Widget* parent, const Vec& position, math::GenVec<int, 2>& out);

private:
    bool _isMainMenu;
};

// An item of a desktop menu: its title, enabled and check states and image are kept here and
// shown by the pop-up. A separator is an item of its own kind that cannot be picked.
class MenuItemMac : public MenuItem {
public:
    MenuItemMac(Menu* parent, const String& title, const KeyShortcut& shortcut);
    // The separator form.
    explicit MenuItemMac(Menu* parent);

    bool isSeparator() const { return _separator; }
    // The shortcut's key in lower case, or empty without one.
    String keyEquivalent() const;

    MenuItem* addItem(const String& title, const KeyShortcut& shortcut) override;
    void addSeparator() override;
    void removeItemAt(size_t index) override;
    void removeItem(MenuItem* item) override;

    bool isEnabled() const override { return _enabled; }
    void setEnabled(bool enabled) override { _enabled = enabled; }
    int checkState() const override { return _checkState; }
    void setCheckState(int state) override { _checkState = state; }
    String title() const override { return _title; }
    void setTitle(const String& title) override { _title = title; }
    int indexInParent() const override;
    void setImage(const util::SharedPtr<LogicalImage>& image) override { _image = image; }
    const util::SharedPtr<LogicalImage>& image() const { return _image; }
    // The menu bar shows the help menu last, at its right end.
    void makeHelpMenu() override { _helpMenu = true; }
    bool isHelpMenu() const { return _helpMenu; }

    // The menu this item was added to.
    Menu* parentMenu() const { return _parent; }

private:
    String _title;
    bool _separator = false;
    bool _helpMenu = false;
    bool _enabled = true;
    int _checkState = 0;
    util::SharedPtr<LogicalImage> _image;
    Menu* _parent;
};

}  // namespace lumo::gui
