/*
 * Supplies the default parts of the product-independent layer by allocating a concrete class, by
 * asking the toolkit application or the running controller, or by calling a maker that another
 * area registered. The registered makers sit in two process-wide slots shared by all factory
 * objects, so each has to be set before the matching create call can give a widget. Where one
 * create method builds on another it goes through the virtual call, so a product's override of the
 * inner method also changes the outer one.
 */
#include "plugin/common/base/app/BaseFactory.h"

#include <atomic>

#include "common/libs/stdlib/debug/Report.h"
#include "common/libs/stdlib/i18n/Translation.h"
#include "filtermodule/FilterModuleManager.h"
#include "gui/Application.h"
#include "plugin/common/base/ApplicationController.h"
#include "plugin/common/base/FilterItemSorter.h"
#include "plugin/common/base/app/BaseHistoryComparisonList.h"
#include "plugin/common/gui/loupe/AppControlledLoupe.h"
#include "plugin/common/gui/overlay/OnImageControlFactory.h"
#include "plugin/common/gui/panels/PluginTwirlerButton.h"
#include "plugin/common/gui/panels/SpecialTabControlWithPinTool.h"
#include "plugin/common/stylebrowser/PresetDataController.h"

namespace lumo::plugin_common {

namespace {

// Constant-initialised, so a registration that runs during another file's static initialisation is
// not overwritten later. Atomic, so a store and a load on different threads do not race.
std::atomic<BaseFactory::WidgetMaker> loupeHistogramWidgetMaker{nullptr};
std::atomic<BaseFactory::WidgetMaker> filterNamePanelMaker{nullptr};

}  // namespace

BaseFactory::~BaseFactory() = default;

void BaseFactory::setLoupeHistogramWidgetMaker(WidgetMaker maker) {
    loupeHistogramWidgetMaker.store(maker);
}

void BaseFactory::setFilterNamePanelMaker(WidgetMaker maker) {
    filterNamePanelMaker.store(maker);
}

SpecialTabControl* BaseFactory::createTabControl() {
    return new SpecialTabControlWithPinTool;
}

PluginTwirlerButton* BaseFactory::createLoupeHistogramTwirler() {
    PluginTwirlerButton::StyleNames styles;
    styles.row = String("TwirlerButtonBackground");
    return new PluginTwirlerButton(
        i18n::translate(String("LOUPE & HISTOGRAM")), false, false, false, styles, true,
        PluginTwirlerButton::SeparatorTop | PluginTwirlerButton::SeparatorBottom);
}

gui::Widget* BaseFactory::createLoupeHistogramWidget() {
    // Loaded once, so that the pointer tested is the pointer called even if another maker is
    // stored in between.
    const WidgetMaker maker = loupeHistogramWidgetMaker.load();
    return maker ? maker() : nullptr;
}

gui::Widget* BaseFactory::createFilterNamePanel() {
    const WidgetMaker maker = filterNamePanelMaker.load();
    return maker ? maker() : nullptr;
}

LoupeBase* BaseFactory::createLoupe() {
    return new AppControlledLoupe;
}

SpecialTabControl* BaseFactory::createSideTabControl() {
    return createTabControl();
}

util::SharedPtr<IHistoryComparisonList> BaseFactory::createHistoryComparisonList() {
    return util::SharedPtr<IHistoryComparisonList>(new BaseHistoryComparisonList);
}

util::SharedPtr<PresetDataController> BaseFactory::createPresetDataController(
    ApplicationController& controller) {
    const util::SharedPtr<PresetDataController> data(new PresetDataController(controller));
    data->setWidgetFactory(this);
    return data;
}

util::SharedPtr<filtermodule::IFilterModule> BaseFactory::createFilterModule(const String& id) {
    const util::SharedPtr<ApplicationController> controller = ApplicationController::getInstance();
    // A missing controller and a missing module manager both give an empty pointer, so the caller
    // must test the result.
    if (!controller || !controller->filterModuleManager) {
        return util::SharedPtr<filtermodule::IFilterModule>();
    }
    return controller->filterModuleManager->createModule(id);
}

gui::Window* BaseFactory::createWindow(int style, gui::Window* parent) {
    // The application is used without a test, so it must exist before the call; the file dialog
    // below has the same precondition.
    return gui::application()->createWindow(style, parent);
}

gui::FileDialog* BaseFactory::createFileOpenDialog(gui::Window* parent) {
    return createFileOpenDialog(parent, String("Open"));
}

gui::FileDialog* BaseFactory::createFileOpenDialog(gui::Window* parent, const String& title) {
    return gui::application()->createFileOpenDialog(parent, title);
}

SplashScreenDialogView* BaseFactory::createSplashScreen(const WindowFactory& windowFactory,
                                                        const SplashStyleNames& names) {
    return new SplashScreenDialogView(windowFactory, names);
}

OnImageControlFactory* BaseFactory::createOnImageControlFactory() {
    return new OnImageControlFactoryImplementation;
}

gui::Widget* BaseFactory::createProductWidget() {
    LUMO_FAIL("This has to be implemented in the plugin if used!");
    return new gui::Widget(false, true);
}

FilterItemSorter* BaseFactory::createFilterItemSorter() {
    // `FilterFavorites::add` asks for a sorter when it adds a favourite and deletes it when done,
    // so an override must return a fresh object, not a shared one.
    return new DummyFilterItemSorter;
}

}  // namespace lumo::plugin_common
