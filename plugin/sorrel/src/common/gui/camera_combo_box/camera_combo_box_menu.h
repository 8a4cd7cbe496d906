#pragma once

#include "common/libs/stdlib/util/SharedPtr.h"
#include "filtermodule/gui/PluginComboBoxMenu.h"
#include "gui/widgets/GridLayout.h"
#include "gui/widgets/Label.h"
#include "plugin/common/gui/helpsystem/widget_registry.h"

namespace lumo::sorrel {

// The camera selector's pop-up: the cameras in a grid of three under "Tool Combinations", the
// Camera Kit entry under "Build a camera" below them, and the single filters in a column
// under "Tools " on the left. Entries go to their place by their icon and text as they are
// added.
class CameraComboBoxMenu : public filtermodule::PluginComboBoxMenu {
public:
    // The margins of the menu's content on all four sides.
    static const double s_menuMargins[4];

    CameraComboBoxMenu();
    ~CameraComboBoxMenu() override;

    gui::GridLayout& cameraGrid() { return *_grid; }
    gui::FrameLayout& camerasSection() { return *_cameras; }
    gui::FrameLayout& buildCameraSection() { return *_buildCamera; }
    gui::FrameLayout& toolsColumn() { return *_tools; }

    void updateLayout() override;
    // Places an added entry: a filter ("ic-tools" icon) in the tools column, the Camera Kit
    // in the build-a-camera section, a camera in the next cell of the grid.
    void addItemWidget(Item* item) override;

private:
    void buildSections();

    util::SharedPtr<gui::Label> _camerasHeader;
    util::SharedPtr<gui::Label> _buildCameraHeader;
    util::SharedPtr<gui::Label> _toolsHeader;
    // Owned by the widget tree: the grid by the cameras section, the build-a-camera section by
    // the cameras section, the cameras section and the tools column by the content layout.
    gui::GridLayout* _grid;
    gui::FrameLayout* _cameras;
    gui::FrameLayout* _buildCamera;
    gui::FrameLayout* _tools;
    plugin_common::WidgetIdContainer _registeredIds;
};

}  // namespace lumo::sorrel
