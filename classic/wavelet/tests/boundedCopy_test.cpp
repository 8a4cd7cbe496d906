// Bounded copies and the small tile utilities beside them.
#include <gtest/gtest.h>

#include <cmath>

#include "TestTiles.h"
#include "classic/wavelet/lwave_boundedCopy.h"

using namespace wavelet_test;

namespace {

// Holds the tile that lwave_image_createBoundedCopy hands out and destroys it at the end of the
// scope. The ASSERT macros return from the test early, so a plain destroy call at the bottom would
// be skipped on failure. Each case needs a new Owned, because only the last pointer stored in it
// is destroyed.
struct Owned {
    lbTile* tile = nullptr;
    ~Owned() { lbDestroyTile(tile); }
};

// Reads one row in tile coordinates, so y is absolute and x starts at rect.x, not at 0. Each
// sample's address comes from lbGetPixelAddress, which makes the result independent of the
// strides. The tile must hold LB_SAMPLE_FLOAT32, and no channel offset is added.
std::vector<float> row(const lbTile* tile, int y) {
    std::vector<float> values;
    for (int x = tile->rect.x; x < tile->rect.x + tile->rect.width; ++x) {
        values.push_back(*reinterpret_cast<const float*>(lbGetPixelAddress(tile, x, y)));
    }
    return values;
}

// Writes out the border rules as literal rows. Reflect repeats the edge sample (1 1 2 3 3),
// whereas wrap-around continues with the opposite end. The last case passes the value 0, which has
// to give the same row as lwave_BorderZero.
TEST(BoundedCopy, OneRowUnderEachTreatment) {
    const struct {
        lwave_BorderTreatment treatment;
        std::vector<float> expected;
    } cases[] = {
        {lwave_BorderReflect, {3, 3, 2, 1, 1, 2, 3, 3, 2, 1, 1}},
        {lwave_BorderWrapAround, {3, 1, 2, 3, 1, 2, 3, 1, 2, 3, 1}},
        {lwave_BorderRepeatLast, {1, 1, 1, 1, 1, 2, 3, 3, 3, 3, 3}},
        {lwave_BorderZero, {0, 0, 0, 0, 1, 2, 3, 0, 0, 0, 0}},
        {lwave_BorderTreatment(0), {0, 0, 0, 0, 1, 2, 3, 0, 0, 0, 0}},
    };
    // The three samples lie at x = 10, 11 and 12, and the fill x - 9 turns them into 1, 2 and 3.
    // The mirrored layout makes the copy follow the source's strides while its own result is still
    // planar.
    TestTile source({10, 5, 3, 1}, LB_SAMPLE_FLOAT32, 1, Layout::Mirrored);
    source.fill<float>([](int x, int, int) { return x - 9; });
    for (const auto& c : cases) {
        Owned copy;
        // The borders are passed as left, top, right, bottom. With 4 on the left and right the
        // copy starts at 10 - 4 = 6 and is 4 + 3 + 4 = 11 wide; the row keeps its coordinate 5.
        ASSERT_EQ(lwave_image_createBoundedCopy(source.get(), 4, 0, 4, 0, c.treatment, &copy.tile),
                  LB_ERROR_NONE);
        EXPECT_EQ(copy.tile->rect.x, 6);
        EXPECT_EQ(copy.tile->rect.width, 11);
        EXPECT_EQ(lbGetBitmapFormat(copy.tile), LB_BITMAP_PLANAR);
        EXPECT_EQ(row(copy.tile, 5), c.expected) << c.treatment;
    }
}

// Every sample of every channel follows the treatment's index map in both directions,
// also for sources smaller than the border and one sample wide or high.
TEST(BoundedCopy, EveryChannelFollowsTheTreatment) {
    // The second shape is a single sample, so every index map must return 0. The third is 3 by 2
    // with borders of up to 9, so mirroring and wrapping pass through several periods. The last
    // has no border at all.
    const struct {
        lbRect rect;
        int left, top, right, bottom;
        int channels;
    } shapes[] = {{{0, 0, 5, 4}, 1, 1, 1, 1, 1},
                  {{-3, 7, 1, 1}, 3, 2, 4, 5, 2},
                  {{2, 2, 3, 2}, 7, 9, 8, 6, 4},
                  {{0, 0, 6, 1}, 0, 3, 0, 1, 3},
                  {{1, 1, 4, 4}, 0, 0, 0, 0, 4}};
    // Mirroring has period 2n with the edge sample doubled. The remainder takes the sign of u in
    // C++, hence the added 2n: for n = 3, u = -4 gives 2, and u = 3 gives m = 3, which folds back
    // to 6 - 1 - 3 = 2.
    auto reflect = [](int u, int n) {
        int m = ((u % (2 * n)) + 2 * n) % (2 * n);
        return m < n ? m : 2 * n - 1 - m;
    };
    auto wrap = [](int u, int n) { return ((u % n) + n) % n; };
    auto repeat = [](int u, int n) { return u < 0 ? 0 : u >= n ? n - 1 : u; };
    for (const auto& s : shapes) {
        TestTile source(s.rect, LB_SAMPLE_UINT16, s.channels, Layout::Interleaved);
        // Within a shape the values are distinct, as no row is wider than 31 and the rows of a
        // channel span less than 1000, so a sample from the wrong place or channel is noticed.
        // Adding 100 keeps them all above zero, so a zero-filled border cannot pass.
        source.fill<uint16_t>([](int x, int y, int c) { return 1000 * c + 31 * y + x + 100; });
        // The numbers stand for repeat (2), reflect (3) and wrap (4), as the selection of sx and
        // sy below spells out. Zero borders have no index map and are left out.
        for (int t : {2, 3, 4}) {
            Owned copy;
            ASSERT_EQ(lwave_image_createBoundedCopy(source.get(), s.left, s.top, s.right, s.bottom,
                                                    lwave_BorderTreatment(t), &copy.tile),
                      LB_ERROR_NONE);
            const lbRect& r = copy.tile->rect;
            ASSERT_EQ(r.width, s.rect.width + s.left + s.right);
            ASSERT_EQ(r.height, s.rect.height + s.top + s.bottom);
            for (int c = 0; c < s.channels; ++c) {
                for (int y = r.y; y < r.y + r.height; ++y) {
                    for (int x = r.x; x < r.x + r.width; ++x) {
                        // u and v count from the source's origin and are negative in the left and
                        // top borders. In the 3 by 2 shape the first column has u = -7, for which
                        // repeat gives 0, reflect gives 0 and wrap gives 2.
                        const int u = x - s.rect.x, v = y - s.rect.y;
                        const int w = s.rect.width, h = s.rect.height;
                        const int sx = t == 2 ? repeat(u, w) : t == 3 ? reflect(u, w) : wrap(u, w);
                        const int sy = t == 2 ? repeat(v, h) : t == 3 ? reflect(v, h) : wrap(v, h);
                        // lbGetPixelAddress yields the address in the first channel; the others
                        // follow at multiples of channelStride, which is counted in bytes and so
                        // is added before the cast.
                        const uint16_t actual = *reinterpret_cast<const uint16_t*>(
                            lbGetPixelAddress(copy.tile, x, y) + c * copy.tile->channelStride);
                        ASSERT_EQ(actual, source.at<uint16_t>(s.rect.x + sx, s.rect.y + sy, c))
                            << "treatment " << t << " at " << x << ", " << y << " channel " << c;
                    }
                }
            }
        }
    }
}

TEST(BoundedCopy, RefusedCopiesCreateNothing) {
    // A recognisable pointer that is never dereferenced. Every refused call gets the same output
    // variable, and the check at the end of the test shows that none of them stored anything, not
    // even null.
    lbTile* untouched = reinterpret_cast<lbTile*>(0x1234);
    lbTile* out = untouched;
    TestTile shorts({0, 0, 3, 3}, LB_SAMPLE_INT16);
    // This tile and the interleaved one below both hold 16-bit signed samples, yet are refused
    // with different codes, so a caller cannot recognise the case by a single error value.
    EXPECT_EQ(lwave_image_createBoundedCopy(shorts.get(), 1, 1, 1, 1, lwave_BorderRepeatLast, &out),
              LB_ERROR_UNSUPPORTED_COMBINATION);
    // A copy that fails is reported under every treatment (signed samples do not convert).
    TestTile interleaved({0, 0, 3, 3}, LB_SAMPLE_INT16, 3, Layout::Interleaved);
    for (int t : {1, 2, 3, 4}) {
        EXPECT_EQ(lwave_image_createBoundedCopy(interleaved.get(), 2, 2, 2, 2,
                                                lwave_BorderTreatment(t), &out),
                  LB_ERROR_NOT_SUPPORTED)
            << t;
    }
    // An empty source has nothing to repeat, mirror or wrap.
    TestTile empty({0, 0, 4, 4}, LB_SAMPLE_FLOAT32);
    // The width is cleared after construction, so the tile is empty only by its rectangle; its
    // height is still 4. One zero dimension is enough for the refusal.
    empty->rect.width = 0;
    for (int t : {2, 3, 4}) {
        EXPECT_EQ(
            lwave_image_createBoundedCopy(empty.get(), 2, 2, 2, 2, lwave_BorderTreatment(t), &out),
            LB_ERROR_INVALID_PARAMETER);
    }
    TestTile noChannels({0, 0, 4, 4}, LB_SAMPLE_FLOAT32);
    // A tile without channels has an error code of its own, distinct from the one for an empty
    // rectangle.
    noChannels->channelDetails = 0;
    EXPECT_EQ(
        lwave_image_createBoundedCopy(noChannels.get(), 1, 1, 1, 1, lwave_BorderReflect, &out),
        LB_ERROR_INVALID_CHANNEL_DETAILS);
    EXPECT_EQ(out, untouched);
}

// Without borders the treatments must all give the same plain copy, so what is left to test is the
// change from interleaved to planar order.
TEST(BoundedCopy, ZeroBordersGiveAPlanarCopy) {
    TestTile source({3, 4, 5, 6}, LB_SAMPLE_FLOAT64, 3, Layout::Interleaved);
    source.fill<double>(noise);
    for (int t : {1, 2, 3, 4}) {
        Owned copy;
        ASSERT_EQ(lwave_image_createBoundedCopy(source.get(), 0, 0, 0, 0, lwave_BorderTreatment(t),
                                                &copy.tile),
                  LB_ERROR_NONE);
        EXPECT_EQ(lbGetBitmapFormat(copy.tile), LB_BITMAP_PLANAR);
        // Five doubles of 8 bytes each: the rows of the copy are packed without padding, and the
        // two other channels take no room between the samples.
        EXPECT_EQ(copy.tile->rowStride, 5 * 8);
        for (int c = 0; c < 3; ++c) {
            for (int y = 4; y < 10; ++y) {
                for (int x = 3; x < 8; ++x) {
                    ASSERT_EQ(*reinterpret_cast<const double*>(lbGetPixelAddress(copy.tile, x, y) +
                                                               c * copy.tile->channelStride),
                              source.at<double>(x, y, c));
                }
            }
        }
    }
}

TEST(ImageUtilities, LimitClampsTheColourSlots) {
    TestTile tile({0, 0, 1, 1}, LB_SAMPLE_FLOAT32, 3);
    tile.at<float>(0, 0, 0) = -0.5f;
    tile.at<float>(0, 0, 1) = 0.25f;
    tile.at<float>(0, 0, 2) = 7.0f;
    // Source and target are the same tile, so limiting in place has to work. The three channels
    // cover below, inside and above the range 0 to 1.
    lwave_image_limitFloat32(tile.get(), 0.0f, 1.0f, tile.get());
    EXPECT_EQ(tile.at<float>(0, 0, 0), 0.0f);
    EXPECT_EQ(tile.at<float>(0, 0, 1), 0.25f);
    EXPECT_EQ(tile.at<float>(0, 0, 2), 1.0f);

    TestTile small({0, 0, 2, 1}, LB_SAMPLE_FLOAT64);
    TestTile large({0, 0, 4, 2}, LB_SAMPLE_FLOAT64);
    small.at<double>(0, 0) = NAN;
    small.at<double>(1, 0) = 3.0;
    // The target is larger than the 2 by 1 source, and coordinates outside the source are clamped
    // to its edge. Target (0, 1) thus reads source (0, 0), and (3, 1) reads source (1, 0), whose
    // 3.0 is then limited to 2.0.
    lwave_image_limitFloat64(small.get(), -1.0, 2.0, large.get());
    // NaN passes through the limits unchanged; it does not become either bound.
    EXPECT_TRUE(std::isnan(large.at<double>(0, 1)));
    EXPECT_EQ(large.at<double>(3, 1), 2.0);  // read clamped into the source
}

TEST(ImageUtilities, FillWritesTheSlotsInOrder) {
    TestTile grey({0, 0, 3, 3}, LB_SAMPLE_UINT8);
    // The rectangle reaches far beyond the 3 by 3 tile, so the fill has to be cut to the tile's
    // extent. It starts at (1, 1), which leaves (0, 0) untouched.
    const lbRect rect = {1, 1, 10, 10};
    lwave_image_fill3Channel_u8(&rect, 1, 2, 3, grey.get());
    // With just one channel to receive the three values, the last one, 3, is what remains.
    EXPECT_EQ(grey.at<uint8_t>(2, 2), 3);
    EXPECT_EQ(grey.at<uint8_t>(0, 0), 0);
    TestTile bgr({0, 0, 2, 2}, LB_SAMPLE_FLOAT32, 3);
    // Relabelling the channels reverses where the values go: the first argument, 1, lands in
    // channel 2 and the third, 3, in channel 0.
    bgr->channelDetails = LB_CHANNELS_BGR;
    lwave_image_fill3Channel_f32(&bgr->rect, 1, 2, 3, bgr.get());
    EXPECT_EQ(bgr.at<float>(1, 1, 0), 3.0f);
    EXPECT_EQ(bgr.at<float>(1, 1, 2), 1.0f);
}

TEST(ImageUtilities, ScaledCutoutStepsThroughTheSource) {
    TestTile source({4, -2, 7, 10}, LB_SAMPLE_INT32, 2);
    source.fill<int32_t>([](int x, int y, int c) { return 100 * y + x + 1000 * c; });
    lbTile view{};
    // The steps divide the size and round down: 7 / 2 = 3 columns and 10 / 3 = 3 rows. The origin
    // stays at (4, -2), so view pixel (4 + i, -2 + j) stands for source pixel (4 + 2i, -2 + 3j),
    // up to (8, 4).
    ASSERT_EQ(lwave_image_getScaledCutout(source.get(), 2, 3, &view), LB_ERROR_NONE);
    EXPECT_EQ(view.rect.width, 3);
    EXPECT_EQ(view.rect.height, 3);
    for (int j = 0; j < 3; ++j) {
        // Channel 1 is compared, not channel 0, so that the view's channelStride is tested along
        // with its pixel and row steps.
        for (int i = 0; i < 3; ++i) {
            EXPECT_EQ(*reinterpret_cast<const int32_t*>(lbGetPixelAddress(&view, 4 + i, -2 + j) +
                                                        view.channelStride),
                      source.at<int32_t>(4 + 2 * i, -2 + 3 * j, 1));
        }
    }
    // Steps below 1 are refused, zero and negative alike, and in either direction. The tile starts
    // zeroed, so a data pointer that is still null shows that the refused calls filled nothing in.
    lbTile untouched{};
    EXPECT_EQ(lwave_image_getScaledCutout(source.get(), 0, 1, &untouched),
              LB_ERROR_INVALID_PARAMETER);
    EXPECT_EQ(lwave_image_getScaledCutout(source.get(), 1, -2, &untouched),
              LB_ERROR_INVALID_PARAMETER);
    EXPECT_EQ(untouched.data, nullptr);
}

}  // namespace
