/*
 * Checks the two-step colour conversion, RGB to YCbCr and then YCbCr to a lightness and two
 * opponent values, against known numbers and between implementations. The fixture's convert() runs
 * both steps over one rectangle, the second reading what the first wrote, and hands back both
 * float images. Fixed colours pin the arithmetic, an 8-bit and a 16-bit copy of one pixel must
 * agree, and pseudo-random images must come out bit for bit the same from the SSE2 and the
 * portable code.
 */
#include <cmath>
#include <cstring>

#include "plugin/pellow/ipmmodule/tests/TolvarFixture.h"

namespace {

using pellow_test::ImagePtr;
using pellow_test::MakeImage;
using pellow_test::SampleAt;
using pellow_test::SetSample;
using tolvar_test::TolvarTest;

// One float sample as convert() prefills it. Read as a float it is about 3.4e38, far above what a
// conversion of 16-bit input yields, so a written sample cannot be mistaken for an untouched one.
const unsigned char kFill[4] = {0x7F, 0x7F, 0x7F, 0x7F};

using SSE16 = lumoPixel<nvImplementationSSE2, unsigned short, 3, 16>;
using SSE8 = lumoPixel<nvImplementationSSE2, unsigned char, 3, 8>;
using C16 = lumoPixel<nvImplementationANSIC, unsigned short, 3, 16>;
using C8 = lumoPixel<nvImplementationANSIC, unsigned char, 3, 16>;

class ColourConversionsTest : public TolvarTest {
protected:
    // Y, Cb, Cr then L, a, b of one 16-bit pixel, through the variant P.
    template <class P>
    void convert(const ImagePtr& source, lumoRect rect, ImagePtr& ycc, ImagePtr& lab) {
        ycc = MakeImage(source->size.width, source->size.height, lumoColorModeRGB, 96, 0x7F);
        lab = MakeImage(source->size.width, source->size.height, lumoColorModeRGB, 96, 0x7F);
        filter->rgb2YCrCb<P>(source.get(), ycc.get(), &rect);
        filter->YCrCb2pseudoLAB<P>(ycc.get(), lab.get(), &rect);
    }
};

TEST_F(ColourConversionsTest, KnownColours) {
    struct Case {
        uint32_t r, g, b;
        float Y, Cb, Cr;  // exact
        double L, a, bb, tolerance;
    };
    // The rows follow simple sums. Y weighs red, green and blue by 0.299, 0.578 and 0.144, so
    // 1000, 2000, 3000 gives 299 + 1156 + 432 = 1887. The weights add up to 1.021, which is why
    // white's Y passes 65535. L is close to half the channel sum (3000), a to twice green minus
    // red (2000) and b to green minus blue (-1000).
    const Case cases[] = {
        {0, 0, 0, 0, 0, 0, 0, 0, 0, 0},
        {65535, 65535, 65535, 66911.234375f, 0, 0.0009765625f, 98299.3, 0, 0, 0.005},
        {1000, 2000, 3000, 1887, 669, -581, 2999.91, 2000.01, -1000.01, 0.01},
        {65535, 0, 0, 19594.965f, -11075.415f, 32767.5f, 32767.5, -131072, 0, 8},
        {0, 0, 65535, 9437.04f, 32767.5f, -5308.335f, 32767.5, 0, -65536, 8},
    };
    for (const Case& c : cases) {
        auto source = MakeImage(5, 1, lumoColorModeRGB, 48);
        for (int x = 0; x < 5; ++x) {
            SetSample(source, x, 0, 0, c.r);
            SetSample(source, x, 0, 1, c.g);
            SetSample(source, x, 0, 2, c.b);
        }
        ImagePtr ycc, lab;
        convert<C16>(source, {0, 0, 5, 1}, ycc, lab);
        // The two saturated rows have a tolerance of 8 and skip the exact comparison; only their
        // L, a and b are checked.
        if (c.tolerance < 1) {
            EXPECT_EQ(tolvar_test::FloatSample(ycc, 2, 0, 0), c.Y)
                << c.r << " " << c.g << " " << c.b;
            EXPECT_EQ(tolvar_test::FloatSample(ycc, 2, 0, 1), c.Cb);
            EXPECT_EQ(tolvar_test::FloatSample(ycc, 2, 0, 2), c.Cr);
        }
        EXPECT_NEAR(tolvar_test::FloatSample(lab, 2, 0, 0), c.L, std::max(c.tolerance, 0.1));
        EXPECT_NEAR(tolvar_test::FloatSample(lab, 2, 0, 1), c.a, std::max(c.tolerance, 0.005));
        EXPECT_NEAR(tolvar_test::FloatSample(lab, 2, 0, 2), c.bb, std::max(c.tolerance, 0.005));
    }
}

TEST_F(ColourConversionsTest, EightBitSamplesWidenByTwoFiftySeven) {
    auto wide = MakeImage(3, 1, lumoColorModeRGB, 48);
    auto narrow = MakeImage(3, 1, lumoColorModeRGB, 24);
    for (int c = 0; c < 3; ++c) {
        // 257 * 128 = 32896, so each 16-bit sample is 257 times its 8-bit partner, for instance
        // 32639 and 127 in the second channel. The factor maps 255 onto 65535 exactly.
        SetSample(wide, 1, 0, c, 32896 - 257 * c);
        SetSample(narrow, 1, 0, c, 128 - c);
    }
    ImagePtr ycc16, lab16, ycc8, lab8;
    convert<C16>(wide, {1, 0, 1, 1}, ycc16, lab16);
    convert<C8>(narrow, {1, 0, 1, 1}, ycc8, lab8);
    for (int c = 0; c < 3; ++c) {
        EXPECT_EQ(tolvar_test::FloatSample(ycc16, 1, 0, c),
                  tolvar_test::FloatSample(ycc8, 1, 0, c));
        EXPECT_EQ(tolvar_test::FloatSample(lab16, 1, 0, c),
                  tolvar_test::FloatSample(lab8, 1, 0, c));
    }
}

// A textured image of odd size, converted over rectangles of every width modulo four:
// both implementations give the same bits and write nothing outside the rectangle.
TEST_F(ColourConversionsTest, BothImplementationsGiveTheSameBitsInsideTheRectangleOnly) {
    const int W = 37, H = 5;
    for (int bits : {24, 48}) {
        auto source = MakeImage(W, H, lumoColorModeRGB, bits);
        uint32_t seed = 12345;
        for (int y = 0; y < H; ++y) {
            for (int x = 0; x < W; ++x) {
                for (int c = 0; c < 3; ++c) {
                    // The fixed seed gives the same picture on each run. The shift below drops the
                    // generator's lowest bits, which repeat after short periods.
                    seed = seed * 1103515245u + 12345u;
                    SetSample(source, x, y, c, (seed >> 8) & (bits == 24 ? 0xFF : 0xFFFF));
                }
            }
        }
        for (const lumoRect rect : {lumoRect{0, 0, W, H}, lumoRect{3, 1, 1, 2},
                                    lumoRect{4, 0, 6, 5}, lumoRect{16, 2, 21, 3}}) {
            ImagePtr yccS, labS, yccC, labC;
            if (bits == 48) {
                convert<SSE16>(source, rect, yccS, labS);
                convert<C16>(source, rect, yccC, labC);
            } else {
                convert<SSE8>(source, rect, yccS, labS);
                convert<C8>(source, rect, yccC, labC);
            }
            for (int y = 0; y < H; ++y) {
                for (int x = 0; x < W; ++x) {
                    const bool inside = x >= rect.x && x < rect.x + rect.width && y >= rect.y &&
                                        y < rect.y + rect.height;
                    for (int c = 0; c < 3; ++c) {
                        for (const ImagePtr* image : {&yccS, &labS, &yccC, &labC}) {
                            const bool untouched =
                                std::memcmp(SampleAt(*image, x, y, c), kFill, 4) == 0;
                            // Works in both directions: outside, the fill must survive, and
                            // inside, each sample must have been overwritten.
                            ASSERT_EQ(untouched, !inside)
                                << x << "," << y << " width " << rect.width;
                        }
                        // Compares bytes, not floats, so even a zero of the other sign would fail.
                        ASSERT_EQ(std::memcmp(SampleAt(yccS, x, y, c), SampleAt(yccC, x, y, c), 4),
                                  0);
                        ASSERT_EQ(std::memcmp(SampleAt(labS, x, y, c), SampleAt(labC, x, y, c), 4),
                                  0);
                    }
                }
            }
        }
    }
}

}  // namespace
