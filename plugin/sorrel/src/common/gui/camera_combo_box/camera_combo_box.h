#pragma once

#include <cstdint>
#include <vector>

#include "filtermodule/gui/PluginComboBox.h"
#include "plugin/common/gui/helpsystem/widget_registry.h"

namespace lumo::sorrel {

class CameraComboBoxMenu;

// The camera selector at the head of the film product's preset browser: the cameras (the
// preset tags that bundle multi-filter presets), the Camera Kit and every single filter, in
// one menu. Its face shows the current entry's small icon and the caption its owner sets.
// Choosing a filter while an image is shown makes the stack that one filter. GUI thread only.
class CameraComboBox : public filtermodule::PluginComboBox {
public:
    // The ten camera tags in menu order, also the order the tags are sorted in.
    static const std::vector<String> s_cameraNames;

    CameraComboBox();
    ~CameraComboBox() override;

    // Appends an entry per camera tag of the preset data and then the Camera Kit entry.
    void addCameraItems();
    uint64_t addCameraItem(const String& name, const String& hoverIcon, const String& activeIcon,
                           const String& smallIcon);
    // Appends an entry per visible filter of the product's catalogue.
    void addFilterItems();
    uint64_t addFilterItem(const String& moduleId, const String& displayName,
                           const String& activeIcon);
    // The menu index of the Camera Kit entry; 0 until the menu is filled.
    uint64_t cameraKitIndex() const { return _cameraKitIndex; }
    CameraComboBoxMenu& cameraMenu() { return *_cameraMenu; }

    // The help id of a filter's entry.
    static String pulldownItemId(const String& moduleId);

    void paint(gui::Canvas& canvas) override;
    bool onKeyDown(const gui::KeyEvent& event) override;

protected:
    void userChecked() override;

private:
    void onFilterItemActivated(const String& moduleId);

    util::SharedPtr<CameraComboBoxMenu> _cameraMenu;
    plugin_common::WidgetIdContainer _registeredIds;
    uint64_t _cameraKitIndex = 0;
};

}  // namespace lumo::sorrel
