/*
 * Tests the two pre-passes and the transfer that uses their kind of input. The noise pass is
 * checked against its shared table, and the border pass and the transfer against integer formulas
 * written out again here. The formulas repeat the order of divisions and truncations, since a
 * change there shifts results by a level. The last test renders each of the three filters over
 * different tilings and thread counts.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <numeric>
#include <thread>

#include "plugin/brisa/src/common4allHosts/filtering/QBY_Filters/PolaroidTransfer.h"
#include "plugin/brisa/src/common4allHosts/filtering/QBY_Filters/Polaroid_Pre1.h"
#include "plugin/brisa/src/common4allHosts/filtering/QBY_Filters/Polaroid_Pre2.h"
#include "plugin/brisa/src/common4allHosts/filtering/QBY_Filters/tests/AnalogEffectTesting.h"

namespace lumo {
namespace pluginfilter {
namespace {

using namespace analogtest;

// The paper noise is one fixed table: the same values on every run and from every thread, and
// nobody else's random numbers are touched.
TEST(PolaroidPre1, NoiseTableIsFixedAndSharedAcrossThreads) {
    // The first number after the seed is noted and the seed set again. If building the table drew
    // from std::rand, the check after the threads have joined would see a later number.
    std::srand(1234);
    const int expectedNext = std::rand();
    std::srand(1234);
    std::vector<const polaroidpre1::NoiseTable*> seen(8);
    std::vector<std::thread> threads;
    for (size_t i = 0; i < seen.size(); ++i) {
        // Each thread writes only its own element and the vector keeps its size, so no lock is
        // needed. The index is captured by value because the loop goes on changing it.
        threads.emplace_back([&seen, i] { seen[i] = &polaroidpre1::noiseTable(); });
    }
    for (std::thread& t : threads) {
        t.join();
    }
    const polaroidpre1::NoiseTable& table = polaroidpre1::noiseTable();
    for (const auto* t : seen) {
        EXPECT_EQ(t, &table);
    }
    EXPECT_EQ(std::rand(), expectedNext);
    // The first six values, the sum and the extremes pin the table down without listing its 16384
    // entries.
    EXPECT_EQ((std::vector<int>(table.begin(), table.begin() + 6)),
              (std::vector<int>{-105, -11, 0, -135, 60, 51}));
    EXPECT_EQ(std::accumulate(table.begin(), table.end(), 0), -17684);
    EXPECT_EQ(*std::min_element(table.begin(), table.end()), -289);
    EXPECT_EQ(*std::max_element(table.begin(), table.end()), 277);
}

// The noise of each pixel comes from its position alone, down to rows far past where the index
// leaves the signed range, scaled with the level against "originalWidth" (0: the level's own).
TEST(PolaroidPre1, NoiseDependsOnThePositionAndScale) {
    const polaroidpre1::NoiseTable& t = polaroidpre1::noiseTable();
    const Flat<PfRGB8> photo = kit::randomFlat<PfRGB8>(5, 300, 1);
    for (float originalWidth : {0.0f, 5.0f, 20.0f}) {
        const SharedFilter f = Polaroid_Pre1::create(true);
        set(f, "originalWidth", originalWidth);
        const Flat<PfRGB8> out = render<PfRGB8>(f, {photo}, 16, false);
        // A width of 20 against the level's 5 gives 0.25. The division is done in float before
        // widening, which can matter for the truncation below.
        const double scale = originalWidth > 0 ? double(5.0f / originalWidth) : 1.0;
        for (int y = 0; y < photo.height; ++y) {
            for (int x = 0; x < photo.width; ++x) {
                // The product passes the signed 32-bit limit from row 101 on. Unsigned arithmetic
                // wraps at 2^32, a multiple of 16384, so the remainder is still that of the true
                // product. The step of 3 gives neighbouring pixels in a row separate table
                // entries.
                const uint32_t b =
                    (3u * uint32_t(x) + 214013u * uint32_t(y) * uint32_t(y)) % 16384u;
                // The remainder keeps the sign of the entry. At position 0,0 the entries are -11,
                // 0 and -135, so n is -446.
                const int n = t[(b + 1) % 16384] % 200 + t[(b + 2) % 16384] % 200 +
                              t[(b + 3) % 16384] % 200 - 300;
                // Truncation is towards zero: -446 at scale 0.25 is -111.5, becomes -111 and gives
                // 913.
                const int c = int(std::trunc(n * scale)) + 1024;
                for (int k = 0; k < 3; ++k) {
                    ASSERT_EQ(out.at(x, y, k), tone::to8(c)) << x << "," << y;
                }
            }
        }
    }
}

// The border map: the wavy distance to the border in red and blue, green passed through for
// every 8-bit value.
TEST(PolaroidPre2, MapsTheDistanceToTheBorderAndPassesGreen) {
    // Red and green each run through all 256 values once, in opposite directions; blue wraps
    // modulo 256.
    Flat<PfRGB8> photo(16, 16);
    for (int i = 0; i < 256; ++i) {
        photo.at(i % 16, i / 16, 0) = uint8_t(255 - i);
        photo.at(i % 16, i / 16, 1) = uint8_t(i);
        photo.at(i % 16, i / 16, 2) = uint8_t(i * 7);
    }
    for (float border : {0.0f, 0.5f, 1.0f}) {
        SCOPED_TRACE(border);
        const SharedFilter f = Polaroid_Pre2::create(true);
        set(f, "border", border);
        const Flat<PfRGB8> out = render<PfRGB8>(f, {photo});
        const int bc = int(border * 100.0f);
        for (int y = 0; y < 16; ++y) {
            for (int x = 0; x < 16; ++x) {
                // The integer division gives an offset of 5, 2 or 0 for the three borders; -50 /
                // 60 truncates to 0. The distance is 0 in the first row and column but 1 in the
                // last ones.
                const int dist = (350 - 4 * bc) / 60 + std::min({x, y, 16 - x, 16 - y});
                // Each pixel of distance adds 45, 25 or 5 for the three borders. At the corner
                // with border 0.5, l is 50 and the sine term 84, so c0 is 234 plus the green part.
                const double l = dist * (450 - 4 * bc) / 10.0;
                const int tl = int(l);
                const int r = tone::from8(photo.at(x, y, 0));
                const int g = tone::from8(photo.at(x, y, 1));
                const int c0 = std::min(
                    tl + 700 - 12 * bc + int(100.0 * std::sin(tl / 50.0)) + std::abs(1024 - g),
                    2048);
                // Blue adds the untruncated distance before converting to int and has no sine
                // term, whereas red starts from the truncated one.
                const int c2 = std::min(int(std::abs(1024 - r) + l) + 550 - 12 * bc, 2048);
                EXPECT_EQ(out.at(x, y, 0), tone::to8(c0)) << x << "," << y;
                EXPECT_EQ(out.at(x, y, 1), photo.at(x, y, 1)) << x << "," << y;
                EXPECT_EQ(out.at(x, y, 2), tone::to8(c2)) << x << "," << y;
            }
        }
    }
}

// The settings of one run, as fractions from 0 to 1. The test turns them into integer percents,
// and protection sets both the shadow and the highlight parameter.
struct TransferCase {
    float texture;
    float outerColor;
    float saturation;
    float smear;
    float tearOff;
    float protection;
};

// The transfer of each pixel from the image, the texture and its neighbour two columns left
// and one row up (held at the level's first column and row), the border map and the blurred
// image, over the range of every parameter.
TEST(PolaroidTransferFilter, TransfersEveryPixelFromItsFourSources) {
    const std::vector<Rgb> image = {{0, 0, 0},      {255, 255, 255}, {200, 40, 90},
                                    {12, 180, 250}, {128, 128, 127}, {90, 60, 30}};
    const std::vector<Rgb> texture = {{128, 128, 128}, {140, 140, 140}, {100, 100, 100},
                                      {255, 255, 255}, {0, 0, 0},       {128, 128, 128}};
    const std::vector<Rgb> border = {{0, 0, 0},       {255, 255, 255}, {130, 20, 140},
                                     {132, 250, 120}, {200, 31, 255},  {129, 128, 200}};
    const std::vector<Rgb> blurred = {{40, 40, 40},   {255, 255, 255}, {10, 10, 10},
                                      {250, 200, 90}, {128, 0, 255},   {90, 60, 30}};
    const TransferCase cases[] = {{0.34f, 0.0f, 0.7f, 0.69f, 0.0f, 0.0f},
                                  {1.0f, 1.0f, 1.0f, 1.0f, 1.0f, 1.0f},
                                  {0.0f, 0.5f, 0.0f, 0.0f, 0.3f, 0.4f}};
    for (const TransferCase& tc : cases) {
        SCOPED_TRACE(::testing::Message() << "texture " << tc.texture << " tear " << tc.tearOff);
        const int p = int(tc.protection * 100.0f);
        const auto data =
            dataFor<polaroidtransfer::QBYPreprocessData, PolaroidTransferFilterBaseCPU>({p, p});
        const int tex = int(tc.texture * 100.0f);
        const int oc = int(tc.outerColor * 100.0f);
        const int k = int(tc.saturation * 100.0f) + 20;
        const int sm = int(tc.smear * 100.0f);
        const int tearOff = 10 * int(tc.tearOff * 100.0f);
        int x = 0;
        std::vector<Rgb> textures;
        expectPixels(
            [&] {
                // The reference counts pixels and remembers the texture, so both must start afresh
                // with each filter made.
                x = 0;
                textures.clear();
                const SharedFilter f = lumo::filtering::Filter::makeSharedFilter(
                    new PolaroidTransferFilterBaseCPU(true));
                set(f, "texture", tc.texture);
                set(f, "outerColor", tc.outerColor);
                set(f, "saturation", tc.saturation);
                set(f, "smear", tc.smear);
                set(f, "tearOff", tc.tearOff);
                set(f, "protect_shadows", tc.protection);
                set(f, "protect_hilights", tc.protection);
                return f;
            },
            {image, texture, border, blurred},
            [&](const std::vector<Rgb>& in) {
                textures.push_back(in[1]);
                // Pixels are expected from left to right: the first three compare with pixel 0,
                // the fourth with pixel 1.
                const Rgb& before = textures[size_t(std::max(x++ - 2, 0))];
                const Rgb& pb = in[2];
                const Rgb& bl = in[3];
                const int u = tearOff - pb[1];
                // The tear darkens a narrow band around u = 0. There a is 0 and bv 750, so tear is
                // -750; at u = 100 it is -50, and from u = 108 on a exceeds bv and it is 0.
                // Capping bv at 2047, one below the cap of a, keeps it 0 for large u. Below u =
                // -250 bv is negative and the result is 0 too.
                const int a = std::clamp(10 * u, 0, 2048);
                const int bv = std::min(3 * u + 750, 2047);
                const int tear = bv >= a ? a - bv : 0;
                // The mask rises from 0 at 1024 to 100 at 1058, so the change from surround to
                // picture is steep.
                const int mask = std::clamp(3 * pb[0] - 3072, 0, 100);
                const int w = 2047 - 3 * std::min(std::max(0, 10 * pb[2] - 10240), 2048);
                int pr[3];
                for (int c = 0; c < 3; ++c) {
                    pr[c] = data->protection(in[0][c]);
                }
                const int avg = (pr[0] + pr[1]) >> 1;
                // The negative divisor makes this minus the red-green mean, taken from the sharp
                // image at smear 100 and from the blurred one at 0.
                const int mix = ((pr[0] + pr[1]) * sm + (bl[0] + bl[1]) * (100 - sm)) / -200;
                int col[3];
                int e[3];
                for (int c = 0; c < 3; ++c) {
                    // With smear 0, mix + bl[c] is the blurred channel's distance from the blurred
                    // red-green mean, so the blurred image adds colour. The factor k runs from 20
                    // to 120, so it stays below 1 after the division by 140.
                    col[c] = avg + ((pr[c] - avg + mix + bl[c]) * k) / 140;
                    e[c] = ((in[1][c] - before[c]) * tex) / 150;
                }
                // The mask blends picture and surround as percents. Outside it green is derived
                // from col[2] and blue from col[1], swapped on purpose of the formula and not to
                // be aligned. The relief is added after the blend, so the mask doesn't weaken it.
                return Rgb{
                    ((((col[0] + tear + a / 4) * mask * 19) / 20) +
                     ((col[0] * oc) / -200 + w) * (100 - mask)) /
                            100 +
                        e[0],
                    ((col[1] + tear + a / 3) * mask + ((col[2] * oc) / -200 + w) * (100 - mask)) /
                            100 +
                        e[1],
                    ((((col[2] + tear + a / 3) * mask * 16) / 20) +
                     ((col[1] * oc) / -200 + w) * (100 - mask)) /
                            100 +
                        e[2]};
            });
    }
}

// The pre-passes and the transfer render the same bits over every tiling, the paper texture
// included, so the preview matches the render.
TEST(PolaroidTransferFilter, RendersTheSameOverTilingsAndThreads) {
    // Each pass is checked on its own, so a failure points to the stage that depends on the
    // tiling.
    expectSameOverTilings([] { return Polaroid_Pre1::create(true); });
    expectSameOverTilings([] {
        const SharedFilter f = Polaroid_Pre2::create(true);
        set(f, "border", 0.3f);
        return f;
    });
    expectSameOverTilings([] { return PolaroidTransferFilter::create(true); });
}

}  // namespace
}  // namespace pluginfilter
}  // namespace lumo
