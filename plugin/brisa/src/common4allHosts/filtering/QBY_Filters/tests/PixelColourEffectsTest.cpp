/*
 * Tests five colour filters, each through the settings a user can set and the pixels that come
 * out. Worked pixels fix exact results, identity checks cover settings that must change nothing,
 * and comparisons between renders check the direction of an effect where no exact value is stored.
 * The colour cast test also calls the amounts function directly, and the pastel test drives a
 * single stage with two source images.
 */
#include <gtest/gtest.h>

#include "plugin/brisa/src/common4allHosts/filtering/QBY_Filters/Foliage.h"
#include "plugin/brisa/src/common4allHosts/filtering/QBY_Filters/IndianSummer.h"
#include "plugin/brisa/src/common4allHosts/filtering/QBY_Filters/Pastel.h"
#include "plugin/brisa/src/common4allHosts/filtering/QBY_Filters/Polarization.h"
#include "plugin/brisa/src/common4allHosts/filtering/QBY_Filters/RemoveColorCast.h"
#include "plugin/brisa/src/common4allHosts/filtering/QBY_Filters/tests/ColourEffectTesting.h"

namespace lumo {
namespace pluginfilter {
namespace {

using namespace colourtest;

TEST(RemoveColorCastFilter, AmountsAndWorkedPixels) {
    // Keys 0 and 100 mirror each other between red and blue, and key 50 has its low value in
    // green. The half amounts are the full ones halved towards zero: 225 gives 112 and 5 gives 2.
    const struct {
        int32_t key;
        int32_t half[3], full[3];
    } cases[] = {{0, {2, 112, 225}, {5, 225, 450}},
                 {10, {-25, 100, 225}, {-50, 200, 450}},
                 {50, {225, -25, 225}, {450, -50, 450}},
                 {90, {225, 100, -25}, {450, 200, -50}},
                 {100, {225, 112, 2}, {450, 225, 5}}};
    for (const auto& c : cases) {
        int32_t half[3];
        int32_t full[3];
        removecolorcast::amounts(c.key, 50, half);
        removecolorcast::amounts(c.key, 100, full);
        for (int ch = 0; ch < 3; ++ch) {
            EXPECT_EQ(half[ch], c.half[ch]) << c.key << " " << ch;
            EXPECT_EQ(full[ch], c.full[ch]) << c.key << " " << ch;
        }
    }
    // The default settings keep red at 128 and lift blue most; hue 3.6 keeps blue and lifts red
    // most, the same shape as keys 0 and 100 above.
    expectWorked<RemoveColorCastFilterCPU>(
        &RemoveColorCastFilter::create,
        {{{}, {128, 128, 128}, {128, 141, 155}},
         {{}, {64, 64, 64}, {64, 74, 84}},
         {{{"hue", 3.6f}, {"strength", 1.0f}}, {128, 128, 128}, {183, 155, 128}}});
    expectIdentity(&RemoveColorCastFilter::create, {{"strength", 0.0f}, {"hue", 2.0f}});
}

// The same green pixel goes through each method, so the rows differ by method alone. Grey 128 is
// expected back as 127 while the effect is on, which is why the identity checks set enhance to 0.
TEST(FoliageFilters, WorkedPixels) {
    expectWorked<FoliageFilterCPU>(&FoliageFilter::create,
                                   {{{{"method", 0.0f}}, {60, 120, 40}, {78, 129, 2}},
                                    {{{"method", 1.0f}}, {60, 120, 40}, {84, 138, 39}},
                                    {{{"method", 2.0f}}, {60, 120, 40}, {69, 138, 30}},
                                    {{{"method", 1.0f}}, {128, 128, 128}, {127, 127, 127}}});
    expectWorked<IndianSummerFilterCPU>(&IndianSummerFilter::create,
                                        {{{{"method", 0.0f}}, {60, 120, 40}, {97, 101, 39}},
                                         {{{"method", 1.0f}}, {60, 120, 40}, {97, 82, 21}},
                                         {{{"method", 2.0f}}, {60, 120, 40}, {97, 119, 39}},
                                         {{{"method", 3.0f}}, {60, 120, 40}, {115, 119, 39}},
                                         {{{"method", 3.0f}}, {128, 128, 128}, {127, 127, 127}}});
    expectIdentity(&FoliageFilter::create, {{"enhance", 0.0f}});
    expectIdentity(&IndianSummerFilter::create, {{"enhance", 0.0f}, {"method", 3.0f}});
    // Blue above green moves the other way, unbounded by the cap: method 1 of Indian Summer
    // lowers red and raises green and blue.
    const Flat<PfRGB8> bluish =
        render<PfRGB8>(made(&IndianSummerFilter::create, {{"method", 1.0f}, {"enhance", 1.0f}}),
                       {row<PfRGB8>({{40, 200, 230}})});
    // The limits are the input values 40, 200 and 230, so each channel must move by at least one
    // level.
    EXPECT_LT(bluish.at(0, 0, 0), 40);
    EXPECT_GT(bluish.at(0, 0, 1), 200);
    EXPECT_GT(bluish.at(0, 0, 2), 230);
}

TEST(PolarizationFilter, GreysStayAndRotationWeakens) {
    const Flat<PfRGB8> photo = kit::randomFlat<PfRGB8>(33, 9, 41);
    // One row holds each 8-bit grey once, and the samples must match exactly, without a tolerance.
    Flat<PfRGB8> greys(256, 1);
    for (int x = 0; x < 256; ++x) {
        for (int c = 0; c < 3; ++c) {
            greys.at(x, 0, c) = uint8_t(x);
        }
    }
    EXPECT_EQ(render<PfRGB8>(PolarizationFilter::create(true), {greys}).samples, greys.samples);
    const auto at = [&](const EffectSettings& s) {
        return render<PfRGB8>(made(&PolarizationFilter::create, s), {photo}).samples;
    };
    // Turned fully either way, the filter only saturates.
    EXPECT_EQ(at({{"rotation", 0.0f}}), at({{"rotation", 1.8f}}));
    // Without this check a filter that ignored the rotation would pass the equality above. The
    // value 0.9 lies halfway between the two ends.
    EXPECT_NE(at({{"rotation", 0.9f}}), at({{"rotation", 0.0f}}));
    EXPECT_NE(at({{"strength", 2.0f}}), at({{"strength", 0.0f}}));
    // A sky blue darkens, a red brightens.
    const Flat<PfRGB8> sky = render<PfRGB8>(made(&PolarizationFilter::create, {{"strength", 2.0f}}),
                                            {row<PfRGB8>({{90, 150, 230}, {220, 90, 60}})});
    // The channel sums stand for brightness: 470 for the blue and 370 for the red. They are added
    // as int, so they don't wrap at 255.
    EXPECT_LT(sky.at(0, 0, 0) + sky.at(0, 0, 1) + sky.at(0, 0, 2), 90 + 150 + 230);
    EXPECT_GT(sky.at(1, 0, 0) + sky.at(1, 0, 1) + sky.at(1, 0, 2), 220 + 90 + 60);
}

// Without diffusion the blurred copy does not matter; the tints of methods 0 and 2 mirror each
// other between red and blue (in the inverted domain a larger factor darkens).
TEST(PastelFilter, DiffusionAndTints) {
    const Flat<PfRGB8> photo = kit::randomFlat<PfRGB8>(21, 7, 43);
    const Flat<PfRGB8> other = kit::randomFlat<PfRGB8>(21, 7, 44);
    // Builds the base stage directly, so the test supplies the blurred copy itself as the second
    // source. The lock is a temporary that lasts until the settings are applied.
    const auto stage = [](const EffectSettings& s) {
        const SharedFilter f =
            lumo::filtering::Filter::makeSharedFilter(new PastelFilterBaseCPU(true));
        applySettings(*f->writeLock(), s);
        return f;
    };
    EXPECT_EQ(render<PfRGB8>(stage({{"diffusion", 0.0f}}), {photo, photo}, 16, false).samples,
              render<PfRGB8>(stage({{"diffusion", 0.0f}}), {photo, other}, 16, false).samples);
    // The same pair of sources must differ once diffusion is on; this shows that the second source
    // is really read and that the equality above is not trivial.
    EXPECT_NE(render<PfRGB8>(stage({{"diffusion", 1.0f}}), {photo, photo}, 16, false).samples,
              render<PfRGB8>(stage({{"diffusion", 1.0f}}), {photo, other}, 16, false).samples);
    // Both sources are the same grey and the protections are off, so a difference between red and
    // blue can come only from the tint.
    const Flat<PfRGB8> grey = row<PfRGB8>({{100, 100, 100}});
    const auto tinted = [&](float method) {
        return render<PfRGB8>(
            stage({{"method", method}, {"protect_shadows", 0.0f}, {"protect_hilights", 0.0f}}),
            {grey, grey}, 16, false);
    };
    const Flat<PfRGB8> first = tinted(0.0f);
    const Flat<PfRGB8> third = tinted(2.0f);
    EXPECT_LT(first.at(0, 0, 0), first.at(0, 0, 2));
    EXPECT_GT(third.at(0, 0, 0), third.at(0, 0, 2));
    EXPECT_EQ(PastelFilter::create(true)->readLock()->parameterIndex(
                  FilterData::String("originalWidth"), false),
              -1);
}

}  // namespace
}  // namespace pluginfilter
}  // namespace lumo
