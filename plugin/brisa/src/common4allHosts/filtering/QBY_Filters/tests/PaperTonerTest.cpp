#include <gtest/gtest.h>

#include "plugin/brisa/src/common4allHosts/filtering/QBY_Filters/PaperToner.h"
#include "plugin/brisa/src/common4allHosts/filtering/QBY_Filters/tests/AnalogEffectTesting.h"

namespace lumo {
namespace pluginfilter {
namespace {

using namespace analogtest;

// The curves of the default warm tone (method 6 at strength 0.5: bumps 55, -5, -70 and percents
// 100, 98, 90), of the darkening method 0, and of no strength (only the protections act).
TEST(PaperTonerFilter, CurvesOfAToneFollowItsBumpsAndPercents) {
    const auto expectCurves = [](const std::vector<int32_t>& key, const auto& build) {
        const auto data = dataFor<papertoner::QBYPreprocessData, PaperTonerFilterBaseCPU>(key);
        for (int c = 0; c < 3; ++c) {
            IntLut expected;
            expected.clamp();
            build(c, expected);
            for (int v = 0; v < 2048; ++v) {
                ASSERT_EQ(data->curves[c](v), expected(v)) << "channel " << c << " at " << v;
            }
        }
    };
    expectCurves({0, 0, 50, 6}, [](int c, IntLut& lut) {
        lut.addArc(std::array<int, 3>{55, -5, -70}[c]);
        lut.applyContrast(0, std::array<int, 3>{100, 98, 90}[c]);
    });
    // Strength 0.9 tones with k = 4 * 90 - 232 = 128.
    expectCurves({0, 0, 90, 0}, [](int c, IntLut& lut) {
        lut.applyContrast(2500, std::array<int, 3>{100, 112, 125}[c]);
        lut.clamp();
        lut.smooth(40);
    });
    expectCurves({30, 20, 0, 2}, [](int, IntLut& lut) {
        lut.smoothUp(90);
        lut.smoothDown(60);
    });
}

// Each pixel's mean tone through the curves, plus the relief of the texture against its
// neighbour two columns left and one row up (held at the level's first column and row).
TEST(PaperTonerFilter, TonesTheMeanAndEmbossesTheTexture) {
    const std::vector<Rgb> image = {
        {0, 0, 0}, {255, 255, 255}, {200, 40, 90}, {12, 180, 250}, {128, 128, 127}};
    const std::vector<Rgb> texture = {
        {128, 128, 128}, {140, 140, 140}, {100, 100, 100}, {255, 255, 255}, {0, 0, 0}};
    for (int method = 0; method <= 7; ++method) {
        for (float tx : {0.0f, 1.0f}) {
            SCOPED_TRACE(::testing::Message() << "method " << method << " texture " << tx);
            const auto data =
                dataFor<papertoner::QBYPreprocessData, PaperTonerFilterBaseCPU>({0, 0, 50, method});
            int x = 0;
            std::vector<Rgb> seen;
            expectPixels(
                [&] {
                    x = 0;
                    seen.clear();
                    const SharedFilter f = lumo::filtering::Filter::makeSharedFilter(
                        new PaperTonerFilterBaseCPU(true));
                    set(f, "method", float(method));
                    set(f, "texture", tx);
                    return f;
                },
                {image, texture},
                [&](const std::vector<Rgb>& in) {
                    seen.push_back(in[1]);
                    const Rgb& before = seen[size_t(std::max(x++ - 2, 0))];
                    const int lum = (in[0][0] + in[0][1] + in[0][2]) / 3;
                    Rgb o{};
                    for (int c = 0; c < 3; ++c) {
                        o[c] = data->curves[c](lum) +
                               (int(tx * 100.0f) * (in[1][c] - before[c])) / 150;
                    }
                    return o;
                });
        }
    }
}

TEST(PaperTonerFilter, RendersTheSameOverTilingsAndThreads) {
    expectSameOverTilings([] {
        const SharedFilter f = PaperTonerFilter::create(true);
        set(f, "texture", 0.8f);
        return f;
    });
}

}  // namespace
}  // namespace pluginfilter
}  // namespace lumo
