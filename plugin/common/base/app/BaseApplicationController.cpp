/*
 * Wires the editing session together through observable fields: the constructor sets their
 * starting values and then connects handlers, so later changes drive the work. A change of
 * currentImageIndex leaves the old image and loads the new one, and imageAvailable decides whether
 * edits to the two filter lists reach the image handler. User commands mostly set a field or pass
 * on to the application, the command manager or the part factory. Construction has two steps: the
 * object is built first, and install then registers it and attaches the filter-list controller.
 * The pin overlay's bookkeeping lives at file scope, outside the object.
 */
#include "plugin/common/base/app/BaseApplicationController.h"

#include <mutex>
#include <string>

#include "common/libs/stdlib/debug/Log.h"
#include "common/libs/stdlib/debug/Report.h"
#include "common/libs/stdlib/filesystem/FileOperations.h"
#include "common/libs/stdlib/util/undo/CommandManager.h"
#include "eos/src/Mac/FileSystemWatcher.h"
#include "filtermodule/gui/PropertyControl.h"
#include "plugin/common/base/OverlayManagerImplementation.h"
#include "plugin/common/base/ScriptCommand.h"
#include "plugin/common/base/app/BaseFactory.h"
#include "plugin/common/base/app/FilterModuleListControllerBase.h"
#include "plugin/common/filtering/filterModule/FilterModuleController.h"
#include "plugin/common/gui/CheckerBoard.h"
#include "plugin/common/gui/OpenWebHelp.h"
#include "plugin/common/gui/ParameterComboBoxes.h"
#include "plugin/common/gui/PreviewMode.h"
#include "plugin/common/gui/helpsystem/common_help_content.h"
#include "plugin/common/gui/helpsystem/help_tour_manager.h"
#include "plugin/common/gui/helpsystem/user_info_provider.h"
#include "plugin/common/gui/helpsystem/widget_registry.h"
#include "plugin/common/gui/overlay/OnImageControlFactory.h"
#include "plugin/common/gui/overlay/mouse_click_position_overlay.h"
#include "plugin/common/imagehandler/BaseImageHandler.h"
#include "plugin/common/io/GlobalConfiguration.h"
#include "plugin/common/stylebrowser/PresetDataController.h"
#include "plugin/common/util/MainThreadCalls.h"
#include "plugin/common/util/PathUtils.h"

namespace lumo::plugin_common {

namespace {

using String = ApplicationController::String;

String L(const char* text) {
    return String(text);
}

const String kIntern("INTERN", text::MrmStatic);

// The id of the overlay list the pin control was pushed in, while it is placed.
OverlayManager::Id pinOverlayList = 0;
// Tells whether pinOverlayList holds a live id, since the id alone cannot show it. Both variables
// outlive a controller, so the destructor resets this one for the next.
bool pinOverlayListPushed = false;

}  // namespace

// The controller as the filter-module layer sees it: the product's module registry and
// serializer, held on the application controller's fields.
class BaseApplicationController::ModuleRegistry : public IFilterModuleController {
public:
    // Only the reference is stored, so the registry can be made in the controller's initialiser
    // list before the controller's fields are filled. Registration happens here, ahead of the rest
    // of the constructor body.
    explicit ModuleRegistry(ApplicationController& controller) : _controller(controller) {
        setFilterModuleController(this);
    }
    // Unregisters only itself: if a newer registry has taken the place meanwhile, that one stays
    // registered.
    ~ModuleRegistry() override {
        if (filterModuleController() == this) {
            setFilterModuleController(nullptr);
        }
    }
    // The interface demands a reference, so _none stands in while the controller has no manager.
    // The field is read on each call, so a manager set later is picked up.
    filtermodule::FilterModuleManager& filterModuleManager() override {
        return _controller.filterModuleManager ? *_controller.filterModuleManager : _none;
    }
    lumo::util::SharedPtr<BaseFilterModuleSerializer> filterModuleSerializer() override {
        return _controller.filterModuleSerializer;
    }

private:
    ApplicationController& _controller;
    filtermodule::FilterModuleManager _none;
};

// Each controller's constructor calls this, and the once flag keeps a second controller in the
// same process from adding the two creators again.
void registerParameterComboBoxCreators() {
    static std::once_flag once;
    std::call_once(once, [] {
        const lumo::util::SharedPtr<filtermodule::PropertyControlFactory> creators =
            filtermodule::PropertyControlFactory::instance();
        creators->add(filtermodule::PropertyControlFactory::Creator(
            &filtermodule::ParameterCenteredComboBox::create));
        creators->add(filtermodule::PropertyControlFactory::Creator(
            &filtermodule::ParameterLabelComboBox::create));
    });
}

BaseApplicationController::Ptr BaseApplicationController::create(BaseApplication& application) {
    // The empty factory pointer makes the constructor fall back to a plain BaseFactory.
    return install(
        Ptr(new BaseApplicationController(application, lumo::util::SharedPtr<BaseFactory>())));
}

BaseApplicationController::Ptr BaseApplicationController::install(const Ptr& controller) {
    // Registration takes the shared pointer, which the constructor cannot supply for itself; hence
    // this separate step after construction.
    ApplicationController::setInstance(controller);
    controller->filterModuleListController = FilterModuleListControllerBase::create();
    // The constructor already made the preset controller, but the filter list exists only from the
    // line above, so the two are joined here. A factory may supply no preset controller.
    if (controller->presetDataController) {
        controller->presetDataController->setFilterList(controller->filterModuleListController);
    }
    return controller;
}

BaseApplicationController::Ptr BaseApplicationController::getInstance() {
    return ApplicationController::getInstance().dynamic_cast_to<BaseApplicationController>();
}

BaseApplicationController::BaseApplicationController(
    BaseApplication& application, const lumo::util::SharedPtr<BaseFactory>& factory)
    : _factory(factory ? factory : lumo::util::SharedPtr<BaseFactory>(new BaseFactory)),
      _application(application),
      _moduleRegistry(new ModuleRegistry(*this)) {
    registerParameterComboBoxCreators();
    const lumo::util::SharedPtr<Configuration> settings = configuration();
    // The shader folders are watched only with this developer option on. Without it, or without
    // the folder, the watcher pointer stays null and watchShaderFolders skips it.
    if (settings && settings->getPropertyAsBool(kIntern, L("showDeveloperOptions"), false)) {
        const std::string resources = util::resourcePath().c_str();
        if (filesystem::isDirectory(String(resources + "/filters"))) {
            _filtersWatcher.reset(new eos::FileSystemWatcher(resources + "/filters", false));
        }
        if (filesystem::isDirectory(String(resources + "/common/filters"))) {
            _commonFiltersWatcher.reset(
                new eos::FileSystemWatcher(resources + "/common/filters", false));
        }
    }
    // The starting values down to the pin state are set before the connections below exist, so
    // none of them runs this class's handlers; setting the index to kNoImage, for instance, does
    // not reach loadImageAt.
    historySliderStartRow = 0;
    expandedFilterSection.set(-1);
    currentImageIndex.set(kNoImage);
    imageCount.set(0);
    commandManager.set(
        lumo::util::SharedPtr<lumo::util::CommandManager>(new lumo::util::CommandManager));
    imageHandler.set(lumo::util::SharedPtr<BaseImageHandler>(new BaseImageHandler));
    backgroundColor.set(Gray);
    addControlPointActive.set(false);
    addControlPointActive2.set(false);
    imageAvailable.set(false);
    rightPanelCollapsed.set(false);
    compareButtonPressed.set(false);
    leftPanelCollapsed.set(false);
    helpPanelShown.set(true);
    previewMode.set(PreviewMode::defaultPreviewMode());
    // The factory receives a controller still under construction: virtual calls made on it at this
    // point reach this class's versions, not a derived product's. The handlers connected below run
    // later and do reach the overrides.
    presetDataController = _factory->createPresetDataController(*this);
    overlayManager = OverlayManagerImplementation::create(*this);
    helpTourManager = lumo::util::SharedPtr<HelpTourManager>(new HelpTourManager);
    userInfoProvider = lumo::util::SharedPtr<UserInfoProvider>(new UserInfoProvider);
    widgetRegistry = lumo::util::SharedPtr<WidgetRegistryInterface>(new WidgetRegistry);
    // Must follow the creation of helper objects above only loosely, but precede use of the pin
    // state: placing a pin needs _pinControl to exist.
    setUpPinControl();
    pinToolState.set(FollowMouse);

    _permanentConnections.push_back(
        scoped(_application.notification.connect([this] { selectFirstImageIfNone(); })));
    // Leaving hangs on the signal before the change and loading on the one after it, so the old
    // image is put away before the new index is handled.
    _permanentConnections.push_back(
        scoped(currentImageIndex.beforeChange().connect([this] { leaveImage(); })));
    _permanentConnections.push_back(scoped(
        currentImageIndex.valueChanged().connect([this](uint64_t index) { loadImageAt(index); })));
    _permanentConnections.push_back(scoped(pinToolState.valueChanged().connect(
        [this](PinToolState state) { onPinToolStateChanged(state); })));
    _permanentConnections.push_back(
        scoped(mouseImagePosition.changed().connect([this] { trimZoomedOutRequests(); })));
    _permanentConnections.push_back(scoped(imageAvailable.valueChanged().connect(
        [this](bool available) { onImageAvailableChanged(available); })));
    _permanentConnections.push_back(
        scoped(imageHandler.changed().connect([this] { onImageHandlerChanged(); })));
    watchShaderFolders();
    addCommonHelpContent(userInfoProvider.get());
}

BaseApplicationController::~BaseApplicationController() {
    // Connections go first, so that nothing released below can call back into a half-destroyed
    // controller. They also have to be cut before the watchers and the pin control whose signals
    // they listen to.
    _imageConnections.clear();
    _permanentConnections.clear();
    _filtersWatcher.reset();
    _commonFiltersWatcher.reset();
    // The overlay list holds a bare pointer to the pin control, so the list is removed before the
    // control is destroyed.
    if (pinOverlayListPushed && overlayManager) {
        overlayManager->removeOverlayList(pinOverlayList);
    }
    pinOverlayListPushed = false;
    _pinControl.reset();
    filterModuleListController = lumo::util::SharedPtr<FilterModuleListControllerBase>();
    _shownImage = ImageFile::Ptr();
    _imageFiles.clear();
}

void BaseApplicationController::setUpPinControl() {
    // The factory hands out a bare pointer that the caller owns; this one is needed only long
    // enough to make the control.
    const std::unique_ptr<OnImageControlFactory> controls(_factory->createOnImageControlFactory());
    LUMO_ASSERT(controls);
    if (!controls) {
        return;
    }
    std::unique_ptr<OnImageControl> control = controls->createControl(L("PinToolControl"));
    // A typed view for connecting the click signals; ownership stays with control, and returning
    // early on a failed cast destroys the control and leaves _pinControl null.
    auto* pin = dynamic_cast<MouseClickPositionOverlay*>(control.get());
    if (!pin) {
        LUMO_FAIL("pin_control");
        return;
    }
    // Captures nothing and looks up the registered controller at the time of the click. Setting
    // Pinned then runs onPinToolStateChanged, which takes the overlay away again. Clicks on the
    // original and on the filtered image both end here.
    const auto pinned = [](const MouseClickPositionOverlay::Point&) {
        const lumo::util::SharedPtr<ApplicationController> app =
            ApplicationController::getInstance();
        if (!app) {
            LUMO_FAIL("apctrl");
            return;
        }
        app->pinToolState.set(Pinned);
    };
    _permanentConnections.push_back(scoped(pin->connectOriginalClickedRelative(pinned)));
    _permanentConnections.push_back(scoped(pin->connectFilteredClickedRelative(pinned)));
    // Moving the pointer does not move the object, so the connections made through pin stay valid.
    _pinControl = std::move(control);
}

void BaseApplicationController::onPinToolStateChanged(PinToolState state) {
    if (state == PlacingPin) {
        controlPointActive.set(false);
        if (_pinControl && overlayManager) {
            _pinControl->setActive(true);
            // The list receives a bare pointer, so _pinControl has to stay alive until the list is
            // removed.
            pinOverlayList = overlayManager->pushOverlayList({_pinControl.get()});
            pinOverlayListPushed = true;
        }
        return;
    }
    // Every state other than PlacingPin ends here. From PlacingPin to Pinned the list is removed;
    // from Pinned on to FollowMouse the flag is already false and nothing happens.
    if (pinOverlayListPushed) {
        pinOverlayListPushed = false;
        if (overlayManager) {
            overlayManager->removeOverlayList(pinOverlayList);
        }
    }
}

// Runs when the mouse position over the image changes. At a zoom factor of 0.5 or less the pending
// requests of the screen-scaled image are cancelled; at 0.51 they are left alone.
void BaseApplicationController::trimZoomedOutRequests() {
    if (zoomFactor.get() > 0.5) {
        return;
    }
    const lumo::util::SharedPtr<BaseImageHandler> handler = imageHandler.get();
    const ScreenScaledImage::Ptr image =
        handler ? handler->screenScaledImage() : ScreenScaledImage::Ptr();
    if (image && image->imageCount() > 0) {
        image->cancelRequests();
    }
}

void BaseApplicationController::watchShaderFolders() {
    for (eos::FileSystemWatcher* watcher : {_filtersWatcher.get(), _commonFiltersWatcher.get()}) {
        if (!watcher) {
            continue;
        }
        _permanentConnections.push_back(scoped(watcher->changed.connect([this](const std::string&,
                                                                               int) {
            // Passes the reload to the main thread, because reloadShaders walks the filter list
            // and controller state belongs to that thread. Which file changed is ignored: every
            // module is reloaded.
            gui::MainThreadCaller::call(lumo::util::Function0<void>([this] { reloadShaders(); }));
        })));
    }
}

// The command must not be null; it is used without a check.
void BaseApplicationController::executeCommand(
    const lumo::util::SharedPtr<scripting::Command>& command, uint64_t sequence) {
    command->execute(sequence);
}

lumo::util::SharedPtr<scripting::Command> BaseApplicationController::createCommand(
    const String& line) {
    return _factory->createScriptCommand(line);
}

void BaseApplicationController::cancel() {
    // Clearing this first drops the filter-list connections through onImageAvailableChanged, so
    // list changes during shutdown no longer reach the image. The same order holds in finish.
    imageAvailable.set(false);
    _application.exitApplication(kWindowCancelled);
}

void BaseApplicationController::finish() {
    imageAvailable.set(false);
    _application.exitApplication(kWindowFinished);
}

void BaseApplicationController::showHelp() {
    openWebHelp(String());
}

void BaseApplicationController::showSettingsDialog() {
    _application.openSettings();
}

void BaseApplicationController::undo() {
    const lumo::util::SharedPtr<lumo::util::CommandManager> commands = commandManager.get();
    if (commands && commands->canUndo()) {
        commands->undo();
    }
}

void BaseApplicationController::redo() {
    const lumo::util::SharedPtr<lumo::util::CommandManager> commands = commandManager.get();
    if (commands && commands->canRedo()) {
        commands->redo();
    }
}

void BaseApplicationController::toggleSidePanels() {
    // Both panels end up in the same state: they open only if both were collapsed. With left open
    // and right collapsed, !(false && true) gives true and both collapse; with both collapsed it
    // gives false and both open. The next line copies the new right value.
    rightPanelCollapsed.set(!(leftPanelCollapsed.get() && rightPanelCollapsed.get()));
    leftPanelCollapsed.set(rightPanelCollapsed.get());
}

void BaseApplicationController::cycleBackgroundColor() {
    switch (backgroundColor.get()) {
        case White:
            backgroundColor.set(Gray);
            break;
        case Gray:
            backgroundColor.set(Black);
            break;
        case Black:
            backgroundColor.set(White);
            break;
        // A value outside the cycle White, Gray, Black re-enters it at Gray, the constructor's
        // starting colour.
        default:
            backgroundColor.set(Gray);
    }
}

void BaseApplicationController::showError(const String& text) {
    _application.showErrorMessage(text);
}

gui::Window* BaseApplicationController::mainWindow() {
    return _application.mainWindow();
}

bool BaseApplicationController::isAboutRun() {
    return _application.runMode() == BaseApplication::kAboutRun;
}

// The caller owns the result, just as setUpPinControl does with the same factory call.
OnImageControlFactory* BaseApplicationController::createOnImageControlFactory() {
    return _factory->createOnImageControlFactory();
}

PluginTwirlerButton* BaseApplicationController::createLoupeHistogramTwirler() {
    return _factory->createLoupeHistogramTwirler();
}

gui::Widget* BaseApplicationController::createLoupeHistogramWidget() {
    return _factory->createLoupeHistogramWidget();
}

gui::Widget* BaseApplicationController::createFilterNamePanel() {
    return _factory->createFilterNamePanel();
}

LoupeBase* BaseApplicationController::createLoupe() {
    return _factory->createLoupe();
}

SpecialTabControl* BaseApplicationController::createSideTabControl() {
    return _factory->createSideTabControl();
}

int BaseApplicationController::expandedFilterSectionFor(const ModuleList& modules) {
    // The cast comes before the subtraction so that an empty list gives -1 instead of wrapping
    // around in the unsigned size type. Three modules give 2.
    return static_cast<int>(modules.size()) - 1;
}

void BaseApplicationController::setImageFileName(uint64_t imageIndex, const String& path) {
    // Goes through the virtual setTargetFileName, so a product that overrides that one also
    // changes this path.
    setTargetFileName(imageIndex, path);
}

void BaseApplicationController::applyComparisonFiltersToImage() {
    LUMO_ASSERT(imageAvailable.get());
    if (const lumo::util::SharedPtr<BaseImageHandler> handler = imageHandler.get()) {
        handler->setComparisonFilterModules(ModuleList(comparisonFilterModules.get()));
    }
}

void BaseApplicationController::applyFiltersToImage() {
    // An image must be available. The connections that lead here exist only while imageAvailable
    // is true, which keeps this condition for calls from list changes.
    LUMO_ASSERT(imageAvailable.get());
    if (const lumo::util::SharedPtr<BaseImageHandler> handler = imageHandler.get()) {
        handler->setFilterModules(ModuleList(filterModuleList.get()));
    }
}

void BaseApplicationController::onImageAvailableChanged(bool available) {
    if (!available) {
        _imageConnections.clear();
        return;
    }
    _imageConnections.push_back(
        scoped(filterModuleList.changed().connect([this] { applyFiltersToImage(); })));
    _imageConnections.push_back(scoped(
        comparisonFilterModules.changed().connect([this] { applyComparisonFiltersToImage(); })));
    // The connections report later changes only, so the lists as they stand now are handed over
    // once by hand.
    applyFiltersToImage();
    applyComparisonFiltersToImage();
}

void BaseApplicationController::onImageHandlerChanged() {
    const lumo::util::SharedPtr<BaseImageHandler> handler = imageHandler.get();
    if (!handler) {
        return;
    }
    for (const ScreenScaledImage::Ptr& image :
         {handler->screenScaledImage(), handler->comparisonScreenScaledImage()}) {
        // Only images with transparency get the checkerboard, painted before the image itself; the
        // filtered and the comparison image are judged separately. The hook keeps a bare this, so
        // the controller must outlive painting, and it asks for the window anew at each paint.
        if (image && image->hasAlpha()) {
            image->setBeforePaintHook([this](gui::Canvas& canvas, const gui::CanvasPoints& corners,
                                             const gui::GuiTransform&) {
                drawCheckerBoard(canvas, mainWindow(), corners);
            });
        }
    }
}

void BaseApplicationController::reloadShaders() {
    LUMO_LOGF(TRACE, "Reloading shader glsl files and reinitializing filters...");
    for (const filtermodule::IFilterModule::Ptr& module : filterModuleList.get()) {
        // Both an empty list entry and a module without a model yield a null pointer here and are
        // skipped.
        if (const lumo::util::SharedPtr<filtermodule::FilterModel> model =
                module ? module->model() : lumo::util::SharedPtr<filtermodule::FilterModel>()) {
            model->invalidate();
        }
    }
}

void BaseApplicationController::selectFirstImageIfNone() {
    // Keeps an image that is already current when the host's files become known.
    if (currentImageIndex.get() == kNoImage) {
        selectFirstImage();
    }
}

void BaseApplicationController::selectFirstImage() {
    if (_imageFiles.empty()) {
        return;
    }
    // Going through kNoImage makes the next line a real change even when index 0 is current, so
    // the image is left and loaded again.
    currentImageIndex.set(kNoImage);
    currentImageIndex.set(0);
}

void BaseApplicationController::takeScreenshot(const String& path) {
    _application.takeScreenshot(path);
}

// The result can be empty, so callers test it before reading a setting, as the constructor does.
lumo::util::SharedPtr<Configuration> BaseApplicationController::configuration() {
    return GlobalConfiguration::getInstance();
}

}  // namespace lumo::plugin_common
