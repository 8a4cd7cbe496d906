/*
 * Blends a fog made from a blurred copy, or a flat grey, over an image with a weight that follows
 * a directional gradient. The tone curve and gradient are built per key, while rotation, opacity
 * and method act per row. Variation and dither come from draws constructed with each pixel's level
 * coordinates.
 */
#include "plugin/brisa/src/common4allHosts/filtering/QBY_Filters/GraduatedFog.h"

#include <algorithm>

#include "plugin/brisa/src/common4allHosts/filtering/QBY_Filters/PixelDraws.h"

namespace lumo {
namespace pluginfilter {

using String = FilterData::String;

namespace graduatedfog {

namespace {

// The variation grows with the level's scale against the full image, up to this.
constexpr double kScaleLimit = 100.0;

}  // namespace

void QBYPreprocessData::mapRows(const ToneRows& rows, const int32_t* kernel) const {
    const BandDirection direction = BandDirection::of(kernel[1]);
    const int32_t opacity = kernel[2];
    const int32_t method = kernel[3];
    const int32_t base = fog::baseLevel(method);
    // An unset "originalWidth" (0) gives the largest variation.
    const double u = kernel[0] > 0
                         ? std::min(double(float(rows.levelSize.x) / float(kernel[0])), kScaleLimit)
                         : kScaleLimit;
    // At u = 40 the span is 20 and the offset -20. The floors of 2 and -4 apply while u is below 4
    // and 8 respectively, so the remainder never divides by zero.
    const int32_t span = u * 50 / 100 >= 2 ? int32_t(u * 50 / 100) : 2;
    const int32_t offset = u * 25 / 100 >= 2 ? -2 * int32_t(u * 25 / 100) : -4;
    const int32_t* blurred = rows.source(fog::fogSource(method));
    for (int i = 0; i < rows.count; ++i) {
        int32_t* p = rows.rgb + 3 * i;
        const int64_t x = rows.position.x + i;
        PixelDraws draws(int32_t(x), rows.position.y);
        // The first two draws vary the fog and the third dithers the gradient; reordering them
        // changes the pattern.
        const int32_t r1 = draws.next();
        const int32_t r2 = draws.next();
        const int32_t r3 = draws.next();
        const int32_t n = r1 % span + r2 % span + offset;
        const int64_t g = std::clamp<int64_t>(
            gradientPosition(direction, x, rows.position.y, rows.levelSize) + r3 % 6, 0, 2048);
        // A gradient value of 1024 at opacity 80 gives a weight of 819 out of 2048.
        const int32_t a = gradient.at(int32_t(g)) * opacity / 100;
        for (int c = 0; c < 3; ++c) {
            // Flat grey ignores blur and variation but still passes through the tone curve.
            const int32_t f = method == fog::kFlatGrey ? 2000 : base + blurred[3 * i + c] / 2 + n;
            // Fog 1800 over a channel of 1000 at weight 819 gives 1319.
            p[c] = (tone(f) * a + p[c] * (2048 - a)) / 2048;
        }
    }
}

}  // namespace graduatedfog

GraduatedFogFilterBaseCPU::GraduatedFogFilterBaseCPU(bool cacheTiles)
    : ColourEffectFilterCPU(cacheTiles) {
    // The order matters: fogSource returns 1 for the wide blur and 2 for the narrow one.
    addToneSource("blurredImage");
    addToneSource("blurredImage15");
    const ParameterSpec table[] = {
        {"opacity", 0.8f, 0.0f, 1.0f},         {"blend", 0.25f, 0.0f, 1.0f},
        {"vShift", 0.5f, 0.0f, 1.0f},          {"rotation", 1.8f, 0.0f, 3.6f},
        {"method", 0.0f, 0.0f, 3.0f, true},    {"protect_shadows", 0.0f, 0.0f, 1.0f},
        {"protect_hilights", 0.0f, 0.0f, 1.0f}};
    addEffectParameters(table);
    // The key holds just what the two curves depend on, in the order createData indexes it.
    setKeyParameters(
        {String("protect_shadows"), String("protect_hilights"), String("vShift"), String("blend")});
    // Width and method are passed at scale 1, since mapRows needs them as a pixel count and a menu
    // number.
    setKernelParameters({{String("originalWidth"), 1.0f},
                         String("rotation"),
                         String("opacity"),
                         {String("method"), 1.0f}});
}

ColourEffectData* GraduatedFogFilterBaseCPU::createData(const std::vector<int32_t>& key) const {
    auto* data = new graduatedfog::QBYPreprocessData();
    fog::buildToneTable(data->tone, key[0], key[1]);
    buildGradientRamp(data->gradient, key[2], key[3], 20000);
    return data;
}

GraduatedFogFilterCPU::GraduatedFogFilterCPU(bool cacheTiles)
    : FogGraphFilterCPU(new GraduatedFogFilterBaseCPU(cacheTiles),
                        {"originalWidth", "originalHeight", "method", "opacity", "blend", "vShift",
                         "rotation", "protect_shadows", "protect_hilights"}) {}

}  // namespace pluginfilter
}  // namespace lumo
