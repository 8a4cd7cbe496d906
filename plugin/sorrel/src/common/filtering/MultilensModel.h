#pragma once

#include <cstdint>

#include "filtermodule/FilterModel.h"

namespace lumo {
namespace sorrel {

// Several lenses exposing one frame, over a `Multilens`: the layout "type", "borderType",
// "borderWidth", the common "vignette", the "jitter" of the sub-images and the
// "random_seed" that picks one of five variation patterns, then the geometry of every
// sub-image in every layout ("scaleFactor", "angle", "posX", "posY" by `multilensKey`).
class MultilensModel : public lumo::filtermodule::FilterModel {
public:
    static constexpr int kSubImages = 4;
    static constexpr int kLayouts = 5;

    MultilensModel();

    // Recomputes the brightness, contrast, saturation and vignette of each sub-image from the
    // seed, the strength and the common vignette. Stored values outside the sliders' ranges
    // are taken at the nearest end.
    void applyLensVariation();
};

// The key of a geometry parameter: base name, sub-image, "_", layout ("scaleFactor2_4").
lumo::filtermodule::String multilensKey(const char* base, int subImage, int layout);

// The variation of one sub-image as the seed sequence gives it.
struct LensVariation {
    float brightness;
    float contrast;
    float saturation;
    float vignette;
};
// The four sub-images' variations for `seed`, `strength` (0 to 1) and the common `vignette`.
void lensVariations(uint32_t seed, float strength, float vignette,
                    LensVariation (&out)[MultilensModel::kSubImages]);

}  // namespace sorrel
}  // namespace lumo
