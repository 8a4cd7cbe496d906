#pragma once

#include "plugin/common/base/app/BaseFactory.h"

namespace lumo::sorrel {

// The film product's parts of the window: the side panel's tab control carries the clipping
// toggles in place of the loupe's pin, and the presets are the film product's store. Every
// other part is the framework's.
class OrlenFactory : public plugin_common::BaseFactory {
public:
    // Owned: the tab control with "Show clipped shadows" and "Show clipped highlights".
    plugin_common::SpecialTabControl* createTabControl() override;
    util::SharedPtr<plugin_common::PresetDataController> createPresetDataController(
        plugin_common::ApplicationController& controller) override;
};

}  // namespace lumo::sorrel
