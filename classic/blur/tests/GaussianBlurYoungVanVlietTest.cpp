// The recursive blur against the same four recursions run in double precision over a
// plain array (edges replicated, each backward pass starting from the forward pass's
// last output), and against its own refusals.
#include <gtest/gtest.h>

#include <thread>

#include "classic/blur/lbGaussianBlurYoungVanVliet.h"
#include "classic/blur/lbGaussianBlurYoungVanVlietVector.h"
#include "classic/blur/lbYoungVanVlietLines.h"
#include "classic/blur/tests/BlurTestTiles.h"
#include "classic/tile/lbTileSet.h"
#include "classic/wavelet/lwave_implementation.h"

using namespace blurtest;

namespace {

// Samples of one storage channel, row-major.
struct Plane {
    // Indices start at 0 whatever the tile's rect was, so callers subtract the origin themselves.
    int width, height;
    std::vector<double> v;
    // The index is computed in size_t, so a large plane doesn't overflow int.
    double& at(int x, int y) { return v[(size_t)y * width + x]; }
};

Plane planeOf(const lbTile* t, int channel) {
    Plane p{t->rect.width, t->rect.height, {}};
    // Samples are appended row after row, the order that at() relies on.
    for (int y = 0; y < p.height; ++y) {
        for (int x = 0; x < p.width; ++x) {
            p.v.push_back(getSample(t, t->rect.x + x, t->rect.y + y, channel));
        }
    }
    return p;
}

// One causal run over n samples read by get(i) and written by set(i, value); the state
// starts from three copies of the first sample.
template <class Get, class Set>
void causal(int n, const lbYvvCoefficients& c, Get get, Set set) {
    // The four coefficients add up to 1, so three equal past outputs are the steady state for that
    // value: the run begins as if the first sample had gone on forever before the edge. `n` must
    // be at least 1.
    double w1 = get(0), w2 = w1, w3 = w1;
    for (int i = 0; i < n; ++i) {
        // The input is read before set() replaces it, so a run may work in place.
        double p = c.B * get(i) + c.c1 * w1 + c.c2 * w2 + c.c3 * w3;
        // Oldest first: shifting w1 before w2 and w3 would lose the older outputs.
        w3 = w2, w2 = w1, w1 = p;
        set(i, p);
    }
}

// Works in place on its own copy of the plane: each row forward and backward, then each column
// down and up. Each pass reads what the one before it wrote, in double and without rounding to the
// sample type, so the order must match that of the blur.
Plane referenceBlur(Plane p, double sigma) {
    lbYvvCoefficients c;
    lbYoungVanVlietCoefficients(sigma, &c);
    int w = p.width, h = p.height;
    for (int y = 0; y < h; ++y) {
        causal(
            w, c, [&](int i) { return p.at(i, y); }, [&](int i, double v) { p.at(i, y) = v; });
        // i counts from the right edge, so i = 0 reads column w - 1, which already holds the
        // forward pass's last output. That value starts the backward recursion.
        causal(
            w, c, [&](int i) { return p.at(w - 1 - i, y); },
            [&](int i, double v) { p.at(w - 1 - i, y) = v; });
    }
    // Columns start only when all rows are finished, since each column needs the horizontal result
    // of every row.
    for (int x = 0; x < w; ++x) {
        causal(
            h, c, [&](int i) { return p.at(x, i); }, [&](int i, double v) { p.at(x, i) = v; });
        causal(
            h, c, [&](int i) { return p.at(x, h - 1 - i); },
            [&](int i, double v) { p.at(x, h - 1 - i) = v; });
    }
    return p;
}

// The recursion runs in double; float and integer results carry the rounding of the
// float temporary tile between passes and, for integers, the final rounding.
double toleranceOf(lbSampleType t, double sigma) {
    // For 8-bit samples this comes to 0.5 + 0.000255, and for 16-bit samples to 0.5 + 0.065535.
    // The half is the final rounding to a whole number and the rest allows for the float
    // temporary.
    double relative = t == LB_SAMPLE_FLOAT64 ? 1e-12 : 1e-6;
    return (t == LB_SAMPLE_UINT8 || t == LB_SAMPLE_UINT16 ? 0.5 : 0.0) + relative * maximumOf(t);
}

}  // namespace

TEST(GaussianBlurYoungVanVliet, BorderQAndCoefficients) {
    // The table steps between three ranges. Below 5 the entries fit five sigma rounded down (4.9
    // gives 24), from 5 they lie a little higher (5 gives 27), and from 10 they are twenty sigma
    // (10 gives 200). The pairs 4.9 and 5, and 9.9 and 10, stand on either side of a step.
    const struct {
        double sigma;
        int border;
    } borders[] = {{0.5, 2}, {1, 5},    {2.5, 12}, {4.9, 24}, {5, 27},
                   {7, 37},  {9.9, 53}, {10, 200}, {12, 240}};
    for (auto b : borders) {
        int border = -1;
        EXPECT_EQ(lbGaussianBlurGetRequiredBorderYoungVanVliet(&border, b.sigma), LB_ERROR_NONE);
        EXPECT_EQ(border, b.border) << b.sigma;
    }
    int border = 5;
    // 0.49 lies just below 0.5, the smallest sigma accepted in the table. NaN fails every ordered
    // comparison, so a check that only asks whether sigma is too small lets it through. 1e300
    // would give a border that no int can hold.
    for (double bad : {0.49, 0.0, -3.0, std::nan(""), 1e300}) {
        EXPECT_EQ(lbGaussianBlurGetRequiredBorderYoungVanVliet(&border, bad),
                  LB_ERROR_INVALID_PARAMETER);
        // The output variable must keep its value through every refusal.
        EXPECT_EQ(border, 5);
    }
    EXPECT_NEAR(lbYoungVanVlietQ(2.5), 1.598351, 1e-6);
    const struct {
        double sigma, q;
        float B, c1, c2, c3;
    } coefficients[] = {{1, 0.4269657, 0.5414216f, 0.5704362f, -0.1231314f, 0.01127357f},
                        {3, 1.99803, 0.101625f, 1.69915f, -1.017617f, 0.216842f}};
    for (auto e : coefficients) {
        lbYvvCoefficients c;
        lbYoungVanVlietCoefficients(e.sigma, &c);
        EXPECT_NEAR(lbYoungVanVlietQ(e.sigma), e.q, 1e-6);
        EXPECT_NEAR(c.B, e.B, 1e-6);
        EXPECT_NEAR(c.c1, e.c1, 1e-5);
        EXPECT_NEAR(c.c2, e.c2, 1e-5);
        EXPECT_NEAR(c.c3, e.c3, 1e-6);
        // With a sum of 1 each pass leaves a constant image as it is. For sigma 3: 0.101625 +
        // 1.69915 - 1.017617 + 0.216842 = 1. The tight limit needs the sum to hold in double
        // precision; float coefficients would miss it.
        EXPECT_NEAR(c.B + c.c1 + c.c2 + c.c3, 1.0, 1e-15);
    }
}

// Sample types x channel layouts x arrangements x sizes x sigma; the source is the
// destination grown by the required border, so every written pixel is exact.
class GaussianBlurYoungVanVlietTypes : public testing::TestWithParam<lbSampleType> {};

TEST_P(GaussianBlurYoungVanVlietTypes, MatchesDoublePrecisionRecursion) {
    // One pixel, one column and one row leave a pass with very short lines once sigma is small,
    // and 67 columns leave a remainder after whole vectors.
    const lbRect sizes[] = {
        {0, 0, 1, 1}, {-3, 2, 1, 8}, {5, -1, 9, 1}, {1, 2, 7, 5}, {0, 0, 67, 3}};
    const lbSampleType type = GetParam();
    for (lbChannelDetails details : {LB_CHANNELS_1, LB_CHANNELS_2, LB_CHANNELS_BGR}) {
        for (lbBitmapFormat format : {LB_BITMAP_INTERLEAVED, LB_BITMAP_PLANAR}) {
            for (const lbRect& rect : sizes) {
                // 0.5 is the smallest sigma accepted, and 5.5 lies beyond the step at 5 where the
                // border rule changes.
                for (double sigma : {0.5, 1.7, 3.0, 5.5}) {
                    SCOPED_TRACE(testing::Message()
                                 << "type " << type << " layout " << details << " format " << format
                                 << " size " << rect.width << "x" << rect.height << " sigma "
                                 << sigma);
                    int f = 0;
                    lbGaussianBlurGetRequiredBorderYoungVanVliet(&f, sigma);
                    // At sigma 0.5 the border is 2, so a 1x1 destination gets a 5x5 source.
                    lbRect grown{rect.x - f, rect.y - f, rect.width + 2 * f, rect.height + 2 * f};
                    TilePtr src = makeTile(grown, type, details, format);
                    TilePtr dst = makeTile(rect, type, details, LB_BITMAP_INTERLEAVED);
                    fillPattern(src.get(), maximumOf(type));
                    ASSERT_EQ(lbGaussianBlurTile2TileYoungVanVliet(src.get(), dst.get(), sigma),
                              LB_ERROR_NONE);
                    for (int c = 0; c < channelsOf(src.get()); ++c) {
                        // The reference runs over the whole grown source, so its recursions start
                        // at the same edge samples as those of the blur.
                        Plane want = referenceBlur(planeOf(src.get(), c), sigma);
                        for (int y = 0; y < rect.height; ++y) {
                            for (int x = 0; x < rect.width; ++x) {
                                // The plane begins f pixels left of and above the destination,
                                // hence the offsets.
                                ASSERT_NEAR(getSample(dst.get(), rect.x + x, rect.y + y, c),
                                            want.at(x + f, y + f), toleranceOf(type, sigma))
                                    << x << "," << y << " channel " << c;
                            }
                        }
                    }
                }
            }
        }
    }
}

// Signed 16-bit samples are absent because this blur refuses them; see
// RefusalsLeaveTheDestinationUnchanged.
INSTANTIATE_TEST_SUITE_P(All, GaussianBlurYoungVanVlietTypes,
                         testing::Values(LB_SAMPLE_UINT8, LB_SAMPLE_UINT16, LB_SAMPLE_FLOAT32,
                                         LB_SAMPLE_FLOAT64));

// Large sigma, where the border is twenty sigma and single-precision recursion
// would drift by percents.
TEST(GaussianBlurYoungVanVliet, LargeSigmaMatchesDoublePrecisionRecursion) {
    for (lbSampleType type : {LB_SAMPLE_UINT16, LB_SAMPLE_FLOAT32}) {
        for (double sigma : {12.0, 40.0}) {
            lbRect rect{0, 0, 23, 17};
            // The source reaches 30 columns and 20 rows past the destination on each side (83 = 30
            // + 23 + 30, 57 = 20 + 17 + 20). The border for sigma 12 is already 240, so the
            // recursions start at the source's real edges and the reference can use the same
            // start.
            TilePtr src = makeTile({-30, -20, 83, 57}, type, LB_CHANNELS_RGB, LB_BITMAP_PLANAR);
            TilePtr dst = makeTile(rect, type, LB_CHANNELS_RGB, LB_BITMAP_INTERLEAVED);
            fillPattern(src.get(), maximumOf(type));
            ASSERT_EQ(lbGaussianBlurTile2TileYoungVanVliet(src.get(), dst.get(), sigma),
                      LB_ERROR_NONE);
            for (int c = 0; c < 3; ++c) {
                Plane want = referenceBlur(planeOf(src.get(), c), sigma);
                for (int y = 0; y < rect.height; ++y) {
                    for (int x = 0; x < rect.width; ++x) {
                        ASSERT_NEAR(getSample(dst.get(), x, y, c), want.at(x + 30, y + 20),
                                    toleranceOf(type, sigma))
                            << "type " << type << " sigma " << sigma;
                    }
                }
            }
        }
    }
}

// 255 stays 255 and 65535 stays 65535, also at the edges of a source no larger than
// the destination.
TEST(GaussianBlurYoungVanVliet, ConstantImagesStayConstant) {
    for (lbSampleType type :
         {LB_SAMPLE_UINT8, LB_SAMPLE_UINT16, LB_SAMPLE_FLOAT32, LB_SAMPLE_FLOAT64}) {
        for (double sigma : {0.5, 3.0, 12.0, 60.0}) {
            // Source and destination share one rect, so no pass has room to settle before its
            // first written sample. The starting state alone must keep the edges constant.
            lbRect rect{0, 0, 11, 7};
            TilePtr src = makeTile(rect, type, LB_CHANNELS_RGB, LB_BITMAP_PLANAR);
            TilePtr dst = makeTile(rect, type, LB_CHANNELS_RGB, LB_BITMAP_PLANAR);
            // Integer types use their maximum, where the smallest error upwards would leave the
            // range. 0.7 has no exact float form, so the float cases also need their tolerance for
            // the stored value.
            double value = maximumOf(type) * (type & 0x20000 ? 0.7 : 1.0);
            fillConstant(src.get(), value);
            ASSERT_EQ(lbGaussianBlurTile2TileYoungVanVliet(src.get(), dst.get(), sigma),
                      LB_ERROR_NONE);
            for (int y = 0; y < rect.height; ++y) {
                for (int x = 0; x < rect.width; ++x) {
                    for (int c = 0; c < 3; ++c) {
                        ASSERT_NEAR(getSample(dst.get(), x, y, c), value,
                                    type & 0x20000 ? 1e-5 : 0.0)
                            << "type " << type << " sigma " << sigma;
                    }
                }
            }
        }
    }
}

TEST(GaussianBlurYoungVanVliet, WritesOnlyWhatTheSourceCovers) {
    // The source covers 0 to 9 on both axes and the destination columns 6 to 15 and rows -3 to 4.
    // They share columns 6 to 9 and rows 0 to 4, which is 20 of the 80 pixels.
    TilePtr src = makeTile({0, 0, 10, 10}, LB_SAMPLE_FLOAT32, LB_CHANNELS_1, LB_BITMAP_PLANAR);
    TilePtr dst = makeTile({6, -3, 10, 8}, LB_SAMPLE_FLOAT32, LB_CHANNELS_1, LB_BITMAP_PLANAR);
    fillPattern(src.get(), 1.0);
    // The source holds nothing below 0, so a sample that is still negative counts as not written.
    fillConstant(dst.get(), -1.0);
    ASSERT_EQ(lbGaussianBlurTile2TileYoungVanVliet(src.get(), dst.get(), 1.0), LB_ERROR_NONE);
    for (int y = -3; y < 5; ++y) {
        for (int x = 6; x < 16; ++x) {
            bool covered = x < 10 && y >= 0;
            EXPECT_EQ(getSample(dst.get(), x, y, 0) >= 0.0, covered) << x << "," << y;
        }
    }
    // A source that covers nothing of the destination writes nothing.
    TilePtr far = makeTile({50, 50, 4, 4}, LB_SAMPLE_FLOAT32, LB_CHANNELS_1, LB_BITMAP_PLANAR);
    fillConstant(far.get(), 0.5);
    fillConstant(dst.get(), -1.0);
    // Having nothing to do is a success here. The direct blur returns LB_ERROR_INVALID_PARAMETER
    // for a source out of reach.
    EXPECT_EQ(lbGaussianBlurTile2TileYoungVanVliet(far.get(), dst.get(), 1.0), LB_ERROR_NONE);
    for (int y = -3; y < 5; ++y) {
        for (int x = 6; x < 16; ++x) {
            EXPECT_EQ(getSample(dst.get(), x, y, 0), -1.0);
        }
    }
}

TEST(GaussianBlurYoungVanVliet, RefusalsLeaveTheDestinationUnchanged) {
    lbRect rect{0, 0, 6, 5};
    // The value 3 has an exact form in every type used here, so the checks below can ask for
    // equality.
    auto make = [&](lbSampleType t, lbChannelDetails d, lbBitmapFormat f) {
        TilePtr p = makeTile(rect, t, d, f);
        fillConstant(p.get(), 3);
        return p;
    };
    TilePtr rgb = make(LB_SAMPLE_FLOAT32, LB_CHANNELS_RGB, LB_BITMAP_PLANAR);
    TilePtr bgr = make(LB_SAMPLE_FLOAT32, LB_CHANNELS_BGR, LB_BITMAP_PLANAR);
    TilePtr rgb64 = make(LB_SAMPLE_FLOAT64, LB_CHANNELS_RGB, LB_BITMAP_PLANAR);
    TilePtr rgb2 = make(LB_SAMPLE_FLOAT32, LB_CHANNELS_RGB, LB_BITMAP_PLANAR);
    TilePtr s16 = make(LB_SAMPLE_INT16, LB_CHANNELS_1, LB_BITMAP_PLANAR);
    TilePtr s16b = make(LB_SAMPLE_INT16, LB_CHANNELS_1, LB_BITMAP_PLANAR);
    TilePtr planar4 = make(LB_SAMPLE_FLOAT32, LB_CHANNELS_RGBA, LB_BITMAP_PLANAR);
    TilePtr planar4b = make(LB_SAMPLE_FLOAT32, LB_CHANNELS_RGBA, LB_BITMAP_PLANAR);
    TilePtr rgba8 = make(LB_SAMPLE_UINT8, LB_CHANNELS_RGBA, LB_BITMAP_INTERLEAVED);
    TilePtr rgba8b = make(LB_SAMPLE_UINT8, LB_CHANNELS_RGBA, LB_BITMAP_INTERLEAVED);
    TilePtr packed = make(LB_SAMPLE_FLOAT32, LB_CHANNELS_RGBA, LB_BITMAP_INTERLEAVED);
    TilePtr packedb = make(LB_SAMPLE_FLOAT32, LB_CHANNELS_RGBA, LB_BITMAP_INTERLEAVED);
    // Each row breaks one rule. Four float channels fail when planar but pass when packed, because
    // only packed pixels have a path of their own; 8-bit pixels fail with four channels even when
    // interleaved. The last row shows that the packed path also refuses a sigma below 0.5.
    const struct {
        const lbTile* src;
        lbTile* dst;
        double sigma;
        lbError expected;
    } cases[] = {{rgb.get(), bgr.get(), 1.0, LB_ERROR_UNSUPPORTED_COMBINATION},
                 {rgb.get(), rgb64.get(), 1.0, LB_ERROR_UNSUPPORTED_COMBINATION},
                 {rgb.get(), rgb2.get(), 0.49, LB_ERROR_INVALID_PARAMETER},
                 {s16.get(), s16b.get(), 1.0, LB_ERROR_UNSUPPORTED_SAMPLE_TYPE},
                 {planar4.get(), planar4b.get(), 1.0, LB_ERROR_INVALID_CHANNEL_COUNT},
                 {rgba8.get(), rgba8b.get(), 1.0, LB_ERROR_INVALID_CHANNEL_COUNT},
                 {packed.get(), packedb.get(), 0.49, LB_ERROR_INVALID_PARAMETER}};
    for (auto c : cases) {
        EXPECT_EQ(lbGaussianBlurTile2TileYoungVanVliet(c.src, c.dst, c.sigma), c.expected);
        for (int y = 0; y < rect.height; ++y) {
            for (int x = 0; x < rect.width; ++x) {
                for (int ch = 0; ch < channelsOf(c.dst); ++ch) {
                    ASSERT_EQ(getSample(c.dst, x, y, ch), 3.0);
                }
            }
        }
    }
    // The workers are called directly, without the checks of the tile entry. Sigma 0.1 is bad as
    // well, yet the channel error is expected, so the channel count is checked first.
    EXPECT_EQ(lbGaussianBlurYoungVanVlietWorker3(planar4.get(), 0.1, planar4b.get()),
              LB_ERROR_INVALID_CHANNEL_COUNT);
    EXPECT_EQ(lbGaussianBlurYoungVanVlietWorkerUInt(rgba8.get(), 2.0, rgba8b.get()),
              LB_ERROR_INVALID_CHANNEL_COUNT);
    // Three channels are accepted, so this time sigma itself is refused.
    EXPECT_EQ(lbGaussianBlurYoungVanVlietWorker3(rgb.get(), 0.3, rgb2.get()),
              LB_ERROR_INVALID_PARAMETER);

    TestAllocator::install();
    // All tiles of this test exist by now. While the flag is set, only the blur's own temporary
    // memory can fail.
    TestAllocator::failing = true;
    lbError plain = lbGaussianBlurTile2TileYoungVanVliet(rgb.get(), rgb2.get(), 2.0);
    lbError vector = lbGaussianBlurTile2TileYoungVanVliet(packed.get(), packedb.get(), 2.0);
    // Cleared before the results are looked at, so tiles made later in the process get memory
    // again.
    TestAllocator::failing = false;
    EXPECT_EQ(plain, LB_ERROR_OUT_OF_MEMORY);
    EXPECT_EQ(vector, LB_ERROR_OUT_OF_MEMORY);
    // Both paths must get their temporary memory before the first write to the destination, or a
    // failure would leave it half blurred.
    for (const lbTile* t : {rgb2.get(), packedb.get()}) {
        for (int y = 0; y < rect.height; ++y) {
            for (int x = 0; x < rect.width; ++x) {
                for (int ch = 0; ch < channelsOf(t); ++ch) {
                    ASSERT_EQ(getSample(t, x, y, ch), 3.0);
                }
            }
        }
    }
}

namespace {

// The four passes one after the other over one temporary tile that covers all of R,
// the source's part of the destination grown by the border: the blur works in strips
// of rows and must give these samples bit for bit.
void wholeTilePasses(const lbTile* src, lbTile* dst, double sigma) {
    int f = 0;
    lbGaussianBlurGetRequiredBorderYoungVanVliet(&f, sigma);
    lbRect grown{dst->rect.x - f, dst->rect.y - f, dst->rect.width + 2 * f,
                 dst->rect.height + 2 * f};
    // R is what the recursions run over and O what is finally written. For source {0, 0, 13, 70},
    // destination {-5, 10, 20, 50} and sigma 0.5 the border is 2, the grown rect is {-7, 8, 24,
    // 54}, R is {0, 8, 13, 54} and O is {0, 10, 13, 50}.
    lbRect R, O;
    lbIntersect2(&grown, &src->rect, &R);
    lbIntersect2(&R, &dst->rect, &O);
    // Without a shared pixel the destination stays as it is, as the blur leaves it.
    if (R.width <= 0 || R.height <= 0 || O.width <= 0 || O.height <= 0) {
        return;
    }
    bool integer = src->sampleType == LB_SAMPLE_UINT8 || src->sampleType == LB_SAMPLE_UINT16;
    // Integer samples pass through a float temporary, so nothing is rounded to whole numbers
    // between the passes. Double samples keep a double temporary.
    TilePtr T = makeTile(R, integer ? LB_SAMPLE_FLOAT32 : src->sampleType, src->channelDetails,
                         LB_BITMAP_PLANAR);
    lbYvvCoefficients c;
    lbYoungVanVlietCoefficients(sigma, &c);
    // Two-channel tiles run with 3 as well; only a single channel runs with 1.
    const int channels = channelsOf(src) < 2 ? 1 : 3;
    const int top = R.y, bottom = R.y + R.height - 1, right = R.x + R.width - 1;
    // `first` and `last` bound the lines of a pass. Along each line the recursion begins at
    // `start`, samples are stored from `write` on, and `end` is the last position. The stretch
    // from `start` to `write` only brings the recursion up to date.
    auto run = [&](int vertical, int first, int last, int start, int write, int end,
                   const lbTile* from, const lbTile* to) {
        lbYvvPass pass = {vertical, channels, first, last, start, write, end, c, 0};
        lbYvvRunPass(&pass, {from, nullptr}, {to, nullptr});
    };
    // Rows of all of R are needed, since the vertical passes start above and below O. Columns are
    // stored from O.x up to R's right edge, because the backward pass starts from there.
    run(0, top, bottom, R.x, O.x, right, src, T.get());
    // In a mirrored view the same forward recursion walks from right to left. Source and result
    // are both T, so the pass works in place.
    lbTile H = mirroredView(T.get(), true);
    // Mirrored coordinates are negated: the pass starts at R's last column, stores from O's last
    // column and ends at O's first.
    run(0, top, bottom, -right, 1 - (O.x + O.width), -O.x, &H, &H);
    // Only O's columns are carried on, as no later pass reads the others. Rows are stored down to
    // R's bottom, where the upward pass begins.
    run(1, O.x, O.x + O.width - 1, top, O.y, bottom, T.get(), T.get());
    // The last pass reads T from the bottom up and is the only one to write the destination, so
    // integer samples are rounded just once.
    lbTile V = mirroredView(T.get(), false), D = mirroredView(dst, false);
    run(1, O.x, O.x + O.width - 1, -bottom, 1 - (O.y + O.height), -O.y, &V, &D);
}

}  // namespace

// Sources that reach past the grown destination, stop inside it or miss part of it,
// with R's height on and off the strips' rows, and destinations wide enough for
// several blocks of columns, their last one full or partial.
TEST(GaussianBlurYoungVanVliet, StripsGiveTheSamplesOfWholeTilePasses) {
    const struct {
        lbRect src, dst;
        double sigma;
    } cases[] = {
        {{-20, -20, 60, 45}, {0, 0, 17, 9}, 2.0}, {{0, 0, 41, 29}, {3, 2, 30, 21}, 1.3},
        {{0, 0, 13, 70}, {-5, 10, 20, 50}, 0.5},  {{0, 0, 30, 30}, {0, 0, 30, 30}, 7.0},
        {{4, 0, 9, 33}, {0, 0, 16, 32}, 3.0},     {{-9, -4, 800, 21}, {0, 0, 780, 12}, 2.0},
        {{0, 0, 530, 11}, {-3, 1, 515, 9}, 1.1},  {{0, 0, 600, 9}, {40, 0, 560, 9}, 0.5}};
    for (int selector : {lwave_SelectorSSE2, lwave_SelectorGeneric}) {
        for (lbSampleType type :
             {LB_SAMPLE_UINT8, LB_SAMPLE_UINT16, LB_SAMPLE_FLOAT32, LB_SAMPLE_FLOAT64}) {
            for (lbChannelDetails details : {LB_CHANNELS_1, LB_CHANNELS_2, LB_CHANNELS_BGR}) {
                for (lbBitmapFormat format : {LB_BITMAP_INTERLEAVED, LB_BITMAP_PLANAR}) {
                    for (const auto& k : cases) {
                        // Made inside the loop, so a failing ASSERT that leaves the test early
                        // still puts the selector back.
                        SelectorGuard guard(selector);
                        SCOPED_TRACE(testing::Message()
                                     << "selector " << selector << " type " << type << " layout "
                                     << details << " format " << format << " case " << &k - cases);
                        TilePtr src = makeTile(k.src, type, details, format);
                        TilePtr got = makeTile(k.dst, type, details, format);
                        TilePtr want = makeTile(k.dst, type, details, format);
                        fillPattern(src.get(), maximumOf(type));
                        // Both destinations start equal, so pixels that the source doesn't cover
                        // must still hold 1 in both. In the third case these are columns -5 to -1
                        // and 13 to 14.
                        fillConstant(got.get(), 1);
                        fillConstant(want.get(), 1);
                        ASSERT_EQ(
                            lbGaussianBlurTile2TileYoungVanVliet(src.get(), got.get(), k.sigma),
                            LB_ERROR_NONE);
                        wholeTilePasses(src.get(), want.get(), k.sigma);
                        for (int y = k.dst.y; y < k.dst.y + k.dst.height; ++y) {
                            for (int x = k.dst.x; x < k.dst.x + k.dst.width; ++x) {
                                for (int c = 0; c < channelsOf(src.get()); ++c) {
                                    // No tolerance, for floats either: the strips must do the same
                                    // arithmetic in the same order as the whole-tile passes.
                                    ASSERT_EQ(getSample(got.get(), x, y, c),
                                              getSample(want.get(), x, y, c))
                                        << x << "," << y << " channel " << c;
                                }
                            }
                        }
                    }
                }
            }
        }
    }
}

// Bands of one destination blurred at once from one shared source, on the plain,
// the direct and the packed paths, give the samples of the same bands blurred one
// after another.
TEST(GaussianBlurYoungVanVliet, ConcurrentBandsGiveTheSamplesOfOneByOne) {
    const struct {
        lbSampleType type;
        lbChannelDetails details;
    } formats[] = {{LB_SAMPLE_UINT16, LB_CHANNELS_RGB},
                   {LB_SAMPLE_FLOAT32, LB_CHANNELS_RGB},
                   {LB_SAMPLE_FLOAT32, LB_CHANNELS_RGBA}};
    constexpr int kBands = 4;
    const lbRect rect{0, 0, 45, 61};
    for (const auto& f : formats) {
        SCOPED_TRACE(testing::Message() << "type " << f.type << " layout " << f.details);
        TilePtr src = makeTile(rect, f.type, f.details, LB_BITMAP_INTERLEAVED);
        TilePtr together = makeTile(rect, f.type, f.details, LB_BITMAP_INTERLEAVED);
        TilePtr alone = makeTile(rect, f.type, f.details, LB_BITMAP_INTERLEAVED);
        fillPattern(src.get(), maximumOf(f.type));
        auto band = [&](lbTile* dst, int k, lbError* result) {
            // Taking the difference of two rounded-down limits makes the bands meet without gap or
            // overlap: 61 rows are cut at 0, 15, 30 and 45, which gives heights of 15, 15, 15 and
            // 16.
            lbRect part{0, rect.height * k / kBands, rect.width,
                        rect.height * (k + 1) / kBands - rect.height * k / kBands};
            // Each call has its own view record, and the views cover different rows of one tile,
            // so the threads never write the same pixel.
            lbTile view{};
            lbGetTileCutout(dst, &part, &view);
            *result = lbGaussianBlurTile2TileYoungVanVliet(src.get(), &view, 2.5);
        };
        // A plain array keeps its elements in place while the threads hold pointers to them, one
        // for each thread.
        lbError results[kBands];
        std::vector<std::thread> threads;
        for (int k = 0; k < kBands; ++k) {
            threads.emplace_back(band, together.get(), k, &results[k]);
        }
        // All threads are joined before anything is checked. An ASSERT that left the test with a
        // running thread would end the process in std::thread's destructor, and the results are
        // complete only now.
        for (std::thread& t : threads) {
            t.join();
        }
        for (int k = 0; k < kBands; ++k) {
            EXPECT_EQ(results[k], LB_ERROR_NONE);
            lbError one;
            band(alone.get(), k, &one);
            EXPECT_EQ(one, LB_ERROR_NONE);
        }
        for (int y = 0; y < rect.height; ++y) {
            for (int x = 0; x < rect.width; ++x) {
                for (int c = 0; c < channelsOf(src.get()); ++c) {
                    ASSERT_EQ(getSample(together.get(), x, y, c), getSample(alone.get(), x, y, c))
                        << x << "," << y << " channel " << c;
                }
            }
        }
    }
}

namespace {

// `columns` and `rows` are limits, one more than there are tiles: {-4, 9, 20, 27} gives widths of
// 13, 11 and 7. `owned` keeps the pixels alive and `records` holds the tile records that the set
// points to. Both must start empty, outlive the set and stay unchanged while it is in use.
lbTileSet gridOf(std::vector<TilePtr>& owned, std::vector<lbTile>& records, const lbRect& whole,
                 std::vector<int> columns, std::vector<int> rows, lbSampleType type,
                 lbChannelDetails details) {
    // Rows form the outer loop, so the records lie row by row.
    for (size_t j = 0; j + 1 < rows.size(); ++j) {
        for (size_t i = 0; i + 1 < columns.size(); ++i) {
            lbRect r{columns[i], rows[j], columns[i + 1] - columns[i], rows[j + 1] - rows[j]};
            owned.push_back(makeTile(r, type, details, LB_BITMAP_INTERLEAVED));
            records.push_back(*owned.back());
        }
    }
    lbTileSet set{};
    set.rect = whole;
    set.sampleType = type;
    set.channelDetails = details;
    set.columns = (int)columns.size() - 1;
    set.rows = (int)rows.size() - 1;
    // Taken only after the last push_back, because a growing vector moves its elements and would
    // leave the pointer behind.
    set.tiles = records.data();
    return set;
}

// Both tiles use the same coordinates, and the rect of `to` must lie inside that of `from`.
void copyInto(const lbTile* from, lbTile* to) {
    for (int y = to->rect.y; y < to->rect.y + to->rect.height; ++y) {
        for (int x = to->rect.x; x < to->rect.x + to->rect.width; ++x) {
            for (int c = 0; c < channelsOf(to); ++c) {
                setSample(to, x, y, c, getSample(from, x, y, c));
            }
        }
    }
}

}  // namespace

// A set of several tiles gives what one tile with the same samples gives where the
// intermediate results are of the same type (float), and stays close to the
// reference for 8-bit samples, which the set blur rounds after every pass.
TEST(GaussianBlurYoungVanVliet, TileSets) {
    lbRect whole{-4, 3, 31, 26};
    for (lbSampleType type : {LB_SAMPLE_FLOAT32, LB_SAMPLE_UINT8}) {
        std::vector<TilePtr> srcTiles, dstTiles;
        std::vector<lbTile> srcRecords, dstRecords;
        // The two sets are cut differently: source columns at 9 and 20, destination columns at 5.
        // One destination tile therefore needs samples from several source tiles, and the
        // recursion must run on across their edges.
        lbTileSet src = gridOf(srcTiles, srcRecords, whole, {-4, 9, 20, 27}, {3, 17, 29}, type,
                               LB_CHANNELS_RGB);
        lbTileSet dst = gridOf(dstTiles, dstRecords, whole, {-4, 5, 27}, {3, 10, 20, 29}, type,
                               LB_CHANNELS_RGB);
        TilePtr one = makeTile(whole, type, LB_CHANNELS_RGB, LB_BITMAP_PLANAR);
        TilePtr oneOut = makeTile(whole, type, LB_CHANNELS_RGB, LB_BITMAP_PLANAR);
        // The pattern is drawn once and then copied, because filling each tile by itself would
        // give different noise.
        fillPattern(one.get(), maximumOf(type));
        for (TilePtr& t : srcTiles) {
            copyInto(one.get(), t.get());
        }
        ASSERT_EQ(lbGaussianBlurTileSet2TileSetYoungVanVliet(&src, &dst, 2.2), LB_ERROR_NONE);
        ASSERT_EQ(lbGaussianBlurTile2TileYoungVanVliet(one.get(), oneOut.get(), 2.2),
                  LB_ERROR_NONE);
        for (int c = 0; c < 3; ++c) {
            Plane want = referenceBlur(planeOf(one.get(), c), 2.2);
            for (const TilePtr& t : dstTiles) {
                for (int y = t->rect.y; y < t->rect.y + t->rect.height; ++y) {
                    for (int x = t->rect.x; x < t->rect.x + t->rect.width; ++x) {
                        if (type == LB_SAMPLE_FLOAT32) {
                            // Exact: how the image is cut into tiles must not change a float
                            // result.
                            ASSERT_EQ(getSample(t.get(), x, y, c),
                                      getSample(oneOut.get(), x, y, c));
                        } else {
                            // Four passes, each rounded by up to 0.5, add up to 2.0.
                            ASSERT_NEAR(getSample(t.get(), x, y, c),
                                        want.at(x - whole.x, y - whole.y), 2.0);
                        }
                    }
                }
            }
        }
    }
    // Rect, type and layout are filled in and sigma is acceptable; only the rows, columns and
    // tiles are zero, and that is what must be refused.
    lbTileSet empty{};
    empty.rect = whole;
    empty.sampleType = LB_SAMPLE_FLOAT32;
    empty.channelDetails = LB_CHANNELS_RGB;
    EXPECT_EQ(lbGaussianBlurTileSet2TileSetYoungVanVliet(&empty, &empty, 2.0),
              LB_ERROR_OUT_OF_RANGE);
}

// A destination set inside the source set, so that the recursion starts above, left
// of, below and right of it, gives what one float tile blurred into one tile gives.
TEST(GaussianBlurYoungVanVliet, TileSetInsideTheSource) {
    // The source reaches past the inner rect by 3 columns on the left, 8 on the right, 5 rows
    // above and 6 below. On the left that is less than even the border of 5 for sigma 1, so the
    // recursion begins at the source's edge there.
    const lbRect whole{-4, 3, 31, 26}, inner{-1, 8, 20, 15};
    std::vector<TilePtr> srcTiles, dstTiles;
    std::vector<lbTile> srcRecords, dstRecords;
    lbTileSet src = gridOf(srcTiles, srcRecords, whole, {-4, 9, 27}, {3, 17, 29}, LB_SAMPLE_FLOAT32,
                           LB_CHANNELS_RGB);
    // The destination's limits at column 6 and row 12 differ from the source's at 9 and 17, so
    // each set changes tiles in a different place.
    lbTileSet dst = gridOf(dstTiles, dstRecords, inner, {-1, 6, 19}, {8, 12, 23}, LB_SAMPLE_FLOAT32,
                           LB_CHANNELS_RGB);
    TilePtr one = makeTile(whole, LB_SAMPLE_FLOAT32, LB_CHANNELS_RGB, LB_BITMAP_PLANAR);
    TilePtr oneOut = makeTile(inner, LB_SAMPLE_FLOAT32, LB_CHANNELS_RGB, LB_BITMAP_PLANAR);
    fillPattern(one.get(), 1.0);
    for (TilePtr& t : srcTiles) {
        copyInto(one.get(), t.get());
    }
    ASSERT_EQ(lbGaussianBlurTileSet2TileSetYoungVanVliet(&src, &dst, 1.2), LB_ERROR_NONE);
    ASSERT_EQ(lbGaussianBlurTile2TileYoungVanVliet(one.get(), oneOut.get(), 1.2), LB_ERROR_NONE);
    for (const TilePtr& t : dstTiles) {
        for (int y = t->rect.y; y < t->rect.y + t->rect.height; ++y) {
            for (int x = t->rect.x; x < t->rect.x + t->rect.width; ++x) {
                for (int c = 0; c < 3; ++c) {
                    // This also checks the result where the written part begins inside a source
                    // tile and not at its edge.
                    ASSERT_EQ(getSample(t.get(), x, y, c), getSample(oneOut.get(), x, y, c))
                        << x << "," << y << " channel " << c;
                }
            }
        }
    }
}

namespace {

// The channel-by-channel result of the float passes for channel c of a packed tile.
TilePtr channelBlur(const lbTile* packed, int c, double sigma, const lbRect& out) {
    // Copying one storage channel into a tile of its own sends it through the float passes.
    // `packed` may be a mirrored view: the copy keeps its negative coordinates but has ordinary
    // strides.
    TilePtr one = makeTile(packed->rect, LB_SAMPLE_FLOAT32, LB_CHANNELS_1, LB_BITMAP_PLANAR);
    for (int y = packed->rect.y; y < packed->rect.y + packed->rect.height; ++y) {
        for (int x = packed->rect.x; x < packed->rect.x + packed->rect.width; ++x) {
            setSample(one.get(), x, y, 0, getSample(packed, x, y, c));
        }
    }
    TilePtr blurred = makeTile(out, LB_SAMPLE_FLOAT32, LB_CHANNELS_1, LB_BITMAP_PLANAR);
    // EXPECT and not ASSERT, because a fatal assertion returns without a value and can only stand
    // in a void function.
    EXPECT_EQ(lbGaussianBlurTile2TileYoungVanVliet(one.get(), blurred.get(), sigma), LB_ERROR_NONE);
    return blurred;
}

// A packed float tile over `rect` whose data starts `shift` bytes into its block.
struct ShiftedTile {
    std::vector<unsigned char> memory;
    // Its data points into `memory`, so a copy of this struct would still refer to the first one's
    // pixels. Use it in place.
    lbTile tile{};
    ShiftedTile(lbRect rect, lbChannelDetails details, int shift) {
        // Four floats take 16 bytes a pixel. The 32 spare bytes cover at most 15 for the alignment
        // below plus the shift.
        memory.resize((size_t)rect.width * rect.height * 16 + 32);
        tile.rect = rect;
        tile.sampleType = LB_SAMPLE_FLOAT32;
        tile.channelDetails = details;
        tile.flags = LB_FLAG_VIEW;
        tile.channelStride = 4;
        tile.pixelStride = 16;
        tile.rowStride = 16 * rect.width;
        // Rounds the address up to the next multiple of 16: one ending in 0x08 becomes 0x10, and
        // one already on a multiple stays. The shift then sets the exact distance from the
        // boundary.
        uintptr_t base = ((uintptr_t)memory.data() + 15) & ~(uintptr_t)15;
        tile.data = (unsigned char*)base + shift;
    }
};

}  // namespace

// Every channel of the whole-pixel path equals the float passes run on that channel
// alone, bit for bit, for both implementations, known and unknown four-channel
// layouts, pixels off 16-byte boundaries and mirrored views.
TEST(GaussianBlurYoungVanVliet, PackedFloatPathMatchesChannelByChannel) {
    lbRect out{2, 1, 37, 9};
    for (int selector : {lwave_SelectorSSE2, lwave_SelectorGeneric}) {
        for (lbChannelDetails details :
             {(lbChannelDetails)LB_CHANNELS_RGBA, (lbChannelDetails)LB_CHANNELS_BGRA,
              (lbChannelDetails)0x40003}) {
            for (int shift : {0, 4}) {
                for (bool mirrored : {false, true}) {
                    for (double sigma : {0.8, 4.0, 15.0}) {
                        SelectorGuard guard(selector);
                        SCOPED_TRACE(testing::Message()
                                     << "selector " << selector << " layout " << details
                                     << " shift " << shift << " mirrored " << mirrored << " sigma "
                                     << sigma);
                        // The two shifts are opposite: with 0 the destination lies on a 16-byte
                        // boundary and the source 4 bytes off, and with 4 it is the other way
                        // round. Each side is thus tested off the boundary against an aligned
                        // partner.
                        ShiftedTile src({-3, -2, 45, 14}, details, 4 - shift);
                        ShiftedTile dst(out, details, shift);
                        fillPattern(&src.tile, 1.0);
                        // Source and destination are mirrored together, so their negated
                        // coordinates still overlap. The views write through to the memory of
                        // `src` and `dst`.
                        lbTile s = mirrored ? mirroredView(&src.tile, true) : src.tile;
                        lbTile d = mirrored ? mirroredView(&dst.tile, true) : dst.tile;
                        ASSERT_EQ(lbGaussianBlurTile2TileYoungVanVliet(&s, &d, sigma),
                                  LB_ERROR_NONE);
                        for (int c = 0; c < 4; ++c) {
                            // Runs under the same selector as the packed blur, and covers d.rect,
                            // which is negated in the mirrored cases.
                            TilePtr want = channelBlur(&s, c, sigma, d.rect);
                            for (int y = d.rect.y; y < d.rect.y + d.rect.height; ++y) {
                                for (int x = d.rect.x; x < d.rect.x + d.rect.width; ++x) {
                                    ASSERT_EQ(getSample(&d, x, y, c),
                                              getSample(want.get(), x, y, 0))
                                        << x << "," << y << " channel " << c;
                                }
                            }
                        }
                    }
                }
            }
        }
    }
}

// Only pixels of four floats in rising order take the whole-pixel path; a channel
// stride of -4 or a gap between pixels goes to the float worker, which refuses four
// channels.
TEST(GaussianBlurYoungVanVliet, PackedFloatPathNeedsRisingChannels) {
    lbRect rect{0, 0, 8, 4};
    ShiftedTile a(rect, LB_CHANNELS_RGBA, 0), b(rect, LB_CHANNELS_RGBA, 0);
    EXPECT_TRUE(lbGaussianBlurYoungVanVlietIsPackedFloat4(&a.tile));
    lbTile reversed = a.tile;
    reversed.channelStride = -4;
    // Channel 0 now starts at the fourth float and the others step back from it, at bytes 12, 8, 4
    // and 0, so all four stay inside the pixel.
    reversed.data += 12;
    EXPECT_FALSE(lbGaussianBlurYoungVanVlietIsPackedFloat4(&reversed));
    lbTile reversedDst = b.tile;
    reversedDst.channelStride = -4;
    reversedDst.data += 12;
    // The memory is as compact as before; the falling order alone takes the tile off the packed
    // path.
    EXPECT_EQ(lbGaussianBlurTile2TileYoungVanVliet(&reversed, &reversedDst, 2.0),
              LB_ERROR_INVALID_CHANNEL_COUNT);
    TilePtr gapped =
        makeTile({0, 0, 8, 4}, LB_SAMPLE_FLOAT32, LB_CHANNELS_RGBA, LB_BITMAP_INTERLEAVED);
    // Six pixels of 20 bytes take 120 bytes, which fit into the 128 bytes of the eight original
    // pixels, so the changed record stays inside its rows.
    gapped->rect.width = 6;  // the same memory seen as 6 pixels of 20 bytes
    gapped->pixelStride = 20;
    EXPECT_FALSE(lbGaussianBlurYoungVanVlietIsPackedFloat4(gapped.get()));
}
