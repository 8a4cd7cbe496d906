#pragma once

#include "common/libs/stdlib/util/SharedPtr.h"
#include "plugin/common/gui/leftpanel/LeftPanel.h"

namespace lumo::sorrel {

// The film product's left panel: "Cameras" (the camera browser with the Camera Kit) in place
// of the preset library, then the framework's "Custom", "Imported" and history sections with
// the "Last Filtered State" button, and the instant help docked at the foot. GUI thread only.
class OrlenMultiPanel : public plugin_common::LeftPanel {
public:
    // A panel with its contents made.
    static util::SharedPtr<OrlenMultiPanel> create();

    OrlenMultiPanel();

    // None: the camera selector takes the place of the tag buttons.
    util::SharedPtr<plugin_common::PresetTagList> createTagList() override;
    void createSections() override;
};

}  // namespace lumo::sorrel
