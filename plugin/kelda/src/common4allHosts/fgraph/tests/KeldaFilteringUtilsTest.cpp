/*
 * Checks the helper functions around the filters: name building, exposure factors, sorting tiles
 * by exposure, copying curve tables out of tiles, and the decision whether inking is needed. Apart
 * from the last, which reads parameters from a small filter defined here, the helpers work on
 * plain values or a single hand-made tile. Refused input matters as much as results.
 */
#include <gtest/gtest.h>

#include <vector>

#include "filters/testing/Samples.h"
#include "lbase/lbTile.h"
#include "plugin/kelda/src/common4allHosts/fgraph/KeldaFilteringUtils.h"

namespace {

using lumo::filtering::kit::Flat;
using lumo::filtering::kit::toImage;
using lumo::imaging::PfR32F;
using String = lumo::filtering::FilterData::String;
namespace utils = lumo::kelda::KeldaFilteringUtils;

TEST(KeldaFilteringUtils, NamesAndFactors) {
    EXPECT_EQ(utils::exposureSourceName(0), String("exposure0"));
    EXPECT_EQ(utils::expEnabledParamName(10), String("expEnabledParam10"));
    EXPECT_EQ(utils::exposureThumbnailSourceName(3), String("exposureThumbnail3"));
    EXPECT_EQ(utils::maskSourceName(12), String("mask12"));
    EXPECT_FLOAT_EQ(utils::evToFactor(-2.0f), 0.25f);
    EXPECT_EQ(utils::evToFactor(0.0f), 1.0f);
    EXPECT_TRUE(utils::isListedFilterName(String("ControlPointMasksFilterGPU")));
    EXPECT_FALSE(utils::isListedFilterName(String("CrossScaleFilter")));
    EXPECT_FALSE(utils::filterCachesTiles(String("CrossScaleFilterCPU")));
}

TEST(KeldaFilteringUtils, SortsByValueKeepingTiesInOrder) {
    lbTile tiles[4];
    std::vector<lbTile*> in = {&tiles[0], &tiles[1], &tiles[2], &tiles[3]};
    std::vector<lbTile*> out;
    // Exposure -2 moves to the front, and the two tiles at 0 keep their order. The second call has
    // one exposure for four tiles; it has to clear the four pointers already in the output, not
    // leave the old order there.
    utils::sortExposureTilesByEv(in, {0.0f, -2.0f, 0.0f, 2.0f}, out);
    EXPECT_EQ(out, (std::vector<lbTile*>{&tiles[1], &tiles[0], &tiles[2], &tiles[3]}));
    utils::sortExposureTilesByEv(in, {0.0f}, out);
    EXPECT_TRUE(out.empty());
}

// One tile of a float image as the grid a task receives.
lumo::imaging::TileArray grid(const Flat<PfR32F>& flat) {
    lumo::imaging::TileArray tiles(1, 1);
    // A tile as large as the longer side holds the whole image, so one entry is enough. The image
    // is a temporary that ends with this statement, and only its tile is kept.
    tiles(0, 0) = toImage(flat, std::max(flat.width, flat.height))->getTile(0, 0, false);
    return tiles;
}

TEST(KeldaFilteringUtils, ReadsCurvesAndWeightsOnlyWhereTheyFit) {
    Flat<PfR32F> rows(3, 4);
    for (int y = 0; y < 4; ++y) {
        for (int x = 0; x < 3; ++x) {
            // Each value tells where it came from: 12 is row 1, sample 2, and 30 is row 3, sample
            // 0. The checks below thus show that row 1 fills green and row 3 luminance.
            rows.at(x, y, 0) = float(10 * y + x);
        }
    }
    lumo::kelda::hdrResponseCurves* curves = nullptr;
    ASSERT_EQ(lumo::kelda::hdrResponseCurvesCreate(&curves, 3), 0);
    utils::readResponseFromTile(grid(rows), lumo::math::Vec2i(0, 0), curves);
    EXPECT_EQ(curves->green[2], 12.0f);
    EXPECT_EQ(curves->lum[0], 30.0f);
    // Wider than the curves, or not four rows: refused.
    EXPECT_ANY_THROW(utils::readResponseFromTile(grid(Flat<PfR32F>(4, 4)), {0, 0}, curves));
    EXPECT_ANY_THROW(utils::readResponseFromTile(grid(Flat<PfR32F>(3, 3)), {0, 0}, curves));
    lumo::kelda::hdrResponseCurvesDestroy(curves);

    lumo::kelda::hdrWeightCurveSet* weights = nullptr;
    ASSERT_EQ(lumo::kelda::hdrWeightCurveSetCreate(&weights, 4, 3), 0);
    // The set has 4 curves of 3 samples, which the tile fills exactly at position (0, 0). Moving
    // it by one row or one sample, as below, makes it overrun.
    utils::readWeightsFromTile(grid(rows), {0, 0}, weights);
    EXPECT_EQ(weights->curves[3]->values[1], 31.0f);
    // A tile reaching beyond the set's rows or samples: refused.
    EXPECT_ANY_THROW(utils::readWeightsFromTile(grid(rows), {0, 1}, weights));
    EXPECT_ANY_THROW(utils::readWeightsFromTile(grid(rows), {1, 0}, weights));
    lumo::kelda::hdrWeightCurveSetDestroy(weights);
}

}  // namespace

namespace {

// The parameters the inking decision reads, on a filter with control points.
class InkingFilter : public lumo::filtering::Filter {
public:
    // Without handles the two per-point parameters are not even declared, which is a different
    // case from having them at zero. The range of inking goes below zero because the table tests
    // -1.
    explicit InkingFilter(bool handles) : Filter(64, false) {
        const float zero = 0, two = 2, lo = -10, hi = 10;
        addParameter(String("disableAllControlPoints"), 1, &zero, &zero, &two);
        addParameter(String("globalInking"), 1, &zero, &zero, &two);
        if (handles) {
            addHandleParameter(String("activated"), 1, &zero, &zero, &two);
            addHandleParameter(String("inking"), 1, &zero, &lo, &hi);
        }
    }
    lumo::filtering::ImagePtr createResultImage(
        const std::vector<lumo::filtering::ImagePtr>&) override {
        return lumo::filtering::ImagePtr();
    }
};

TEST(KeldaFilteringUtils, InkingFollowsTheGlobalModeAndTheActiveControlPoints) {
    // Global mode 2 asks for inking even with control points disabled, but not on a filter that
    // lacks the per-point parameters. Mode 1 turns it off despite an active point. At 0 or 0.5 the
    // point decides: it has to be fully activated, as 0.9999 is not enough, and an inking of 1 or
    // -1 counts while 0.5 does not.
    const struct {
        float disableAll, global, activated, inking;
        bool handles, expected;
    } cases[] = {
        {1, 2, 0, 0, true, true},     {1, 0, 1, 1, true, false},       {0, 1, 1, 1, true, false},
        {0, 2, 0, 0, true, true},     {0, 0, 1, 1, true, true},        {0, 0.5f, 1, -1, true, true},
        {0, 0, 1, 0.5f, true, false}, {0, 0, 0.9999f, 1, true, false}, {0, 2, 0, 0, false, false},
    };
    for (const auto& c : cases) {
        // A new filter for each case, so that it holds at most the one control point added below.
        InkingFilter filter(c.handles);
        filter.setParameter(String("disableAllControlPoints"), c.disableAll);
        filter.setParameter(String("globalInking"), c.global);
        if (c.handles) {
            const int64_t id = filter.addHandle();
            filter.setHandleParameter(id, String("activated"), c.activated);
            filter.setHandleParameter(id, String("inking"), c.inking);
        }
        EXPECT_EQ(utils::inkingRequired(filter), c.expected)
            << c.disableAll << " " << c.global << " " << c.activated << " " << c.inking;
    }
}

}  // namespace
