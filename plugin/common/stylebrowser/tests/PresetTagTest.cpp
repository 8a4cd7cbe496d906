/*
 * Checks how tags hold their presets and how their stored lists are written and read back. Some
 * tags are made directly with createPresetTag, others come from the loaded data controller. The
 * stored lists sit in the Favorites folder of a temporary home and hold names, so the presets
 * themselves must be loaded before a list can be restored. The last test covers the sorter that
 * puts chosen tag names first.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "plugin/common/stylebrowser/PresetTag.h"
#include "plugin/common/stylebrowser/tests/PresetTestKit.h"

namespace preset_tag_test {

using namespace preset_testing;

using PresetTagTest = PresetTest;

// Reads the file back independently of the tag code, in group order. A group without a name gives
// an empty string, so the size still equals the number of groups.
std::vector<std::string> listed(const std::string& path) {
    pc::Configuration list;
    list.loadFromFile(String(path));
    std::vector<std::string> out;
    for (unsigned i = 0; i < list.getGroupCount(); ++i) {
        out.push_back(str(list.getPropertyAsString(i, L("name"), String())));
    }
    return out;
}

TEST_F(PresetTagTest, RecentlyUsedKeepsTheTenLastNewestFirstAndWritesEachChange) {
    const pc::PresetTag::Ptr recent = pc::createPresetTag(L("RecentlyUsed"));
    std::vector<pc::Preset::Ptr> presets;
    int counts = 0, added = 0;
    recent->presetCountChanged.connect([&](int) { ++counts; });
    recent->presetAdded.connect([&](pc::Preset::Ptr) { ++added; });
    // Eleven presets go into a list of ten. The first ten adds raise the count from 1 to 10; the
    // eleventh pushes out P0 and leaves the count at 10. That makes eleven added signals but only
    // ten count changes.
    for (int i = 0; i < 11; ++i) {
        presets.emplace_back(
            new pc::TypedPreset<pc::User>(stack(("P" + std::to_string(i)).c_str())));
        recent->addPreset(presets.back());
    }
    EXPECT_EQ(counts, 10);
    EXPECT_EQ(added, 11);
    EXPECT_EQ(recent->presetCount(), 10);
    EXPECT_EQ(str(recent->presets().front()->name()), "P10");
    EXPECT_EQ(str(recent->presets().back()->name()), "P1");
    // P10 is already the newest. Adding it again still reports an add, but creates no second entry
    // and no count change.
    recent->addPreset(presets.back());
    EXPECT_EQ(added, 12);
    EXPECT_EQ(counts, 10);
    // The file follows every change, oldest first, without waiting for the run's end.
    const std::vector<std::string> file =
        listed(home->user("/Corvia/Marlow 2/Favorites/RecentlyUsed_Styles.xml"));
    // The file runs opposite to memory: P1, the oldest kept, comes first and P10 last.
    ASSERT_EQ(file.size(), 10u);
    EXPECT_EQ(file.front(), "P1");
    EXPECT_EQ(file.back(), "P10");
}

TEST_F(PresetTagTest, DefaultTagsIgnoreEqualPresetsAndUnknownRemovals) {
    const pc::PresetTag::Ptr tag = pc::createPresetTag(L("Warm"));
    const pc::Preset::Ptr a(new pc::TypedPreset<pc::User>(stack("A")));
    // A separate object with the same name and no file, which makes it equal to the first in
    // preset order.
    const pc::Preset::Ptr twin(new pc::TypedPreset<pc::User>(stack("A")));
    int signals = 0;
    // Both signals feed one counter, so the 1 below means one count change from the first add and
    // nothing from the twin.
    tag->presetCountChanged.connect([&](int) { ++signals; });
    tag->presetRemoved.connect([&](pc::Preset::Ptr) { ++signals; });
    tag->addPreset(a);
    tag->addPreset(twin);
    EXPECT_EQ(tag->presetCount(), 1);
    EXPECT_EQ(signals, 1);
    // Equality is enough to refuse an add but not to remove: the twin is turned down without a
    // signal, and the object the tag really holds is then removed.
    EXPECT_FALSE(tag->removePreset(twin));
    EXPECT_EQ(signals, 1);
    EXPECT_TRUE(tag->removePreset(a));
    EXPECT_TRUE(tag->isEmpty());
}

TEST_F(PresetTagTest, StoredListsRestoreByNameInEveryForm) {
    // The preset files must exist before data() loads them, because the lists below refer to
    // presets by name.
    writePresetFile("UserPresets", "a.lp", "A");
    writePresetFile("UserPresets", "b.lp", "B");
    writePresetFile("UserPresets", "c.lp", "C");
    struct Case {
        const char* file;
        std::vector<std::pair<std::string, std::vector<std::string>>> groups;
        std::vector<std::string> favorites;
    };
    const std::string lists = home->user("/Corvia/Marlow 2/Favorites/");
    lumo::filesystem::createDirectories(String(lists));
    {
        // Form 1: the sticky state's string array.
        pc::Configuration f;
        f.setProperty(L("PresetStickyState"), L("Favorites"),
                      pc::Configuration::StringArray{L("B"), L("A")}, true);
        f.writeToFile(String(lists + "Favorites_Styles.xml"), true);
    }
    data();
    const pc::PresetTag::Ptr favorites = data().tagByName(L("Favorites"));
    ASSERT_TRUE(favorites);
    // The file names B before A; this tag gives them back in sorted order.
    EXPECT_EQ(names(favorites->presets()), (std::vector<std::string>{"A", "B"}));
    // Restoring the list also sets the favourite flag on the presets themselves.
    EXPECT_TRUE(data().findPreset(L("A"))->isFavorite());
    // The recently used list falls back to the favourites file, which has no groups with
    // names: nothing is restored.
    EXPECT_TRUE(data().tagByName(L("RecentlyUsed"))->isEmpty());

    // Form 2: the keys of a "Favorites" group; form 3: groups with a "name".
    pc::Configuration keys;
    keys.setProperty(L("Favorites"), L("C"), true, true);
    keys.writeToFile(String(lists + "Favorites_Styles.xml"), true);
    // A new tag reads the file when it is created, so it sees the replaced content while the
    // controller's own tag is not consulted.
    EXPECT_EQ(names(pc::createPresetTag(L("Favorites"))->presets()), std::vector<std::string>{"C"});
    pc::Configuration written;
    written.setProperty(L("1"), L("name"), L("B"), true);
    // An entry with an empty name is skipped and does not stop the ones after it.
    written.setProperty(L("2"), L("name"), L(""), true);
    written.setProperty(L("3"), L("name"), L("A"), true);
    written.writeToFile(String(lists + "RecentlyUsed_Styles.xml"), true);
    // This list is stored oldest first, so B then A in the file becomes A, B, newest first.
    EXPECT_EQ(names(pc::createPresetTag(L("RecentlyUsed"))->presets()),
              (std::vector<std::string>{"A", "B"}));
}

TEST_F(PresetTagTest, SorterPutsListedNamesFirstInListOrder) {
    pc::TagNameSorter sorter;
    for (const char* n : {"All", "Custom", "Imported", "Favorites"}) {
        sorter.addName(L(n));
    }
    std::vector<pc::PresetTag::Ptr> tags;
    // Imported is known to the sorter but missing here, which must leave no gap. X and Y are
    // unknown to it and have to come after the listed names; their mutual order is not checked.
    for (const char* n : {"Custom", "X", "All", "Favorites", "Y"}) {
        tags.push_back(pc::createPresetTag(L(n)));
    }
    std::stable_sort(tags.begin(), tags.end(), sorter);
    std::vector<std::string> order;
    for (const auto& t : tags) {
        order.push_back(str(t->name()));
    }
    EXPECT_EQ(std::vector<std::string>(order.begin(), order.begin() + 3),
              (std::vector<std::string>{"All", "Custom", "Favorites"}));
    // std::stable_sort needs a strict ordering, in which no element comes before itself.
    EXPECT_FALSE(sorter(tags[0], tags[0]));
}

}  // namespace preset_tag_test
