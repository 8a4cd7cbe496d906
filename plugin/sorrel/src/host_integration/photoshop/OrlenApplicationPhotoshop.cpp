/*
 * Runs the film product as a Photoshop plug-in: it builds the controller with its lists and
 * presets, restores recorded or last-used settings, shows or renders the host's document and hands
 * the settings and a label back. The factory at the end constructs the application, calls init and
 * then starts the toolkit if there is one, so a run without a window takes the same path. Outcomes
 * are kept as a window result and an error code, which the controller writes as well, and the
 * methods here take care not to overwrite a more exact value.
 */
#include "plugin/sorrel/src/host_integration/photoshop/OrlenApplicationPhotoshop.h"

#include <vector>

#include "common/libs/stdlib/debug/Log.h"
#include "common/libs/stdlib/debug/Report.h"
#include "common/libs/stdlib/filesystem/Path.h"
#include "common/libs/stdlib/i18n/Translation.h"
#include "gpu/Renderer.h"
#include "gui/Application.h"
#include "plugin/common/base/PluginConstantsStore.h"
#include "plugin/common/filtering/WorkingColorSpaceManager.h"
#include "plugin/common/host_integration/photoshop/PhotoshopFilterFileIOUtilities.h"
#include "plugin/common/host_integration/photoshop/filter/PhotoshopFilterInterface.h"
#include "plugin/common/io/FilterModuleXMLConfiguration.h"
#include "plugin/common/io/SystemInformationReport.h"
#include "plugin/common/stylebrowser/PresetDataController.h"
#include "plugin/sorrel/src/common/filter_module/filter_module_list_controller.h"
#include "plugin/sorrel/src/common/filter_module/filter_module_manager.h"
#include "plugin/sorrel/src/common/filter_module/filter_module_serializer.h"
#include "plugin/sorrel/src/common/filter_module_ui/filter_item_name_store.h"
#include "plugin/sorrel/src/host_integration/photoshop/OrlenApplicationControllerPhotoshop.h"
#include "plugin/sorrel/src/host_integration/photoshop/OrlenWindowFormPhotoshop.h"

namespace lumo::sorrel {

namespace {

using String = plugin_common::BaseApplication::String;
using ModuleList = plugin_common::ApplicationController::ModuleList;

// For string literals only: the text is tagged MrmStatic, so a buffer that may go away must not be
// passed.
String literal(const char* s) {
    return String(s, text::MrmStatic);
}

}  // namespace

OrlenApplicationPhotoshop::OrlenApplicationPhotoshop(
    photoshop::PhotoshopFilterInterface* host,
    const util::SharedPtr<plugin_common::PluginConstantsStore>& store, uint32_t startMode,
    const util::SharedPtr<eos::SystemInformation>& systemInformation)
    : BaseApplication(store, startMode, systemInformation),
      PSPluginApplication(host),
      _names(FilterItemNameStore::create()) {}

// A run whose toolkit never started (no display, a silent run) lets go of the window's parts
// and the controller here, as the toolkit's clean-up would.
OrlenApplicationPhotoshop::~OrlenApplicationPhotoshop() {
    // Called here and not left to a base destructor, because this class's members still exist now
    // and virtual calls still reach its overrides.
    guiCleanup();
}

void OrlenApplicationPhotoshop::init() {
    BaseApplication::init();
    // The host's document takes the place of a file list: its name alone is forwarded, after the
    // base class has been set up. Without a filter record nothing is forwarded.
    if (hostObject()->hasFilterRecord()) {
        forwardFilesToController({hostObject()->record()->documentName()});
    }
}

void OrlenApplicationPhotoshop::exitApplication(int result) {
    // A plain kApply does not replace a result that is already stored; any other value does. If OK
    // stored kApplyToSeparateLayer and the exit then comes with kApply, the host part still holds
    // kApplyToSeparateLayer, while the base class is given kApply.
    if (result != kApply || hostPart().windowResult == 0) {
        hostPart().windowResult = result;
    }
    BaseApplication::exitApplication(result);
}

void OrlenApplicationPhotoshop::createFileIOUtilities() {
    // With a filter record, file access goes through the host; without one the base class's
    // utilities are used.
    if (!hostObject()->hasFilterRecord()) {
        BaseApplication::createFileIOUtilities();
        return;
    }
    _fileIOUtilities = photoshop::PhotoshopFilterFileIOUtilities::create(hostObject()->record());
}

// The product's lists, modules and presets; the presets are read now, so that the first
// image finds its default camera even in a run without a window.
void OrlenApplicationPhotoshop::createApplicationController() {
    util::SharedPtr<OrlenApplicationControllerPhotoshop> controller(
        new OrlenApplicationControllerPhotoshop(*this, hostObject()));
    // Made the current instance before the lists and the module manager are created, so code that
    // runs from here on can find it through getInstance.
    plugin_common::ApplicationController::setInstance(controller);
    _applicationController = controller;
    controller->filterModuleListController = FilterModuleListController::create();
    controller->filterModuleManager = OrlenFilterModuleManager::create();
    controller->filterModuleSerializer = OrlenFilterModuleSerializer::create();
    // The preset controller is not created here, so the controller must bring its own. It gets the
    // filter list before loading starts, and this method does not return until the loading has
    // ended.
    controller->presetDataController->setFilterList(controller->filterModuleListController);
    controller->presetDataController->startLoading();
    controller->presetDataController->waitForLoading();
}

void OrlenApplicationPhotoshop::onGuiInitialize(gui::Window*) {
    // The window passed in is ignored; the base class is given the host's window in its place.
    BaseApplication::onGuiInitialize(static_cast<gui::Window*>(hostObject()->hostWindow()));
}

void OrlenApplicationPhotoshop::createMainWindowForm() {
    _mainWindowForm =
        util::SharedPtr<plugin_common::BaseWindowForm>(new OrlenWindowFormPhotoshop(hostObject()));
    // Called once the member is set, so anything it triggers can already reach the form through
    // the application.
    _mainWindowForm->initialize();
}

// False means that there is no serializer or that the recorded settings cannot be used. True
// covers a successful restore and also the case without a document, where a favourite or a filter
// list is only logged and the modules stay as they are.
bool OrlenApplicationPhotoshop::restoreSettings(const xml::XmlDocumentRapid::Ptr& document,
                                                const String& favoriteFilter,
                                                const String& filterList) {
    const auto controller = applicationController();
    if (!controller || !controller->filterModuleSerializer) {
        return false;
    }
    if (document) {
        // Recorded settings that name a filter this product lacks are refused whole: a camera
        // with a filter missing is not the one recorded.
        const util::SharedPtr<plugin_common::FilterModuleXMLConfiguration> configuration(
            new plugin_common::FilterModuleXMLConfiguration);
        if (!configuration->deserialize(document->toString())) {
            LUMO_LOGF(ERROR, "Photoshop: the recorded settings are not readable.");
            return false;
        }
        const ModuleList modules =
            controller->filterModuleSerializer->deserializeModuleList(configuration, true);
        // Compared before anything is applied: if three filters are recorded and only two modules
        // come back, 2 differs from 3 and the current modules stay untouched. A record with no
        // filters passes as 0 against 0, and applyModules then changes nothing.
        if (modules.size() != configuration->filterCount()) {
            LUMO_LOGF(ERROR, "Photoshop: the recorded settings name filters that are not known.");
            return false;
        }
        applyModules(modules);
        return true;
    }
    if (!favoriteFilter.empty() || !filterList.empty()) {
        LUMO_LOGF(DEBUG, "Photoshop: no favourite filter or filter list '%*%*' to restore.") %
            favoriteFilter % filterList;
    }
    return true;
}

void OrlenApplicationPhotoshop::applyLastUsedSettings() {
    // The cast covers a missing controller too, since a dynamic_cast of null gives null and
    // nothing is applied.
    if (auto* controller =
            dynamic_cast<OrlenApplicationController*>(applicationController().get())) {
        applyModules(controller->stickyFilterModules());
    }
}

// An empty list keeps what the image started with (its default camera): applying it would
// hand the host the image unchanged.
void OrlenApplicationPhotoshop::applyModules(const ModuleList& modules) {
    const auto controller = applicationController();
    if (modules.empty() || !controller || !controller->filterModuleListController) {
        return;
    }
    controller->filterModuleListController->setFilterModules(modules);
    // Reached only when a list was really put in place, so an image that keeps its default camera
    // keeps its label as well.
    controller->startStateLabel.set(i18n::translate(literal("INITIAL STATE")));
}

void OrlenApplicationPhotoshop::showErrorMessage(const String& text) {
    // A silent run must not wait for someone to close a message, so the text goes to the log.
    if (hostObject()->isDialogSuppressed()) {
        LUMO_LOGF(ERROR, "Photoshop: %*") % text;
        return;
    }
    BaseApplication::showErrorMessage(text);
}

void OrlenApplicationPhotoshop::showFirstImage() {
    // Done on the first call only, and before an image is selected, so that the image finds the
    // working colour space set up.
    if (!_workingColorSpaceManager) {
        _workingColorSpaceManager = plugin_common::WorkingColorSpaceManager::create();
        setupWorkingColorSpace();
    }
    if (auto* controller = dynamic_cast<plugin_common::BaseApplicationController*>(
            applicationController().get())) {
        controller->selectFirstImageIfNone();
    }
}

void OrlenApplicationPhotoshop::renderFullImage() {
    auto* controller =
        dynamic_cast<plugin_common::BaseApplicationController*>(applicationController().get());
    if (!controller) {
        // The controller is tested again below, so the save does not depend on this macro ending
        // the call.
        LUMO_FAIL("cacp");
    }
    // Nothing written is no success, whatever stopped the save.
    if (controller && !controller->saveImage(0, -1) && errorCode == 0) {
        // Set only if no code is there yet: a refusal by the host or onImageSaveFailed may already
        // have left one during the save.
        errorCode = kRenderFailed;
    }
}

// Gives an empty pointer when there is no controller, no serializer or no module in the list, so
// callers must test the result.
util::SharedPtr<plugin_common::Configuration> OrlenApplicationPhotoshop::currentSettings() {
    const auto controller = applicationController();
    if (!controller || !controller->filterModuleSerializer ||
        controller->filterModuleList.get().empty()) {
        return util::SharedPtr<plugin_common::Configuration>();
    }
    util::SharedPtr<plugin_common::Configuration> settings =
        controller->filterModuleSerializer->serializeModuleList(controller->filterModuleList.get(),
                                                                true);
    if (settings) {
        // The root element is named after the plug-in: an internal name of Abc gives Abc_filter.
        settings->setRootName(constantsStore()->PLUGINNAMEINTERN() + literal("_filter"));
    }
    return settings;
}

// The label is the name of the current preset, or an empty string when there is no list controller
// to ask.
String OrlenApplicationPhotoshop::productLabel() {
    const auto controller = applicationController();
    return controller && controller->filterModuleListController
               ? controller->filterModuleListController->currentPresetName()
               : String();
}

util::SharedPtr<OrlenApplicationPhotoshop> createApplication(
    photoshop::PhotoshopFilterInterface* host, uint32_t startMode) {
    const auto store = plugin_common::PluginConstantsStore::getInstance();
    const auto system = plugin_common::SystemInformationSingleton::Init();
    util::SharedPtr<OrlenApplicationPhotoshop> application(
        new OrlenApplicationPhotoshop(host, store, startMode, system));
    // Run on the finished object and not from the constructor, so that virtual calls inside it
    // reach this class's overrides.
    application->init();
    // Without a toolkit this whole block is skipped and the application is still returned, ready
    // for a run without a window.
    if (gui::hasApplication()) {
        gui::Application* toolkit = gui::application();
        // A failed start is logged and does not stop the run; the caller gets the application all
        // the same.
        if (!toolkit->startup(true)) {
            LUMO_LOGF(ERROR, "Application startup failed");
        }
        // There may be no renderer; if there is one, it is told where the shaders lie, under the
        // toolkit's resource path.
        if (const auto renderer = gpu::renderer()) {
            renderer->addShaderSearchPath(
                filesystem::pathJoin(toolkit->resourcePath(), literal("common")));
        }
    }
    return application;
}

}  // namespace lumo::sorrel
