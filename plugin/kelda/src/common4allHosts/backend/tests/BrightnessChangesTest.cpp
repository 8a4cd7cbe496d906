/*
 * Runs the tone-mapping brightness kernel on synthetic log-luminance tiles and compares its output
 * with a closed formula, with a second run, or simply with being finite. Inputs owns the eight
 * source tiles and exposes them as the raw pointers the kernel takes, while stats(), levels() and
 * neutral() supply the image statistics, level points and parameters. Tests start from these plain
 * settings and change one aspect at a time, so that a difference in the output can be put down to
 * that aspect. Refused tiles are covered at the end, including which error wins when two apply.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "plugin/kelda/src/common4allHosts/backend/FastMath.h"
#include "plugin/kelda/src/common4allHosts/backend/hdrBrightnessChanges.h"
#include "plugin/kelda/src/common4allHosts/backend/tests/ResponseTestTiles.h"

namespace {

using kelda_test::floatAt;
using kelda_test::makeTile;
using lumo::kelda::hdrToneMapParams;
using lumo::kelda::MIIRecord;
using lumo::lbwrap::Rect;
using lumo::lbwrap::TilePtr;

// A smooth wave across x with a slow climb over y. The channel argument is ignored but has to be
// there for makeTile's callback shape. Values range over both signs, as logarithms of luminance
// do; pixel (0, 0) is -1.
double lumAt(int32_t x, int32_t y, int32_t) {
    return std::sin(x * 0.3) * 3.0 + y * 0.2 - 1.0;
}

// The eight inputs of the kernel over one rectangle: the log luminance, neutral control
// points (bytes 127, floats 0.5) and the other images near it.
struct Inputs {
    // Owns the tiles that the pointers in sources refer to, so an Inputs object must live as long
    // as any kernel call that uses its sources.
    std::vector<TilePtr> tiles;
    lumo::kelda::hdrToneMapSources sources;
    explicit Inputs(const Rect& rect, uint8_t cpByte = 127) {
        auto plane = [&](double offset) {
            return makeTile(
                rect, LB_SAMPLE_FLOAT32, LB_CHANNELS_GRAY,
                [=](int32_t x, int32_t y, int32_t k) { return lumAt(x, y, k) + offset; });
        };
        // Position in this list decides the slot, since the loop below copies index k to slot k.
        // Reordering the entries would hand the kernel the wrong image, or floats where it expects
        // bytes.
        tiles = {plane(0),
                 plane(0.1),
                 plane(0.3),
                 plane(-0.2),
                 plane(0.05),
                 plane(0.2),
                 makeTile(rect, LB_SAMPLE_UINT8, LB_CHANNELS_RGBA,
                          [=](int32_t, int32_t, int32_t) { return cpByte; }),
                 makeTile(rect, LB_SAMPLE_FLOAT32, LB_CHANNELS_RGBA,
                          [](int32_t, int32_t, int32_t) { return 0.5; })};
        // sources has no initialiser, so it is cleared before the slots are filled.
        lumo::kelda::hdrToneMapSourcesClear(&sources);
        for (size_t k = 0; k < tiles.size(); ++k) {
            sources.slots[k] = tiles[k].get();
        }
    }
};

// The fields are set after initMIIRecord so that it can't overwrite them. They keep their natural
// order, minl < lowl < medl < avg < highl < maxl, which leaves every difference between neighbours
// non-zero; the degenerate test breaks this on purpose.
MIIRecord stats() {
    MIIRecord m;
    lumo::kelda::initMIIRecord(&m, 64, 48);
    m.minl = -6.0f, m.maxl = 8.0f, m.avg = 0.5f, m.lowl = -3.0f, m.medl = 0.4f, m.highl = 4.0f;
    return m;
}

lumo::kelda::hdrBlackAndWhitePoints levels() {
    return {0.0f, -5.0f, -2.5f, 0.0f, -4.0f, 0.0f, 5.0f};
}

// Default parameters with ulfInfluence at 0 and the graduated filter off, so neither adds a term
// to the expected formula.
hdrToneMapParams neutral() {
    hdrToneMapParams p;
    lumo::kelda::hdrToneMapParamsInit(&p);
    p.ulfInfluence = 0.0f;
    p.gnd.gndActive = 0.0f;
    return p;
}

TEST(BrightnessChanges, NeutralSettingsAddHalfTheDetail) {
    const Rect rect(0, 0, 24, 16);
    Inputs in(rect);
    const auto out = makeTile(rect, LB_SAMPLE_FLOAT32, LB_CHANNELS_GRAY,
                              [](int32_t, int32_t, int32_t) { return 0; });
    const MIIRecord m = stats();
    const hdrToneMapParams p = neutral();
    ASSERT_EQ(lumo::kelda::computeBrightnessChanges(nullptr, in.sources, m, levels(), p, out.get()),
              LB_ERROR_NONE);
    for (int32_t y = 0; y < 16; ++y) {
        for (int32_t x = 0; x < 24; ++x) {
            // Tiles 2 and 3 are the luminance shifted by 0.3 and -0.2; toneMapReference combines
            // them into the level that is compared with the mean. At pixel (0, 0) the luminance is
            // -1, so the expected result is -1 + 0.5 x (0.5 - ref) = -0.75 - 0.5 x ref.
            const float l = floatAt(in.tiles[0], x, y);
            const float ref = lumo::kelda::toneMapReference(floatAt(in.tiles[2], x, y),
                                                            floatAt(in.tiles[3], x, y), 0.25f);
            // E = 0, a about 0 (127 x 5 / 127 - 5), z about 0, K = 0.5, no level mix.
            EXPECT_NEAR(floatAt(out, x, y), l + 0.5f * (m.avg - ref), 1e-4f) << x << ", " << y;
        }
    }
}

TEST(BrightnessChanges, GraduatedFilterAndLuminanceAdjust) {
    const Rect rect(0, 0, 64, 48);
    Inputs in(rect);
    const MIIRecord m = stats();
    hdrToneMapParams p = neutral();
    const auto plain = makeTile(rect, LB_SAMPLE_FLOAT32, LB_CHANNELS_GRAY,
                                [](int32_t, int32_t, int32_t) { return 0; });
    const auto graded = makeTile(rect, LB_SAMPLE_FLOAT32, LB_CHANNELS_GRAY,
                                 [](int32_t, int32_t, int32_t) { return 0; });
    // The baseline has to be computed before the loop switches the filter on in p. Subtracting it
    // later cancels everything but the filter's own contribution.
    ASSERT_EQ(
        lumo::kelda::computeBrightnessChanges(nullptr, in.sources, m, levels(), p, plain.get()),
        LB_ERROR_NONE);
    struct Case {
        float alpha0, alpha1, top, bottom;
    };
    // Neutral alphas add nothing; alpha0 1 brightens the positive side (the top rows with the
    // default rotation) by about 3 stops.
    for (const Case c : {Case{0.5f, 0.5f, 0.0f, 0.0f}, Case{1.0f, 0.5f, 3.0f, 0.0f}}) {
        p.gnd.gndActive = 1.0f;
        p.gnd.gndAlpha0 = c.alpha0;
        p.gnd.gndAlpha1 = c.alpha1;
        // The filter gets the full image size, which here equals the tile rectangle and the 64 x
        // 48 given to stats().
        p.gnd.gndWidth = 64;
        p.gnd.gndHeight = 48;
        ASSERT_EQ(lumo::kelda::computeBrightnessChanges(nullptr, in.sources, m, levels(), p,
                                                        graded.get()),
                  LB_ERROR_NONE);
        // Rows 0 and 47 are the first and last of the image, where the two sides of the filter are
        // furthest apart; column 30 lies close to the middle.
        EXPECT_NEAR(floatAt(graded, 30, 0) - floatAt(plain, 30, 0), c.top, 1e-2f);
        EXPECT_NEAR(floatAt(graded, 30, 47) - floatAt(plain, 30, 47), c.bottom, 1e-2f);
    }
    // p still carries the active filter of the last loop case. At strength 0 the luminance
    // adjustment must nevertheless return the input luminance exactly, hence no tolerance.
    p.strength = 0.0f;
    ASSERT_EQ(lumo::kelda::computeLuminanceAdjust(in.sources, m, p, graded.get()), LB_ERROR_NONE);
    EXPECT_EQ(floatAt(graded, 11, 7), floatAt(in.tiles[0], 11, 7));
}

TEST(BrightnessChanges, DegenerateStatisticsAndWrongTiles) {
    const Rect rect(0, 0, 8, 8);
    Inputs in(rect);
    const auto out = makeTile(rect, LB_SAMPLE_FLOAT32, LB_CHANNELS_GRAY,
                              [](int32_t, int32_t, int32_t) { return 0; });
    // Percentiles on the mean, an empty range and equal levels: differences of zero.
    MIIRecord m = stats();
    // With lowl, highl and avg equal and minl equal to maxl, spans taken between them are 0. A
    // division by such a span would give infinity or NaN, which the loop over all pixels would
    // catch.
    m.lowl = m.highl = m.avg;
    m.minl = m.maxl = 1.0f;
    const lumo::kelda::hdrBlackAndWhitePoints flat{0, 1, 1, 1, 1, 1, 1};
    ASSERT_EQ(
        lumo::kelda::computeBrightnessChanges(nullptr, in.sources, m, flat, neutral(), out.get()),
        LB_ERROR_NONE);
    for (int32_t y = 0; y < 8; ++y) {
        for (int32_t x = 0; x < 8; ++x) {
            EXPECT_TRUE(std::isfinite(floatAt(out, x, y)));
        }
    }
    const auto words = makeTile(rect, LB_SAMPLE_UINT16, LB_CHANNELS_GRAY,
                                [](int32_t, int32_t, int32_t) { return 0; });
    EXPECT_EQ(
        lumo::kelda::computeBrightnessChanges(nullptr, in.sources, m, flat, neutral(), words.get()),
        LB_ERROR_UNSUPPORTED_FORMAT);
    // This change stays in in.sources for the call after it too.
    in.sources.slots[lumo::kelda::kToneMapCp0] = in.tiles[7].get();  // floats where bytes belong
    EXPECT_EQ(
        lumo::kelda::computeBrightnessChanges(nullptr, in.sources, m, flat, neutral(), out.get()),
        LB_ERROR_UNSUPPORTED_FORMAT);
    // The previous slot still holds the wrong format, so two errors apply at once. Expecting the
    // null error fixes the order: missing tiles are reported before formats are.
    in.sources.slots[lumo::kelda::kToneMapUlf] = nullptr;
    EXPECT_EQ(
        lumo::kelda::computeBrightnessChanges(nullptr, in.sources, m, flat, neutral(), out.get()),
        LB_ERROR_NULL_ARGUMENT);
}

}  // namespace
