// Creative sharpening: parameters, needs and margins; the distance table and the control
// point weighting; the masks, intermediate images and the blending with its views.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>
#include <thread>
#include <vector>

#include "classic/wavelet/lwave_implementation.h"
#include "plugin/keswick/engine/ksw3ControlPoints.h"
#include "plugin/keswick/engine/ksw3CreativeSharpening.h"
#include "plugin/keswick/engine/tests/KeswickEngineTestSupport.h"

using namespace keswick;
using kswtest::get;
using kswtest::makeTile;
using kswtest::set;
using kswtest::workingTile;

namespace {

// Every slider sits at its midpoint, 0.5, which is what gives zero amounts. Zeroing leaves
// pointCount at 0, so no point takes part until a test raises the count. The image size has to be
// non-zero once masks are filled: an imageWidth of 0 is answered with 513 further down.
ksw3_CSParams neutral() {
    ksw3_CSParams p = {};
    p.focus = p.structure = p.diffusion = p.debug = 0.5f;
    p.powerThreeBlur = 1;
    p.imageWidth = 300;
    p.imageHeight = 200;
    for (ksw3_CSControlPoint& c : p.points) {
        c.colourY = c.colourCb = c.colourCr = -1.0f;
    }
    return p;
}

// Structure and diffusion default to the neutral 0.5, so a point made with four arguments acts on
// focus alone. Inking stays 0 from the zeroing, and the mid-grey colour 0.5 replaces the -1 that
// neutral() leaves in the slot.
ksw3_CSControlPoint point(int x, int y, float size, float focus, float structure = 0.5f,
                          float diffusion = 0.5f) {
    ksw3_CSControlPoint c = {};
    c.x = x;
    c.y = y;
    c.size = size;
    c.focus = focus;
    c.structure = structure;
    c.diffusion = diffusion;
    c.colourY = 0.5f;
    c.colourCb = c.colourCr = 0.5f;
    return c;
}

kswtest::TilePtr floatTile(lbRect r, lbChannelDetails details) {
    return makeTile(r, LB_SAMPLE_FLOAT32, details);
}

}  // namespace

// Works from sliders to amounts, from amounts to the images needed, then from rejected values to
// the margins a caller must add around a rectangle.
TEST(KeswickCreativeSharpening, ParametersNeedsAndMargins) {
    // The focus slider is not symmetric: its ends map to -1 and 0.75, negative blurring and
    // positive sharpening. The blending test draws its random focus values from this same range.
    EXPECT_EQ(ksw3_csFocusAmount(1.0f), 0.75f);
    EXPECT_EQ(ksw3_csFocusAmount(0.0f), -1.0f);
    EXPECT_EQ(ksw3_csStructureAmount(1.0f), 2.0f);
    EXPECT_EQ(ksw3_csContrastAmount(0.0f), -0.75f);
    EXPECT_EQ(ksw3_csContrastAmount(0.5f), 0.0f);

    using Need = lbError (*)(const ksw3_CSParams*, int*);
    // The order has to match the columns of Case::expected, since both are indexed by the same i
    // below.
    const Need needs[] = {ksw3_csNeedCSImage,  ksw3_csNeedVBlurImage,    ksw3_csNeedEPBlurImage,
                          ksw3_csNeedLSCImage, ksw3_csNeedHighPassImage, ksw3_csNeedMicroImage};
    struct Case {
        const char* name;
        ksw3_CSParams params;
        int expected[6];  // CS, VBlur, EPBlur, LSC, HighPass, Micro
    } cases[] = {
        {"neutral", neutral(), {0, 0, 0, 0, 0, 1}},
        {"one sharpening point",
         [] {
             // Focus 0.8 lies above 0.5 and so sharpens: the edge-preserving blur is needed and
             // VBlur is not. The global sliders stay neutral, so the need comes from the point
             // alone.
             ksw3_CSParams p = neutral();
             p.pointCount = 1;
             p.points[0] = point(10, 10, 0.3f, 0.8f);
             return p;
         }(),
         {1, 0, 1, 0, 0, 1}},
        {"blur, structure, contrast",
         [] {
             // Each slider calls for its own image: focus below 0.5 for VBlur, structure off 0.5
             // for LSC, diffusion off 0.5 for the high pass. No sharpening is asked for, so EPBlur
             // stays 0.
             ksw3_CSParams p = neutral();
             p.focus = 0.2f;
             p.structure = 0.6f;
             p.diffusion = 0.4f;
             return p;
         }(),
         {1, 1, 0, 1, 1, 1}},
        {"effects off",
         [] {
             // The same focus and structure as in the case above, but the flag drops VBlur and
             // LSC. The CS image is still reported as needed.
             ksw3_CSParams p = neutral();
             p.focus = 0.2f;
             p.structure = 0.6f;
             p.effectsDisabled = 1;
             return p;
         }(),
         {1, 0, 0, 0, 0, 1}},
        {"debug view only",
         [] {
             // 0.96 selects the EPBlur view when blending, yet EPBlur itself is not reported as
             // needed. Only the CS flag changes against neutral.
             ksw3_CSParams p = neutral();
             p.debug = 0.96f;
             return p;
         }(),
         {1, 0, 0, 0, 0, 1}},
    };
    for (const Case& c : cases) {
        for (int i = 0; i < 6; ++i) {
            // -1 is neither answer, so a function that returns success without writing its flag
            // fails the comparison.
            int need = -1;
            ASSERT_EQ(needs[i](&c.params, &need), LB_ERROR_NONE);
            EXPECT_EQ(need, c.expected[i]) << c.name << " need " << i;
        }
    }
    // A value just outside 0 .. 1 on the last point: 513 everywhere, the flag untouched.
    for (int field = 0; field < 4; ++field) {
        // Built afresh for each field, so only one value at a time is out of range. The bad value
        // sits on the second of two points, which a check that stops after the first would miss.
        ksw3_CSParams p = neutral();
        p.pointCount = 2;
        p.points[0] = point(0, 0, 0.5f, 0.5f);
        p.points[1] = point(0, 0, 0.5f, 0.5f);
        float* values[] = {&p.points[1].size, &p.points[1].focus, &p.points[1].structure,
                           &p.points[1].diffusion};
        *values[field] = 1.0001f;
        for (Need n : needs) {
            int need = -1;
            EXPECT_EQ(n(&p, &need), 513);
            EXPECT_EQ(need, -1);
        }
    }
    // Comparisons with NaN are false, so a range check written as "below 0 or above 1" would let
    // it through. The check has to be phrased so that NaN fails it.
    ksw3_CSParams nan = neutral();
    nan.debug = std::numeric_limits<float>::quiet_NaN();
    EXPECT_EQ(ksw3_csCheckCSParams(&nan), 513);

    // Focus 0 is the strongest blur and gives the largest radius, 5. Neutral sliders still give
    // 0.05 rather than 0.
    ksw3_CSParams blurAll = neutral();
    blurAll.focus = 0.0f;
    EXPECT_EQ(ksw3_getGlobalMaximalVBlurRadius(&blurAll), 5.0);
    // The tolerance is tighter than single precision: 0.05f is off by about 7e-10, so the radius
    // must be computed in double.
    EXPECT_NEAR(ksw3_getGlobalMaximalVBlurRadius(&cases[0].params), 0.05, 1e-12);
    const lbRect in = {0, 0, 10, 10};
    lbRect out;
    ASSERT_EQ(ksw3_csGetRequiredFMaskRect(&blurAll, &in, &out, 0.5), LB_ERROR_NONE);
    EXPECT_EQ(out.x, -12);  // 5 x 5 x 0.5, truncated
    // At scale 1.0 the blur margin would be 5 x 5 = 25, so the high pass margin of 100 decides. It
    // is applied although diffusion is neutral here.
    ASSERT_EQ(ksw3_csGetRequiredRect4Filter(&blurAll, &in, &out, 1.0), LB_ERROR_NONE);
    EXPECT_EQ(out.x, -100);  // the high pass: 5 x 20
    // A scale of 0 is refused as a bad value, 513, whereas the null pointer below gets its own
    // code, 512.
    EXPECT_EQ(ksw3_csGetRequiredRect4LSC(&in, &out, 0.0), 513);
    lbTile* none = nullptr;
    EXPECT_EQ(ksw3_csCreateFMask(nullptr, &none), 512);
}

// Checks the table first, then the lookup, then a mask value worked out by hand from both, so a
// failure near the top explains those after it.
TEST(KeswickCreativeSharpening, DistanceTableAndPointWeights) {
    // First calls from several threads at once: one fill, read only afterwards.
    std::vector<std::thread> threads;
    for (int i = 0; i < 8; ++i) {
        threads.emplace_back([] { ksw3_lookup_assertInitialized(); });
    }
    // The joins order the fill before the reads below, which take no lock.
    for (std::thread& t : threads) {
        t.join();
    }
    const float* table = ksw3_lookup_getDistanceTable();
    const struct {
        int index;
        double value, tolerance;
    } entries[] = {{0, 1e6, 0},        {1, 870600, 0.1},     {20, 68881.3, 0.5}, {40, 29588.1, 0.3},
                   {60, 14021.3, 0.2}, {100, 4146.27, 0.05}, {200, 197.17, 0.01}};
    // Entry 0 has a tolerance of 0 and must be exactly 1e6; the others allow for the rounding of
    // the printed values.
    for (const auto& e : entries) {
        EXPECT_NEAR(table[e.index], e.value, e.tolerance) << e.index;
    }
    // The weight drops below 1 between entries 373 and 374.
    EXPECT_GE(table[373], 1.0f);
    EXPECT_LT(table[374], 1.0f);
    // The table ends on a positive floor already reached at entry 3669, so a very distant point
    // keeps a tiny weight instead of none.
    EXPECT_GT(table[19999], 0.0f);
    EXPECT_EQ(table[3669], table[19999]);
    // Far or undefined distances take the table's tail, never an entry past it.
    EXPECT_EQ(ksw3_lookup_weight(table, 0.0), table[1]);
    EXPECT_EQ(ksw3_lookup_weight(table, 32768.0 * 200), table[201]);
    // 131072 + 1 is far past the table and is held at the last entry, 19999. The limit has to
    // apply before the conversion to an integer, because 1e300 and NaN have no defined integer
    // value.
    EXPECT_EQ(ksw3_lookup_weight(table, 131072.0 * 32768), table[19999]);
    EXPECT_EQ(ksw3_lookup_weight(table, 1e300), table[19999]);
    EXPECT_EQ(ksw3_lookup_weight(table, std::nan("")), table[19999]);

    // A point of size 0 of the pixel's own colour at the pixel: weight 870600 against
    // 4550; a point of size 1 reaches everywhere by colour alone.
    ksw3_CSParams p = neutral();
    // The first point pulls focus to +0.75 and the second to -1, so a wrong weight on either one
    // moves the result. The second lies outside the 300 x 200 image, which does not matter at size
    // 1.
    p.pointCount = 2;
    p.points[0] = point(4, 3, 0.0f, 1.0f);
    p.points[1] = point(1000, 1000, 1.0f, 0.0f);
    p.points[1].colourY = 0.9f;  // a colour far from the tile's
    auto source = workingTile({0, 0, 9, 7}, 0.5f);
    auto fmask = floatTile({0, 0, 9, 7}, LB_CHANNELS_2);
    float maxRadius = -1;
    ASSERT_EQ(ksw3_csFillFMask(&p, source.get(), fmask.get(), &maxRadius, 1.0), LB_ERROR_NONE);
    // The luma difference 0.9 - 0.5 = 0.4 gives 5898150 x 0.4 = 2359260. Integer division by 32768
    // yields 71, and the offset of 1 makes it entry 72.
    const float far = table[(uint32_t)(5898150.0 * 0.4f) / 32768 + 1];
    // A weighted mean in which the global sliders take part as one more point, of weight 4550 and
    // amount 0. Without the far point it would be 652950 / 875150, about 0.746; the far point's -1
    // pulls it lower.
    const float expected =
        (4550.0f * 0.0f + 870600.0f * 0.75f + far * -1.0f) / (4550.0f + 870600.0f + far);
    EXPECT_NEAR(get<float>(fmask.get(), 4, 3, 0), expected, 1e-6);
    ksw3_CSParams noSize = p;
    noSize.imageWidth = 0;
    EXPECT_EQ(ksw3_csFillFMask(&noSize, source.get(), fmask.get(), &maxRadius, 1.0), 513);

    // The inking view: the share of the inking points' weight.
    p.points[0].inking = 1;
    auto inked = workingTile({0, 0, 9, 7});
    ASSERT_EQ(ksw3_csFilterInking(&p, source.get(), inked.get(), 1.0), LB_ERROR_NONE);
    EXPECT_NEAR(get<float>(inked.get(), 4, 3, 0), 870600.0f / (4550.0f + 870600.0f + far), 1e-6);
    EXPECT_EQ(get<float>(inked.get(), 4, 3, 1), 0.5f);
    // Source and destination may be the same tile.
    ASSERT_EQ(ksw3_csFilterInking(&p, inked.get(), inked.get(), 1.0), LB_ERROR_NONE);
}

// Neutral sliders give zero masks and the source back exactly; a global Focus of 0 gives
// the largest radius everywhere.
TEST(KeswickCreativeSharpening, NeutralSlidersLeaveTheImage) {
    // The origin is off zero, so mixing up image coordinates and offsets into the tile would show.
    const lbRect rect = {3, 2, 17, 11};
    auto source = workingTile(rect);
    kswtest::fillRandom(source.get(), 111);
    ksw3_CSParams p = neutral();
    auto fmask = floatTile(rect, LB_CHANNELS_2);
    auto bmask = floatTile(rect, LB_CHANNELS_2);
    float maxRadius = -1;
    ASSERT_EQ(ksw3_csFillFMask(&p, source.get(), fmask.get(), &maxRadius, 1.0), LB_ERROR_NONE);
    EXPECT_NEAR(maxRadius, 0.05f, 1e-7);
    ASSERT_EQ(ksw3_csFillBMask(&p, source.get(), bmask.get(), 1.0), LB_ERROR_NONE);
    // Filled with a value unlike the source, so the comparison passes only if blending really
    // wrote the pixels.
    auto out = workingTile(rect, -1.0f);
    // The four image arguments may be null here because zero masks give them no weight; both masks
    // are still passed.
    ASSERT_EQ(ksw3_csPerformBlending(&p, fmask.get(), nullptr, nullptr, bmask.get(), nullptr, 1.0,
                                     nullptr, source.get(), out.get()),
              LB_ERROR_NONE);
    EXPECT_TRUE(kswtest::sameSamples(out.get(), source.get()));

    p.focus = 0.0f;
    // The radius follows the scale: 5 x 0.5 = 2.5. Mask channel 0 holds the focus amount, which
    // does not scale, and channel 1 the radius.
    ASSERT_EQ(ksw3_csFillFMask(&p, source.get(), fmask.get(), &maxRadius, 0.5), LB_ERROR_NONE);
    EXPECT_EQ(maxRadius, 2.5f);
    EXPECT_EQ(get<float>(fmask.get(), 10, 6, 0), -1.0f);
    EXPECT_NEAR(get<float>(fmask.get(), 10, 6, 1), 2.5f, 1e-5);
}

// The sharpened result against the formulas on random masks and images, one pixel at a
// time, over the three focus branches.
TEST(KeswickCreativeSharpening, BlendingFollowsItsFormulas) {
    const lbRect rect = {0, 0, 13, 9};
    auto source = workingTile(rect), vblur = workingTile(rect), epblur = workingTile(rect),
         high = workingTile(rect);
    auto lsc = floatTile(rect, LB_CHANNELS_GREY);
    auto fmask = floatTile(rect, LB_CHANNELS_2), bmask = floatTile(rect, LB_CHANNELS_2);
    // A different seed per image, so that using one in place of another changes the result.
    kswtest::fillRandom(source.get(), 1);
    kswtest::fillRandom(vblur.get(), 2);
    kswtest::fillRandom(epblur.get(), 3);
    kswtest::fillRandom(high.get(), 4);
    kswtest::fillRandom(lsc.get(), 5);
    kswtest::fillRandom(bmask.get(), 6);
    std::mt19937 random(7);
    std::uniform_real_distribution<float> focus(-1.0f, 0.75f);
    for (int y = 0; y < rect.height; ++y) {
        for (int x = 0; x < rect.width; ++x) {
            // The mixing branch covers only -0.1 to 0, about 6 percent of the random range, so the
            // first column is pinned inside it.
            set<float>(fmask.get(), x, y, 0, x == 0 ? -0.05f : focus(random));
            // Stretches the structure channel so that samples below 0.25 turn negative: 0.1
            // becomes -0.3 and 0.6 becomes 0.7. Both signs are needed because they are treated
            // differently under full blur.
            set<float>(bmask.get(), x, y, 0, get<float>(bmask.get(), x, y, 0) * 2 - 0.5f);
        }
    }
    // The sliders stay neutral on purpose: the amounts come from the masks, and a debug of 0.5
    // selects the normal result.
    ksw3_CSParams p = neutral();
    auto out = workingTile(rect);
    ASSERT_EQ(ksw3_csPerformBlending(&p, fmask.get(), vblur.get(), epblur.get(), bmask.get(),
                                     lsc.get(), 1.0, high.get(), source.get(), out.get()),
              LB_ERROR_NONE);
    for (int y = 0; y < rect.height; ++y) {
        for (int x = 0; x < rect.width; ++x) {
            const auto at = [x, y](const kswtest::TilePtr& t, int c) {
                return get<float>(t.get(), x, y, c);
            };
            const float f = at(fmask, 0), c = at(bmask, 1);
            float a = at(bmask, 0), v[3];
            for (int ch = 0; ch < 3; ++ch) {
                const float s = at(source, ch);
                // Sharpening adds the difference from the edge-preserving blur, doubled for luma.
                // Luma pushed further towards an end it is already near is damped by 0.7: s = 0.8
                // against a blur of 0.7 gives t = 0.2, damped to 0.14, and f = 0.5 then yields
                // 0.87.
                if (f >= 0) {
                    float t = ch == 0 ? 2 * (s - at(epblur, 0)) : s - at(epblur, ch);
                    if (ch == 0 && ((t > 0 && s > 0.7f) || (t <= 0 && s < 0.3f))) {
                        t = 0.7f * t;
                    }
                    v[ch] = s + f * t;
                } else if (f > -0.1f) {
                    // The share of VBlur grows from 0 at f = 0 to 1 at f = -0.1, where it meets
                    // the full-blur branch without a jump. At f = -0.05 it is half blur, half
                    // source.
                    v[ch] = -10 * f * at(vblur, ch) + (1 - -10 * f) * s;
                } else {
                    v[ch] = at(vblur, ch);
                }
            }
            // Where the pixel is fully blurred, positive structure is dropped so it does not bring
            // detail back; negative structure still applies.
            if (f <= -0.1f && a > 0) {
                a = 0;
            }
            // The same as v + a (v - lsc) + c (v - high), so the weights sum to 1. With v 0.6, lsc
            // 0.5, high 0.4, a 0.5 and c 0.2 the result is 0.69. The comparison is exact, so
            // regrouping these terms, even correctly, can fail it through rounding.
            ASSERT_EQ(at(out, 0), (c + 1 + a) * v[0] - a * at(lsc, 0) - c * at(high, 0))
                << x << "," << y;
            // The LSC image is grey, so structure acts on luma only.
            ASSERT_EQ(at(out, 1), (c + 1) * v[1] - c * at(high, 1));
            ASSERT_EQ(at(out, 2), (c + 1) * v[2] - c * at(high, 2));
        }
    }

    // The views by debug value, bounds as written.
    struct View {
        float debug;
        const char* shows;
    } views[] = {{0.25f, "result"}, {0.9f, "result"},     {0.95f, "vblur"},
                 {0.96f, "epblur"}, {0.04f, "zones"},     {0.05f, "focus"},
                 {0.1f, "radius"},  {0.15f, "structure"}, {0.2f, "contrast"}};
    for (const View& v : views) {
        p.debug = v.debug;
        // The views map the mask channels in place: each runs on copies.
        auto fm = floatTile(rect, LB_CHANNELS_2), bm = floatTile(rect, LB_CHANNELS_2);
        // A raw copy of the whole tile memory works because both tiles are made with the same
        // rectangle, sample type and channels.
        std::memcpy(fm->data, fmask->data, (size_t)lbGetTileMemSize(fmask.get()));
        std::memcpy(bm->data, bmask->data, (size_t)lbGetTileMemSize(bmask.get()));
        auto shown = workingTile(rect, -7.0f);
        ASSERT_EQ(ksw3_csPerformBlending(&p, fm.get(), vblur.get(), epblur.get(), bm.get(),
                                         lsc.get(), 1.0, high.get(), source.get(), shown.get()),
                  LB_ERROR_NONE)
            << v.shows;
        const std::string what = v.shows;
        // Read from the original mask, not from the copy the view has already remapped.
        const float f = get<float>(fmask.get(), 5, 4, 0);
        const float y0 = get<float>(shown.get(), 5, 4, 0);
        if (what == "result") {
            EXPECT_EQ(y0, get<float>(out.get(), 5, 4, 0)) << v.debug;
        } else if (what == "vblur" || what == "epblur") {
            EXPECT_EQ(y0, get<float>((what == "vblur" ? vblur : epblur).get(), 5, 4, 0));
        } else {
            EXPECT_EQ(get<float>(shown.get(), 5, 4, 1), 0.5f) << what;
            // Zones show sharpening as 1, mixing as 0.5 and full blur as 0. Focus maps -1 to 0 and
            // 0.75 to 0.875.
            const float expected = what == "zones"   ? (f >= 0       ? 1.0f
                                                        : f >= -0.1f ? 0.5f
                                                                     : 0.0f)
                                   : what == "focus" ? (f + 1) / 2
                                   : what == "radius"
                                       ? get<float>(fmask.get(), 5, 4, 1) / 7
                                       : get<float>(bmask.get(), 5, 4, what == "structure" ? 0 : 1);
            // Set for the views whose mask value may leave 0 to 1. Those are compared only when
            // the value lies inside, so a structure of -0.3 is skipped.
            const float inRange = what == "structure" || what == "contrast" || what == "radius";
            if (!inRange || (expected >= 0 && expected <= 1)) {
                // Structure and contrast are shown divided by 7; the radius was already divided
                // when expected was formed.
                EXPECT_NEAR(y0, what == "structure" || what == "contrast" ? expected / 7 : expected,
                            1e-6)
                    << what;
            }
        }
    }
    // Without the images the copies show the fill colour.
    p.debug = 0.97f;
    auto fill = workingTile(rect);
    ASSERT_EQ(ksw3_csPerformBlending(&p, fmask.get(), nullptr, nullptr, bmask.get(), nullptr, 1.0,
                                     nullptr, source.get(), fill.get()),
              LB_ERROR_NONE);
    EXPECT_EQ(get<float>(fill.get(), 0, 0, 1), 0.3f);
    EXPECT_EQ(get<float>(fill.get(), 0, 0, 2), 0.7f);
    auto bytes = makeTile(rect, LB_SAMPLE_UINT8, LB_CHANNELS_YCBCR);
    // The sample type of an optional image is checked whenever one is passed, even though this
    // view does not show the high pass.
    EXPECT_EQ(ksw3_csPerformBlending(&p, fmask.get(), nullptr, nullptr, bmask.get(), nullptr, 1.0,
                                     bytes.get(), source.get(), fill.get()),
              33);
}

TEST(KeswickCreativeSharpening, IntermediateImages) {
    // The edge-to-sigma polyline, lower segment at the breakpoints.
    auto edges = makeTile({0, 0, 6, 1}, LB_SAMPLE_INT16, LB_CHANNELS_1, LB_BITMAP_PLANAR);
    const int16_t values[] = {0, 57, 147, 344, 8191, 20000};
    for (int x = 0; x < 6; ++x) {
        set<int16_t>(edges.get(), x, 0, 0, values[x]);
    }
    auto ermask = makeTile({0, 0, 6, 1}, LB_SAMPLE_FLOAT32, LB_CHANNELS_1, LB_BITMAP_PLANAR);
    float maxRadius = -1;
    // The last input lies beyond the final breakpoint and is extrapolated, not held: the slope of
    // about -0.35 / 7847 over another 11809 steps takes 0.05 down to -0.4767. Code reading this
    // mask has to expect negative sigmas.
    ASSERT_EQ(ksw3_csFillERMask(edges.get(), 0.5, ermask.get(), &maxRadius), LB_ERROR_NONE);
    // Sigma 6 at 0 falling through 4.8, 2.4 and 0.4 to 0.05 at 8191, and on below that.
    const float expected[] = {6.0f,    6.0f + 57 * (-1.2f / 57.337f), 2.4f + 0.002f, 0.4002f, 0.05f,
                              -0.4767f};
    const float tolerance[] = {1e-6f, 1e-5f, 0.01f, 1e-4f, 1e-4f, 1e-3f};
    for (int x = 0; x < 6; ++x) {
        EXPECT_NEAR(get<float>(ermask.get(), x, 0), expected[x], tolerance[x]) << values[x];
    }
    EXPECT_EQ(maxRadius, 6.0f);

    // Fourth powers and roots: the packed path gives the pixel-by-pixel bits.
    const lbRect rect = {1, 1, 9, 5};
    auto source = workingTile(rect);
    kswtest::fillRandom(source.get(), 41);
    auto packed = workingTile(rect), generic = workingTile(rect);
    ASSERT_EQ(ksw3_csPowerThreeChannels(source.get(), packed.get()), LB_ERROR_NONE);
    ASSERT_EQ(ksw3_csPowerThreeChannelsGeneric(source.get(), generic.get()), LB_ERROR_NONE);
    EXPECT_TRUE(kswtest::sameSamples(packed.get(), generic.get()));
    const float v = get<float>(source.get(), 3, 2, 1);
    // Exact equality depends on squaring the square; multiplying by v three times in a row can
    // round differently.
    EXPECT_EQ(get<float>(packed.get(), 3, 2, 1), (v * v) * (v * v));
    // Runs in place. The fourth power loses the sign, so the round trip only restores samples that
    // are not negative.
    ASSERT_EQ(ksw3_csInversePowerThreeChannels(packed.get(), packed.get()), LB_ERROR_NONE);
    EXPECT_NEAR(get<float>(packed.get(), 3, 2, 1), v, 1e-6);
    // The fill of 9 lies outside the limits, so channel 0 passes only if it was written, while the
    // 8 in channel 1 must survive.
    auto limited = workingTile(rect, 9.0f, 8.0f, 7.0f);
    ASSERT_EQ(ksw3_csLimitSingleChannel(source.get(), 0.25f, 0.5f, limited.get()), LB_ERROR_NONE);
    EXPECT_GE(get<float>(limited.get(), 2, 2, 0), 0.25f);
    EXPECT_LE(get<float>(limited.get(), 2, 2, 0), 0.5f);
    EXPECT_EQ(get<float>(limited.get(), 2, 2, 1), 8.0f);

    // The LSC post-processing bounds the blur's change.
    auto unblurred = floatTile({0, 0, 3, 1}, LB_CHANNELS_GREY);
    auto blurred = floatTile({0, 0, 3, 1}, LB_CHANNELS_GREY);
    // The changes are +0.4, -0.4 and +0.01. The first two are cut to different bounds, wider
    // upwards than downwards, and the third is small enough to pass unchanged.
    const float u[] = {0.5f, 0.5f, 0.5f}, b[] = {0.9f, 0.1f, 0.51f};
    for (int x = 0; x < 3; ++x) {
        set<float>(unblurred.get(), x, 0, 0, u[x]);
        set<float>(blurred.get(), x, 0, 0, b[x]);
    }
    ASSERT_EQ(ksw3_csPostProcessLSCImage(unblurred.get(), blurred.get(), blurred.get()),
              LB_ERROR_NONE);
    EXPECT_EQ(get<float>(blurred.get(), 0, 0), 0.5f + 0.0341963843f);
    EXPECT_EQ(get<float>(blurred.get(), 1, 0), 0.5f - 0.0195407923f);
    EXPECT_NEAR(get<float>(blurred.get(), 2, 0), 0.51f, 1e-6);

    // VBlur of a constant image stays constant; the high pass too.
    ksw3_CSParams p = neutral();
    p.focus = 0.0f;
    // The source and the mask both reach beyond rect, by 21 and 11 pixels on the left, so the
    // blurs find neighbours there.
    auto flat = workingTile({-20, -20, 60, 50}, 0.4f, 0.5f, 0.6f);
    auto fmask = floatTile({-10, -10, 40, 30}, LB_CHANNELS_2);
    // Has to run before the VBlur: it fills the mask and replaces the maxRadius left over from the
    // edge mask, and both are passed on.
    ASSERT_EQ(ksw3_csFillFMask(&p, flat.get(), fmask.get(), &maxRadius, 1.0), LB_ERROR_NONE);
    auto vblur = workingTile(rect), high = workingTile(rect), ep = workingTile(rect);
    ASSERT_EQ(ksw3_csFillVBlurImage(&p, flat.get(), fmask.get(), vblur.get(), 1.0, maxRadius),
              LB_ERROR_NONE);
    ASSERT_EQ(ksw3_csFillHighPassImage(flat.get(), high.get(), 1.0), LB_ERROR_NONE);
    ASSERT_EQ(ksw3_csFillEPBlurImage(&p, flat.get(), ep.get(), 1.0), LB_ERROR_NONE);
    for (const auto* t : {&vblur, &high, &ep}) {
        // The recursions' single-precision coefficients: within 1e-3 of the constant.
        EXPECT_NEAR(get<float>(t->get(), 4, 3, 0), 0.4f, 1e-3);
        EXPECT_NEAR(get<float>(t->get(), 4, 3, 2), 0.6f, 1e-3);
    }
    ksw3_CSLSCParams none = {};
    auto lsc = floatTile(rect, LB_CHANNELS_GREY);
    EXPECT_EQ(ksw3_csFillLSCImage(&none, flat.get(), lsc.get(), 1.0), 513);
    // The zeroed parameters are still invalid here, yet the answer is 34 and not 513: the tile
    // formats are checked first. This call has a grey source, the next a colour destination.
    EXPECT_EQ(ksw3_csFillLSCImage(&none, lsc.get(), lsc.get(), 1.0), 34);
    EXPECT_EQ(ksw3_csFillLSCImage(&none, flat.get(), vblur.get(), 1.0), 34);
}

TEST(KeswickCreativeSharpening, FourthPowerFormsGiveThePixelByPixelBits) {
    // Widths that leave 0 to 3 samples after the groups of four, and the samples that
    // tell rounding paths apart: denormals, overflow, NaN, negatives, values near one.
    const float special[] = {0.0f,
                             -0.0f,
                             1e-10f,
                             std::numeric_limits<float>::denorm_min(),
                             1e10f,
                             std::numeric_limits<float>::infinity(),
                             std::numeric_limits<float>::quiet_NaN(),
                             -0.75f,
                             0.99999994f,
                             1.0000001f,
                             0.3f};
    // Runs the same checks under two implementation choices. The selector is global state, which
    // is why it is set again after the loops.
    for (int selector : {2, int(lwave_SelectorSSE2)}) {
        lumo_SetImplementationSelector(selector);
        for (int width : {1, 2, 3, 4, 5, 7, 13}) {
            const lbRect rect = {2, -1, width, 3};
            auto source = workingTile(rect);
            kswtest::fillRandom(source.get(), 7 + width);
            int k = 0;
            for (int y = rect.y; y < rect.y + rect.height; ++y) {
                // k runs on across the rows, so three rows hold all eleven special values only
                // from width 4 up. The channel (x + y) % 3 stays valid because x + y is at least 1
                // with this origin; a negative sum would give a negative channel.
                for (int x = rect.x; x < rect.x + rect.width && k < 11; ++x) {
                    set<float>(source.get(), x, y, (x + y) % 3, special[k++]);
                }
            }
            auto fast = workingTile(rect), generic = workingTile(rect);
            ASSERT_EQ(ksw3_csPowerThreeChannels(source.get(), fast.get()), LB_ERROR_NONE);
            ASSERT_EQ(ksw3_csPowerThreeChannelsGeneric(source.get(), generic.get()), LB_ERROR_NONE);
            for (int y = rect.y; y < rect.y + rect.height; ++y) {
                for (int x = rect.x; x < rect.x + rect.width; ++x) {
                    for (int c = 0; c < 3; ++c) {
                        const float a = get<float>(fast.get(), x, y, c);
                        const float b = get<float>(generic.get(), x, y, c);
                        const float v = get<float>(source.get(), x, y, c);
                        // 1e10 overflows to infinity and 1e-10 gives 1e-40, a denormal that a path
                        // flushing to zero would lose.
                        const float expected = (v * v) * (v * v);
                        // Compares bytes because == would fail on equal NaNs and would accept -0
                        // for 0.
                        EXPECT_EQ(std::memcmp(&a, &b, sizeof a), 0)
                            << selector << " " << width << " " << x << "," << y << "," << c;
                        EXPECT_EQ(std::memcmp(&a, &expected, sizeof a), 0) << v;
                    }
                }
            }
        }
    }
    lumo_SetImplementationSelector(lwave_SelectorSSE2);
}
