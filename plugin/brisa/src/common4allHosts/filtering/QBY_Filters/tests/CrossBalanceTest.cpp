/*
 * Checks a filter that turns one selectValue into settings for two inner stages, film types and
 * curves. The tests set the value on the outer filter and read the parameters of the stages back,
 * so they cover how a conversion replaces the previous one as well as what it holds. A comparison
 * with a film-types filter on its own then ties the settings to rendered pixels.
 */
#include <gtest/gtest.h>

#include <vector>

#include "plugin/brisa/src/common4allHosts/filtering/QBY_Filters/CrossBalance.h"
#include "plugin/brisa/src/common4allHosts/filtering/QBY_Filters/FilmTypes.h"
#include "plugin/brisa/src/common4allHosts/filtering/QBY_Filters/tests/AnalogEffectTesting.h"
#include "plugin/brisa/src/common4allHosts/filtering/QBY_Filters/tests/FilmLookChecks.h"

namespace lumo {
namespace brisa {
namespace crossbalancetest {

using namespace lumo::pluginfilter::analogtest;
using namespace lumo::pluginfilter::filmlooktest;

// Each conversion's saturations and curves (RGB, R, G and B with the end points (0, 0) and
// (1, 1); SmartBrightness untouched), the sensitivities, brightness and contrast zeroed; a new
// filter holds conversion 4 at strength 70.
TEST(CrossBalanceFilter, TheSixConversions) {
    const SharedFilter filter = CrossBalanceFilter::create(true);
    // The plain pointer does not keep the filter alive; `filter` has to outlive it.
    auto* balance = static_cast<CrossBalanceFilter*>(filter->unsafeGet());
    EXPECT_EQ(valueOf(filter, "selectValue"), 4.0f);
    EXPECT_EQ(valueOf(balance->curves(), "strength"), 70.0f);
    // Each cell lists the end point (1, 1) first, then (0, 0), then the inner points, so the lists
    // are not sorted by x.
    const struct {
        float saturations[6];
        const char* cells[4];
    } conversions[6] = {
        {{0, 0, 0, 0, 0, 0},
         {"(1, 1) (0, 0) (0.1375, 0.10625) (0.81875, 0.8625)", "(1, 1) (0, 0) (0.5, 0.56875)",
          "(1, 1) (0, 0) (0.49375, 0.43125)", "(1, 1) (0, 0) (0.50625, 0.3375)"}},
        {{0, 0, 0, 0, 0, 0},
         {"(1, 1) (0, 0) (0.1625, 0.10625) (0.775, 0.84375)", "(1, 1) (0, 0) (0.49375, 0.6125)",
          "(1, 1) (0, 0) (0.49375, 0.3875)", "(1, 1) (0, 0) (0.49375, 0.26875)"}},
        {{-0.05f, -0.05f, -0.05f, -0.05f, -0.05f, -0.05f},
         {"(1, 1) (0, 0) (0.20625, 0.175) (0.83752, 0.8875)",
          "(1, 1) (0, 0) (0.18125, 0.34375) (0.4875, 0.6875)",
          "(1, 1) (0, 0) (0.3, 0.15625) (0.5, 0.34375)",
          "(1, 1) (0, 0) (0.49375, 0.1875) (0.79375, 0.49375)"}},
        {{0, 0, 0, 0, 0, 0},
         {"(1, 1) (0, 0) (0.20625, 0.15625) (0.8375, 0.9)", "(1, 1) (0, 0) (0.50625, 0.4625)",
          "(1, 1) (0, 0) (0.5, 0.55)", "(1, 1) (0, 0) (0.49375, 0.59375)"}},
        {{-0.03f, -0.03f, -0.03f, -0.03f, -0.03f, -0.03f},
         {"(1, 1) (0, 0) (0.20625, 0.15625) (0.8375, 0.9)", "(1, 1) (0, 0) (0.51875, 0.38125)",
          "(1, 1) (0, 0) (0.5, 0.5875)", "(1, 1) (0, 0) (0.18125, 0.33125) (0.49375, 0.725)"}},
        {{-0.06f, -0.06f, -0.08f, -0.1f, -0.08f, -0.06f},
         {"(1, 1) (0, 0) (0.2125, 0.2125) (0.8125, 0.81875)", "(1, 1) (0, 0) (0.53125, 0.275)",
          "(1, 1) (0, 0) (0.18125, 0.325) (0.5125, 0.725)",
          "(1, 1) (0, 0) (0.15, 0.32) (0.5, 0.7625)"}}};
    // The order has to match the columns of `saturations`: in conversion 5 the fourth entry, cyan,
    // is -0.1 and its neighbours green and blue are -0.08.
    const char* const hues[6] = {"red", "yellow", "green", "cyan", "blue", "magenta"};
    // Counting down makes the first step a real change, since a new filter already holds 4. It
    // also passes from longer curves to shorter ones, such as B from four points in conversion 4
    // to three in 3, where a leftover point would show.
    for (int v = 5; v >= 0; --v) {
        set(filter, "selectValue", float(v));
        for (int k = 0; k < 6; ++k) {
            EXPECT_EQ(valueOf(balance->filmTypes(), std::string("saturation") + hues[k]),
                      conversions[v].saturations[k])
                << v << " " << hues[k];
            EXPECT_EQ(valueOf(balance->filmTypes(), std::string("sensitivity") + hues[k]), 0.0f);
        }
        for (int c = 0; c < 4; ++c) {
            EXPECT_EQ(channelPoints(balance->curves(), channelName(c)),
                      cellPoints(conversions[v].cells[c]))
                << v << " " << channelName(c);
        }
        EXPECT_EQ(channelPoints(balance->curves(), "SmartBrightness"), kIdentityPoints);
        EXPECT_EQ(valueOf(balance->filmTypes(), "brightness"), 0.0f);
    }
}

// A fraction takes its whole part and values outside 0 to 5 the nearest end, so that no value
// leaves half a conversion; from 2 to 0 the R curve counts three points;
// at strength 0 the result is the film-types stage's alone.
TEST(CrossBalanceFilter, SelectValuesAndStrength) {
    const SharedFilter filter = CrossBalanceFilter::create(true);
    auto* balance = static_cast<CrossBalanceFilter*>(filter->unsafeGet());
    const std::pair<float, float> values[] = {
        {2.5f, -0.05f}, {9.0f, -0.06f}, {-1.0f, 0.0f}, {4.0f, -0.03f}};
    for (const auto& v : values) {
        set(filter, "selectValue", v.first);
        // 2.5 must give conversion 2 with -0.05; rounding up to 3 would give 0. The value 9 ends
        // at conversion 5 with -0.06.
        EXPECT_EQ(valueOf(balance->filmTypes(), "saturationred"), v.second) << v.first;
    }
    set(filter, "selectValue", 2.0f);
    set(filter, "selectValue", 0.0f);
    // R has four points in conversion 2 and three in 0, so the old fourth, (0.4875, 0.6875), must
    // no longer count.
    EXPECT_EQ(int(channelPoints(balance->curves(), "R").size()), 3);
    set(filter, "selectValue", 5.0f);
    set(filter, "CrossBalanceStrength", 0.0f);
    EXPECT_EQ(valueOf(balance->curves(), "strength"), 0.0f);
    // The standalone stage gets zero sensitivities and the saturations of conversion 5 explicitly,
    // so the comparison does not rest on its own defaults for them.
    const SharedFilter alone = lumo::pluginfilter::FilmTypesFilter::create(true);
    for (const char* hue : {"red", "yellow", "green", "cyan", "blue", "magenta"}) {
        set(alone, (std::string("sensitivity") + hue).c_str(), 0.0f);
        set(alone, (std::string("saturation") + hue).c_str(),
            valueOf(balance->filmTypes(), std::string("saturation") + hue));
    }
    const Flat<PfRGB8> photo = kit::randomFlat<PfRGB8>(19, 11, 3);
    EXPECT_EQ(render<PfRGB8>(filter, {photo}).samples, render<PfRGB8>(alone, {photo}).samples);
    // The factory builds a fresh filter, so this runs with the defaults, conversion 4 at strength
    // 70, and not with the strength 0 set above.
    expectSameOverTilings([] { return CrossBalanceFilter::create(true); });
}

}  // namespace crossbalancetest
}  // namespace brisa
}  // namespace lumo
