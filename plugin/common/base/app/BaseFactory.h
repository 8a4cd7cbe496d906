#pragma once

#include "common/libs/stdlib/text/FastString.h"
#include "common/libs/stdlib/util/SharedPtr.h"
#include "plugin/common/gui/MessageDialog.h"
#include "plugin/common/gui/splashscreen/SplashScreenDialogView.h"
#include "plugin/common/stylebrowser/PresetWidget.h"

namespace lumo::filtermodule {
class IFilterModule;
}

namespace lumo::gui {
class FileDialog;
class Widget;
class Window;
}  // namespace lumo::gui

namespace lumo::plugin_common {

namespace scripting {
class Command;
class CommandReceiver;
class ScriptExecutorInterface;
}  // namespace scripting

class ApplicationController;
class FilterItemSorter;
class IHistoryComparisonList;
class LoupeBase;
class OnImageControlFactory;
class PluginTwirlerButton;
class PresetDataController;
class SpecialTabControl;

// Where the product-independent layer asks for the parts a product may replace. Every call
// makes a new object; "owned" results are the caller's to delete. A product derives from it
// and overrides what differs. It also makes the preset browsers' entries
// (`createPresetWidget`: recipe or preset wording), which the data controller it makes reaches.
class BaseFactory : public PresetWidgetFactory {
public:
    using String = text::FastString<char>;

    BaseFactory() = default;
    BaseFactory(const BaseFactory&) = delete;
    BaseFactory& operator=(const BaseFactory&) = delete;
    ~BaseFactory() override;

    // Owned: the side panel's tab control, with the loupe's pin tool.
    virtual SpecialTabControl* createTabControl();
    // Owned: the header of the loupe-and-histogram section.
    virtual PluginTwirlerButton* createLoupeHistogramTwirler();
    // Owned: the content of that section, made by the maker its area registered; null before
    // one is registered.
    virtual gui::Widget* createLoupeHistogramWidget();
    // Owned: the loupe of that section's loupe page.
    virtual LoupeBase* createLoupe();
    // Owned: the tab control over that section's pages: `createTabControl`'s.
    virtual SpecialTabControl* createSideTabControl();
    // Shared: the comparison states of one image.
    virtual util::SharedPtr<IHistoryComparisonList> createHistoryComparisonList();
    // What the controller's module manager makes for `id`; empty for an unknown one.
    virtual util::SharedPtr<filtermodule::IFilterModule> createFilterModule(const String& id);
    // Owned: a window of the toolkit application.
    virtual gui::Window* createWindow(int style, gui::Window* parent);
    // Owned: the toolkit's file-open dialog, titled "Open" or as given.
    virtual gui::FileDialog* createFileOpenDialog(gui::Window* parent);
    virtual gui::FileDialog* createFileOpenDialog(gui::Window* parent, const String& title);
    // Shared: the presets of `controller`'s run, not loaded yet, whose browsers get their entries
    // from this factory.
    virtual util::SharedPtr<PresetDataController> createPresetDataController(
        ApplicationController& controller);
    // Owned: the splash screen's view.
    virtual SplashScreenDialogView* createSplashScreen(const WindowFactory& windowFactory,
                                                       const SplashStyleNames& names);
    // Owned: the factory of the on-image controls.
    virtual OnImageControlFactory* createOnImageControlFactory();
    // Owned: the head of the side panel, made by the maker its area registered; null before
    // one is registered.
    virtual gui::Widget* createFilterNamePanel();
    // Owned: a product's own widget. The base has none to give: it reports the call and
    // answers an empty widget.
    virtual gui::Widget* createProductWidget();
    // Owned: keeps the filter list's order.
    virtual FilterItemSorter* createFilterItemSorter();

    // The loupe-and-histogram element's area comes after this one in the build, so it hands
    // its maker in here. The last one given is used.
    using WidgetMaker = gui::Widget* (*)();
    static void setLoupeHistogramWidgetMaker(WidgetMaker maker);
    // The same for the filter-name panel's area.
    static void setFilterNamePanelMaker(WidgetMaker maker);

    using ScriptReceiver = util::SharedPtr<scripting::CommandReceiver>;
    // The command of one script line, by the maker the scripting area registered; throws
    // `scripting::CommandNotFoundException` for a line it does not take, and for every line
    // before a maker is registered.
    virtual util::SharedPtr<scripting::Command> createScriptCommand(const String& line);
    // Owned: the run of the script file at `path` against `receiver`, by the registered maker;
    // null before one is registered. Throws `lumo::Exception` when the script cannot be read.
    virtual scripting::ScriptExecutorInterface* createScriptExecutor(
        const String& path, const ScriptReceiver& receiver);

    // The scripting area comes after this one in the build, so it hands its makers in here.
    // The last ones given are used.
    using ScriptCommandMaker = util::SharedPtr<scripting::Command> (*)(const String& line);
    using ScriptExecutorMaker =
        scripting::ScriptExecutorInterface* (*)(const String& path, const ScriptReceiver& receiver);
    static void setScriptingMakers(ScriptCommandMaker commandMaker,
                                   ScriptExecutorMaker executorMaker);
};

}  // namespace lumo::plugin_common
