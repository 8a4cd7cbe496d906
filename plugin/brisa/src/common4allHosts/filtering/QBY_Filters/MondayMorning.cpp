/*
 * Multiplies the toned image by its blurred copy, tints and desaturates the product, brightens it
 * and adds grain. The protections go into a tone curve built by createData, while the other
 * settings arrive in mapRows as integers. The grain is computed from pixel position and image
 * scale instead of a running generator, so it does not depend on the order in which rows are
 * processed.
 */
#include "plugin/brisa/src/common4allHosts/filtering/QBY_Filters/MondayMorning.h"

#include <algorithm>

#include "plugin/brisa/src/common4allHosts/filtering/QBY_Filters/ToneProtection.h"

#include "plugin/brisa/src/common4allHosts/filtering/QBY_Filters/Midnight.h"
#include "plugin/brisa/src/common4allHosts/filtering/QBY_Filters/PositionNoise.h"

namespace lumo {
namespace pluginfilter {

namespace mondaymorning {

namespace {

// The colour sets' offsets, in hundredths of an 8-bit level, added to 80 % of the product.
constexpr int32_t kOffsets[5][3] = {
    {0, 0, 0}, {0, 2500, 5100}, {2200, 4400, 600}, {2800, 3200, 1000}, {4400, 400, 2600}};

// Beyond this a scale far from the image's (a wrong "originalWidth") would overflow the grain.
constexpr double kGrainLimit = 1 << 20;

}  // namespace

// For c = 20 the range is 56 and the offset -48, so the grain spans -48 to 62. Values of c below
// -3 get the range 16, because the formula would reach 0 at -8 and grainAt divides by the range.
Grain grainOf(double scale, int32_t g) {
    const int32_t c = static_cast<int32_t>(std::clamp(scale * g, -kGrainLimit, kGrainLimit));
    return Grain{c < -3 ? 16 : 8 * (c / 4) + 16, -16 * std::max(c / 8 + 1, 2)};
}

// Two steps of a linear congruential generator, seeded by the position, each give 15 bits. Adding
// two draws makes middle values more frequent than extreme ones. The state is unsigned so that its
// overflow wraps.
int32_t grainAt(int32_t x, int32_t y, const Grain& grain) {
    uint32_t state = positionHash(x, y);
    state = state * 214013u + 2531011u;
    const int32_t d1 = int32_t((state >> 16) & 32767u);
    state = state * 214013u + 2531011u;
    const int32_t d2 = int32_t((state >> 16) & 32767u);
    return d1 % grain.range + d2 % grain.range + grain.offset;
}

void QBYPreprocessData::mapRows(const ToneRows& rows, const int32_t* kernel) const {
    const int32_t s = kernel[0];
    const int32_t bt = kernel[1] + 60;
    const int32_t k = kernel[3];
    // "originalWidth" 0 (not set) counts as the level's own width.
    const double scale = kernel[4] > 0 ? double(float(rows.levelSize.x) / float(kernel[4])) : 1.0;
    // A level 1000 wide of a 4000 wide original has scale 0.25, so a grain of 20 acts as 5 and
    // weakens with the reduced size.
    const Grain grain = grainOf(scale, kernel[2]);
    const int32_t l2 = 120 - s;
    const int32_t* blurred = rows.source(1);
    for (int i = 0; i < rows.count; ++i) {
        int32_t* p = rows.rgb + 3 * i;
        const int32_t* q = blurred + 3 * i;
        int32_t m[3];
        for (int c = 0; c < 3; ++c) {
            // The shift by 3 brings tone values to 8-bit levels, the unit of the product: 128
            // times 128 gives 64.
            m[c] = (tone.at(p[c]) >> 3) * (tone.at(q[c]) >> 3) / 255;
        }
        const int32_t l = (2 * m[0] + m[1] + m[2]) >> 2;
        const int32_t n = grainAt(rows.position.x + i, rows.position.y, grain);
        for (int c = 0; c < 3; ++c) {
            const int32_t tinted = k == 0 ? m[c] : (80 * m[c] + kOffsets[k][c]) / 100;
            // The weights s and l2 sum to 120, so full saturation still keeps 20 parts of
            // luminance. For a grey of 64 in set 0 with saturation 20 and brightness 30, the blend
            // stays 64 and 90 / 45 doubles it to 128.
            int32_t v = ((tinted * s + l * l2) / 120) * bt / 45;
            if (k != 0) {
                v = std::clamp(v, 0, 255);
            }
            // Back to eighths of a level. The grain is added after the limit above, so the result
            // can lie outside 0 to 2040.
            p[c] = n + 8 * v;
        }
    }
}

}  // namespace mondaymorning

MondayMorningFilterBaseCPU::MondayMorningFilterBaseCPU(bool cacheTiles)
    : ColourEffectFilterCPU(cacheTiles) {
    addToneSource("blurredImage");
    const ParameterSpec table[] = {
        {"saturation", 0.2f, 0.0f, 1.0f},      {"brightness_monday", 0.3f, 0.0f, 1.0f},
        {"grain", 0.2f, 0.0f, 1.0f},           {"colorstyle", 0.0f, 0.0f, 4.0f, true},
        {"protect_shadows", 0.0f, 0.0f, 1.0f}, {"protect_hilights", 0.0f, 0.0f, 1.0f}};
    addEffectParameters(table);
    setKeyParameters(
        {FilterData::String("protect_shadows"), FilterData::String("protect_hilights")});
    // The positions are the kernel indices read by mapRows. The width is passed with factor 1
    // because it is a pixel count, not a fraction to be turned into hundredths.
    setKernelParameters({FilterData::String("saturation"), FilterData::String("brightness_monday"),
                         FilterData::String("grain"), FilterData::String("colorstyle"),
                         KernelParameter(FilterData::String("originalWidth"), 1.0f)});
}

ColourEffectData* MondayMorningFilterBaseCPU::createData(const std::vector<int32_t>& key) const {
    const int32_t sh = key[0];
    const int32_t hi = key[1];
    auto* data = new mondaymorning::QBYPreprocessData();
    // Shadow protection 40 and highlight protection 20 pass 85 and 200; here highlights weigh as
    // much as shadows in the first value.
    setProtectionCurve(data->tone, 100 - sh / 4 - hi / 4, 5 * sh);
    return data;
}

MondayMorningFilterCPU::MondayMorningFilterCPU(bool cacheTiles)
    : BlurredEffectFilterCPU(new MondayMorningFilterBaseCPU(cacheTiles),
                             {"originalWidth", "originalHeight", "saturation", "brightness_monday",
                              "grain", "colorstyle", "protect_shadows", "protect_hilights"}) {
    addBlurSlider(0.3f, &midnightBlurRadius);
}

lumo::filtering::SharedFilter MondayMorningFilter::create(bool cacheTiles) {
    return lumo::filtering::Filter::makeSharedFilter(new MondayMorningFilter(cacheTiles));
}

}  // namespace pluginfilter
}  // namespace lumo
