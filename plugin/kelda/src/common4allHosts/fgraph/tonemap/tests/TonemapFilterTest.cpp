/*
 * Checks the complete tone mapping filter from the outside, first by its declared interface and
 * then by the pixels it makes. The first test builds the filter with and without the downscaled
 * blur and holds its inputs, parameters and handle parameters against fixed names and the table
 * below, where position counts as much as value. The second fills a scene with one level, runs it
 * through ToneMapRun and measures how far the result strays from a single neutral grey. The tests
 * share no state, and the table serves the first one alone.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <tuple>

#include "common/libs/stdlib/testing/LogCapture.h"
#include "plugin/kelda/src/common4allHosts/fgraph/tonemap/TonemapFilter.h"
#include "plugin/kelda/src/common4allHosts/fgraph/tonemap/tests/ToneMapFixtures.h"
#include "plugin/kelda/src/common4allHosts/fgraph/tonemap/tests/ToneMapScene.h"

namespace {

using lumo::filtering::SharedFilter;
using String = lumo::filtering::FilterData::String;
using namespace lumo::kelda;
using namespace lumo::kelda::tonemap::testing;

// Name, default, minimum, maximum and whether discrete, in parameter order.
using Row = std::tuple<const char*, float, float, float, bool>;
// Rows are matched by index against parameterName(i), so a parameter inserted in the middle shifts
// the rows after it. The 62 in the test is the length of this table and has to change with it.
const Row kParameters[] = {{"blurRadiusParam", 0.5f, 0, 1, false},
                           {"weightReflum", 0.25f, 0, 1, false},
                           {"lscRadiusParam", 0.5f, 0, 1, false},
                           {"lscTileChunkDim", 2, 1, 1024, true},
                           {"lscHistToTransferFunctionMode", 1, 0, 1, true},
                           {"structureRadiusParam", 0.07f, 0, 1, false},
                           {"structureTileChunkDim", 1, 1, 1024, true},
                           {"structureHistToTransferFunctionMode", 1, 0, 1, true},
                           {"sinterRadiusParam", 0.9f, 0, 1, false},
                           {"sinterTileChunkDim", 2, 1, 1024, true},
                           {"sinterStrength", 1, 0, 1, false},
                           {"lemmingsParam", 0.4f, 0, 1, false},
                           {"ulfCrossScaleIterations", 0.6f, 0, 1, false},
                           {"ulfCrossScaleStrength", 1, 0, 1, false},
                           {"ulfGradientLengthThreshold", 0.07f, 0, 1, false},
                           {"strength", 0.5f, 0, 1, false},
                           {"strengthModifierDark", 0.5f, 0, 1, false},
                           {"strengthModifierBright", 0.5f, 0, 1, false},
                           {"surreal", 0, 0, 1, false},
                           {"bawLowerPercentile", 0.03f, 0, 1, false},
                           {"bawUpperPercentile", 0.5f, 0, 1, false},
                           {"strengthForPerceivedBrightnessCorr", 0.5f, 0, 1, false},
                           {"debug", 0.5f, 0, 1, false},
                           {"ulfInfluence", 0.67f, 0, 1, false},
                           {"showPureHDR", 0, 0, 2, true},
                           {"ec", 0.5f, 0, 1, false},
                           {"contrast", 0.5f, 0, 1, false},
                           {"saturation", 0.5f, 0, 1, false},
                           {"satModifier", 0.5f, 0, 1, false},
                           {"blackPoint", 0.25f, 0, 1, false},
                           {"whitePoint", 0.35f, 0, 1, false},
                           {"blacks", 0.5f, 0, 1, false},
                           {"whites", 0.5f, 0, 1, false},
                           {"temperature", 0.5f, 0, 1, false},
                           {"tint", 0.5f, 0, 1, false},
                           {"structureStrength", 0.5f, 0, 1, false},
                           {"showClippedShadows", 0, 0, 1, false},
                           {"showClippedHighlights", 0, 0, 1, false},
                           {"crossScaleA", 0, 0, 1, false},
                           {"crossScaleB", 0, 0, 1, false},
                           {"crossScaleC", 0, 0, 1, false},
                           {"crossScaleD", 0, 0, 1, false},
                           {"crossScaleSelector", 1, 0, 1, false},
                           {"crossScaleE", 0.5f, 0, 1, false},
                           {"crossScaleF", 0.2f, 0, 1, false},
                           {"crossScaleG", 0.58f, 0, 1, false},
                           {"crossScaleH", 0.28f, 0, 1, false},
                           {"crossScaleI", 0.6f, 0, 1, false},
                           {"crossScaleJ", 0.5f, 0, 1, false},
                           {"crossScaleStrength", 0.5f, 0, 1, false},
                           {"gndRotation", 0.5f, 0, 1, false},
                           {"gndBlend", 0.5f, 0, 1, false},
                           {"gndVerticalShift", 0.5f, 0, 1, false},
                           {"gndAlpha0", 0.5f, 0, 1, false},
                           {"gndAlpha1", 0.5f, 0, 1, false},
                           {"gndActive", 1, 0, 1, false},
                           {"cpGlobalStrength", 0.5f, 0, 1, false},
                           {"cpDistanceStrength", 0.5f, 0, 1, false},
                           {"cpLumStrength", 0.5f, 0, 1, false},
                           {"cpChromaStrength", 0.5f, 0, 1, false},
                           {"disableAllControlPoints", 0, 0, 1, true},
                           {"globalInking", 0, 0, 2, true}};

TEST(TonemapFilter, ExposesTheStagesParametersUnderItsOwnNames) {
    // Both variants are held against the same table, so the choice of blur may not change a name,
    // an order or a range.
    for (const bool downscaledBlur : {true, false}) {
        SCOPED_TRACE(downscaledBlur);
        ::LogCapture log;
        // The log capture has to exist before this call: a mapping without a target shows up as a
        // logged assertion during creation, not as a return value the test could look at.
        const SharedFilter f = TonemapFilter::create(
            lumo::filtering::kit::toImage(GraphInputs().hdr, 64), downscaledBlur);
        // Every mapping and connection found its target.
        EXPECT_EQ(log.count("assertion failed"), 0);
        // The lock object lives until the end of the loop pass, so the queries below run under one
        // lock.
        const auto t = f->writeLock();
        const char* const inputs[] = {"inputImage",     "histdataimg",
                                      "miidataimg",     "downscaledlumimage",
                                      "luminanceImage", "downscaledlumimageforulf"};
        // Asserted, not just expected, so that the loop never asks for an input past the end.
        ASSERT_EQ(t->sourceCount(), 6u);
        for (uint32_t i = 0; i < 6; ++i) {
            EXPECT_EQ(t->sourceName(i), String(inputs[i]));
        }
        ASSERT_EQ(t->parameterCount(), 62);
        for (int i = 0; i < 62; ++i) {
            const auto& [name, value, minimum, maximum, discrete] = kParameters[i];
            // A wrong name ends the test here, before parameterInfo is asked for a name the filter
            // may not have and its result is dereferenced.
            ASSERT_EQ(t->parameterName(i), String(name)) << i;
            const auto* info = t->parameterInfo(String(name));
            EXPECT_FLOAT_EQ(info->defaultValue[0], value) << name;
            EXPECT_FLOAT_EQ(info->minValue[0], minimum) << name;
            EXPECT_FLOAT_EQ(info->maxValue[0], maximum) << name;
            EXPECT_EQ(info->discrete, discrete) << name;
        }
        EXPECT_FALSE(t->hasParameter(String("crossScaleOriginalWidth")));
        // Handle parameters are counted apart from the 62 above. The first and last names fix
        // where their list begins and ends.
        ASSERT_EQ(t->handleParameterCount(), 14);
        EXPECT_EQ(t->handleParameterName(0), String("center"));
        EXPECT_EQ(t->handleParameterName(13), String("dramaStrength"));
        EXPECT_EQ(t->maxHandleCount(), 64u);
    }
}

// Flat pictures, dim, mid and very bright: every stage meets a luminance without spread. (The
// product refuses pictures whose shorter side is below 128 pixels before they get here.)
TEST(TonemapFilter, ConstantImagesGiveOneGrey) {
    struct Case {
        int w, h;
        float level;
    };
    // The levels lie more than ten powers of ten apart, from 1e-6 to 5e4, and none is zero. The
    // last case also has another width, which is why the trace prints the size.
    for (const Case& c : {Case{160, 128, 0.3f}, Case{160, 128, 1e-6f}, Case{130, 128, 5e4f}}) {
        SCOPED_TRACE(::testing::Message() << c.w << " x " << c.h << " at " << c.level);
        ToneMapScene scene(c.w, c.h, 3);
        // Whatever the scene was built with is overwritten. This has to come before ToneMapRun,
        // which is constructed from the scene.
        std::fill(scene.rgb.samples.begin(), scene.rgb.samples.end(), c.level);
        const ToneMapRun run(scene);
        const auto out = run.result(16);
        // Three samples per pixel: 160 x 128 gives 61440. The assertion also protects the checks
        // below, because an empty result would leave low at 65535 and high at 0 and so pass both
        // limits.
        ASSERT_EQ(out.samples.size(), size_t(c.w * c.h * 3));
        // One neutral grey everywhere, but for a level of rounding in the stages' borders.
        int low = 65535, high = 0, cast = 0;
        for (size_t i = 0; i < out.samples.size(); i += 3) {
            // The braces pick the initializer list overload of minmax, which returns values. The
            // overload for two arguments returns references, which would be unsuitable for
            // temporaries.
            const auto [lo, hi] =
                std::minmax({out.samples[i], out.samples[i + 1], out.samples[i + 2]});
            low = std::min<int>(low, lo);
            high = std::max<int>(high, hi);
            // low and high run over the whole picture, while cast is the widest gap between the
            // channels of one pixel. Pixels (100, 101, 100) and (102, 102, 102) pass with a spread
            // of 2 and a cast of 1; a pixel (100, 102, 100) has the same spread but fails on its
            // cast of 2.
            cast = std::max(cast, int(hi) - int(lo));
        }
        EXPECT_LE(high - low, 2);
        EXPECT_LE(cast, 1);
    }
}

}  // namespace
