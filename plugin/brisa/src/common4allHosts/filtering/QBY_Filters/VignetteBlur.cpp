/*
 * Blends an image towards a blurred copy of itself, or towards near-white, by a vignette mask. The
 * graph feeds the blend four images: the original, the sharp mask, a blurred mask and the blurred
 * image. "shape" goes to the mask stage for its geometry and to the blend for the choice of mask,
 * while "type" picks the blend's target and also sets the radius of the image blur.
 */
#include "plugin/brisa/src/common4allHosts/filtering/QBY_Filters/VignetteBlur.h"

#include <algorithm>

#include "plugin/brisa/src/common4allHosts/filtering/QBY_Filters/PixelDraws.h"

namespace lumo {
namespace pluginfilter {

using String = FilterData::String;
using lumo::filtering::CombinedFilter;

namespace vignetteblur {

namespace {

constexpr int32_t kBrightened = 1;
constexpr int32_t kWhiteTarget = 3;
constexpr int32_t kBlurredMaskShape = 2;

}  // namespace

void QBYPreprocessData::mapRows(const ToneRows& rows, const int32_t* kernel) const {
    const int32_t type = kernel[0];
    const int32_t opacity = kernel[2];
    const int32_t lift = type == kBrightened ? 600 : 0;
    // Shape 2 reads the blurred mask, the other shapes the sharp one straight from its ramp.
    const int32_t* mask = rows.source(kernel[1] == kBlurredMaskShape ? 2 : 1);
    const int32_t* blurred = rows.source(3);
    for (int i = 0; i < rows.count; ++i) {
        int32_t* p = rows.rgb + 3 * i;
        // One draw seeded by the pixel's position serves all three channels, so the dither of -25
        // to 24 shifts brightness, not hue, and does not depend on where a run of rows starts.
        const int32_t n = PixelDraws(rows.position.x + i, rows.position.y).next() % 50;
        const int32_t weight = mask[3 * i] * opacity / 100;
        const int32_t keep = 2048 - weight;
        for (int c = 0; c < 3; ++c) {
            // Near-white gets neither lift nor dither. Example for type 1: mask 1024 at 50 percent
            // gives weight 512 and keep 1536; a tone of 800, a blurred tone of 1200 and n = 25
            // give a target of 1800 and a result of 1050. A dithered target can fall below 0,
            // which max() catches.
            const int32_t target = type == kWhiteTarget ? 2000 : blurred[3 * i + c] + lift + n - 25;
            p[c] = std::max((p[c] * keep + target * weight) >> 11, 0);
        }
    }
}

float maskBlurRadius(float transition) {
    // Grows from 15 at transition 0 to 87 at 0.49 (a = 59, 3 * 29), then stays at 90 from 0.5 on.
    const int32_t a = std::clamp(int32_t(transition * 100.0f), 0, 100) + 10;
    return float(a < 60 ? 3 * (a / 2) : 90) / kReferenceDiagonal;
}

float imageBlurRadius(float type) {
    // This radius is what tells type 0 (30) from type 2 (15), since mapRows() treats the two
    // alike.
    return float(type > 1.0f ? 15 : 30) / kReferenceDiagonal;
}

}  // namespace vignetteblur

VignetteBlurFilterBaseCPU::VignetteBlurFilterBaseCPU(bool cacheTiles)
    : ColourEffectFilterCPU(cacheTiles) {
    // The order of these calls gives the sources their indices 1, 2 and 3 in mapRows().
    addToneSource("vignetteImagePre1");
    addToneSource("blurredImagePre1");
    addToneSource("blurredImage");
    const ParameterSpec table[] = {{"shape", 1.0f, 0.0f, 2.0f, true},
                                   {"type", 0.0f, 0.0f, 3.0f, true},
                                   {"opacity", 1.0f, 0.0f, 1.0f},
                                   {"vignetteCenterX", 0.5f, 0.0f, 1.0f},
                                   {"vignetteCenterY", 0.5f, 0.0f, 1.0f}};
    addEffectParameters(table);
    // Type and shape are whole numbers, so they are scaled by 1 to arrive unchanged in kernel
    // slots 0 and 1.
    setKernelParameters({{String("type"), 1.0f}, {String("shape"), 1.0f}, String("opacity")});
}

ColourEffectData* VignetteBlurFilterBaseCPU::createData(const std::vector<int32_t>&) const {
    return new vignetteblur::QBYPreprocessData();
}

VignetteBlurFilterCPU::VignetteBlurFilterCPU(bool cacheTiles) : CombinedFilter(64, false) {
    addSource(String("inputImage"));
    _mask = makeSharedFilter(new VignetteBlur_Pre1(true));
    connectInput(_mask, String("inputImage"), 0);
    _maskBlur = addBlurStage(*this, vignetteblur::maskBlurRadius(1.0f), _mask);
    _imageBlur = addBlurStage(*this, vignetteblur::imageBlurRadius(0.0f));
    _blend = makeSharedFilter(new VignetteBlurFilterBaseCPU(cacheTiles));
    connectInput(_blend, String("inputImage"), 0);
    // The mask is used twice, directly here and through its blur below; the blend picks one by
    // shape.
    connect(_blend, String("vignetteImagePre1"), _mask);
    connect(_blend, String("blurredImagePre1"), _maskBlur);
    connect(_blend, String("blurredImage"), _imageBlur);
    mapParameters(*this, _blend, {"originalWidth", "originalHeight"});
    mapParameters(*this, _mask, {"shape", "transition", "size"});
    mapParameters(*this, _blend, {"shape", "type", "opacity"});
    mapParameters(*this, _mask, {"vignetteCenterX", "vignetteCenterY"});
    mapParameter(String("transition"), _maskBlur, String("blurRadius"), Transform([](Values v) {
                     v[0] = vignetteblur::maskBlurRadius(v[0]);
                     return v;
                 }));
    mapParameter(String("type"), _imageBlur, String("blurRadius"), Transform([](Values v) {
                     v[0] = vignetteblur::imageBlurRadius(v[0]);
                     return v;
                 }));
    setResultFilter(_blend);
}

VignetteBlurFilterCPU::~VignetteBlurFilterCPU() = default;

}  // namespace pluginfilter
}  // namespace lumo
