/*
 * Checks how the combined browser reacts to tags emitted by a tag list it shares with the fixture.
 * Each test emits tagSelected directly, so no button is clicked, and then reads the shown tag and
 * the selection from the browser's list.
 */
#include "plugin/common/stylebrowser/CombinedPresetBrowser.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "plugin/common/stylebrowser/tests/PresetTestKit.h"

namespace combined_preset_browser_test {

using namespace preset_testing;

class CombinedPresetBrowserTest : public PresetTest {
protected:
    void SetUp() override {
        PresetTest::SetUp();
        // One user preset marked as favourite gives both "Custom" and "Favorites" an entry that
        // can be selected.
        favorite = data().addPreset(L("Alpha"), stack(), false);
        data().setFavorite(favorite, true);
        calculator = pc::PresetImageCalculator::Ptr(new pc::PresetImageCalculator(
            lumo::util::SharedPtr<pc::IPresetImageProvider>(new pc::BasePresetImageProvider)));
        tagList = lumo::util::SharedPtr<pc::PresetTagList>(new pc::PresetTagList(15, 1, 252, 34));
        browser.reset(new pc::CombinedPresetBrowser(calculator, tagList));
    }
    void TearDown() override {
        // The browser goes before the tag list and calculator it was given, and all of them before
        // the base fixture is torn down.
        browser.reset();
        tagList = lumo::util::SharedPtr<pc::PresetTagList>();
        calculator = pc::PresetImageCalculator::Ptr();
        favorite = pc::Preset::Ptr();
        PresetTest::TearDown();
    }
    // Chooses the tag, marking its first entry selected beforehand: a rebuild of the list
    // clears the selection, so the answer tells whether the list was rebuilt.
    bool chooseRebuilds(const char* name) {
        pc::PresetListBrowser& list = browser->listBrowser();
        // An empty list has no entry to mark, so the answer is then true simply because nothing is
        // selected.
        if (list.listView().size() > 0) {
            list.listView().selectIndex(0);
        }
        tagList->tagSelected.emit(data().tagByName(L(name)));
        return !list.selectedPreset();
    }

    pc::Preset::Ptr favorite;
    pc::PresetImageCalculator::Ptr calculator;
    lumo::util::SharedPtr<pc::PresetTagList> tagList;
    std::unique_ptr<pc::CombinedPresetBrowser> browser;
};

TEST_F(CombinedPresetBrowserTest, ChoosingTheShownTagAgainRebuildsOnlyTheChangingTags) {
    EXPECT_FALSE(browser->listBrowser().shownTag()) << "nothing shown before a tag is chosen";
    struct Step {
        const char* tag;
        bool rebuilds;
    };
    // "Custom" chosen again keeps its list, while "Favorites" is rebuilt even when already shown.
    // Going back to "Custom" rebuilds, since the shown tag differs.
    const Step steps[] = {{"Custom", true},    {"Custom", false}, {"Favorites", true},
                          {"Favorites", true}, {"Custom", true},  {"Custom", false}};
    for (const Step& s : steps) {
        EXPECT_EQ(chooseRebuilds(s.tag), s.rebuilds) << s.tag;
        EXPECT_EQ(str(browser->currentTagName()), s.tag);
        EXPECT_EQ(browser->listBrowser().shownTag(), data().tagByName(L(s.tag)));
    }
    const pc::PresetTag::Ptr shown = browser->listBrowser().shownTag();
    tagList->tagSelected.emit(pc::PresetTag::Ptr());
    EXPECT_EQ(browser->listBrowser().shownTag(), shown) << "an empty tag changes nothing";
}

TEST_F(CombinedPresetBrowserTest, TheTagListOutlivesTheBrowserAndIsLetGo) {
    browser.reset();
    tagList->tagSelected.emit(data().tagByName(L("Custom")));  // reaches nobody
    // The fixture still holds the list, so a null parent shows that the browser detached it when
    // destroyed.
    EXPECT_EQ(tagList->parent(), nullptr);
}

}  // namespace combined_preset_browser_test
