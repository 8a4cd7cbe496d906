/*
 * Checks which photometric values a file type accepts, and that the dummy sorter leaves names
 * alone. The same table runs through a plain BaseSupportedFileType and through Everything, which
 * switches on each optional kind, so a value refused by the first and accepted by the second
 * depends on one of the overridden methods.
 */
#include <gtest/gtest.h>

#include "plugin/common/base/FilterItemSorter.h"
#include "plugin/common/io/SupportedFileType.h"

namespace plugin_supported_file_type_test {

using lumo::plugin_common::BaseSupportedFileType;
using String = lumo::text::FastString<char>;

// Accepts everything: every value of the table is recognised.
struct Everything : BaseSupportedFileType {
    bool supportsWhiteIsZero() const override { return true; }
    bool supportsBlackIsZero() const override { return true; }
    bool supportsPalette() const override { return true; }
    bool supportsSeparated() const override { return true; }
    bool supportsCIELab() const override { return true; }
    bool supportsICCLab() const override { return true; }
    bool supportsITULab() const override { return true; }
    bool supportsCFA() const override { return true; }
    bool supportsLinearRaw() const override { return true; }
    bool supportsLogL() const override { return true; }
    bool supportsLogLuv() const override { return true; }
};

TEST(PluginSupportedFileTypeTest, PhotometricValues) {
    const BaseSupportedFileType base;
    const Everything everything;
    // The plain base accepts "2" and "6" and nothing else in the table. "4" is refused even with
    // every option on, and so is "02", which shows that values are matched as text and not as
    // numbers.
    const struct {
        const char* value;
        bool base;
        bool everything;
    } cases[] = {
        {"2", true, true},      {"6", true, true},      {"5", false, true},
        {"0", false, true},     {"1", false, true},     {"3", false, true},
        {"8", false, true},     {"9", false, true},     {"10", false, true},
        {"32803", false, true}, {"34892", false, true}, {"32844", false, true},
        {"32845", false, true}, {"4", false, false},    {"02", false, false},
        {"", false, false},     {"RGB", false, false},
    };
    for (const auto& c : cases) {
        // The inner std::string picks the constructor for run-time text, as the value is not a
        // literal here.
        const String value{std::string(c.value)};
        EXPECT_EQ(base.supportsPhotometricValue(value), c.base) << c.value;
        EXPECT_EQ(everything.supportsPhotometricValue(value), c.everything) << c.value;
    }
}

TEST(PluginSupportedFileTypeTest, TheDummySorterKeepsTheOrder) {
    lumo::plugin_common::DummyFilterItemSorter sorter;
    // "b" stands before "a" on purpose: an alphabetical sort would swap them and the comparison
    // would fail.
    lumo::plugin_common::FilterItemSorter::Names names = {String("b", lumo::text::MrmStatic),
                                                          String("a", lumo::text::MrmStatic)};
    // A copy, because the sorter works on the list in place.
    const auto before = names;
    sorter.sortFavorites(names, String());
    sorter.sortItems(names, String());
    EXPECT_EQ(names, before);
}

}  // namespace plugin_supported_file_type_test
