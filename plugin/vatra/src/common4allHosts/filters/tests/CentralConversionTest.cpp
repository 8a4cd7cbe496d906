/*
 * Checks the black-and-white conversion of CentralCpuFilter, its choice of source images and the
 * slider arithmetic in CentralSettings. The rendering tests build synthetic Inputs, set parameters
 * under a write lock, create a result image from the read-locked filter and compute it into flat
 * samples. Those samples are held against a double-precision reference, against OpenCV or against
 * a second render. Control points act through two things that must agree: rows in the parameter
 * image and a handleCount that says how many of them to read. The CentralSettings tests skip
 * rendering and read scaled fields straight from declared parameters.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <opencv2/imgproc.hpp>
#include <string>
#include <vector>

#include "common/libs/stdlib/testing/LogCapture.h"
#include "common/libs/stdlib/testing/ThreadPoolSetup.h"
#include "filtering/ComputeImage.h"
#include "filters/testing/Reference.h"
#include "filters/testing/TileSize.h"
#include "plugin/vatra/src/common4allHosts/filters/CentralConversion.h"
#include "plugin/vatra/src/common4allHosts/filters/CentralCpuFilter.h"
#include "plugin/vatra/src/common4allHosts/filters/CentralProcessingParameters.h"
#include "plugin/vatra/src/common4allHosts/filters/tests/CentralTestInputs.h"

namespace lumo {
namespace vatra {
namespace centraltest {

using lumo::math::Vec2i;

// The point count goes in as a plain parameter, so the caller decides how many rows are read and
// no handles are added here. The write lock is held until the function returns, so the caller
// receives a filter that already has all its values.
SharedFilter centralKernel(const Vec2i& tile, const Case& c, float handleCount) {
    const SharedFilter filter = lumo::filtering::kit::withTileSize<CentralCpuFilter>(tile, false);
    const auto f = filter->writeLock();
    setSliders(*f, c.sliders);
    if (c.curve) {
        setCurve(*f);
    }
    f->setParameter(String("handleCount"), handleCount);
    return filter;
}

// The filter is passed as a factory that takes the tile size, so the helper can build one for
// whatever tile it asks for and compare it with the same expected pixels.
TEST(CentralCpuFilter, MatchesTheReferenceInEverySection) {
    for (const Case& c : referenceCases()) {
        SCOPED_TRACE(c.name);
        Inputs in(37, 23, 5);
        if (c.points) {
            placePoints(in);
        }
        const float handleCount = c.points ? 3.0f : 0.0f;
        // The curve is read back from a throwaway filter with the same settings, so that the
        // reference looks up the values the filter really holds. The 8 x 8 tile of that filter
        // plays no part in the curve. A case without a curve passes a null pointer below.
        const std::vector<double> curve =
            c.curve ? curveOf(centralKernel(Vec2i(8, 8), c, handleCount)) : std::vector<double>();
        const std::vector<double> want =
            expected(in, c.sliders, c.curve ? curve.data() : nullptr, kAllRead);
        lumo::filtering::kit::expectResultMatches<PfRGBA32F>(
            [&](const Vec2i& tile) { return centralKernel(tile, c, handleCount); }, in.images(),
            Vec2i(37, 23), want, {kFloatLimit});
    }
}

// The conversion of a 37 x 23 image with the given filter set-up, read as RGBA floats.
template <class SetUp>
std::vector<float> convert(const Inputs& in, const SetUp& setUp,
                           const std::vector<ImagePtr>& images) {
    const SharedFilter filter = Filter::makeSharedFilter(new CentralCpuFilter(false));
    // The write lock is a temporary and ends with this statement, before the next one takes a read
    // lock.
    setUp(*filter->writeLock());
    const ImagePtr result = filter->readLock()->createResultImage(images);
    return toFlat<PfRGBA32F>(lumo::filtering::computeImage(result)).samples;
}

TEST(CentralCpuFilter, SectionsThatAreOffActWithTheirDefaults) {
    lumo::testkit::usePool(3);
    const Inputs in(37, 23, 7);
    const auto images = in.images();
    // The film section is off in the baseline, while all other parameters keep their defaults.
    // This leaves a plain tone that can be compared with a grey conversion further down.
    const std::vector<float> neutral = convert(
        in, [](Filter& f) { f.setParameter(String("filmTypesSectionEnabled"), 0.0f); }, images);
    // Every section switched off by 0, by 0.5 and by 2, with every slider moved: the
    // parameters' defaults act.
    for (float off : {0.0f, 0.5f, 2.0f}) {
        SCOPED_TRACE(off);
        const std::vector<float> result = convert(
            in,
            [&](Filter& f) {
                reference::Sliders s = finishingSliders();
                const reference::Sliders m = mainSliders();
                // Values from the main and finishing sets are merged, and a few more are moved by
                // hand, so that a section that failed to switch off would show up in the result.
                s.ab = m.ab, s.gc = m.gc, s.gs = m.gs, s.gb = 50, s.hue = 90, s.cs = 150;
                s.sens[2] = 80;
                setSliders(f, s);
                for (const char* name : {"mainControlsEnabled", "colorFilterSectionEnabled",
                                         "filmTypesSectionEnabled", "stylizingSectionEnabled"}) {
                    f.setParameter(String(name), off);
                }
            },
            images);
        // The comparison is exact: a disabled section must give the same floats as untouched
        // parameters, not merely close ones.
        EXPECT_EQ(result, neutral);
    }
    // Back on, the stored value acts again.
    const std::vector<float> on = convert(
        in,
        [](Filter& f) {
            // The order matters here. The brightness is stored while its section is off and the
            // section is switched on afterwards, which shows that switching off hides a value
            // without discarding it.
            f.setParameter(String("mainControlsEnabled"), 0.0f);
            f.setParameter(String("globalBrightness"), 50.0f);
            f.setParameter(String("mainControlsEnabled"), 1.0f);
        },
        images);
    EXPECT_NE(on, convert(
                      in, [](Filter&) {}, images));

    // The neutral result is the luminance, as OpenCV's conversion to grey weighs it.
    cv::Mat colours(23, 37, CV_32FC3, const_cast<float*>(in.rgb.samples.data()));
    cv::Mat grey;
    // The matrix above borrows the input samples without a copy, and its constructor wants a
    // non-const pointer, hence the const_cast. This call reads them and writes to grey alone, with
    // the weights 0.299, 0.587 and 0.114 that the reference uses too.
    cv::cvtColor(colours, grey, cv::COLOR_RGB2GRAY);
    double worst = 0.0;
    for (int y = 0; y < 23; ++y) {
        for (int x = 0; x < 37; ++x) {
            // The result has four floats per pixel while grey has one. Pixel (2, 1) is number 1 *
            // 37 + 2 = 39, so its red value sits at 156.
            const size_t i = (size_t(y) * 37 + x) * 4;
            // The conversion lifts black to 0.00002 before it raises the tone to a power, so the
            // expected grey needs the same floor.
            const double g = std::max(double(grey.at<float>(y, x)), 0.00002);
            worst = std::max(worst, std::fabs(neutral[i] - g));
            ASSERT_EQ(neutral[i], neutral[i + 1]);
            ASSERT_EQ(neutral[i], neutral[i + 2]);
            ASSERT_EQ(neutral[i + 3], 1.0f);
        }
    }
    EXPECT_LT(worst, 1e-3);
    RecordProperty("luminance_error_vs_opencv", std::to_string(worst));
}

// The three-channel float render is the yardstick, and each other format has a limit that fits its
// precision. The alpha channel is compared as well, since whole sample vectors are walked.
TEST(CentralCpuFilter, ReadsTheColoursOfEveryInputFormatAlike) {
    lumo::testkit::usePool(2);
    const Inputs in(19, 11, 3);
    const auto setUp = [](Filter& f) { setSliders(f, mainSliders()); };
    const std::vector<float> floats = convert(in, setUp, in.images<PfRGB32F>());
    const auto near = [&](const std::vector<float>& other, double limit) {
        // A failed ASSERT leaves this lambda and not the test, so the remaining formats are still
        // tried. It also guards the loop, which indexes both vectors by the size of one.
        ASSERT_EQ(other.size(), floats.size());
        double worst = 0.0;
        for (size_t i = 0; i < floats.size(); ++i) {
            worst = std::max(worst, double(std::fabs(other[i] - floats[i])));
        }
        EXPECT_LT(worst, limit);
    };
    near(convert(in, setUp, in.images<lumo::imaging::PfRGBA32F>()), 1e-7);
    // Half a step of 16 bits is about 0.0000076, so the limit leaves ample room for the detail
    // terms to enlarge it. Half a step of 8 bits is about 0.002, a tenth of the limit used below.
    near(convert(in, setUp, in.images<lumo::imaging::PfRGBA16>()), 1e-3);
    // Eight bits move the colour by up to half a step, and the detail terms amplify that.
    near(convert(in, setUp, in.images<lumo::imaging::PfRGB8>()), 2e-2);
    near(convert(in, setUp, in.images<lumo::imaging::PfRGBA8>()), 2e-2);
}

// Each row sets a few values on a fresh filter and lists which of the ten sources must then be
// requested. A source wrongly left out would change the picture, and one wrongly included would
// cost work for nothing.
TEST(CentralCpuFilter, UsesOnlyTheSourcesTheValuesNeed) {
    struct UseCase {
        const char* name;
        std::vector<std::pair<const char*, float>> values;
        // Control points and the handle parameter they carry (none: no points).
        const char* pointHas;
        // Indexed by source number. Source 0 is needed in every row, and source 9 in the rows with
        // a control point. Soft contrast, for example, asks for 7 and 8, which fits the reference,
        // where that slider scales a term of S7 and the overlay with S8.
        bool used[10];
    };
    const UseCase cases[] = {
        {"defaults", {}, nullptr, {1, 0, 0, 0, 0, 0, 0, 0, 0, 0}},
        {"adaptive brightness",
         {{"adaptiveBrightness", 10}},
         nullptr,
         {1, 1, 1, 0, 1, 1, 0, 1, 0, 0}},
        {"white amplification", {{"adaptiveWP", 20}}, nullptr, {1, 0, 0, 1, 1, 1, 0, 0, 0, 0}},
        {"white amplification, main off",
         {{"adaptiveWP", 20}, {"mainControlsEnabled", 0}},
         nullptr,
         {1, 0, 0, 0, 0, 0, 0, 0, 0, 0}},
        {"soft contrast", {{"softContrast", -5}}, nullptr, {1, 0, 0, 0, 0, 0, 0, 1, 1, 0}},
        {"zone structure", {{"loStructure", 5}}, nullptr, {1, 0, 0, 0, 0, 0, 1, 0, 0, 0}},
        {"colour filter", {{"colorFilterStrength", 5}}, nullptr, {1, 1, 0, 0, 0, 0, 0, 0, 0, 0}},
        {"colour filter, section 0.5",
         {{"colorFilterStrength", 5}, {"colorFilterSectionEnabled", 0.5f}},
         nullptr,
         {1, 0, 0, 0, 0, 0, 0, 0, 0, 0}},
        {"sensitivity", {{"sensMg", -5}}, nullptr, {1, 1, 0, 0, 0, 0, 0, 0, 0, 0}},
        {"a plain point", {}, "brightness", {1, 1, 0, 0, 0, 0, 0, 0, 0, 1}},
        {"a point with structure", {}, "structure", {1, 1, 0, 0, 0, 0, 1, 0, 0, 1}},
        {"a point with black amplification", {}, "adaptive_bp", {1, 1, 0, 1, 1, 1, 0, 0, 0, 1}},
        {"a point with fine structure", {}, "fine_structure", {1, 1, 0, 0, 0, 0, 0, 1, 0, 1}},
    };
    for (const UseCase& c : cases) {
        SCOPED_TRACE(c.name);
        const SharedFilter filter = Filter::makeSharedFilter(new CentralCpuFilter(false));
        {
            // The inner block ends the write lock before the snapshot below is taken through a
            // read lock.
            const auto f = filter->writeLock();
            for (const auto& [name, value] : c.values) {
                f->setParameter(String(name), value);
            }
            if (c.pointHas) {
                const int64_t id = f->addHandle();
                f->setHandleParameter(id, String(c.pointHas), 0.3f);
                // A handle alone is not enough for this filter: the count is a separate parameter
                // and has to be raised along with it.
                f->setParameter(String("handleCount"), 1.0f);
            }
        }
        const auto data = filter->readLock()->dataSnapshot();
        for (uint32_t i = 0; i < 10; ++i) {
            EXPECT_EQ(filter->readLock()->usesSource(data, {}, i), c.used[i]) << "source " << i;
        }
    }
    ::LogCapture log;
    // Index 10 is one past the last source. The answer must be false, and the log, captured from
    // just before, must show that the request was noticed.
    const SharedFilter filter = Filter::makeSharedFilter(new CentralCpuFilter(false));
    EXPECT_FALSE(filter->readLock()->usesSource(filter->readLock()->dataSnapshot(), {}, 10));
    EXPECT_GE(log.count("false"), 1);
}

// Rows of the parameter image may hold leftovers from removed points, so the count, and not the
// content of a row, has to decide what is read.
TEST(CentralCpuFilter, ReadsOnlyTheCountedRowsOfTheParameterImage) {
    lumo::testkit::usePool(2);
    Inputs in(21, 13, 9);
    placePoints(in);
    // A stale activated row past the count: it must not act.
    reference::Point stale{10, 6, 0.1, 1, {0.5, 0, 0}, {1, 1, 0.5, 1}, {1, 1, 1, 1}};
    Inputs withStale = in;
    // Rows count from 0, so index 3 is the fourth row and the first one that a count of 3 leaves
    // out. Its strong values, placed near the middle of the 21 x 13 image, would be visible if it
    // were read.
    withStale.setPoint(3, stale);
    const auto setUp = [](Filter& f) { f.setParameter(String("handleCount"), 3.0f); };
    EXPECT_EQ(convert(in, setUp, in.images()), convert(withStale, setUp, withStale.images()));
    // A count of 0, or the list switched off, gives the result without points.
    const std::vector<float> none = convert(
        in, [](Filter&) {}, in.images());
    // This guards the comparison above, which would also hold if the points had no effect at all.
    EXPECT_NE(convert(in, setUp, in.images()), none);
    EXPECT_EQ(convert(
                  in,
                  [](Filter& f) {
                      f.setParameter(String("handleCount"), 3.0f);
                      f.setParameter(String("controlPointListEnabled"), 0.0f);
                  },
                  in.images()),
              none);
}

// A NaN spreads through sums and products, so one bad texel could otherwise blacken or spoil each
// pixel that weighs the point.
TEST(CentralCpuFilter, ANaNInTheParameterImageGivesNoNaN) {
    lumo::testkit::usePool(1);
    // A NaN brightness, colour feature or selective colourisation of a point.
    for (const auto& [pixel, channel] : {std::pair{0, 0}, std::pair{4, 1}, std::pair{1, 3}}) {
        Inputs in(9, 7, 2);
        placePoints(in);
        in.cp.at(pixel, 0, channel) = std::nanf("");
        // Both tone paths are tried, because the film section ends in a curve lookup whose index
        // is derived from the tone, while the other path ends in a clamp.
        for (float film : {0.0f, 1.0f}) {
            const std::vector<float> result = convert(
                in,
                [&](Filter& f) {
                    f.setParameter(String("handleCount"), 3.0f);
                    f.setParameter(String("filmTypesSectionEnabled"), film);
                },
                in.images());
            for (float v : result) {
                ASSERT_FALSE(std::isnan(v)) << pixel << " " << channel << " film " << film;
            }
        }
    }
}

// A single pixel is the smallest size the geometry has to cope with. In the reference, W = 1 puts
// the centre at 0 and the far distance at W - 0 = 1, so the radius used as a divisor stays above
// zero.
TEST(CentralCpuFilter, OnePixelAndAMissingSourceAreConverted) {
    lumo::testkit::usePool(1);
    Inputs in(1, 1, 4);
    std::vector<ImagePtr> images = in.images();
    // The soft-contrast image is missing: it contributes nothing, and nothing fails.
    images[kSoftContrastLscImage] = ImagePtr();
    const std::vector<float> result = convert(
        in,
        [](Filter& f) {
            setSliders(f, roundVignette());
            // The slider must be non-zero here, or the conversion would not ask for the image that
            // was taken away.
            f.setParameter(String("softContrast"), 40.0f);
        },
        images);
    ASSERT_EQ(result.size(), 4u);
    for (float v : result) {
        EXPECT_TRUE(v >= 0.0f && v <= 1.0f) << v;
    }
}

// Shapes between 2 and 3.25 blend the two forms. For 101 x 51 the far distances are 51 and 26, and
// 2.625 lies halfway, so the shorter radius becomes 26 + 0.5 * (51 - 26) = 38.5.
TEST(CentralSettings, VignetteGeometryFollowsShapeAndCentre) {
    struct Geometry {
        float shape, cx, cy;
        int w, h;
        float rx, ry;
    };
    // Shape 2 is round with the larger far distance, from 3.25 an ellipse through the far
    // edges; the centre at 0.5 puts the far distances at (W + 1) / 2 and (H + 1) / 2, at 0 the
    // centre lies on the left edge (far distance W).
    const Geometry cases[] = {
        {2.0f, 0.5f, 0.5f, 101, 51, 51.0f, 51.0f},   {2.0f, 0.5f, 0.5f, 51, 101, 51.0f, 51.0f},
        {4.5f, 0.5f, 0.5f, 101, 51, 51.0f, 26.0f},   {3.25f, 0.5f, 0.5f, 101, 51, 51.0f, 26.0f},
        {2.0f, 0.0f, 0.5f, 101, 51, 101.0f, 101.0f}, {2.625f, 0.5f, 0.5f, 101, 51, 51.0f, 38.5f},
    };
    for (const Geometry& g : cases) {
        FilterData data;
        declareCentralParameters(data);
        const auto set = [&](const char* name, float v) {
            // The lookup hands out const data, and there is no filter around this bare FilterData
            // to set a value through, so the test writes the stored value directly. The parameters
            // must be declared first, or there is no entry to find.
            const_cast<FilterData::ParameterInfo*>(data.parameterInfo(String(name)))->values[0] = v;
        };
        set("vigShape", g.shape);
        set("vignetteCenterX", g.cx);
        set("vignetteCenterY", g.cy);
        set("vigStrength", 50.0f);
        const CentralSettings s = CentralSettings::of(data, g.w, g.h);
        EXPECT_FLOAT_EQ(s.rx, g.rx) << g.shape << " " << g.cx;
        EXPECT_FLOAT_EQ(s.ry, g.ry) << g.shape << " " << g.cx;
        EXPECT_TRUE(s.vignette);
    }
}

// Many sliders scale differently on either side of zero, which is why several appear with both
// signs. A highlight brightness of 83 gives 83 / 166 = 0.5, while -100 gives -100 / 250 = -0.4.
TEST(CentralSettings, ScalesTheSlidersAsTheConversionUsesThem) {
    struct Scaled {
        const char* name;
        float value;
        // A pointer to a member lets one loop check a different field in each row.
        float CentralSettings::*field;
        double want;
    };
    const Scaled cases[] = {
        {"hiBrightness", 83, &CentralSettings::HB, 0.5},
        {"hiBrightness", -100, &CentralSettings::HB, -0.4},
        {"loBrightness", -83, &CentralSettings::LB, -0.5},
        {"loBrightness", 100, &CentralSettings::LB, 0.4},
        {"globalStructure", -60, &CentralSettings::GS, -0.1998},
        {"fineStructure", -60, &CentralSettings::FS, -0.15},
        {"globalContrast", 100, &CentralSettings::k1, 8.0},
        {"globalContrast", 100, &CentralSettings::k2, std::pow(8.0, 0.3125)},
        {"globalContrast", -100, &CentralSettings::k1, 1.0 / 3.0},
        {"globalContrast", -100, &CentralSettings::k2, 1.0 / std::sqrt(3.0)},
        {"globalContrast", 0, &CentralSettings::k1, 1.0},
        {"vigSize", 30, &CentralSettings::vz, 0.3},
        {"vigStrength", -50, &CentralSettings::vs, -1.0},
    };
    for (const Scaled& c : cases) {
        FilterData data;
        declareCentralParameters(data);
        const_cast<FilterData::ParameterInfo*>(data.parameterInfo(String(c.name)))->values[0] =
            c.value;
        EXPECT_NEAR(CentralSettings::of(data, 10, 10).*c.field, c.want, 1e-6)
            << c.name << " " << c.value;
    }
    // A 1000 x 500 level, centre in the middle, round: the far distances are 500.5 and 250.5.
    FilterData data;
    declareCentralParameters(data);
    const CentralSettings round = CentralSettings::of(data, 1000, 500);
    EXPECT_FLOAT_EQ(round.cx, 499.5f);
    EXPECT_FLOAT_EQ(round.cy, 249.5f);
    EXPECT_FLOAT_EQ(round.rx, 500.5f);
    EXPECT_FLOAT_EQ(round.ry, 500.5f);
    // The far corner of a round vignette on an oblong image is nearer than that of a square, and
    // this factor corrects for it. Here it is sqrt(1 + 0.2505) / sqrt(2), about 0.791.
    EXPECT_NEAR(round.cornerNorm, std::sqrt(1.0 + std::pow(250.5 / 500.5, 2.0)) / std::sqrt(2.0),
                1e-6);
    // The main section off: the contrast falls back to 0 and its powers to 1.
    const_cast<FilterData::ParameterInfo*>(data.parameterInfo(String("globalContrast")))
        ->values[0] = 80.0f;
    const_cast<FilterData::ParameterInfo*>(data.parameterInfo(String("mainControlsEnabled")))
        ->values[0] = 0.0f;
    const CentralSettings off = CentralSettings::of(data, 1000, 500);
    EXPECT_EQ(off.GC, 0.0f);
    EXPECT_EQ(off.k1, 1.0f);
    EXPECT_EQ(off.k2, 1.0f);
}

// Size 0 leaves no width for the falloff, and the reference divides by that width. The result must
// stay finite whatever the shape, also with the centre on the left edge.
TEST(CentralCpuFilter, AVignetteOfSizeZeroStaysFinite) {
    lumo::testkit::usePool(1);
    const Inputs in(15, 9, 6);
    // The shapes cover round, a blend, an ellipse, and 1.9, which lies just below the round shape.
    for (float shape : {2.0f, 3.0f, 4.5f, 1.9f}) {
        const std::vector<float> result = convert(
            in,
            [&](Filter& f) {
                f.setParameter(String("vigStrength"), -100.0f);
                f.setParameter(String("vigSize"), 0.0f);
                f.setParameter(String("vigShape"), shape);
                f.setParameter(String("vignetteCenterX"), 0.0f);
            },
            in.images());
        for (float v : result) {
            ASSERT_TRUE(std::isfinite(v)) << shape;
        }
    }
}

}  // namespace centraltest
}  // namespace vatra
}  // namespace lumo
