#pragma once

#include "common/libs/stdlib/i18n/Translation.h"
#include "filters/CombinedFilter.h"

namespace lumo {
namespace sorrel {

// An imperfect lens: the whole image defocused evenly ("defocus_radius", 0 to 100) by a bokeh
// blur, then bent radially ("strength", barrel or pincushion) by the pinch, one colour channel
// ("ChromaType": 0 red, 1 green, 2 blue) scaled by up to 8 % ("ChromaStrength", -1 to 1) for
// the chromatic aberration. "originalWidth" and "originalHeight" give the full-resolution size.
class LensDistortionFilter : public lumo::filtering::CombinedFilter {
public:
    explicit LensDistortionFilter(bool cacheTiles);
    ~LensDistortionFilter() override;

    void parameterChanged(int32_t pidx) override;

    // The blur radius, a fraction of the image, for a "defocus_radius" of `r`.
    static float defocusRadius(float r);

    const lumo::filtering::SharedFilter& defocus() const { return _defocus; }
    const lumo::filtering::SharedFilter& distortion() const { return _distortion; }

private:
    void updateChromaticAberration();

    lumo::filtering::SharedFilter _defocus;
    lumo::filtering::SharedFilter _distortion;
};

// The caption of the chromatic-aberration controls.
lumo::i18n::String chromaticAberrationLabel();

}  // namespace sorrel
}  // namespace lumo
