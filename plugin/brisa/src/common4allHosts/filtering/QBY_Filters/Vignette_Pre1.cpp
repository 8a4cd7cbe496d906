/*
 * Computes the grey masks that the two vignettes blend by. "size" and "transition" are turned into
 * a lookup ramp by buildRamp(), while shape and centre go to mapRows(), which measures each
 * pixel's distance with shapeDistance(), adds a brightness bias for the colour vignette and reads
 * the ramp. Both mask filters share this path and differ in their falloff constants, their
 * parameter ranges and the bias.
 */
#include "plugin/brisa/src/common4allHosts/filtering/QBY_Filters/Vignette_Pre1.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace lumo {
namespace pluginfilter {

using String = FilterData::String;
using lumo::math::Vec2i;

namespace vignettemask {

namespace {

constexpr int64_t kMillion = 1000000;
constexpr int32_t kStrongBiasShape = 3;

int64_t roundedNorm(int64_t ex, int64_t ey) {
    return int64_t(std::sqrt(double(ex * ex + ey * ey)) + 0.5);
}

}  // namespace

// Rounds down: half of a 100 pixel row is 99 / 2 = 49. The product is formed in 64 bits because a
// share of a million times a large size exceeds 32.
int64_t centreOf(int32_t share, int32_t size) {
    return int64_t(share) * (size - 1) / kMillion;
}

QBYPreprocessData* buildRamp(int32_t sizePercent, int32_t transitionPercent, const Falloff& falloff,
                             bool biased) {
    auto* data = new QBYPreprocessData();
    data->biased = biased;
    // The minimum and the offset together keep the divisor above 0 at transition 0: it is at least
    // 10 for the colour mask and 15 for the blur mask.
    const int32_t t = std::max(transitionPercent, falloff.minimumTransition);
    // A larger size starts the ramp nearer the centre. For the colour mask, size 46 and transition
    // 80 give a start of 2048 - 920 = 1128 and a slope of 20000 / 85 = 235 percent.
    data->lut.setRamp(2048 - 20 * sizePercent, falloff.numerator / (t + falloff.offset));
    data->lut.clamp();
    // Smoothing follows the clamp so that it also rounds the corners the clamp leaves at both ends
    // of the ramp.
    data->lut.smooth(falloff.smoothing);
    return data;
}

int64_t shapeDistance(int32_t shape, int64_t x, int64_t y, const Vec2i& level, int64_t cx,
                      int64_t cy) {
    // Sizes go up to a million pixels: the scaled distances need 64 bits.
    const int64_t last = level.x - 1;
    const int64_t lastRow = level.y - 1;
    // A level one pixel wide or high would otherwise divide by 0.
    const int64_t wm = std::max<int64_t>(last, 1);
    const int64_t hm = std::max<int64_t>(lastRow, 1);
    const int64_t avg = std::max<int64_t>((wm + hm) / 2, 1);
    const int64_t d = std::abs(cx - x);
    const int64_t dy = std::abs(cy - y) * 3000;
    switch (shape) {
        // The circle scales both axes by the mean side, the ellipse each axis by its own. On a
        // 1001 x 501 level with a centred vignette, the middle of the right side is at 500 * 3000
        // / 750 = 2000 for the circle and at 1500 for the ellipse.
        case 0:
            return roundedNorm(d * 3000 / avg, dy / avg);
        case 1:
            return roundedNorm(d * 3000 / wm, dy / hm);
        default: {
            const int64_t hw = last / 2;
            const int64_t hh = lastRow / 2;
            // Shapes 2 and 3 measure inwards from the nearest side of a frame that moves with the
            // centre. On a 1001 x 1001 level with cx = 500, x = 100 gives 2048 - 100 * 8000 / 1000
            // = 1248. Deep inside the value is negative; outside a shifted frame it exceeds 2048.
            const int64_t rx = 2048 - std::min(hw - cx + x, last - hw + cx - x) * 8000 / avg;
            const int64_t ry = 2048 - std::min(hh - cy + y, lastRow + cy - hh - y) * 8000 / avg;
            return std::max(rx, ry);
        }
    }
}

void QBYPreprocessData::mapRows(const ToneRows& rows, const int32_t* kernel) const {
    const int32_t shape = kernel[0];
    const int64_t cx = centreOf(kernel[1], rows.levelSize.x);
    const int64_t cy = centreOf(kernel[2], rows.levelSize.y);
    // An unbiased mask is set up with three kernel values, so slot 3 may be read only when
    // `biased` is set.
    const int32_t adapt = biased ? kernel[3] : 0;
    const int shift = shape == kStrongBiasShape ? 4 : 8;
    const int64_t y = rows.position.y;
    for (int i = 0; i < rows.count; ++i) {
        int32_t* p = rows.rgb + 3 * i;
        // Green stands for brightness, and 224 is the neutral tone. A green of 1248 at 20 percent
        // adds 20480 >> 8 = 80, or 1280 for shape 3. It has to be read before the mask overwrites
        // the pixel.
        const int32_t bias = ((p[1] - 224) * adapt) >> shift;
        const int64_t value =
            shapeDistance(shape, rows.position.x + i, y, rows.levelSize, cx, cy) + bias;
        // Clamped while still 64 bits wide, so the narrowing cannot wrap.
        const int32_t out = lut.at(int32_t(std::clamp<int64_t>(value, -500, 2547)));
        p[0] = p[1] = p[2] = out;
    }
}

}  // namespace vignettemask

namespace {

constexpr vignettemask::Falloff kColourFalloff{20000, 5, 5, 30};
constexpr vignettemask::Falloff kBlurFalloff{20000, 15, 0, 60};
// Percent steps would be too coarse for a position: on a 6001 pixel row one percent is 60 pixels.
constexpr float kMillionths = 1000000.0f;

}  // namespace

Vignette_Pre1BaseCPU::Vignette_Pre1BaseCPU(bool cacheTiles) : ColourEffectFilterCPU(cacheTiles) {
    const ParameterSpec table[] = {
        {"shape", 1.0f, 0.0f, 3.0f, true},     {"adaptEdges", 0.2f, 0.0f, 1.0f},
        {"transition", 0.8f, 0.0f, 1.0f},      {"size", 0.46f, 0.0f, 1.0f},
        {"vignetteCenterX", 0.5f, 0.0f, 1.0f}, {"vignetteCenterY", 0.5f, 0.0f, 1.0f}};
    addEffectParameters(table);
    // buildRamp() needs only these two, in this order; shape, centre and bias act per pixel and
    // travel in the kernel.
    setKeyParameters({String("size"), String("transition")});
    setKernelParameters({{String("shape"), 1.0f},
                         {String("vignetteCenterX"), kMillionths},
                         {String("vignetteCenterY"), kMillionths},
                         String("adaptEdges")});
}

ColourEffectData* Vignette_Pre1BaseCPU::createData(const std::vector<int32_t>& key) const {
    return vignettemask::buildRamp(key[0], key[1], kColourFalloff, true);
}

Vignette_Pre1CPU::Vignette_Pre1CPU(bool cacheTiles)
    : SingleStageFilterCPU(
          new Vignette_Pre1BaseCPU(cacheTiles),
          {"shape", "adaptEdges", "transition", "size", "vignetteCenterX", "vignetteCenterY"}) {}

VignetteBlur_Pre1BaseCPU::VignetteBlur_Pre1BaseCPU(bool cacheTiles)
    : ColourEffectFilterCPU(cacheTiles) {
    const ParameterSpec table[] = {{"shape", 1.0f, 0.0f, 2.0f, true},
                                   {"transition", 0.8f, 0.0f, 1.0f},
                                   {"size", 0.6f, 0.0f, 1.0f},
                                   {"vignetteCenterX", 0.5f, 0.0f, 1.0f},
                                   {"vignetteCenterY", 0.5f, 0.0f, 1.0f}};
    addEffectParameters(table);
    setKeyParameters({String("size"), String("transition")});
    setKernelParameters({{String("shape"), 1.0f},
                         {String("vignetteCenterX"), kMillionths},
                         {String("vignetteCenterY"), kMillionths}});
}

// The defaults, size 60 and transition 80, give a ramp from 848 with a slope of 20000 / 95 = 210
// percent.
ColourEffectData* VignetteBlur_Pre1BaseCPU::createData(const std::vector<int32_t>& key) const {
    return vignettemask::buildRamp(key[0], key[1], kBlurFalloff, false);
}

VignetteBlur_Pre1CPU::VignetteBlur_Pre1CPU(bool cacheTiles)
    : SingleStageFilterCPU(new VignetteBlur_Pre1BaseCPU(cacheTiles),
                           {"shape", "transition", "size", "vignetteCenterX", "vignetteCenterY"}) {}

}  // namespace pluginfilter
}  // namespace lumo
