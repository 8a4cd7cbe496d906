#pragma once

#include "filtermodule/gui/PluginComboBoxMenuItem.h"

namespace lumo::sorrel {

// A camera entry of the camera selector's menu: its hover icon (the active one while checked)
// above its name, or, for the Camera Kit entry, beside it. The entry's own icon is the small
// one the selector's face shows.
class CameraItem : public filtermodule::PluginComboBoxMenuItem {
public:
    CameraItem(filtermodule::PluginComboBoxMenu* menu, const String& text, const String& hoverIcon,
               const String& activeIcon, const String& smallIcon, bool isKitItem);

    bool isKitItem() const { return _isKitItem; }
    const String& hoverIcon() const { return _hoverIcon; }
    const String& activeIcon() const { return _activeIcon; }

    void updateLayout() override;
    void paint(gui::Canvas& canvas) override;
    void onMouseEnter(const gui::MouseEvent& event) override;
    void onMouseLeave() override;
    Vec preferredSize() override;
    void onResize() override;

private:
    Vec hoverIconSize() const;
    void placeLabel();

    bool _isKitItem;
    String _hoverIcon;
    String _activeIcon;
};

// A single filter's entry of the camera selector's menu: its icon at the left edge and its
// display name.
class FilterItem : public filtermodule::PluginComboBoxMenuItem {
public:
    FilterItem(filtermodule::PluginComboBoxMenu* menu, const String& text,
               const String& activeIcon);

    void updateLayout() override;
    void paint(gui::Canvas& canvas) override;
    void onMouseEnter(const gui::MouseEvent& event) override;
    void onMouseLeave() override;
};

}  // namespace lumo::sorrel
