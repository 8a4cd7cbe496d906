/*
 * Exercises two gradient-domain steps of tone mapping: the cross-scale transform, which reshapes
 * one image's gradients under the guidance of another, and the extraction of fine detail by a
 * gradient threshold. The small rules (level count, gamma, clamp and boost) are checked on single
 * numbers first, then the whole transforms run on tiles. Where no closed result exists, the tests
 * use properties instead: an exact copy when the effect is off, finite and visibly changed pixels
 * when it is on, a zero mean, or agreement with a rebuild done by hand through the lbase gradient
 * functions.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "lbase/gradient/lbReconstruct.h"
#include "plugin/kelda/src/common4allHosts/backend/hdrCrossScale.h"
#include "plugin/kelda/src/common4allHosts/backend/hdrUlfGradients.h"
#include "plugin/kelda/src/common4allHosts/backend/tests/ResponseTestTiles.h"

namespace {

using kelda_test::floatAt;
using kelda_test::makeTile;
using lumo::kelda::hdrToneMapParams;
using lumo::lbwrap::Rect;

hdrToneMapParams defaults() {
    hdrToneMapParams p;
    lumo::kelda::hdrToneMapParamsInit(&p);
    return p;
}

// Mixes smooth waves with steps of 1.5 between cells of 9 x 7 pixels, so the image has both weak
// and strong gradients for thresholds and clamps to act on. It is a pure function of position,
// which lets the same pixel be recomputed for any tile.
double texture(int32_t x, int32_t y, int32_t) {
    return std::sin(x * 0.21) * 2.0 + std::cos(y * 0.17 + x * 0.05) + ((x / 9 + y / 7) % 2) * 1.5;
}

TEST(CrossScale, Levels) {
    struct Case {
        float strength, surreal, structure, crossScaleStrength;
        int32_t levels;
    };
    // The level count grows with strength (0.3 gives 3, 0.5 gives 4) and also depends on surreal
    // and structure. The last row shows that a crossScaleStrength of 0 wins over everything else:
    // no levels, even at strength 0.95.
    const Case cases[] = {{0.5f, 0.0f, 0.5f, 0.5f, 4},
                          {0.3f, 0.0f, 0.5f, 0.5f, 3},
                          {0.95f, -0.95f, 0.9f, 0.5f, 9},
                          {0.75f, 0.6f, 0.5f, 0.5f, 6},
                          {0.95f, 0.0f, 0.5f, 0.0f, 0}};
    for (const Case& c : cases) {
        hdrToneMapParams p = defaults();
        p.strength = c.strength;
        p.surreal = c.surreal;
        p.structureStrength = c.structure;
        p.crossScale.crossScaleStrength = c.crossScaleStrength;
        EXPECT_EQ(lumo::kelda::crossScaleLevels(p), c.levels) << c.strength;
    }
}

TEST(CrossScale, RulesAndTheirParameters) {
    // Gamma is 1 at both 1 and 2 and dips in between, so the third point is the one that tests the
    // shape of the approximation.
    EXPECT_NEAR(lumo::kelda::spougeGamma(1.0f), 1.0f, 1e-4f);
    EXPECT_NEAR(lumo::kelda::spougeGamma(2.0f), 1.0f, 1e-4f);
    EXPECT_NEAR(lumo::kelda::spougeGamma(1.84f), 0.9426f, 1e-4f);
    const hdrToneMapParams p = defaults();
    const auto boost = lumo::kelda::initCrossScaleBoostParams(p.crossScale, 1.0f);
    EXPECT_FLOAT_EQ(boost.amount, 1.0f);
    EXPECT_FLOAT_EQ(boost.balance, 0.72f);
    EXPECT_FLOAT_EQ(boost.shape, 0.84f);
    EXPECT_NEAR(boost.gain, 0.909091f, 1e-6f);
    EXPECT_NEAR(boost.decay, 3.46247f, 1e-5f);

    const float neutral[4] = {0.5f, 0.5f, 0.5f, 0.5f};
    lumo::kelda::CrossScaleClampParams clamp{0.2f, 0.3f, 0.5f, 0.6f, 0.0f, 1.0f};
    // Starting from 7 makes the zero checks after the first call meaningful: a rule that returned
    // early without writing its outputs would leave 7 behind.
    float hx = 7, hy = 7;
    // A flat guide or a flat source: no gradient.
    lumo::kelda::crossScaleClampGradient(&clamp, &hx, &hy, neutral, 0, 0, 1, 1);
    EXPECT_EQ(hx, 0.0f);
    EXPECT_EQ(hy, 0.0f);
    // The guide gradient (3, 4) is strong here and the source gradient is zero, the reverse of the
    // call before.
    lumo::kelda::crossScaleBoostGradient(const_cast<lumo::kelda::CrossScaleBoostParams*>(&boost),
                                         &hx, &hy, neutral, 3, 4, 0, 0);
    EXPECT_EQ(hx, 0.0f);
    // mix 0: B's strength along A (here 0.8 x 2 along (0.6, 0.8)), unclamped.
    lumo::kelda::crossScaleClampGradient(&clamp, &hx, &hy, neutral, 0.6f, 0.8f, 0.0f, 2.0f);
    // The projection of (0, 2) on (0.6, 0.8) is 0.6 x 0 + 0.8 x 2 = 1.6. That lies above the upper
    // limit, so it also shows that mix 0 bypasses the clamp.
    EXPECT_NEAR(std::hypot(hx, hy), 1.6f, 1e-6f);
    // mix 1: the same clamped to [min(0.2, 0.3), min(0.5 + 0.01, 0.6)].
    clamp.mix = 1.0f;
    lumo::kelda::crossScaleClampGradient(&clamp, &hx, &hy, neutral, 0.6f, 0.8f, 0.0f, 2.0f);
    // The limits come to 0.2 and 0.51, and 1.6 is cut to the upper one.
    EXPECT_NEAR(std::hypot(hx, hy), 0.51f, 1e-6f);
    // Clamping may change only the length: 0.6 / 0.8 = 0.75 is still the guide's direction.
    EXPECT_NEAR(hx / hy, 0.75f, 1e-6f);
}

TEST(CrossScale, TransformCopiesWithoutStrengthAndRebuildsWithIt) {
    const Rect rect(0, 0, 40, 30);
    const auto a = makeTile(rect, LB_SAMPLE_FLOAT32, LB_CHANNELS_GRAY, texture);
    const auto b = makeTile(rect, LB_SAMPLE_FLOAT32, LB_CHANNELS_GRAY,
                            [](int32_t x, int32_t y, int32_t k) { return texture(x, y, k) * 0.5; });
    const auto c = makeTile(rect, LB_SAMPLE_FLOAT32, LB_CHANNELS_RGBA,
                            [](int32_t, int32_t, int32_t) { return 0.5; });
    // In either pass exactly one of the two factors is zero: scale 0 with strength 0.5, then scale
    // 1 with strength 0. Each alone must turn the transform into an exact copy of b, not of the
    // guide a.
    for (const double scale : {0.0, 1.0}) {
        hdrToneMapParams p = defaults();
        p.crossScale.crossScaleStrength = scale == 1.0 ? 0.0f : 0.5f;
        const auto out = makeTile(rect, LB_SAMPLE_FLOAT32, LB_CHANNELS_GRAY,
                                  [](int32_t, int32_t, int32_t) { return -9; });
        ASSERT_EQ(lumo::kelda::crossScaleTransform(a.get(), b.get(), c.get(), nullptr, p, out.get(),
                                                   scale),
                  LB_ERROR_NONE);
        EXPECT_EQ(floatAt(out, 17, 11), floatAt(b, 17, 11));
    }
    // Runs both ends of crossScaleSelector with the other parameters at their defaults, so each
    // end has to produce a real change by itself.
    for (const float selector : {0.0f, 1.0f}) {
        hdrToneMapParams p = defaults();
        p.crossScale.crossScaleSelector = selector;
        const auto out = makeTile(rect, LB_SAMPLE_FLOAT32, LB_CHANNELS_GRAY,
                                  [](int32_t, int32_t, int32_t) { return -9; });
        ASSERT_EQ(
            lumo::kelda::crossScaleTransform(a.get(), b.get(), c.get(), nullptr, p, out.get(), 0.5),
            LB_ERROR_NONE);
        double change = 0.0;
        for (int32_t y = 0; y < 30; ++y) {
            for (int32_t x = 0; x < 40; ++x) {
                // This has to come before the maximum. std::max(change, NaN) returns change, so a
                // NaN pixel would otherwise go unnoticed, and an infinite one would even help the
                // check after the loop to pass.
                ASSERT_TRUE(std::isfinite(floatAt(out, x, y)));
                change = std::max(change, std::fabs(double(floatAt(out, x, y)) - floatAt(b, x, y)));
            }
        }
        EXPECT_GT(change, 0.05) << selector;
    }
    const auto words = makeTile(rect, LB_SAMPLE_UINT16, LB_CHANNELS_GRAY,
                                [](int32_t, int32_t, int32_t) { return 1; });
    const hdrToneMapParams p = defaults();
    // The 16-bit tile is tried first as the source and then in place of the control points; each
    // position has its own format requirement.
    EXPECT_EQ(
        lumo::kelda::crossScaleTransform(a.get(), words.get(), c.get(), nullptr, p, a.get(), 1.0),
        LB_ERROR_UNSUPPORTED_FORMAT);
    EXPECT_EQ(
        lumo::kelda::crossScaleTransform(a.get(), b.get(), words.get(), nullptr, p, a.get(), 1.0),
        LB_ERROR_UNSUPPORTED_FORMAT);
}

TEST(UlfGradients, DetailOfFlatAndTexturedImages) {
    // The origin is off zero and the sides are odd, so mixing up image and tile coordinates, or
    // halving sizes carelessly between levels, would show. The loops below therefore start at
    // rect.x and rect.y.
    const Rect rect(3, 2, 33, 27);
    const auto flat = makeTile(rect, LB_SAMPLE_FLOAT32, LB_CHANNELS_GRAY,
                               [](int32_t, int32_t, int32_t) { return 1.25; });
    const auto tex = makeTile(rect, LB_SAMPLE_FLOAT32, LB_CHANNELS_GRAY, texture);
    const auto out = makeTile(rect, LB_SAMPLE_FLOAT32, LB_CHANNELS_GRAY,
                              [](int32_t, int32_t, int32_t) { return 0; });
    // Returns the largest magnitude in a tile, so one number bounds the whole detail image.
    auto largest = [&](const lumo::lbwrap::TilePtr& t) {
        double e = 0;
        for (int32_t y = rect.y; y < rect.y + rect.height; ++y) {
            for (int32_t x = rect.x; x < rect.x + rect.width; ++x) {
                e = std::max(e, std::fabs(double(floatAt(t, x, y))));
            }
        }
        return e;
    };
    // A constant image has no gradients whatever the threshold, so the rebuild equals the source
    // and the detail vanishes.
    ASSERT_EQ(lumo::kelda::ulfDetail(flat.get(), 3, out.get(), 0.1f, 20.0f), LB_ERROR_NONE);
    EXPECT_LT(largest(out), 1e-5);
    // With a threshold of 0 no gradient counts as small. The rebuild then returns the texture, and
    // what remains is solver error, which is why the bound is looser than for the flat image.
    ASSERT_EQ(lumo::kelda::ulfDetail(tex.get(), 3, out.get(), 0.0f, 20.0f), LB_ERROR_NONE);
    EXPECT_LT(largest(out), 5e-5);
    // A threshold above every gradient: the detail is src minus its rebuild from no gradients.
    ASSERT_EQ(lumo::kelda::ulfDetail(tex.get(), 3, out.get(), 1e6f, 20.0f), LB_ERROR_NONE);
    // Repeats the last call by hand. The gradient tiles are created from the texture only to get
    // tiles of the right sizes; their contents are then overwritten with zeros.
    lbTile* dx = nullptr;
    lbTile* dy = nullptr;
    ASSERT_EQ(lbCreateGradientTiles(tex.get(), &dx, &dy), LB_ERROR_NONE);
    for (lbTile* t : {dx, dy}) {
        lbLockTile(t, LB_LOCKMODE_WRITE);
        // Each tile's own rectangle bounds the loop, so the gradient tiles need not match the
        // source in size. Rows are reached through rowStride because they may be padded.
        for (int32_t y = 0; y < t->rect.height; ++y) {
            for (int32_t x = 0; x < t->rect.width; ++x) {
                *reinterpret_cast<float*>(t->data + int64_t(y) * t->rowStride + x * 4) = 0.0f;
            }
        }
        lbUnlockTile(t);
    }
    const auto smooth = makeTile(rect, LB_SAMPLE_FLOAT32, LB_CHANNELS_GRAY,
                                 [](int32_t, int32_t, int32_t) { return 0; });
    // The 3 and the 20.0f must be the same as in the ulfDetail call above. The check after it
    // compares without tolerance, and a different solver setting would give slightly different
    // floats.
    ASSERT_EQ(lbReconstructFromGradients(tex.get(), dx, dy, 3, smooth.get(), 20.0f, 0.4f),
              LB_ERROR_NONE);
    // Raw tiles from lbCreateGradientTiles have no owning pointer, so the test releases them
    // itself once the rebuild no longer needs them.
    lbDestroyTile(dx);
    lbDestroyTile(dy);
    EXPECT_EQ(floatAt(out, 20, 20), floatAt(tex, 20, 20) - floatAt(smooth, 20, 20));
    // Guards against a trivial match: dropping every gradient of this texture must leave
    // substantial detail.
    EXPECT_GT(largest(out), 0.5);

    ASSERT_EQ(lumo::kelda::ulfClampZeroMean(tex.get(), 3, out.get(), 0.05f, 20.0f), LB_ERROR_NONE);
    // Summed in double so that rounding over the 891 pixels stays far below the tolerance on the
    // mean.
    double sum = 0;
    for (int32_t y = rect.y; y < rect.y + rect.height; ++y) {
        for (int32_t x = rect.x; x < rect.x + rect.width; ++x) {
            sum += floatAt(out, x, y);
        }
    }
    EXPECT_NEAR(sum / (33 * 27), 0.0, 1e-5);

    const auto two = makeTile(rect, LB_SAMPLE_FLOAT32, LB_CHANNELS_2,
                              [](int32_t, int32_t, int32_t) { return 1; });
    const auto untouched = makeTile(rect, LB_SAMPLE_FLOAT32, LB_CHANNELS_GRAY,
                                    [](int32_t, int32_t, int32_t) { return 7; });
    EXPECT_EQ(lumo::kelda::ulfDetail(two.get(), 3, untouched.get(), 0.1f, 20.0f),
              LB_ERROR_UNSUPPORTED_CHANNELS);
    // The source holds 1 and the destination 7, so a write before the refusal would be visible
    // here.
    EXPECT_EQ(floatAt(untouched, 10, 10), 7.0f);
}

}  // namespace
