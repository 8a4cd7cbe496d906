/*
 * Builds the menu bar into a macOS-style main menu and checks its titles, shortcuts and the
 * targets of its commands. A key press goes through the main menu to an item, and from there to
 * the application or the controller; test doubles for both append a word to a string for each
 * call. Comparing the whole string therefore also catches a missing, doubled or misordered call.
 * Translations and the developer option are put in place before the bar is made.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/libs/stdlib/i18n/Translation.h"
#include "gui/mac/MenuMac.h"
#include "plugin/common/gui/base/BaseMenuBar.h"
#include "plugin/common/gui/editpane/tests/PaneTestKit.h"

namespace menu_bar_test {

namespace pc = lumo::plugin_common;
namespace gui = lumo::gui;
using gui_test_kit::L;
using gui_test_kit::str;
using Controller = pc::ApplicationController;

// Each override adds one word and a space, so "open save cancel " proves three calls in that
// order.
class FileController : public gui_test_kit::RecordingController {
public:
    void cancel() override { calls += "cancel "; }
    void openImages() override { calls += "open "; }
    void saveImageAs() override { calls += "save "; }
    void saveFilterStateAsPreset() override { calls += "preset "; }
    std::string calls;
};

// An application that can hide, and records that it was asked to.
class HidingApplication : public gui::testing::TestApplication {
public:
    void hide() override { calls += "hide "; }
    void hideOthers() override { calls += "others "; }
    // Answering false lets the key test expect that Show All does not validate.
    bool canShowAll() override { return false; }
    std::string calls;
};

class MenuBarTest : public pane_test_kit::PaneTest {
protected:
    // The base fixture has already installed a controller. Its reference is dropped before the
    // recording one is constructed, and setInstance() then makes the new one current; all this
    // must happen before make(). controllerRef owns the object, while files and controller are
    // plain pointers to it.
    void SetUp() override {
        PaneTest::SetUp();
        hiding = new HidingApplication;
        replaceApplication(hiding);
        controllerRef = lumo::util::SharedPtr<Controller>();
        files = new FileController;
        controller = files;
        controllerRef = lumo::util::SharedPtr<Controller>(files);
        Controller::setInstance(controllerRef);
    }
    // The bar goes first, while the controller, the application and the main menu it was built on
    // still exist. Translations are shared by the whole process, so they are released here to keep
    // German titles out of the next test.
    void TearDown() override {
        menuBar.reset();
        lumo::i18n::releaseTranslations();
        PaneTest::TearDown();
    }
    void make() { menuBar.reset(new pc::BaseMenuBar(mainMenu)); }
    std::vector<std::string> titles(gui::Menu& menu) {
        std::vector<std::string> out;
        for (size_t i = 0; i < menu.itemCount(); ++i) {
            out.push_back(str(menu.item(i)->title()));
        }
        return out;
    }
    // A key press as the window's keyboard layer hands it to the main menu.
    bool press(char key, unsigned modifiers) {
        // The result tells whether an item took the key. The modifier 0x40 is Command, and 0x50
        // adds Option to it (0x40 + 0x10).
        return mainMenu.performKeyEquivalent(gui::KeyEvent(key, modifiers, false));
    }

    HidingApplication* hiding = nullptr;
    FileController* files = nullptr;
    // Declared before menuBar, so that it is destroyed after the bar, which holds on to this
    // menu's items.
    gui::MenuMac mainMenu{true};
    std::unique_ptr<pc::BaseMenuBar> menuBar;
};

// The product name replaces %1 after the translation is looked up: "Hide %1" becomes "%1
// ausblenden" and then "Marlow 2 ausblenden". Hide Others and Show All have no translation here
// and fall back to English.
TEST_F(MenuBarTest, TheApplicationMenuIsNamedAfterTheProduct) {
    lumo::i18n::addTranslation(L("Hide %1"), L(""), L("%1 ausblenden"));
    lumo::i18n::addTranslation(L("File"), L(""), L("Ablage"));
    make();
    EXPECT_EQ(titles(mainMenu), (std::vector<std::string>{"Marlow 2", "Ablage"}));
    gui::MenuItem* app = menuBar->applicationMenu();
    // A separator first; Quit keeps its English title in every language.
    EXPECT_EQ(titles(*app), (std::vector<std::string>{"", "Marlow 2 ausblenden", "Hide Others",
                                                      "Show All", "", "Quit Marlow 2"}));
    struct Shortcut {
        size_t item;
        uint32_t modifiers;
        uint16_t key;
    };
    // Items 0 and 4 are the separators and are left out. Show All has no shortcut, which reads as
    // modifiers 0 and key 0.
    for (const Shortcut& s : {Shortcut{1, 0x40, 'H'}, Shortcut{2, 0x50, 'H'}, Shortcut{3, 0, 0},
                              Shortcut{5, 0x40, 'Q'}}) {
        EXPECT_EQ(app->item(s.item)->shortcut(), (gui::KeyShortcut{s.modifiers, s.key})) << s.item;
    }
}

TEST_F(MenuBarTest, KeyEquivalentsReachTheApplicationAndTheController) {
    make();
    EXPECT_TRUE(press('O', 0x40));
    EXPECT_TRUE(press('S', 0x40));
    // Command-Q leaves like CANCEL.
    EXPECT_TRUE(press('Q', 0x40));
    EXPECT_EQ(files->calls, "open save cancel ");
    EXPECT_TRUE(press('H', 0x40));
    EXPECT_TRUE(press('H', 0x50));
    EXPECT_EQ(hiding->calls, "hide others ");
    // Without developer options Option-Command-S is nobody's; Show All is off here.
    EXPECT_FALSE(press('S', 0x50));
    EXPECT_FALSE(menuBar->applicationMenu()->item(3)->validate());
    EXPECT_EQ(titles(*menuBar->fileMenu()),
              (std::vector<std::string>{"Open Images...", "Save Image as..."}));
}

// A translation for the entry is registered on purpose: without one, an English title would not
// show that the entry skips the lookup.
TEST_F(MenuBarTest, DeveloperOptionsAddTheUntranslatedPresetEntry) {
    configuration->setProperty(L("INTERN"), L("showDeveloperOptions"), true, true);
    lumo::i18n::addTranslation(L("Save Filter State as XML (preset)"), L(""), L("Filterzustand"));
    make();
    // A fatal check, because the next line dereferences the item, which exists only with developer
    // options on.
    ASSERT_TRUE(menuBar->saveFilterStateItem());
    EXPECT_EQ(str(menuBar->saveFilterStateItem()->title()), "Save Filter State as XML (preset)");
    EXPECT_TRUE(press('S', 0x50));
    EXPECT_EQ(files->calls, "preset ");
}

}  // namespace menu_bar_test
