/*
 * Runs the colour effects through the rules they have in common, from one table of factories where
 * a rule concerns them all and from lists of cases where it concerns single parameters. Results
 * are mostly compared with other results of the same effect, such as another tile size, a clamped
 * setting or another input format, so few pixel values are written down. The last two tests go
 * below the filters, to the CPU stages that take a blurred copy and to the quantised keys that
 * decide when tables are rebuilt.
 */
#include <gtest/gtest.h>

#include "plugin/brisa/src/common4allHosts/filtering/QBY_Filters/BWConversion.h"
#include "plugin/brisa/src/common4allHosts/filtering/QBY_Filters/BiColorFilters.h"
#include "plugin/brisa/src/common4allHosts/filtering/QBY_Filters/BiColorUser.h"
#include "plugin/brisa/src/common4allHosts/filtering/QBY_Filters/BrillianceWarmth.h"
#include "plugin/brisa/src/common4allHosts/filtering/QBY_Filters/ColorStylizer.h"
#include "plugin/brisa/src/common4allHosts/filtering/QBY_Filters/Colorize.h"
#include "plugin/brisa/src/common4allHosts/filtering/QBY_Filters/Foliage.h"
#include "plugin/brisa/src/common4allHosts/filtering/QBY_Filters/IndianSummer.h"
#include "plugin/brisa/src/common4allHosts/filtering/QBY_Filters/Midnight.h"
#include "plugin/brisa/src/common4allHosts/filtering/QBY_Filters/MondayMorning.h"
#include "plugin/brisa/src/common4allHosts/filtering/QBY_Filters/Pastel.h"
#include "plugin/brisa/src/common4allHosts/filtering/QBY_Filters/PhotoStylizer.h"
#include "plugin/brisa/src/common4allHosts/filtering/QBY_Filters/Polarization.h"
#include "plugin/brisa/src/common4allHosts/filtering/QBY_Filters/RemoveColorCast.h"
#include "plugin/brisa/src/common4allHosts/filtering/QBY_Filters/Skylight.h"
#include "plugin/brisa/src/common4allHosts/filtering/QBY_Filters/Sunshine.h"
#include "plugin/brisa/src/common4allHosts/filtering/QBY_Filters/WhiteNeutralizer.h"
#include "plugin/brisa/src/common4allHosts/filtering/QBY_Filters/tests/ColourEffectTesting.h"

namespace lumo {
namespace pluginfilter {
namespace {

using namespace colourtest;
using lumo::imaging::PfRGB32F;
using lumo::imaging::PfRGBA16F;
using lumo::imaging::PfRGBA8;

// The loops over defaults and input formats go through this table, so an effect has to be entered
// here to be covered by them. The name only labels failures.
const struct {
    const char* name;
    SharedFilter (*create)(bool);
} kEffects[] = {{"B/W conversion", &BWConversionFilter::create},
                {"bi-color filters", &BiColorFiltersFilter::create},
                {"bi-color user", &BiColorUserFilter::create},
                {"photo stylizer", &PhotoStylizerFilter::create},
                {"color stylizer", &ColorStylizerFilter::create},
                {"skylight", &SkylightFilter::create},
                {"remove color cast", &RemoveColorCastFilter::create},
                {"sunshine", &SunshineFilter::create},
                {"brilliance/warmth", &BrillianceWarmthFilter::create},
                {"monday morning", &MondayMorningFilter::create},
                {"midnight", &MidnightFilter::create},
                {"colorize", &ColorizeFilter::create},
                {"foliage", &FoliageFilter::create},
                {"indian summer", &IndianSummerFilter::create},
                {"white neutralizer", &WhiteNeutralizerFilter::create},
                {"pastel", &PastelFilter::create},
                {"polarization", &PolarizationFilter::create}};

// Every effect at its defaults gives the same bits for every tile size and thread count (the
// dither and the grain are drawn from the position), and renders a single pixel.
TEST(ColourEffects, DefaultsRenderTheSameOverTileSizesAndThreads) {
    // The factory is called anew for each render, so no tables or cached tiles of an earlier
    // filter object can hide a difference.
    for (const auto& effect : kEffects) {
        SCOPED_TRACE(effect.name);
        // Brilliance/warmth's defaults leave 8-bit images as they are.
        expectSameOverTileSizesAndThreads([&] { return effect.create(true); },
                                          effect.create == &BrillianceWarmthFilter::create);
        // Only the number of samples is checked, three for one RGB pixel: the point is that a 1 by
        // 1 image renders at all, in 8-bit and then in 16-bit.
        EXPECT_EQ(
            render<PfRGB8>(effect.create(true), {row<PfRGB8>({{90, 160, 30}})}).samples.size(), 3u);
        EXPECT_EQ(
            render<PfRGB16>(effect.create(true), {row<PfRGB16>({{900, 65535, 0}})}).samples.size(),
            3u);
    }
    // The looks and variants that the defaults do not reach.
    expectSameOverTileSizesAndThreads([] {
        // The neutral argument is left at false here, so this style must also change the photo,
        // not just render it the same way each time.
        return made(&PhotoStylizerFilter::create, {{"style", 3.0f}});
    });
    // Both settings are applied together, so the rotation is tested on a colour set other than the
    // default run's.
    expectSameOverTileSizesAndThreads([] {
        return made(&BiColorFiltersFilter::create, {{"colorSet", 7.0f}, {"rotation", 0.7f}});
    });
}

// Stored values outside their ranges act as the nearest end: choices past their list, colours
// of -1 and 2, a hue past 360 degrees, strengths beyond their sliders.
TEST(ColourEffects, ValuesOutsideTheirRangesActAsTheNearestEnd) {
    // Each case pairs a stored value with the range end it should act as. Hue is stored in
    // hundreds of degrees, so 3.6 is 360 degrees and 3.61 is one degree past it. That is also a
    // single hundredth, the smallest overshoot that quantising to hundredths still sees.
    const struct {
        SharedFilter (*create)(bool);
        const char* name;
        float stored;
        float clamped;
    } cases[] = {{&BWConversionFilter::create, "stylepopup", 3.0f, 2.0f},
                 {&BWConversionFilter::create, "method_TE", 9.0f, 2.0f},
                 {&BWConversionFilter::create, "hue", 3.61f, 3.6f},
                 {&BWConversionFilter::create, "strength", 7.0f, 2.0f},
                 {&BiColorFiltersFilter::create, "colorSet", 25.0f, 24.0f},
                 {&BiColorFiltersFilter::create, "colorSet", -4.0f, 0.0f},
                 {&BiColorUserFilter::create, "advancedColor_Red", -1.0f, 0.0f},
                 {&BiColorUserFilter::create, "advancedColor_Blue2", 2.0f, 1.0f},
                 {&PhotoStylizerFilter::create, "style", 9.0f, 4.0f},
                 {&PhotoStylizerFilter::create, "style_R", 9.0f, 3.0f},
                 {&ColorStylizerFilter::create, "advancedColor_Green", 2.0f, 1.0f},
                 {&ColorStylizerFilter::create, "saturation", -1.0f, 0.0f},
                 {&SkylightFilter::create, "strength_sky", 5.0f, 1.0f},
                 {&RemoveColorCastFilter::create, "hue", 3.61f, 3.6f},
                 {&SunshineFilter::create, "prefilter", 9.0f, 7.0f},
                 {&SunshineFilter::create, "light", 9.0f, 3.0f},
                 {&SunshineFilter::create, "blurRadius", 3.0f, 1.0f},
                 {&MondayMorningFilter::create, "colorstyle", 9.0f, 4.0f},
                 {&MondayMorningFilter::create, "grain", 30.0f, 1.0f},
                 {&MidnightFilter::create, "colorstyle", -2.0f, 0.0f},
                 {&MidnightFilter::create, "blurRadius", -1.0f, 0.0f},
                 {&ColorizeFilter::create, "method", 9.0f, 5.0f},
                 {&ColorizeFilter::create, "advancedColor_Red", 2.0f, 1.0f},
                 {&FoliageFilter::create, "method", 9.0f, 2.0f},
                 {&IndianSummerFilter::create, "enhance", 4.0f, 1.0f},
                 {&WhiteNeutralizerFilter::create, "advancedColor_Red", -1.0f, 0.0f},
                 {&WhiteNeutralizerFilter::create, "neutralize", 2.0f, 1.0f},
                 {&BrillianceWarmthFilter::create, "warmth", 2.0f, 1.0f},
                 {&PastelFilter::create, "method", 9.0f, 2.0f},
                 {&PolarizationFilter::create, "strength", 9.0f, 2.0f}};
    // One photo is made before the loop and used for both renders of a case, so a difference can
    // only come from the setting.
    const Flat<PfRGB8> photo = kit::randomFlat<PfRGB8>(23, 9, 5);
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.name << " " << c.stored);
        // The stored and the clamped value go into two separate filters, and their samples must
        // agree exactly, without tolerance.
        EXPECT_EQ(render<PfRGB8>(made(c.create, {{c.name, c.stored}}), {photo}).samples,
                  render<PfRGB8>(made(c.create, {{c.name, c.clamped}}), {photo}).samples);
    }
}

// RGBA and float images are read as RGB 16-bit, and the result is RGB 16-bit: the same as for
// that RGB 16-bit image.
TEST(ColourEffects, OtherFormatsAreReadAsRgb16) {
    const Flat<PfRGBA8> rgba = kit::randomFlat<PfRGBA8>(19, 7, 6);
    // The reference image in RGB 16-bit, holding the same colours as the RGBA photo without its
    // alpha.
    Flat<PfRGB16> words(rgba.width, rgba.height);
    Flat<PfRGBA16F> halves(rgba.width, rgba.height);
    Flat<PfRGB32F> floats(rgba.width, rgba.height);
    for (int y = 0; y < rgba.height; ++y) {
        for (int x = 0; x < rgba.width; ++x) {
            for (int c = 0; c < 4; ++c) {
                // The same unit value feeds the half and the float image, so the inputs differ
                // only in how they store it.
                const float unit = rgba.at(x, y, c) / 255.0f;
                halves.at(x, y, c) = lumo::imaging::floatToHalf(unit);
                // Alpha is written here too, because this format has four channels; the two RGB
                // images below take only the first three.
                if (c < 3) {
                    // 257 is 65535 / 255, so a byte keeps its exact place in the range: 100
                    // becomes 25700, and 25700 / 65535 equals 100 / 255. With a factor of 256,
                    // white would stop at 65280 and the comparison with the 8-bit input would
                    // fail.
                    words.at(x, y, c) = uint16_t(rgba.at(x, y, c) * 257);
                    floats.at(x, y, c) = unit;
                }
            }
        }
    }
    for (const auto& effect : kEffects) {
        SCOPED_TRACE(effect.name);
        // Computed once per effect, from the image that needs no conversion, and then held against
        // the three other inputs.
        const auto expected = render<PfRGB16>(effect.create(true), {words}).samples;
        const ImagePtr inputs[3] = {kit::toImage<PfRGBA8>(rgba, 8),
                                    kit::toImage<PfRGB32F>(floats, 8),
                                    kit::toImage<PfRGBA16F>(halves, 8)};
        // The order of the inputs matters: 0 and 1 are the 8-bit RGBA and the float image, which
        // must match exactly, and 2 is the half float image.
        for (int i = 0; i < 3; ++i) {
            const SharedFilter filter = effect.create(true);
            filter->writeLock()->setParameter(FilterData::String("originalWidth"), 19.0f);
            const ImagePtr result = filter->readLock()->createResultImage({inputs[i]});
            // This has to be an ASSERT, since the next line dereferences the result and a null one
            // must end the test first.
            ASSERT_TRUE(result);
            EXPECT_EQ(result->pixelFormat(), PfRGB16);
            const auto out = kit::toFlat<PfRGB16>(lumo::filtering::computeImage(result)).samples;
            // Half floats do not hold every 8-bit step exactly: those inputs only render.
            if (i < 2) {
                EXPECT_EQ(out, expected);
            } else {
                EXPECT_EQ(out.size(), expected.size());
            }
        }
    }
}

// A stage's blurred copy of another size than the image is refused when the result is made.
TEST(ColourEffects, ABlurredCopyOfAnotherSizeIsRefused) {
    // The two images are 20 by 10 and 10 by 20, so they have the same number of pixels, and a
    // check of the pixel count alone would accept them. Width and height have to be compared
    // separately.
    const ImagePtr image = kit::toImage<PfRGB8>(kit::randomFlat<PfRGB8>(20, 10, 1), 8);
    const ImagePtr other = kit::toImage<PfRGB8>(kit::randomFlat<PfRGB8>(10, 20, 2), 8);
    // These stages take two inputs, the image and its blurred copy. The raw pointers are wrapped
    // in a SharedFilter one at a time in the loop below.
    lumo::filtering::Filter* stages[] = {
        new MidnightFilterBaseCPU(true), new MondayMorningFilterBaseCPU(true),
        new PastelFilterBaseCPU(true), new SunshineFilterBaseCPU(true)};
    for (lumo::filtering::Filter* stage : stages) {
        const SharedFilter f = lumo::filtering::Filter::makeSharedFilter(stage);
        // A refusal shows as an empty result. A missing copy is refused like one of the wrong
        // size, and the accepted pair at the end shows that it is the size, not the second input
        // as such, that is turned down.
        EXPECT_FALSE(f->readLock()->createResultImage({image, other}));
        EXPECT_FALSE(f->readLock()->createResultImage({image}));
        EXPECT_TRUE(f->readLock()->createResultImage({image, image}));
    }
}

// A key change of less than a hundredth keeps the tables, one of a hundredth builds new ones;
// parameters that only the kernels read are no part of the key.
TEST(ColourEffects, KeysChangeByHundredths) {
    // The last field tells whether the parameter belongs to the key, and so whether changing it
    // may rebuild the tables. Several effects appear twice, once with a parameter of each kind.
    const struct {
        ColourEffectFilterCPU* (*make)();
        const char* name;
        // The value that the small changes below are added to.
        float base;
        bool key;
    } cases[] = {
        {[]() -> ColourEffectFilterCPU* { return new BWConversionFilterCPU(false); },
         "brightness_TE", 0.2f, true},
        {[]() -> ColourEffectFilterCPU* { return new BWConversionFilterCPU(false); }, "hue", 0.2f,
         false},
        {[]() -> ColourEffectFilterCPU* { return new SkylightFilterCPU(false); }, "strength_sky",
         0.2f, true},
        {[]() -> ColourEffectFilterCPU* { return new ColorStylizerFilterCPU(false); }, "contrast",
         0.2f, true},
        {[]() -> ColourEffectFilterCPU* { return new ColorStylizerFilterCPU(false); }, "saturation",
         0.2f, false},
        {[]() -> ColourEffectFilterCPU* { return new PhotoStylizerFilterCPU(false); },
         "brightness_CI", 0.2f, true},
        {[]() -> ColourEffectFilterCPU* { return new PhotoStylizerFilterCPU(false); }, "strength_V",
         0.2f, false},
        {[]() -> ColourEffectFilterCPU* { return new MidnightFilterBaseCPU(false); },
         "protect_hilights", 0.2f, true},
        {[]() -> ColourEffectFilterCPU* { return new MidnightFilterBaseCPU(false); }, "brightness",
         0.2f, false},
        {[]() -> ColourEffectFilterCPU* { return new PastelFilterBaseCPU(false); }, "diffusion",
         0.2f, true},
        {[]() -> ColourEffectFilterCPU* { return new WhiteNeutralizerFilterCPU(false); },
         "neutralize", 0.2f, true},
        {[]() -> ColourEffectFilterCPU* { return new BrillianceWarmthFilterCPU(false); }, "warmth",
         0.2f, true},
        {[]() -> ColourEffectFilterCPU* { return new BrillianceWarmthFilterCPU(false); },
         "saturation", 0.2f, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // A new effect is made for every call, so the key reflects its defaults plus this one
        // value and nothing left over from the call before.
        const auto keyAt = [&](float v) {
            std::unique_ptr<ColourEffectFilterCPU> cpu(c.make());
            return quantisedAt(*cpu, {{c.name, v}}).key;
        };
        // In hundredths 0.201 and 0.209 are both 20, so the keys must be equal whether or not the
        // parameter is in the key.
        EXPECT_EQ(keyAt(c.base + 0.001f), keyAt(c.base + 0.009f));
        // The two values are again a hundredth apart at most, but now on either side of a step:
        // 0.205 gives 20 and 0.215 gives 21. The keys must differ for a key parameter and stay
        // equal for one that only the kernel reads. If a kernel parameter slipped into the key,
        // moving its slider would rebuild the tables for nothing.
        EXPECT_EQ(keyAt(c.base + 0.005f) != keyAt(c.base + 0.015f), c.key);
    }
}

}  // namespace
}  // namespace pluginfilter
}  // namespace lumo
