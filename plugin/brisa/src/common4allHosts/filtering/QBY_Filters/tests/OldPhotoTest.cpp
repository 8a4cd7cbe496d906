#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <set>

#include "plugin/brisa/src/common4allHosts/filtering/QBY_Filters/OldPhoto.h"
#include "plugin/brisa/src/common4allHosts/filtering/QBY_Filters/tests/AnalogEffectTesting.h"

namespace lumo {
namespace pluginfilter {
namespace {

using namespace analogtest;

// The gain cap, grain factor and colour kept of each style.
const struct {
    int cap;
    double grain;
    int colour;
} kStyles[14] = {{600, 30, 0},  {350, 50, 0},   {250, 50, 0},  {200, 100, 0}, {200, 100, 0},
                 {200, 200, 0}, {100, 80, 0},   {350, 30, 15}, {250, 50, 25}, {100, 50, 30},
                 {400, 50, 15}, {200, 200, 15}, {250, 50, 15}, {160, 80, 40}};

// The grain's span and centre at the full size.
std::pair<int, int> grainShape(int m, int gr) {
    const double f = kStyles[m].grain;
    if (m <= 6) {
        const int g = int(f) * gr / 50;
        return {std::max(2 * g + 12, 2), std::max(g + 6, 2)};
    }
    return {std::max(int(std::max(2 * f, 2.0) * gr / 50.0), 2),
            std::max(int(std::max(f, 2.0) * gr / 50.0), 2)};
}

// Every style, with grain, over pixels in dark and bright surroundings; the reference draws the
// effect's grain of each position.
TEST(OldPhotoFilter, EveryStyleBrightensDarkSurroundingsAddsGrainAndTones) {
    const std::vector<Rgb> image = {{0, 0, 0},     {255, 255, 255}, {128, 128, 128},
                                    {200, 40, 90}, {12, 180, 250},  {64, 64, 64}};
    const std::vector<Rgb> blurred = {{0, 0, 0},       {255, 255, 255}, {64, 64, 64},
                                      {255, 255, 255}, {0, 0, 0},       {10, 200, 30}};
    for (int m = 0; m <= 13; ++m) {
        for (float grain : {0.5f, 0.0f, 1.0f}) {
            SCOPED_TRACE(::testing::Message() << "style " << m << " grain " << grain);
            const int gr = int(grain * 100.0f);
            const auto data =
                dataFor<oldphoto::QBYPreprocessData, OldPhotoFilterBaseCPU>({m, 37, 20, 20});
            const auto [span, centre] = grainShape(m, gr);
            int x = 0;
            expectPixels(
                [&] {
                    x = 0;
                    const SharedFilter f =
                        lumo::filtering::Filter::makeSharedFilter(new OldPhotoFilterBaseCPU(true));
                    set(f, "style", float(m));
                    set(f, "grain", grain);
                    return f;
                },
                {image, blurred},
                [&](const std::vector<Rgb>& in) {
                    const Rgb& p = in[0];
                    const int y = (p[0] + 2 * p[1] + p[2]) / 4;
                    const int b = std::max((in[1][1] + in[1][2]) / 2, 1);
                    const int ratio =
                        std::clamp((((y * 2048) / b) * 100) / (y + 4), 100, kStyles[m].cap);
                    const int gain = ((2048 - y) * ratio + 100 * y) / 2048;
                    int draws[3];
                    oldphoto::grainDraws(x++, 0, draws);
                    const int n = draws[0] % span + draws[1] % span + draws[2] % span - 3 * centre;
                    int z[3];
                    for (int c = 0; c < 3; ++c) {
                        z[c] = p[c] * gain / 100 + n;
                    }
                    const int k = kStyles[m].colour;
                    const int lum = ((z[0] + 2 * z[1] + z[2]) / 4) * (100 - k);
                    Rgb o{};
                    for (int c = 0; c < 3; ++c) {
                        const int t = z[c] * k + lum;
                        int i = t > 300099 ? 2000 : t / 100;
                        i = i < -1000 ? -10 : i;
                        o[c] = data->curves[c](data->brightness(data->protection(i)));
                    }
                    return o;
                });
        }
    }
}

// The grain is a hash of the position (the same for every tiling, see the invariance test),
// varied from pixel to pixel and of the range its span and centre give.
TEST(OldPhotoFilter, GrainFollowsThePositionAlone) {
    std::set<int> values;
    for (int y = 0; y < 64; ++y) {
        for (int x = 0; x < 64; ++x) {
            int a[3];
            int b[3];
            oldphoto::grainDraws(x, y, a);
            oldphoto::grainDraws(x, y, b);
            ASSERT_TRUE(std::equal(a, a + 3, b));
            // Black and white grain at "grain" 0: span 12, centre 6.
            const int n = a[0] % 12 + a[1] % 12 + a[2] % 12 - 18;
            ASSERT_GE(n, -18);
            ASSERT_LE(n, 15);
            values.insert(n);
        }
    }
    EXPECT_EQ(values.size(), 34u);
}

// Without "originalWidth" the grain is that of the level's own width, not an infinite one.
TEST(OldPhotoFilter, UnsetOriginalWidthCountsAsTheLevels) {
    const Flat<PfRGB8> photo = kit::randomFlat<PfRGB8>(37, 11, 4);
    const SharedFilter unset = OldPhotoFilter::create(true);
    set(unset, "grain", 1.0f);
    const SharedFilter full = OldPhotoFilter::create(true);
    set(full, "grain", 1.0f);
    EXPECT_EQ(render<PfRGB8>(unset, {photo}, 16, false).samples,
              render<PfRGB8>(full, {photo}).samples);
}

}  // namespace
}  // namespace pluginfilter
}  // namespace lumo
