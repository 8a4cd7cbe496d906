// Host pixels of every mode and depth into the YCbCr tile and back.
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "TestTiles.h"
#include "plugin/rinmoor/engine/rinmoor2_ycbcr.h"

using namespace rinmoor_test;

namespace {

// A host tile of `values.size() / channels` pixels in one row.
TilePtr hostRow(lbSampleType type, lbChannelDetails details, const std::vector<int>& values) {
    // The number of values must be a multiple of the channel count. Eight CMYK values give two
    // pixels, but the division would drop a remainder while the loop below still writes each
    // value.
    int channels = lbGetChannelCount(details);
    int width = static_cast<int>(values.size()) / channels;
    TilePtr tile = makeTile({0, 0, width, 1}, type, details, LB_BITMAP_INTERLEAVED);
    for (size_t i = 0; i < values.size(); ++i) {
        if (type == LB_SAMPLE_UINT8) {
            tile->data[i] = static_cast<unsigned char>(values[i]);
        } else {
            // Any type other than UINT8 is stored as two bytes per sample. The data pointer
            // addresses bytes, hence the doubled offset and the memcpy instead of a cast.
            unsigned short v = static_cast<unsigned short>(values[i]);
            std::memcpy(tile->data + 2 * i, &v, 2);
        }
    }
    return tile;
}

// The index counts samples, not pixels: in an RGB row, sample 4 is the green of the second pixel.
// It must follow the same layout as hostRow, which packs the samples without gaps.
int sample(const lbTile* tile, size_t i) {
    if (tile->sampleType == LB_SAMPLE_UINT8) {
        return tile->data[i];
    }
    unsigned short v;
    std::memcpy(&v, tile->data + 2 * i, 2);
    return v;
}

using Forward = lbError (*)(const lbImage*, lbTile*);
using Backward = lbError (*)(const lbTile*, lbImage*);

// Converts forward, wipes the host, converts back and demands each sample unchanged, with no
// tolerance. A failing ASSERT leaves only this helper, so the calling test goes on with its next
// format.
void expectRoundTrip(Forward forward, Backward backward, lbSampleType type,
                     lbChannelDetails details, const std::vector<int>& values) {
    TilePtr host = hostRow(type, details, values);
    TilePtr ycbcr = makeTile(host->rect);
    // The one image serves as source and later as destination, and the results are read through
    // the host tile, so both must refer to the same memory.
    lbImage image = imageOf(host.get());
    ASSERT_EQ(forward(&image, ycbcr.get()), 0);
    // Without this wipe a backward conversion that wrote nothing would pass, because the original
    // samples would still be there.
    std::memset(host->data, 0, static_cast<size_t>(lbGetTileMemSize(host.get())));
    ASSERT_EQ(backward(ycbcr.get(), &image), 0);
    for (size_t i = 0; i < values.size(); ++i) {
        ASSERT_EQ(sample(host.get(), i), values[i]) << "sample " << i;
    }
}

}  // namespace

TEST(ColourConversion, WhiteIsFullLuminanceWithoutColour) {
    struct Case {
        Forward forward;
        lbSampleType type;
        int white;
    };
    // White is the largest value of the host scale. For 16-bit Adobe data that is 32768, not
    // 65535, so the plain and the Adobe conversion need different inputs to reach luminance 1.
    const Case cases[] = {{rinmoor2_rgb2ycbcr, LB_SAMPLE_UINT8, 255},
                          {rinmoor2_adobergb2ycbcr, LB_SAMPLE_UINT8, 255},
                          {rinmoor2_rgb2ycbcr, LB_SAMPLE_UINT16, 65535},
                          {rinmoor2_adobergb2ycbcr, LB_SAMPLE_UINT16, 32768}};
    for (const Case& c : cases) {
        TilePtr host = hostRow(c.type, LB_CHANNELS_RGB, {c.white, c.white, c.white});
        TilePtr ycbcr = makeTile(host->rect);
        lbImage image = imageOf(host.get());
        ASSERT_EQ(c.forward(&image, ycbcr.get()), 0);
        EXPECT_FLOAT_EQ(at(ycbcr.get(), 0, 0, 0), 1.0f);
        // The neutral value of both colour channels is 0.5. The small tolerance allows for float
        // rounding when three equal samples are weighted and summed.
        EXPECT_NEAR(at(ycbcr.get(), 1, 0, 0), 0.5f, 1e-6f);
        EXPECT_NEAR(at(ycbcr.get(), 2, 0, 0), 0.5f, 1e-6f);
    }
}

TEST(ColourConversion, RgbGrayAndLabSurviveTheRoundTrip) {
    std::vector<int> rgb8, gray8, gray16, rgb16;
    for (int v = 0; v < 256; ++v) {
        // Since 7 is odd, v * 7 modulo 256 takes each byte value once: v = 40 gives 280 - 256 =
        // 24. Blue runs against red, so the three channels seldom agree and a swapped channel
        // shows up.
        rgb8.insert(rgb8.end(), {v, (v * 7) % 256, 255 - v});
        gray8.push_back(v);
    }
    // Steps of 97 give 676 pixels ending at 65475, which spreads samples over the 16-bit range
    // without testing each value.
    for (int v = 0; v <= 65535; v += 97) {
        rgb16.insert(rgb16.end(), {v, (v * 13) % 65536, 65535 - v});
        gray16.push_back(v);
    }
    expectRoundTrip(rinmoor2_rgb2ycbcr, rinmoor2_ycbcr2rgb, LB_SAMPLE_UINT8, LB_CHANNELS_RGB, rgb8);
    // The same numbers now start with blue, so both directions have to apply the BGR order.
    expectRoundTrip(rinmoor2_rgb2ycbcr, rinmoor2_ycbcr2rgb, LB_SAMPLE_UINT8, LB_CHANNELS_BGR, rgb8);
    expectRoundTrip(rinmoor2_rgb2ycbcr, rinmoor2_ycbcr2rgb, LB_SAMPLE_UINT16, LB_CHANNELS_RGB,
                    rgb16);
    expectRoundTrip(rinmoor2_grayscale2ycbcr, rinmoor2_ycbcr2grayscale, LB_SAMPLE_UINT8,
                    LB_CHANNELS_GREY, gray8);
    expectRoundTrip(rinmoor2_grayscale2ycbcr, rinmoor2_ycbcr2grayscale, LB_SAMPLE_UINT16,
                    LB_CHANNELS_GREY, gray16);
    std::vector<int> grayAdobe;
    // Adobe 16-bit samples stay within 0 to 32768, so the loop must not run on to 65535.
    for (int v = 0; v <= 32768; v += 31) {
        grayAdobe.push_back(v);
    }
    expectRoundTrip(rinmoor2_adobegrayscale2ycbcr, rinmoor2_ycbcr2adobegrayscale, LB_SAMPLE_UINT16,
                    LB_CHANNELS_GREY, grayAdobe);
    // 256 pixels of three samples count through the bytes and wrap: pixel 85 is 255, 0, 1. As 3
    // and 256 share no factor, each channel still meets each byte value once.
    std::vector<int> lab8(gray8.size() * 3);
    for (size_t i = 0; i < lab8.size(); ++i) {
        lab8[i] = static_cast<int>(i % 256);
    }
    expectRoundTrip(rinmoor2_lab2ycbcr, rinmoor2_ycbcr2lab, LB_SAMPLE_UINT8, LB_CHANNELS_LAB, lab8);
    // 676 pixels give 2028 samples. The product wraps at sample 1772, where 65564 - 65536 leaves
    // 28.
    std::vector<int> lab16(gray16.size() * 3);
    for (size_t i = 0; i < lab16.size(); ++i) {
        lab16[i] = static_cast<int>((i * 37) % 65536);
    }
    expectRoundTrip(rinmoor2_lab2ycbcr, rinmoor2_ycbcr2lab, LB_SAMPLE_UINT16, LB_CHANNELS_LAB,
                    lab16);
}

TEST(ColourConversion, GrayHasNoColourAndTheIntegerTileHoldsHostScale) {
    TilePtr host = hostRow(LB_SAMPLE_UINT8, LB_CHANNELS_GREY, {0, 77, 255});
    TilePtr ycbcr = makeTile(host->rect);
    lbImage image = imageOf(host.get());
    ASSERT_EQ(rinmoor2_grayscale2ycbcr(&image, ycbcr.get()), 0);
    // Exact equality is meant here: a grey pixel has no colour to compute, so the channel must
    // hold 0.5 itself and not a rounded sum.
    EXPECT_EQ(at(ycbcr.get(), 1, 1, 0), 0.5f);
    EXPECT_EQ(at(ycbcr.get(), 2, 2, 0), 0.5f);

    TilePtr rgb = hostRow(LB_SAMPLE_UINT8, LB_CHANNELS_RGB, {10, 200, 30, 255, 255, 255});
    TilePtr integer = makeTile(rgb->rect, LB_SAMPLE_INT32);
    lbImage rgbImage = imageOf(rgb.get());
    ASSERT_EQ(rinmoor2_rgb2ycbcr(&rgbImage, integer.get()), 0);
    int32_t y;
    // Pixel 1 is the white one. An integer tile keeps the scale of the 8-bit host, so its
    // luminance is 255 where a float tile would hold 1.
    std::memcpy(&y, lbGetPixelAddress(integer.get(), 1, 0), 4);
    EXPECT_EQ(y, 255);
    std::memset(rgb->data, 0, 6);
    ASSERT_EQ(rinmoor2_ycbcr2rgb(integer.get(), &rgbImage), 0);
    // Sample 1 is the green of the first pixel. Whole numbers in the tile lose fractions on the
    // way, so one level of difference is accepted.
    EXPECT_NEAR(sample(rgb.get(), 1), 200, 1);
    // Only the RGB conversion is shown to accept the integer tile; the grey one answers 33, the
    // code for a sample type it does not take.
    EXPECT_EQ(rinmoor2_grayscale2ycbcr(&image, integer.get()), 33);
}

TEST(ColourConversion, CmykKeepsFullBlackInTheBlackCode) {
    // The Adobe order is inverted: 0 is full ink and 255 is none. The first pixel is therefore
    // full black, the second blank paper.
    TilePtr host = hostRow(LB_SAMPLE_UINT8, LB_CHANNELS_CMYK, {0, 0, 0, 0, 255, 255, 255, 255});
    TilePtr ycbcr = makeTile(host->rect);
    TilePtr black = makeTile(host->rect, LB_SAMPLE_FLOAT32, LB_CHANNELS_1);
    lbImage image = imageOf(host.get());
    ASSERT_EQ(rinmoor2_adobecmyk2ycbcr(&image, ycbcr.get(), black.get()), 0);
    EXPECT_EQ(at(black.get(), 0, 0, 0), 16777216.0f);
    EXPECT_EQ(at(black.get(), 0, 1, 0), 0.0f);
    at(ycbcr.get(), 0, 0, 0) = 0.7f;  // ignored for a full-black pixel
    // 99 is neither of the expected values 0 and 255, so a byte left unwritten fails the check.
    std::memset(host->data, 99, 8);
    ASSERT_EQ(rinmoor2_ycbcr2adobecmyk(ycbcr.get(), black.get(), &image), 0);
    for (int i = 0; i < 8; ++i) {
        EXPECT_EQ(sample(host.get(), i), i < 4 ? 0 : 255) << i;
    }
}

TEST(ColourConversion, CmykRoundTripIsWithinOneLevel) {
    std::vector<int> values;
    for (int i = 0; i < 400; ++i) {
        // Black is taken modulo 250 and so ends at 249, which keeps full black out of this test.
        // At i = 15 the product 255 becomes 5.
        values.insert(values.end(),
                      {(i * 37) % 256, (i * 91) % 256, (i * 53) % 256, (i * 17) % 250});
    }
    TilePtr host = hostRow(LB_SAMPLE_UINT8, LB_CHANNELS_CMYK, values);
    TilePtr ycbcr = makeTile(host->rect);
    TilePtr black = makeTile(host->rect, LB_SAMPLE_FLOAT32, LB_CHANNELS_1);
    lbImage image = imageOf(host.get());
    // The forward call fills both tiles, and the way back needs the two together: colour and black
    // code of the same pixels.
    ASSERT_EQ(rinmoor2_cmyk2ycbcr(&image, ycbcr.get(), black.get()), 0);
    ASSERT_EQ(rinmoor2_ycbcr2cmyk(ycbcr.get(), black.get(), &image), 0);
    for (size_t i = 0; i < values.size(); ++i) {
        ASSERT_NEAR(sample(host.get(), i), values[i], 1) << i;
    }
}

TEST(ColourConversion, UndefinedCmykResultsAreStoredAsZero) {
    // The host starts at 9, so the zeros expected below must have been written by the conversion.
    TilePtr host = hostRow(LB_SAMPLE_UINT8, LB_CHANNELS_CMYK, {9, 9, 9, 9});
    TilePtr ycbcr = makeTile(host->rect);
    TilePtr black = makeTile(host->rect, LB_SAMPLE_FLOAT32, LB_CHANNELS_1);
    fill(ycbcr.get(), [](int c, int, int) { return c == 0 ? 5.0f : 0.5f; });
    at(black.get(), 0, 0, 0) = -1.0f;  // q = -1: the radicand turns negative
    lbImage image = imageOf(host.get());
    // The tiles are set by hand instead of by a forward conversion. A pixel without a defined
    // result is no error: the call still returns 0.
    ASSERT_EQ(rinmoor2_ycbcr2cmyk(ycbcr.get(), black.get(), &image), 0);
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(sample(host.get(), i), 0);
    }
}

TEST(ColourConversion, WrongFormatsAreRefusedBeforeWriting) {
    TilePtr rgb = hostRow(LB_SAMPLE_UINT8, LB_CHANNELS_RGB, {1, 2, 3});
    TilePtr gray = hostRow(LB_SAMPLE_UINT8, LB_CHANNELS_GREY, {1});
    TilePtr wide = makeTile({0, 0, 1, 1}, LB_SAMPLE_FLOAT32, LB_CHANNELS_RGB);
    TilePtr doubles = makeTile({0, 0, 1, 1}, LB_SAMPLE_FLOAT64);
    TilePtr ycbcr = makeTile({0, 0, 1, 1});
    // A marker no valid luminance would equal. It is read again after the refused calls to show
    // that none of them touched the tile.
    at(ycbcr.get(), 0, 0, 0) = -3.0f;
    lbImage rgbImage = imageOf(rgb.get()), grayImage = imageOf(gray.get());
    // 34 reports a wrong channel layout and 33 a wrong sample type, for the host as well as for
    // the tile.
    EXPECT_EQ(rinmoor2_rgb2ycbcr(&grayImage, ycbcr.get()), 34);
    EXPECT_EQ(rinmoor2_grayscale2ycbcr(&rgbImage, ycbcr.get()), 34);
    EXPECT_EQ(rinmoor2_rgb2ycbcr(&rgbImage, wide.get()), 34);
    EXPECT_EQ(rinmoor2_rgb2ycbcr(&rgbImage, doubles.get()), 33);
    lbImage floatImage = imageOf(wide.get());
    EXPECT_EQ(rinmoor2_rgb2ycbcr(&floatImage, ycbcr.get()), 33);
    EXPECT_EQ(at(ycbcr.get(), 0, 0, 0), -3.0f);
    TilePtr badBlack = makeTile({0, 0, 1, 1}, LB_SAMPLE_UINT8, LB_CHANNELS_1);
    TilePtr cmyk = hostRow(LB_SAMPLE_UINT8, LB_CHANNELS_CMYK, {1, 2, 3, 4});
    lbImage cmykImage = imageOf(cmyk.get());
    // Host and colour tile are valid here, so the 33 can only come from the 8-bit black tile.
    EXPECT_EQ(rinmoor2_cmyk2ycbcr(&cmykImage, ycbcr.get(), badBlack.get()), 33);
}

TEST(ColourConversion, SingleColours) {
    float y, cb, cr;
    // Pure red has only its own weight, 0.299, as luminance and drives Cr to the top of its range.
    rinmoor2_rgb2ycbcrPixel(&y, &cb, &cr, 1.0f, 0.0f, 0.0f);
    EXPECT_NEAR(y, 0.299f, 1e-6f);
    EXPECT_NEAR(cr, 1.0f, 1e-6f);
    rinmoor2_grayscale2ycbcrPixel(&y, &cb, &cr, 0.25f);
    EXPECT_NEAR(cb, 0.5f, 1e-6f);
    rinmoor2_cmyk2ycbcrPixel(&y, &cb, &cr, 0.0f, 0.0f, 0.0f, 1.0f);
    EXPECT_EQ(y, 0.0f);
    // Lab values pass through unclamped: 1.2 and -0.1 lie outside 0 to 1 and must come back
    // exactly.
    rinmoor2_lab2ycbcrPixel(&y, &cb, &cr, 0.3f, 1.2f, -0.1f);
    EXPECT_EQ(cb, 1.2f);
    EXPECT_EQ(cr, -0.1f);
}
