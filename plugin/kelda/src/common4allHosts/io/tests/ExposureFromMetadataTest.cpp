// Exposure values from metadata: one image's value, a series' values relative to its middle
// image by the nominal steps or the formula, and what is refused.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "common/libs/stdlib/testing/TempFolder.h"
#include "common/libs/stdlib/util/Exception.h"
#include "plugin/kelda/src/common4allHosts/io/ExposureFromMetadata.h"
#include "plugin/kelda/src/common4allHosts/io/tests/Exposures.h"

namespace kelda_exposure_test {

using kelda_io_test::Metadata;
using kelda_io_test::metadataOf;
using kelda_io_test::Properties;
using lumo::kelda::getExposureValue;
using lumo::kelda::getExposureValues;

// Marks an expected value that does not exist. NaN equals nothing, itself included, so the tests
// look for it with std::isnan and not by comparison.
const float kNaN = std::numeric_limits<float>::quiet_NaN();

// With the defaults only the time varies, which is what lets a series take the nominal steps.
Metadata shot(const char* time, const char* f = "8/1", const char* iso = "100") {
    return metadataOf(
        {{"exif:ExposureTime", time}, {"exif:FNumber", f}, {"exif:ISOSpeedRatings", iso}});
}

TEST(ExposureFromMetadata, OneImagesValueOrTheReasonItHasNone) {
    // The value is log2(time / N² * ISO / 100): 1/125 s at f/8 and ISO 100 gives 1 / (125 * 64) =
    // 1/8000. APEX values are powers of two: time 7 is 2^-7 = 1/128 s and aperture 6 is N² = 2^6 =
    // 64, with ISO 200 doubling the result. A time of -2000 would be 2^2000 s, beyond floating
    // point, and is refused like a zero or negative input.
    const struct {
        const char* name;
        Properties properties;
        float value;          // NaN: refused
        const char* refusal;  // the exception's text
    } cases[] = {
        {"1/125 s, f/8, ISO 100",
         {{"exif:ExposureTime", "1/125"}, {"exif:FNumber", "8/1"}, {"exif:ISOSpeedRatings", "100"}},
         std::log2(1.0f / 8000),
         ""},
        {"APEX time and aperture",
         {{"exif:ShutterSpeedValue", "7/1"},
          {"exif:DezorazaValue", "6/1"},
          {"exif:ISOSpeedRatings", "200"}},
         std::log2(1.0f / 128 / 64 * 2),
         ""},
        {"a negative APEX time is long",
         {{"exif:ShutterSpeedValue", "-5/1"},
          {"exif:FNumber", "4/1"},
          {"exif:ISOSpeedRatings", "100"}},
         std::log2(32.0f / 16),
         ""},
        {"no time",
         {{"exif:FNumber", "8/1"}, {"exif:ISOSpeedRatings", "100"}},
         kNaN,
         "Metadata field is missing (no exposure time found)"},
        {"no aperture",
         {{"exif:ExposureTime", "1/125"}, {"exif:ISOSpeedRatings", "100"}},
         kNaN,
         "Metadata field is missing (no fnumber of dezoraza value found)"},
        {"no speed",
         {{"exif:ExposureTime", "1/125"}, {"exif:FNumber", "8/1"}},
         kNaN,
         "Metadata field is missing (no ISO speed found)"},
        {"a time without a slash reads as 0",
         {{"exif:ExposureTime", "30"}, {"exif:FNumber", "8/1"}, {"exif:ISOSpeedRatings", "100"}},
         kNaN,
         "One of the found EXIF info (exposure, dezoraza or ISO) is invalid."},
        {"a zero denominator",
         {{"exif:ExposureTime", "1/0"}, {"exif:FNumber", "8/1"}, {"exif:ISOSpeedRatings", "100"}},
         kNaN,
         "One of the found EXIF info (exposure, dezoraza or ISO) is invalid."},
        {"a negative speed",
         {{"exif:ExposureTime", "1/125"},
          {"exif:FNumber", "8/1"},
          {"exif:ISOSpeedRatings", "-100"}},
         kNaN,
         "One of the found EXIF info (exposure, dezoraza or ISO) is invalid."},
        {"an APEX time that overflows",
         {{"exif:ShutterSpeedValue", "-2000/1"},
          {"exif:FNumber", "8/1"},
          {"exif:ISOSpeedRatings", "100"}},
         kNaN,
         "One of the found EXIF info (exposure, dezoraza or ISO) is invalid."},
        {"an APEX aperture that overflows",
         {{"exif:ExposureTime", "1/125"},
          {"exif:DezorazaValue", "4000/1"},
          {"exif:ISOSpeedRatings", "100"}},
         kNaN,
         "One of the found EXIF info (exposure, dezoraza or ISO) is invalid."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const Metadata m = metadataOf(c.properties);
        if (std::isnan(c.value)) {
            // ADD_FAILURE is reached only when nothing is thrown. The whole text is compared,
            // because it tells a missing property from one that is present but unusable.
            try {
                getExposureValue(m);
                ADD_FAILURE() << "not refused";
            } catch (const lumo::Exception& e) {
                EXPECT_EQ(std::string(e.what()), c.refusal);
            }
        } else {
            EXPECT_NEAR(getExposureValue(m), c.value, 1e-5);
        }
    }
    // Each record holds just the APEX property, so the value must come from it: 2^(6/2) = 8 for
    // the aperture and 2^-5 = 1/32 for the time.
    EXPECT_FLOAT_EQ(lumo::kelda::getFNumber(metadataOf({{"exif:DezorazaValue", "6/1"}})), 8.0f);
    EXPECT_FLOAT_EQ(lumo::kelda::getExposureTime(metadataOf({{"exif:ShutterSpeedValue", "5/1"}})),
                    1.0f / 32);
}

TEST(ExposureFromMetadata, ASeriesIsRelativeToItsMiddleImage) {
    // The step from 1/125 s at ISO 200 to 1/60 s at ISO 100: (1/60) / (2/125) = 125/120. Nominal
    // steps, which look at the time alone, would have given 1.
    const float log125over120 = std::log2(125.0f / 120.0f);
    // With nominal steps the reference is the middle time's place on the one-stop scale: 5 for
    // 1/250 s, 6 for 1/125 s, 8 for 1/30 s, 10 for 1/8 s. With the formula it is the middle
    // image's own exposure value. One time off the scale, such as 1/7 s, or one differing speed
    // moves the whole series to the formula. An unreadable image becomes NaN by itself, but if it
    // is the middle one, the others keep their absolute values and the reference is NaN.
    const struct {
        const char* name;
        std::vector<Metadata> series;
        std::vector<float> values;
        float reference;
    } cases[] = {
        {"nominal steps", {shot("1/250"), shot("1/125"), shot("1/60")}, {-1, 0, 1}, 6},
        {"a varying speed takes the formula",
         {shot("1/250"), shot("1/125", "8/1", "200"), shot("1/60")},
         {-2, 0, log125over120},
         std::log2(1.0f / 4000)},
        {"1/8 s is a nominal step", {shot("1/8"), shot("1/4")}, {0, 1}, 10},
        {"1/7 s is not",
         {shot("1/7"), shot("1/4")},
         {0, std::log2(7.0f / 4)},
         std::log2(1.0f / 7 / 64)},
        {"a time without a slash",
         {shot("30"), shot("1/4"), shot("1/2")},
         {kNaN, 0, 1},
         std::log2(0.25f / 64)},
        {"the middle image unknown",
         {shot("1/250"), metadataOf({{"exif:FNumber", "8/1"}}), shot("1/60")},
         {std::log2(1.0f / 250 / 64), kNaN, std::log2(1.0f / 60 / 64)},
         kNaN},
        {"one image", {shot("1/30")}, {0}, 8},
        {"an even count takes the earlier middle",
         {shot("1/500"), shot("1/250"), shot("1/125"), shot("1/60")},
         {-1, 0, 1, 2},
         5},
        {"the APEX time 7 is not 1/125 s",
         {metadataOf({{"exif:ShutterSpeedValue", "7/1"},
                      {"exif:FNumber", "8/1"},
                      {"exif:ISOSpeedRatings", "100"}}),
          shot("1/60")},
         {0, std::log2(128.0f / 60)},
         std::log2(1.0f / 128 / 64)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Filled with more entries than the longest series has, so the call must both shrink the
        // vector and overwrite what was in it.
        std::vector<float> values = {99, 99, 99, 99, 99, 99};
        const float reference = getExposureValues(c.series, values);
        // An assertion that ends the test, since the loop below indexes both vectors by the same
        // i.
        ASSERT_EQ(values.size(), c.values.size());
        for (size_t i = 0; i < values.size(); ++i) {
            // EXPECT_NEAR fails whenever a NaN takes part, so the unknown values need their own
            // check.
            if (std::isnan(c.values[i])) {
                EXPECT_TRUE(std::isnan(values[i])) << i;
            } else {
                EXPECT_NEAR(values[i], c.values[i], 1e-5) << i;
            }
        }
        if (std::isnan(c.reference)) {
            EXPECT_TRUE(std::isnan(reference));
        } else {
            EXPECT_NEAR(reference, c.reference, 1e-5);
        }
    }
}

TEST(ExposureFromMetadata, DifferencesJustBelowZeroBecomeZeroAndSmallPositiveOnesStay) {
    // Times off the nominal steps, so the formula way: about -0.00001 and +0.0005 stops from the
    // middle image.
    std::vector<float> values;
    // The second of three images is the middle one, here exactly 1 s. log2(1000000/1000007) is
    // about -0.00001 and log2(1000347/1000000) about 0.0005, small enough to tell the treatment of
    // the two signs apart.
    getExposureValues({shot("1000000/1000007"), shot("1/1"), shot("1000347/1000000")}, values);
    ASSERT_EQ(values.size(), 3u);
    // Exact on purpose: a tolerance would also accept the tiny negative difference that has to
    // disappear.
    EXPECT_EQ(values[0], 0.0f);
    EXPECT_EQ(values[1], 0.0f);
    EXPECT_NEAR(values[2], 0.0005f, 2e-5);
    EXPECT_GT(values[2], 0.0f);
}

// The values of exposures whose EXIF block a JPEG carries and whose XMP packet a TIFF carries.
TEST(ExposureFromMetadata, ReadsTheExposuresOfFilesWrittenWithExifAndXmp) {
    TempFolder folder;
    // The times, aperture and speed of the "nominal steps" row above, now read from files. Mixing
    // both formats in one series shows that EXIF rationals and XMP texts lead to the same steps.
    const std::vector<Metadata> series = {
        kelda_io_test::jpegExposure(folder.file("dark.jpg"), {1, 250, 8, 1, 100, 0}),
        kelda_io_test::tiffExposure(folder.file("middle.tif"),
                                    "exif:ExposureTime='1/125' exif:FNumber='8/1' "
                                    "exif:ISOSpeedRatings='100'"),
        kelda_io_test::jpegExposure(folder.file("bright.jpg"), {1, 60, 8, 1, 100, 1}),
    };
    std::vector<float> values;
    EXPECT_FLOAT_EQ(getExposureValues(series, values), 6);
    // Compared without a tolerance, as nominal steps are whole numbers.
    EXPECT_EQ(values, (std::vector<float>{-1, 0, 1}));
    // Writes the time as 1/0 into the EXIF block, so the zero denominator has to survive the
    // reading and be refused afterwards.
    const Metadata broken =
        kelda_io_test::jpegExposure(folder.file("broken.jpg"), {1, 0, 8, 1, 100, 0});
    EXPECT_THROW(getExposureValue(broken), lumo::Exception);
    // The packet carries an f-number but no exposure time.
    const Metadata none =
        kelda_io_test::tiffExposure(folder.file("none.tif"), "exif:FNumber='8/1'");
    EXPECT_THROW(getExposureValue(none), lumo::Exception);
}

}  // namespace kelda_exposure_test
