/*
 * Checks the forward differences of float images and the ways in which two difference fields are
 * merged into one. The library makes a dx and a dy tile from view tiles over vectors, and both are
 * read back and compared with differences worked out in the test. A dx tile is one column narrower
 * than its image and a dy tile one row shorter, since the last pixel has no neighbour. Merge
 * callbacks get their state through a user pointer.
 */
#include <gtest/gtest.h>

#include <vector>

#include "lbase/gradient/lbGradients.h"
#include "lbase/tests/FloatImageTiles.h"

namespace {

// Owns the two tiles a call creates, so they are destroyed even when an ASSERT leaves the test
// early. It must not be copied, as both copies would destroy the same tiles.
struct Pair {
    lbTile* dx = nullptr;
    lbTile* dy = nullptr;
    ~Pair() {
        if (dx) {
            lbDestroyTile(dx);
        }
        if (dy) {
            lbDestroyTile(dy);
        }
    }
};

// The image covers x 3 to 11 and y -2 to 3, so code that counts from zero would show. dx then
// holds x 3 to 10 and dy holds y -2 to 2.
TEST(GradientField, ForwardDifferencesOfTheImageRectangle) {
    FloatImage image = randomFloatImage({3, -2, 9, 6}, 1);
    lbTile t = image.tile();
    Pair p;
    ASSERT_EQ(lbCreateGradientTiles(&t, &p.dx, &p.dy), LB_ERROR_NONE);
    EXPECT_EQ(p.dx->rect.width, 8);
    EXPECT_EQ(p.dx->rect.height, 6);
    EXPECT_EQ(p.dy->rect.width, 9);
    EXPECT_EQ(p.dy->rect.height, 5);
    ASSERT_EQ(lbComputeGradients(&t, p.dx, p.dy), LB_ERROR_NONE);
    const FloatImage gx = readFloatImage(p.dx);
    const FloatImage gy = readFloatImage(p.dy);
    for (int32_t y = -2; y < 4; ++y) {
        for (int32_t x = 3; x < 12; ++x) {
            if (x < 11) {
                EXPECT_EQ(gx.at(x, y), image.at(x + 1, y) - image.at(x, y));
            }
            if (y < 3) {
                EXPECT_EQ(gy.at(x, y), image.at(x, y + 1) - image.at(x, y));
            }
        }
    }
    FloatImage flat({0, 0, 5, 4}, 2.5f);
    lbTile f = flat.tile();
    Pair q;
    ASSERT_EQ(lbCreateGradientTiles(&f, &q.dx, &q.dy), LB_ERROR_NONE);
    ASSERT_EQ(lbComputeGradients(&f, q.dx, q.dy), LB_ERROR_NONE);
    for (float v : readFloatImage(q.dx).v) {
        EXPECT_EQ(v, 0.0f);
    }
    for (float v : readFloatImage(q.dy).v) {
        EXPECT_EQ(v, 0.0f);
    }
}

TEST(GradientField, RefusesOtherFormatsAndPairsThatDoNotFit) {
    FloatImage image({0, 0, 6, 5});
    lbTile t = image.tile();
    lbTile wrongType = t;
    wrongType.sampleType = LB_SAMPLE_UINT16;
    lbTile twoChannels = t;
    twoChannels.channelDetails = LB_CHANNELS_2;
    Pair p;
    EXPECT_EQ(lbCreateGradientTiles(&wrongType, &p.dx, &p.dy), LB_ERROR_UNSUPPORTED_FORMAT);
    EXPECT_EQ(lbCreateGradientTiles(&twoChannels, &p.dx, &p.dy), LB_ERROR_UNSUPPORTED_CHANNELS);
    EXPECT_EQ(p.dx, nullptr);
    // A pair made for a smaller image would be written past its end.
    FloatImage small({0, 0, 4, 5});
    lbTile s = small.tile();
    ASSERT_EQ(lbCreateGradientTiles(&s, &p.dx, &p.dy), LB_ERROR_NONE);
    // The 6 x 5 image needs a dx of 5 x 5 and a dy of 6 x 4, but this pair is 3 x 5 and 4 x 4.
    // Swapping the right tiles, as in the next call, does not fit either.
    EXPECT_EQ(lbComputeGradients(&t, p.dx, p.dy), LB_ERROR_EMPTY_REGION);
    EXPECT_EQ(lbComputeGradients(&s, p.dy, p.dx), LB_ERROR_EMPTY_REGION);
    EXPECT_EQ(lbComputeGradients(&wrongType, p.dx, p.dy), LB_ERROR_UNSUPPORTED_FORMAT);
}

struct Call {
    float gxA, gyA, gxB, gyB;
};

struct Recorder {
    std::vector<Call> calls;
    bool passB = true;
    static void merge(void* user, float* hx, float* hy, float gxA, float gyA, float gxB,
                      float gyB) {
        auto* self = static_cast<Recorder*>(user);
        self->calls.push_back({gxA, gyA, gxB, gyB});
        // Without a write, hx and hy keep what the caller put there, which the test with passB
        // false relies on.
        if (self->passB) {
            *hx = gxB;
            *hy = gyB;
        }
    }
};

TEST(GradientField, CombineVisitsTheOverlapInOrderWithZerosAtTheFarEdges) {
    FloatImage a = randomFloatImage({0, 0, 8, 6}, 2);
    FloatImage b = randomFloatImage({2, 1, 9, 9}, 3);
    lbTile ta = a.tile(), tb = b.tile();
    Recorder rec;
    Pair p;
    ASSERT_EQ(lbCombineGradients(&ta, &tb, &Recorder::merge, &rec, &p.dx, &p.dy), LB_ERROR_NONE);
    // The overlap is (2, 1, 6, 5): every pixel but the bottom-right one gets a call.
    EXPECT_EQ(p.dx->rect.x, 2);
    EXPECT_EQ(p.dx->rect.y, 1);
    EXPECT_EQ(p.dx->rect.width, 5);
    EXPECT_EQ(p.dy->rect.height, 4);
    ASSERT_EQ(rec.calls.size(), size_t(6 * 5 - 1));
    const FloatImage gx = readFloatImage(p.dx);
    const FloatImage gy = readFloatImage(p.dy);
    // Moves on only at positions that have a call, so skipping the corner keeps records and
    // coordinates in step.
    size_t i = 0;
    for (int32_t y = 1; y < 6; ++y) {
        for (int32_t x = 2; x < 8; ++x) {
            if (x == 7 && y == 5) {
                continue;
            }
            const Call& c = rec.calls[i++];
            // The edges are those of the overlap: B has samples at x = 8 and y = 6, yet its
            // differences across them must be zero as well.
            const bool lastColumn = x == 7, lastRow = y == 5;
            EXPECT_EQ(c.gxA, lastColumn ? 0.0f : a.at(x + 1, y) - a.at(x, y));
            EXPECT_EQ(c.gxB, lastColumn ? 0.0f : b.at(x + 1, y) - b.at(x, y));
            EXPECT_EQ(c.gyA, lastRow ? 0.0f : a.at(x, y + 1) - a.at(x, y));
            EXPECT_EQ(c.gyB, lastRow ? 0.0f : b.at(x, y + 1) - b.at(x, y));
            // Passing B's differences through leaves B's field as it was.
            if (!lastColumn) {
                EXPECT_EQ(gx.at(x, y), b.at(x + 1, y) - b.at(x, y));
            }
            if (!lastRow) {
                EXPECT_EQ(gy.at(x, y), b.at(x, y + 1) - b.at(x, y));
            }
        }
    }
}

TEST(GradientField, AMergeThatWritesNothingStoresThePreviousResults) {
    FloatImage a = randomFloatImage({0, 0, 4, 3}, 4);
    lbTile ta = a.tile();
    Recorder rec;
    rec.passB = false;
    Pair p;
    ASSERT_EQ(lbCombineGradients(&ta, &ta, &Recorder::merge, &rec, &p.dx, &p.dy), LB_ERROR_NONE);
    for (float v : readFloatImage(p.dx).v) {
        EXPECT_EQ(v, 0.0f);
    }
    FloatImage c({0, 0, 4, 3});
    lbTile tc = c.tile();
    tc.sampleType = LB_SAMPLE_UINT8;
    Pair q;
    EXPECT_EQ(lbCombineGradients(&ta, &tc, &Recorder::merge, &rec, &q.dx, &q.dy),
              LB_ERROR_UNSUPPORTED_FORMAT);
    EXPECT_EQ(q.dx, nullptr);
}

TEST(GradientField, GuidedMergeReadsTheGuidePixelAtEveryPosition) {
    FloatImage a = randomFloatImage({0, 0, 6, 5}, 5);
    FloatImage b = randomFloatImage({0, 0, 6, 5}, 6);
    // The guide is narrower than both images and limits the region to x 1 to 4. Its samples are
    // numbered row by row from 0 to 19, so the merge must see 0 to 18 in that order.
    FloatImage guide({1, 0, 4, 5});
    for (size_t i = 0; i < guide.v.size(); ++i) {
        guide.v[i] = float(i);
    }
    lbTile ta = a.tile(), tb = b.tile(), tg = guide.tile();
    struct Seen {
        std::vector<float> values;
    } seen;
    auto merge = [](void* user, float* hx, float* hy, const void* g, float, float, float gxB,
                    float gyB) {
        static_cast<Seen*>(user)->values.push_back(*static_cast<const float*>(g));
        *hx = gxB * 2.0f;
        *hy = gyB;
    };
    Pair p;
    ASSERT_EQ(lbCombineGradientsGuided(&ta, &tb, &tg, merge, &seen, &p.dx, &p.dy), LB_ERROR_NONE);
    // Every position of the guide's rectangle, the bottom-right one excepted, in order.
    ASSERT_EQ(seen.values.size(), guide.v.size() - 1);
    for (size_t i = 0; i < seen.values.size(); ++i) {
        EXPECT_EQ(seen.values[i], float(i));
    }
    EXPECT_EQ(readFloatImage(p.dx).at(1, 0), (b.at(2, 0) - b.at(1, 0)) * 2.0f);
}

TEST(GradientField, BoundedRuleKeepsBWithinTheBoundsOfA) {
    struct Case {
        float gA, gB, expected;
    };
    // The rows go with the arguments 0.25, 4, 1 and 5. The small limit 5 is compared with A, not
    // with the result: A = 8 gives the quarter 2 although 2 is below 5, while A = 3 lifts 0.75
    // back to 3.
    const Case cases[] = {
        {8.0f, 1.0f, 2.0f},     // raised to a quarter of A's
        {2.0f, 20.0f, 8.0f},    // lowered to four times A's
        {2.0f, -1.0f, 2.0f},    // opposite signs take A's times 1
        {3.0f, 0.1f, 3.0f},     // raised to 0.75, then A's below the small limit
        {0.0f, 4.0f, 0.0f},     // A flat
        {-8.0f, -3.0f, -3.0f},  // within the bounds
        {10.0f, 0.1f, 2.5f},    // above the small limit: only the quarter
    };
    for (const Case& c : cases) {
        EXPECT_EQ(lbBoundedGradient(c.gA, c.gB, 0.25f, 4.0f, 1.0f, 5.0f), c.expected)
            << c.gA << ", " << c.gB;
    }
    FloatImage a({0, 0, 3, 2});
    FloatImage b({0, 0, 3, 2});
    // The x differences of A are 8, 2, 2, 2 and those of B 1, 20, 20, -1, which gives 2, 8, 8, 2.
    // Down the columns A has 0, -6, -6 and B 0, 19, -2: the middle pair has opposite signs and
    // takes -6, and -2 stays because it lies between -1.5 and -24.
    a.v = {0, 8, 10, 0, 2, 4};
    b.v = {0, 1, 21, 0, 20, 19};
    lbTile ta = a.tile(), tb = b.tile();
    Pair p;
    ASSERT_EQ(lbCombineGradientsBounded(&ta, &tb, &p.dx, &p.dy, 0.25f, 4.0f, 1.0f, 5.0f),
              LB_ERROR_NONE);
    const FloatImage gx = readFloatImage(p.dx);
    const FloatImage gy = readFloatImage(p.dy);
    EXPECT_EQ(gx.v, (std::vector<float>{2.0f, 8.0f, 8.0f, 2.0f}));
    EXPECT_EQ(gy.v, (std::vector<float>{0.0f, -6.0f, -2.0f}));
}

}  // namespace
