/*
 * Checks the average colour of a square around a point and the relative-frequency histograms of an
 * image. Small images are built with known samples, so the expected values follow by arithmetic.
 * Colours come back as fractions of full scale, through a helper that also checks the result code,
 * and histograms are held by a smart pointer.
 */
#include "plugin/pellow/src/image/PixelColor.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "plugin/pellow/src/image/tests/TestImages.h"

namespace {

using namespace pellow_test;

// The components start at -1, which no average can give, so a call that leaves the colour
// unwritten shows up in the caller's checks.
lumoColor ColorAt(const ImagePtr& image, lumoPoint point, double radius, int32_t result = 0) {
    lumoColor color{{-1, -1, -1}};
    EXPECT_EQ(lumoImageGetPixelColor(image.get(), &point, radius, &color), result);
    return color;
}

TEST(PellowPixelColor, AveragesTheSquareWithEdgesRepeated) {
    ImagePtr image = MakeImage(4, 4, lumoColorModeRGB, 24, 0);
    for (int y = 0; y < 4; ++y) {
        for (int x = 0; x < 4; ++x) {
            SetSample(image, x, y, 0, 10 * x + y);
            SetSample(image, x, y, 1, 255);
            SetSample(image, x, y, 2, 128);
        }
    }
    // The side is twice the truncated radius plus one: 0.9 and -0.5 both give one pixel, 1.5 gives
    // 3 x 3. Around (2, 2) the samples average 22, so plane 0 comes to 198 / (9 * 255).
    struct Case {
        lumoPoint point;
        double radius;
        double plane0;  // sum of the square's plane 0
        int side;
    } cases[] = {
        {{2, 1}, 0, 21, 1},
        {{2, 1}, 0.9, 21, 1},
        {{2, 1}, -0.5, 21, 1},
        {{2, 2}, 1.5, 9 * 22, 3},
        // (0, 0) four times, (1, 0) and (0, 1) twice, (1, 1) once
        {{0, 0}, 1, 4 * 0 + 2 * 10 + 2 * 1 + 11, 3},
    };
    for (const Case& c : cases) {
        const lumoColor color = ColorAt(image, c.point, c.radius);
        EXPECT_DOUBLE_EQ(color.c[0], c.plane0 / (c.side * c.side * 255.0)) << c.radius;
        EXPECT_DOUBLE_EQ(color.c[1], 1.0);
        EXPECT_DOUBLE_EQ(color.c[2], 128 / 255.0);
    }
    const lumoColor none = ColorAt(image, lumoPoint{1, 1}, -1);
    EXPECT_EQ(none.c[0], 0);
}

TEST(PellowPixelColor, SixteenBitAndGreyImagesReadOnlyTheirPlanes) {
    ImagePtr wide = MakeImage(3, 3, lumoColorModeRGB, 48, 0xFF);
    EXPECT_DOUBLE_EQ(ColorAt(wide, lumoPoint{1, 1}, 1).c[2], 1.0);
    ImagePtr grey16 = MakeImage(3, 3, lumoColorModeGray, 16, 0);
    SetSample(grey16, 1, 1, 0, 65280);
    const lumoColor g = ColorAt(grey16, lumoPoint{1, 1}, 0);
    for (double v : g.c) {
        EXPECT_DOUBLE_EQ(v, 65280 / 65535.0);
    }
    // An 8-bit grey image of one pixel: ASan sees any read of a second plane.
    lumoRect pixel{0, 0, 1, 1};
    ImagePtr grey(lumoImageCreate4Params(1, 1, lumoColorModeGray, 8, &pixel));
    SetSample(grey, 0, 0, 0, 51);
    EXPECT_DOUBLE_EQ(ColorAt(grey, lumoPoint{0, 0}, 2).c[1], 0.2);

    // A 96-bit image gives result 83, yet the colour is set to 0 rather than left at -1.
    ImagePtr floats = MakeImage(2, 2, lumoColorModeRGB, 96);
    EXPECT_EQ(ColorAt(floats, lumoPoint{0, 0}, 0, 83).c[0], 0);
    lumoPoint point{0, 0};
    EXPECT_EQ(lumoImageGetPixelColor(nullptr, &point, 1, nullptr), 80);
}

struct HistogramDeleter {
    // A histogram is released through its own method table, not with delete.
    void operator()(_lumoHistogram* h) const { h->methods->release(h); }
};
using HistogramPtr = std::unique_ptr<_lumoHistogram, HistogramDeleter>;

TEST(PellowPixelColor, HistogramsAreRelativeFrequencies) {
    ImagePtr one = MakeImage(1, 1, lumoColorModeRGB, 24);
    for (int c = 0; c < 3; ++c) {
        SetSample(one, 0, 0, c, 10 * (c + 1));
    }
    // Row 0 pools the three planes and rows 1 to 3 hold one plane each, so 10, 20 and 30 each make
    // a third of row 0 but all of their own row.
    HistogramPtr h(lumoImageGetHistogram(one.get()));
    EXPECT_EQ(h->count, 4);
    EXPECT_EQ(h->bins, 256);
    for (int bin : {10, 20, 30}) {
        EXPECT_DOUBLE_EQ(h->values[0][bin], 1.0 / 3);
    }
    EXPECT_DOUBLE_EQ(h->values[1][10], 1.0);
    EXPECT_DOUBLE_EQ(h->values[3][30], 1.0);
    EXPECT_EQ(h->values[2][10], 0.0);

    // A 16-bit sample counts in the bin of its high byte, so 0x01FF goes to bin 1. Planes 1 and 2
    // stay 0, which puts 30 of the 45 samples in bin 0 of the pooled row.
    ImagePtr wide = MakeImage(5, 3, lumoColorModeRGB, 48, 0);
    for (int y = 0; y < 3; ++y) {
        for (int x = 0; x < 5; ++x) {
            SetSample(wide, x, y, 0, 0x01FF);
        }
    }
    HistogramPtr w(lumoImageGetHistogram(wide.get()));
    EXPECT_DOUBLE_EQ(w->values[1][1], 1.0);
    EXPECT_DOUBLE_EQ(w->values[0][0], 2.0 / 3);

    ImagePtr grey = MakeImage(4, 4, lumoColorModeGray, 8);
    HistogramPtr g(lumoImageGetHistogram(grey.get()));
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(*std::max_element(g->values[i], g->values[i] + 256), 0.0);
    }

    HistogramPtr copy(lumoImageGetHistogram(h.get()));
    h.reset();
    EXPECT_DOUBLE_EQ(copy->values[3][30], 1.0);  // the copy outlives its original
    // The cast picks the histogram overload; a bare nullptr would fit the image one as well.
    EXPECT_EQ(lumoImageGetHistogram(static_cast<_lumoHistogram*>(nullptr)), nullptr);
}

}  // namespace
