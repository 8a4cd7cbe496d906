/*
 * Checks the ink effect against a reference worked out channel by channel. A pixel goes through
 * the tone table, is stretched between its set's black and white points, blended by strength,
 * mixed with other channels where the set asks for it, and ends in the contrast table. Both tables
 * come from preprocessing data that must be built with the same protection as the filter is given.
 */
#include <gtest/gtest.h>

#include "plugin/brisa/src/common4allHosts/filtering/QBY_Filters/Ink.h"
#include "plugin/brisa/src/common4allHosts/filtering/QBY_Filters/tests/AnalogEffectTesting.h"

namespace lumo {
namespace pluginfilter {
namespace {

using namespace analogtest;

// Black and white points of red, green and blue, then the exchange and the two mixes.
const int kSets[11][9] = {
    {0, 0, 400, 2040, 2040, 1640, 0, 0, 0},      {640, 320, 160, 2040, 1880, 1800, 0, 0, 0},
    {400, 0, 0, 2280, 2040, 1640, 0, 0, 0},      {160, 160, -160, 2000, 1760, 2080, 0, 0, 0},
    {-240, 280, 400, 2280, 1840, 1640, 0, 0, 0}, {160, 400, -320, 2280, 1840, 1640, 0, 0, 0},
    {400, -320, 160, 1840, 1720, 2280, 0, 0, 0}, {0, 0, 0, 2040, 2040, 1480, 100, 0, 30},
    {0, 0, 0, 2040, 2040, 1480, 60, 0, 30},      {0, 0, 0, 2040, 1840, 440, 0, 0, 0},
    {0, 0, 0, 1840, 1720, 2280, 0, 70, 70}};

// Every ink set at no, pure (0.4), default and full strength, with and without protection.
TEST(InkFilter, EverySetMapsEachChannelBetweenItsInkPoints) {
    const std::vector<Rgb> image = {
        {0, 0, 0}, {255, 255, 255}, {200, 40, 90}, {12, 180, 250}, {128, 128, 127}};
    for (int set = 0; set <= 10; ++set) {
        for (float strength : {0.0f, 0.4f, 0.8f, 1.0f}) {
            for (float protection : {0.0f, 0.5f}) {
                SCOPED_TRACE(::testing::Message() << "set " << set << " strength " << strength
                                                  << " protection " << protection);
                const int s = int(strength * 100.0f);
                const int p = int(protection * 100.0f);
                const auto data = dataFor<inkfilter::QBYPreprocessData, InkFilterCPU>({p, p});
                const int* ink = kSets[set];
                expectPixels(
                    [&] {
                        const SharedFilter f = InkFilter::create(true);
                        // The loop variable set hides the helper of the same name, so the call
                        // needs its namespace.
                        analogtest::set(f, "colorstyle", float(set));
                        analogtest::set(f, "strength", strength);
                        analogtest::set(f, "protect_shadows", protection);
                        analogtest::set(f, "protect_hilights", protection);
                        return f;
                    },
                    {image},
                    [&](const std::vector<Rgb>& in) {
                        int c[3];
                        for (int k = 0; k < 3; ++k) {
                            const int t = data->tone(in[0][k]);
                            // Set 1 has red points 640 and 2040: a tone of 1024 becomes 1024 *
                            // 1400 / 2048 + 640 = 1340.
                            const int mapped = t * (ink[3 + k] - ink[k]) / 2048 + ink[k];
                            // Strength 40 gives the mapped value itself and more goes beyond it:
                            // at 80 the same red is (1340 * 80 - 1024 * 40) / 40 = 1656. Nothing
                            // is clamped here, so the contrast table must take values outside 0 to
                            // 2047.
                            c[k] = (mapped * s + t * (40 - s)) / 40;
                        }
                        const int x = ink[6];
                        int r = c[0];
                        int g = c[1];
                        int b = c[2];
                        if (x) {
                            // Both lines read the unmixed c, so 100 swaps red and green outright
                            // and 60 leaves 40 percent of each in place.
                            r = c[0] * (100 - x) / 100 + c[1] * x / 100;
                            g = c[1] * (100 - x) / 100 + c[0] * x / 100;
                        } else if (ink[7]) {
                            r = c[0] * (100 - ink[7]) / 100 + c[2] * ink[7] / 100;
                        }
                        if (ink[8]) {
                            // Blue takes its share from the red before the exchange, not from r.
                            b = c[2] * (100 - ink[8]) / 100 + c[0] * ink[8] / 100;
                        }
                        return Rgb{data->contrast(r), data->contrast(g), data->contrast(b)};
                    });
            }
        }
    }
}

// At strength 0 a grey stays grey whatever the set: only the mixing acts, on equal channels.
TEST(InkFilter, NoStrengthKeepsGreyGrey) {
    // These sets have zeros in the mix columns, so no share is truncated and the channels stay
    // exactly equal.
    for (int set : {0, 4, 9}) {
        const SharedFilter f = InkFilter::create(true);
        analogtest::set(f, "colorstyle", float(set));
        analogtest::set(f, "strength", 0.0f);
        const Flat<PfRGB8> out = render<PfRGB8>(f, {row<PfRGB8>({{100, 100, 100}})});
        EXPECT_EQ(out.at(0, 0, 0), out.at(0, 0, 1)) << set;
        EXPECT_EQ(out.at(0, 0, 1), out.at(0, 0, 2)) << set;
    }
}

}  // namespace
}  // namespace pluginfilter
}  // namespace lumo
