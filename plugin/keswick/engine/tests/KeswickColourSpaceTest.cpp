// Host images to working tiles and back: exact round trips for every colour model and
// depth, the conversions' known values and rounding, CMYK black, overlaps and refusals.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "plugin/keswick/engine/ksw3ColourSpace.h"
#include "plugin/keswick/engine/tests/KeswickEngineTestSupport.h"

using namespace keswick;
using kswtest::get;
using kswtest::imageOf;
using kswtest::makeTile;
using kswtest::set;
using kswtest::workingTile;

namespace {

using Forward = lbError (*)(const lbImage*, lbTile*);
using Reverse = lbError (*)(const lbTile*, lbImage*);

// The negative origin and unequal sides expose code that assumes tiles start at 0,0 or mixes up
// width and height.
const lbRect kRect = {3, -2, 7, 5};

}  // namespace

// Each pair of conversions must give every sample back unchanged, with no tolerance. The maximum
// is the sample value that stands for full scale; the "host" variants use 32768 in 16 bits instead
// of 65535.
TEST(KeswickColourSpace, RoundTripsAreExact) {
    struct Case {
        const char* name;
        lbSampleType type;
        lbChannelDetails details;
        Forward forward;
        Reverse reverse;
        int maximum;
    } cases[] = {
        {"rgb 8", LB_SAMPLE_UINT8, LB_CHANNELS_RGB, ksw3_rgb2ycbcr, ksw3_ycbcr2rgb, 255},
        {"bgr 8", LB_SAMPLE_UINT8, LB_CHANNELS_BGR, ksw3_rgb2ycbcr, ksw3_ycbcr2rgb, 255},
        {"rgb 16", LB_SAMPLE_UINT16, LB_CHANNELS_RGB, ksw3_rgb2ycbcr, ksw3_ycbcr2rgb, 65535},
        {"rgb 16 host", LB_SAMPLE_UINT16, LB_CHANNELS_RGB, ksw3_adobergb2ycbcr, ksw3_ycbcr2adobergb,
         32768},
        {"grey 8", LB_SAMPLE_UINT8, LB_CHANNELS_GREY, ksw3_grayscale2ycbcr, ksw3_ycbcr2grayscale,
         255},
        {"grey 16", LB_SAMPLE_UINT16, LB_CHANNELS_GREY, ksw3_grayscale2ycbcr, ksw3_ycbcr2grayscale,
         65535},
        {"grey 16 host", LB_SAMPLE_UINT16, LB_CHANNELS_GREY, ksw3_adobegrayscale2ycbcr,
         ksw3_ycbcr2adobegrayscale, 32768},
        {"lab 8", LB_SAMPLE_UINT8, LB_CHANNELS_LAB, ksw3_lab2ycbcr, ksw3_ycbcr2lab, 255},
        {"lab 16", LB_SAMPLE_UINT16, LB_CHANNELS_LAB, ksw3_lab2ycbcr, ksw3_ycbcr2lab, 65535},
        {"lab 16 host", LB_SAMPLE_UINT16, LB_CHANNELS_LAB, ksw3_adobelab2ycbcr, ksw3_ycbcr2adobelab,
         32768},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto source = makeTile(kRect, c.type, c.details);
        kswtest::fillRandom(source.get(), 76);
        const int channels = lbGetChannelCount(c.details);
        for (int y = kRect.y; y < kRect.y + kRect.height; ++y) {  // into 0 .. M
            for (int x = kRect.x; x < kRect.x + kRect.width; ++x) {
                for (int ch = 0; ch < channels; ++ch) {
                    const double v = kswtest::sampleAt(source.get(), x, y, ch);
                    // The modulus is maximum + 1 so that the maximum itself stays possible. For a
                    // maximum of 32768, a random 40000 becomes 7231; for 255 and 65535 the samples
                    // stay as they are.
                    kswtest::setSampleAt(source.get(), x, y, ch, std::fmod(v, c.maximum + 1.0));
                }
            }
        }
        // Random samples may miss both ends of the range, where clamping and scaling errors show
        // first, so the first two pixels are set to them.
        for (int ch = 0; ch < channels; ++ch) {  // the extremes of the range as well
            kswtest::setSampleAt(source.get(), kRect.x, kRect.y, ch, c.maximum);
            kswtest::setSampleAt(source.get(), kRect.x + 1, kRect.y, ch, 0);
        }
        // The 0xEE fill differs from the source, so samples the reverse conversion fails to write
        // show up in the comparison.
        auto back = makeTile(kRect, c.type, c.details, LB_BITMAP_PLANAR, 0xEE);
        auto working = workingTile(kRect);
        const lbImage in = imageOf(source.get());
        lbImage out = imageOf(back.get());
        ASSERT_EQ(c.forward(&in, working.get()), LB_ERROR_NONE);
        ASSERT_EQ(c.reverse(working.get(), &out), LB_ERROR_NONE);
        for (int y = kRect.y; y < kRect.y + kRect.height; ++y) {
            for (int x = kRect.x; x < kRect.x + kRect.width; ++x) {
                for (int ch = 0; ch < channels; ++ch) {
                    ASSERT_EQ(kswtest::sampleAt(back.get(), x, y, ch),
                              kswtest::sampleAt(source.get(), x, y, ch))
                        << x << "," << y << " channel " << ch;
                }
            }
        }
    }
}

// Checks the numbers themselves, which a round trip cannot do: two conversions with matching
// errors would still cancel out.
TEST(KeswickColourSpace, KnownValuesAndRounding) {
    struct Rgb {
        uint8_t r, g, b;
        float y, cb, cr;
    } colours[] = {
        {0, 0, 0, 0.0f, 0.5f, 0.5f},
        {255, 255, 255, 1.0f, 0.5f, 0.5f},
        {255, 0, 0, 0.299f, 0.33126411f, 1.0f},
    };
    for (const Rgb& c : colours) {
        auto pixel = makeTile({0, 0, 1, 1}, LB_SAMPLE_UINT8, LB_CHANNELS_RGB);
        set<uint8_t>(pixel.get(), 0, 0, 0, c.r);
        set<uint8_t>(pixel.get(), 0, 0, 1, c.g);
        set<uint8_t>(pixel.get(), 0, 0, 2, c.b);
        auto working = workingTile({0, 0, 1, 1});
        const lbImage image = imageOf(pixel.get());
        ASSERT_EQ(ksw3_rgb2ycbcr(&image, working.get()), LB_ERROR_NONE);
        EXPECT_NEAR(get<float>(working.get(), 0, 0, 0), c.y, 1e-6);
        EXPECT_NEAR(get<float>(working.get(), 0, 0, 1), c.cb, 1e-6);
        EXPECT_NEAR(get<float>(working.get(), 0, 0, 2), c.cr, 1e-6);
    }

    // Reverse: values before rounding below 0 and above 255 clamp; NaN gives 0.
    const float nan = std::numeric_limits<float>::quiet_NaN();
    // Each row gives a luma and the 8-bit level expected from the RGB and the grey conversion.
    // They part at 100.5 levels, where RGB gives 101 and grey 100; 0.998 is 254.49 levels and
    // gives 254 in both. The values of 1e30 lie far beyond any integer type, so the clamp has to
    // come before the conversion to an integer.
    struct Back {
        float y;
        uint8_t rgb, grey;
    } backs[] = {
        {-0.3f / 255, 0, 0}, {255.6f / 255, 255, 255}, {1.0f, 255, 255}, {0.998f, 254, 254},
        {nan, 0, 0},         {1e30f, 255, 255},        {-1e30f, 0, 0},   {100.5f / 255, 101, 100},
    };
    for (const Back& b : backs) {
        auto working = workingTile({0, 0, 1, 1}, b.y);
        auto rgb = makeTile({0, 0, 1, 1}, LB_SAMPLE_UINT8, LB_CHANNELS_RGB, 1, 0xEE);
        auto grey = makeTile({0, 0, 1, 1}, LB_SAMPLE_UINT8, LB_CHANNELS_GREY, 1, 0xEE);
        lbImage rgbImage = imageOf(rgb.get()), greyImage = imageOf(grey.get());
        ASSERT_EQ(ksw3_ycbcr2rgb(working.get(), &rgbImage), LB_ERROR_NONE);
        ASSERT_EQ(ksw3_ycbcr2grayscale(working.get(), &greyImage), LB_ERROR_NONE);
        // Channel 1 is green, checked here as one channel standing for the neutral pixel.
        EXPECT_EQ(get<uint8_t>(rgb.get(), 0, 0, 1), b.rgb) << b.y;
        EXPECT_EQ(get<uint8_t>(grey.get(), 0, 0), b.grey) << b.y;
    }
    // The worker takes full scale as an argument, so luma 1.0 must land exactly on whichever
    // maximum is passed.
    for (int maximum : {65535, 32768}) {
        auto working = workingTile({0, 0, 1, 1}, 1.0f);
        auto grey = makeTile({0, 0, 1, 1}, LB_SAMPLE_UINT16, LB_CHANNELS_GREY);
        lbImage image = imageOf(grey.get());
        ASSERT_EQ(ksw3_ycbcr2grayscale_worker(working.get(), maximum, &image), LB_ERROR_NONE);
        EXPECT_EQ(get<uint16_t>(grey.get(), 0, 0), maximum);
    }

    // Lab travels without a transform: a neutral 128 is 128/255, not 0.5.
    auto lab = makeTile({0, 0, 1, 1}, LB_SAMPLE_UINT8, LB_CHANNELS_LAB, 1, 128);
    auto working = workingTile({0, 0, 1, 1}, 0.0f);
    const lbImage labImage = imageOf(lab.get());
    ASSERT_EQ(ksw3_lab2ycbcr(&labImage, working.get()), LB_ERROR_NONE);
    // 128/255 is about 0.50196, and the exact comparison would catch a shift to a neutral of 0.5.
    EXPECT_EQ(get<float>(working.get(), 0, 0, 1), 128.0f / 255.0f);
}

// The black tile carries what three working channels cannot. Its value has three forms, told apart
// by range: 1 or more packs the other inks of a fully black pixel, 0 up to 1 is the black ink
// itself where another ink is zero, and a negative value is black's share of the grey component
// minus 1.
TEST(KeswickColourSpace, CmykKeepsItsBlackThroughTheWorkingTile) {
    struct Case {
        const char* name;
        lbSampleType type;
        int maximum;
        bool inverted;
        double c, m, y, k;  // inks, 0 .. 1
        // For full black the inks are packed as 8-bit levels: 0.2, 0.6 and 1.0 become 51, 153 and
        // 255, which gives 3381760. The added 1 keeps even an ink-free full black at 1, above the
        // black values that are stored directly. The largest code is 2^24, which a float still
        // holds exactly.
        float encoded;      // the black tile's value
    } cases[] = {
        {"full black", LB_SAMPLE_UINT8, 255, false, 0.2, 0.6, 1.0, 1.0,
         (float)(51 * 65536 + 153 * 256 + 255 + 1)},
        {"full black 16", LB_SAMPLE_UINT16, 65535, false, 0.2, 0.6, 1.0, 1.0,
         (float)(51 * 65536 + 153 * 256 + 255 + 1)},
        {"no cyan", LB_SAMPLE_UINT8, 255, false, 0.0, 0.4, 0.8, 0.6, 0.6f},
        {"no black", LB_SAMPLE_UINT8, 255, false, 0.2, 0.4, 0.8, 0.0, -1.0f},
        {"grey share", LB_SAMPLE_UINT8, 255, false, 0.2, 0.4, 0.8, 0.6, 0.6f / 0.8f - 1.0f},
        {"inverted", LB_SAMPLE_UINT16, 32768, true, 0.0, 0.4, 0.8, 0.6, 0.6f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto source = makeTile({0, 0, 1, 1}, c.type, ksw3_channelsCMYK);
        const double inks[4] = {c.c, c.m, c.y, c.k};
        for (int ch = 0; ch < 4; ++ch) {
            // Inverted data stores full scale for no ink, so ink 0.4 is written as 0.6 of the
            // maximum.
            const double stored = c.inverted ? 1.0 - inks[ch] : inks[ch];
            kswtest::setSampleAt(source.get(), 0, 0, ch, std::round(stored * c.maximum));
        }
        auto working = workingTile({0, 0, 1, 1});
        auto black = makeTile({0, 0, 1, 1}, LB_SAMPLE_FLOAT32, LB_CHANNELS_1);
        const lbImage in = imageOf(source.get());
        ASSERT_EQ(ksw3_cmyk2ycbcr_worker(&in, working.get(), c.maximum, c.inverted, black.get()),
                  LB_ERROR_NONE);
        // Floats near 3381760 lie 0.25 apart, so for the packed codes this tolerance amounts to
        // equality; it leaves room only for the fractional forms.
        EXPECT_NEAR(get<float>(black.get(), 0, 0), c.encoded, 2e-3);

        // Brighten the pixel as a sharpening would: black stays full or keeps its rule.
        set<float>(working.get(), 0, 0, 0, get<float>(working.get(), 0, 0, 0) + 0.05f);
        auto back = makeTile({0, 0, 1, 1}, c.type, ksw3_channelsCMYK, 1, 0xEE);
        lbImage out = imageOf(back.get());
        // The black tile must be the one filled by the forward conversion of the same pixel, as
        // the three working channels alone do not tell how much black there was.
        ASSERT_EQ(ksw3_ycbcr2cmyk_worker(working.get(), black.get(), c.maximum, c.inverted, &out),
                  LB_ERROR_NONE);
        double result[4];
        for (int ch = 0; ch < 4; ++ch) {
            const double v = kswtest::sampleAt(back.get(), 0, 0, ch) / c.maximum;
            result[ch] = c.inverted ? 1.0 - v : v;
        }
        if (c.k >= 1.0) {
            // The other inks come back at 256 levels, whatever the working tile holds.
            EXPECT_EQ(result[3], 1.0);
            for (int ch = 0; ch < 3; ++ch) {
                // The 1e-9 keeps a product such as 0.6 x 255 from dropping to 152 if it falls just
                // short of 153 in floating point.
                EXPECT_NEAR(result[ch], std::floor(inks[ch] * 255 + 1e-9) / 255, 1.0 / c.maximum);
            }
        } else if (c.encoded >= 0.0f) {
            EXPECT_NEAR(result[3], c.k, 1.0 / c.maximum);  // the inks absorb the change
        } else {
            // The grey component keeps its share of black: k / (min ink + k).
            const double least = std::min(result[0], std::min(result[1], result[2]));
            const double kk = result[3];
            const double share = kk / (least + kk);
            // Brightening changes both the least ink and black, so their ratio is compared and not
            // their amounts. The wider tolerance covers the rounding of both to 8-bit levels.
            EXPECT_NEAR(share, c.encoded + 1.0, 0.02);
        }
    }
}

TEST(KeswickColourSpace, OverlapsOnlyAndRefusals) {
    // A working tile larger than the image: only the overlap changes, both ways.
    auto image = makeTile({2, 2, 3, 2}, LB_SAMPLE_UINT8, LB_CHANNELS_GREY, 1, 200);
    auto working = workingTile({0, 0, 6, 6}, 0.25f, 0.125f, 0.75f);
    lbImage in = imageOf(image.get());
    ASSERT_EQ(ksw3_grayscale2ycbcr(&in, working.get()), LB_ERROR_NONE);
    for (int y = 0; y < 6; ++y) {
        for (int x = 0; x < 6; ++x) {
            const bool inside = x >= 2 && x < 5 && y >= 2 && y < 4;
            EXPECT_EQ(get<float>(working.get(), x, y, 0), inside ? 200.0f / 255 : 0.25f);
            EXPECT_EQ(get<float>(working.get(), x, y, 1), 0.125f);  // grey leaves Cb, Cr
            EXPECT_EQ(get<float>(working.get(), x, y, 2), 0.75f);
        }
    }
    // This tile shares just the pixel 4,3 with the image, so that one turns to 0 while its left
    // and upper neighbours keep 200.
    auto small = workingTile({4, 3, 5, 5}, 0.0f);
    ASSERT_EQ(ksw3_ycbcr2grayscale(small.get(), &in), LB_ERROR_NONE);
    EXPECT_EQ(get<uint8_t>(image.get(), 4, 3), 0);
    EXPECT_EQ(get<uint8_t>(image.get(), 3, 3), 200);
    EXPECT_EQ(get<uint8_t>(image.get(), 4, 2), 200);

    // An image of two tiles side by side converts as one.
    auto left = makeTile({0, 0, 2, 1}, LB_SAMPLE_UINT8, LB_CHANNELS_RGB, 1, 10);
    auto right = makeTile({2, 0, 2, 1}, LB_SAMPLE_UINT8, LB_CHANNELS_RGB, 1, 250);
    lbTile pair[2] = {*left, *right};
    // The record is cleared first so that fields not assigned here are zero.
    lbImage setImage;
    std::memset(&setImage, 0, sizeof setImage);
    setImage.kind = LB_IMAGE_TILE_SET;
    setImage.tileSet = {{0, 0, 4, 1}, LB_SAMPLE_UINT8, LB_CHANNELS_RGB, LB_FLAG_VIEW, 2, 1, 0,
                        pair};
    auto wide = workingTile({0, 0, 4, 1});
    ASSERT_EQ(ksw3_rgb2ycbcr(&setImage, wide.get()), LB_ERROR_NONE);
    // x = 1 is the last pixel of the left tile and x = 2 the first of the right one, so these two
    // checks sit on either side of the seam.
    EXPECT_NEAR(get<float>(wide.get(), 1, 0, 0), 10.0f / 255, 1e-6);
    EXPECT_NEAR(get<float>(wide.get(), 2, 0, 0), 250.0f / 255, 1e-6);

    // Each row breaks one requirement and expects the same code in both directions. The Lab row
    // has the right number of channels and is still refused, so the channel layout counts and not
    // just the count.
    struct Refusal {
        const char* name;
        lbSampleType imageType;
        lbChannelDetails imageDetails;
        lbSampleType tileType;
        lbChannelDetails tileDetails;
        lbError expected;
    } refusals[] = {
        {"float image", LB_SAMPLE_FLOAT32, LB_CHANNELS_RGB, LB_SAMPLE_FLOAT32, LB_CHANNELS_YCBCR,
         LB_ERROR_UNSUPPORTED_SAMPLE_TYPE},
        {"16-bit tile", LB_SAMPLE_UINT8, LB_CHANNELS_RGB, LB_SAMPLE_UINT16, LB_CHANNELS_YCBCR,
         LB_ERROR_UNSUPPORTED_SAMPLE_TYPE},
        {"rgb tile", LB_SAMPLE_UINT8, LB_CHANNELS_RGB, LB_SAMPLE_FLOAT32, LB_CHANNELS_RGB,
         LB_ERROR_INVALID_CHANNEL_COUNT},
        {"lab image", LB_SAMPLE_UINT8, LB_CHANNELS_LAB, LB_SAMPLE_FLOAT32, LB_CHANNELS_YCBCR,
         LB_ERROR_INVALID_CHANNEL_COUNT},
    };
    for (const Refusal& r : refusals) {
        // Different fill bytes let the check below show that a refused call has written to neither
        // tile, in either direction.
        auto host = makeTile({0, 0, 2, 2}, r.imageType, r.imageDetails, 1, 0x33);
        auto tile = makeTile({0, 0, 2, 2}, r.tileType, r.tileDetails, 1, 0x44);
        lbImage hostImage = imageOf(host.get());
        EXPECT_EQ(ksw3_rgb2ycbcr(&hostImage, tile.get()), r.expected) << r.name;
        EXPECT_EQ(ksw3_ycbcr2rgb(tile.get(), &hostImage), r.expected) << r.name;
        EXPECT_TRUE(kswtest::allBytes(host.get(), 0x33) && kswtest::allBytes(tile.get(), 0x44))
            << r.name;
    }
    auto cmyk = makeTile({0, 0, 2, 2}, LB_SAMPLE_UINT8, ksw3_channelsCMYK);
    // The black tile must have the layout LB_CHANNELS_1, as in the CMYK test above; a single grey
    // channel is refused although it is also one float per pixel.
    auto grey = makeTile({0, 0, 2, 2}, LB_SAMPLE_FLOAT32, LB_CHANNELS_GREY);
    lbImage cmykImage = imageOf(cmyk.get());
    auto tile = workingTile({0, 0, 2, 2});
    EXPECT_EQ(ksw3_cmyk2ycbcr(&cmykImage, tile.get(), grey.get()), LB_ERROR_INVALID_CHANNEL_COUNT);
    lbImage none = imageOf(cmyk.get());
    // Only the kind is altered, and the refusal must name the image as unsupported, not its
    // channels.
    none.kind = 3;
    EXPECT_EQ(ksw3_rgb2ycbcr(&none, tile.get()), LB_ERROR_UNSUPPORTED_IMAGE);
}
