/*
 * Tests the whole engine: how its parameters travel to the inner filters, which of these filters
 * gives the result, and what the rendered pixels are. Settings go in through `set` on the engine
 * and are read back with `valueOf` from the lanes, the mix or the gradient fix. The rendering
 * tests cut a random flat image into tiles, compute the engine's result and compare the flattened
 * samples for exact equality. They switch GPU filtering off first, which is global state and not a
 * property of one engine.
 */
#include <gtest/gtest.h>

#include <vector>

#include "filtering/ComputeImage.h"
#include "filters/GPUAutoSwitchFilter.h"
#include "filters/testing/Samples.h"
#include "imaging/tests/TileInvariance.h"
#include "plugin/brisa/src/common4allHosts/filtering/QBY_Filters/LscAndSinterFilter.h"
#include "plugin/brisa/src/common4allHosts/filtering/QBY_Filters/tests/EffectInputs.h"

namespace lumo {
namespace pluginfilter {
namespace {

using namespace lumo::filtering::kit;
using lumo::filtering::ImagePtr;
using lumo::filtering::SharedFilter;
using lumo::imaging::PfRGB16;
using lumo::imaging::PfRGB8;
using String = lumo::filtering::FilterData::String;

// Gives the first component of the parameter's value. The read lock is a temporary that ends with
// the statement, so a `set` may follow at once.
float valueOf(const SharedFilter& filter, const char* name) {
    return filter->readLock()->parameterValues(String(name))[0];
}

// The write lock lasts for this one statement, so callers must not be holding a lock on the same
// filter.
void set(const SharedFilter& filter, const char* name, float value) {
    filter->writeLock()->setParameter(String(name), value);
}

// The gradient fix is the result exactly while "deltaT" and "csStrength" are both non-zero;
// other parameters never switch.
TEST(LscAndSinterFilter, TheGradientFixIsTheResultWhileItActs) {
    const SharedFilter engine = LscAndSinterFilter::create(true);
    // The read lock ends here while the raw pointer lives on; it stays valid as long as `engine`
    // owns the filter. Keeping the lock would overlap the write locks that `set` takes below.
    const auto* e = &static_cast<const LscAndSinterFilter&>(*engine->readLock());
    // Asked anew at each check, because a parameter change can make another inner filter the
    // result.
    const auto result = [&] { return e->resultFilter(); };
    EXPECT_EQ(result(), e->mix());
    EXPECT_EQ(valueOf(engine, "deltaT"), 0.0f);
    EXPECT_EQ(valueOf(e->gradientFix(), "deltaT"), 0.0f);
    EXPECT_EQ(valueOf(e->gradientFix(), "numberOfTimesteps"), 2.0f);
    struct Step {
        const char* name;
        float value;
        bool fixed;
    };
    // The settings add up from step to step. "deltaT" 10 is enough to switch, so "csStrength"
    // starts non-zero; once it is 0, "deltaT" 5 still leaves the mix in place, and "csStrength"
    // 0.5 brings the fix back. Setting "deltaT" to 5 again must not toggle anything.
    const Step steps[] = {{"deltaT", 10, true},     {"strength0", 40, true},
                          {"csStrength", 0, false}, {"contrast", 20, false},
                          {"deltaT", 5, false},     {"csStrength", 0.5f, true},
                          {"deltaT", 5, true},      {"deltaT", 0, false}};
    for (const Step& s : steps) {
        SCOPED_TRACE(::testing::Message() << s.name << " " << s.value);
        set(engine, s.name, s.value);
        EXPECT_EQ(result(), s.fixed ? e->gradientFix() : e->mix());
    }
    // The engine's "csStrength" arrives under the name "strength", and its last value stays there
    // although "deltaT" 0 has taken the fix out of the result.
    EXPECT_EQ(valueOf(e->gradientFix(), "strength"), 0.5f);
}

// Each engine parameter reaches its targets: the lanes' spread through the curve, a lane's
// settings that lane alone, the widths where they are used.
TEST(LscAndSinterFilter, ParametersReachTheirTargets) {
    const SharedFilter engine = LscAndSinterFilter::create(true);
    const auto* e = &static_cast<const LscAndSinterFilter&>(*engine->readLock());
    EXPECT_EQ(engine->readLock()->parameterCount(), 39);
    EXPECT_FLOAT_EQ(valueOf(e->lane(0), "sigma2"), 8.320803f);
    EXPECT_FLOAT_EQ(valueOf(e->lane(1), "sigma2"), 8.320803f);
    // The curve maps both 0.5 and 200 to themselves, so the value set must arrive unchanged, while
    // lane 1 keeps its starting spread.
    for (float sigma : {0.5f, 200.0f}) {
        set(engine, "sigma20", sigma);
        EXPECT_FLOAT_EQ(valueOf(e->lane(0), "sigma2"), sigma);
        EXPECT_FLOAT_EQ(valueOf(e->lane(1), "sigma2"), 8.320803f);
    }
    set(engine, "selectedChannel0", 3);
    EXPECT_EQ(valueOf(e->lane(0), "selectedChannel"), 3.0f);
    EXPECT_EQ(valueOf(e->lane(1), "selectedChannel"), 1.0f);
    // The mix needs the channel too, and keeps the lane's number in the parameter's name because
    // it serves both lanes.
    EXPECT_EQ(valueOf(e->mix(), "selectedChannel0"), 3.0f);
    set(engine, "histogramWidth", 128);
    set(engine, "originalWidth", 640);
    set(engine, "originalHeight", 480);
    for (int i = 0; i < 2; ++i) {
        EXPECT_EQ(valueOf(e->lane(i), "histogramWidth"), 128.0f);
        EXPECT_EQ(valueOf(e->lane(i), "originalWidth"), 640.0f);
        EXPECT_EQ(valueOf(e->lane(i), "originalHeight"), 480.0f);
    }
    EXPECT_EQ(valueOf(e->gradientFix(), "originalWidth"), 640.0f);
    // The gradient fix declares no height, so the lookup gives null; the width alone is passed on
    // to it.
    EXPECT_EQ(e->gradientFix()->readLock()->parameterInfo(String("originalHeight")), nullptr);
    set(engine, "modifier_C", 7);
    EXPECT_EQ(valueOf(e->gradientFix(), "modifier_C"), 7.0f);
}

std::vector<uint16_t> renderEngine(const SharedFilter& engine, const Flat<PfRGB16>& photo,
                                   int tile) {
    const std::vector<ImagePtr> inputs = effecttest::effectInputs(toImage<PfRGB16>(photo, tile));
    return toFlat<PfRGB16>(
               lumo::filtering::computeImage(engine->readLock()->createResultImage(inputs)))
        .samples;
}

// With every strength 0 an 8-bit image comes back as it was; at work, with and without the
// gradient fix, the result has the same bits for every input tiling and thread count.
TEST(LscAndSinterFilter, RendersTheSameOverTilingsAndThreads) {
    lumo::filtering::GPUAutoSwitchFilter::setGPUFilteringGlobally(false);
    const Flat<PfRGB8> eight = randomFlat<PfRGB8>(45, 31, 4);
    {
        const SharedFilter engine = LscAndSinterFilter::create(true);
        const auto out =
            toFlat<PfRGB8>(lumo::filtering::computeImage(engine->readLock()->createResultImage(
                effecttest::effectInputs(toImage<PfRGB8>(eight, 16)))));
        EXPECT_EQ(out.samples, eight.samples);
    }
    const Flat<PfRGB16> photo = randomFlat<PfRGB16>(61, 47, 21);
    for (float deltaT : {0.0f, 10.0f}) {
        SCOPED_TRACE(deltaT);
        // A new engine for each render, so nothing held from one tiling can stand in for the
        // result of the next.
        const auto make = [&] {
            const SharedFilter engine = LscAndSinterFilter::create(true);
            set(engine, "originalWidth", 61);
            set(engine, "originalHeight", 47);
            set(engine, "strength0", 60);
            set(engine, "sinterStrucLscMode1", 5);
            set(engine, "strength1", 40);
            set(engine, "tileSizeLevel1", 2);
            set(engine, "contrast", 25);
            set(engine, "deltaT", deltaT);
            return engine;
        };
        // A tile of 256 covers the whole 61 x 47 image, so the reference has no inner tile
        // borders.
        const std::vector<uint16_t> reference = renderEngine(make(), photo, 256);
        // An engine that handed back its input would also agree over every tiling; this rules that
        // out.
        EXPECT_NE(reference, photo.samples);
        lumo::imaging::testing::forEveryTilingAndThreadCount([&](const lumo::math::Vec2i& tile) {
            EXPECT_EQ(renderEngine(make(), photo, tile.x), reference);
        });
    }
}

// Values outside the ranges, which the engine stores, still render the whole image, the same
// every time: a lane keeps the tile size it had.
TEST(LscAndSinterFilter, OutOfRangeSettingsRender) {
    lumo::filtering::GPUAutoSwitchFilter::setGPUFilteringGlobally(false);
    const Flat<PfRGB16> photo = randomFlat<PfRGB16>(67, 43, 8);
    const auto with = [&](float level, float mode) {
        const SharedFilter engine = LscAndSinterFilter::create(true);
        set(engine, "strength0", 50);
        set(engine, "tileSizeLevel0", level);
        set(engine, "sinterStrucLscMode0", mode);
        return renderEngine(engine, photo, 16);
    };
    // The lane does not take level 9 and stays at its starting level, which renders the same bits
    // as level 0.
    EXPECT_EQ(with(9, 1), with(0, 1));
    // 0 and 8 lie just outside the modes 1 to 7. Just the size and the repeatability are checked,
    // not particular pixels.
    for (float mode : {0.0f, 8.0f}) {
        const std::vector<uint16_t> out = with(2, mode);
        EXPECT_EQ(out.size(), photo.samples.size());
        EXPECT_EQ(with(2, mode), out);
    }
}

}  // namespace
}  // namespace pluginfilter
}  // namespace lumo
