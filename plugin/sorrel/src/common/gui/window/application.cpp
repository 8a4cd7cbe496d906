/*
 * Builds the product's application on the framework's BaseApplication: the overrides supply the
 * controller, the window form, the keyboard layer and the tile sizes, and init() adds one write to
 * the suite's shared configuration. createApplicationController() hands a new controller to
 * wireProductServices(), which publishes it and then fills in its services. The keyboard layer
 * finds that controller through _applicationController, so K is connected only if the controller
 * exists by then.
 */
#include "plugin/sorrel/src/common/gui/window/application.h"

#include <memory>

#include "plugin/common/base/ApplicationController.h"
#include "plugin/common/io/SharedConfigFile.h"
#include "plugin/common/stylebrowser/PresetDataController.h"
#include "plugin/sorrel/src/common/filter_module/filter_module_list_controller.h"
#include "plugin/sorrel/src/common/filter_module/filter_module_manager.h"
#include "plugin/sorrel/src/common/filter_module/filter_module_serializer.h"
#include "plugin/sorrel/src/common/filter_module_ui/filter_item_name_store.h"
#include "plugin/sorrel/src/common/gui/app/application_controller.h"
#include "plugin/sorrel/src/common/gui/keyboard_interaction_layer.h"
#include "plugin/sorrel/src/common/gui/window/window_form.h"

namespace lumo::sorrel {

namespace {

constexpr int kPreferredTileSize = 512;

}  // namespace

OrlenApplication::OrlenApplication(
    const util::SharedPtr<plugin_common::PluginConstantsStore>& store, uint32_t runMode,
    const util::SharedPtr<eos::SystemInformation>& systemInformation,
    const util::SharedPtr<FilterItemNameStore>& names)
    : BaseApplication(store, runMode, systemInformation), _names(names) {}

// Drops this object's reference before the base class's destructor runs; the store lives on while
// others hold it.
OrlenApplication::~OrlenApplication() {
    _names = util::SharedPtr<FilterItemNameStore>();
}

void OrlenApplication::init() {
    BaseApplication::init();
    // The suite's other products read the flag; the file is written back when it closes.
    const util::SharedPtr<plugin_common::SharedConfigFile> suite =
        openSharedConfiguration(plugin_common::SharedConfigFile::ReadWrite);
    // Without a shared configuration the write is skipped and the start goes on.
    if (suite) {
        suite->setProperty(String("Startup"), String("ShowMLW2PromoScreen"), false, true);
    }
}

void OrlenApplication::createApplicationController() {
    wireProductServices(
        util::SharedPtr<OrlenApplicationController>(new OrlenApplicationController(*this)));
}

void OrlenApplication::wireProductServices(
    const util::SharedPtr<OrlenApplicationController>& controller) {
    // Published first, so that a lookup through getInstance() while the services below are created
    // finds this controller.
    plugin_common::ApplicationController::setInstance(controller);
    controller->filterModuleListController = FilterModuleListController::create();
    // The preset data must work on the very list controller made above, so this step follows its
    // creation; without preset data it is skipped.
    if (controller->presetDataController) {
        controller->presetDataController->setFilterList(controller->filterModuleListController);
    }
    controller->filterModuleManager = OrlenFilterModuleManager::create();
    controller->filterModuleSerializer = OrlenFilterModuleSerializer::create();
    _applicationController = controller;
}

void OrlenApplication::createMainWindowForm() {
    _mainWindowForm = util::SharedPtr<plugin_common::BaseWindowForm>(new OrlenWindowForm);
    _mainWindowForm->initialize();
}

void OrlenApplication::createKeyboardInteractionLayer(gui::GenericViewport* viewport) {
    const auto layer = std::make_shared<OrlenKeyboardInteractionLayer>(viewport);
    // The cast gives null for no controller or one of another type; the layer is then still kept,
    // with K unconnected.
    auto* controller = dynamic_cast<OrlenApplicationController*>(_applicationController.get());
    if (controller) {
        // The layer goes before the controller, and its signal with it.
        layer->kPressed.connect([controller] { controller->cameraKitRequested.emit(); });
    }
    _keyboardLayer = layer;
}

int OrlenApplication::defaultGPUPreferredTileSize() const {
    return kPreferredTileSize;
}

int OrlenApplication::defaultCPUPreferredTileSize() const {
    return kPreferredTileSize;
}

}  // namespace lumo::sorrel
