/*
 * Checks how favourite marks of filter items are kept in a settings file. Marking or unmarking an
 * item writes the file immediately, which the tests confirm by reading it back from disk. Items
 * share one set of favourites that is loaded when an item is created and saved when the last item
 * goes, so inner scopes are used to force a save before the file is examined. Entries are matched
 * to items by identifier and not by the displayed name.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "common/libs/stdlib/filesystem/FileOperations.h"
#include "plugin/common/base/app/FilterItemName.h"
#include "plugin/common/base/app/tests/AppTestKit.h"
#include "plugin/common/io/tests/TempSettingsHome.h"

namespace filter_item_name_test {

using namespace app_testing;
using gui_test_kit::L;
using gui_test_kit::str;
using Item = pc::FilterItemName;

class FilterItemNameTest : public AppTest {
protected:
    std::string file() const {
        return home.user("/Corvia/Marlow 2/Favorites/Favorites_Filters.xml");
    }
    // Loads a new Configuration on each call, so the checks see what is on disk and not a copy
    // held in memory.
    std::unique_ptr<pc::Configuration> stored() const {
        std::unique_ptr<pc::Configuration> c(new pc::Configuration);
        c->loadFromFile(lumo::text::FastString<char>(file()));
        return c;
    }
    TempSettingsHome home;
};

TEST_F(FilterItemNameTest, MarksReachTheFileAtOnceInMarkingOrder) {
    const Item::Ptr basic =
        Item::create(L("Basic Adjustments"), L("OrlenGlobalAdjustments"), 1, {L("Category.All")});
    const Item::Ptr grain = Item::create(L("Film Grain"), L("OrlenGrain"), 2, {});
    std::vector<bool> changes;
    basic->favoriteChanged.connect([&](bool on) { changes.push_back(on); });
    // Unmarking an unmarked item and marking a marked one are not changes, so these three calls
    // send a single signal, with true.
    basic->setFavorite(false);
    basic->setFavorite(true);
    basic->setFavorite(true);
    grain->setFavorite(true);
    EXPECT_EQ(changes, std::vector<bool>{true});
    EXPECT_TRUE(basic->isFavorite());
    const auto stored_ = stored();
    const pc::Configuration& c = *stored_;
    ASSERT_EQ(c.getGroupCount(), 2u);
    // Groups are numbered in marking order: "0" was marked first and "1" second, each holding the
    // identifier and the displayed name.
    EXPECT_EQ(str(c.getPropertyAsString(L("0"), L("name"), L(""))), "OrlenGlobalAdjustments");
    EXPECT_EQ(str(c.getPropertyAsString(L("0"), L("ui_name"), L(""))), "Basic Adjustments");
    EXPECT_EQ(str(c.getPropertyAsString(L("1"), L("name"), L(""))), "OrlenGrain");
    grain->setFavorite(false);
    EXPECT_EQ(stored()->getGroupCount(), 1u);

    const Item::Ptr hidden = pc::HiddenFilterItemName::create(L("Debug"), L("OrlenDebug"), 3, {});
    EXPECT_TRUE(hidden->isHidden());
    EXPECT_FALSE(basic->isHidden());
}

TEST_F(FilterItemNameTest, TheOlderLayoutLoadsAndIsRewrittenInTheCurrentOne) {
    {
        pc::Configuration old;
        // The older layout is one "Favorites" group with the identifier as key and the displayed
        // name as value, instead of one numbered group per favourite.
        old.setProperty(L("Favorites"), L("OrlenGrain"), L("Film Grain"), true);
        old.setProperty(L("Favorites"), L("OrlenVignette"), L("Vignette"), true);
        lumo::filesystem::createDirectories(
            lumo::text::FastString<char>(home.user("/Corvia/Marlow 2/Favorites")));
        ASSERT_TRUE(old.writeToFile(lumo::text::FastString<char>(file()), true));
    }
    {
        // The stored name is "Film Grain", so only the identifier can match this item. Its entry
        // takes over the item's number 7, while the vignette entry stays although no item exists
        // for it.
        const Item::Ptr grain = Item::create(L("Film Grain 2"), L("OrlenGrain"), 7, {});
        EXPECT_TRUE(grain->isFavorite());
        EXPECT_EQ(grain->favorites()->favorites->entries().size(), 2u);
        EXPECT_EQ(grain->favorites()->favorites->entries().front().number, 7u);
    }
    // The last item went: the favourites were saved in the current layout.
    const auto stored_ = stored();
    const pc::Configuration& c = *stored_;
    EXPECT_LT(c.getGroupIndex(L("Favorites")), 0);
    ASSERT_EQ(c.getGroupCount(), 2u);
    // The vignette mark survived the conversion even though no such item was alive while the file
    // was rewritten.
    const Item::Ptr again = Item::create(L("Vignette"), L("OrlenVignette"), 1, {});
    EXPECT_TRUE(again->isFavorite());
}

TEST_F(FilterItemNameTest, NoFileGivesAnEmptyOne) {
    {
        const Item::Ptr item = Item::create(L("Basic"), L("OrlenGlobalAdjustments"), 1, {});
        EXPECT_FALSE(item->isFavorite());
    }
    // Without any mark being made, the file exists once the item is gone, and it holds no groups.
    EXPECT_TRUE(lumo::filesystem::exists(lumo::text::FastString<char>(file())));
    EXPECT_EQ(stored()->getGroupCount(), 0u);
}

}  // namespace filter_item_name_test
