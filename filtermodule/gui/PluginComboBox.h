#pragma once

#include <cstdint>
#include <vector>

#include "common/libs/stdlib/util/SharedPtr.h"
#include "common/libs/stdlib/util/Signal.h"
#include "filtermodule/gui/PluginComboBoxMenu.h"
#include "gui/widgets/Button.h"

namespace lumo::filtermodule {

// The drop-down of the filter modules' user interfaces: a toggle button showing the current
// item that opens its menu in the viewport's pop-up layer below or above itself (checked means
// open). Left and Right step through the items; no key opens the menu.
class PluginComboBox : public lumo::gui::ToggleButton {
public:
    using String = lumo::gui::Widget::String;
    using Vec = lumo::gui::Widget::Vec;

    PluginComboBox(const String& stylePart, const String& styleName);
    ~PluginComboBox() override;

    // The user chose an item (pointer or key step).
    lumo::util::Signal1<uint64_t> selectionChanged;
    // The pointer entered an enabled item of the open menu.
    lumo::util::Signal1<uint64_t> highlighted;
    lumo::util::Signal0 menuAboutToOpen;
    // The open menu closed; whether a choice was made.
    lumo::util::Signal1<bool> menuClosed;

    // A null menu is ignored.
    void setMenu(const lumo::util::SharedPtr<PluginComboBoxMenu>& menu);
    const lumo::util::SharedPtr<PluginComboBoxMenu>& menu() const { return _menu; }
    // The item's index, counting the separator a section label adds before it.
    uint64_t addItem(const String& text, const String& iconPart, const String& sectionLabel,
                     int32_t kind, double sectionGap);
    // Ignored for an empty menu, an index past the items or a disabled item.
    void setCurrentIndex(int64_t index);
    int64_t currentIndex() const { return _currentIndex; }
    // The box's caption for an index past the items.
    String itemText(int64_t index) const;
    String itemIconPart(int64_t index) const;
    void selectItemByText(const String& text);
    void enableItem(uint64_t index) { _menu->enableItem(index); }
    void disableItem(uint64_t index) { _menu->disableItem(index); }
    void setPlaceholderCaption(const String& text);
    String caption() const { return CaptionControl::caption(); }
    void addSeparator() { _menu->addSeparator(); }
    lumo::gui::ISubMenu* addSubMenu(const String& text) { return _menu->addSubMenu(text); }
    uint64_t itemCount() const { return _menu->itemCount(); }
    // The part the caption is drawn with beside an icon.
    void setOverlayPart(const String& part);

    Vec preferredSize() override;
    void paint(lumo::gui::Canvas& canvas) override;
    bool onKeyDown(const lumo::gui::KeyEvent& event) override;
    bool onKeyUp(const lumo::gui::KeyEvent& event) override;
    bool onMouseDown(const lumo::gui::MouseButtonEvent& event) override;
    bool onMouseUp(const lumo::gui::MouseButtonEvent& event) override;
    void onFocusOut() override;
    void viewportChanged(lumo::gui::GenericViewport* viewport) override;

protected:
    // A click flipped the checked state.
    void userChecked() override;

private:
    bool validIndex(int64_t index) const;
    void onMenuClosed();
    void onMenuItemTriggered(PluginComboBoxMenuItem* item);
    void onMenuItemHighlighted(PluginComboBoxMenuItem* item);
    void placeMenu(const Vec& anchor);

    lumo::util::SharedPtr<PluginComboBoxMenu> _menu;
    int64_t _currentIndex = -1;
    bool _pressedByPointer = false;
    bool _placingMenu = false;
    bool _choiceMade = false;
    String _overlayPart;
    std::vector<lumo::util::Connection> _menuConnections;
};

}  // namespace lumo::filtermodule
