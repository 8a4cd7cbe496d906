// The metadata of a merged image and the raw-conversion comparison of two exposures.
#include <gtest/gtest.h>

#include <string>

#include "imgio/tests/LogLines.h"
#include "plugin/kelda/src/common4allHosts/io/ColorProfileFactory.h"
#include "plugin/kelda/src/common4allHosts/io/MetadataMerge.h"
#include "plugin/kelda/src/common4allHosts/io/tests/Exposures.h"

namespace kelda_merge_test {

using kelda_io_test::Metadata;
using kelda_io_test::metadataOf;
using kelda_io_test::Properties;
using lumo::kelda::MetadataComparison;
using lumo::kelda::MetadataMerge;

// Lists the properties in the order propertyNames() gives them. EXPECT_EQ then compares the lists
// in sequence, so a wrong order fails just as a wrong value does. The value is a new string for
// each name, so no text carries over from the name before.
Properties propertiesOf(const Metadata& m) {
    Properties out;
    for (const auto& name : m->propertyNames()) {
        lumo::text::FastString<char> value;
        m->getProperty(name, value);
        out.emplace_back(name.c_str(), value.c_str());
    }
    return out;
}

// Two rules meet in these cases. A property stays when all exposures hold it with the same text,
// and some names keep the first exposure's value whatever the later ones hold: tiff:Make stays A
// although the second has Z and the third has nothing. A name that only a later exposure brings,
// such as tiff:Artist, is left out. Texts are compared, not numbers, so 50/1 and 500/10 count as
// different.
TEST(MetadataMerge, KeepsWhatAllShareAndTheFirstExposuresCaptureProperties) {
    const struct {
        const char* name;
        std::vector<Properties> series;
        Properties merged;  // in name order
    } cases[] = {
        {"shared, differing and preserved",
         {{{"tiff:Model", "K1"},
           {"exif:ExposureTime", "1/250"},
           {"exif:DateTimeOriginal", "2026-01-01T10:00:00"}},
          {{"tiff:Model", "K1"},
           {"exif:ExposureTime", "1/125"},
           {"exif:DateTimeOriginal", "2026-01-01T10:00:01"}},
          {{"tiff:Model", "K1"},
           {"exif:ExposureTime", "1/60"},
           {"exif:DateTimeOriginal", "2026-01-01T10:00:02"}}},
         {{"exif:DateTimeOriginal", "2026-01-01T10:00:00"}, {"tiff:Model", "K1"}}},
        {"a preserved name only a later exposure has",
         {{{"exif:FNumber", "8/1"}}, {{"exif:FNumber", "8/1"}, {"tiff:Artist", "B"}}},
         {{"exif:FNumber", "8/1"}}},
        {"a preserved name the others lack or change",
         {{{"tiff:Make", "A"}, {"xmp:Label", "red"}}, {{"tiff:Make", "Z"}}, {}},
         {{"tiff:Make", "A"}, {"xmp:Label", "red"}}},
        {"texts that write one number differently",
         {{{"exif:FocalLength", "50/1"}}, {{"exif:FocalLength", "500/10"}}},
         {}},
        {"one exposure",
         {{{"exif:FNumber", "8/1"}, {"dc:format", "image/tiff"}}},
         {{"dc:format", "image/tiff"}, {"exif:FNumber", "8/1"}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The first exposure goes in through create and the rest through add, so the one-exposure
        // case never calls add. A series must hold at least one exposure, because series[0] is
        // read unchecked.
        MetadataMerge::Ptr merge = MetadataMerge::create(metadataOf(c.series[0]));
        for (size_t i = 1; i < c.series.size(); ++i) {
            merge->add(metadataOf(c.series[i]));
        }
        EXPECT_EQ(propertiesOf(merge->result()), c.merged);
    }
}

TEST(MetadataMerge, OneExposureKeepsItsProfileAndAnAddedOneDropsIt) {
    const Metadata first = metadataOf({{"exif:FNumber", "8/1"}});
    const auto profile = lumo::kelda::ColorProfileFactory::getWorkingColorProfile(2);
    // Without a profile, the pointer comparison below would hold for two nulls and prove nothing.
    ASSERT_TRUE(profile);
    first->setColorProfile(profile);
    EXPECT_EQ(MetadataMerge::create(first)->result()->colorProfile().get(), profile.get());
    MetadataMerge::Ptr merge = MetadataMerge::create(first);
    // Adding the very same exposure still drops the profile, so it is the adding that decides and
    // not a difference between profiles.
    merge->add(first);
    EXPECT_FALSE(merge->result()->colorProfile());
    // The result is a record of its own.
    const Metadata result = MetadataMerge::create(first)->result();
    result->setProperty(lumo::text::FastString<char>("exif:FNumber"),
                        lumo::text::FastString<char>("2/1"));
    EXPECT_EQ(propertiesOf(first), (Properties{{"exif:FNumber", "8/1"}}));
}

// Settings are watched by name. One that is missing on either side counts as a difference, and so
// does +1.00 against +1.0, while a change in crs:Temperature leaves the pair consistent. With two
// settings on one side only, the line must name crs:Brightness, although crs:BlueSaturation comes
// first in the list and in name order.
TEST(MetadataComparison, RawConversionSettingsThatDifferMakeExposuresInconsistent) {
    const struct {
        const char* name;
        Properties first, second;
        bool consistent;
        const char* logged;  // the DEBUG line, empty for none
    } cases[] = {
        {"only the time differs",
         {{"exif:ExposureTime", "1/250"}, {"crs:Exposure", "0"}},
         {{"exif:ExposureTime", "1/125"}, {"crs:Exposure", "0"}},
         true,
         ""},
        {"one has a white balance",
         {{"crs:WhiteBalance", "As Shot"}},
         {},
         false,
         "Metadata tag crs:WhiteBalance is inconsistent."},
        {"the other has it",
         {},
         {{"crs:WhiteBalance", "As Shot"}},
         false,
         "Metadata tag crs:WhiteBalance is inconsistent."},
        {"one number written two ways",
         {{"crs:Exposure2012", "+1.00"}},
         {{"crs:Exposure2012", "+1.0"}},
         false,
         "Metadata tag crs:Exposure2012 is inconsistent."},
        {"the first watched name found is named",
         {{"crs:BlueSaturation", "1"}, {"crs:Brightness", "1"}},
         {},
         false,
         "Metadata tag crs:Brightness is inconsistent."},
        {"an unwatched raw setting",
         {{"crs:Temperature", "5000"}},
         {{"crs:Temperature", "5500"}},
         true,
         ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        lumo::imgio::test::LogLines lines;
        MetadataComparison::Ptr comparison = MetadataComparison::create(metadataOf(c.first));
        comparison->add(metadataOf(c.second));
        EXPECT_EQ(comparison->isConsistent(), c.consistent);
        // The fragment would match a line about any tag, so a consistent pair must log none at
        // all.
        EXPECT_EQ(lines.has("is inconsistent"), *c.logged != '\0');
        if (*c.logged != '\0') {
            EXPECT_TRUE(lines.has(c.logged));
        }
    }
    // Of these names a:x is equal and left out, a:y shows the first exposure's 2 and not the 9,
    // and a:z and a:w appear although one side lacks them.
    MetadataComparison::Ptr comparison =
        MetadataComparison::create(metadataOf({{"a:x", "1"}, {"a:y", "2"}, {"a:z", "3"}}));
    comparison->add(metadataOf({{"a:x", "1"}, {"a:y", "9"}, {"a:w", "4"}}));
    EXPECT_EQ(propertiesOf(comparison->differences()),
              (Properties{{"a:w", "4"}, {"a:y", "2"}, {"a:z", "3"}}));
}

}  // namespace kelda_merge_test
