/*
 * Lays a band of reflected light over an image in one of three methods: gold, soft gold or silver.
 * createData builds the lookup tables that the chosen method needs, and mapRows projects each
 * pixel onto the band's direction and uses them to tint or relight it. Gold and soft gold also
 * read a blurred copy of the image, supplied by the blur stage that the outer filter sets up. The
 * key and kernel lists in the constructor fix the indices that createData and mapRows read, so
 * they must change together.
 */
#include "plugin/brisa/src/common4allHosts/filtering/QBY_Filters/ReflectorEffects.h"

#include <algorithm>
#include <cmath>

#include "plugin/brisa/src/common4allHosts/filtering/QBY_Filters/EffectGraph.h"
#include "plugin/brisa/src/common4allHosts/filtering/QBY_Filters/Gradient.h"
#include "plugin/brisa/src/common4allHosts/filtering/QBY_Filters/PixelDraws.h"

namespace lumo {
namespace pluginfilter {

using String = FilterData::String;

namespace reflectoreffects {

namespace {

constexpr int32_t kGold = 0;
constexpr int32_t kSoftGold = 1;
constexpr int32_t kSilver = 2;
// Beyond this the band's offset, from a wrong "originalWidth", only saturates the band.
constexpr double kOffsetLimit = 1e7;

// Where the band is lit: the weight out of 2048 of the light at `band`.
int32_t bandWeight(int64_t band, int32_t brightness) {
    // At brightness 50 a full band of 2048 gives 1024, an even mix. For a brightness of 0 to 100
    // the weight stays within 0 to 2048, so the remainder kept from the original is never
    // negative.
    return int32_t(std::clamp<int64_t>(band, 0, 2048)) * brightness / 100;
}

}  // namespace

// Works in place on one run of pixels. Coordinates are those of the whole level, taken from
// rows.position, so the band continues across separately processed runs.
void QBYPreprocessData::mapRows(const ToneRows& rows, const int32_t* kernel) const {
    const int32_t position = kernel[1];
    const int32_t falloff = kernel[2];
    const int32_t brightness = kernel[3];
    const int32_t method = kernel[4];
    const BandDirection direction = BandDirection::of(kernel[0]);
    const int64_t hw = (rows.levelSize.x - 1) / 2;
    const int64_t hh = (rows.levelSize.y - 1) / 2;
    // Images of two pixels or less on both sides have no half sum: count it as 1.
    const int64_t halfSum = std::max<int64_t>(hw + hh, 1);
    const int64_t y = rows.position.y;
    const int64_t rowProjection = (y - hh) * direction.sine;
    const int32_t* blurred = rows.source(1);
    // Silver has its own path: it colours through the gradient and tint tables and does not use
    // the blurred image.
    if (method == kSilver) {
        for (int i = 0; i < rows.count; ++i) {
            int32_t* p = rows.rgb + 3 * i;
            const int64_t x = rows.position.x + i;
            const int64_t proj = (x - hw) * direction.cosine + rowProjection;
            // The draw starts afresh from the pixel's coordinates, with no state carried along the
            // row, so it does not depend on where the run begins.
            const int32_t r = PixelDraws(int32_t(x), int32_t(y)).next();
            // Dividing by the half sum makes the index depend on the pixel's relative place, not
            // on the level's size. The draw shifts it by at most five steps, which breaks up
            // visible edges in the gradient.
            const int32_t index =
                int32_t(std::clamp<int64_t>(proj / halfSum + r % 6 + 1021, 0, 2047));
            const int32_t g = gradientTable.at(index);
            const int32_t m = midtoneTable.at((p[0] + p[1] + p[2]) / 3);
            for (int c = 0; c < 3; ++c) {
                p[c] = std::max(tinted(p[c], tintTables[c](g), m, brightness), 0);
            }
        }
        return;
    }
    const int64_t widened = falloff + 10;
    // Sets how fast the light changes across the band: falloff 100 divides by the full half sum,
    // falloff 0 by an eleventh of it, which makes the transition eleven times steeper. The floor
    // of 1 protects tiny levels from a division by zero.
    const int64_t divisor = std::max<int64_t>(halfSum * widened / 110, 1);
    // An unset "originalWidth" (0) counts as the level's own width.
    const double scale = kernel[5] > 0 ? double(float(rows.levelSize.x) / float(kernel[5])) : 1.0;
    // Dividing by the scale brings the half sum back to the original's size, so the band keeps its
    // place on reduced levels: a half sum of 500 at scale 0.5 counts as 1000. Position 50 gives no
    // shift, and the clamp comes before the conversion to an integer, which could not hold an
    // extreme value.
    const double shift = std::clamp(double(halfSum) * ((position - 50) / scale) / double(widened),
                                    -kOffsetLimit, kOffsetLimit);
    const int64_t offset = int64_t(shift) + 1022;
    // The highest gain in percent, 100 at brightness 0 and 800 at 100. It must not fall below 100,
    // the lower bound of the clamp that uses it.
    const int32_t cap = 7 * brightness + 100;
    for (int i = 0; i < rows.count; ++i) {
        int32_t* p = rows.rgb + 3 * i;
        const int64_t x = rows.position.x + i;
        const int64_t proj = (x - hw) * direction.cosine + rowProjection;
        const int32_t r = PixelDraws(int32_t(x), int32_t(y)).next();
        const int32_t bb = blurred[3 * i + 2];
        const int32_t luma = (p[0] + p[2] + 2 * p[1]) / 4;
        // Luma nearly cancels out, leaving a gain that grows as the blurred third channel gets
        // darker. In gold, luma 1000 gives 139 over a blurred 1000 and 278 over 500.
        const int32_t ratio = std::clamp(
            luma * 1400 / (bb + (method == kSoftGold ? 4 : 1)) * 100 / (luma + 4), 100, cap);
        const int32_t a = lumaTable(luma);
        int32_t t[3];
        if (method == kSoftGold) {
            // Blends from the full gain at a = 0 to a neutral 100 percent at a = 2048.
            const int32_t mix = (a * 100 + (2048 - a) * ratio) / 2048;
            const int32_t lit[3] = {p[0] * mix / 100 + cap / 9, p[1] * mix / 110 + cap / 8,
                                    p[2] * mix / 120 + cap / 6};
            for (int c = 0; c < 3; ++c) {
                t[c] = contrastTable(std::clamp(lit[c], -1000, 3000));
            }
        } else {
            // Half the soft gold scale, so neutral is 50 here. With a = 0 and a ratio of 300, mix
            // is 150: red is multiplied by 200 percent and green by 166, while blue keeps its
            // value, which gives the warm tone.
            const int32_t mix = (a * 100 + (2048 - a) * ratio) / 4096;
            const int32_t lit[3] = {(mix + 50) * p[0] / 100 + cap / 7,
                                    ((2 * mix - 100) / 3 + 100) * p[1] / 100 + cap / 11, p[2]};
            for (int c = 0; c < 3; ++c) {
                t[c] = boostTables[c](std::min(lit[c], 2047));
            }
        }
        // At position 50 the centre of the image gets a band value of 1022 to 1025, about half
        // light; the low two bits of the draw add the small variation.
        const int32_t weight = bandWeight((r & 3) + offset + proj / divisor, brightness);
        const int32_t keep = 2048 - weight;
        for (int c = 0; c < 3; ++c) {
            p[c] = std::max((p[c] * keep + t[c] * weight) / 2048, 0);
        }
    }
}

}  // namespace reflectoreffects

ReflectorEffectsFilterBaseCPU::ReflectorEffectsFilterBaseCPU(bool cacheTiles)
    : ColourEffectFilterCPU(cacheTiles) {
    addToneSource("blurredImage");
    const ParameterSpec table[] = {{"brightness", 0.5f, 0.0f, 1.0f},
                                   {"falloff", 0.5f, 0.0f, 1.0f},
                                   {"position", 0.5f, 0.0f, 1.0f},
                                   {"rotation", 0.0f, 0.0f, 3.6f},
                                   {"effect", 0.0f, 0.0f, 2.0f, true}};
    addEffectParameters(table);
    // Brightness and rotation are left out because no table depends on them; mapRows reads them
    // from the kernel.
    setKeyParameters({String("position"), String("falloff"), String("effect")});
    setKernelParameters({String("rotation"),
                         String("position"),
                         String("falloff"),
                         String("brightness"),
                         {String("effect"), 1.0f},
                         {String("originalWidth"), 1.0f}});
}

// Fills only the tables that the chosen method reads. For gold and soft gold, position and falloff
// do not enter the tables at all, as mapRows applies them itself.
ColourEffectData* ReflectorEffectsFilterBaseCPU::createData(const std::vector<int32_t>& key) const {
    const int32_t p = key[0];
    const int32_t f = key[1];
    const int32_t e = key[2];
    auto* data = new reflectoreffects::QBYPreprocessData();
    if (e == reflectoreffects::kSilver) {
        // The added 5 keeps the divisor above zero at falloff 0. Position 50 and falloff 50 give
        // 1047 and 181.
        data->gradientTable.setRamp(2047 - 20 * p, 10000 / (f + 5));
        data->gradientTable.clamp();
        data->gradientTable.smooth(30);
        buildMidToneWeight(data->midtoneTable);
        buildSteps(data->tintTables, {210, 210, 240}, {420, 450, 480});
        return data;
    }
    data->lumaTable.setRamp(256, 100);
    data->lumaTable.clamp();
    data->lumaTable.smooth(120);
    if (e == reflectoreffects::kGold) {
        const int32_t heights[3] = {400, 200, 0};
        for (int c = 0; c < 3; ++c) {
            data->boostTables[c].addArc(heights[c]);
        }
    } else {
        data->contrastTable.addSplitArc(300, 1024);
        data->contrastTable.clamp();
    }
    return data;
}

// The stage's name must match the tone source added by the base filter, or the blurred image would
// not reach it.
ReflectorEffectsFilterCPU::ReflectorEffectsFilterCPU(bool cacheTiles)
    : BlurStagesFilterCPU(new ReflectorEffectsFilterBaseCPU(cacheTiles),
                          {{"blurredImage", 20.0f / kReferenceDiagonal}},
                          {"brightness", "falloff", "position", "rotation", "effect",
                           "originalWidth", "originalHeight"}) {}

}  // namespace pluginfilter
}  // namespace lumo
