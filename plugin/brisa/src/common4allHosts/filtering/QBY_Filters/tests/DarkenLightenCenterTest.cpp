/*
 * Checks a filter that brightens or darkens the middle and the border of an image separately. The
 * first test probes the preprocessed lookup tables directly. The second recomputes pixels in
 * double precision, taking only those tables and the per-pixel random draw from the code under
 * test. The last two cover neutral settings and independence from tiling and threads. Table data
 * is built from whole percentages, while the filter itself takes fractions, so each case has to be
 * given in both forms.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "plugin/brisa/src/common4allHosts/filtering/QBY_Filters/DarkenLightenCenter.h"
#include "plugin/brisa/src/common4allHosts/filtering/QBY_Filters/PixelDraws.h"
#include "plugin/brisa/src/common4allHosts/filtering/QBY_Filters/tests/AnalogEffectTesting.h"
#include "plugin/brisa/src/common4allHosts/filtering/QBY_Filters/tests/LightEffectTesting.h"

namespace lumo {
namespace pluginfilter {
namespace {

using namespace analogtest;
using lumo::filtering::Filter;
using CentreData = darkenlightencenter::QBYPreprocessData;

SharedFilter centreFilter(float shape, float centre, float border, float size, float cx, float cy) {
    const SharedFilter filter = Filter::makeSharedFilter(new DarkenLightenCenterFilter(true));
    set(filter, "shape", shape);
    set(filter, "brightness_center", centre);
    set(filter, "brightness_border", border);
    set(filter, "centerSize", size);
    set(filter, "vignetteCenterX", cx);
    set(filter, "vignetteCenterY", cy);
    return filter;
}

TEST(DarkenLightenCenter, TransitionFollowsTheCentreSize) {
    // The three numbers are size, border and centre in percent, in the order that the formula test
    // below fills them in.
    const auto small = dataFor<CentreData, DarkenLightenCenterFilterCPU>({0, 0, 0});
    const auto large = dataFor<CentreData, DarkenLightenCenterFilterCPU>({100, 0, 0});
    const auto middle = dataFor<CentreData, DarkenLightenCenterFilterCPU>({55, -50, 25});
    // The ramp's pivots -276 and 2324: from the centre outwards the border takes over.
    EXPECT_GT(small->transition(0), 0);
    EXPECT_EQ(large->transition(0), 0);
    // At size 100 the pivot is 26 * 100 - 276 = 2324, beyond the last tone 2047, so even there the
    // border has not taken over completely.
    EXPECT_LT(large->transition(2047), 2047);
    EXPECT_EQ(middle->transition(2500), 2047);
    // The pivot for size 55 is 1154, where the ramp crosses its own input; 8 allows for the
    // table's rounding.
    EXPECT_NEAR(middle->transition(26 * 55 - 276), 26 * 55 - 276, 8);
    // The bump raises a middle tone by 100 and leaves black alone, so black cannot be lifted by
    // any brightness.
    EXPECT_EQ(middle->mid(1024), 1124);
    EXPECT_EQ(middle->mid(0), 0);
}

// Every pixel of both shapes against the rules in double precision, within one 8-bit step: the
// distance from the centre, a dither of 0 to 9, the transition between the border's and the
// centre's weights and the pull towards the mid-tone bump.
TEST(DarkenLightenCenter, MatchesItsFormula) {
    struct Case {
        float shape, centre, border, size, cx, cy;
    };
    const Case cases[] = {{0, 0.25f, -0.5f, 0.55f, 0.5f, 0.5f},
                          {1, 0.25f, -0.5f, 0.55f, 0.5f, 0.5f},
                          {1, -1.0f, 1.0f, 0.2f, 0.0f, 1.0f},
                          {0, 0.8f, 0.3f, 1.0f, 0.3f, 0.6f}};
    const int W = 43;
    const int H = 29;
    const Flat<PfRGB8> photo = kit::randomFlat<PfRGB8>(W, H, 21);
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message()
                     << "shape " << c.shape << " centre " << c.centre << " border " << c.border);
        const auto data = dataFor<CentreData, DarkenLightenCenterFilterCPU>(
            {int(c.size * 100), int(c.border * 100), int(c.centre * 100)});
        // Maps a brightness of -1 to 1 onto -1300 to 1300 with 0 staying 0. The cast truncates
        // first: -0.5 gives 26 * 25 - 1300 = -650, and 0.25 gives 26 * 62 - 1300 = 312.
        const double kb = 26 * int((c.border + 1) * 50) - 1300;
        const double kc = 26 * int((c.centre + 1) * 50) - 1300;
        const Flat<PfRGB8> out =
            render<PfRGB8>(centreFilter(c.shape, c.centre, c.border, c.size, c.cx, c.cy), {photo});
        for (int y = 0; y < H; ++y) {
            for (int x = 0; x < W; ++x) {
                const double e =
                    std::clamp(lighttest::referenceDistance(int(c.shape), x, y, W, H, c.cx, c.cy),
                               -500.0, 2547.0);
                // The draw depends on the pixel's position, so it can be repeated here exactly.
                // After the clamp and the dither the index lies between -500 and 2556.
                const int i = int(std::lround(e)) + PixelDraws(x, y).next() % 10;
                const double t = data->transition(i);
                const double m = (t * kb + (2048 - t) * kc) / 2048;
                for (int ch = 0; ch < 3; ++ch) {
                    const double v = photo.at(x, y, ch) * 2047.0 / 255.0;
                    // A pull of 256 applies the bump once. A tone of 1024 with m = 312 becomes
                    // 1024 + 100 * 312 / 256, about 1146; with m = -650 it falls to about 770.
                    const double lifted =
                        std::max(v + (data->mid(int(std::lround(v))) - v) * m / 256, 0.0);
                    ASSERT_NEAR(out.at(x, y, ch), std::min(lifted, 2047.0) * 255.0 / 2047.0, 1.0)
                        << x << ", " << y << " channel " << ch;
                }
            }
        }
    }
}

TEST(DarkenLightenCenter, NeutralBrightnessesKeepTheImage) {
    const Flat<PfRGB16> photo = kit::randomFlat<PfRGB16>(17, 13, 3);
    const auto out = render<PfRGB16>(centreFilter(1, 0, 0, 0.4f, 0.2f, 0.9f), {photo});
    for (size_t i = 0; i < out.samples.size(); ++i) {
        // Both weights are 0 here, so the only change allowed is the round trip from 16-bit sample
        // to tone and back.
        ASSERT_EQ(out.samples[i], sampleOf<PfRGB16>(toneOf<PfRGB16>(photo.samples[i])));
    }
}

TEST(DarkenLightenCenter, RendersTheSameOverTilingsAndThreads) {
    expectSameOverTilings(
        [] { return Filter::makeSharedFilter(new DarkenLightenCenterFilter(true)); });
}

}  // namespace
}  // namespace pluginfilter
}  // namespace lumo
