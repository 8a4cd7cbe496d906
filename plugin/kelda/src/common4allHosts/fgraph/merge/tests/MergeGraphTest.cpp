/*
 * Checks the exposure merge at two levels. The graph tests build an ExposureCombineFilter and read
 * parameters back from its sub-filters, to see that sources, strength and shared settings reach
 * the right places; they render nothing. The merge tests use MergeRig, which feeds a lone
 * MergeFilter hand-made inputs simple enough for the expected pixel to be worked out by hand. Bad
 * stacks are refused at creation, bad indices and tables only when rendering.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <stdexcept>
#include <string>
#include <vector>

#include "plugin/kelda/src/common4allHosts/fgraph/KeldaFilteringUtils.h"
#include "plugin/kelda/src/common4allHosts/fgraph/merge/ExposureCombineFilter.h"
#include "plugin/kelda/src/common4allHosts/fgraph/merge/MergeFilter.h"
#include "plugin/kelda/src/common4allHosts/fgraph/merge/tests/MergeTestImages.h"

namespace {

using namespace kelda_merge_test;
using lumo::filtering::ImagePtr;
using lumo::filtering::SharedFilter;
using lumo::filtering::kit::toFlat;
using lumo::filtering::kit::toImage;
using lumo::kelda::ExposureCombineFilter;
using lumo::kelda::ExposureCombineParameters;
using lumo::kelda::ExposureCombineParametersPtr;
using String = lumo::filtering::FilterData::String;
namespace utils = lumo::kelda::KeldaFilteringUtils;

// With n at 0 the list of exposure values is empty, which is the stack both create functions must
// refuse.
ExposureCombineParametersPtr parameters(size_t n, float strength = 0.0f) {
    ExposureCombineParametersPtr p(new ExposureCombineParameters(
        Vec2i(kWidth, kHeight), Vec2i(kWidth / 2, kHeight / 2), std::vector<float>(n, 1.0f)));
    p->_antiGhostingStrength = strength;
    return p;
}

// Takes its own read lock on the filter given, so it serves the graph as well as any sub-filter.
float value(const SharedFilter& filter, const char* name) {
    return filter->readLock()->parameterValues(String(name))[0];
}

// All exposures come before all thumbnails, so with n exposures thumbnail i is source n + i.
// Callers pass images by position and depend on this.
TEST(ExposureCombineFilter, WiresTheExposuresAndThumbnailsInOrder) {
    const SharedFilter filter = ExposureCombineFilter::create(parameters(3));
    const auto reader = filter->readLock();
    const char* names[] = {"exposure0",          "exposure1",          "exposure2",
                           "exposureThumbnail0", "exposureThumbnail1", "exposureThumbnail2"};
    // Stops the test here if the count is off, since sourceName is then called for indices 0 to 5.
    ASSERT_EQ(reader->sourceCount(), 6u);
    for (uint32_t i = 0; i < 6; ++i) {
        EXPECT_EQ(reader->sourceName(i), String(names[i]));
    }
    const ExposureCombineFilter& graph = static_cast<const ExposureCombineFilter&>(*reader);
    // One table entry for each 16-bit level, 0 to 65535.
    EXPECT_EQ(value(graph.mergeFilter(), "responseLength"), 65536.0f);
    EXPECT_EQ(value(graph.antiGhostingMask(2), "responseLength"), 65536.0f);
    // Each mask has to know which exposure it serves; the graph shows the same number under a name
    // ending in the index.
    EXPECT_EQ(value(graph.antiGhostingMask(2), "exposureIndex"), 2.0f);
    EXPECT_EQ(reader->parameterValues(String("exposureIndex2"))[0], 2.0f);
    EXPECT_EQ(reader->parameterValues(String("debugFlag"))[0], 0.0f);
}

// The expected values lie on straight lines: threshold 1 - 0.81 * strength and radius 4 + 12 *
// strength. A strength of 0.5 gives 0.595 and 10.
TEST(ExposureCombineFilter, TheStrengthDrivesTheMasksAndNotTheMap) {
    const struct {
        float strength, threshold, radius;
    } cases[] = {{0.0f, 1.0f, 4.0f}, {0.5f, 0.595f, 10.0f}, {1.0f, 0.19f, 16.0f}};
    for (const auto& c : cases) {
        // The strength can arrive in the constructor's parameters or be set later. The second path
        // starts from 0.3, so masks that were not updated would show the wrong numbers.
        for (const bool atConstruction : {true, false}) {
            const SharedFilter filter =
                ExposureCombineFilter::create(parameters(3, atConstruction ? c.strength : 0.3f));
            if (!atConstruction) {
                filter->writeLock()->setParameter(String("antiGhostingStrength"), c.strength);
            }
            const ExposureCombineFilter& graph =
                static_cast<const ExposureCombineFilter&>(*filter->readLock());
            for (int a = 0; a < 3; ++a) {
                EXPECT_NEAR(value(graph.antiGhostingMask(a), "transferFuncThreshold"), c.threshold,
                            1e-6);
                EXPECT_EQ(value(graph.antiGhostingMask(a), "maskExpansionRadius"), c.radius);
            }
            // These limits are the same for every strength. They are 16-bit levels scaled to 0 to
            // 1, for example 62000 / 65535, about 0.946.
            const SharedFilter& map = graph.shadowsAndHighlightsFilter();
            EXPECT_FLOAT_EQ(value(map, "shadowsThreshold"), 200.0f / 65535.0f);
            EXPECT_FLOAT_EQ(value(map, "highlightsThreshold"), 62000.0f / 65535.0f);
            EXPECT_FLOAT_EQ(value(map, "referenceExposureUnderSaturationThreshold"),
                            100.0f / 65535.0f);
            EXPECT_EQ(value(map, "shadowsExpansionRadius"), 9.0f);
            EXPECT_EQ(value(map, "highlightsExpansionRadius"), 34.0f);
        }
    }
}

// One outer parameter can drive several sub-filters, as workingColorSpace does, and its name can
// differ inside: mergeWeightFuncOffsetYLeft is weightFuncOffsetYLeft in the merge filter.
TEST(ExposureCombineFilter, OuterParametersReachEverySubFilterThatSharesThem) {
    const SharedFilter filter = ExposureCombineFilter::create(parameters(3));
    {
        const auto w = filter->writeLock();
        w->setParameter(String("workingColorSpace"), 1.0f);
        w->setParameter(String("mergeWeightFuncOffsetYLeft"), 0.01f);
    }
    const ExposureCombineFilter& graph =
        static_cast<const ExposureCombineFilter&>(*filter->readLock());
    EXPECT_EQ(value(graph.mergeFilter(), "workingColorSpace"), 1.0f);
    EXPECT_EQ(value(graph.colourConversionFilter(), "workingColorSpace"), 1.0f);
    EXPECT_FLOAT_EQ(value(graph.mergeFilter(), "weightFuncOffsetYLeft"), 0.01f);
}

TEST(ExposureCombineFilter, RefusesAnEmptyStack) {
    EXPECT_THROW(ExposureCombineFilter::create(parameters(0)), std::invalid_argument);
    EXPECT_THROW(lumo::kelda::MergeFilter::create(parameters(0), true), std::invalid_argument);
}

// One merge filter of three exposures with a linear response, flat masks and no map.
struct MergeRig {
    SharedFilter filter = lumo::kelda::MergeFilter::create(parameters(3), true);
    std::vector<ImagePtr> inputs;
    std::vector<Rgb16> exposures;

    // The width is a parameter so that a test can supply a response table of the wrong size. The
    // order of the push_back calls is the filter's source order: exposures, masks, response,
    // weights, map.
    explicit MergeRig(int responseWidth = 65536) {
        for (int i = 0; i < 3; ++i) {
            // The samples are kept as well as the image, so tests can work out expected values
            // from them.
            exposures.push_back(exposure(i, false));
            inputs.push_back(toImage(exposures.back(), 64));
        }
        Flat<lumo::imaging::PfR32F> mask(8, 6);
        std::fill(mask.samples.begin(), mask.samples.end(), 1.0f);
        for (int i = 0; i < 3; ++i) {
            inputs.push_back(toImage(mask, 8));
        }
        Flat<lumo::imaging::PfR32F> response(responseWidth, 4);
        for (int x = 0; x < responseWidth; ++x) {
            for (int r = 0; r < 4; ++r) {
                // Row r rises r + 1 times as fast as row 0, so a result tells which curve was
                // used: full level gives 1, 2, 3 or 4.
                response.at(x, r, 0) = float(x) / 65535.0f * float(r + 1);
            }
        }
        inputs.push_back(toImage(response, responseWidth));
        Flat<lumo::imaging::PfR32F> weights(65536, 3);
        std::fill(weights.samples.begin(), weights.samples.end(), 1.0f);
        inputs.push_back(toImage(weights, 65536));
        inputs.push_back(toImage(Flat<lumo::imaging::PfRGBA32F>(8, 6), 8));
        const auto w = filter->writeLock();
        // Kept equal to the table's real width, also for the narrow table.
        w->setParameter(String("responseLength"), float(responseWidth));
        for (int i = 0; i < 3; ++i) {
            w->setParameter(utils::expEvParamName(uint64_t(i)), float(std::exp2(kEv[i])));
        }
    }
    void set(const char* name, float v) { filter->writeLock()->setParameter(String(name), v); }
    Flat<PfRGB32F> render() { return toFlat<PfRGB32F>(utils::computeFilterResult(filter, inputs)); }
};

TEST(MergeFilter, DisplayModesShowTheDisplayedExposure) {
    MergeRig rig;
    rig.set("displayedSourceIndex", 2);
    const int x = 100, y = 50;
    const uint16_t* v = &rig.exposures[2].at(x, y, 0);
    const struct {
        float mode;
        float expected[3];
    } cases[] = {
        // Raw levels; through curve 1 scaled to the middle exposure; mask; mask x weight;
        // through curves 1 to 3 scaled.
        {2, {v[0] / 65535.0f, v[1] / 65535.0f, v[2] / 65535.0f}},
        {3, {v[0] / 65535.0f / 4, v[1] / 65535.0f / 4, v[2] / 65535.0f / 4}},
        {4, {1, 1, 1}},
        {5, {1, 1, 1}},
        {6, {v[0] / 65535.0f / 4, 2 * v[1] / 65535.0f / 4, 3 * v[2] / 65535.0f / 4}},
        {7, {0, 0, 0}},
    };
    for (const auto& c : cases) {
        rig.set("displayMode", c.mode);
        const Flat<PfRGB32F> out = rig.render();
        for (int k = 0; k < 3; ++k) {
            EXPECT_NEAR(out.at(x, y, k), c.expected[k], 1e-6) << c.mode << " channel " << k;
        }
    }
    // A disabled displayed exposure shows black.
    rig.set("expEnabledParam2", 0);
    rig.set("displayMode", 2);
    EXPECT_EQ(rig.render().at(x, y, 0), 0.0f);
}

TEST(MergeFilter, RefusesWhatNamesNoExposureOrTable) {
    {
        // Table and responseLength agree on 256 here, and the render is still refused.
        MergeRig rig(256);
        EXPECT_ANY_THROW(rig.render());
    }
    // Each index is tried in a mode that uses it: the reference in mode 0, the displayed source in
    // mode 2. With three exposures, 3 is the first index out of range; for the mode itself it is
    // 8.
    const struct {
        const char* index;
        float mode;
    } cases[] = {{"referenceExposureIndex", 0}, {"displayedSourceIndex", 2}, {"displayMode", 8}};
    for (const auto& [index, mode] : cases) {
        MergeRig rig;
        rig.set("displayMode", mode);
        // The std::string makes this compare the text; two const char pointers would compare
        // addresses.
        rig.set(index, index == std::string("displayMode") ? 8.0f : 3.0f);
        EXPECT_ANY_THROW(rig.render()) << index;
    }
}

// A single value of 0 among the three is enough to make the whole image black, not just to drop
// that exposure.
TEST(MergeFilter, WritesBlackUntilTheExposureValuesArePositive) {
    MergeRig rig;
    rig.set("expEvParam1", 0);
    const Flat<PfRGB32F> out = rig.render();
    EXPECT_EQ(*std::max_element(out.samples.begin(), out.samples.end()), 0.0f);
}

// Disabling everything leaves no weights to merge with, so the reference, exposure 1 by default,
// is shown instead. The factor 4 can only come from the fourth response row: a level near 16384
// gives about 1.
TEST(MergeFilter, WithNoExposureEnabledShowsTheReference) {
    MergeRig rig;
    for (const char* name : {"expEnabledParam0", "expEnabledParam1", "expEnabledParam2"}) {
        rig.set(name, 0);
    }
    const Flat<PfRGB32F> out = rig.render();
    // Curve 4 (four times the level) of the middle exposure, whose factor is 1.
    const int x = 30, y = 40;
    EXPECT_NEAR(out.at(x, y, 1), 4.0f * rig.exposures[1].at(x, y, 1) / 65535.0f, 1e-5);
}

}  // namespace
