/*
 * Checks how blown-out and black pixels are found in an exposure stack, how the resulting map is
 * grown and cleaned, and where the anti-ghosting mask's threshold starts. The detection tests
 * build stacks of one-pixel images with pixels(), run them through detect() and compare the four
 * channels of the single result pixel. Those channels are, in order, shadow, highlight, reference
 * under-saturated and reference over-saturated. The postprocess test feeds such a map in directly,
 * without running the detection first.
 */
#include <gtest/gtest.h>

#include <vector>

#include "filters/testing/Samples.h"
#include "plugin/kelda/src/common4allHosts/fgraph/KeldaFilteringUtils.h"
#include "plugin/kelda/src/common4allHosts/fgraph/merge/AntiGhostingMaskFilter.h"
#include "plugin/kelda/src/common4allHosts/fgraph/merge/ShadowsAndHighlightsFilter.h"

namespace {

using lumo::filtering::ImagePtr;
using lumo::filtering::SharedFilter;
using lumo::filtering::kit::Flat;
using lumo::filtering::kit::toFlat;
using lumo::filtering::kit::toImage;
using lumo::imaging::PfR32F;
using lumo::imaging::PfRGB16;
using lumo::imaging::PfRGBA32F;
using lumo::kelda::ExposureCombineParameters;
using lumo::kelda::ExposureCombineParametersPtr;
using lumo::math::Vec2i;
using String = lumo::filtering::FilterData::String;
namespace utils = lumo::kelda::KeldaFilteringUtils;

// Both sizes are one pixel, to match the images pixels() makes, and all n exposures get the same
// value, so a detection result depends on position in the stack and on the samples.
ExposureCombineParametersPtr parameters(size_t n, bool antiGhosting) {
    ExposureCombineParametersPtr p(
        new ExposureCombineParameters(Vec2i(1, 1), Vec2i(1, 1), std::vector<float>(n, 1.0f)));
    p->_antiGhostingEnabled = antiGhosting;
    return p;
}

// One pixel per exposure: `bright` exposures white, `dark` ones black, the rest mid grey;
// the sample of channel 2 of exposure 0 is `blue0`.
std::vector<ImagePtr> pixels(size_t n, std::vector<size_t> bright, std::vector<size_t> dark,
                             uint16_t blue0 = 65535) {
    std::vector<ImagePtr> images;
    for (size_t i = 0; i < n; ++i) {
        Flat<PfRGB16> f(1, 1);
        uint16_t v = 30000;
        for (size_t b : bright) {
            v = b == i ? 65535 : v;
        }
        // Runs after the bright loop, so an exposure listed in both ends up black.
        for (size_t d : dark) {
            v = d == i ? 0 : v;
        }
        for (int k = 0; k < 3; ++k) {
            // blue0 takes effect only if exposure 0 is white; otherwise it is ignored.
            f.at(0, 0, k) = (i == 0 && k == 2 && v == 65535) ? blue0 : v;
        }
        images.push_back(toImage(f, 1));
    }
    return images;
}

// Returns the four map channels of the one pixel. The reference limits are fixed at 0.95 and 0.05,
// so only the limits for the ends of the stack vary between calls.
std::vector<float> detect(size_t n, bool antiGhosting, const std::vector<ImagePtr>& images,
                          float highlights = 0.95f, float shadows = 0.05f) {
    const SharedFilter filter = lumo::kelda::ShadowsAndHighlightsDetectionFilter::create(
        parameters(n, antiGhosting), false);
    {
        // The block releases the write lock before the result is computed below.
        const auto w = filter->writeLock();
        w->setParameter(String("highlightsThreshold"), highlights);
        w->setParameter(String("shadowsThreshold"), shadows);
        w->setParameter(String("referenceExposureOverSaturationThreshold"), 0.95f);
        w->setParameter(String("referenceExposureUnderSaturationThreshold"), 0.05f);
    }
    return toFlat<PfRGBA32F>(utils::computeFilterResult(filter, images)).samples;
}

// How many exposures count as an end grows with the stack. With 3, a white middle one is ignored;
// with 8, exposure 1 still counts as bright but 2 does not, and 6 counts as dark; with 12,
// exposures 2 and 9 lie at the ends while 3 and 8 do not. The 62258 case lowers one channel only,
// which shows that all three must pass the limit: 0.95 * 65535 is 62258.25.
TEST(ShadowsAndHighlightsDetection, LooksAtTheEndsOfTheStack) {
    const struct {
        size_t n;
        std::vector<size_t> bright, dark;
        uint16_t blue0;
        bool antiGhosting;
        std::vector<float> expected;
    } cases[] = {
        {3, {0}, {}, 65535, false, {0, 1, 0, 0}},
        // 62258 is not above the limit of 0.95.
        {3, {0}, {}, 62258, false, {0, 0, 0, 0}},
        {3, {1}, {}, 65535, false, {0, 0, 0, 0}},
        {8, {1}, {6}, 65535, false, {0, 1, 0, 0}},
        {8, {2}, {6}, 65535, false, {1, 0, 0, 0}},
        {12, {2}, {9}, 65535, false, {0, 1, 0, 0}},
        {12, {3}, {8}, 65535, false, {0, 0, 0, 0}},
        // Dark in the last and blown out in the first: a highlight only.
        {3, {0}, {2}, 65535, false, {0, 1, 0, 0}},
        // The reference (the middle exposure) over- and under-saturated, with anti-ghosting.
        {3, {1}, {}, 65535, true, {0, 0, 0, 1}},
        {3, {}, {1}, 65535, true, {0, 0, 1, 0}},
        {1, {0}, {}, 65535, true, {0, 1, 0, 1}},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(detect(c.n, c.antiGhosting, pixels(c.n, c.bright, c.dark, c.blue0)), c.expected)
            << c.n << " exposures";
    }
    // The default thresholds mark nothing.
    EXPECT_EQ(detect(3, false, pixels(3, {0, 1}, {2}), 1.0f, 0.0f),
              (std::vector<float>{0, 0, 0, 0}));
}

TEST(ShadowsAndHighlightsDetection, RefusesAReferenceThatNamesNoExposure) {
    const SharedFilter filter =
        lumo::kelda::ShadowsAndHighlightsDetectionFilter::create(parameters(3, true), false);
    // Valid indices for three exposures are 0 to 2. Setting 3 is accepted here; the error comes
    // when the result is computed.
    filter->writeLock()->setParameter(String("referenceExposureIndex"), 3.0f);
    EXPECT_ANY_THROW(utils::computeFilterResult(filter, pixels(3, {}, {})));
}

// A radius truncated to r >= 1 sets a square of 2r - 1 pixels a side: 1.5 gives 1 pixel, 2 gives 9
// and 3 gives 25. At 0.9 it truncates to 0 and even the original pixel goes.
TEST(ShadowsAndHighlightsPostprocess, GrowsTheHighlightsByTheTruncatedRadius) {
    Flat<PfRGBA32F> map(11, 11);
    map.at(5, 5, 1) = 1.0f;
    map.at(5, 5, 0) = 1.0f;
    const struct {
        float radius;
        int set;
    } cases[] = {{0.9f, 0}, {1.5f, 1}, {2.0f, 9}, {3.0f, 25}};
    for (const auto& c : cases) {
        const SharedFilter filter =
            lumo::kelda::ShadowsAndHighlightsPostprocessFilter::create(false);
        filter->writeLock()->setParameter(String("highlightsExpansionRadius"), c.radius);
        // Tiles of 4 pixels make the largest square, columns and rows 3 to 7, cross a tile border,
        // so growth has to carry over between tiles.
        const Flat<PfRGBA32F> out =
            toFlat<PfRGBA32F>(utils::computeFilterResult(filter, toImage(map, 4)));
        int highlights = 0, shadows = 0;
        for (int i = 0; i < 121; ++i) {
            // Samples are interleaved by four, so 4 * i + 1 is the highlight channel of pixel i.
            // Only fully set pixels count.
            highlights += out.samples[size_t(4 * i + 1)] >= 1.0f;
            shadows += out.samples[size_t(4 * i)] >= 1.0f;
        }
        EXPECT_EQ(highlights, c.set) << c.radius;
        // A lone shadow pixel is cleaned away.
        EXPECT_EQ(shadows, 0);
    }
}

TEST(AntiGhostingMaskFilter, StartsWithAHardThresholdAtItsDefault) {
    const SharedFilter mask =
        lumo::kelda::AntiGhostingMaskFilter::create(parameters(3, true), false);
    const auto w = mask->writeLock();
    // Only 0 fits the epsilon's range; the threshold starts at (1 - 0.19) / 2.
    EXPECT_FLOAT_EQ(w->parameterValues(String("transferFuncThreshold"))[0], 0.405f);
    // The info pointer is read while w still holds the lock.
    const auto* epsilon = w->parameterInfo(String("transferFuncEpsilon"));
    EXPECT_EQ(epsilon->minValue[0], 0.0f);
    EXPECT_EQ(epsilon->maxValue[0], 0.0f);
}

}  // namespace
