/*
 * Runs the display conversions on small synthetic tiles and reads single 16-bit output words back.
 * Lightness sits in channel 0 of the input and the other two channels are 0 for neutral colour, so
 * red, green and blue must agree up to rounding. The simple linear and curve views are tested
 * first, then the full tone mapping with its extra source tiles, and last the contrast table by
 * itself. Clip marks and refused arguments are tried after a plain run has succeeded with the same
 * tiles.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

#include "plugin/kelda/src/common4allHosts/backend/hdrDisplay.h"
#include "plugin/kelda/src/common4allHosts/backend/tests/ResponseTestTiles.h"

namespace {

using kelda_test::makeTile;
using lumo::kelda::hdrToneMapParams;
using lumo::lbwrap::Rect;
using lumo::lbwrap::TilePtr;

// Reads one channel of one pixel under a read lock. The pixel offset and channel stride are added
// to the byte pointer before the cast, so the sum must address a 16-bit word.
uint16_t wordAt(const TilePtr& tile, int32_t x, int32_t y, int32_t k) {
    lbTile& t = *tile;
    lbLockTile(&t, LB_LOCKMODE_READ);
    const uint16_t v =
        *reinterpret_cast<const uint16_t*>(t.data + lbPixelOffset(t, x, y) + k * t.channelStride);
    lbUnlockTile(&t);
    return v;
}

// Starts from the library's own initial values, so a test sets only the switches it is about.
hdrToneMapParams defaults() {
    hdrToneMapParams p;
    lumo::kelda::hdrToneMapParamsInit(&p);
    return p;
}

TEST(Display, MatrixMapsTheEqualEnergyWhiteToGrey) {
    const float white[3] = {1.0f, 1.0f, 1.0f};
    float rgb[3];
    // With all inputs at 1 each output is the sum of one matrix row, so the rows have to sum to 1
    // for white to stay neutral.
    lumo::kelda::displayMatrix().apply(white, rgb);
    EXPECT_NEAR(rgb[0], 1.0f, 1e-5f);
    EXPECT_NEAR(rgb[1], 1.0f, 1e-5f);
    EXPECT_NEAR(rgb[2], 1.0f, 1e-5f);
}

TEST(Display, HdrViewsOfNeutralAndClippedPixels) {
    // Lightness per column: 0, 0.25, 1 and a negative value; neutral colour.
    const std::vector<double> lightness = {0.0, 0.25, 1.0, -0.1};
    const auto hdr =
        makeTile(Rect(0, 0, 4, 1), LB_SAMPLE_FLOAT32, LB_CHANNELS_RGB,
                 [&](int32_t x, int32_t, int32_t k) { return k == 0 ? lightness[x] : 0; });
    // The output starts at 1 in every channel, so a pixel that is never written fails the alpha
    // check for 65535.
    const auto out = makeTile(Rect(0, 0, 4, 1), LB_SAMPLE_UINT16, LB_CHANNELS_RGBA,
                              [](int32_t, int32_t, int32_t) { return 1; });
    hdrToneMapParams p = defaults();
    for (const bool curve : {false, true}) {
        ASSERT_EQ(curve ? lumo::kelda::computeDisplayPureHdr(hdr.get(), nullptr, p, out.get())
                        : lumo::kelda::computeDisplayLinearHdr(hdr.get(), nullptr, p, out.get()),
                  LB_ERROR_NONE);
        for (int32_t x = 0; x < 4; ++x) {
            // One code of difference is allowed, since the three channels come from different
            // matrix rows and are rounded separately.
            EXPECT_LE(std::abs(int(wordAt(out, x, 0, 0)) - int(wordAt(out, x, 0, 2))), 1) << x;
            EXPECT_LE(std::abs(int(wordAt(out, x, 0, 1)) - int(wordAt(out, x, 0, 2))), 1) << x;
            EXPECT_EQ(wordAt(out, x, 0, 3), 65535);
        }
    }
    // The loop above ended with the curve view in the output, so the linear view is computed again
    // before its end points are checked.
    ASSERT_EQ(lumo::kelda::computeDisplayLinearHdr(hdr.get(), nullptr, p, out.get()),
              LB_ERROR_NONE);
    EXPECT_GE(wordAt(out, 2, 0, 1), 65534);
    EXPECT_EQ(wordAt(out, 0, 0, 1), 0);
    // With the shadow marks on, the limit is 0: only the negative lightness is marked.
    p.showClippedShadows = 1.0f;
    ASSERT_EQ(lumo::kelda::computeDisplayLinearHdr(hdr.get(), nullptr, p, out.get()),
              LB_ERROR_NONE);
    EXPECT_EQ(wordAt(out, 0, 0, 1), 0);
    // The negative lightness shows red 0 and green 65535, which no neutral pixel can have;
    // lightness 0 sits exactly on the limit and stays black.
    EXPECT_EQ(wordAt(out, 3, 0, 0), 0);
    EXPECT_EQ(wordAt(out, 3, 0, 1), 65535);
    const auto bytes = makeTile(Rect(0, 0, 4, 1), LB_SAMPLE_UINT8, LB_CHANNELS_RGBA,
                                [](int32_t, int32_t, int32_t) { return 1; });
    EXPECT_EQ(lumo::kelda::computeDisplayLinearHdr(hdr.get(), nullptr, p, bytes.get()),
              LB_ERROR_UNSUPPORTED_FORMAT);
}

TEST(Display, FullKernelKeepsNeutralPixelsNeutralAndMarksClipping) {
    const Rect rect(0, 0, 16, 3);
    const auto hdr =
        makeTile(rect, LB_SAMPLE_FLOAT32, LB_CHANNELS_RGB, [](int32_t x, int32_t y, int32_t k) {
            // Row 0 is a ramp from 0.05 to 0.95, row 1 repeats it where the luminance below is
            // NaN, and row 2 is black for the shadow mark.
            return k == 0 ? (y == 2 ? 0.0 : 0.05 + x * 0.06) : 0.0;
        });
    const auto lum = makeTile(rect, LB_SAMPLE_FLOAT32, LB_CHANNELS_GRAY,
                              [](int32_t x, int32_t, int32_t) { return -6.0 + x * 0.5; });
    const auto tlum =
        makeTile(rect, LB_SAMPLE_FLOAT32, LB_CHANNELS_GRAY, [](int32_t x, int32_t y, int32_t) {
            return y == 1 ? std::numeric_limits<double>::quiet_NaN() : -5.0 + x * 0.4;
        });
    // This tile serves two slots. Its value 127 of 255 is close to the 0.5 of the float tile, so
    // the three sources agree on a middle setting.
    const auto cp = makeTile(rect, LB_SAMPLE_UINT8, LB_CHANNELS_RGBA,
                             [](int32_t, int32_t, int32_t) { return 127; });
    const auto cp1 = makeTile(rect, LB_SAMPLE_FLOAT32, LB_CHANNELS_RGBA,
                              [](int32_t, int32_t, int32_t) { return 0.5; });
    lumo::kelda::hdrToneMapSources in;
    // Clearing must come before the assignments, as only four slots are filled here.
    lumo::kelda::hdrToneMapSourcesClear(&in);
    in.slots[lumo::kelda::kToneMapLum] = lum.get();
    in.slots[lumo::kelda::kToneMapCp0] = cp.get();
    in.slots[lumo::kelda::kToneMapCp1] = cp1.get();
    in.slots[lumo::kelda::kToneMapCp2] = cp.get();
    // The values are positional, so a change in the order of the struct's fields would silently
    // change this input.
    const lumo::kelda::hdrBlackAndWhitePoints baw{0, -6.0f, -2.5f, 0.5f, -6.0f, -2.5f, 0.5f};
    const auto out = makeTile(rect, LB_SAMPLE_UINT16, LB_CHANNELS_RGBA,
                              [](int32_t, int32_t, int32_t) { return 1; });
    hdrToneMapParams p = defaults();
    ASSERT_EQ(lumo::kelda::computeDisplay(hdr.get(), tlum.get(), in, nullptr, baw, p, out.get()),
              LB_ERROR_NONE);
    // Starting below 0 lets the first column pass even if it is black.
    int previous = -1;
    for (int32_t x = 0; x < 16; ++x) {
        const int r = wordAt(out, x, 0, 0), g = wordAt(out, x, 0, 1), b = wordAt(out, x, 0, 2);
        EXPECT_LE(std::abs(r - g), 2) << x;
        EXPECT_LE(std::abs(b - g), 2) << x;
        EXPECT_GE(g, previous) << x;  // brighter input, brighter output
        previous = g;
        EXPECT_EQ(wordAt(out, x, 0, 3), 65535);
        // A NaN luminance gives a defined pixel, not an index out of the table.
        EXPECT_LE(wordAt(out, x, 1, 1), 65535);
    }
    // Without this, a completely black row would also pass the neutrality and order checks above.
    EXPECT_GT(previous, 20000);
    // Lightness 0 outputs 0 somewhere: marked as a shadow clip, also with highlights on.
    p.showClippedShadows = 1.0f;
    p.showClippedHighlights = 1.0f;
    ASSERT_EQ(lumo::kelda::computeDisplay(hdr.get(), tlum.get(), in, nullptr, baw, p, out.get()),
              LB_ERROR_NONE);
    // Red 0 with green and blue at full marks the shadow clip; turning the highlight marks on must
    // not replace it.
    EXPECT_EQ(wordAt(out, 5, 2, 0), 0);
    EXPECT_EQ(wordAt(out, 5, 2, 1), 65535);
    EXPECT_EQ(wordAt(out, 5, 2, 2), 65535);
    // Everything else still holds from the successful run, so the error comes from this one empty
    // slot.
    in.slots[lumo::kelda::kToneMapCp2] = nullptr;
    EXPECT_EQ(lumo::kelda::computeDisplay(hdr.get(), tlum.get(), in, nullptr, baw, p, out.get()),
              LB_ERROR_NULL_ARGUMENT);
}

TEST(Display, ContrastTable) {
    // Entries 0 to 256 cover inputs 0 to 1, so index 128 stands for 0.5. The three entries after
    // them continue with the slope of the last interval.
    float table[260];
    lumo::kelda::fillContrastTable(0.5f, table);
    EXPECT_EQ(table[0], 0.0f);
    EXPECT_EQ(table[128], 0.5f);
    EXPECT_EQ(table[256], 1.0f);
    EXPECT_FLOAT_EQ(table[259] - table[258], table[256] - table[255]);
    // Neutral contrast is the identity of 16-bit outputs; beyond the table it is extended.
    EXPECT_EQ(lumo::kelda::contrastOutput(0.5f, table), 32768);
    EXPECT_EQ(lumo::kelda::contrastOutput(2.0f, table), 65535);
    EXPECT_EQ(lumo::kelda::contrastOutput(std::numeric_limits<float>::quiet_NaN(), table), 0);
    EXPECT_EQ(lumo::kelda::contrastOutput(-1.0f, table), 0);
    // On the neutral line entry 64 would be 0.25 and entry 192 would be 0.75; more contrast pushes
    // them apart, away from the middle.
    lumo::kelda::fillContrastTable(1.0f, table);
    EXPECT_LT(table[64], 0.25f);  // steeper around the middle
    EXPECT_GT(table[192], 0.75f);
}

}  // namespace
