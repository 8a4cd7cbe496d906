// The automatic feature choice: block accumulation, unfilled blocks, the feature-count
// limit and the rejection rules.
#include <gtest/gtest.h>

#include <random>

#include "TestTiles.h"
#include "plugin/rinmoor/engine/rinmoor2_autoChoose.h"
#include "plugin/rinmoor/engine/rinmoor2_featureCandidates.h"

using namespace rinmoor_test;

namespace {

// Exercises the automatic choice from accumulated blocks to the finished feature set. One helper
// runs the usual order of calls: initialise for the whole image, add the tiles, choose, clean up.
// Most tests fill an image with a known pattern and check where features land, while others look
// into the accumulated block data or call the scoring and merging steps directly. Unusable blocks
// and candidates are recognised by a huge score of 1e38.
rinmoor2_FeatureSet choose(const lbTile* image, const std::vector<lbRect>& tiles) {
    rinmoor2_AutoChooseFeatureSetData data;
    EXPECT_EQ(rinmoor2_initializeAutoChooseFeatureSetData(&image->rect, &data), 0);
    for (const lbRect& r : tiles) {
        lbTile part;
        // The tile is otherwise uninitialised here, so this member gets a defined value before the
        // cutout call receives the tile.
        part.releaseMemory = nullptr;
        lbGetTileCutout(image, &r, &part);
        EXPECT_EQ(rinmoor2_addToAutoChooseFeatureSetData(&part, &data), 0);
    }
    rinmoor2_FeatureSet features{};
    // An impossible count shows that the choice itself sets the number, even when it finds
    // nothing.
    features.count = -5;
    EXPECT_EQ(rinmoor2_autoChooseFeatureSet(&data, &features), 0);
    EXPECT_EQ(rinmoor2_cleanupAutoChooseFeatureSetData(&data), 0);
    return features;
}

// Rectangles that only touch along an edge do not count as overlapping, since their intersection
// has no area.
bool overlaps(const lbRect& a, const lbRect& b) {
    lbRect r;
    lbIntersect2(&a, &b, &r);
    return r.width > 0 && r.height > 0;
}

}  // namespace

// A single feature is expected although the grey is perfect everywhere, and it has the 128 width,
// not a smaller one.
TEST(AutoChoose, UniformGreyGivesOneFeature) {
    TilePtr image = makeTile({0, 0, 160, 160});
    fill(image.get(), [](int, int, int) { return 0.5f; });
    rinmoor2_FeatureSet features = choose(image.get(), {image->rect});
    ASSERT_EQ(features.count, 1);
    EXPECT_EQ(features.rects[0].width, 128);
}

TEST(AutoChoose, DarkAndBrightWindowsAreNeverTaken) {
    for (float luminance : {0.01f, 0.995f}) {
        TilePtr image = makeTile({0, 0, 128, 64});
        // Chroma stays neutral and nothing varies, so the luminance level is the only possible
        // ground for rejection.
        fill(image.get(), [&](int c, int, int) { return c ? 0.5f : luminance; });
        EXPECT_EQ(choose(image.get(), {image->rect}).count, 0) << luminance;
    }
}

TEST(AutoChoose, FeaturesAreFlatDisjointAndInside) {
    // The origin away from (0, 0) reveals any mix-up between image coordinates and positions
    // relative to the tile.
    TilePtr image = makeTile({16, 8, 256, 192});
    // The seed fixes the generator, but the standard leaves the algorithm of normal_distribution
    // open, so the noise may differ between libraries. The checks below therefore use bounds and
    // not exact positions.
    std::mt19937 random(3);
    std::normal_distribution<float> noise(0.0f, 0.01f);
    fill(image.get(), [&](int c, int x, int y) {
        // Patches of 64 pixels take the luminances 0.2, 0.4, 0.6 and 0.8, which offers flat areas
        // of different brightness.
        float base = c == 0 ? 0.2f + 0.6f * ((x / 64 + y / 64) % 4) / 3.0f : 0.5f;
        // The ripple covers columns 151 to 199 with an amplitude of 0.2, far above the noise of
        // 0.01.
        bool textured = x > 150 && x < 200;
        return base + noise(random) + (textured ? 0.2f * std::sin(x * 1.3f) : 0.0f);
    });
    rinmoor2_FeatureSet features = choose(image.get(), {image->rect});
    ASSERT_GE(features.count, 2);
    for (int i = 0; i < features.count; ++i) {
        const lbRect& r = features.rects[i];
        lbRect inside;
        // If clipping to the image leaves the size unchanged, the feature lies wholly inside.
        lbIntersect2(&r, &image->rect, &inside);
        EXPECT_EQ(inside.width, r.width);
        EXPECT_EQ(inside.height, r.height);
        EXPECT_TRUE(r.x + r.width <= 150 || r.x >= 200) << r.x;  // not on the texture
        // Comparing with the earlier features only is enough to cover each pair once.
        for (int j = 0; j < i; ++j) {
            EXPECT_FALSE(overlaps(r, features.rects[j]));
        }
    }
}

TEST(AutoChoose, BlocksThatNoTileCoveredNeverWin) {
    // Tiles of 36 pixels leave the blocks across the seams at 36 and 108 unfilled
    // (pixels 32 to 39 and 104 to 111); no feature may reach into them.
    TilePtr image = makeTile({0, 0, 144, 144});
    std::mt19937 random(8);
    std::normal_distribution<float> noise(0.0f, 0.02f);
    fill(image.get(), [&](int c, int x, int y) {
        return 0.3f + 0.1f * c + 0.2f * ((x / 48 + y / 48) % 3) + noise(random);
    });
    std::vector<lbRect> tiles;
    for (int y = 0; y < 144; y += 36) {
        for (int x = 0; x < 144; x += 36) {
            tiles.push_back({x, y, 36, 36});
        }
    }
    rinmoor2_AutoChooseFeatureSetData data;
    ASSERT_EQ(rinmoor2_initializeAutoChooseFeatureSetData(&image->rect, &data), 0);
    for (const lbRect& r : tiles) {
        lbTile part;
        part.releaseMemory = nullptr;
        lbGetTileCutout(image.get(), &r, &part);
        ASSERT_EQ(rinmoor2_addToAutoChooseFeatureSetData(&part, &data), 0);
    }
    // Blocks are 8 pixels wide, so the seam at 36 cuts block 4 (pixels 32 to 39) and neither tile
    // holds it whole; it keeps 1e38. Block 3 ends at pixel 31 and is filled. The seam at 72 falls
    // on a block edge and does no harm.
    EXPECT_EQ(at(data.deviation, 0, 4, 0), 1e38f);
    EXPECT_LT(at(data.deviation, 0, 3, 0), 0.1f);
    lbTile *means, *squares, *deviation;
    // The 144 pixels make 18 blocks a side. A window here spans four blocks, so the one at
    // position 1 covers blocks 1 to 4 and takes over the 1e38 of block 4.
    ASSERT_EQ(rinmoor2_createResolution(18, 18, data.means, data.squares, data.deviation, 1, 4,
                                        &means, &squares, &deviation),
              0);
    EXPECT_LT(at(deviation, 0, 0, 0), 0.1f);   // blocks 0 to 3
    EXPECT_EQ(at(deviation, 0, 1, 0), 1e38f);  // reaches block 4
    // The three tiles were created by the call above and belong to the test, apart from the
    // accumulated data.
    lbDestroyTile(means);
    lbDestroyTile(squares);
    lbDestroyTile(deviation);
    rinmoor2_cleanupAutoChooseFeatureSetData(&data);

    // The helper accumulates afresh from the same tiles, so this checks the whole chain and not
    // the data inspected above.
    rinmoor2_FeatureSet features = choose(image.get(), tiles);
    ASSERT_GE(features.count, 1);
    for (int i = 0; i < features.count; ++i) {
        for (int seam : {32, 104}) {
            // The strips are the unfilled blocks, once as columns and once as rows over the full
            // image.
            EXPECT_FALSE(overlaps(features.rects[i], {seam, 0, 8, 144}));
            EXPECT_FALSE(overlaps(features.rects[i], {0, seam, 144, 8}));
        }
    }
}

TEST(AutoChoose, SmallImagesAndWrongTiles) {
    // At 24 pixels the image is narrower than the 32-pixel window. The helper still expects
    // success from the calls: no room for a feature is a valid result, not an error.
    TilePtr small = makeTile({0, 0, 24, 100});
    fill(small.get(), [](int, int, int) { return 0.5f; });
    EXPECT_EQ(choose(small.get(), {small->rect}).count, 0);
    rinmoor2_AutoChooseFeatureSetData data;
    const lbRect rect{0, 0, 64, 64};
    ASSERT_EQ(rinmoor2_initializeAutoChooseFeatureSetData(&rect, &data), 0);
    TilePtr rgb = makeTile(rect, LB_SAMPLE_FLOAT32, LB_CHANNELS_RGB);
    TilePtr bytes = makeTile(rect, LB_SAMPLE_UINT8);
    // A wrong channel layout answers 34 and a wrong sample type 33. Cleaning up must still work
    // after both refusals.
    EXPECT_EQ(rinmoor2_addToAutoChooseFeatureSetData(rgb.get(), &data), 34);
    EXPECT_EQ(rinmoor2_addToAutoChooseFeatureSetData(bytes.get(), &data), 33);
    EXPECT_EQ(rinmoor2_cleanupAutoChooseFeatureSetData(&data), 0);
}

TEST(AutoChoose, RectScoreAndMergePreferLargerWindows) {
    // The score is weighted by a factor that falls as the window grows. The three expected factors
    // fit 2 - area / 2048, held at no less than 1: 32 by 32 gives 2 - 0.5 = 1.5, 16 by 16 gives 2
    // - 0.125 = 1.875, and 128 by 128 reaches the floor of 1.
    FeatureCandidate c{0, 0, 32, 32, 0.01f, 0, 0, 0, -1};
    EXPECT_DOUBLE_EQ(rectscore(&c), 0.01f * 1.5);
    c.width = c.height = 128;
    EXPECT_DOUBLE_EQ(rectscore(&c), 0.01f * 1.0);
    c.width = c.height = 16;
    EXPECT_DOUBLE_EQ(rectscore(&c), 0.01f * 1.875);
    c.score = 1e38f;
    // An unusable score maps to a fixed value of its own instead of being multiplied by the
    // factor.
    EXPECT_EQ(rectscore(&c), 1e308);

    // The three levels lie one after another in a single vector, so level * RINMOOR2_CELLS + cell
    // addresses one cell at one window size: 32, 64 or 128.
    std::vector<FeatureCandidate> lists(3 * RINMOOR2_CELLS);
    for (int level = 0; level < 3; ++level) {
        int size = 32 << level;
        presort(nullptr, nullptr, &lists[level * RINMOOR2_CELLS], size, size);
    }
    // Equal window scores in cell 5 for the 64 and 128 windows.
    lists[RINMOOR2_CELLS + 5].score = 0.013f;
    // Both entries sit in the same cell, so they compete and only one may survive the merge. The
    // raw score of the larger window is 1.3 times higher, yet it is expected to win.
    lists[2 * RINMOOR2_CELLS + 5].score = 0.013f * 1.3f;
    FeatureCandidate* perCell[3] = {&lists[0], &lists[RINMOOR2_CELLS], &lists[2 * RINMOOR2_CELLS]};
    const lbTile* means[3] = {nullptr, nullptr, nullptr};
    std::vector<FeatureCandidate> merged(FEATURE_MERGED);
    mergesort(perCell, means, merged.data());
    EXPECT_EQ(getCandidateCount(merged.data()), 1);
    EXPECT_EQ(merged[0].width, 128);
    EXPECT_EQ(upperBound4FeatureCount(nullptr), 4);
}
