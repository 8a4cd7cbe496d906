// The direct-kernel blur against a double-precision separable convolution of the
// edge-replicated source, written here with the same kernel weights.
#include <gtest/gtest.h>

#include "classic/blur/lbGaussianBlur.h"
#include "classic/blur/tests/BlurTestTiles.h"
#include "classic/tile/lbTileSet.h"

using namespace blurtest;

namespace {

// Unfolds the half kernel into 2 * radius + 1 weights with the centre at index radius. Integer
// weights are divided by their sum so that they add up to 1: at sigma 1 the centre is 255 / 635,
// about 0.40. Floating-point weights are taken as the kernel gives them, in double precision for
// both float types.
std::vector<double> weightsOf(double sigma, lbSampleType type) {
    lbGaussianKernel k;
    std::vector<double> w;
    bool integer = type == LB_SAMPLE_UINT8 || type == LB_SAMPLE_UINT16 || type == LB_SAMPLE_INT16;
    if (integer) {
        lbGaussianKernelInteger(sigma, &k);
    } else {
        lbGaussianKernelFloat(sigma, type, &k);
    }
    for (int i = -k.radius; i <= k.radius; ++i) {
        int a = std::abs(i);
        w.push_back(integer ? k.integerWeight[a] / (double)k.integerSum : k.doubleWeight[a]);
    }
    return w;
}

// Blur of `src` at the pixels of `dstRect`, reading clamped source samples.
double referenceAt(const lbTile* src, const std::vector<double>& w, int x, int y, int c) {
    // Taps outside the source's rect take the nearest edge sample, so a pixel of a 1x1 source is
    // averaged with itself alone.
    const lbRect& s = src->rect;
    // The weight count is odd, so halving it gives the radius: 7 weights, radius 3.
    int r = (int)w.size() / 2;
    double sum = 0;
    for (int j = -r; j <= r; ++j) {
        int yy = std::min(std::max(y + j, s.y), s.y + s.height - 1);
        // The row sum is computed anew for each j, so one sample costs (2r + 1) squared reads.
        // That is affordable only for small sigma and small tiles.
        double row = 0;
        for (int i = -r; i <= r; ++i) {
            int xx = std::min(std::max(x + i, s.x), s.x + s.width - 1);
            row += w[i + r] * getSample(src, xx, yy, c);
        }
        sum += w[j + r] * row;
    }
    return sum;
}

// Scales the test pattern to the range of the type. For signed samples this is the positive end,
// so the pattern itself holds no negative values; ConstantImagesStayConstant covers -32768.
double maximumOf(lbSampleType t) {
    switch (t) {
        case LB_SAMPLE_UINT8:
            return 255;
        case LB_SAMPLE_UINT16:
            return 65535;
        case LB_SAMPLE_INT16:
            return 32767;
        default:
            return 1.0;
    }
}

// With rounding to nearest, each of the two stages is off by at most 0.5. The second averages the
// first stage's errors with weights that add up to 1, so the total stays within 1.0. The float
// limits are absolute, for samples up to 1.0.
double toleranceOf(lbSampleType t) {
    // Integer samples are rounded once per stage; floats accumulate rounding over the taps.
    return t == LB_SAMPLE_FLOAT32 ? 2e-6 : t == LB_SAMPLE_FLOAT64 ? 1e-12 : 1.0;
}

}  // namespace

namespace {}  // namespace

TEST(GaussianBlurDirect, KernelsAndBorders) {
    lbGaussianKernel k;
    lbGaussianKernelInteger(1.0, &k);
    ASSERT_EQ(k.radius, 3);
    EXPECT_EQ(k.integerWeight[0], 255);
    EXPECT_EQ(k.integerWeight[1], 154);
    EXPECT_EQ(k.integerWeight[2], 34);
    EXPECT_EQ(k.integerWeight[3], 2);
    // The stored half counts twice except for its centre: 255 + 2 * (154 + 34 + 2) = 635.
    EXPECT_EQ(k.integerSum, 635);
    lbGaussianKernelInteger(0.8, &k);
    EXPECT_EQ(k.integerSum, 509);
    // However large sigma gets, the radius stops at the maximum, so the kernel fits its fixed
    // limit.
    lbGaussianKernelInteger(1000.0, &k);
    EXPECT_EQ(k.radius, LB_GAUSSIAN_MAX_RADIUS);
    // A radius of 0 leaves the centre tap alone, which turns the blur into a copy; see
    // RadiusZeroCopiesTheOverlap.
    lbGaussianKernelInteger(0.3, &k);
    EXPECT_EQ(k.radius, 0);
    lbGaussianKernelFloat(0.3, LB_SAMPLE_FLOAT32, &k);
    EXPECT_EQ(k.radius, 0);

    // The border grows by a little over 3.3 per unit of sigma and is rounded down, so 5 gives 16
    // and not 17. Sigma 180 and 250 share 599 because the border is capped.
    const struct {
        double sigma;
        int border;
    } borders[] = {{1, 3},     {2, 6},     {5, 16},    {10, 33},
                   {100, 333}, {179, 596}, {180, 599}, {250, 599}};
    for (auto b : borders) {
        int border = -1;
        EXPECT_EQ(lbGaussianBlurGetRequiredBorder(&border, b.sigma), LB_ERROR_NONE);
        EXPECT_EQ(border, b.border) << b.sigma;
    }
    // A refused call must leave the caller's variable alone, so 77 has to survive.
    int border = 77;
    EXPECT_EQ(lbGaussianBlurGetRequiredBorder(&border, 0.0), LB_ERROR_INVALID_PARAMETER);
    EXPECT_EQ(border, 77);
}

// Sample types x channels x layouts x sizes x sigma, with the source equal to the
// destination (edges replicated) or grown by the required border.
TEST(GaussianBlurDirect, MatchesDoublePrecisionReference) {
    const lbSampleType types[] = {LB_SAMPLE_UINT8, LB_SAMPLE_UINT16, LB_SAMPLE_INT16,
                                  LB_SAMPLE_FLOAT32, LB_SAMPLE_FLOAT64};
    // Single pixels, columns and rows make the kernel wider than the image in one or both
    // directions. Negative origins catch code that takes coordinates for offsets. A width of 67 is
    // no multiple of 2, 4, 8 or 16, so whole vectors leave a remainder to handle.
    const lbRect sizes[] = {
        {0, 0, 1, 1}, {3, -2, 1, 9}, {-4, 5, 13, 1}, {2, 3, 7, 5}, {-1, 0, 67, 4}};
    for (lbSampleType type : types) {
        for (lbChannelDetails details : {LB_CHANNELS_1, LB_CHANNELS_2, LB_CHANNELS_RGB}) {
            for (lbBitmapFormat format : {LB_BITMAP_INTERLEAVED, LB_BITMAP_PLANAR}) {
                for (const lbRect& rect : sizes) {
                    for (double sigma : {0.8, 2.0}) {
                        for (bool grown : {false, true}) {
                            SCOPED_TRACE(testing::Message()
                                         << "type " << type << " layout " << details << " format "
                                         << format << " size " << rect.width << "x" << rect.height
                                         << " sigma " << sigma << " grown " << grown);
                            int border = 0;
                            lbGaussianBlurGetRequiredBorder(&border, sigma);
                            lbRect srcRect = rect;
                            // When not grown, each tap beyond the destination relies on edge
                            // replication. When grown, the same taps must read the real neighbours
                            // instead.
                            if (grown) {
                                // With sigma 2 the border is 6, so the 7x5 rect at (2, 3) becomes
                                // a 19x17 source at (-4, -3).
                                srcRect = {rect.x - border, rect.y - border,
                                           rect.width + 2 * border, rect.height + 2 * border};
                            }
                            TilePtr src = makeTile(srcRect, type, details, format);
                            // The destination stays interleaved while the source changes, so
                            // planar sources also test the change of arrangement.
                            TilePtr dst = makeTile(rect, type, details, LB_BITMAP_INTERLEAVED);
                            fillPattern(src.get(), maximumOf(type));
                            ASSERT_EQ(lbGaussianBlurTile2Tile(src.get(), dst.get(), sigma),
                                      LB_ERROR_NONE);
                            // These weights come from the library's own kernel functions, so a
                            // wrong weight would not show here. The numbers in KernelsAndBorders
                            // guard the weights; this test guards the convolution.
                            std::vector<double> w = weightsOf(sigma, type);
                            for (int y = rect.y; y < rect.y + rect.height; ++y) {
                                for (int x = rect.x; x < rect.x + rect.width; ++x) {
                                    for (int c = 0; c < channelsOf(dst.get()); ++c) {
                                        ASSERT_NEAR(getSample(dst.get(), x, y, c),
                                                    referenceAt(src.get(), w, x, y, c),
                                                    toleranceOf(type))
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
}

TEST(GaussianBlurDirect, MirroredSourceGivesMirroredResult) {
    lbRect rect{0, 0, 21, 9};
    TilePtr src = makeTile(rect, LB_SAMPLE_UINT16, LB_CHANNELS_RGB, LB_BITMAP_INTERLEAVED);
    fillPattern(src.get(), 65535);
    // The view gives the blur a negative pixel stride and negative coordinates, from -20 to 0,
    // over the same pixels.
    lbTile view = mirroredView(src.get(), true);
    TilePtr a = makeTile(rect, LB_SAMPLE_UINT16, LB_CHANNELS_RGB, LB_BITMAP_PLANAR);
    // Only the source runs backwards: `b` has the view's rect but its own ordinary memory.
    TilePtr b = makeTile(view.rect, LB_SAMPLE_UINT16, LB_CHANNELS_RGB, LB_BITMAP_PLANAR);
    ASSERT_EQ(lbGaussianBlurTile2Tile(src.get(), a.get(), 1.5), LB_ERROR_NONE);
    ASSERT_EQ(lbGaussianBlurTile2Tile(&view, b.get(), 1.5), LB_ERROR_NONE);
    for (int y = 0; y < rect.height; ++y) {
        for (int x = 0; x < rect.width; ++x) {
            for (int c = 0; c < 3; ++c) {
                // Equality is exact because the kernel is symmetric: reading the columns in the
                // other order must not change a rounding.
                ASSERT_EQ(getSample(a.get(), x, y, c), getSample(b.get(), -x, y, c));
            }
        }
    }
}

// White stays white at every sigma: no truncation loses a step, and 16-bit sums that
// exceed 32 bits (from sigma of about 51.6, or 103 for signed samples) do not wrap.
TEST(GaussianBlurDirect, ConstantImagesStayConstant) {
    const struct {
        lbSampleType type;
        double value;
        double sigma;
    } cases[] = {{LB_SAMPLE_UINT8, 255, 0.8},    {LB_SAMPLE_UINT8, 255, 1.0},
                 {LB_SAMPLE_UINT8, 255, 300},    {LB_SAMPLE_UINT16, 65535, 0.8},
                 {LB_SAMPLE_UINT16, 65535, 60},  {LB_SAMPLE_UINT16, 65535, 250},
                 {LB_SAMPLE_INT16, -32768, 120}, {LB_SAMPLE_INT16, 32767, 120},
                 {LB_SAMPLE_FLOAT32, 0.75, 40},  {LB_SAMPLE_FLOAT64, 0.75, 40}};
    for (auto c : cases) {
        // At 6x5 the image is far smaller than the wide kernels, so nearly all of their taps are
        // replicated edge samples.
        lbRect rect{0, 0, 6, 5};
        TilePtr src = makeTile(rect, c.type, LB_CHANNELS_RGB, LB_BITMAP_PLANAR);
        TilePtr dst = makeTile(rect, c.type, LB_CHANNELS_RGB, LB_BITMAP_PLANAR);
        fillConstant(src.get(), c.value);
        ASSERT_EQ(lbGaussianBlurTile2Tile(src.get(), dst.get(), c.sigma), LB_ERROR_NONE);
        for (int y = 0; y < 5; ++y) {
            for (int x = 0; x < 6; ++x) {
                for (int ch = 0; ch < 3; ++ch) {
                    // A tolerance of 0 makes a result of 254 for 255 fail. The floating-point
                    // cases get a little room because their weights are rounded.
                    ASSERT_NEAR(getSample(dst.get(), x, y, ch), c.value,
                                c.type & 0x20000 ? 1e-6 : 0)
                        << "type " << c.type << " sigma " << c.sigma;
                }
            }
        }
    }
}

TEST(GaussianBlurDirect, RadiusZeroCopiesTheOverlap) {
    // The source covers 0 to 4 and the destination 2 to 6 on both axes, so they share the nine
    // pixels from 2 to 4.
    TilePtr src = makeTile({0, 0, 5, 5}, LB_SAMPLE_UINT8, LB_CHANNELS_1, LB_BITMAP_PLANAR);
    TilePtr dst = makeTile({2, 2, 5, 5}, LB_SAMPLE_UINT8, LB_CHANNELS_1, LB_BITMAP_PLANAR);
    fillPattern(src.get(), 255);
    // The 7 marks pixels that must stay unwritten: unlike a wider kernel, radius 0 doesn't
    // replicate edges into the part the source misses.
    fillConstant(dst.get(), 7);
    ASSERT_EQ(lbGaussianBlurTile2Tile(src.get(), dst.get(), 0.3), LB_ERROR_NONE);
    for (int y = 2; y < 7; ++y) {
        for (int x = 2; x < 7; ++x) {
            EXPECT_EQ(getSample(dst.get(), x, y, 0),
                      x < 5 && y < 5 ? getSample(src.get(), x, y, 0) : 7.0);
        }
    }
    // The unchecked entry takes sigma 0 as radius 0, and a negative sigma as its magnitude.
    TilePtr a = makeTile({0, 0, 5, 5}, LB_SAMPLE_UINT8, LB_CHANNELS_1, LB_BITMAP_PLANAR);
    TilePtr b = makeTile({0, 0, 5, 5}, LB_SAMPLE_UINT8, LB_CHANNELS_1, LB_BITMAP_PLANAR);
    // Here sigma stands between source and destination, unlike in lbGaussianBlurTile2Tile, which
    // refuses 0 and negative values.
    ASSERT_EQ(lbGaussianBlurTile2TileGeneric(src.get(), 0.0, a.get()), LB_ERROR_NONE);
    for (int y = 0; y < 5; ++y) {
        for (int x = 0; x < 5; ++x) {
            EXPECT_EQ(getSample(a.get(), x, y, 0), getSample(src.get(), x, y, 0));
        }
    }
    // Both signs must agree exactly, so the sign has to be gone before the weights are computed.
    ASSERT_EQ(lbGaussianBlurTile2TileGeneric(src.get(), -1.2, a.get()), LB_ERROR_NONE);
    ASSERT_EQ(lbGaussianBlurTile2TileGeneric(src.get(), 1.2, b.get()), LB_ERROR_NONE);
    for (int y = 0; y < 5; ++y) {
        for (int x = 0; x < 5; ++x) {
            EXPECT_EQ(getSample(a.get(), x, y, 0), getSample(b.get(), x, y, 0));
        }
    }
}

// Every refusal happens before anything is written.
TEST(GaussianBlurDirect, RefusalsLeaveTheDestinationUnchanged) {
    lbRect rect{0, 0, 8, 6};
    TilePtr rgb8 = makeTile(rect, LB_SAMPLE_UINT8, LB_CHANNELS_RGB, LB_BITMAP_INTERLEAVED);
    TilePtr bgr8 = makeTile(rect, LB_SAMPLE_UINT8, LB_CHANNELS_BGR, LB_BITMAP_INTERLEAVED);
    TilePtr rgb16 = makeTile(rect, LB_SAMPLE_UINT16, LB_CHANNELS_RGB, LB_BITMAP_INTERLEAVED);
    TilePtr rgba = makeTile(rect, LB_SAMPLE_FLOAT32, LB_CHANNELS_RGBA, LB_BITMAP_INTERLEAVED);
    TilePtr rgba2 = makeTile(rect, LB_SAMPLE_FLOAT32, LB_CHANNELS_RGBA, LB_BITMAP_INTERLEAVED);
    // The 32-bit tiles are neither filled nor read back, because setSample and getSample would
    // take their samples for 8-byte doubles.
    TilePtr u32 = makeTile(rect, LB_SAMPLE_UINT32, LB_CHANNELS_1, LB_BITMAP_PLANAR);
    TilePtr u32b = makeTile(rect, LB_SAMPLE_UINT32, LB_CHANNELS_1, LB_BITMAP_PLANAR);
    TilePtr far = makeTile({100, 100, 4, 4}, LB_SAMPLE_UINT8, LB_CHANNELS_RGB, LB_BITMAP_PLANAR);
    fillPattern(rgb8.get(), 255);
    fillPattern(far.get(), 255);
    // The value 9 marks the destinations, so a write before a refusal would show in the closing
    // loop.
    for (lbTile* t : {bgr8.get(), rgb16.get(), rgba2.get()}) {
        fillConstant(t, 9);
    }
    TilePtr keep = makeTile(rect, LB_SAMPLE_UINT8, LB_CHANNELS_RGB, LB_BITMAP_INTERLEAVED);
    fillConstant(keep.get(), 9);

    // This pair also differs in layout, yet the sigma error is expected: sigma is checked before
    // the two tiles are compared.
    EXPECT_EQ(lbGaussianBlurTile2Tile(rgb8.get(), bgr8.get(), 0.0), LB_ERROR_INVALID_PARAMETER);
    EXPECT_EQ(lbGaussianBlurTile2Tile(rgb8.get(), bgr8.get(), 1.0),
              LB_ERROR_UNSUPPORTED_COMBINATION);
    EXPECT_EQ(lbGaussianBlurTile2Tile(rgb8.get(), rgb16.get(), 1.0),
              LB_ERROR_UNSUPPORTED_COMBINATION);
    // The layouts match here, so the refusal is about the four channels alone.
    EXPECT_EQ(lbGaussianBlurTile2Tile(rgba.get(), rgba2.get(), 1.0),
              LB_ERROR_INVALID_CHANNEL_COUNT);
    EXPECT_EQ(lbGaussianBlurTile2Tile(u32.get(), u32b.get(), 1.0),
              LB_ERROR_UNSUPPORTED_SAMPLE_TYPE);
    // A source that shares no row with the destination grown by the radius.
    TilePtr dst = makeTile(rect, LB_SAMPLE_UINT8, LB_CHANNELS_RGB, LB_BITMAP_INTERLEAVED);
    fillConstant(dst.get(), 9);
    // Sigma 1 has radius 3, so the grown destination ends at row 8, far above row 100. The
    // recursive blur accepts such a pair and writes nothing, while this one returns an error.
    EXPECT_EQ(lbGaussianBlurTile2Tile(far.get(), dst.get(), 1.0), LB_ERROR_INVALID_PARAMETER);
    // A channel layout that names no channel.
    lbTile noChannels = *rgb8;
    noChannels.channelDetails = LB_CHANNELS_NONE;
    lbTile noChannelsDst = *dst;
    noChannelsDst.channelDetails = LB_CHANNELS_NONE;
    EXPECT_EQ(lbGaussianBlurTile2Tile(&noChannels, &noChannelsDst, 1.0),
              LB_ERROR_INVALID_CHANNEL_DETAILS);
    for (int y = 0; y < 6; ++y) {
        for (int x = 0; x < 8; ++x) {
            for (int c = 0; c < 3; ++c) {
                ASSERT_EQ(getSample(dst.get(), x, y, c), 9);
                ASSERT_EQ(getSample(bgr8.get(), x, y, c), 9);
                ASSERT_EQ(getSample(rgb16.get(), x, y, c), 9);
            }
        }
    }
}

TEST(GaussianBlurDirect, ImagesOfOneTile) {
    lbRect rect{0, 0, 9, 7};
    TilePtr a = makeTile(rect, LB_SAMPLE_FLOAT32, LB_CHANNELS_1, LB_BITMAP_PLANAR);
    TilePtr b = makeTile(rect, LB_SAMPLE_FLOAT32, LB_CHANNELS_1, LB_BITMAP_PLANAR);
    TilePtr c = makeTile(rect, LB_SAMPLE_FLOAT32, LB_CHANNELS_1, LB_BITMAP_PLANAR);
    fillPattern(a.get(), 1.0);
    lbImage src{}, dst{};
    src.kind = dst.kind = LB_IMAGE_TILE;
    // The images hold copies of the tile records, which still point at the pixels of `a` and `b`,
    // so the result arrives in `b`.
    src.tile = *a;
    dst.tile = *b;
    ASSERT_EQ(lbGaussianBlurImage2Image(&src, &dst, 1.3), LB_ERROR_NONE);
    ASSERT_EQ(lbGaussianBlurTile2Tile(a.get(), c.get(), 1.3), LB_ERROR_NONE);
    for (int y = 0; y < 7; ++y) {
        for (int x = 0; x < 9; ++x) {
            EXPECT_EQ(getSample(b.get(), x, y, 0), getSample(c.get(), x, y, 0));
        }
    }
    // A single tile can't be blurred into a tile set. Only the kind changes, so nothing else can
    // be the cause of the refusal.
    dst.kind = LB_IMAGE_TILE_SET;
    EXPECT_EQ(lbGaussianBlurImage2Image(&src, &dst, 1.3), LB_ERROR_UNSUPPORTED_IMAGE);
    // The kind is put back first, so that the negative sigma is the only thing left to refuse.
    dst.kind = LB_IMAGE_TILE;
    EXPECT_EQ(lbGaussianBlurImage2Image(&src, &dst, -1.0), LB_ERROR_INVALID_PARAMETER);
}

// The result does not depend on how the destination is split: bands of rows and
// columns blurred from the same source give the whole destination's samples.
TEST(GaussianBlurDirect, SplitDestinationGivesTheSameSamples) {
    // Parts of 29x11 cut the 70 columns into 29, 29 and 12 and the 45 rows into four bands of 11
    // and one single row, so small remainders are tested as well.
    lbRect rect{-7, 4, 70, 45};
    for (lbSampleType type : {LB_SAMPLE_UINT16, LB_SAMPLE_FLOAT32}) {
        TilePtr src = makeTile(rect, type, LB_CHANNELS_RGB, LB_BITMAP_INTERLEAVED);
        TilePtr whole = makeTile(rect, type, LB_CHANNELS_RGB, LB_BITMAP_INTERLEAVED);
        TilePtr split = makeTile(rect, type, LB_CHANNELS_RGB, LB_BITMAP_INTERLEAVED);
        fillPattern(src.get(), maximumOf(type));
        ASSERT_EQ(lbGaussianBlurTile2Tile(src.get(), whole.get(), 3.0), LB_ERROR_NONE);
        for (int y = rect.y; y < rect.y + rect.height; y += 11) {
            for (int x = rect.x; x < rect.x + rect.width; x += 29) {
                lbRect part{x, y, std::min(29, rect.x + rect.width - x),
                            std::min(11, rect.y + rect.height - y)};
                lbTile view{};
                // The view shares the pixels of `split`, so each call fills its own part of that
                // tile. The source stays whole, so taps that cross a part's edge read real
                // neighbours and not replicated ones.
                ASSERT_EQ(lbGetTileCutout(split.get(), &part, &view), LB_ERROR_NONE);
                ASSERT_EQ(lbGaussianBlurTile2Tile(src.get(), &view, 3.0), LB_ERROR_NONE);
            }
        }
        for (int y = rect.y; y < rect.y + rect.height; ++y) {
            for (int x = rect.x; x < rect.x + rect.width; ++x) {
                for (int c = 0; c < 3; ++c) {
                    // Exact for floats too: a sample must not depend on its place within a part,
                    // even where that decides between a vector loop and its remainder.
                    ASSERT_EQ(getSample(split.get(), x, y, c), getSample(whole.get(), x, y, c));
                }
            }
        }
    }
}
