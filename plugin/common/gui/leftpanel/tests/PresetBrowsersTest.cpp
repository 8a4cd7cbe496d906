/*
 * Runs the left panel's real browsers on preset files written to the test's folders, and checks
 * what their widgets show. Files must be written before data() is called so that they are there
 * when the presets are loaded; later presets are added through data() and reach the lists by its
 * signals. The last test needs none of this and only checks the factory for the filter name panel.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "plugin/common/base/app/BaseFactory.h"
#include "plugin/common/gui/leftpanel/FilterNamePanel.h"
#include "plugin/common/gui/leftpanel/LeftPanel.h"
#include "plugin/common/gui/leftpanel/PresetBrowsers.h"
#include "plugin/common/historybrowser/HistoryBrowser.h"
#include "plugin/common/stylebrowser/CombinedPresetBrowser.h"
#include "plugin/common/stylebrowser/PresetListBrowser.h"
#include "plugin/common/stylebrowser/PresetTagList.h"
#include "plugin/common/stylebrowser/tests/PresetTestKit.h"

namespace {

namespace gui = lumo::gui;
namespace pc = lumo::plugin_common;
using gui_test_kit::L;
using gui_test_kit::str;

class PresetBrowsersTest : public preset_testing::PresetTest {
protected:
    void TearDown() override {
        // The panel's browsers use the preset data, so the panel goes before the base fixture
        // takes that down.
        panel = lumo::util::SharedPtr<pc::LeftPanel>();
        PresetTest::TearDown();
    }
    // The names the list section's browser shows, in its order.
    static std::vector<std::string> shown(pc::LeftPanelBrowsers::PresetList* list) {
        auto* browser = dynamic_cast<pc::PresetListBrowser*>(list->widget());
        std::vector<std::string> out;
        if (!browser || !browser->shownTag()) {
            return out;
        }
        for (const pc::Preset::Ptr& preset : browser->shownTag()->presets()) {
            // The tag gives the order, the browser decides what counts: a preset of the tag
            // without a widget is left out.
            if (browser->widgetFor(preset)) {
                out.push_back(str(preset->name()));
            }
        }
        return out;
    }

    lumo::util::SharedPtr<pc::LeftPanel> panel;
};

TEST_F(PresetBrowsersTest, TheListSectionsShowTheStoredPresetsAndFollowNewOnes) {
    writePresetFile("UserPresets", "mine.lp", "Mine");
    writePresetFile("ImportedPresets", "theirs.lp", "Theirs");
    data();
    panel = pc::LeftPanel::create(std::make_unique<pc::PresetBrowsers>());
    ASSERT_NE(panel->customList(), nullptr);
    ASSERT_NE(panel->importedList(), nullptr);
    EXPECT_EQ(shown(panel->customList()), std::vector<std::string>{"Mine"});
    EXPECT_EQ(shown(panel->importedList()), std::vector<std::string>{"Theirs"});

    // No signal is emitted by hand here, so adding the preset must refresh the list by itself.
    // "Another" comes before "Mine" although it was added later, and the imported list stays as it
    // was.
    data().addPreset(L("Another"), stack(), false);
    EXPECT_EQ(shown(panel->customList()), (std::vector<std::string>{"Another", "Mine"}));
    EXPECT_EQ(shown(panel->importedList()), std::vector<std::string>{"Theirs"});
}

TEST_F(PresetBrowsersTest, TheLibraryShowsTheChosenTagAndTheHistoryIsTheHistoryBrowser) {
    writePresetFile("UserPresets", "mine.lp", "Mine");
    data();
    pc::PresetBrowsers browsers;
    ASSERT_TRUE(browsers.calculator());
    const lumo::util::SharedPtr<pc::PresetTagList> tags(new pc::PresetTagList(15, 1, 252, 34));
    // The library gets the tag list from outside, as it does from the panel, and has to listen to
    // it for the selection made below.
    const std::unique_ptr<gui::Widget> library = browsers.createPresetLibrary(tags);
    auto* combined = dynamic_cast<pc::CombinedPresetBrowser*>(library.get());
    ASSERT_NE(combined, nullptr);
    // Stands in for a click on a tag; the library must pass the tag on to its inner list browser.
    tags->tagSelected.emit(data().tagByName(L("Custom")));
    EXPECT_EQ(combined->listBrowser().shownTag(), data().tagByName(L("Custom")));

    const std::unique_ptr<gui::Widget> history = browsers.createHistoryBrowser();
    EXPECT_NE(dynamic_cast<pc::HistoryBrowser*>(history.get()), nullptr);
}

TEST(FilterNamePanelMaker, TheFactoryMakesThePanelOnceItsAreaRegisteredIt) {
    pc::BaseFactory factory;
    // The factory already exists at this point, so it has to look the maker up when asked and not
    // when it is constructed.
    pc::registerFilterNamePanel();
    // The factory returns a plain pointer, and the caller takes ownership.
    const std::unique_ptr<gui::Widget> made(factory.createFilterNamePanel());
    EXPECT_NE(dynamic_cast<pc::FilterNamePanel*>(made.get()), nullptr);
}

}  // namespace
