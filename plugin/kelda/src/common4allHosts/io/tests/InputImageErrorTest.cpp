// The checks of a loaded exposure series, kind by kind, and the records they make.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <map>
#include <string>

#include "plugin/kelda/src/common4allHosts/io/ColorProfileFactory.h"
#include "plugin/kelda/src/common4allHosts/io/InputImageError.h"
#include "plugin/kelda/src/common4allHosts/io/tests/Exposures.h"

namespace kelda_input_checks_test {

using kelda_io_test::metadataOf;
using lumo::kelda::checkInputImages;
using lumo::kelda::InputImageError;
using lumo::kelda::InputImageInfo;
using Text = InputImageError::Text;

// Stands for an exposure value that could not be determined.
const float kNaN = std::numeric_limits<float>::quiet_NaN();

// An 8-bit RGB exposure (the helpers below space theirs two stops apart) of 4000 x 3000 with full
// capture metadata.
InputImageInfo exposure(const char* path = "a.tif", float ev = 0) {
    // Each call makes its own metadata record, so a test can change one image without touching the
    // others. The exposure value is set apart from the capture properties, which stay at 1/125 s
    // whatever `ev` is.
    InputImageInfo info;
    info.path = Text(path);
    info.width = 4000;
    info.height = 3000;
    info.pixelFormat = lumo::imaging::PfRGB8;
    info.metadata = metadataOf(
        {{"exif:ExposureTime", "1/125"}, {"exif:FNumber", "8/1"}, {"exif:ISOSpeedRatings", "100"}});
    info.exposureValue = ev;
    return info;
}

// The kinds each image got, in order, as "kind kind | kind | ".
std::string kindsOf(const std::vector<InputImageInfo>& series) {
    // Each image closes with a bar, so one without errors still shows up as "| " and the position
    // tells which image was marked. Kinds are printed as their enum numbers, which the expected
    // strings therefore depend on.
    std::string out;
    for (const auto& errors : checkInputImages(series)) {
        for (const auto& error : errors) {
            out += std::to_string(int(error->kind())) + " ";
        }
        out += "| ";
    }
    return out;
}

// Varies the exposure value alone; size, format, path and metadata stay equal.
std::vector<InputImageInfo> withValues(std::vector<float> values) {
    std::vector<InputImageInfo> series;
    for (size_t i = 0; i < values.size(); ++i) {
        series.push_back(exposure("a.tif", values[i]));
    }
    return series;
}

std::vector<InputImageInfo> withSizes(std::vector<std::pair<int, int>> sizes) {
    std::vector<InputImageInfo> series;
    for (const auto& [w, h] : sizes) {
        // size() is read before the image is added, which gives 0, 2, 4 and so on. Two stops are
        // neither a duplicate nor a gap of three, so only the size can cause a record.
        series.push_back(exposure("a.tif", 2.0f * series.size()));
        series.back().width = w;
        series.back().height = h;
    }
    return series;
}

std::vector<InputImageInfo> withDepths(std::vector<lumo::imaging::RawPixelFormat> formats) {
    std::vector<InputImageInfo> series;
    for (auto format : formats) {
        series.push_back(exposure("a.tif", 2.0f * series.size()));
        series.back().pixelFormat = format;
    }
    return series;
}

std::vector<InputImageInfo> withPaths(std::vector<const char*> paths) {
    std::vector<InputImageInfo> series;
    for (const char* path : paths) {
        series.push_back(exposure(path, 2.0f * series.size()));
    }
    return series;
}

// A null entry leaves the property out of that image, which is a different case from a value of
// zero.
std::vector<InputImageInfo> withProperty(const char* name, std::vector<const char*> values) {
    std::vector<InputImageInfo> series;
    for (const char* value : values) {
        series.push_back(exposure("a.tif", 2.0f * series.size()));
        if (value != nullptr) {
            series.back().metadata->setProperty(Text(name), Text(value));
        }
    }
    return series;
}

TEST(InputImageChecks, EachCheckMarksTheImagesItConcerns) {
    using P = lumo::imaging::RawPixelFormat;
    const P rgb8 = lumo::imaging::PfRGB8, rgb16 = lumo::imaging::PfRGB16;
    // The time is taken out of the metadata as well, because the check for a missing exposure goes
    // by the metadata: the row with NaN values and complete metadata gets no record.
    auto noExposure = withValues({0, kNaN});
    noExposure[1].metadata = metadataOf({{"exif:FNumber", "8/1"}});
    // The reverse case: the exposure value is a valid 0, but the time in the metadata is zero.
    auto nanTime = withValues({0});
    nanTime[0].metadata->setProperty(Text("exif:ExposureTime"), Text("0/1"));
    // The checks differ in what they compare with. Sizes go by the most frequent one; on a tie the
    // lower size wins wherever it stands, so of 4000 x 3000 and 3000 x 4000 the first image is
    // marked. Depths and file types go by the first image: 16, 8, 8 marks the two 8-bit ones. Two
    // images of different depth get no record, while two of different size do. A duplicate marks
    // both images, a gap of three stops only the later one, and a raw setting only the image where
    // it changes.
    const struct {
        const char* name;
        std::vector<InputImageInfo> series;
        const char* kinds;
    } cases[] = {
        {"a clean series", withValues({-2, 0, 2}), "| | | "},
        {"missing exposure", noExposure, "| 1 | "},
        {"a zero time is missing exposure too", nanTime, "1 | "},
        {"a duplicate pair", withValues({-2, 0, 0}), "| 2 | 2 | "},
        {"NaN values are no duplicates", withValues({kNaN, kNaN, 0}), "| | | "},
        {"three stops apart", withValues({-2, 0, 3}), "| | 12 | "},
        {"just under three stops", withValues({-2, 0, 2.99f}), "| | | "},
        {"a rotated frame", withSizes({{4000, 3000}, {4000, 3000}, {3000, 4000}}), "| | 7 | "},
        {"a tie goes to the first size in order", withSizes({{4000, 3000}, {3000, 4000}}),
         "7 | | "},
        {"another size", withSizes({{4000, 3000}, {4000, 3000}, {2000, 1000}}), "| | 6 | "},
        {"a square common size", withSizes({{100, 100}, {100, 100}, {50, 50}}), "| | 6 | "},
        {"depths 8, 16, 8", withDepths({rgb8, rgb16, rgb8}), "| | 8 | "},
        {"depths 16, 8, 8", withDepths({rgb16, rgb8, rgb8}), "| 8 | 8 | "},
        {"depths 8, 16", withDepths({rgb8, rgb16}), "| | "},
        {"a.tif, b.TIFF, c.jpeg", withPaths({"a.tif", "b.TIFF", "c.jpeg"}), "| | 9 | "},
        {"a.JPG, b.tif, c.tif", withPaths({"a.JPG", "b.tif", "c.tif"}), "| 9 | 9 | "},
        {"names without extensions", withPaths({"/x.y/a", ".hidden", "b"}), "| | | "},
        {"flash energies", withProperty("exif:FlashEnergy", {"1/1", "2/1", "0/1", nullptr, "3"}),
         "10 | | | | 10 | "},
        {"a differing raw setting",
         withProperty("crs:WhiteBalance", {"Auto", "Auto", "Daylight", "Daylight"}), "| | 13 | | "},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(kindsOf(c.series), c.kinds);
    }
}

TEST(InputImageChecks, ProfilesDifferByTheirBytesAndOnlyAgainstTheFirstImagesProfile) {
    using lumo::kelda::ColorProfileFactory;
    const auto linear = ColorProfileFactory::getWorkingColorProfile(0);
    // Built from the same bytes, so it equals `linear` in content but not in address.
    const auto linearCopy =
        lumo::icc::ColorProfile::fromMemory(linear->data().data(), linear->data().size());
    const auto adobe = ColorProfileFactory::getWorkingColorProfile(1);
    auto series = withValues({-2, 0, 2, 4});
    series[0].profile = linear;
    series[1].profile = linearCopy;  // another object of the same bytes
    series[2].profile = adobe;
    // The copy passes, the other profile is marked, and the fourth image, which has no profile, is
    // not compared.
    EXPECT_EQ(kindsOf(series), "| | 4 | | ");
    // Without a profile on the first image there is nothing to compare with, although the second
    // and third still differ from each other.
    series[0].profile = lumo::icc::ColorProfile::Ptr();
    EXPECT_EQ(kindsOf(series), "| | | | ");
    series.resize(1);
    series[0].profile = adobe;
    EXPECT_EQ(kindsOf(series), "| ");
}

TEST(InputImageChecks, ASingleImageCanOnlyMissItsExposureOrHaveUsedAFlash) {
    auto one = withProperty("exif:FlashEnergy", {"1/1"});
    // Has no slash and so reads as a zero time, which counts as a missing exposure even though the
    // exposure value is 0.
    one[0].metadata->setProperty(Text("exif:ExposureTime"), Text("30"));
    // The odd width and file type would stand out in a series; alone they have no counterpart and
    // leave no record.
    one[0].width = 1;
    one[0].path = Text("odd.PNG");
    EXPECT_EQ(kindsOf(one), "1 10 | ");
}

TEST(InputImageError, RecordsTakeTheirKindsRankAndDefaultTexts) {
    // The description passed in is kept, while the rank and the tooltip come from the kind.
    const auto record =
        InputImageError::create(InputImageError::DifferentSize, Text(), Text("mine"));
    EXPECT_EQ(record->rank(), 120);
    EXPECT_STREQ(record->description().c_str(), "mine");
    // rfind with position 0 can match only at the start, which makes this a test for the prefix.
    EXPECT_EQ(std::string(record->tooltip().c_str()).rfind("This image is a different size", 0),
              0u);
    // For this kind the tooltip is the message key itself and not a sentence.
    const auto keys =
        InputImageError::create(InputImageError::ExtremeDarkBrightImages, Text(), Text());
    EXPECT_STREQ(keys->tooltip().c_str(), "MessageDialogImageErrorTooltip_ExtremeDarkBrightImages");
    EXPECT_EQ(keys->rank(), 70);
    const std::map<InputImageError::Kind, int> ranks = {
        {InputImageError::ImageNotLoaded, 130}, {InputImageError::MissingExposure, 40},
        {InputImageError::ExposureOrder, 90},   {InputImageError::DifferentBitDepth, 0},
        {InputImageError::FlashUsed, 60},       {InputImageError::DifferentMetadata, 100}};
    for (const auto& [kind, rank] : ranks) {
        // Uses the constructor directly, so the rank must be set there and not in create().
        EXPECT_EQ(InputImageError(kind, Text(), Text()).rank(), rank) << kind;
    }
    // The pointers are dereferenced, so two separately made records are compared by content.
    EXPECT_TRUE(*InputImageError::create(InputImageError::FlashUsed, Text(), Text()) ==
                *InputImageError::create(InputImageError::FlashUsed, Text(), Text()));
    // The kind is the same in both; the differing text alone must make them unequal.
    EXPECT_FALSE(*InputImageError::create(InputImageError::FlashUsed, Text("a"), Text()) ==
                 *InputImageError::create(InputImageError::FlashUsed, Text("b"), Text()));
}

}  // namespace kelda_input_checks_test
