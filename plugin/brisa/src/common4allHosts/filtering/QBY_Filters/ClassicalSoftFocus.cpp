/*
 * Computes the soft-focus and diffusion looks on integer tones. createData turns a parameter key
 * into three lookup curves; mapRows then sends a pixel through the brightness curve, mixes it with
 * a blurred copy and some grain, passes the glow through the protection curve, blends both by
 * strength and applies the output curve. The graph class supplies the two blurs, and the per-pixel
 * stage picks one of them by method.
 */
#include "plugin/brisa/src/common4allHosts/filtering/QBY_Filters/ClassicalSoftFocus.h"

#include <algorithm>
#include <cstdlib>

#include "plugin/brisa/src/common4allHosts/filtering/QBY_Filters/EffectGraph.h"
#include "plugin/brisa/src/common4allHosts/filtering/QBY_Filters/PixelDraws.h"

namespace lumo {
namespace pluginfilter {

using String = FilterData::String;

namespace classicalsoftfocus {

namespace {

constexpr int32_t kLastSoftFocus = 2;
// Beyond this span a scale far from the image's (a wrong "originalWidth") would only wash the
// grain over the tables' ends; the spans stay far from overflowing the tones.
constexpr double kGrainLimit = 1 << 20;

// The division comes first and drops the remainder: a strength of 57 gives 20, 10 or 5 for q of 0,
// 1 or another value, not 22 for the first.
int32_t outputSlope(int32_t q, int32_t strength) {
    return q == 0 ? 4 * (strength / 10) : (q == 1 ? 2 * (strength / 10) : strength / 10);
}

}  // namespace

// Method 3 gives 2, while 4 and 5 both give 3. Method 0 gives -1, which callers have to cope with.
int32_t variantOf(int32_t method) {
    return method > 4 ? method - 2 : method - 1;
}

void QBYPreprocessData::mapRows(const ToneRows& rows, const int32_t* kernel) const {
    const int32_t strength = kernel[0];
    const int32_t v = variantOf(kernel[2]);
    // For method 0 this is -1 % 3, which is -1 in C++; it falls into the last branch of the
    // choices below, as 2 does.
    const int32_t q = v % 3;
    // An unset "originalWidth" (0) counts as the level's own width.
    const double scale = kernel[3] > 0 ? double(float(rows.levelSize.x) / float(kernel[3])) : 1.0;
    const int32_t a0 = q == 0 ? 150 : (q == 1 ? 250 : 120);
    // The diffusion in percent scales the look's grain: 50 leaves a0 as it is, 100 doubles it, and
    // 0 falls to the minimum of 6.
    const int32_t g = std::max(6, kernel[1] * a0 / 50);
    const double span = std::min(g * scale, kGrainLimit);
    // At least 2, so the remainders below cannot divide by zero however small the level is.
    const int32_t m = span >= 2.0 ? int32_t(span) : 2;
    const double half = std::min(scale * (g / 2), kGrainLimit);
    // Shifts the sum of two draws to lie around zero. With g at 150 and a scale of 1, m is 150 and
    // the offset -150, so non-negative draws give n from -150 to 148.
    const int32_t offset = half >= 2.0 ? -2 * int32_t(half) : -4;
    const int32_t b = (2 * strength) / 3;
    // The weights a and b add up to 80, the divisor of the blend, so equal tones pass through
    // unchanged. Strength 50 gives 47 and 33, strength 100 gives 14 and 66.
    const int32_t a = 80 - b;
    const bool diffusion = v > kLastSoftFocus;
    // The indices follow the addToneSource calls in the constructor: 1 is the wide blur, 2 the
    // narrow one.
    const int32_t* blurred = rows.source(diffusion ? 2 : 1);
    for (int i = 0; i < rows.count; ++i) {
        int32_t* p = rows.rgb + 3 * i;
        const int32_t* bl = blurred + 3 * i;
        // Draws depend on the pixel's position, not on a running sequence, so the grain does not
        // change with the way rows are grouped. One n serves the three channels.
        PixelDraws draws(rows.position.x + i, rows.position.y);
        const int32_t r1 = draws.next();
        const int32_t r2 = draws.next();
        const int32_t n = r1 % m + r2 % m + offset;
        for (int c = 0; c < 3; ++c) {
            const int32_t pc = brightness(p[c]);
            const int32_t bc = bl[c];
            int32_t w;
            if (diffusion) {
                // The division keeps the product near half scale: pc and bc of 1024 give 512
                // before the grain, which is halved here too.
                w = (bc + protection((pc * (pc + 2 * bc)) / 6144 + n / 2)) / 2;
            } else {
                // Averages a mix weighted toward the blur with the brighter of the two: pc 300 and
                // bc 600 give (500 + 600) / 2 = 550 before the grain.
                w = protection((((pc + 2 * bc) / 3) + std::max(pc, bc)) / 2 + n);
            }
            p[c] = output((pc * a + w * b) / 80);
        }
    }
}

}  // namespace classicalsoftfocus

ClassicalSoftFocusFilterBaseCPU::ClassicalSoftFocusFilterBaseCPU(bool cacheTiles)
    : ColourEffectFilterCPU(cacheTiles) {
    addToneSource("blurredImage");
    addToneSource("blurredImage15");
    const ParameterSpec table[] = {
        {"strength", 0.5f, 0.0f, 1.0f},        {"diffuse", 0.0f, 0.0f, 1.0f},
        {"brightness", 0.0f, -1.0f, 1.0f},     {"method", 1.0f, 0.0f, 7.0f, true},
        {"protect_shadows", 0.0f, 0.0f, 1.0f}, {"protect_hilights", 0.0f, 0.0f, 1.0f}};
    addEffectParameters(table);
    // createData reads these by position, so their order must match its key indices; likewise the
    // kernel parameters below and the indices in mapRows.
    setKeyParameters({String("strength"), String("diffuse"), String("brightness"), String("method"),
                      String("protect_shadows"), String("protect_hilights")});
    setKernelParameters({String("strength"),
                         String("diffuse"),
                         {String("method"), 1.0f},
                         {String("originalWidth"), 1.0f}});
}

ColourEffectData* ClassicalSoftFocusFilterBaseCPU::createData(
    const std::vector<int32_t>& key) const {
    const int32_t st = key[0];
    const int32_t br = key[2];
    const int32_t q = classicalsoftfocus::variantOf(key[3]) % 3;
    const int32_t ps = key[4];
    const int32_t ph = key[5];
    auto* data = new classicalsoftfocus::QBYPreprocessData();
    // Protection flattens the ramp and lifts it: with shadows at 100 and highlights at 0 the slope
    // falls from 100 to 67 and the offset rises from -180 to 620.
    data->protection.setRamp(0, 100 - ps / 3 - ph / 3);
    data->protection.add(8 * ps - 180);
    // Reads the curve back at 1024, so it has to follow the ramp and the shift; the arc gets half
    // of the gap left there.
    data->protection.addArc((1024 - data->protection(1024)) / 2);
    data->protection.clamp();
    // The output curve is a line through black whose slope rises with the strength, softened
    // over four times its rise in percent.
    const int32_t mm = classicalsoftfocus::outputSlope(q, st);
    data->output.setRamp(0, mm + 100);
    data->output.clamp();
    // Follows the clamp so that the corner the clamp makes is softened too. For q of 0 and
    // strength 50, mm is 20, the slope 120 and the smoothing 80.
    data->output.smooth(4 * std::abs(mm));
    // Brightness 100 gives a gamma argument of 50, 0 gives 100 and -100 gives 150.
    data->brightness.applyGamma(100 - br / 2);
    data->brightness.clamp();
    return data;
}

// The stage names must equal the tone sources declared by the base stage, and the widths are
// fractions of the reference diagonal.
ClassicalSoftFocusFilterCPU::ClassicalSoftFocusFilterCPU(bool cacheTiles)
    : BlurStagesFilterCPU(new ClassicalSoftFocusFilterBaseCPU(cacheTiles),
                          {{"blurredImage", 30.0f / kReferenceDiagonal},
                           {"blurredImage15", 15.0f / kReferenceDiagonal}},
                          {"originalWidth", "originalHeight", "diffuse", "strength", "brightness",
                           "method", "protect_shadows", "protect_hilights"}) {}

}  // namespace pluginfilter
}  // namespace lumo
