/*
 * Tints an image towards a colour by a blurred vignette mask. Vignette_FilterCPU builds the graph:
 * the image feeds the mask stage, the mask is blurred, and the blend stage reads the image
 * together with the blurred mask. Parameters set on the graph are mapped to its stages, and
 * "transition" drives both the mask's ramp and the radius of its blur.
 */
#include "plugin/brisa/src/common4allHosts/filtering/QBY_Filters/Vignette.h"

#include <algorithm>

namespace lumo {
namespace pluginfilter {

using String = FilterData::String;
using lumo::filtering::CombinedFilter;

namespace vignette {

void QBYPreprocessData::mapRows(const ToneRows& rows, const int32_t* kernel) const {
    const int32_t opacity = kernel[0];
    const int32_t colour[3] = {kernel[1] * 8, kernel[2] * 8, kernel[3] * 8};
    const int32_t* mask = rows.source(1);
    for (int i = 0; i < rows.count; ++i) {
        int32_t* p = rows.rgb + 3 * i;
        // Weights are in 2048ths. A mask of 2047 at 82 percent opacity gives 1678 and a keep of
        // 370, so a tone of 1000 pulled towards black becomes 370000 >> 11 = 180. Opacity reaches
        // 200 percent, where keep can turn negative and push the tone beyond the colour; max()
        // stops that at 0.
        const int32_t weight = mask[3 * i] * opacity / 100;
        const int32_t keep = 2048 - weight;
        for (int c = 0; c < 3; ++c) {
            p[c] = std::max((p[c] * keep + colour[c] * weight) >> 11, 0);
        }
    }
}

float maskBlurRadius(float transition) {
    // A transition of 0.8 gives 80 / 4 = 20. Below 4 percent the quarter would be 0, hence the
    // floor of 1.
    const int32_t t = std::clamp(int32_t(transition * 100.0f), 0, 100);
    const int32_t a = t >= 5 ? t / 4 : 1;
    return float(std::min(a, 30)) / kReferenceDiagonal;
}

}  // namespace vignette

Vignette_FilterBaseCPU::Vignette_FilterBaseCPU(bool cacheTiles)
    : ColourEffectFilterCPU(cacheTiles) {
    // Makes the mask source 1, the index mapRows() reads.
    addToneSource("blurredImagePre1");
    const ParameterSpec table[] = {
        {"advancedColor_Red", 0.0f, 0.0f, 1.0f},  {"advancedColor_Green", 0.0f, 0.0f, 1.0f},
        {"advancedColor_Blue", 0.0f, 0.0f, 1.0f}, {"opacity", 0.82f, 0.0f, 2.0f},
        {"vignetteCenterX", 0.5f, 0.0f, 1.0f},    {"vignetteCenterY", 0.5f, 0.0f, 1.0f}};
    addEffectParameters(table);
    // The order fixes the kernel slots: mapRows() expects the opacity first, then red, green and
    // blue.
    setKernelParameters({String("opacity"),
                         {String("advancedColor_Red"), 255.0f},
                         {String("advancedColor_Green"), 255.0f},
                         {String("advancedColor_Blue"), 255.0f}});
}

ColourEffectData* Vignette_FilterBaseCPU::createData(const std::vector<int32_t>&) const {
    return new vignette::QBYPreprocessData();
}

Vignette_FilterCPU::Vignette_FilterCPU(bool cacheTiles) : CombinedFilter(64, false) {
    addSource(String("inputImage"));
    _mask = makeSharedFilter(new Vignette_Pre1(true));
    connectInput(_mask, String("inputImage"), 0);
    // The starting radius matches the mask stage's default transition of 0.8; the mapping below
    // keeps the two in step afterwards.
    _blur = addBlurStage(*this, vignette::maskBlurRadius(0.8f), _mask);
    _blend = makeSharedFilter(new Vignette_FilterBaseCPU(cacheTiles));
    connectInput(_blend, String("inputImage"), 0);
    connect(_blend, String("blurredImagePre1"), _blur);
    mapParameters(*this, _mask, {"shape", "adaptEdges", "transition", "size"});
    mapParameters(*this, _blend,
                  {"opacity", "advancedColor_Red", "advancedColor_Green", "advancedColor_Blue"});
    mapParameters(*this, _mask, {"vignetteCenterX", "vignetteCenterY"});
    mapParameter(String("transition"), _blur, String("blurRadius"), Transform([](Values v) {
                     v[0] = vignette::maskBlurRadius(v[0]);
                     return v;
                 }));
    setResultFilter(_blend);
}

Vignette_FilterCPU::~Vignette_FilterCPU() = default;

}  // namespace pluginfilter
}  // namespace lumo
