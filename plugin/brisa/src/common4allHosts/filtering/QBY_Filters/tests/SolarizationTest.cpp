/*
 * Checks the solarization effect against an independent restatement of its per-pixel arithmetic.
 * The test builds the effect's tables for a key of time, saturation and method, then feeds the
 * same method and saturation to a rendered filter and compares each channel with what expected()
 * derives from those tables. The tables are thus taken as given in the pixel test, and a second
 * test examines the shape of the curve itself. Time is not set on the rendered filter, so the
 * pixel test also needs the default time to quantise to the 50 used in the key.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>

#include "plugin/brisa/src/common4allHosts/filtering/QBY_Filters/Solarization.h"
#include "plugin/brisa/src/common4allHosts/filtering/QBY_Filters/tests/AnalogEffectTesting.h"

namespace lumo {
namespace pluginfilter {
namespace {

using namespace analogtest;

// The thirteen methods as the effect describes them: which tone is keyed, how the colours
// spread, whether the result is inverted.
enum Key { Weighted, Red, Green };
// One row of the table below: whether colour is kept or the result is monochrome, which tone looks
// up the curve, and whether the outcome is flipped at the end.
struct Method {
    bool colour;
    Key key;
    bool inverted;
};
// Indexed by method number, so the order of the rows matters. Row 0 is never looked at for its
// colour or key, but its inverted flag has to stay false, or the black that expected() gives would
// turn into 2048.
constexpr Method kMethods[14] = {
    {true, Weighted, false}, {true, Weighted, false}, {true, Red, false},
    {true, Green, false},    {true, Weighted, true},  {true, Red, true},
    {true, Green, true},     {true, Weighted, true},  {false, Weighted, false},
    {false, Red, false},     {false, Green, false},   {false, Weighted, true},
    {false, Red, true},      {false, Green, true}};

// Restates the effect for one pixel of 11-bit tones, with s as saturation from 0 to 100 and m as
// the row of kMethods. Integer division truncates towards zero, and the order of multiplying
// before dividing is part of the expected result.
Rgb expected(const solarization::QBYPreprocessData& d, const Rgb& in, int s, int m) {
    const int l = (2 * in[0] + in[1] + in[2]) >> 2;
    const Method& method = kMethods[m];
    const int key = method.key == Red ? in[0] : (method.key == Green ? in[1] : l);
    Rgb o{};
    for (int c = 0; c < 3; ++c) {
        if (m == 0) {
            o[c] = 0;
        } else if (!method.colour) {
            // A key below 80 makes the index negative, down to -80 for black, so the curve has to
            // accept such an index; only the red and green colour methods clamp it first.
            o[c] = d.contrast(d.curve(key - 80));
        } else if (method.key == Weighted) {
            // The curve sets the brightness and saturation adds back the distance from the
            // weighted tone. For tones 1000, 600, 400 that tone is 750; at s = 50 red gets
            // curve(670) + 250 × 50 / 80 = +156 and green -93. At s = 0 the result is grey.
            o[c] = d.contrast(d.curve(l - 80) + (in[c] - l) * s / 80);
        } else {
            // Here saturation shifts the place read on the curve instead of the value. With red
            // 1000 as key, green 600 and s = 50, the spread is -400 × 50 / 140 = -142 and the
            // index 920 - 142 = 778. Green-keyed methods subtract the spread instead.
            const int spread = (in[c] - key) * s / 140;
            const int index = key - 80 + (method.key == Red ? spread : -spread);
            o[c] = d.contrast(d.curve(std::clamp(index, 0, 2047)));
        }
        if (method.inverted) {
            // Flipping about 2048 turns a 0 into 2048, one above the 11-bit top, so sampleOf must
            // cope with that value.
            o[c] = 2048 - o[c];
        }
    }
    return o;
}

// Every method over pixels of both formats, against the methods table and the effect's own
// curves: method 0 (a heading row) gives black, 7 repeats 4.
TEST(SolarizationFilter, EveryMethodMapsPixelsAsItsRowSays) {
    const Rgb photo8[] = {
        {0, 0, 0}, {255, 255, 255}, {200, 40, 90}, {12, 180, 250}, {128, 128, 127}};
    // The third pixel is the third 8-bit one scaled by 257, for example 200 × 257 = 51400.
    const Rgb photo16[] = {
        {0, 0, 0}, {65535, 65535, 65535}, {51400, 10280, 23130}, {3000, 46000, 64000}};
    for (int m = 0; m <= 13; ++m) {
        for (float saturation : {0.5f, 0.0f, 1.0f}) {
            SCOPED_TRACE(::testing::Message() << "method " << m << " saturation " << saturation);
            const int s = int(saturation * 100.0f);
            const std::unique_ptr<ColourEffectData> data(
                SolarizationFilterCPU(false).createData({50, s, m}));
            const auto& d = static_cast<const solarization::QBYPreprocessData&>(*data);
            // The tag carries the pixel format as a type, so one generic lambda serves both
            // formats and the photo arrays may differ in length.
            const auto check = [&](auto tag, const auto& photo) {
                constexpr RawPixelFormat PF = decltype(tag)::value;
                const SharedFilter f = SolarizationFilter::create(true);
                set(f, "method", float(m));
                set(f, "saturation", saturation);
                Flat<PF> in(int(std::size(photo)), 1);
                for (int x = 0; x < in.width; ++x) {
                    for (int c = 0; c < 3; ++c) {
                        in.at(x, 0, c) = kit::Sample<PF>(photo[x][c]);
                    }
                }
                const Flat<PF> out = render<PF>(f, {in});
                for (int x = 0; x < in.width; ++x) {
                    Rgb tones{};
                    for (int c = 0; c < 3; ++c) {
                        tones[c] = toneOf<PF>(photo[x][c]);
                    }
                    const Rgb o = expected(d, tones, s, m);
                    for (int c = 0; c < 3; ++c) {
                        EXPECT_EQ(out.at(x, 0, c), sampleOf<PF>(o[c])) << "pixel " << x;
                    }
                    if (m == 0) {
                        // Tests the heading row directly on the output, without relying on
                        // expected() or sampleOf.
                        EXPECT_EQ(out.at(x, 0, 0) + out.at(x, 0, 1) + out.at(x, 0, 2), 0);
                    }
                }
            };
            check(std::integral_constant<RawPixelFormat, PfRGB8>(), photo8);
            check(std::integral_constant<RawPixelFormat, PfRGB16>(), photo16);
        }
    }
}

// The curve peaks where "time" puts it and falls on both sides; the monochrome methods fall
// more steeply with more saturation.
TEST(SolarizationFilter, TimePlacesThePeakAndSaturationSteepensTheFall) {
    // Copies all 2048 entries out, because the tables are freed when the lambda returns.
    const auto curveOf = [](int t100, int s100, int m) {
        std::unique_ptr<ColourEffectData> data(
            SolarizationFilterCPU(false).createData({t100, s100, m}));
        std::vector<int> curve;
        for (int x = 0; x < 2048; ++x) {
            curve.push_back(static_cast<const solarization::QBYPreprocessData&>(*data).curve(x));
        }
        return curve;
    };
    for (int t100 : {10, 50, 90}) {
        const std::vector<int> curve = curveOf(t100, 50, 1);
        const int peak = int(std::max_element(curve.begin(), curve.end()) - curve.begin());
        // Time 10, 50 and 90 should peak near 200, 1000 and 1800. If several entries share the
        // maximum, the first one counts.
        EXPECT_NEAR(peak, 20 * t100, 40) << t100;
        // The clamps matter at the outer times: a peak near 200 is compared with entry 0, and one
        // near 1800 with entry 2047.
        EXPECT_LT(curve[std::max(peak - 600, 0)], curve[peak]);
        EXPECT_LT(curve[std::min(peak + 600, 2047)], curve[peak]);
    }
    EXPECT_GT(curveOf(50, 0, 8)[1400], curveOf(50, 100, 8)[1400]);
    // In colour method 1 saturation acts on the pixel's colour distance, as expected() shows, so
    // the curve itself must not depend on it.
    EXPECT_EQ(curveOf(50, 0, 1), curveOf(50, 100, 1));
}

}  // namespace
}  // namespace pluginfilter
}  // namespace lumo
