/*
 * Tests which preset tags the library shows, in what order and with which button style. The first
 * tests call the lookup directly on a data controller and compare names; a further one builds the
 * real tag row and reads its buttons back, which also covers the way the row finds its data. The
 * last checks the style choice on plain names and needs no application.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/libs/stdlib/filesystem/FileOperations.h"
#include "gui/widgets/Button.h"
#include "plugin/common/stylebrowser/tests/PresetTestKit.h"
#include "plugin/kelda/src/common4allHosts/gui/KeldaPresetLibraryTagList.h"
#include "plugin/kelda/src/common4allHosts/gui/KeldaPresetLibraryTags.h"

namespace kelda_preset_tags_test {

using namespace preset_testing;

using KeldaPresetLibraryTagsTest = PresetTest;

// Reduces the tags to their names, so a single vector comparison checks selection, order and
// duplicates at once.
std::vector<std::string> shown(const pc::PresetDataController& presets) {
    std::vector<std::string> names;
    for (const pc::PresetTag::Ptr& tag : lumo::kelda::keldaPresetLibraryTags(presets)) {
        names.push_back(str(tag->name()));
    }
    return names;
}

// A run's data controller always holds "All", "Favorites" and "RecentlyUsed"; the user's
// own tags and the framework's "Custom" and "Imported" are never shown, the product's
// categories only when the presets have them, and always in the product's order.
TEST_F(KeldaPresetLibraryTagsTest, ShowsOnlyTheProductsTagsInItsOrder) {
    writePresetFile("UserPresets", "mine.lp", "Mine");
    pc::PresetDataController& presets = data();
    // Only the three built-in tags exist so far, so the five product categories are absent from
    // the row.
    EXPECT_EQ(shown(presets), (std::vector<std::string>{"All", "RecentlyUsed", "Favorites"}));

    // The tags are created out of order, which shows that the order of creation has no effect.
    // "Holiday" and "Imported" must stay hidden, and so must the lower-case "favorites", since
    // names are compared byte for byte.
    for (const char* name : {"Surreal", "Holiday", "Landscape", "favorites", "Realistic",
                             "Artistic", "Architecture", "Imported"}) {
        presets.getOrCreateTag(L(name));
    }
    EXPECT_EQ(shown(presets),
              (std::vector<std::string>{"All", "Realistic", "Architecture", "Landscape", "Artistic",
                                        "Surreal", "RecentlyUsed", "Favorites"}));
}

TEST_F(KeldaPresetLibraryTagsTest, AMissingCategoryLeavesNoGap) {
    pc::PresetDataController& presets = data();
    // "Surreal" is the only category not created, so "RecentlyUsed" has to follow "Artistic"
    // directly.
    for (const char* name : {"Realistic", "Architecture", "Landscape", "Artistic"}) {
        presets.getOrCreateTag(L(name));
    }
    EXPECT_EQ(shown(presets),
              (std::vector<std::string>{"All", "Realistic", "Architecture", "Landscape", "Artistic",
                                        "RecentlyUsed", "Favorites"}));
}

// The tag row shows those tags, in that order, with the personal tags' buttons in italics.
TEST_F(KeldaPresetLibraryTagsTest, TheTagRowShowsThemWithThePersonalTagsInItalics) {
    // This controller is never passed to the list below; the list fetches it through the
    // application controller, so tags created here must turn up in its rows.
    pc::PresetDataController& presets = data();
    for (const char* name : {"Landscape", "Holiday", "Surreal"}) {
        presets.getOrCreateTag(L(name));
    }
    lumo::kelda::KeldaPresetLibraryTagList list;
    root()->addChild(&list);
    // Rebuilding fills the list view by way of the overridden `tags()` and `addTag()`.
    list.rebuild();
    std::vector<std::string> rows;
    for (size_t i = 0; i < list.listView().size(); ++i) {
        // The view hands out items by a general type; the cast gives access to tag and button, and
        // a null result would mean that the row holds some other kind of item.
        auto* item = dynamic_cast<pc::PresetTagListItem*>(list.listView().itemAt(int(i)).get());
        ASSERT_NE(item, nullptr);
        // Name and style are joined into one text, so that a single comparison covers order and
        // style together.
        rows.push_back(str(item->tag()->name()) + " " + str(item->button().stylePart()));
    }
    EXPECT_EQ(rows,
              (std::vector<std::string>{
                  "All PresetTagButton", "Landscape PresetTagButton", "Surreal PresetTagButton",
                  "RecentlyUsed PresetTagButtonItalics", "Favorites PresetTagButtonItalics"}));
    // The list lives on the stack and the root was given only its address, so it is taken out
    // before it goes out of scope.
    root()->removeChild(&list);
}

TEST(KeldaPresetTagButtonStyle, OnlyThePersonalTagsAreItalic) {
    // The near misses matter most: a lower-case initial, a trailing space and an empty name all
    // get the normal style, as only an exact match counts as personal.
    const struct {
        const char* tag;
        const char* style;
    } cases[] = {
        {"RecentlyUsed", "PresetTagButtonItalics"},
        {"Favorites", "PresetTagButtonItalics"},
        {"favorites", "PresetTagButton"},
        {"Favorites ", "PresetTagButton"},
        {"All", "PresetTagButton"},
        {"Surreal", "PresetTagButton"},
        {"", "PresetTagButton"},
    };
    for (const auto& c : cases) {
        EXPECT_STREQ(lumo::kelda::keldaPresetTagButtonStyle(preset_testing::L(c.tag)), c.style)
            << c.tag;
    }
}

}  // namespace kelda_preset_tags_test
