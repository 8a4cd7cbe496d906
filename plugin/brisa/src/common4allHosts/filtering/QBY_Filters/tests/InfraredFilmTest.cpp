/*
 * Recomputes the infrared effect with plain integer arithmetic and compares it with the rendered
 * filter for methods 0 to 10. The reference takes a pixel, its blurred counterpart and the tone
 * and contrast tables, scales the channels, derives one brightness, then returns either a grey or
 * a channel mix. The tables come from the effect's own preprocessing data, so the pixel test
 * checks the formulas around them; the last test looks at the tone table alone.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "plugin/brisa/src/common4allHosts/filtering/QBY_Filters/InfraredFilm.h"
#include "plugin/brisa/src/common4allHosts/filtering/QBY_Filters/tests/AnalogEffectTesting.h"

namespace lumo {
namespace pluginfilter {
namespace {

using namespace analogtest;

// Bounds a value before it indexes the tone or contrast table, since the sums below can fall under
// 0 or pass 2047.
int limit(int u) {
    return std::clamp(u, -1000, 3500);
}

// The effect's eleven methods written from their description.
Rgb expected(const infraredfilm::QBYPreprocessData& d, const Rgb& x, const Rgb& bx, int h, int br,
             int k, int m) {
    // With br 40 the gain is 240, so 100 becomes 120. Method 2 halves the pixel and its blurred
    // copy first and then adds a fifth: 100 over 100 gives (60 + 50) * 6 / 5 = 132.
    const int gain = br + 200;
    int y[3];
    for (int c = 0; c < 3; ++c) {
        if (m > 4) {
            y[c] = d.tone(x[c]) * gain / 200;
        } else if (m == 2) {
            y[c] = ((x[c] * gain / 400 + bx[c] / 2) * 6) / 5;
        } else {
            y[c] = x[c] * gain / 200;
        }
    }
    const int avg = (y[0] + y[1] + y[2]) / 3;
    // The floor of 2 keeps the divisor positive when the channel sum reaches 7644. For three
    // channels of 1000, br 40 and h 33, near is 4644 and u1 is -300 + 1000 + 28 = 728.
    const int near = std::max(7644 - (y[0] + y[1] + y[2]), 2);
    // For a positive k, blue above the average lowers u1 and green above red raises it.
    const int u1 = 30 * br - 1500 + avg + ((y[2] - avg) * k) / -40 + ((y[1] - y[0]) * k) / 80 +
                   h * 4000 / near;
    if (m <= 4) {
        const int u = m == 0   ? avg
                      : m <= 2 ? u1
                      : m == 3 ? 30 * br - 476 + ((y[2] - y[1]) * k) / -20 + h * 8000 / near
                               : 30 * br - 476 + ((y[2] - avg) * k) / -20 + h * 8000 / near;
        const int v = d.contrast(d.tone(limit(u)));
        return {v, v, v};
    }
    // The colour methods shift the three channels by the same amount, so their differences survive
    // until the mix below.
    const int dd = u1 - avg;
    const int r = y[0] + dd;
    const int g = y[1] + dd;
    const int b = y[2] + dd;
    Rgb o{};
    switch (m) {
        case 5:
        case 6:
            o = {b, 2 * std::max(g, b) / 3, b / 2};
            break;
        case 7:
            o = {(6 * r + 4 * g) / 10, (6 * b + 4 * r) / 10, (6 * g + 4 * b) / 10};
            break;
        case 8:
            o = {r + dd, u1, 2 * avg - y[1]};
            break;
        case 9:
            o = {std::max(g, b), b, b / 2};
            break;
        default:
            o = {(6 * g + 4 * r) / 10, std::min((6 * g + 4 * r) / 10, (6 * b + 4 * g) / 10),
                 (6 * b + 4 * g) / 10};
    }
    for (int& v : o) {
        v = d.contrast(limit(v));
    }
    return o;
}

// Every method (0 and 5 are the model's heading rows) over pixels from black to white, green
// foliage and blue sky, with the halo of method 2 read from the blurred copy only there.
TEST(InfraredFilmFilter, EveryMethodMapsPixelsAsDescribed) {
    const std::vector<Rgb> image = {{0, 0, 0},      {255, 255, 255}, {40, 200, 30},
                                    {60, 120, 250}, {128, 128, 127}, {250, 20, 10}};
    const std::vector<Rgb> blurred = {{255, 255, 255}, {0, 0, 0},     {128, 64, 32},
                                      {60, 120, 250},  {10, 90, 200}, {250, 250, 250}};
    for (int m = 0; m <= 10; ++m) {
        for (float highlights : {0.33f, 0.0f, 1.0f}) {
            SCOPED_TRACE(::testing::Message() << "method " << m << " lift " << highlights);
            const int h = int(highlights * 100.0f);
            const auto data =
                dataFor<infraredfilm::QBYPreprocessData, InfraredFilmFilterBaseCPU>({0, 0, m});
            expectPixels(
                [&] {
                    const SharedFilter f = lumo::filtering::Filter::makeSharedFilter(
                        new InfraredFilmFilterBaseCPU(true));
                    set(f, "colorstyle", float(m));
                    set(f, "lightenHighlights", highlights);
                    set(f, "brightness", 0.4f);
                    return f;
                },
                {image, blurred},
                [&](const std::vector<Rgb>& in) {
                    // The 40 is the brightness of 0.4 in percent; no call above sets the 60, so it
                    // has to match the filter's starting value.
                    return expected(*data, in[0], in[1], h, 40, 60, m);
                });
        }
    }
}

// The tone table's protection divisor is 5 for the monochrome methods and 3 for the colour
// ones.
TEST(InfraredFilmFilter, ProtectionFlattensColourMethodsMore) {
    const auto mono =
        dataFor<infraredfilm::QBYPreprocessData, InfraredFilmFilterBaseCPU>({60, 60, 4});
    const auto colour =
        dataFor<infraredfilm::QBYPreprocessData, InfraredFilmFilterBaseCPU>({60, 60, 5});
    // Compares the span from black to white: a smaller span is a flatter table.
    EXPECT_LT(colour->tone(2047) - colour->tone(0), mono->tone(2047) - mono->tone(0));
    const auto plain =
        dataFor<infraredfilm::QBYPreprocessData, InfraredFilmFilterBaseCPU>({0, 0, 1});
    for (int v = 0; v < 2048; ++v) {
        ASSERT_EQ(plain->tone(v), v);
    }
}

}  // namespace
}  // namespace pluginfilter
}  // namespace lumo
