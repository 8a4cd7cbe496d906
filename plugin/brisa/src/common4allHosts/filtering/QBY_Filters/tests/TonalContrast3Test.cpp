/*
 * Checks that the tonal contrast effect steers its inner engine correctly and renders
 * reproducibly. The tests write parameters on the outer effect and read the outcome on the engine,
 * since that is where presets, rescaled protections and the choice of result filter show up.
 * Applying a contrast type reads the midtones' strength at that moment, so the order of the two
 * settings matters throughout. The last test renders whole images and compares bits across
 * tilings.
 */
#include <gtest/gtest.h>

#include <vector>

#include "common/libs/stdlib/testing/LogCapture.h"
#include "filtering/ComputeImage.h"
#include "filters/GPUAutoSwitchFilter.h"
#include "filters/testing/Samples.h"
#include "imaging/tests/TileInvariance.h"
#include "plugin/brisa/src/common4allHosts/filtering/QBY_Filters/LscAndSinterFilter.h"
#include "plugin/brisa/src/common4allHosts/filtering/QBY_Filters/TonalContrast3.h"
#include "plugin/brisa/src/common4allHosts/filtering/QBY_Filters/tests/EffectInputs.h"

namespace lumo {
namespace brisa {
namespace {

using namespace lumo::filtering::kit;
using lumo::filtering::Filter;
using lumo::filtering::SharedFilter;
using lumo::imaging::PfRGB16;
using lumo::imaging::PfRGB8;
using String = lumo::filtering::FilterData::String;

// Bundles an effect with direct views of it and of its engine. The members must stay in this
// order, as each initialiser uses the one before. The references are taken once and outlive the
// temporary read locks, so the tests rely on the effect keeping the same engine object while
// parameters change.
struct Effect {
    SharedFilter filter = Filter::makeSharedFilter(new TonalContrast3Filter(true));
    const TonalContrast3Filter& tc = static_cast<const TonalContrast3Filter&>(*filter->readLock());
    const pluginfilter::LscAndSinterFilter& engine =
        static_cast<const pluginfilter::LscAndSinterFilter&>(*tc.engine()->readLock());

    // Reads the engine and not the effect, whereas set() writes to the effect; a value that comes
    // back has therefore been passed on.
    float operator[](const char* name) const { return engine.parameterValues(String(name))[0]; }
    void set(const char* name, float value) {
        filter->writeLock()->setParameter(String(name), value);
    }
};

TEST(TonalContrast3Filter, StartsWithTheStandardTypeAndTheGradientFix) {
    const Effect e;
    EXPECT_EQ(e["csStrength"], 0.5f);
    EXPECT_EQ(e["deltaT"], 27.0f);
    EXPECT_EQ(e["numberOfTimesteps"], 4.0f);
    EXPECT_EQ(e["tileSizeLevel0"], 1.0f);
    EXPECT_EQ(e["sigma20"], 37.0f);
    EXPECT_EQ(e["strength0_med"], 50.0f);
    EXPECT_EQ(e["saturation"], 20.0f);
    EXPECT_EQ(e["contrast"], 0.0f);
    EXPECT_EQ(e.engine.resultFilter(), e.engine.gradientFix());
}

// The types' presets, the second lane's strength and the gradient fix's weight from the
// midtones' strength when the type is applied, and only then.
TEST(TonalContrast3Filter, ContrastTypesPresetTheEngine) {
    // The first two fields are what the test sets, the others what the engine must then hold.
    struct Case {
        float midtones;
        float type;
        float strength1;
        float csStrength;
        float sigma21;
        float modifierA;
        float contrast;
    };
    // The expected csStrength is the midtones' strength over 100 with negatives cut to 0: 80 gives
    // 0.8 and -30 gives 0. The second lane's strength is above 0 only for types 3 and 4, and there
    // only in the cases with positive midtones.
    const Case cases[] = {{50, 3, 20, 0.5f, 37, 0.6f, -8},
                          {-30, 4, 0, 0, 37, 2.2f, -20},
                          {80, 4, 40, 0.8f, 37, 2.2f, -20},
                          {60, 1, 0, 0.6f, 200, 2, 0},
                          {0, 2, 0, 0, 37, 0.8f, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.type);
        Effect e;
        // Midtones go first because the type takes csStrength from them when it is applied.
        e.set("strength0_med", c.midtones);
        e.set("TCTypeCombo", c.type);
        EXPECT_EQ(e["strength1"], c.strength1);
        EXPECT_EQ(e["csStrength"], c.csStrength);
        EXPECT_EQ(e["sigma21"], c.sigma21);
        EXPECT_EQ(e["modifier_A"], c.modifierA);
        EXPECT_EQ(e["contrast"], c.contrast);
        // Without any weight the gradient fix is left out and the engine's result comes straight
        // from its mix.
        EXPECT_EQ(e.engine.resultFilter(),
                  c.csStrength > 0 ? e.engine.gradientFix() : e.engine.mix());
        // A later change of the midtones reaches the engine's own strength but must leave the
        // weight where the type put it.
        e.set("strength0_med", 90);
        EXPECT_EQ(e["strength0_med"], 90.0f);
        EXPECT_EQ(e["csStrength"], c.csStrength);
    }
    Effect e;
    e.set("protect_shadows", 0.25f);
    e.set("protect_hilights", 0.5f);
    EXPECT_EQ(e["protectShadows"], 25.0f);
    EXPECT_EQ(e["protectHighlights"], 50.0f);
    // A type the combo cannot give only updates the gradient fix's weight.
    LogCapture log;
    e.set("strength0_med", 30);
    e.set("TCTypeCombo", 3.5f);
    EXPECT_EQ(e["csStrength"], 0.3f);
    // This is still the starting value, which shows that no preset was loaded.
    EXPECT_EQ(e["tileSizeLevel0"], 1.0f);
    EXPECT_TRUE(log.contains("false"));
}

// Makes a new effect for each render, so nothing computed for one tiling can be reused by the
// next.
template <lumo::imaging::RawPixelFormat PF>
std::vector<Sample<PF>> render(const Flat<PF>& photo, int tile) {
    return pluginfilter::effecttest::renderEffect(
        Filter::makeSharedFilter(new TonalContrast3Filter(true)), photo, tile);
}

// At its defaults the effect changes 8- and 16-bit images and gives the same bits for every
// input tiling and thread count.
TEST(TonalContrast3Filter, RendersTheSameOverTilingsAndThreads) {
    // The switch is global, so it is set before the first render to keep all of them on the CPU
    // path.
    lumo::filtering::GPUAutoSwitchFilter::setGPUFilteringGlobally(false);
    const Flat<PfRGB8> eight = randomFlat<PfRGB8>(53, 37, 2);
    const Flat<PfRGB16> sixteen = randomFlat<PfRGB16>(53, 37, 3);
    // Tiles of 256 pixels hold the whole 53 by 37 photo, so the references come from untiled
    // input.
    const auto reference8 = render(eight, 256);
    const auto reference16 = render(sixteen, 256);
    EXPECT_NE(reference8, eight.samples);
    EXPECT_NE(reference16, sixteen.samples);
    // The photo's tiles are square, so the two sides of each tiling are used separately, the width
    // for 8 bits and the height for 16.
    lumo::imaging::testing::forEveryTilingAndThreadCount([&](const lumo::math::Vec2i& tile) {
        EXPECT_EQ(render(eight, tile.x), reference8);
        EXPECT_EQ(render(sixteen, tile.y), reference16);
    });
}

}  // namespace
}  // namespace brisa
}  // namespace lumo
