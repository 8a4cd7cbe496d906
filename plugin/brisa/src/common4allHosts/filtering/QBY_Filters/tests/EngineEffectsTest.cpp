/*
 * Checks three contrast effects that wrap a shared engine and translate their own settings into
 * the engine's. Each test sets values on the outer effect and reads them back from the inner
 * stages, so a wrong name, scale or target stage shows up without rendering. The rendering tests
 * then compare whole images through the helpers that build the engine's histogram inputs. Pro
 * Contrast also has a correction stage in front and takes an extra statistics input.
 */
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "filters/GPUAutoSwitchFilter.h"
#include "imaging/tests/TileInvariance.h"
#include "plugin/brisa/src/common4allHosts/filtering/QBY_Filters/BringOutDetailsFilter.h"
#include "plugin/brisa/src/common4allHosts/filtering/QBY_Filters/DarkContrastsFilter.h"
#include "plugin/brisa/src/common4allHosts/filtering/QBY_Filters/LscAndSinterFilter.h"
#include "plugin/brisa/src/common4allHosts/filtering/QBY_Filters/ProContrastOption1Filter.h"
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

// Wraps a new effect so that `set` writes to the outer filter while `[]` reads from its engine and
// `front` from the stage before it. `Kind` must derive from LscEngineEffectFilter, because the
// cast is unchecked.
template <class Kind = BringOutDetailsFilter>
struct Effect {
    SharedFilter filter = Filter::makeSharedFilter(new Kind(true));
    // Bound from `filter`, so it has to be declared after it. The reference outlives the read lock
    // and stays valid because `filter` keeps the object alive.
    const LscEngineEffectFilter& bod =
        static_cast<const LscEngineEffectFilter&>(*filter->readLock());

    float operator[](const char* name) const {
        return bod.engine()->readLock()->parameterValues(String(name))[0];
    }
    float front(const char* name) const {
        return bod.front()->readLock()->parameterValues(String(name))[0];
    }
    void set(const char* name, float value) {
        filter->writeLock()->setParameter(String(name), value);
    }
};

TEST(BringOutDetailsFilter, SettingsReachTheEngine) {
    Effect<> e;
    EXPECT_EQ(e["strengthFactor"], 25.0f);
    EXPECT_EQ(e["contrast"], 0.0f);
    EXPECT_EQ(e["tileSizeLevel1"], 1.0f);
    EXPECT_EQ(e["modifier_A"], 1.5f);
    EXPECT_EQ(e["sigma20"], 140.0f);
    EXPECT_EQ(e["deltaT"], 40.0f);
    struct Radius {
        float choice;
        float level;
        float modifierA;
    };
    // Starts with 2 because a new effect already has the values of choice 1, so each step is a
    // real change. The modifier goes 1, 1.5, 2 for choices 0, 1, 2.
    for (const Radius& r : {Radius{2, 2, 2}, Radius{0, 0, 1}, Radius{1, 1, 1.5f}}) {
        e.set("DiameterComboBox", r.choice);
        EXPECT_EQ(e["tileSizeLevel1"], r.level);
        EXPECT_EQ(e["modifier_A"], r.modifierA);
    }
    e.set("protect_shadows", 0.3f);
    e.set("protect_hilights", 1.0f);
    e.set("contrast", -40);
    e.set("saturation", 60);
    // Compared with a tolerance because 0.3 has no exact binary value; the protections are scaled
    // by 100, whereas contrast and saturation pass unscaled.
    EXPECT_FLOAT_EQ(e["protectShadows"], 30.0f);
    EXPECT_EQ(e["protectHighlights"], 100.0f);
    EXPECT_EQ(e["contrast"], -40.0f);
    EXPECT_EQ(e["saturation"], 60.0f);
}

// The plain protections reach the engine as they are, the fixed ones scaled to its 0 to 100;
// whichever changed last holds.
TEST(DarkContrastsFilter, SettingsReachTheEngine) {
    Effect<DarkContrastsFilter> e;
    EXPECT_EQ(e["protectShadows"], 1.0f);
    EXPECT_EQ(e["protectHighlights"], 1.0f);
    EXPECT_EQ(e["strengthFactor"], 80.0f);
    EXPECT_EQ(e["brightness"], -40.0f);
    EXPECT_EQ(e["modifier_D"], 250.0f);
    EXPECT_EQ(e["lemmingType0"], 2.0f);
    e.set("protect_shadows_fixed", 0.5f);
    EXPECT_EQ(e["protectShadows"], 50.0f);
    e.set("protect_shadows", 0.25f);
    // The plain value replaces the 50 left by the fixed one and is not scaled, so the engine holds
    // 0.25 and not 25.
    EXPECT_EQ(e["protectShadows"], 0.25f);
    e.set("brightness", 20);
    EXPECT_EQ(e["brightness"], 20.0f);
}

// Pro Contrast: the correction in front follows the colour and contrast values, both stages the
// protections, the engine the strength; the correction starts neutral.
TEST(ProContrastOption1Filter, SettingsReachBothStages) {
    Effect<ProContrastOption1Filter> e;
    const auto names = [&] {
        std::vector<std::string> list;
        for (uint32_t i = 0; i < e.bod.sourceCount(); ++i) {
            list.push_back(e.bod.sourceName(i).c_str());
        }
        return list;
    }();
    // Inputs are handed over by position, so this order has to match the one in which effectInputs
    // builds them. The ninth source is what makes renderEffect add the statistics.
    EXPECT_EQ(names, (std::vector<std::string>{"inputImage", "originalImage", "histogram0",
                                               "histogram1", "histogram2", "histogram3",
                                               "histogram4", "histogram5", "minMaxAverage"}));
    for (const char* name :
         {"correctColorCast", "correctContrast", "protect_shadows", "protect_hilights"}) {
        EXPECT_EQ(e.front(name), 0.0f) << name;
    }
    EXPECT_EQ(e["totalStrength"], 0.0f);
    EXPECT_EQ(e["sigma20"], 140.0f);
    EXPECT_EQ(e["modifier_D"], 75.0f);
    EXPECT_EQ(e["saturation"], 25.0f);
    e.set("protect_shadows", 0.6f);
    e.set("protect_hilights", 0.2f);
    e.set("pro_contrast_fixcolor", 1.0f);
    e.set("pro_contrast_fixbrightness", 0.75f);
    e.set("totalStrength", 40.0f);
    // Unlike in the first effect, the protections arrive unscaled, and both stages must get the
    // same value.
    EXPECT_EQ(e["protectShadows"], 0.6f);
    EXPECT_EQ(e.front("protect_shadows"), 0.6f);
    EXPECT_EQ(e["protectHighlights"], 0.2f);
    EXPECT_EQ(e.front("protect_hilights"), 0.2f);
    EXPECT_EQ(e.front("correctColorCast"), 1.0f);
    EXPECT_EQ(e.front("correctContrast"), 0.75f);
    EXPECT_EQ(e["totalStrength"], 40.0f);
}

// A new Pro Contrast leaves an 8-bit image as it is.
TEST(ProContrastOption1Filter, DefaultsKeepEightBitImages) {
    lumo::filtering::GPUAutoSwitchFilter::setGPUFilteringGlobally(false);
    const Flat<PfRGB8> eight = randomFlat<PfRGB8>(41, 29, 5);
    // Tiles of 16 do not divide 41 by 29, so partly filled tiles at the right and bottom edges are
    // covered as well.
    EXPECT_EQ(pluginfilter::effecttest::renderEffect(
                  Filter::makeSharedFilter(new ProContrastOption1Filter(true)), eight, 16),
              eight.samples);
}

// At their defaults both effects change 8- and 16-bit images and give the same bits for every
// input tiling and thread count.
TEST(BringOutDetailsFilter, RendersTheSameOverTilingsAndThreads) {
    pluginfilter::effecttest::expectSameOverTilingsAndThreads<BringOutDetailsFilter>();
}

TEST(DarkContrastsFilter, RendersTheSameOverTilingsAndThreads) {
    pluginfilter::effecttest::expectSameOverTilingsAndThreads<DarkContrastsFilter>();
}

TEST(ProContrastOption1Filter, RendersTheSameOverTilingsAndThreads) {
    // Settings are needed here because the helper expects the output to differ from the input, and
    // at its defaults this effect returns an 8-bit image unchanged.
    pluginfilter::effecttest::expectSameOverTilingsAndThreads<ProContrastOption1Filter>(
        {{"pro_contrast_fixcolor", 1.0f},
         {"pro_contrast_fixbrightness", 1.0f},
         {"totalStrength", 60.0f},
         {"protect_shadows", 0.3f}});
}

}  // namespace
}  // namespace brisa
}  // namespace lumo
