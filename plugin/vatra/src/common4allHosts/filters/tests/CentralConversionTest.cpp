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

constexpr bool kAllRead[7] = {true, true, true, true, true, true, true};
// The conversion in single precision against the reference in double. The fast functions are
// shared, but an argument that rounds across one of the fast exponential's 1/4096 steps moves
// the result by up to one step, 2^(1/4096) - 1 = 1.7e-4 of the value; the rest is float rounding.
constexpr double kFloatLimit = 2e-4;

struct Case {
    const char* name;
    reference::Sliders sliders;
    // Whether the case sets a film curve (three points and a gamma).
    bool curve = false;
    // Whether the case places control points.
    bool points = false;
};

reference::Sliders mainSliders() {
    reference::Sliders s;
    s.ab = 40, s.wp = 30, s.bp = 20, s.sc = 50, s.fs = -40, s.gs = 60, s.ps = 30, s.ph = 20;
    s.gc = 35;
    return s;
}

reference::Sliders negativeSliders() {
    reference::Sliders s;
    s.ab = -50, s.gc = -40, s.sc = -30, s.gs = -50, s.fs = 30, s.gb = 20;
    return s;
}

reference::Sliders zoneSliders() {
    reference::Sliders s;
    s.lob = -60, s.medb = 40, s.hib = 70, s.hs = 50, s.ms = -40, s.ls = 30, s.ps = 10, s.ph = 10;
    return s;
}

reference::Sliders colourSliders() {
    reference::Sliders s;
    s.hue = 200, s.cs = 120;
    const double sens[6] = {40, -20, 30, -50, 60, -10};
    std::copy(sens, sens + 6, s.sens);
    s.film = true;
    return s;
}

reference::Sliders finishingSliders() {
    reference::Sliders s;
    s.vigStrength = -70, s.vigShape = 3.6, s.vigSize = 70, s.vcx = 0.3, s.vcy = 0.6;
    const double strength[4] = {50, 0, 30, 80}, size[4] = {20, 0, 0, 40};
    const double transition[4] = {30, 0, 0, 100};
    std::copy(strength, strength + 4, s.beStrength);
    std::copy(size, size + 4, s.beSize);
    std::copy(transition, transition + 4, s.beTransition);
    return s;
}

reference::Sliders roundVignette() {
    reference::Sliders s;
    s.vigStrength = 60, s.vigShape = 2, s.vigSize = 100;
    return s;
}

reference::Sliders brightness(double v) {
    reference::Sliders s;
    s.gb = v;
    return s;
}

// Two activated points and one switched off, with every value they carry.
void placePoints(Inputs& in) {
    reference::Point a{
        5, 4, 0.8, 3, {0.5, -0.2, -0.1}, {0.3, 0.4, 0.45, 0.5}, {0.4, 0.2, -0.1, 0.6}};
    reference::Point b{
        30, 18, 0.5, 1.5, {0.7, 0.1, 0.0}, {-0.2, -0.3, 0.6, -0.1}, {0.1, 0.5, 0.3, 0}};
    reference::Point off{18, 10, 2, 1, {0.2, 0, 0}, {1, 1, 0.5, 1}, {1, 1, 1, 1}};
    in.setPoint(0, a);
    in.setPoint(1, off, 0.0f);
    in.setPoint(2, b);
}

void setCurve(Filter& f) {
    f.setParameter(String("numPoints"), 3.0f);
    f.setParameter(String("point2"), 0.4f, 0.55f);
    f.setParameter(String("gamma"), 0.2f);
}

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

TEST(CentralCpuFilter, MatchesTheReferenceInEverySection) {
    const Case cases[] = {
        {"defaults", reference::Sliders()},
        {"brightness 100", brightness(100)},
        {"brightness -100", brightness(-100)},
        {"adaptive, amplification, structure, contrast", mainSliders()},
        {"negative adaptive brightness and contrast", negativeSliders()},
        {"tonal zones", zoneSliders()},
        {"colour filter, sensitivities and film curve", colourSliders(), true},
        {"vignette and burn edges", finishingSliders()},
        {"round vignette over the whole image", roundVignette()},
        {"control points", mainSliders(), false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Inputs in(37, 23, 5);
        if (c.points) {
            placePoints(in);
        }
        const float handleCount = c.points ? 3.0f : 0.0f;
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
    setUp(*filter->writeLock());
    const ImagePtr result = filter->readLock()->createResultImage(images);
    return toFlat<PfRGBA32F>(lumo::filtering::computeImage(result)).samples;
}

TEST(CentralCpuFilter, SectionsThatAreOffActWithTheirDefaults) {
    lumo::testkit::usePool(3);
    const Inputs in(37, 23, 7);
    const auto images = in.images();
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
                s.ab = m.ab, s.gc = m.gc, s.gs = m.gs, s.gb = 50, s.hue = 90, s.cs = 150;
                s.sens[2] = 80;
                setSliders(f, s);
                for (const char* name : {"mainControlsEnabled", "colorFilterSectionEnabled",
                                         "filmTypesSectionEnabled", "stylizingSectionEnabled"}) {
                    f.setParameter(String(name), off);
                }
            },
            images);
        EXPECT_EQ(result, neutral);
    }
    // Back on, the stored value acts again.
    const std::vector<float> on = convert(
        in,
        [](Filter& f) {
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
    cv::cvtColor(colours, grey, cv::COLOR_RGB2GRAY);
    double worst = 0.0;
    for (int y = 0; y < 23; ++y) {
        for (int x = 0; x < 37; ++x) {
            const size_t i = (size_t(y) * 37 + x) * 4;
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

TEST(CentralCpuFilter, ReadsTheColoursOfEveryInputFormatAlike) {
    lumo::testkit::usePool(2);
    const Inputs in(19, 11, 3);
    const auto setUp = [](Filter& f) { setSliders(f, mainSliders()); };
    const std::vector<float> floats = convert(in, setUp, in.images<PfRGB32F>());
    const auto near = [&](const std::vector<float>& other, double limit) {
        ASSERT_EQ(other.size(), floats.size());
        double worst = 0.0;
        for (size_t i = 0; i < floats.size(); ++i) {
            worst = std::max(worst, double(std::fabs(other[i] - floats[i])));
        }
        EXPECT_LT(worst, limit);
    };
    near(convert(in, setUp, in.images<lumo::imaging::PfRGBA32F>()), 1e-7);
    near(convert(in, setUp, in.images<lumo::imaging::PfRGBA16>()), 1e-3);
    // Eight bits move the colour by up to half a step, and the detail terms amplify that.
    near(convert(in, setUp, in.images<lumo::imaging::PfRGB8>()), 2e-2);
    near(convert(in, setUp, in.images<lumo::imaging::PfRGBA8>()), 2e-2);
}

TEST(CentralCpuFilter, UsesOnlyTheSourcesTheValuesNeed) {
    struct UseCase {
        const char* name;
        std::vector<std::pair<const char*, float>> values;
        // Control points and the handle parameter they carry (none: no points).
        const char* pointHas;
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
            const auto f = filter->writeLock();
            for (const auto& [name, value] : c.values) {
                f->setParameter(String(name), value);
            }
            if (c.pointHas) {
                const int64_t id = f->addHandle();
                f->setHandleParameter(id, String(c.pointHas), 0.3f);
                f->setParameter(String("handleCount"), 1.0f);
            }
        }
        const auto data = filter->readLock()->dataSnapshot();
        for (uint32_t i = 0; i < 10; ++i) {
            EXPECT_EQ(filter->readLock()->usesSource(data, {}, i), c.used[i]) << "source " << i;
        }
    }
    ::LogCapture log;
    const SharedFilter filter = Filter::makeSharedFilter(new CentralCpuFilter(false));
    EXPECT_FALSE(filter->readLock()->usesSource(filter->readLock()->dataSnapshot(), {}, 10));
    EXPECT_GE(log.count("false"), 1);
}

TEST(CentralCpuFilter, ReadsOnlyTheCountedRowsOfTheParameterImage) {
    lumo::testkit::usePool(2);
    Inputs in(21, 13, 9);
    placePoints(in);
    // A stale activated row past the count: it must not act.
    reference::Point stale{10, 6, 0.1, 1, {0.5, 0, 0}, {1, 1, 0.5, 1}, {1, 1, 1, 1}};
    Inputs withStale = in;
    withStale.setPoint(3, stale);
    const auto setUp = [](Filter& f) { f.setParameter(String("handleCount"), 3.0f); };
    EXPECT_EQ(convert(in, setUp, in.images()), convert(withStale, setUp, withStale.images()));
    // A count of 0, or the list switched off, gives the result without points.
    const std::vector<float> none = convert(
        in, [](Filter&) {}, in.images());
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

TEST(CentralCpuFilter, ANaNInTheParameterImageGivesNoNaN) {
    lumo::testkit::usePool(1);
    // A NaN brightness, colour feature or selective colourisation of a point.
    for (const auto& [pixel, channel] : {std::pair{0, 0}, std::pair{4, 1}, std::pair{1, 3}}) {
        Inputs in(9, 7, 2);
        placePoints(in);
        in.cp.at(pixel, 0, channel) = std::nanf("");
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
            f.setParameter(String("softContrast"), 40.0f);
        },
        images);
    ASSERT_EQ(result.size(), 4u);
    for (float v : result) {
        EXPECT_TRUE(v >= 0.0f && v <= 1.0f) << v;
    }
}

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
        lumo::filtering::FilterData data;
        declareCentralParameters(data);
        data.parameterInfo(String("vigShape"));
        const auto set = [&](const char* name, float v) {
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

TEST(CentralCpuFilter, AVignetteOfSizeZeroStaysFinite) {
    lumo::testkit::usePool(1);
    const Inputs in(15, 9, 6);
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
