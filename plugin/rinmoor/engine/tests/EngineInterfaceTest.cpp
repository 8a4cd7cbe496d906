// Level counts, required rectangles, colour cells, lookup tables and the closest-colour
// tile.
#include <gtest/gtest.h>

#include <thread>
#include <vector>

#include "TestTiles.h"
#include "plugin/rinmoor/engine/rinmoor2_engine.h"

using namespace rinmoor_test;

TEST(EngineInterface, ResolutionCountFollowsScale) {
    struct Case {
        float scale;
        int levels;
    };
    // Each halving of the scale costs one level, and the exact power of two already belongs to the
    // lower count: 0.51 still has 5 levels, 0.5 has 4. From 0.03125 down the count stays 0.
    const Case cases[] = {{1.0f, 5},   {0.51f, 5},   {0.5f, 4},     {0.3f, 4},  {0.25f, 3},
                          {0.125f, 2}, {0.0625f, 1}, {0.03125f, 0}, {0.001f, 0}};
    for (const Case& c : cases) {
        int levels = -1;
        EXPECT_EQ(rinmoor2_getResolutionCount(rinmoor2_ChannelY, &levels, c.scale), 0);
        EXPECT_EQ(levels, c.levels) << c.scale;
    }
    // NaN compares false with everything, so a range check has to be written to reject it too. The
    // 77 shows that a refused call leaves the output alone.
    for (float bad : {0.0f, -1.0f, 1.5f, NAN}) {
        int levels = 77;
        EXPECT_EQ(rinmoor2_getResolutionCount(rinmoor2_ChannelCb, &levels, bad), 513);
        EXPECT_EQ(levels, 77);
    }
}

TEST(EngineInterface, RequiredRectanglesGrowByTheBorderTable) {
    const lbRect in{10, 20, 30, 40};
    lbRect out{};
    // Five luminance levels need 31 pixels on each side: 10 - 31 = -21 and 30 + 62 = 92. The
    // result is not clipped, so it may start below zero.
    ASSERT_EQ(rinmoor2_getRequiredRect(&in, rinmoor2_ChannelY, 5, &out), 0);
    EXPECT_EQ(out.x, -21);
    EXPECT_EQ(out.width, 92);
    // Four levels of Cr need 15 pixels: 20 - 15 = 5 and 40 + 30 = 70.
    ASSERT_EQ(rinmoor2_getRequiredRect(&in, rinmoor2_ChannelCr, 4, &out), 0);
    EXPECT_EQ(out.y, 5);
    EXPECT_EQ(out.height, 70);
    // Channel 3 gets no border, whatever the five levels would need elsewhere.
    ASSERT_EQ(rinmoor2_getRequiredRect(&in, 3, 5, &out), 0);
    EXPECT_EQ(out.x, 10);
    EXPECT_EQ(out.width, 30);
    lbRect untouched{1, 2, 3, 4};
    EXPECT_EQ(rinmoor2_getRequiredRect(&in, 0, 6, &untouched), 513);
    EXPECT_EQ(rinmoor2_getRequiredRect(&in, 0, -1, &untouched), 513);
    EXPECT_EQ(untouched.x, 1);
    // The block border filter needs 3 pixels on each side and the sharpening 2.
    rinmoor2_getRequiredJPGArtifactsRect(&in, &out);
    EXPECT_EQ(out.x, 7);
    EXPECT_EQ(out.width, 36);
    rinmoor2_getRequiredSharpenRect(&in, &out);
    EXPECT_EQ(out.y, 18);
    EXPECT_EQ(out.height, 44);
}

TEST(EngineInterface, ColourCells) {
    EXPECT_EQ(rinmoor2_colorCell(1.0f, 1.0f, 1.0f), 215);
    EXPECT_EQ(rinmoor2_colorCell(0.0f, 0.0f, 0.0f), 0);
    // The index is first * 36 + second * 6 + third with steps 0 to 5. One half belongs to step 2,
    // not 3, so this gives 86.
    EXPECT_EQ(rinmoor2_colorCell(0.5f, 0.5f, 0.5f), 2 * 36 + 2 * 6 + 2);
    const double* centre = rinmoor2_lookup_getColor(215);
    EXPECT_DOUBLE_EQ(centre[0], 5.0 / 6.0 + 1.0 / 12.0);
}

TEST(EngineInterface, TablesAreFilledOnceWhateverThreadAsksFirst) {
    // The slots exist before the threads start and each thread writes only its own, so no lock is
    // needed. The index is captured by copy because the loop goes on changing it.
    std::vector<const float*> seen(8);
    std::vector<std::thread> threads;
    for (int i = 0; i < 8; ++i) {
        threads.emplace_back([&seen, i] { seen[i] = rinmoor2_lookup_getRandomTable(); });
    }
    for (std::thread& t : threads) {
        t.join();
    }
    const float* distance = rinmoor2_lookup_getDistanceTable();
    EXPECT_FLOAT_EQ(distance[0], 1000000.0f);
    EXPECT_FLOAT_EQ(distance[1], 870600.0f);
    for (int i = 1; i < RINMOOR2_TABLE_SIZE; ++i) {
        // Equal neighbours are allowed; the table must only not rise.
        ASSERT_LE(distance[i], distance[i - 1]);
    }
    const float* random = seen[0];
    for (int i = 0; i < RINMOOR2_TABLE_SIZE; ++i) {
        ASSERT_GE(random[i], -0.001f);
        ASSERT_LT(random[i], 0.001f);
    }
    EXPECT_EQ(rinmoor2_lookup_getImplementation(), 3);
    int32_t first = -1, second = -1;
    rinmoor2_getVersionNumber(&first, &second);
    EXPECT_EQ(first, 0);
    EXPECT_EQ(second, 2);
}

TEST(EngineInterface, ClosestColourTileRepeatsEdgeCellsBeyondTheTile) {
    TilePtr tile = makeTile({0, 0, 4, 3});
    fill(tile.get(),
         [](int c, int x, int y) { return c == 0 ? x / 3.0f : (y == 2 ? 1.0f : 0.0f); });
    // Reaches two columns past the tile on the left and right and one row above and below.
    const lbRect wider{-2, -1, 8, 5};
    lbTile* cells = nullptr;
    ASSERT_EQ(rinmoor2_createClosestColorImage(tile.get(), &wider, &cells), 0);
    // Takes ownership at once, so the cells are released even when a check fails. It also keeps
    // them when the raw pointer is handed to further calls below.
    TilePtr owned(cells);
    EXPECT_EQ(cells->rect.x, -2);
    EXPECT_EQ(cells->rect.width, 8);
    EXPECT_EQ(cells->sampleType, LB_SAMPLE_UINT8);
    auto cell = [&](int x, int y) { return *lbGetPixelAddress(cells, x, y); };
    EXPECT_EQ(cell(0, 0), 0);
    EXPECT_EQ(cell(3, 0), 5 * 36);
    EXPECT_EQ(cell(-2, -1), 0);
    // Beyond the bottom right corner the cell of pixel (3, 2) is repeated, where all three
    // channels are 1.
    EXPECT_EQ(cell(5, 3), 5 * 36 + 5 * 6 + 5);
    EXPECT_EQ(cell(1, 2), rinmoor2_colorCell(1 / 3.0f, 1.0f, 1.0f));

    // Any pointer that is not null would do: it shows that the call really writes null for a
    // missing tile. It is not dereferenced.
    lbTile* none = reinterpret_cast<lbTile*>(1);
    EXPECT_EQ(rinmoor2_createClosestColorImage(nullptr, nullptr, &none), 0);
    EXPECT_EQ(none, nullptr);
    TilePtr rgb = makeTile({0, 0, 2, 2}, LB_SAMPLE_FLOAT32, LB_CHANNELS_RGB);
    EXPECT_EQ(rinmoor2_createClosestColorImage(rgb.get(), nullptr, &cells), 34);
    TilePtr bytes = makeTile({0, 0, 2, 2}, LB_SAMPLE_UINT8);
    EXPECT_EQ(rinmoor2_createClosestColorImage(bytes.get(), nullptr, &cells), 33);
}
