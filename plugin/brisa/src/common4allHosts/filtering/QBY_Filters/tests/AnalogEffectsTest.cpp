/*
 * Renders seven analog picture effects through their factories and checks what they have in
 * common, without stored reference pictures. One table of factories feeds the tiling test and the
 * format test, while a second pairs out-of-range settings with the nearest accepted ones. The
 * expected pictures mostly come from a second render of the same effect, so a test fails when two
 * routes to one result drift apart. The last test goes below the factories and hands a kernel its
 * image and blurred copy directly.
 */
#include <gtest/gtest.h>

#include "plugin/brisa/src/common4allHosts/filtering/QBY_Filters/Duplex.h"
#include "plugin/brisa/src/common4allHosts/filtering/QBY_Filters/InfraredFilm.h"
#include "plugin/brisa/src/common4allHosts/filtering/QBY_Filters/Ink.h"
#include "plugin/brisa/src/common4allHosts/filtering/QBY_Filters/OldPhoto.h"
#include "plugin/brisa/src/common4allHosts/filtering/QBY_Filters/PaperToner.h"
#include "plugin/brisa/src/common4allHosts/filtering/QBY_Filters/PolaroidTransfer.h"
#include "plugin/brisa/src/common4allHosts/filtering/QBY_Filters/Solarization.h"
#include "plugin/brisa/src/common4allHosts/filtering/QBY_Filters/tests/AnalogEffectTesting.h"

namespace lumo {
namespace pluginfilter {
namespace {

using namespace analogtest;
using lumo::imaging::PfRGB32F;
using lumo::imaging::PfRGBA8;

// Positions matter here: the format test picks entries 1 and 3, duplex and ink, so inserting an
// effect before them changes what that test covers. The name only labels failures.
const struct {
    const char* name;
    SharedFilter (*create)(bool);
} kEffects[] = {{"solarization", &SolarizationFilter::create},
                {"duplex", &DuplexFilter::create},
                {"infrared film", &InfraredFilmFilter::create},
                {"ink", &InkFilter::create},
                {"old photo", &OldPhotoFilter::create},
                {"Polaroid transfer", &PolaroidTransferFilter::create},
                {"paper toner", &PaperTonerFilter::create}};

// Every effect at its defaults gives the same bits for every tiling and thread count, and
// renders a single pixel.
TEST(AnalogEffects, DefaultsRenderTheSameOverTilingsAndThreads) {
    for (const auto& effect : kEffects) {
        SCOPED_TRACE(effect.name);
        // The lambda builds a new filter whenever it is called, so one tiling cannot inherit state
        // from another.
        expectSameOverTilings([&] { return effect.create(true); });
        const Flat<PfRGB8> one =
            render<PfRGB8>(effect.create(true), {row<PfRGB8>({{90, 160, 30}})});
        // One pixel of three channels makes 3 samples; only the count is checked, not the colours.
        EXPECT_EQ(one.samples.size(), 3u);
    }
}

// Stored values outside the ranges act as the nearest end: a choice of -1 as 0 (black for
// solarization), one past the list as its last, colours of -1 and 2 as 0 and 1.
TEST(AnalogEffects, ValuesOutsideTheirRangesActAsTheNearestEnd) {
    // Each row renders one parameter twice, as stored and as the end it should act as. For
    // "method" of solarization, 99 must match 13, the last choice, and -1 must match 0.
    const struct {
        SharedFilter (*create)(bool);
        const char* name;
        float stored;
        float clamped;
    } cases[] = {{&SolarizationFilter::create, "method", -1.0f, 0.0f},
                 {&SolarizationFilter::create, "method", 99.0f, 13.0f},
                 {&SolarizationFilter::create, "time", 7.0f, 1.0f},
                 {&DuplexFilter::create, "advancedColor_Red", -1.0f, 0.0f},
                 {&DuplexFilter::create, "advancedColor_Blue", 2.0f, 1.0f},
                 {&DuplexFilter::create, "strength", 3.0f, 1.0f},
                 {&DuplexFilter::create, "diffusion", -2.0f, 0.0f},
                 {&InfraredFilmFilter::create, "colorstyle", 11.0f, 10.0f},
                 {&InfraredFilmFilter::create, "brightness", -5.0f, 0.0f},
                 {&InkFilter::create, "colorstyle", -3.0f, 0.0f},
                 {&InkFilter::create, "colorstyle", 12.0f, 10.0f},
                 {&InkFilter::create, "strength", 40.0f, 1.0f},
                 {&OldPhotoFilter::create, "style", 20.0f, 13.0f},
                 {&OldPhotoFilter::create, "grain", 9.0f, 1.0f},
                 {&OldPhotoFilter::create, "protect_shadows", -1.0f, 0.0f},
                 {&PolaroidTransferFilter::create, "tearOff", 4.0f, 1.0f},
                 {&PolaroidTransferFilter::create, "saturation", -1.0f, 0.0f},
                 {&PaperTonerFilter::create, "method", 8.0f, 7.0f},
                 {&PaperTonerFilter::create, "strength", 2.0f, 1.0f}};
    const Flat<PfRGB8> photo = kit::randomFlat<PfRGB8>(23, 9, 5);
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.name << " " << c.stored);
        // Two separate filters are needed, since both settings go to the same parameter and the
        // two renders are compared afterwards.
        const SharedFilter stored = c.create(true);
        const SharedFilter clamped = c.create(true);
        set(stored, c.name, c.stored);
        set(clamped, c.name, c.clamped);
        EXPECT_EQ(render<PfRGB8>(stored, {photo}).samples,
                  render<PfRGB8>(clamped, {photo}).samples);
    }
    // The comparison above only shows that -1 and 0 agree. This part pins the picture itself,
    // which is black for that choice.
    const SharedFilter black = SolarizationFilter::create(true);
    set(black, "method", -1.0f);
    for (uint8_t v : render<PfRGB8>(black, {photo}).samples) {
        // Stops at the first sample that is not 0, where EXPECT_EQ could report up to 23 * 9 * 3 =
        // 621 failures.
        ASSERT_EQ(v, 0);
    }
}

// RGBA and float images are read as RGB 16-bit, and the result is RGB 16-bit: the same as for
// that RGB 16-bit image.
TEST(AnalogEffects, OtherFormatsAreReadAsRgb16) {
    const Flat<PfRGBA8> rgba = kit::randomFlat<PfRGBA8>(19, 7, 6);
    // Both other versions derive from the one RGBA picture, so the three renders below may be
    // compared bit for bit.
    const OtherFormats other = otherFormatsOf(rgba);
    const Flat<PfRGB16>& words = other.words;
    const Flat<PfRGB32F>& floats = other.floats;
    for (const auto& effect : {kEffects[1], kEffects[3]}) {
        SCOPED_TRACE(effect.name);
        const auto expected = render<PfRGB16>(effect.create(true), {words}).samples;
        // The result image is made directly instead of through render, so that its declared format
        // can be checked before its pixels are computed. The filter's handle is a temporary that
        // ends with this statement, so the image is computed after it is gone.
        const ImagePtr fromRgba =
            effect.create(true)->readLock()->createResultImage({kit::toImage<PfRGBA8>(rgba, 8)});
        const ImagePtr fromFloat =
            effect.create(true)->readLock()->createResultImage({kit::toImage<PfRGB32F>(floats, 8)});
        // Has to be fatal, because the lines below dereference both images.
        ASSERT_TRUE(fromRgba && fromFloat);
        EXPECT_EQ(fromRgba->pixelFormat(), PfRGB16);
        EXPECT_EQ(kit::toFlat<PfRGB16>(lumo::filtering::computeImage(fromRgba)).samples, expected);
        EXPECT_EQ(kit::toFlat<PfRGB16>(lumo::filtering::computeImage(fromFloat)).samples, expected);
    }
}

// A blurred copy of another size than the image is refused when the result is made.
TEST(AnalogEffects, ABlurredCopyOfAnotherSizeIsRefused) {
    // 20 x 10 and 10 x 20 both hold 200 pixels, so a comparison of pixel counts alone would let
    // this pair through.
    const ImagePtr image = kit::toImage<PfRGB8>(kit::randomFlat<PfRGB8>(20, 10, 1), 8);
    const ImagePtr other = kit::toImage<PfRGB8>(kit::randomFlat<PfRGB8>(10, 20, 2), 8);
    // The CPU kernel is built directly because it takes the blurred copy as a second source,
    // whereas the factory's filter is given a single image in the tests above.
    const SharedFilter duplex =
        lumo::filtering::Filter::makeSharedFilter(new DuplexFilterBaseCPU(true));
    EXPECT_FALSE(duplex->readLock()->createResultImage({image, other}));
    // A missing copy is refused like one of the wrong size: the result is a null image.
    EXPECT_FALSE(duplex->readLock()->createResultImage({image}));
    // The same filter accepts two sources of equal size, which shows that the refusals above come
    // from the sources and not from the filter's set-up.
    EXPECT_TRUE(duplex->readLock()->createResultImage({image, image}));
}

}  // namespace
}  // namespace pluginfilter
}  // namespace lumo
