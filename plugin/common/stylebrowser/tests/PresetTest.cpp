/*
 * Checks single presets apart from lists and tags: their name and file, their ordering, their
 * change signal, their thumbnail states and the count of living presets. Most presets wrap a
 * configuration built in memory; where the file matters, the configuration is written first.
 * Results on disk are checked by loading the file into a second configuration, so a value held
 * only in memory cannot pass for a saved one.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <thread>
#include <vector>

#include "common/libs/stdlib/filesystem/FileOperations.h"
#include "common/libs/stdlib/testing/LogCapture.h"
#include "plugin/common/stylebrowser/Preset.h"
#include "plugin/common/stylebrowser/tests/PresetTestKit.h"

namespace preset_test {

using namespace preset_testing;

pc::Preset::Ptr userPreset(const char* name, const char* path = "") {
    Stack s = PresetTest::stack(name);
    // Writing before the preset is made ties the configuration to a file, which a later setName
    // writes to. With an empty path the preset stays in memory only.
    if (*path) {
        s->writeToFile(String(path), true);
    }
    return pc::Preset::Ptr(new pc::TypedPreset<pc::User>(s));
}

TEST_F(PresetTest, ANamelessConfigurationShowsNoNameAndKeepsItsFile) {
    const std::string path = writePresetFile("UserPresets", "x.lp", nullptr);
    Stack s(new pc::FilterModuleXMLConfiguration);
    ASSERT_TRUE(s->loadFromFile(String(path)));
    LogCapture log;
    pc::TypedPreset<pc::Imported> preset(s);
    EXPECT_EQ(str(preset.name()), "NoName");
    EXPECT_EQ(preset.type(), pc::Imported);
    EXPECT_EQ(log.count("Can not find preset name in configuration.", lumo::debug::WARNING), 1);
    // "NoName" is only what the preset reports; the name in the file must still be empty.
    Stack reread(new pc::FilterModuleXMLConfiguration);
    reread->loadFromFile(String(path));
    EXPECT_TRUE(reread->getPropertyAsString(L("general"), L("name"), String()).empty());
    EXPECT_EQ(preset.thumbnailSize(), std::make_pair(210, 126));
}

TEST_F(PresetTest, PresetsOrderByNameBytesThenByFile) {
    struct Case {
        const char* a;
        const char* pathA;
        const char* b;
        const char* pathB;
        bool aFirst;
    };
    // Names compare byte by byte as signed values. 'Z' (90) comes before 'a' (97), and the byte
    // 0xC3 counts as -61, below 'A' (65), so the accented name precedes Apple. A prefix comes
    // before the longer name, and equal names are decided by file path.
    const Case cases[] = {
        {"Sepia", "/p/a.lp", "Sepia", "/p/b.lp", true},
        {"Sepia", "/p/b.lp", "Sepia", "/p/a.lp", false},
        {"Zebra", "", "apple", "", true},
        {"\xC3\xA9t\xC3\xA9", "", "Apple", "", true},
        {"Sep", "", "Sepia", "", true},
    };
    lumo::filesystem::createDirectories(String(home->user("/p")));
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.a) + " " + c.b);
        Stack sa = stack(c.a), sb = stack(c.b);
        if (*c.pathA) {
            sa->writeToFile(String(home->user(c.pathA)), true);
            sb->writeToFile(String(home->user(c.pathB)), true);
        }
        const pc::Preset::Ptr a(new pc::TypedPreset<pc::User>(sa));
        const pc::Preset::Ptr b(new pc::TypedPreset<pc::User>(sb));
        EXPECT_EQ(pc::PresetLess()(a, b), c.aFirst);
        // No pair here is equal, so swapping the arguments must turn the answer round.
        EXPECT_EQ(pc::PresetLess()(b, a), !c.aFirst);
    }
}

TEST_F(PresetTest, RenamingWritesTheFileAndFavouriteSignalsOnlyChanges) {
    lumo::filesystem::createDirectories(String(home->user("/p")));
    const pc::Preset::Ptr preset = userPreset("Warm", home->user("/p/warm.lp").c_str());
    int changes = 0;
    preset->changed.connect([&] { ++changes; });
    // The second call repeats the current value and emits nothing, so three calls give two
    // changes.
    preset->setFavorite(true);
    preset->setFavorite(true);
    preset->setFavorite(false);
    EXPECT_EQ(changes, 2);
    // A rename is written to disk at once, yet the changed signal stays silent: the count is still
    // 2 at the end.
    preset->setName(L("Warmer"));
    EXPECT_EQ(str(preset->name()), "Warmer");
    Stack reread(new pc::FilterModuleXMLConfiguration);
    reread->loadFromFile(String(home->user("/p/warm.lp")));
    EXPECT_EQ(str(reread->getPropertyAsString(L("general"), L("name"), String())), "Warmer");
    EXPECT_EQ(changes, 2);
}

TEST_F(PresetTest, ThumbnailsMoveFromBlankToDeliveredAndBack) {
    pc::Preset::Ptr preset = userPreset("A");
    EXPECT_FALSE(preset->isThumbnailRequested() || preset->hasThumbnail());
    preset->markThumbnailRequested();
    lumo::util::WeakSharedPtr<pc::Preset> weak(preset);
    // The image the preset already shows serves as the delivered one; what counts is the change of
    // state, not the picture.
    pc::Preset::deliverThumbnail(weak, preset->thumbnail()->images().front(), {});
    EXPECT_TRUE(preset->hasThumbnail());
    preset->resetThumbnail();
    EXPECT_FALSE(preset->isThumbnailRequested() || preset->hasThumbnail());
    // Drops the strong reference, so the weak one can no longer be locked.
    preset = pc::Preset::Ptr();
    // A delivery after the preset has gone does nothing.
    pc::Preset::deliverThumbnail(weak, lumo::imaging::Image::Ptr(), {});
}

TEST_F(PresetTest, TheSharedBlankLivesWithThePresetsOnAnyThread) {
    // Holds only while no other preset is alive, so this test does not call data(), which would
    // load presets.
    EXPECT_EQ(pc::Preset::livingPresets(), 0);
    {
        const pc::Preset::Ptr first = userPreset("A");
        EXPECT_EQ(pc::Preset::livingPresets(), 1);
    }
    EXPECT_EQ(pc::Preset::livingPresets(), 0);
    // Presets made and dropped on two threads at once keep the count exact.
    std::vector<std::thread> threads;
    // Each thread makes and destroys 50 presets, so 100 increments and 100 decrements may
    // interleave; a lost update would leave the count off zero.
    for (int t = 0; t < 2; ++t) {
        threads.emplace_back([] {
            for (int i = 0; i < 50; ++i) {
                Stack s(new pc::FilterModuleXMLConfiguration);
                s->setProperty(String("general"), String("name"), String("T"), true);
                pc::TypedPreset<pc::BuiltIn> p(s);
            }
        });
    }
    for (auto& t : threads) {
        t.join();
    }
    // Their images hand their last steps to the GUI thread.
    pump();
    EXPECT_EQ(pc::Preset::livingPresets(), 0);
    // The count has been down to zero by now, and making a preset must still work after that.
    const pc::Preset::Ptr again = userPreset("B");
    EXPECT_EQ(pc::Preset::livingPresets(), 1);
}

}  // namespace preset_test
