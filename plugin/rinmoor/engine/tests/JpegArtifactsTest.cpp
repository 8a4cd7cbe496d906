// Smoothing of the 8x8 block borders against a whole-image reference written here.
#include <gtest/gtest.h>

#include <random>

#include "TestTiles.h"
#include "plugin/rinmoor/engine/rinmoor2_jpegArtifacts.h"

using namespace rinmoor_test;

namespace {

// Takes two samples on each side of a border. The step 0, 0, 1, 1 gives (-3 - 0 + 1) * 0.1 = -0.2,
// while a ramp 0, 1, 2, 3 gives 0 and stays as it is. Results are compared exactly below, so
// reordering these float operations could break the match.
float correction(float a, float b, float c, float d) {
    return ((b - c) * 3.0f - a + d) * 0.1f;
}

// One line smoothed at every grid border, the outside repeating the edge.
std::vector<float> smoothLine(const std::vector<float>& v, int origin) {
    auto get = [&](int i) { return v[std::clamp(i, 0, static_cast<int>(v.size()) - 1)]; };
    std::vector<float> out(v);
    for (int i = 0; i < static_cast<int>(v.size()); ++i) {
        // The remainder of a negative number is negative in C++, hence the second step: position
        // -3 gives -3, then 5.
        int m = ((origin + i) % 8 + 8) % 8;
        if (m == 7) {
            // Both sides of a border use the same four samples, read from the input and not from
            // the output, so one correction is subtracted before the border and added after it.
            out[i] = get(i) - correction(get(i - 1), get(i), get(i + 1), get(i + 2));
        } else if (m == 0) {
            out[i] = get(i) + correction(get(i - 2), get(i - 1), get(i), get(i + 1));
        }
    }
    return out;
}

}  // namespace

TEST(JpegArtifacts, StepAcrossABorderKeepsSixtyPercent) {
    TilePtr tile = makeTile({0, 0, 16, 4});
    fill(tile.get(), [](int, int x, int) { return x < 8 ? 0.0f : 1.0f; });
    TilePtr out = makeTile(tile->rect);
    ASSERT_EQ(rinmoor2_removeJPGArtifacts(tile.get(), nullptr, out.get()), 0);
    EXPECT_EQ(at(out.get(), 0, 6, 1), 0.0f);
    // The correction of -0.2 lifts 0 to 0.2 and lowers 1 to 0.8, which leaves 0.6 of the step.
    // Only the two samples at the border move.
    EXPECT_NEAR(at(out.get(), 0, 7, 1), 0.2f, 1e-6f);
    EXPECT_NEAR(at(out.get(), 1, 8, 1), 0.8f, 1e-6f);
    EXPECT_EQ(at(out.get(), 2, 9, 1), 1.0f);
    EXPECT_EQ(at(out.get(), 0, 12, 2), 1.0f);
}

TEST(JpegArtifacts, ConstantsAndRampsStay) {
    TilePtr tile = makeTile({3, 5, 21, 19});
    fill(tile.get(), [](int c, int x, int y) { return c == 0 ? 0.25f : 0.01f * x + 0.02f * y; });
    TilePtr out = makeTile(tile->rect);
    ASSERT_EQ(rinmoor2_removeJPGArtifacts(tile.get(), nullptr, out.get()), 0);
    // The loops stop short of row and column 23. These lie at a grid border, and the repeated edge
    // beyond them would bend the ramp and change the values.
    for (int y = 8; y < 20; ++y) {
        for (int x = 6; x < 20; ++x) {
            EXPECT_EQ(at(out.get(), 0, x, y), 0.25f);
            EXPECT_NEAR(at(out.get(), 1, x, y), at(tile.get(), 1, x, y), 1e-6f);
        }
    }
}

TEST(JpegArtifacts, TargetsMatchTheRowsThenColumnsReference) {
    // Neither size is a multiple of 8, so the last blocks are incomplete.
    const int w = 37, h = 29;
    TilePtr image = makeTile({0, 0, w, h});
    std::mt19937 random(4);
    std::uniform_real_distribution<float> value(0.0f, 1.0f);
    fill(image.get(), [&](int, int, int) { return value(random); });
    // Reference over the whole image: rows, then columns.
    std::vector<std::vector<float>> rows(h);
    for (int y = 0; y < h; ++y) {
        std::vector<float> line(w);
        for (int x = 0; x < w; ++x) {
            line[x] = at(image.get(), 1, x, y);
        }
        rows[y] = smoothLine(line, 0);
    }
    std::vector<std::vector<float>> reference(h, std::vector<float>(w));
    // Above and below the target the column pass reads unfiltered rows: here the
    // repeated edge rows of the input.
    for (int x = 0; x < w; ++x) {
        // Three extra rows at each end hold the taps outside the image. Index 3 is row 0, and the
        // origin of -3 passed below keeps the grid in place.
        std::vector<float> column(h + 6);
        for (int y = -3; y < h + 3; ++y) {
            column[y + 3] =
                y < 0 || y >= h ? at(image.get(), 1, x, std::clamp(y, 0, h - 1)) : rows[y][x];
        }
        std::vector<float> smoothed = smoothLine(column, -3);
        for (int y = 0; y < h; ++y) {
            reference[y][x] = smoothed[y + 3];
        }
    }
    TilePtr out = makeTile(image->rect);
    // Lies outside the input range of 0 to 1, so pixels that were not written stand out.
    fill(out.get(), [](int, int, int) { return -1.0f; });
    ASSERT_EQ(rinmoor2_removeJPGArtifacts(image.get(), nullptr, out.get()), 0);
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            ASSERT_EQ(at(out.get(), 1, x, y), reference[y][x]) << x << "," << y;
        }
    }
    // A target away from the image edges: equal where the column taps stay in its rows,
    // nothing written outside it.
    const lbRect target{9, 6, 5, 12};
    fill(out.get(), [](int, int, int) { return -1.0f; });
    ASSERT_EQ(rinmoor2_removeJPGArtifacts(image.get(), &target, out.get()), 0);
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            bool inside = x >= 9 && x < 14 && y >= 6 && y < 18;
            if (!inside) {
                ASSERT_EQ(at(out.get(), 1, x, y), -1.0f);
            } else if (y >= 8 && y < 16) {
                ASSERT_EQ(at(out.get(), 1, x, y), reference[y][x]) << x << "," << y;
            }
        }
    }
}

TEST(JpegArtifacts, RefusesOtherTiles) {
    TilePtr tile = makeTile({0, 0, 8, 8});
    TilePtr rgb = makeTile({0, 0, 8, 8}, LB_SAMPLE_FLOAT32, LB_CHANNELS_RGB);
    TilePtr doubles = makeTile({0, 0, 8, 8}, LB_SAMPLE_FLOAT64);
    // A wrong channel layout of the output gives 34, a wrong sample type of the input 33.
    EXPECT_EQ(rinmoor2_removeJPGArtifacts(tile.get(), nullptr, rgb.get()), 34);
    EXPECT_EQ(rinmoor2_removeJPGArtifacts(doubles.get(), nullptr, tile.get()), 33);
}

TEST(JpegArtifacts, CoreChangesOnlyTheInnerTaps) {
    float o[12];
    // The twelve inputs are four neighbouring pixels of three channels. The first channel is the
    // step 0, 0, 1, 1, the second is constant, and outputs 0, 3, 6 and 9 belong to the first.
    rinmoor2_removeJPGArtifactsCore(0, 1, 2, 0, 1, 2, 1, 1, 3, 1, 1, 3, &o[0], &o[1], &o[2], &o[3],
                                    &o[4], &o[5], &o[6], &o[7], &o[8], &o[9], &o[10], &o[11]);
    EXPECT_EQ(o[0], 0.0f);
    EXPECT_NEAR(o[3], 0.2f, 1e-6f);
    EXPECT_NEAR(o[6], 0.8f, 1e-6f);
    EXPECT_EQ(o[4], 1.0f);
    EXPECT_EQ(o[9], 1.0f);
}
