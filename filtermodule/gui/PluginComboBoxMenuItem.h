#pragma once

#include <cstdint>
#include <memory>

#include "common/libs/stdlib/util/SharedPtr.h"
#include "common/libs/stdlib/util/Signal.h"
#include "gui/IMenu.h"
#include "gui/TimerHandleObj.h"
#include "gui/widgets/Label.h"

namespace lumo::filtermodule {

class PluginComboBoxMenu;

// A label of a menu row that hands the pointer's entering and leaving on to its row.
class PluginComboBoxLabel : public lumo::gui::Label {
public:
    PluginComboBoxLabel(const String& fontName, const TextColor& color, int textFlags);

    lumo::util::Signal1<lumo::gui::MouseEvent> mouseEntered;
    lumo::util::Signal0 mouseLeft;

    void onMouseEnter(const lumo::gui::MouseEvent& event) override { mouseEntered.emit(event); }
    void onMouseLeave() override { mouseLeft.emit(); }
};

// One row of a plug-in combo-box menu: section label, style icon, text, check circle and
// sub-menu arrow from left to right, in columns the menu aligns over all rows. It highlights
// under the pointer, acts on a left-button release and opens its sub-menu after 0.4 s.
class PluginComboBoxMenuItem : public lumo::gui::IMenuItem, public lumo::gui::Widget {
public:
    using String = lumo::gui::Widget::String;
    using Vec = lumo::gui::Widget::Vec;
    enum Kind : int32_t { KPlain = 0, KCheck = 1, KRadio = 2, KSubMenu = 3, KSeparator = 4 };
    // The time the pointer rests on (or away from) a row before its sub-menu opens (closes).
    static constexpr double SubMenuDelay = 0.4;

    PluginComboBoxMenuItem(PluginComboBoxMenu* menu, int32_t kind, const String& text,
                           const String& iconPart, const String& sectionLabel);
    ~PluginComboBoxMenuItem() override;

    // The pointer entered the item.
    lumo::util::Signal1<PluginComboBoxMenuItem*> highlighted;

    // Menu-item operations.
    void enable() override;
    void disable() override;
    void check() override { _checked = true; }
    void uncheck() override { _checked = false; }
    // The key binding: stored and returned only.
    lumo::gui::MenuItemData data() override { return _keyBinding; }
    void setData(const lumo::gui::MenuItemData& binding) override;
    bool hasKeyBinding() const { return _hasKeyBinding; }
    lumo::util::SharedPtr<lumo::gui::LogicalImage> icon() override { return _image; }
    void setIcon(const lumo::util::SharedPtr<lumo::gui::LogicalImage>& image) override {
        _image = image;
    }
    String text() override { return _text; }
    lumo::gui::MenuItemFont font() override { return _font; }
    void setFont(const lumo::gui::MenuItemFont& font) override { _font = font; }
    int kind() override { return _kind; }
    lumo::gui::IMenu* parentMenu() override;
    lumo::gui::IMenu* subMenu() override;
    lumo::gui::MenuColor textColor() override { return _font.color; }
    void setTextColor(const lumo::gui::MenuColor& color) override { _font.color = color; }
    void* userData() override { return _userData; }
    void setUserData(void* data) override { _userData = data; }
    bool isCheckable() override { return _kind == KCheck || _kind == KRadio; }
    bool isChecked() override { return _checked; }
    bool isEnabled() override { return _enabled; }
    bool isSeparator() override { return _kind == KSeparator; }
    // The padding, horizontal and vertical.
    void setIconSize(double width, double height) override { setPadding(width, height); }
    void setText(const String& text) override;

    PluginComboBoxMenu* menu() const { return _menu; }
    PluginComboBoxMenu* subMenuWidget() const { return _subMenu; }
    // Links item and menu both ways; the old sub-menu loses its parent item.
    void setSubMenu(PluginComboBoxMenu* menu);
    const String& iconPart() const { return _iconPart; }
    bool drawsSeparatorLine() const { return _drawsSeparatorLine; }
    void setDrawsSeparatorLine(bool on) { _drawsSeparatorLine = on; }
    const Vec& padding() const { return _padding; }
    void setPadding(double horizontal, double vertical) { _padding = Vec(horizontal, vertical); }
    bool checkedShown() const { return _checkedShown; }
    void setCheckedShown(bool on) { _checkedShown = on; }
    PluginComboBoxLabel* textLabel() const { return _textLabel.get(); }
    PluginComboBoxLabel* sectionLabelWidget() const { return _sectionLabel.get(); }
    const lumo::util::SharedPtr<lumo::gui::TimerHandleObj>& subMenuTimer() const {
        return _subMenuTimer;
    }

    Vec sectionColumnSize();
    Vec iconColumnSize();
    Vec textColumnSize();

    virtual void updateLayout();
    void paint(lumo::gui::Canvas& canvas) override;
    void onMouseEnter(const lumo::gui::MouseEvent& event) override;
    void onMouseLeave() override;
    bool onMouseUp(const lumo::gui::MouseButtonEvent& event) override;

private:
    std::unique_ptr<PluginComboBoxLabel> makeLabel();
    // False, reported, when the style has no such icon.
    bool loadIcon();
    bool hoverIsInside() const;
    void startSubMenuTimer();
    void cancelSubMenuTimer();
    static void onSubMenuTimer(PluginComboBoxMenu* subMenu);

    std::unique_ptr<PluginComboBoxLabel> _textLabel;
    String _iconPart;
    PluginComboBoxMenu* _menu;
    bool _checked = false;
    std::unique_ptr<PluginComboBoxLabel> _sectionLabel;
    String _sectionLabelText;
    String _text;
    bool _iconLoaded = false;
    lumo::math::GenVec<int, 2> _iconSize{0, 0};
    lumo::util::SharedPtr<lumo::gui::LogicalImage> _image;
    PluginComboBoxMenu* _subMenu = nullptr;
    int32_t _kind;
    bool _checkedShown = false;
    bool _enabled = true;
    bool _drawsSeparatorLine = true;
    lumo::gui::MenuItemFont _font{lumo::util::SharedPtr<lumo::gui::Font>(),
                                  lumo::gui::MenuColor(0, 0, 0, 1), 0};
    void* _userData = nullptr;
    Vec _padding{10, 5};
    uint64_t _columnSpacing = 5;
    double _checkColumnWidth = 5;
    lumo::gui::MenuItemData _keyBinding;
    bool _hasKeyBinding = false;
    lumo::util::SharedPtr<lumo::gui::TimerHandleObj> _subMenuTimer;

    friend class PluginComboBoxMenu;
};

}  // namespace lumo::filtermodule
