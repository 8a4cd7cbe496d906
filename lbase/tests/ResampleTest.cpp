/*
 * Checks resampling of tiles and tile sets, and the rectangle arithmetic around it. OwnedTile
 * creates a tile, fills it from a function of position and channel, and reads samples back as
 * double whatever the sample type. Results are compared with reference, a direct evaluation of the
 * separable filter in double precision, or with values that can be worked out by hand. The other
 * tests cover clamping, refused arguments and sets whose source and destination tiles do not line
 * up.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <vector>

#include "lbase/lbResample.h"
#include "lbase/lbTile.h"

namespace {

// Ties a tile's lifetime to a scope, so a failed ASSERT, which leaves the test early, still frees
// it. Copying is deleted because two owners would destroy the same tile.
struct OwnedTile {
    lbTile* tile = nullptr;
    OwnedTile(const lbRect& rect, lbSampleType type, lbChannelDetails details) {
        EXPECT_EQ(lbCreateTile(&rect, type, details, LB_BITMAP_INTERLEAVED, &tile, 32), 0);
    }
    ~OwnedTile() { lbDestroyTile(tile); }
    OwnedTile(const OwnedTile&) = delete;
    OwnedTile& operator=(const OwnedTile&) = delete;

    // Assumes that the channels of a pixel lie next to each other, which holds for the interleaved
    // format used by the constructor. fill and get call it while they hold a lock on the tile.
    uint8_t* at(int32_t x, int32_t y, int32_t k) {
        return tile->data + lbPixelOffset(*tile, x, y) + k * lbGetBytesPerSample(tile->sampleType);
    }
    // Calls value with the tile's own coordinates, not with offsets from its corner. Conversion to
    // the integer types truncates, so value must stay inside the range of the type. Types other
    // than 8 and 16 bits are written as float.
    void fill(const std::function<double(int32_t, int32_t, int32_t)>& value) {
        lbLockTile(tile, LB_LOCKMODE_WRITE);
        const int32_t n = lbGetChannelCount(tile->channelDetails);
        for (int32_t y = tile->rect.y; y < tile->rect.y + tile->rect.height; ++y) {
            for (int32_t x = tile->rect.x; x < tile->rect.x + tile->rect.width; ++x) {
                for (int32_t k = 0; k < n; ++k) {
                    const double v = value(x, y, k);
                    if (tile->sampleType == LB_SAMPLE_UINT8) {
                        *at(x, y, k) = uint8_t(v);
                    } else if (tile->sampleType == LB_SAMPLE_UINT16) {
                        *reinterpret_cast<uint16_t*>(at(x, y, k)) = uint16_t(v);
                    } else {
                        *reinterpret_cast<float*>(at(x, y, k)) = float(v);
                    }
                }
            }
        }
        lbUnlockTile(tile);
    }
    double get(int32_t x, int32_t y, int32_t k) {
        lbLockTile(tile, LB_LOCKMODE_READ);
        double v;
        if (tile->sampleType == LB_SAMPLE_UINT8) {
            v = *at(x, y, k);
        } else if (tile->sampleType == LB_SAMPLE_UINT16) {
            v = *reinterpret_cast<uint16_t*>(at(x, y, k));
        } else {
            v = *reinterpret_cast<float*>(at(x, y, k));
        }
        lbUnlockTile(tile);
        return v;
    }
};

// The separable filter in double precision with the same weights rule: support widened by
// 1 / scale when shrinking, weights inside the source renormalised.
double reference(const std::function<double(int32_t, int32_t)>& src, int32_t w, int32_t h,
                 int32_t filter, double sx, double sy, int32_t X, int32_t Y) {
    // Finds the first source index and the weights for output pixel o along one axis. Example with
    // the triangle filter of support 1, scale 2, o = 1 and n = 3: the centre is 1.5 / 2 = 0.75,
    // the window runs from floor(-0.25), cut to 0, up to floor(1.75) = 1, and the distances 0.25
    // and -0.75 give the weights 0.75 and 0.25.
    auto weights = [&](int32_t o, double scale, int32_t n, std::vector<double>& ws,
                       int32_t& first) {
        const double c = (o + 0.5) / scale;
        // When shrinking, f below 1 widens the window and squeezes the distances by the same
        // factor, so that the source pixels in between contribute. When enlarging it stays 1.
        const double f = std::min(1.0, scale);
        const double s = lbFilters[filter].support / f;
        first = std::max(int32_t(std::floor(c - s)), 0);
        const int32_t last = std::min(int32_t(std::floor(c + s)), n - 1);
        double sum = 0;
        ws.clear();
        for (int32_t i = first; i <= last; ++i) {
            ws.push_back(lbFilters[filter].function(float((c - 0.5 - i) * f)));
            sum += ws.back();
        }
        // At the image edges part of the window is cut off. Dividing by the remaining sum keeps
        // flat areas flat there.
        for (double& v : ws) {
            v /= sum;
        }
    };
    std::vector<double> wx, wy;
    int32_t fx = 0, fy = 0;
    weights(X, sx, w, wx, fx);
    weights(Y, sy, h, wy, fy);
    double v = 0;
    for (size_t j = 0; j < wy.size(); ++j) {
        for (size_t i = 0; i < wx.size(); ++i) {
            v += wy[j] * wx[i] * src(fx + int32_t(i), fy + int32_t(j));
        }
    }
    return v;
}

}  // namespace

TEST(ResampleTest, MatchesADoublePrecisionReferenceOverOddSizes) {
    struct Case {
        int32_t sw, sh, dw, dh, filter;
    };
    // The sizes do not divide evenly, so the filter phase changes from pixel to pixel. The last
    // case shrinks horizontally while it enlarges vertically.
    const Case cases[] = {{37, 23, 11, 7, 0}, {37, 23, 11, 7, 1}, {37, 23, 11, 7, 2},
                          {37, 23, 11, 7, 3}, {13, 9, 29, 31, 1}, {13, 9, 29, 31, 2},
                          {13, 9, 29, 31, 3}, {101, 5, 33, 17, 2}};
    for (const Case& c : cases) {
        auto value = [](int32_t x, int32_t y) { return std::fmod(x * 0.137 + y * 0.071, 1.0); };
        OwnedTile src({0, 0, c.sw, c.sh}, LB_SAMPLE_FLOAT32, LB_CHANNELS_GRAY);
        src.fill([&](int32_t x, int32_t y, int32_t) { return value(x, y); });
        OwnedTile dst({0, 0, c.dw, c.dh}, LB_SAMPLE_FLOAT32, LB_CHANNELS_GRAY);
        ASSERT_EQ(lbResampleTileToTile(src.tile, c.filter, dst.tile), 0);
        // The scale is rounded to float before it is widened, as the library works with float
        // scales. A ratio taken in double would shift the filter centres slightly away from the
        // ones under test.
        const double sx = double(float(c.dw) / float(c.sw));
        const double sy = double(float(c.dh) / float(c.sh));
        for (int32_t y = 0; y < c.dh; ++y) {
            for (int32_t x = 0; x < c.dw; ++x) {
                EXPECT_NEAR(dst.get(x, y, 0), reference(value, c.sw, c.sh, c.filter, sx, sy, x, y),
                            2e-5)
                    << c.sw << "x" << c.sh << "->" << c.dw << "x" << c.dh << " filter " << c.filter
                    << " at " << x << "," << y;
            }
        }
    }
}

TEST(ResampleTest, BoxHalvingAndTriangleDoublingAreExact) {
    OwnedTile src({0, 0, 8, 4}, LB_SAMPLE_UINT8, LB_CHANNELS_GRAY);
    src.fill([](int32_t x, int32_t y, int32_t) { return 20 * x + 2 * y; });
    OwnedTile half({0, 0, 4, 2}, LB_SAMPLE_UINT8, LB_CHANNELS_GRAY);
    ASSERT_EQ(lbResampleTile(src.tile, LB_FILTER_BOX, half.tile, 0.5f, 0.5f), 0);
    for (int32_t y = 0; y < 2; ++y) {
        for (int32_t x = 0; x < 4; ++x) {
            // The mean of columns 2x and 2x + 1 is 40x + 10 and that of rows 2y and 2y + 1 is 4y +
            // 1. Both are whole numbers, so rounding plays no part.
            EXPECT_EQ(half.get(x, y, 0), 40 * x + 10 + 4 * y + 1);
        }
    }
    OwnedTile line({0, 0, 3, 1}, LB_SAMPLE_FLOAT32, LB_CHANNELS_GRAY);
    line.fill([](int32_t x, int32_t, int32_t) { return x == 0 ? 4.0 : (x == 1 ? 8.0 : 0.0); });
    OwnedTile twice({0, 0, 6, 1}, LB_SAMPLE_FLOAT32, LB_CHANNELS_GRAY);
    ASSERT_EQ(lbResampleTile(line.tile, LB_FILTER_TRIANGLE, twice.tile, 2.0f, 1.0f), 0);
    // The first output centre lies at 0.25, left of the centre of source pixel 0. That pixel is
    // the only one with weight, and renormalising gives back its 4. The next two pixels mix 4 and
    // 8 to 5 and 7.
    EXPECT_FLOAT_EQ(float(twice.get(0, 0, 0)), 4.0f);
    EXPECT_FLOAT_EQ(float(twice.get(1, 0, 0)), 0.75f * 4 + 0.25f * 8);
    EXPECT_FLOAT_EQ(float(twice.get(2, 0, 0)), 0.25f * 4 + 0.75f * 8);
}

TEST(ResampleTest, OvershootIsClampedAndScaleOneCopies) {
    OwnedTile src({0, 0, 6, 1}, LB_SAMPLE_UINT16, LB_CHANNELS_RGB);
    src.fill([](int32_t x, int32_t, int32_t) { return x < 3 ? 0 : 65535; });
    OwnedTile dst({0, 0, 15, 1}, LB_SAMPLE_UINT16, LB_CHANNELS_RGB);
    ASSERT_EQ(lbResampleTile(src.tile, LB_FILTER_CATMULL_ROM, dst.tile, 2.5f, 1.0f), 0);
    for (int32_t x = 0; x < 15; ++x) {
        EXPECT_GE(dst.get(x, 0, 2), 0);
        EXPECT_LE(dst.get(x, 0, 2), 65535);
    }
    // Output pixel 14 is centred at 14.5 / 2.5 = 5.8, so its window covers source pixels 3 to 5,
    // all at full scale. The result has to be the top code and must not wrap past it.
    EXPECT_EQ(dst.get(14, 0, 0), 65535);
    OwnedTile copy({0, 0, 6, 1}, LB_SAMPLE_UINT16, LB_CHANNELS_RGB);
    ASSERT_EQ(lbResampleTile(src.tile, LB_FILTER_BSPLINE, copy.tile, 1.0f, 1.0f), 0);
    EXPECT_EQ(copy.get(4, 0, 1), 65535);
}

TEST(ResampleTest, RefusesBadScalesMismatchedTypesAndWritesEveryChannel) {
    OwnedTile src({0, 0, 8, 8}, LB_SAMPLE_FLOAT32, LB_CHANNELS_RGB);
    OwnedTile bytes({0, 0, 4, 4}, LB_SAMPLE_UINT8, LB_CHANNELS_RGB);
    OwnedTile grey({0, 0, 4, 4}, LB_SAMPLE_FLOAT32, LB_CHANNELS_GRAY);
    OwnedTile floats({0, 0, 4, 4}, LB_SAMPLE_FLOAT32, LB_CHANNELS_RGB);
    // One channel cannot take the result of three, although the sample types agree.
    EXPECT_EQ(lbResampleTile(src.tile, 1, grey.tile, 0.5f, 0.5f), 513);
    // A float source would be written as floats into the 8-bit tile.
    EXPECT_EQ(lbResampleTile(src.tile, 1, bytes.tile, 0.5f, 0.5f), 4);
    for (float bad : {0.0f, -1.0f, NAN, INFINITY}) {
        EXPECT_EQ(lbResampleTile(src.tile, 1, floats.tile, bad, 0.5f), 513) << bad;
    }
    EXPECT_EQ(lbResampleTile(src.tile, 7, floats.tile, 0.5f, 0.5f), 513);

    OwnedTile rgba({0, 0, 4, 4}, LB_SAMPLE_UINT8, LB_CHANNELS_RGBA);
    // Each channel is constant, 40, 80, 120 and 160, so weights that add up to 1 must return it
    // unchanged. The destination starts at 0, which would give away a channel left unwritten.
    rgba.fill([](int32_t, int32_t, int32_t k) { return 40 * (k + 1); });
    OwnedTile out({0, 0, 2, 2}, LB_SAMPLE_UINT8, LB_CHANNELS_RGBA);
    out.fill([](int32_t, int32_t, int32_t) { return 0; });
    ASSERT_EQ(lbResampleTile(rgba.tile, LB_FILTER_TRIANGLE, out.tile, 0.5f, 0.5f), 0);
    EXPECT_EQ(out.get(1, 1, 3), 160);
    EXPECT_EQ(out.get(0, 0, 0), 40);
}

TEST(ResampleTest, TileSetsFillEveryDestinationTile) {
    const lbRect rect{0, 0, 50, 30};
    lbTileSet* src = nullptr;
    lbTileSet* dst = nullptr;
    ASSERT_EQ(lbCreateTileSet(&rect, LB_SAMPLE_UINT8, LB_CHANNELS_GRAY, LB_BITMAP_INTERLEAVED, 16,
                              16, &src, 32),
              0);
    // 25 by 15 pixels in steps of 8 give 4 by 2 tiles, the last column being one pixel wide. The
    // source also has 4 by 2 tiles, with a last column of two pixels.
    const lbRect half{0, 0, 25, 15};
    ASSERT_EQ(lbCreateTileSet(&half, LB_SAMPLE_UINT8, LB_CHANNELS_GRAY, LB_BITMAP_INTERLEAVED, 8, 8,
                              &dst, 32),
              0);
    for (int64_t i = 0; i < lbGetTileCount(*src); ++i) {
        lbTile& t = src->tiles[i];
        lbLockTile(&t, LB_LOCKMODE_WRITE);
        for (int32_t y = t.rect.y; y < t.rect.y + t.rect.height; ++y) {
            for (int32_t x = t.rect.x; x < t.rect.x + t.rect.width; ++x) {
                // Integer division gives columns 2x and 2x + 1 the same value 8x, so halving with
                // the box filter must yield exactly 8x. The largest value is 24 * 8 = 192, which
                // fits in 8 bits.
                t.data[lbPixelOffset(t, x, y)] = uint8_t(x / 2 * 8);
            }
        }
        lbUnlockTile(&t);
    }
    ASSERT_EQ(lbResampleTileSet(src, LB_FILTER_BOX, dst, 0.5f, 0.5f), 0);
    for (int64_t i = 0; i < lbGetTileCount(*dst); ++i) {
        lbTile& t = dst->tiles[i];
        lbLockTile(&t, LB_LOCKMODE_READ);
        // Looks at the last column of the tile, so a tile filled only in part from the left is
        // noticed.
        const int32_t x = t.rect.x + t.rect.width - 1;
        EXPECT_EQ(t.data[lbPixelOffset(t, x, t.rect.y)], uint8_t(x * 8)) << i;
        lbUnlockTile(&t);
    }
    lbDestroyTileSet(src);
    lbDestroyTileSet(dst);
}

TEST(ResampleTest, RectangleArithmetic) {
    lbRect out;
    const lbRect big{0, 0, 4000, 3000};
    // The longer side decides: 1000 / 4000 = 0.25, and the height follows as 3000 * 0.25 = 750.
    EXPECT_FLOAT_EQ(lbFitRectToSize(&big, 1000, &out), 0.25f);
    EXPECT_EQ(out.width, 1000);
    EXPECT_EQ(out.height, 750);
    const lbRect s{0, 0, 400, 300};
    for (double scale : {0.3, 0.5, 1.7}) {
        for (int32_t f = 0; f < LB_FILTER_COUNT; ++f) {
            // The rectangle is close to the origin: at scale 1.7 its left edge maps to about 1.8
            // in the source, and a filter reaching 2 pixels further would go below 0. The source
            // rectangle has to be cut to the image.
            const lbRect d{3, 5, 40, 30};
            ASSERT_EQ(lbResampleSourceRect(&s, &d, f, &out, scale, scale), 0);
            EXPECT_GE(out.x, 0);
            EXPECT_LE(out.x + out.width, 400);
            EXPECT_LE(out.y + out.height, 300);
        }
        ASSERT_EQ(lbResampleDestRect(&s, &s, &out, scale, scale), 0);
        EXPECT_EQ(out.x, 0);
        // Sizes are rounded to the nearest whole pixel: scale 0.3 turns 400 by 300 into 120 by 90.
        EXPECT_EQ(out.width, int32_t(400 * scale + 0.5));
        EXPECT_EQ(out.height, int32_t(300 * scale + 0.5));
    }
}
