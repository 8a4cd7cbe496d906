// The format-converting copy against the scalar reference over every supported pair of
// sample types, the channel arrangements of each worker family and a table of layouts
// (packed, padded, planar, row-interleaved, bottom-up, mirrored, views) on both sides.
#include <gtest/gtest.h>

#include <random>

#include "classic/tile/lbCopy.h"
#include "classic/tile/tests/CopyReference.h"

namespace {

using namespace lbtest;

// Floating samples whose mean of three equal values is exact, so that the block copy
// and the per-sample path agree; beyond 0 ... 1 they reach every clamp and wrap.
const double kFloatSamples[] = {0.0,   0.25,         0.5,           0.75,   1.0,     1.25,
                                2.0,   -0.5,         -1.5,          300.75, -300.75, 40000.5,
                                65535, 4294967296.0, -4294967296.0, 0x1p70, -0x1p70, 0.125};

template <class S>
void fillSource(TestTile& tile, std::mt19937& random) {
    const lbTile& t = *tile.tile();
    const int n = static_cast<int>(t.channelDetails >> 16);
    for (int y = t.rect.y; y < t.rect.y + t.rect.height; ++y) {
        for (int x = t.rect.x; x < t.rect.x + t.rect.width; ++x) {
            for (int k = 0; k < n; ++k) {
                S v;
                if constexpr (std::is_floating_point_v<S>) {
                    v = static_cast<S>(kFloatSamples[random() % std::size(kFloatSamples)]);
                } else {
                    v = static_cast<S>(random());
                }
                tile.set<S>(x, y, k, v);
            }
        }
    }
}

struct Arrangement {
    lbChannelDetails source, target;
};

// Each family with the arrangements that reach it through lbCopyTile2Tile.
const Arrangement kArrangements[] = {
    {0x30001, 0x30002}, {0x10001, 0x30001}, {0x20000, 0x30002}, {0x40002, 0x30001},  // RGB
    {0x30002, 0x10001}, {0x40001, 0x10001}, {0x10000, 0x10000}, {0x20000, 0x10001},  // grey
    {0x20000, 0x20000},                                                              // two
    {0x30003, 0x30000}, {0x30002, 0x30004},                                          // three
    {0x40001, 0x40002}, {0x40010, 0x40000},                                          // four
};

const lbSampleType kSourceTypes[] = {8, 16, 32, 0x20020, 0x20040};

// The source is clipped on the left by the target and at the bottom by the target;
// a region cuts it on the right. The copied block is 7 x 3 pixels.
const lbRect kSourceRect{-3, 5, 10, 4};
const lbRect kRegion{-8, 0, 9, 100};
const lbRect kTargetRect{0, 2, 9, 4};
const int kOffX = 4, kOffY = -2;

TEST(CopyTable, MatchesTheReferenceForEveryPairArrangementAndLayout) {
    std::mt19937 random(1234);
    const auto layouts = allLayouts();
    int compared = 0;
    for (lbSampleType sourceType : kSourceTypes) {
        for (lbSampleType targetType : kAllSampleTypes) {
            if (sourceType == 32 && targetType != 32) {
                continue;
            }
            for (const Arrangement& a : kArrangements) {
                for (size_t i = 0; i < layouts.size(); ++i) {
                    // every source layout against every target layout, over the pairs
                    const Layout& sourceLayout = layouts[i];
                    const Layout& targetLayout = layouts[(i + compared) % layouts.size()];
                    TestTile source(kSourceRect, sourceType, a.source, sourceLayout);
                    TestTile actual(kTargetRect, targetType, a.target, targetLayout, 0x5A);
                    TestTile expected(kTargetRect, targetType, a.target, targetLayout, 0x5A);
                    withSourceType(sourceType, [&](auto s) {
                        using S = decltype(s);
                        fillSource<S>(source, random);
                        withSampleType(targetType, [&](auto t) {
                            referenceCopy<S, decltype(t)>(source, &kRegion, kOffX, kOffY, expected);
                        });
                    });
                    ASSERT_EQ(lbCopyTile2Tile(source.tile(), &kRegion, kOffX, kOffY, actual.tile()),
                              LB_ERROR_NONE);
                    ASSERT_EQ(actual.memory(), expected.memory())
                        << std::hex << sourceType << " -> " << targetType << ", " << a.source
                        << " -> " << a.target << ", " << sourceLayout.name << " -> "
                        << targetLayout.name;
                    ++compared;
                }
            }
        }
    }
    EXPECT_EQ(compared, 41 * 13 * 7);
}

TEST(CopyTable, WholeTilesOfOddWidthThroughEachFamily) {
    std::mt19937 random(99);
    const lbRect rect{1, 1, 13, 5};
    for (const Layout& layout : allLayouts()) {
        for (const Arrangement& a : kArrangements) {
            TestTile source(rect, 8, a.source, layout);
            TestTile actual(rect, 0x20020, a.target, allLayouts()[0]);
            TestTile expected(rect, 0x20020, a.target, allLayouts()[0]);
            fillSource<uint8_t>(source, random);
            referenceCopy<uint8_t, float>(source, nullptr, 0, 0, expected);
            ASSERT_EQ(lbCopyTile2Tile(source.tile(), nullptr, 0, 0, actual.tile()), LB_ERROR_NONE);
            ASSERT_EQ(actual.memory(), expected.memory())
                << layout.name << std::hex << " " << a.source << " -> " << a.target;
        }
    }
}

}  // namespace
