#include <gtest/gtest.h>

#include <algorithm>

#include "plugin/brisa/src/common4allHosts/filtering/QBY_Filters/ClassicalSoftFocus.h"
#include "plugin/brisa/src/common4allHosts/filtering/QBY_Filters/tests/AnalogEffectTesting.h"
#include "plugin/brisa/src/common4allHosts/filtering/QBY_Filters/tests/LightEffectTesting.h"

namespace lumo {
namespace pluginfilter {
namespace {

using namespace analogtest;
using lumo::filtering::Filter;
using SoftFocusData = classicalsoftfocus::QBYPreprocessData;

SharedFilter softFocusStage(float method, float strength, float diffuse) {
    const SharedFilter stage = Filter::makeSharedFilter(new ClassicalSoftFocusFilterBaseCPU(true));
    set(stage, "method", method);
    set(stage, "strength", strength);
    set(stage, "diffuse", diffuse);
    return stage;
}

TEST(ClassicalSoftFocus, TablesOfTheDefaults) {
    // strength 50, diffuse 0, brightness 0, method 1, no protection.
    const auto data = dataFor<SoftFocusData, ClassicalSoftFocusFilterBaseCPU>({50, 0, 0, 1, 0, 0});
    // The output line rises by 20 % and ends at white; its smoothing lifts black a little.
    EXPECT_GT(data->output(0), 0);
    EXPECT_LT(data->output(0), 64);
    EXPECT_NEAR(data->output(1000), 1200, 2);
    EXPECT_EQ(data->output(2047), 2047);
    // A neutral brightness curve lifts the blacks a little and keeps white.
    EXPECT_EQ(data->brightness(0), 49);
    EXPECT_EQ(data->brightness(2047), 2047);
    // The protection starts 180 below the line and bulges in the middle tones.
    EXPECT_EQ(data->protection(0), 0);
    EXPECT_EQ(data->protection(1024), 844 + (1024 - 844) / 2);
    EXPECT_EQ(data->protection(2047), 1867);
    // Methods 2 and 3 rise less.
    const auto second =
        dataFor<SoftFocusData, ClassicalSoftFocusFilterBaseCPU>({50, 0, 0, 2, 0, 0});
    const auto third = dataFor<SoftFocusData, ClassicalSoftFocusFilterBaseCPU>({50, 0, 0, 3, 0, 0});
    EXPECT_NEAR(second->output(1000), 1100, 2);
    EXPECT_NEAR(third->output(1000), 1050, 2);
}

// Every method against the per-pixel rules over the tables: the brightness-mapped image, its
// wide or narrow blur, two grain draws of the pixel's position, the glow or diffusion weight and
// the output curve.
TEST(ClassicalSoftFocus, PixelsOfEveryMethod) {
    for (int method : {1, 2, 3, 5, 6, 7}) {
        SCOPED_TRACE(testing::Message() << "method " << method);
        const int v = method > 4 ? method - 2 : method - 1;
        const int q = v % 3;
        const auto data =
            dataFor<SoftFocusData, ClassicalSoftFocusFilterBaseCPU>({70, 30, 20, method, 10, 40});
        const int a0 = q == 0 ? 150 : (q == 1 ? 250 : 120);
        const int m = std::max(6, 30 * a0 / 50);
        const int offset = -2 * (m / 2);
        int x = 0;
        expectPixels(
            [&] {
                const SharedFilter stage = softFocusStage(float(method), 0.7f, 0.3f);
                set(stage, "brightness", 0.2f);
                set(stage, "protect_shadows", 0.1f);
                set(stage, "protect_hilights", 0.4f);
                return stage;
            },
            lighttest::blurredRows(),
            [&](const std::vector<Rgb>& t) {
                const int n = lighttest::twoDraws(x++ % 6, m) + offset;
                const int b = 2 * 70 / 3;
                Rgb out{};
                for (int c = 0; c < 3; ++c) {
                    const int p = data->brightness(t[0][c]);
                    int w;
                    if (v > 2) {
                        const int bc = t[2][c];
                        w = (bc + data->protection(p * (p + 2 * bc) / 6144 + n / 2)) / 2;
                    } else {
                        const int bc = t[1][c];
                        w = data->protection(((p + 2 * bc) / 3 + std::max(p, bc)) / 2 + n);
                    }
                    out[c] = data->output((p * (80 - b) + w * b) / 80);
                }
                return out;
            });
    }
}

// With no strength the glow takes no part: the brightness-mapped image through the output
// curve, whatever the blurs and the grain.
TEST(ClassicalSoftFocus, NoStrengthKeepsOnlyTheCurves) {
    const auto data = dataFor<SoftFocusData, ClassicalSoftFocusFilterBaseCPU>({0, 0, 0, 1, 0, 0});
    Flat<PfRGB8> photo(256, 1);
    Flat<PfRGB8> other(256, 1);
    for (int x = 0; x < 256; ++x) {
        for (int c = 0; c < 3; ++c) {
            photo.at(x, 0, c) = uint8_t(x);
            other.at(x, 0, c) = uint8_t(255 - x);
        }
    }
    const Flat<PfRGB8> out = render<PfRGB8>(softFocusStage(1, 0, 0), {photo, other, other});
    for (int x = 0; x < 256; ++x) {
        EXPECT_EQ(out.at(x, 0, 0),
                  sampleOf<PfRGB8>(data->output(data->brightness(toneOf<PfRGB8>(x)))))
            << x;
    }
}

// The heading rows act as the first method below them; an unset "originalWidth" is the
// level's own, and one far below the rendered width keeps the grain inside the tables.
TEST(ClassicalSoftFocus, HeadingRowsAndOriginalWidths) {
    const Flat<PfRGB16> photo = kit::randomFlat<PfRGB16>(23, 17, 4);
    const Flat<PfRGB16> wide = kit::randomFlat<PfRGB16>(23, 17, 5);
    const Flat<PfRGB16> narrow = kit::randomFlat<PfRGB16>(23, 17, 6);
    const auto renderWith = [&](float method, float originalWidth) {
        const SharedFilter stage = softFocusStage(method, 0.5f, 0.6f);
        set(stage, "originalWidth", originalWidth);
        return render<PfRGB16>(stage, {photo, wide, narrow}, 16, false).samples;
    };
    EXPECT_EQ(renderWith(0, 23), renderWith(3, 23));
    EXPECT_EQ(renderWith(4, 23), renderWith(5, 23));
    EXPECT_EQ(renderWith(1, 0), renderWith(1, 23));
    for (float method : {1.0f, 6.0f}) {
        const auto washed = renderWith(method, 1);
        EXPECT_NE(washed, renderWith(method, 23));
    }
    // Soft focus reads the wide blur only, diffusion the narrow one.
    const auto withBlurs = [&](float method, const Flat<PfRGB16>& w, const Flat<PfRGB16>& n) {
        return render<PfRGB16>(softFocusStage(method, 0.5f, 0.0f), {photo, w, n}).samples;
    };
    EXPECT_EQ(withBlurs(2, wide, narrow), withBlurs(2, wide, photo));
    EXPECT_NE(withBlurs(2, wide, narrow), withBlurs(2, photo, narrow));
    EXPECT_EQ(withBlurs(6, wide, narrow), withBlurs(6, photo, narrow));
    EXPECT_NE(withBlurs(6, wide, narrow), withBlurs(6, wide, photo));
}

TEST(ClassicalSoftFocus, RendersTheSameOverTilingsAndThreads) {
    expectSameOverTilings(
        [] { return Filter::makeSharedFilter(new ClassicalSoftFocusFilter(true)); });
    expectSameOverTilings([] {
        const SharedFilter diffusion = Filter::makeSharedFilter(new ClassicalSoftFocusFilter(true));
        set(diffusion, "method", 7.0f);
        set(diffusion, "diffuse", 0.8f);
        return diffusion;
    });
}

}  // namespace
}  // namespace pluginfilter
}  // namespace lumo
