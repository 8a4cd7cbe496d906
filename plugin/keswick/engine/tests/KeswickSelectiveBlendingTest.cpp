// Selective blending: masks from colour ranges and control points, the blend through the
// mask and the two mask views.
#include <gtest/gtest.h>

#include "plugin/keswick/engine/ksw3ControlPoints.h"
#include "plugin/keswick/engine/ksw3SelectiveBlending.h"
#include "plugin/keswick/engine/tests/KeswickEngineTestSupport.h"

using namespace keswick;
using kswtest::get;
using kswtest::makeTile;
using kswtest::set;
using kswtest::workingTile;

namespace {

// Uses EXPECT because the ASSERT macros return without a value and so cannot be used in a function
// that returns a tile. The returned pointer owns the tile.
kswtest::TilePtr mask(lbRect r) {
    lbTile* t = nullptr;
    EXPECT_EQ(ksw3_createBlendingMask(&r, &t), LB_ERROR_NONE);
    return kswtest::TilePtr(t);
}

// Takes the colour first and the position last, with defaults, because colour ranges need no
// position. The initialiser must follow the field order of the struct, which is different. y is
// the luma, so the vertical position is called py.
ksw3_UISelectionPoint entry(float y, float cb, float cr, float opacity, int x = 0, int py = 0,
                            float size = 0) {
    return {x, py, size, opacity, y, cb, cr};
}

}  // namespace

TEST(KeswickSelectiveBlending, MasksFromRangesAndPoints) {
    // Comes before the table is fetched, since the expected weights below are read from that same
    // table.
    ksw3_lookup_assertInitialized();
    const float* table = ksw3_lookup_getDistanceTable();
    const lbRect rect = {0, 0, 5, 3};
    auto source = workingTile(rect, 0.6f, 0.4f, 0.5f);
    set<float>(source.get(), 4, 2, 0, 0.0f);  // black: the whole range from white
    set<float>(source.get(), 4, 2, 1, 0.0f);
    set<float>(source.get(), 4, 2, 2, 0.0f);

    ksw3_UIParams ui = {};
    ui.selectionType = ksw3_selectColourRanges;
    auto m = mask(rect);
    ASSERT_EQ(ksw3_initializeBlendingMaskMatrix(source.get(), &ui, m.get(), 0.3f), LB_ERROR_NONE);
    EXPECT_FLOAT_EQ(get<float>(m.get(), 2, 1), 0.6f);  // no entries: 2g

    ui.pointCount = 1;
    ui.points[0] = entry(0.6f, 0.4f, 0.5f, 0.25f);
    ASSERT_EQ(ksw3_initializeBlendingMaskMatrix(source.get(), &ui, m.get(), 0.5f), LB_ERROR_NONE);
    // The mask is a weighted mean. The background has weight 4550 and value 2g = 1, and the entry
    // has weight 870600 at zero colour distance and value 2 x 0.25 = 0.5. That gives 439850 /
    // 875150, about 0.503: a full colour match almost replaces the background.
    EXPECT_FLOAT_EQ(get<float>(m.get(), 0, 0), (9100.0f * 0.5f + 870600.0f * 0.5f) / 875150.0f);
    ui.points[0] = entry(1.0f, 1.0f, 1.0f, 0.25f);
    ASSERT_EQ(ksw3_initializeBlendingMaskMatrix(source.get(), &ui, m.get(), 0.5f), LB_ERROR_NONE);
    // The quotient is 1719.97, truncated to 1719 before the one is added.
    const float w = table[1720];  // 11796300 + 2 x 22281900 over 32768, plus one
    EXPECT_FLOAT_EQ(get<float>(m.get(), 4, 2), (4550.0f + w * 0.5f) / (4550.0f + w));

    // Control points: the spatial term; a point of size 1 reaches by colour alone.
    ksw3_UIParams points = {};
    points.selectionType = ksw3_selectControlPoints;
    points.pointCount = 2;
    // The opacities 0.5 and 0.0 become the values 1 and 0, so the result shows how much each point
    // contributes. The second point lies far outside the tile.
    points.points[0] = entry(0.6f, 0.4f, 0.5f, 0.5f, 4, 2, 0.0f);
    points.points[1] = entry(0.6f, 0.4f, 0.5f, 0.0f, 900, 900, 1.0f);
    ASSERT_EQ(ksw3_initializeBlendingMaskVelm(source.get(), 400, 300, &points, m.get(), 0.5f, 0.5f),
              LB_ERROR_NONE);
    // At (2, 1), the first point's position scaled by 0.5: weight 870600 for both.
    EXPECT_FLOAT_EQ(get<float>(m.get(), 2, 1),
                    (4550.0f + 870600.0f * 1.0f + 870600.0f * 0.0f) / (4550.0f + 2 * 870600.0f));
    // Pixel (0, 1) is two pixels left of the first point's scaled position, with the same colour.
    // Only the first point's weight goes through the spatial factor; the second keeps 870600
    // despite its distance.
    const float j = ksw3_spatialFactor(1.536e9f, 0.0f, 400, 300, 0.5);
    const float w0 = ksw3_lookup_weight(table, j * 2.0);
    EXPECT_FLOAT_EQ(get<float>(m.get(), 0, 1), (4550.0f + w0 * 1.0f) / (4550.0f + w0 + 870600.0f));

    // The matrix form takes colour ranges only, so control points are refused. The type is then
    // set back so that the negative count alone causes the next 513.
    ui.selectionType = ksw3_selectControlPoints;
    EXPECT_EQ(ksw3_initializeBlendingMaskMatrix(source.get(), &ui, m.get(), 0.5f), 513);
    ui.selectionType = ksw3_selectColourRanges;
    ui.pointCount = -1;
    EXPECT_EQ(ksw3_initializeBlendingMaskMatrix(source.get(), &ui, m.get(), 0.5f), 513);
    EXPECT_EQ(ksw3_initializeBlendingMaskVelm(source.get(), 1, 1, &ui, m.get(), 1, 0.5f), 513);
    auto bytes = makeTile(rect, LB_SAMPLE_UINT8, LB_CHANNELS_YCBCR);
    EXPECT_EQ(ksw3_initializeBlendingMaskVelm(bytes.get(), 1, 1, &points, m.get(), 1, 0.5f), 33);
}

TEST(KeswickSelectiveBlending, BlendAndViews) {
    const lbRect rect = {0, 0, 4, 1};
    auto plain = workingTile(rect, 0.5f, 0.5f, 0.5f);
    auto sharp = workingTile(rect, 0.8f, 0.3f, 0.6f);
    auto m = mask(rect);
    // The weight 3 lies above the normal range on purpose: it shows that the blend clips the
    // result and not the weight.
    const float weights[] = {0.0f, 1.0f, 0.5f, 3.0f};
    for (int x = 0; x < 4; ++x) {
        set<float>(m.get(), x, 0, 0, weights[x]);
    }
    auto out = workingTile(rect);
    ASSERT_EQ(ksw3_performBlending(plain.get(), sharp.get(), m.get(), out.get()), LB_ERROR_NONE);
    // Each value is plain + weight x (sharp - plain), clipped to 0..1. Weight 3 gives 0.5 + 3 x
    // 0.3 = 1.4, clipped to 1, for Y and 0.5 - 3 x 0.2 = -0.1, clipped to 0, for Cb. A weight
    // clipped to 1 would have given 0.8 and 0.3.
    const float expectedY[] = {0.5f, 0.8f, 0.65f, 1.0f}, expectedCb[] = {0.5f, 0.3f, 0.4f, 0.0f};
    for (int x = 0; x < 4; ++x) {
        EXPECT_FLOAT_EQ(get<float>(out.get(), x, 0, 0), expectedY[x]) << x;
        EXPECT_FLOAT_EQ(get<float>(out.get(), x, 0, 1), expectedCb[x]) << x;
    }
    // In place into the sharpened tile.
    ASSERT_EQ(ksw3_performBlending(plain.get(), sharp.get(), m.get(), sharp.get()), LB_ERROR_NONE);
    EXPECT_TRUE(kswtest::sameSamples(sharp.get(), out.get()));

    ASSERT_EQ(ksw3_showMask(m.get(), out.get()), LB_ERROR_NONE);
    // The view clips the weight 3 to 1 for display. The 0.5 in the last channel below is neutral
    // chroma, so the mask appears as grey.
    EXPECT_EQ(get<float>(out.get(), 3, 0, 0), 1.0f);
    EXPECT_EQ(get<float>(out.get(), 2, 0, 0), 0.5f);
    EXPECT_EQ(get<float>(out.get(), 2, 0, 2), 0.5f);
    // Source and destination are the same tile. At weight 1 the pixel becomes a red with Y 0.25,
    // Cb 0 and Cr 1, while weight 0 keeps the original luma.
    ASSERT_EQ(ksw3_showOverlay(plain.get(), m.get(), plain.get()), LB_ERROR_NONE);
    EXPECT_EQ(get<float>(plain.get(), 1, 0, 0), 0.25f);
    EXPECT_EQ(get<float>(plain.get(), 1, 0, 1), 0.0f);
    EXPECT_EQ(get<float>(plain.get(), 1, 0, 2), 1.0f);
    EXPECT_EQ(get<float>(plain.get(), 0, 0, 0), 0.5f);
    // A byte tile cannot take the float result. The fill of 9 shows that the refusal comes before
    // anything is written.
    auto bytes = makeTile(rect, LB_SAMPLE_UINT8, LB_CHANNELS_YCBCR, 1, 9);
    EXPECT_EQ(ksw3_performBlending(plain.get(), sharp.get(), m.get(), bytes.get()), 33);
    EXPECT_TRUE(kswtest::allBytes(bytes.get(), 9));
}
