/*
 * Runs the preset data controller against real files in the test's folders: adding, importing,
 * loading, deleting, updating, renaming and marking favourites. The checks compare three views of
 * the same presets, namely the controller's list, the counts of its tags and the files on disk,
 * because a change has to reach all of them. Failures are read from the captured log and from the
 * errors noted by the recorder.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/libs/stdlib/filesystem/FileOperations.h"
#include "common/libs/stdlib/testing/LogCapture.h"
#include "plugin/common/stylebrowser/tests/PresetTestKit.h"

namespace preset_data_controller_test {

using namespace preset_testing;
using PresetDataControllerTest = PresetTest;

// A taken name gets a number, so the second "Sepia" becomes "Sepia_1", and the file name adds
// "_up_1" to that. For the odd name the outer spaces are dropped and the slash, colon and question
// mark each turn into an underscore, while the inner space stays: "a_b_ c_" plus "_up_1.lp".
TEST_F(PresetDataControllerTest, NewPresetsGetFreeNamesAndFiles) {
    pc::PresetDataController& d = data();
    const auto first = d.addPreset(L("Sepia"), stack(), false);
    const auto second = d.addPreset(L("Sepia"), stack(), false);
    const auto odd = d.addPreset(L(" a/b: c? "), stack(), false);
    ASSERT_TRUE(first && second && odd);
    EXPECT_EQ(str(second->name()), "Sepia_1");
    EXPECT_EQ(leafOf(first), "Sepia_up_1.lp");
    EXPECT_EQ(leafOf(second), "Sepia_1_up_1.lp");
    EXPECT_EQ(leafOf(odd), "a_b_ c__up_1.lp");
    EXPECT_EQ(str(first->configuration()->getRootName()), "Marlow2_preset");
    EXPECT_EQ(d.tagByName(L("Custom"))->presetCount(), 3);
    EXPECT_EQ(first->type(), pc::User);
    const String uid =
        first->configuration()->getPropertyAsString(L("general"), L("uid"), String());
    EXPECT_EQ(uid.c_str()[10], 'T');
}

TEST_F(PresetDataControllerTest, ImportsAreRenamedRetaggedAndRefusedWhenForeign) {
    const std::string source = writePresetFile("src", "Film.lp", "Film");
    pc::PresetDataController& d = data();
    d.importPresetFile(L("Film.lp"), String(source));
    // Importing the same file twice is allowed: name and file both get "_1", without the "_up_1"
    // that added presets carry.
    d.importPresetFile(L("Film.lp"), String(source));
    const auto all = d.allPresets();
    ASSERT_EQ(names(all), (std::vector<std::string>{"Film", "Film_1"}));
    EXPECT_EQ(leafOf(all[0]), "Film.lp");
    EXPECT_EQ(leafOf(all[1]), "Film_1.lp");
    EXPECT_EQ(d.tagByName(L("Imported"))->presetCount(), 2);
    EXPECT_TRUE(recorder->errors.empty());

    struct Case {
        const char* root;
        const char* name;
        const char* message;
    };
    // A wrong root name and a missing name are logged differently, yet the user is shown the same
    // message for both.
    const Case cases[] = {
        {"configuration", "X", "getConfigurationName is false"},
        {"Marlow2_preset", nullptr, "The imported preset does not have a name."},
    };
    for (const Case& c : cases) {
        // A new capture for each case, so the count of 1 cannot include the message of the case
        // before.
        LogCapture log;
        const std::string bad = writePresetFile("src", "bad.lp", c.name, c.root);
        d.importPresetFile(L("bad.lp"), String(bad));
        EXPECT_EQ(log.count(c.message, lumo::debug::ERROR), 1);
        // Has to be an ASSERT, as back() on an empty vector is undefined.
        ASSERT_FALSE(recorder->errors.empty());
        EXPECT_EQ(recorder->errors.back(),
                  "Preset cannot be imported, it is an invalid file format.");
    }
    EXPECT_EQ(d.allPresets().size(), 2u);
}

TEST_F(PresetDataControllerTest, LoadingSkipsOnlyTheNamelessFileAndMatchesTheExtension) {
    writePresetFile("UserPresets", "a.lp", "A");
    writePresetFile("UserPresets", "b.Lp", nullptr);
    writePresetFile("UserPresets", "c.LP", "C");
    writePresetFile("UserPresets", "d.lp.bak", "D");
    writePresetFile("ImportedPresets", "e.lp", "E");
    // The files and the capture must be in place before data() is called, or the load would miss
    // the files and its message would go uncounted.
    LogCapture log;
    pc::PresetDataController& d = data();
    EXPECT_EQ(names(d.allPresets()), (std::vector<std::string>{"A", "C", "E"}));
    // The one message comes from "b.Lp", which shows that the mixed-case extension was accepted
    // and only the name was lacking. "d.lp.bak" is passed over, leaving A and C in "Custom" and E
    // in "Imported".
    EXPECT_EQ(log.count("has no name and is not loaded"), 1);
    EXPECT_EQ(d.tagByName(L("Custom"))->presetCount(), 2);
    EXPECT_EQ(d.tagByName(L("Imported"))->presetCount(), 1);
    for (const char* tag : {"All", "Favorites", "RecentlyUsed"}) {
        EXPECT_TRUE(d.tagByName(L(tag))) << tag;
    }
}

TEST_F(PresetDataControllerTest, CallsDuringTheLoadWaitForItsEnd) {
    for (int i = 0; i < 40; ++i) {
        writePresetFile("UserPresets", "p" + std::to_string(i) + ".lp",
                        ("P" + std::to_string(i)).c_str());
    }
    // Builds the controller by hand instead of through data(), so that the calls below can follow
    // startLoading() directly.
    controller->presetDataController =
        lumo::util::SharedPtr<pc::PresetDataController>(new pc::PresetDataController(*controller));
    pc::PresetDataController& d = *controller->presetDataController;
    d.startLoading();
    // Whatever the loader has reached, a call sees the whole load.
    EXPECT_EQ(d.allPresets().size(), 40u);
    EXPECT_TRUE(d.tagByName(L("RecentlyUsed")));
    int changed = 0;
    // Connected when allPresets() has already returned the whole load, and still one signal is
    // expected: the notice must come no earlier than waitForLoading() or pump().
    d.presetsChanged.connect([&] { ++changed; });
    d.waitForLoading();
    pump();
    EXPECT_EQ(changed, 1);
}

TEST_F(PresetDataControllerTest, DeletingRefusesBuiltInsAndLeavesEveryTag) {
    pc::PresetDataController& d = data();
    const auto warm = d.addPreset(L("Warm"), stack(), false);
    ASSERT_TRUE(d.setFavorite(warm, true));
    // False means that nothing changed; the count of 1 below confirms that the preset was not
    // entered twice.
    EXPECT_FALSE(d.setFavorite(warm, true));
    EXPECT_EQ(d.tagByName(L("Favorites"))->presetCount(), 1);
    const std::string file = str(warm->filePath());
    EXPECT_TRUE(d.deletePreset(warm));
    EXPECT_FALSE(lumo::filesystem::exists(String(file)));
    // Deleting takes the preset out of the favourites as well as out of its ordinary tag.
    EXPECT_TRUE(d.tagByName(L("Favorites"))->isEmpty());
    EXPECT_TRUE(d.tagByName(L("Custom"))->isEmpty());

    const std::string bundled = writePresetFile("bundle", "b.lp", "Bundled");
    Stack s(new pc::FilterModuleXMLConfiguration);
    s->loadFromFile(String(bundled));
    // The same kind of file added as BuiltIn: deletion is refused, and both the file and the
    // preset stay.
    d.addPresets({s}, pc::BuiltIn);
    const auto builtIn = d.findPreset(L("Bundled"));
    ASSERT_TRUE(builtIn);
    LogCapture log;
    EXPECT_FALSE(d.deletePreset(builtIn));
    EXPECT_TRUE(lumo::filesystem::exists(String(bundled)));
    EXPECT_TRUE(d.findPreset(L("Bundled")));
}

TEST_F(PresetDataControllerTest, UpdatingReplacesTheFileOnlyWhenTheWriteSucceeds) {
    pc::PresetDataController& d = data();
    const std::string source = writePresetFile("src", "Film.lp", "Film");
    d.importPresetFile(L("Film.lp"), String(source));
    const auto imported = d.findPreset(L("Film"));
    ASSERT_TRUE(imported);
    d.setFavorite(imported, true);
    Stack next = stack();
    next->setProperty(L("Extra"), L("k"), 3, true);
    const auto updated = d.updatePreset(imported, next);
    ASSERT_TRUE(updated);
    // An updated import becomes a user preset: it moves from "Imported" to "Custom" but keeps its
    // file path and favourite mark, and the total stays at 1.
    EXPECT_EQ(updated->type(), pc::User);
    EXPECT_EQ(updated->filePath(), imported->filePath());
    EXPECT_TRUE(updated->isFavorite());
    EXPECT_EQ(d.allPresets().size(), 1u);
    EXPECT_EQ(d.tagByName(L("Custom"))->presetCount(), 1);
    EXPECT_EQ(d.tagByName(L("Imported"))->presetCount(), 0);

    // A folder that cannot be written: the old file and the preset stay.
    const std::string folder = str(lumo::filesystem::parentPath(updated->filePath()));
    lumo::filesystem::remove(String(folder));
    // A plain file under the folder's name makes it impossible to create anything below that path,
    // whatever rights the test runs with. The folder has to be removed first, since a stream
    // cannot open a directory for writing.
    std::ofstream(folder) << "not a folder";
    EXPECT_FALSE(d.updatePreset(updated, stack()));
    // Compares the pointers, so a replacement with equal contents would fail too.
    EXPECT_EQ(d.allPresets().front().get(), updated.get());
    EXPECT_EQ(d.tagByName(L("Custom"))->presetCount(), 1);
}

TEST_F(PresetDataControllerTest, RenamingKeepsTheRequestedNameAndFavouritesPersist) {
    pc::PresetDataController& d = data();
    const auto a = d.addPreset(L("A"), stack(), false);
    const auto b = d.addPreset(L("B"), stack(), false);
    // Unlike addPreset(), renaming does not look for a free name: "A" is taken, yet b gets it
    // without a number.
    d.renamePreset(b, L("A"));
    EXPECT_EQ(str(b->name()), "A");
    d.setFavorite(a, true);
    // The favourites file is current at once.
    pc::Configuration list;
    // Reads the file into a separate Configuration with no controller call in between, so a write
    // put off until later would fail here.
    list.loadFromFile(String(home->user("/Corvia/Marlow 2/Favorites/Favorites_Styles.xml")));
    EXPECT_EQ(str(list.getPropertyAsString(0u, L("name"), String())), "A");
}

}  // namespace preset_data_controller_test
