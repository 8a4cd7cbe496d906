/*
 * Checks the tone-mapping kernels and the chains built from them on small synthetic tiles. The
 * conversions, the gamma encoding and the brightness sum are compared with numbers worked out by
 * hand. The chains are compared with direct calls of the kernels they run, with the optional steps
 * switched off so that both ways must agree. The nine source slots, the MII record and the
 * parameters are set up once and shared by the chains and the previews.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "plugin/kelda/src/common4allHosts/backend/hdrDisplay.h"
#include "plugin/kelda/src/common4allHosts/backend/hdrToneMapChains.h"
#include "plugin/kelda/src/common4allHosts/backend/tests/ResponseTestTiles.h"

namespace {

using kelda_test::floatAt;
using kelda_test::makeTile;
using lumo::kelda::hdrToneMapParams;
using lumo::kelda::MIIRecord;
using lumo::lbwrap::Rect;
using lumo::lbwrap::TilePtr;

// Widens bytes and words to one return type so that the tests can compare both alike. A tile that
// is not 8-bit is read as 16-bit, so float tiles belong to floatAt instead.
uint32_t sampleAt(const TilePtr& tile, int32_t x, int32_t y, int32_t k) {
    lbTile& t = *tile;
    lbLockTile(&t, LB_LOCKMODE_READ);
    const uint8_t* p = t.data + lbPixelOffset(t, x, y) + k * t.channelStride;
    const uint32_t v = t.sampleType == LB_SAMPLE_UINT8 ? *p : *reinterpret_cast<const uint16_t*>(p);
    lbUnlockTile(&t);
    return v;
}

TEST(ToneMapChains, ConversionsToIntegers) {
    // Besides both ends and the middle, the list has one value below and one above the range 0 to
    // 1, which must be clamped instead of wrapping around.
    const std::vector<double> values = {1.0, 0.5, -0.25, 2.0, 0.0};
    const auto src = makeTile(Rect(0, 0, 5, 1), LB_SAMPLE_FLOAT32, LB_CHANNELS_RGB,
                              [&](int32_t x, int32_t, int32_t) { return values[x]; });
    struct Case {
        lbSampleType type;
        std::vector<uint32_t> expected;
        uint32_t top;
    };
    // The expectations for the two depths are listed separately because they are not multiples of
    // each other: 0.5 becomes 127 in bytes and 32768 in words, while 127 * 257 would be 32639.
    for (const Case& c : {Case{LB_SAMPLE_UINT16, {65535, 32768, 0, 65535, 0}, 65535},
                          Case{LB_SAMPLE_UINT8, {255, 127, 0, 255, 0}, 255}}) {
        // The destination starts at 3 everywhere, so a sample that was not written cannot pass. It
        // has a fourth channel that the source lacks, which must be filled with the top value.
        const auto dst = makeTile(Rect(0, 0, 5, 1), c.type, LB_CHANNELS_RGBA,
                                  [](int32_t, int32_t, int32_t) { return 3; });
        ASSERT_EQ(lumo::kelda::convertLinearToInteger(src.get(), dst.get(), 0.0f, 1.0f),
                  LB_ERROR_NONE);
        for (int32_t x = 0; x < 5; ++x) {
            EXPECT_EQ(sampleAt(dst, x, 0, 1), c.expected[size_t(x)]) << x;
            EXPECT_EQ(sampleAt(dst, x, 0, 3), c.top);
        }
        // Logarithmic: 0.5 lies halfway between 0.25 and 1.
        ASSERT_EQ(lumo::kelda::convertLog2ToInteger(src.get(), dst.get(), 0.25f, 1.0f),
                  LB_ERROR_NONE);
        EXPECT_EQ(sampleAt(dst, 1, 0, 0), c.type == LB_SAMPLE_UINT16 ? 32768u : 127u);
    }
    const auto floats = makeTile(Rect(0, 0, 5, 1), LB_SAMPLE_FLOAT32, LB_CHANNELS_RGBA,
                                 [](int32_t, int32_t, int32_t) { return 3; });
    EXPECT_EQ(lumo::kelda::convertLinearToInteger(src.get(), floats.get(), 0.0f, 1.0f),
              LB_ERROR_UNSUPPORTED_FORMAT);
}

TEST(ToneMapChains, GammaEncodingAndBrightness) {
    const std::vector<double> values = {0, 64, 128, 255};
    const auto src = makeTile(Rect(0, 0, 4, 1), LB_SAMPLE_UINT8, LB_CHANNELS_RGBA,
                              [&](int32_t x, int32_t, int32_t) { return values[x]; });
    const auto dst = makeTile(Rect(0, 0, 4, 1), LB_SAMPLE_UINT8, LB_CHANNELS_RGBA,
                              [](int32_t, int32_t, int32_t) { return 1; });
    ASSERT_EQ(lumo::kelda::encodeGamma18(src.get(), nullptr, dst.get()), LB_ERROR_NONE);
    // The fraction is cut off, not rounded: 255 * (128 / 255)^(1 / 1.8) is 173.88 and gives 173,
    // and 64 gives 118.3 and so 118.
    const uint32_t expected[] = {0, 118, 173, 255};
    for (int32_t x = 0; x < 4; ++x) {
        EXPECT_EQ(sampleAt(dst, x, 0, 2), expected[x]) << x;
    }
    const auto words = makeTile(Rect(0, 0, 4, 1), LB_SAMPLE_UINT16, LB_CHANNELS_RGBA,
                                [](int32_t x, int32_t, int32_t) { return x == 3 ? 65535 : 0; });
    // Source and destination must have the same depth; bytes are not widened to words on the way.
    EXPECT_EQ(lumo::kelda::encodeGamma18(src.get(), nullptr, words.get()),
              LB_ERROR_UNSUPPORTED_FORMAT);
    // Source and destination are the same tile here, so the encoding has to work in place. Black
    // and full white are its fixed points.
    ASSERT_EQ(lumo::kelda::encodeGamma18(words.get(), nullptr, words.get()), LB_ERROR_NONE);
    EXPECT_EQ(sampleAt(words, 3, 0, 0), 65535u);
    EXPECT_EQ(sampleAt(words, 0, 0, 0), 0u);

    double sum = 0;
    ASSERT_EQ(lumo::kelda::sumBrightness(src.get(), &sum), LB_ERROR_NONE);
    ASSERT_EQ(lumo::kelda::divideByArea(4, 1, &sum), LB_ERROR_NONE);
    // All channels of a pixel are equal, so the weights of the channels do not matter as long as
    // they add up to one: 447 / 255 = 1.753, and over four pixels 0.438.
    EXPECT_DOUBLE_EQ(sum, (0 + 64 + 128 + 255) / 255.0 / 4);
    // An area of zero is refused before the division, and the sum keeps its earlier value.
    EXPECT_EQ(lumo::kelda::divideByArea(0, 1, &sum), LB_ERROR_INVALID_ARGUMENT);
    EXPECT_DOUBLE_EQ(sum, (0 + 64 + 128 + 255) / 255.0 / 4);
    const auto floats = makeTile(Rect(0, 0, 1, 1), LB_SAMPLE_FLOAT32, LB_CHANNELS_RGB,
                                 [](int32_t, int32_t, int32_t) { return 1; });
    EXPECT_EQ(lumo::kelda::sumBrightness(floats.get(), &sum), LB_ERROR_UNSUPPORTED_CONVERSION);
}

TEST(ToneMapChains, ChainsRunTheKernelsInTurn) {
    const Rect rect(0, 0, 48, 40);
    // The sine and cosine stay within -3 to 3 and the offsets add at most 0.3, so the planes
    // remain inside the range of -4 to 4 given to the MII record below. The different offsets keep
    // the planes distinct.
    auto plane = [&](double offset) {
        return makeTile(rect, LB_SAMPLE_FLOAT32, LB_CHANNELS_GRAY,
                        [=](int32_t x, int32_t y, int32_t) {
                            return std::sin(x * 0.2) * 2 + std::cos(y * 0.3) + offset;
                        });
    };
    std::vector<TilePtr> tiles = {plane(0),    plane(0.1),  plane(0.3),
                                  plane(-0.2), plane(0.05), plane(0.2)};
    tiles.push_back(makeTile(rect, LB_SAMPLE_UINT8, LB_CHANNELS_RGBA,
                             [](int32_t, int32_t, int32_t) { return 127; }));
    tiles.push_back(makeTile(rect, LB_SAMPLE_FLOAT32, LB_CHANNELS_RGBA,
                             [](int32_t, int32_t, int32_t) { return 0.5; }));
    // Slot 8 gets the same tile as slot 6.
    tiles.push_back(tiles[6]);
    lumo::kelda::hdrToneMapSources in;
    for (size_t k = 0; k < 9; ++k) {
        // The slots are raw pointers, so the tiles vector has to outlive every use of the sources.
        in.slots[k] = tiles[k].get();
    }
    MIIRecord mii;
    lumo::kelda::initMIIRecord(&mii, 48, 40);
    mii.minl = -4, mii.maxl = 4, mii.avg = 0, mii.lowl = -2.5f, mii.medl = 0, mii.highl = 2.5f;
    const lumo::kelda::hdrBlackAndWhitePoints baw{0, -4.0f, -1.5f, 3.0f, -4.0f, -1.0f, 3.5f};
    hdrToneMapParams p;
    lumo::kelda::hdrToneMapParamsInit(&p);
    // With both of these at zero the chain has nothing to add to the brightness kernel, which is
    // what allows the exact comparison with the direct result.
    p.gnd.gndActive = 0.0f;
    p.crossScale.crossScaleStrength = 0.0f;
    // The outputs cover only columns 8 to 27 and rows 8 to 23 of the 48 x 40 sources, so the
    // kernels must go by image coordinates and not by offsets in the tile. The positions sampled
    // below all lie inside this part.
    const Rect inner(8, 8, 20, 16);
    const auto chained = makeTile(inner, LB_SAMPLE_FLOAT32, LB_CHANNELS_GRAY,
                                  [](int32_t, int32_t, int32_t) { return 0; });
    const auto direct = makeTile(inner, LB_SAMPLE_FLOAT32, LB_CHANNELS_GRAY,
                                 [](int32_t, int32_t, int32_t) { return 0; });
    ASSERT_EQ(lumo::kelda::brightnessCrossScaleChain(rect, in, mii, p, baw, chained.get(), 1.0),
              LB_ERROR_NONE);
    ASSERT_EQ(lumo::kelda::computeBrightnessChanges(nullptr, in, mii, baw, p, direct.get()),
              LB_ERROR_NONE);
    EXPECT_EQ(floatAt(chained, 12, 9), floatAt(direct, 12, 9));
    // The whole chain into display words, with and without the cross-scale step.
    const auto hdr =
        makeTile(rect, LB_SAMPLE_FLOAT32, LB_CHANNELS_RGB,
                 [](int32_t x, int32_t, int32_t k) { return k == 0 ? 0.1 + x * 0.015 : 0.02; });
    const auto display = makeTile(inner, LB_SAMPLE_UINT16, LB_CHANNELS_RGBA,
                                  [](int32_t, int32_t, int32_t) { return 0; });
    const auto reference = makeTile(inner, LB_SAMPLE_UINT16, LB_CHANNELS_RGBA,
                                    [](int32_t, int32_t, int32_t) { return 0; });
    ASSERT_EQ(lumo::kelda::toneMapChain(hdr.get(), in, mii, p, baw, display.get(), 1.0),
              LB_ERROR_NONE);
    // Repeats by hand what the chain does: the brightness changes computed above go in as the
    // second argument, so this call depends on the direct tile being filled already.
    ASSERT_EQ(
        lumo::kelda::computeDisplay(hdr.get(), direct.get(), in, nullptr, baw, p, reference.get()),
        LB_ERROR_NONE);
    EXPECT_EQ(sampleAt(display, 20, 15, 1), sampleAt(reference, 20, 15, 1));
    // From here on the cross-scale step is active, so there is no reference for the colour values;
    // only success and an opaque fourth channel are checked. The previews below run with this
    // setting too.
    p.crossScale.crossScaleStrength = 0.5f;
    ASSERT_EQ(lumo::kelda::toneMapChain(hdr.get(), in, mii, p, baw, display.get(), 0.5),
              LB_ERROR_NONE);
    EXPECT_EQ(sampleAt(display, 20, 15, 3), 65535u);
    // Previews are grey.
    const auto preview = makeTile(inner, LB_SAMPLE_UINT8, LB_CHANNELS_RGBA,
                                  [](int32_t, int32_t, int32_t) { return 0; });
    // The three previews share one output tile. Red equal to blue stands for grey, and the fourth
    // channel must be full.
    for (int kind = 0; kind < 3; ++kind) {
        const lbError rc =
            kind == 0   ? lumo::kelda::brightnessPreview(nullptr, in, mii, p, baw, preview.get())
            : kind == 1 ? lumo::kelda::detailPreview(in, mii, p, preview.get())
                        : lumo::kelda::ulfPreview(tiles[1].get(), mii, p, preview.get());
        ASSERT_EQ(rc, LB_ERROR_NONE) << kind;
        EXPECT_EQ(sampleAt(preview, 15, 12, 0), sampleAt(preview, 15, 12, 2)) << kind;
        EXPECT_EQ(sampleAt(preview, 15, 12, 3), 255u);
    }
    ASSERT_EQ(lumo::kelda::luminancePreview(mii, tiles[0].get(), nullptr, preview.get()),
              LB_ERROR_NONE);
    const float l = floatAt(tiles[0], 10, 10);
    // Maps the range -4 to 4 onto 0 to 255 and cuts the fraction. At (10, 10) the plane is about
    // 0.829, so 4.829 * 32 = 154.5 gives 154. The factor just below 256 keeps the upper end at 255
    // instead of overflowing the byte.
    EXPECT_EQ(sampleAt(preview, 10, 10, 1), uint32_t((l + 4.0f) * (255.99989f / 8.0f)));
}

}  // namespace
