/*
 * Compares the distance transform with a plain window search, and checks that the band splitter
 * hands out each index once and passes on an exception. Both run on the shared thread pool, so
 * each test sets the pool size it needs first and calls usePool(0) when done.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <cmath>
#include <random>
#include <stdexcept>
#include <vector>

#include "common/libs/stdlib/testing/ThreadPoolSetup.h"
#include "plugin/kelda/src/common4allHosts/backend/FloatPlane.h"
#include "plugin/kelda/src/common4allHosts/backend/PoolBands.h"
#include "plugin/kelda/src/common4allHosts/backend/hdrMaskOps.h"
#include "plugin/kelda/src/common4allHosts/backend/tests/ResponseTestTiles.h"

using namespace lumo::kelda;
using kelda_test::floatAt;
using kelda_test::makeMask;
using lumo::lbwrap::Rect;
using lumo::lbwrap::TilePtr;

namespace {

// The distance to the nearest zero pixel within `bound` in each direction, searched over every
// pixel of the window, `bound` when there is none nearer.
float bruteDistance(const std::vector<char>& zero, int w, int h, int x, int y, int bound) {
    // Starting at the bound also caps the corners of the square window: with bound 4 a zero at
    // offset (4, 4) is 5.66 away and the result stays 4.
    float best = float(bound);
    for (int yy = std::max(0, y - bound); yy <= std::min(h - 1, y + bound); ++yy) {
        for (int xx = std::max(0, x - bound); xx <= std::min(w - 1, x + bound); ++xx) {
            if (zero[size_t(yy) * size_t(w) + size_t(xx)]) {
                const int dx = xx - x, dy = yy - y;
                best = std::min(best, std::sqrt(float(dx * dx + dy * dy)));
            }
        }
    }
    return best;
}

TEST(MaskDistance, EqualsTheWindowSearchForEveryBoundAndThreadCount) {
    const int w = 97, h = 61;
    std::mt19937 rng(5);
    std::vector<char> zero(size_t(w) * size_t(h));
    for (char& z : zero) {
        // About one pixel in 29 is zero, roughly 200 of the 5917, so the small bounds often find
        // none while the large ones find several.
        z = rng() % 29 == 0;
    }
    const Rect rect(3, 4, w, h);
    const TilePtr mask = makeMask(rect, [&](int32_t x, int32_t y) {
        // The tile starts at (3, 4) but the vector at 0, so an origin that is not subtracted
        // somewhere would shift the distances.
        return zero[size_t(y - 4) * size_t(w) + size_t(x - 3)] ? 0.0 : 1.0;
    });
    for (int threads : {1, 3, 8}) {
        lumo::testkit::usePool(threads);
        for (int bound : {1, 4, 10, 40}) {
            for (bool normalise : {false, true}) {
                SCOPED_TRACE(::testing::Message() << threads << " threads, bound " << bound
                                                  << (normalise ? ", normalised" : ""));
                // No distance is negative, so a pixel left at -1 fails the comparison.
                const TilePtr distance = createMaskTile(rect, -1.0f);
                hdrDistanceTransform(mask.get(), bound, normalise, distance.get());
                // The comparison is exact, so the expected value is multiplied by the rounded
                // reciprocal; dividing by the bound could differ in the last bit.
                const float scale = normalise ? 1.0f / float(bound) : 1.0f;
                for (int y = 0; y < h; ++y) {
                    for (int x = 0; x < w; ++x) {
                        ASSERT_EQ(floatAt(distance, x + 3, y + 4),
                                  bruteDistance(zero, w, h, x, y, bound) * scale)
                            << x << ", " << y;
                    }
                }
            }
        }
    }
    lumo::testkit::usePool(0);
}

TEST(PoolBands, CoverEveryIndexOnceAndPassOnAFailure) {
    lumo::testkit::usePool(8);
    // The counts lie on both sides of the 16 passed to forEachBand. For 0 a callback with an empty
    // range would fail the check that first is below end.
    for (int64_t count : {0, 1, 15, 16, 17, 1000, 100003}) {
        // Bands run on several threads, so the counters are atomic. A final value of 1 rules out
        // both a gap and an overlap.
        std::vector<std::atomic<int>> seen(static_cast<size_t>(count));
        forEachBand(count, 16, [&](int64_t first, int64_t end) {
            EXPECT_LT(first, end);
            for (int64_t i = first; i < end; ++i) {
                ++seen[size_t(i)];
            }
        });
        for (int64_t i = 0; i < count; ++i) {
            ASSERT_EQ(seen[size_t(i)], 1) << count << ": " << i;
        }
    }
    std::atomic<int64_t> done{0};
    EXPECT_THROW(forEachBand(1000, 10,
                             [&](int64_t first, int64_t end) {
                                 // Whatever the split, one band starts at index 0, so one callback
                                 // throws. It does so before adding to done, which therefore
                                 // counts the other bands only.
                                 if (first == 0) {
                                     throw std::runtime_error("band failed");
                                 }
                                 done += end - first;
                             }),
                 std::runtime_error);
    // Every other band ran to its end before the failure was passed on.
    EXPECT_GT(done.load(), 0);
    lumo::testkit::usePool(0);
}

}  // namespace
