#include "plugin/sorrel/src/common/gui/app/orlen_factory.h"

#include "plugin/common/gui/panels/SpecialTabControlWithShadHighButtons.h"
#include "plugin/sorrel/src/common/preset_browser/preset_data_controller.h"

namespace lumo::sorrel {

plugin_common::SpecialTabControl* OrlenFactory::createTabControl() {
    return new plugin_common::SpecialTabControlWithShadHighButtons;
}

util::SharedPtr<plugin_common::PresetDataController> OrlenFactory::createPresetDataController(
    plugin_common::ApplicationController& controller) {
    const util::SharedPtr<plugin_common::PresetDataController> data(
        new PresetDataController(controller));
    // The preset lists take their entries from this factory, as from the framework's.
    data->setWidgetFactory(this);
    return data;
}

}  // namespace lumo::sorrel
