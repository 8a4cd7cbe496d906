/*
 * Checks the contract of FilterItemNameStore: which entries it lists, in what order, and how long
 * its static queries answer. The fixture stores a configuration with or without the developer
 * setting, then the tests create a store and query the class's static functions, so the handle
 * returned by create() has to stay alive during those checks. The expected lists put the internal
 * entries before the visible ones, and the indexes and sizes used in the tests follow from that
 * order.
 */
#include <gtest/gtest.h>

#include <vector>

#include "plugin/common/io/GlobalConfiguration.h"
#include "plugin/common/io/tests/TempSettingsHome.h"
#include "plugin/sorrel/src/common/filter_module_ui/filter_item_name_store.h"

namespace filter_item_name_store_test {

using lumo::sorrel::FilterItemNameStore;
using String = FilterItemNameStore::String;
namespace pc = lumo::plugin_common;

String L(const char* s) {
    return String(s);
}

std::vector<String> ids(const std::vector<FilterItemNameStore::Item>& items) {
    std::vector<String> out;
    for (const auto& item : items) {
        out.push_back(item->name());
    }
    return out;
}

// Order matters: these six fill positions 0 to 5 of the full list.
const std::vector<String> kInternal{
    L("OriginalImageFilter"),        L("TextureSamplerMultiscale"),
    L("TextureSamplerIgnoreRatio"),  L("TextureSamplerRepeat_1024"),
    L("TextureSamplerScaleToCover"), L("TextureSamplerBlendBorder")};
const std::vector<String> kVisible{
    L("OrlenGlobalAdjustments"),    L("OrlenLensDistortion"),  L("OrlenBokehEllipse"),
    L("OrlenMotionBlurZoomRotate"), L("MultiDirectionalBlur"), L("DoubleExposure"),
    L("OrlenTextureLightLeak"),     L("OrlenTextureDirt"),     L("OrlenTexturePhotoPlate"),
    L("OrlenLensVignette"),         L("NewFilmType"),          L("Multilens"),
    L("OrlenTextureFrame"),         L("LevelsAndCurvesFilter")};

class FilterItemNameStoreTest : public ::testing::Test {
protected:
    // The developer setting as the configuration holds it; absent for an empty optional.
    void useSetting(int showIntern) {
        // Each call hands over a newly built configuration, so a value set in an earlier round
        // isn't in it.
        configuration = pc::GlobalConfiguration::storeInstance(
            lumo::util::SharedPtr<pc::Configuration>(new pc::Configuration));
        // A negative argument leaves the property unset; 0 stores false and 1 stores true.
        if (showIntern >= 0) {
            configuration->setProperty(L("INTERN"), L("showInternFilters"), showIntern == 1, true);
        }
    }

    // Declared before the configuration, so it is constructed first and destroyed last.
    TempSettingsHome home;
    lumo::util::SharedPtr<pc::Configuration> configuration;
};

TEST_F(FilterItemNameStoreTest, InternalEntriesAreOfferedOnlyWithTheDeveloperSetting) {
    std::vector<String> all = kInternal;
    all.insert(all.end(), kVisible.begin(), kVisible.end());
    struct Case {
        int setting;  // -1 absent
        bool shown;
    };
    for (const Case c : {Case{-1, false}, Case{0, false}, Case{1, true}}) {
        SCOPED_TRACE(c.setting);
        useSetting(c.setting);
        // The handle lives until the round ends, so each round starts with a new store under its
        // own setting.
        const auto store = FilterItemNameStore::create();
        // The full list doesn't depend on the setting; only the visible list grows, from 14 to 20
        // ids.
        EXPECT_EQ(ids(FilterItemNameStore::filterNames()), all);
        EXPECT_EQ(FilterItemNameStore::visibleFilterIds(), c.shown ? all : kVisible);
        const auto original = FilterItemNameStore::findFilterName(L("OriginalImageFilter"));
        ASSERT_TRUE(original);
        EXPECT_EQ(original->isHidden(), !c.shown);
        EXPECT_EQ(original->tags(), (std::vector<String>{L("Category.All"), L("(intern)")}));
    }
}

TEST_F(FilterItemNameStoreTest, EntriesKeepTheirNamesCodesAndIcons) {
    useSetting(-1);
    const auto store = FilterItemNameStore::create();
    const auto levels = FilterItemNameStore::findFilterName(L("LevelsAndCurvesFilter"));
    ASSERT_TRUE(levels);
    EXPECT_EQ(levels->uiName(), L("Levels & Curves "));
    EXPECT_EQ(levels->number(), 74u);
    EXPECT_EQ(levels->tags(), std::vector<String>{L("Category.All")});
    EXPECT_EQ(FilterItemNameStore::findFilterName(L("TextureSamplerBlendBorder"))->number(), 21u);
    EXPECT_EQ(FilterItemNameStore::findFilterName(L("MultiDirectionalBlur"))->number(), 0u);
    EXPECT_FALSE(FilterItemNameStore::findFilterName(L("OrlenGrain")));
    // The lookup is case-sensitive: the lower-case spelling of an existing id finds nothing.
    EXPECT_FALSE(FilterItemNameStore::findFilterName(L("orlenglobaladjustments")));

    const auto icons = FilterItemNameStore::filterNamesWithIcons();
    ASSERT_EQ(icons.size(), 20u);
    EXPECT_EQ(icons[0].second, String());
    // The six internal entries take indexes 0 to 5, so 6 is the first visible entry and 19 = 6 +
    // 14 - 1 the last.
    EXPECT_EQ(icons[6].first->name(), L("OrlenGlobalAdjustments"));
    EXPECT_EQ(icons[6].second, L("ic-tools-basicadjustments"));
    EXPECT_EQ(icons[19].second, L("ic-tools-levelsandcurves"));
}

TEST_F(FilterItemNameStoreTest, TheListsLiveExactlyAsLongAsTheStore) {
    useSetting(-1);
    EXPECT_TRUE(FilterItemNameStore::filterNames().empty());
    {
        const auto first = FilterItemNameStore::create();
        const auto second = FilterItemNameStore::create();
        // With two stores alive the list still has 20 entries, not 40: the second creation adds no
        // duplicates.
        EXPECT_EQ(FilterItemNameStore::filterNames().size(), 20u);
        EXPECT_EQ(FilterItemNameStore::visibleFilterIds().size(), 14u);
    }
    EXPECT_TRUE(FilterItemNameStore::filterNames().empty());
    EXPECT_TRUE(FilterItemNameStore::filterNamesWithIcons().empty());
    EXPECT_FALSE(FilterItemNameStore::findFilterName(L("OrlenGlobalAdjustments")));
}

}  // namespace filter_item_name_store_test
