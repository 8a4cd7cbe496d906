/*
 * Checks the order, captions and selection of the tag list, and how the selection is stored and
 * restored. The list keeps two things apart: the chosen name, which follows clicks, and an index,
 * which a rebuild uses to choose again. Stored settings and UI states set the index, whereas
 * saving works from the chosen name. The fixture connects to tagSelected and gathers the reported
 * names in order, so tests clear that record before the step they measure.
 */
#include "plugin/common/stylebrowser/PresetTagList.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "gui/widgets/Button.h"
#include "plugin/common/base/UiStateFlags.h"
#include "plugin/common/stylebrowser/tests/PresetTestKit.h"

namespace preset_tag_list_test {

using namespace preset_testing;

// Records which elements are registered for the user-interface states.
class StateRecordingController : public ErrorRecordingController {
public:
    bool registerStatefulUiElement(pc::StatefulUiElement* element) override {
        registered.push_back(element);
        return true;
    }
    bool unregisterStatefulUiElement(pc::StatefulUiElement* element) override {
        // Takes out each occurrence of the element; one that was not registered leaves the vector
        // as it is.
        registered.erase(std::remove(registered.begin(), registered.end(), element),
                         registered.end());
        return true;
    }
    std::vector<pc::StatefulUiElement*> registered;
};

class PresetTagListTest : public PresetTest {
protected:
    void SetUp() override {
        PresetTest::SetUp();
        // Replaces the controller the base SetUp installed. This must come before data(), which
        // builds the data controller around whatever controller points to at that time. The three
        // raw pointers name the same object, which controllerRef owns.
        states = new StateRecordingController;
        recorder = states;
        controller = states;
        controllerRef = lumo::util::SharedPtr<pc::ApplicationController>(states);
        pc::ApplicationController::setInstance(controllerRef);
        data();
    }
    void TearDown() override {
        // The list unregisters itself from the application controller when destroyed, so it has to
        // go before the base class tears down. It also must not outlive the vector its handler
        // writes to, which is declared after it and would be destroyed first.
        list.reset();
        PresetTest::TearDown();
    }
    pc::PresetTagList& makeList() {
        // Calling this again replaces the list, but the new one is constructed before reset
        // deletes the old one. The handler is connected after construction, so a selection made
        // inside the constructor is not recorded.
        list.reset(new pc::PresetTagList(15, 1, 252, 34));
        root()->addChild(list.get());
        list->resize(lumo::gui::Widget::Vec(260, 400));
        list->tagSelected.connect(
            [this](pc::PresetTag::Ptr tag) { chosen.push_back(str(tag->name())); });
        return *list;
    }
    pc::PresetTagListItem& item(int index) {
        auto* entry = dynamic_cast<pc::PresetTagListItem*>(list->listView().itemAt(index).get());
        EXPECT_NE(entry, nullptr);
        return *entry;
    }
    std::vector<std::string> captions() {
        std::vector<std::string> out;
        for (size_t i = 0; i < list->listView().size(); ++i) {
            out.push_back(str(item(int(i)).button().caption()));
        }
        return out;
    }
    std::vector<bool> checked() {
        std::vector<bool> out;
        for (size_t i = 0; i < list->listView().size(); ++i) {
            out.push_back(item(int(i)).button().isChecked());
        }
        return out;
    }
    // A left press and release on the tag's button.
    void click(int index) {
        lumo::gui::ToggleButton& button = item(index).button();
        const lumo::gui::MouseButtonEvent e({2, 2}, 0, 1, 1);
        button.onMouseDown(e);
        button.onMouseUp(e);
    }
    void storeIndex(int index) {
        // Writes the same group and key that saveStickyState writes, so a test can plant an index
        // before loadStickyState runs.
        configuration->setProperty(L("Sticky UI States"), L("tagListIndex"), index, true);
    }

    StateRecordingController* states = nullptr;
    std::unique_ptr<pc::PresetTagList> list;
    std::vector<std::string> chosen;
};

TEST_F(PresetTagListTest, PriorityTagsLeadAndCaptionsFollowTheCounts) {
    data().getOrCreateTag(L("Warm"));
    makeList();
    const pc::Preset::Ptr sepia = data().addPreset(L("Sepia"), stack("Sepia"), false);
    ASSERT_TRUE(sepia);
    // Index 1 is Custom, since the priority tags come first; the caption follows the new preset
    // without a reload by the test.
    EXPECT_EQ(captions()[1], "CUSTOM (1)");
    // A tag made by adding a preset to it rebuilds the list; the four priority tags lead in
    // their own order, the recently used tag shows no count.
    data().addPresetToTag(sepia, L("Blue"));
    // After the four priority tags the rest stand alphabetically: Blue, RecentlyUsed, Warm. All
    // shows 0 even though a preset exists.
    const std::vector<std::string> expected{"ALL (0)",       "CUSTOM (1)", "IMPORTED (0)",
                                            "FAVORITES (0)", "BLUE (1)",   "RECENTLYUSED",
                                            "WARM (0)"};
    EXPECT_EQ(captions(), expected);
    EXPECT_EQ(checked(), (std::vector<bool>{true, false, false, false, false, false, false}));
    // Warm exists already, so this time only its count changes, at index 6 of the same order.
    data().addPresetToTag(sepia, L("Warm"));
    EXPECT_EQ(captions()[6], "WARM (1)");
}

TEST_F(PresetTagListTest, TheStoredIndexChoosesTheTagOfTheFirstRebuild) {
    struct Case {
        int stored;
        bool group;
        std::string tag;
    };
    // Indices count from zero in the order All, Custom, Imported, Favorites, so 3 gives Favorites.
    // An index past the end (99), a negative one (-4) and an absent group each give the first tag,
    // All.
    const Case cases[] = {
        {3, true, "Favorites"}, {99, true, "All"}, {-4, true, "All"}, {3, false, "All"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stored);
        // Clears the index left by the previous case; without this the last case, which stores
        // nothing, would still find -4.
        configuration->removeGroup(L("Sticky UI States"));
        if (c.group) {
            storeIndex(c.stored);
        }
        makeList().loadStickyState();
        // Drops what loading may have reported, so the check below sees just the single report of
        // the rebuild.
        chosen.clear();
        data().tagsChanged.emit();
        EXPECT_EQ(str(list->selectedName()), c.tag);
        EXPECT_EQ(chosen, std::vector<std::string>{c.tag});
    }
}

TEST_F(PresetTagListTest, AClickChoosesWithoutMovingTheIndexARebuildRestores) {
    // Index 1 is Custom; the reload applies the loaded index.
    storeIndex(1);
    makeList().loadStickyState();
    list->reload();
    ASSERT_EQ(str(list->selectedName()), "Custom");

    chosen.clear();
    click(2);
    EXPECT_EQ(str(list->selectedName()), "Imported");
    EXPECT_EQ(chosen, std::vector<std::string>{"Imported"});
    EXPECT_EQ(checked(), (std::vector<bool>{false, false, true, false, false}));
    // The chosen tag clicked once more stays checked and is reported once more.
    click(2);
    EXPECT_EQ(chosen, (std::vector<std::string>{"Imported", "Imported"}));
    EXPECT_TRUE(item(2).button().isChecked());

    // Saving uses the clicked tag, Imported at 2, and not the index 1 that was loaded.
    list->saveStickyState();
    EXPECT_EQ(configuration->getPropertyAsInt(L("Sticky UI States"), L("tagListIndex"), -1), 2);

    // The rebuild goes back to index 1, so the click is lost and the next save writes 1 over the
    // 2.
    data().tagsChanged.emit();
    EXPECT_EQ(str(list->selectedName()), "Custom");
    list->saveStickyState();
    EXPECT_EQ(configuration->getPropertyAsInt(L("Sticky UI States"), L("tagListIndex"), -1), 1);
}

TEST_F(PresetTagListTest, AReloadReportsTheRememberedTagTwice) {
    makeList();
    chosen.clear();
    // A rebuild through tagsChanged reports the tag once, as the stored index test shows, but a
    // reload reports it twice. Code listening to tagSelected must cope with the same tag arriving
    // again.
    list->reload();
    EXPECT_EQ(chosen, (std::vector<std::string>{"All", "All"}));
    // The data controller's end of a load reloads the list as well.
    chosen.clear();
    data().presetsChanged.emit();
    EXPECT_EQ(chosen, (std::vector<std::string>{"All", "All"}));
}

TEST_F(PresetTagListTest, UiStatesSetTheIndexAndReadTheChosenName) {
    makeList();
    EXPECT_EQ(states->registered, std::vector<pc::StatefulUiElement*>{list.get()});
    pc::UiStateFlags flags;
    flags.selectedPresetTagIndex = 3;
    chosen.clear();
    list->applyUiState(flags);
    EXPECT_EQ(chosen, (std::vector<std::string>{"Favorites", "Favorites"}));

    // The click moves the chosen name to All but leaves the index at 3. The filled state is 0
    // because it is looked up from the name.
    click(0);
    pc::UiStateFlags out;
    list->fillUiState(out);
    EXPECT_EQ(out.selectedPresetTagIndex, 0);
    EXPECT_EQ(list->selectedIndex(), 3u);

    list.reset();
    EXPECT_TRUE(states->registered.empty());
}

// A list over tags of the test's own, which the data controller could not hold.
class FixedTagList : public pc::PresetTagList {
public:
    FixedTagList() : PresetTagList(15, 1, 252, 34) {}
    // While the base constructor runs, a virtual call does not reach this override and the vector
    // does not exist yet, so these tags take effect from the first reload or rebuild.
    Tags tags() override { return fixed; }
    Tags fixed;
};

TEST_F(PresetTagListTest, EmptyTagsChooseNothingAndTwinNamesGiveTheLaterIndex) {
    FixedTagList fixedList;
    std::vector<std::string> seen;
    fixedList.tagSelected.connect(
        [&](pc::PresetTag::Ptr tag) { seen.push_back(str(tag->name())); });
    // With no tags to choose from, a reload must keep the previous name and report nothing.
    const std::string before = str(fixedList.selectedName());
    fixedList.reload();
    EXPECT_EQ(fixedList.listView().size(), 0u);
    EXPECT_TRUE(seen.empty());
    EXPECT_EQ(str(fixedList.selectedName()), before);

    fixedList.selectTag(pc::PresetTag::Ptr());
    EXPECT_TRUE(seen.empty());

    // Warm stands at 0 and 2 and the lookup gives 2. An unknown name gives 0, the same answer as
    // for the first tag, so 0 does not prove that a name is in the list.
    fixedList.fixed = {pc::createPresetTag(L("Warm")), pc::createPresetTag(L("Cool")),
                       pc::createPresetTag(L("Warm"))};
    fixedList.rebuild();
    EXPECT_EQ(fixedList.indexOfTag(L("Warm")), 2u);
    EXPECT_EQ(fixedList.indexOfTag(L("Missing")), 0u);
    EXPECT_EQ(pc::PresetTagListItem::tagCaption(pc::PresetTag::Ptr()), String());
}

}  // namespace preset_tag_list_test
