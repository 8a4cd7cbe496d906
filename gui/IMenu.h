/*
 * Defines the interfaces through which code builds and shows pop-up menus without knowing the
 * widgets behind them. A menu creates its entries and hands them out by pointer, by index or on
 * removal, and an entry points back to its menu and to the one it opens. A submenu is both at
 * once, so it can be filled like a menu and styled like an entry. The forwarding class at the end
 * gives that double face to a menu and an item that already exist as separate objects.
 */
#pragma once

#include <cstdint>

#include "common/libs/stdlib/math/GenColor.h"
#include "common/libs/stdlib/text/FastString.h"
#include "common/libs/stdlib/util/SharedPtr.h"
#include "common/libs/stdlib/util/Signal.h"

namespace lumo::gui {

// IMenu returns pointers to these two before they are defined, and IMenuItem refers back to IMenu,
// so the cycle needs declarations ahead of both.
class IMenuItem;
class ISubMenu;
class LogicalImage;
class Font;

using MenuColor = math::GenColorRGBA<float>;

// The value an item carries for its menu's owner.
struct MenuItemData {
    // Wide enough for an integer or a pointer cast to one; the struct itself frees nothing.
    uintptr_t first = 0;
    uintptr_t second = 0;
};

// How an item's text is drawn: the font, its colour and a style value.
struct MenuItemFont {
    util::SharedPtr<Font> font;
    MenuColor color;
    int style = 0;
};

// A pop-up menu drawn as widgets; the widget set implements it.
class IMenu {
public:
    using String = text::FastString<char>;

    // Virtual so that deleting through the interface runs the implementation's destructor.
    // IMenuItem has one too, so a submenu can be deleted through either base.
    virtual ~IMenu() = default;
    virtual void popup(double x, double y) = 0;
    virtual void close() = 0;
    virtual IMenuItem* addItem(const String& text) = 0;
    virtual IMenuItem* addCheckItem(const String& text) = 0;
    // The result belongs to the caller.
    virtual ISubMenu* addSubMenu(const String& text) = 0;
    virtual IMenuItem* addSeparator() = 0;
    virtual IMenuItem* insertItem(int index, const String& text) = 0;
    virtual IMenuItem* insertCheckItem(int index, const String& text) = 0;
    virtual ISubMenu* insertSubMenu(int index, const String& text) = 0;
    virtual IMenuItem* insertSeparator(int index) = 0;
    virtual bool isSubMenu() = 0;
    virtual int indexOf(IMenuItem* item) = 0;
    virtual IMenuItem* itemAt(int index) = 0;
    // Unsigned, whereas indexes are int: comparing index -1 directly with a count of 3 converts it
    // to a huge value, so test for negative indexes separately.
    virtual unsigned itemCount() = 0;
    virtual IMenuItem* takeItem(int index) = 0;
    virtual void removeItem(int index) = 0;

    // Emitted by implementations after they have shown the menu.
    util::Signal0 onShown;
};

// One entry of a menu.
class IMenuItem {
public:
    using String = text::FastString<char>;
    // The values are explicit and skip 2, so they cannot serve as consecutive table indexes.
    // `kind()` returns a plain int to compare with them.
    enum Kind { Plain = 0, Checkable = 1, SubMenuEntry = 3, Separator = 4 };

    virtual ~IMenuItem() = default;
    virtual void enable() = 0;
    virtual void disable() = 0;
    virtual void check() = 0;
    virtual void uncheck() = 0;
    // Returned by value, so changing the result leaves the item as it was until it is passed to
    // `setData`.
    virtual MenuItemData data() = 0;
    virtual util::SharedPtr<LogicalImage> icon() = 0;
    virtual String text() = 0;
    virtual MenuItemFont font() = 0;
    virtual int kind() = 0;
    virtual IMenu* parentMenu() = 0;
    virtual IMenu* subMenu() = 0;
    virtual MenuColor textColor() = 0;
    // A void pointer loses its type, so cast it back to exactly the type it was stored as. This
    // matters for a submenu, whose IMenu and IMenuItem bases lie at different addresses.
    virtual void* userData() = 0;
    virtual bool isCheckable() = 0;
    virtual bool isEnabled() = 0;
    virtual bool isChecked() = 0;
    virtual bool isSeparator() = 0;
    virtual void setData(const MenuItemData& data) = 0;
    virtual void setIcon(const util::SharedPtr<LogicalImage>& icon) = 0;
    virtual void setFont(const MenuItemFont& font) = 0;
    virtual void setIconSize(double width, double height) = 0;
    virtual void setText(const String& text) = 0;
    virtual void setTextColor(const MenuColor& color) = 0;
    virtual void setUserData(void* data) = 0;

    // Emitted by implementations when the item is chosen.
    util::Signal0 onChosen;
    util::Signal1<bool> onChanged;
};

// A menu that is at the same time the entry opening it in its parent menu.
class ISubMenu : public IMenu, public IMenuItem {
public:
    using String = IMenu::String;
};

// Joins an existing menu and the existing item that opens it, forwarding every operation; it
// owns neither. Its own inherited signals are never emitted.
class DefaultSubMenu : public ISubMenu {
public:
    // Both pointers must be non-null; whether the item really opens this menu is not checked.
    DefaultSubMenu(IMenu* menu, IMenuItem* item);

    // The menu half: these calls act on the wrapped menu, and the entries they return are its own,
    // not wrappers.
    void popup(double x, double y) override { menu->popup(x, y); }
    void close() override { menu->close(); }
    IMenuItem* addItem(const String& text) override { return menu->addItem(text); }
    IMenuItem* addCheckItem(const String& text) override { return menu->addCheckItem(text); }
    // Ownership passes straight through, so the caller owns the new submenu here as well.
    ISubMenu* addSubMenu(const String& text) override { return menu->addSubMenu(text); }
    IMenuItem* addSeparator() override { return menu->addSeparator(); }
    IMenuItem* insertItem(int index, const String& text) override {
        return menu->insertItem(index, text);
    }
    IMenuItem* insertCheckItem(int index, const String& text) override {
        return menu->insertCheckItem(index, text);
    }
    ISubMenu* insertSubMenu(int index, const String& text) override {
        return menu->insertSubMenu(index, text);
    }
    IMenuItem* insertSeparator(int index) override { return menu->insertSeparator(index); }
    // Answered here rather than forwarded, since the wrapped menu may be an ordinary one that does
    // not report itself as a submenu.
    bool isSubMenu() override { return true; }
    // The parameter is called `entry` because `item` would hide the field of that name.
    int indexOf(IMenuItem* entry) override { return menu->indexOf(entry); }
    IMenuItem* itemAt(int index) override { return menu->itemAt(index); }
    unsigned itemCount() override { return menu->itemCount(); }
    IMenuItem* takeItem(int index) override { return menu->takeItem(index); }
    void removeItem(int index) override { menu->removeItem(index); }

    // The item half: enabling, checking or styling affects the entry in the parent menu, not the
    // entries inside the wrapped menu.
    void enable() override { item->enable(); }
    void disable() override { item->disable(); }
    void check() override { item->check(); }
    void uncheck() override { item->uncheck(); }
    MenuItemData data() override { return item->data(); }
    util::SharedPtr<LogicalImage> icon() override { return item->icon(); }
    String text() override { return item->text(); }
    MenuItemFont font() override { return item->font(); }
    int kind() override { return item->kind(); }
    IMenu* parentMenu() override { return item->parentMenu(); }
    // Gives the menu the item itself reports, which is neither this object nor necessarily `menu`.
    IMenu* subMenu() override { return item->subMenu(); }
    MenuColor textColor() override { return item->textColor(); }
    void* userData() override { return item->userData(); }
    bool isCheckable() override { return item->isCheckable(); }
    bool isEnabled() override { return item->isEnabled(); }
    bool isChecked() override { return item->isChecked(); }
    bool isSeparator() override { return item->isSeparator(); }
    void setData(const MenuItemData& value) override { item->setData(value); }
    void setIcon(const util::SharedPtr<LogicalImage>& image) override { item->setIcon(image); }
    void setFont(const MenuItemFont& value) override { item->setFont(value); }
    void setIconSize(double width, double height) override { item->setIconSize(width, height); }
    void setText(const String& value) override { item->setText(value); }
    void setTextColor(const MenuColor& color) override { item->setTextColor(color); }
    void setUserData(void* value) override { item->setUserData(value); }

private:
    // Both objects must outlive this one, as the forwarding calls dereference these pointers
    // without a check. Copies would share the same pair.
    IMenu* menu;
    IMenuItem* item;
};

}  // namespace lumo::gui
