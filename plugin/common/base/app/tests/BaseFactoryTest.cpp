/*
 * Exercises the factory that supplies the application's replaceable parts, from tab controls and
 * sorters to filter modules, file dialogs and the splash view. The tests either ask the controller
 * for its factory, after installing a product's subclass, or build a plain base factory and
 * compare what it hands out. Calls on a base factory still reach the running application: modules
 * come from the controller's manager and dialogs from the application object, so the tests swap
 * those two and watch the effect. Created parts are returned as raw pointers that the tests take
 * over in a unique_ptr.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "common/libs/stdlib/testing/LogCapture.h"
#include "filtermodule/FilterModuleManager.h"
#include "filtermodule/tests/ModelTestSupport.h"
#include "plugin/common/base/FilterItemSorter.h"
#include "plugin/common/base/app/SplashScreenDialog.h"
#include "plugin/common/base/app/tests/AppTestKit.h"
#include "plugin/common/gui/overlay/OnImageControlFactory.h"
#include "plugin/common/gui/panels/PluginTwirlerButton.h"
#include "plugin/common/gui/panels/SpecialTabControlWithPinTool.h"
#include "plugin/common/gui/panels/SpecialTabControlWithShadHighButtons.h"

namespace base_factory_test {

using namespace app_testing;
using gui_test_kit::L;
using gui_test_kit::RecordingWindow;
using gui_test_kit::str;
namespace gui = lumo::gui;

// A product that replaces only the tab control.
class ProductFactory : public pc::BaseFactory {
public:
    pc::SpecialTabControl* createTabControl() override {
        return new pc::SpecialTabControlWithShadHighButtons;
    }
};

// An application that records the file dialogs it is asked for.
class DialogApplication : public gui::testing::TestApplication {
public:
    // Returning null keeps a dialog from opening; the recorded titles, in call order, are the
    // result to check.
    gui::FileDialog* createFileOpenDialog(gui::Window*, const String& title) override {
        titles.push_back(str(title));
        return nullptr;
    }
    std::vector<std::string> titles;
};

using BaseFactoryTest = AppTest;

TEST_F(BaseFactoryTest, AProductReplacesOnePartAndKeepsTheOthers) {
    // The product's factory has to be installed before controller->factory() is called, because
    // the reference taken below is used for every product check in this test.
    factoryController->productFactory.reset(new ProductFactory);
    pc::BaseFactory& factory = *controller->factory();
    std::unique_ptr<pc::SpecialTabControl> tabs(factory.createTabControl());
    EXPECT_NE(dynamic_cast<pc::SpecialTabControlWithShadHighButtons*>(tabs.get()), nullptr);
    // The loupe section's tab control follows the product's.
    std::unique_ptr<pc::SpecialTabControl> sideTabs(factory.createSideTabControl());
    EXPECT_NE(dynamic_cast<pc::SpecialTabControlWithShadHighButtons*>(sideTabs.get()), nullptr);
    std::unique_ptr<pc::PluginTwirlerButton> header(factory.createLoupeHistogramTwirler());
    EXPECT_EQ(str(header->title()), "LOUPE & HISTOGRAM");
    EXPECT_EQ(str(header->stylePart()), "TwirlerButtonBackground");
    EXPECT_EQ(header->checkbox(), nullptr);
    EXPECT_FALSE(header->isCollapsed());
    EXPECT_NE(header->disclosureToggle().parent(), nullptr);

    // A base factory built directly, next to the installed product, shows the parts used when
    // nothing is overridden: here the tab control is the one with the pin tool.
    pc::BaseFactory base;
    std::unique_ptr<pc::SpecialTabControl> pinned(base.createTabControl());
    EXPECT_NE(dynamic_cast<pc::SpecialTabControlWithPinTool*>(pinned.get()), nullptr);
    std::unique_ptr<pc::FilterItemSorter> sorter(base.createFilterItemSorter());
    // The names start in reverse alphabetical order, so a sorter that ordered them would swap the
    // two. The base sorter must leave "b" before "a" in both calls.
    pc::FilterItemSorter::Names names{L("b"), L("a")};
    sorter->sortItems(names, L("x"));
    sorter->sortFavorites(names, L("x"));
    EXPECT_EQ(str(names[0]), "b");
    EXPECT_EQ(str(names[1]), "a");
    std::unique_ptr<pc::OnImageControlFactory> controls(base.createOnImageControlFactory());
    EXPECT_NE(dynamic_cast<pc::OnImageControlFactoryImplementation*>(controls.get()), nullptr);
}

TEST_F(BaseFactoryTest, ModulesComeFromTheControllersManager) {
    pc::BaseFactory factory;
    // With no creator registered for the name, the result is an empty pointer.
    EXPECT_FALSE(factory.createFilterModule(L("Levels")));
    // The manager is installed after the factory was built, yet the next request finds it. The
    // factory must therefore look up the controller's manager on each call and not keep one from
    // its construction.
    controller->filterModuleManager =
        lumo::util::SharedPtr<lumo::filtermodule::FilterModuleManager>(
            new lumo::filtermodule::FilterModuleManager);
    controller->filterModuleManager->registerCreateFunction(
        [] {
            return lumo::filtermodule::IFilterModule::Ptr(
                new lumo::filtermodule::modeltest::TestModule(
                    "Levels", lumo::util::SharedPtr<lumo::filtermodule::FilterModel>()));
        },
        L("Levels"));
    const auto module = factory.createFilterModule(L("Levels"));
    ASSERT_TRUE(module);
    EXPECT_EQ(str(module->name().identifier), "Levels");
    LogCapture log;
    // Identifiers are matched with their case: "levels" does not find the creator registered as
    // "Levels".
    EXPECT_FALSE(factory.createFilterModule(L("levels")));
}

TEST_F(BaseFactoryTest, FileDialogsAndTheProductWidget) {
    auto* dialogs = new DialogApplication;
    replaceApplication(dialogs);
    pc::BaseFactory factory;
    // Leaving the title out gives "Open", but an explicit empty title is passed on as it is and
    // not replaced by that default.
    factory.createFileOpenDialog(nullptr);
    factory.createFileOpenDialog(nullptr, L(""));
    factory.createFileOpenDialog(nullptr, L("Open image"));
    EXPECT_EQ(dialogs->titles, (std::vector<std::string>{"Open", "", "Open image"}));

    LogCapture log;
    std::unique_ptr<gui::Widget> widget(factory.createProductWidget());
    // The base product widget is an empty but usable widget plus one critical log entry, so a
    // product that forgets its override is noticed without a null pointer.
    ASSERT_NE(widget, nullptr);
    EXPECT_EQ(widget->childCount(), 0u);
    EXPECT_EQ(log.count("This has to be implemented in the plugin if used!", lumo::debug::CRITICAL),
              1);
}

TEST_F(BaseFactoryTest, TheSplashTakesItsViewFromTheFactoryAndShowsItsResult) {
    std::vector<RecordingWindow*> windows;
    std::vector<int> styles;
    // The dialog gets its window through this callback. The recorded pointers only observe; the
    // size check below proves that one window was requested by the time the constructor returned.
    pc::SplashScreenDialog splash([&](int style) -> gui::Window* {
        windows.push_back(new RecordingWindow(style, &styles));
        return windows.back();
    });
    ASSERT_NE(splash.view(), nullptr);
    EXPECT_TRUE(splash.view()->initialized());
    ASSERT_EQ(windows.size(), 1u);
    // The click is delivered before show(), so the result already exists when show() is called and
    // comes back as 1.
    splash.view()->onMouseDown(
        gui::MouseButtonEvent(lumo::math::GenVec<int, 2>(1, 1), 0, gui::MbLeft, 1));
    EXPECT_EQ(splash.show(), 1);
}

}  // namespace base_factory_test
