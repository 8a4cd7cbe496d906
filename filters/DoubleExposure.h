#pragma once

#include <cstdint>

#include "filters/CombinedFilter.h"

namespace lumo {
namespace filtering {

// The double exposure whose second exposure is the photograph itself: blurred by a zoom and
// rotation around a centre, placed by a texture sampler (rotated, scaled and moved, black
// outside) and blended over the unchanged photograph. "input_or_result" other than 1 passes
// the photograph through. Source "inputImage".
class DoubleExposureZoomRotate : public CombinedFilter {
public:
    explicit DoubleExposureZoomRotate(bool cacheTiles);
    ~DoubleExposureZoomRotate() override;

    static SharedFilter create(bool cacheTiles);

    void parameterChanged(int32_t pidx) override;

private:
    SharedFilter _blend;
    SharedFilter _blur;
    SharedFilter _sampler;
};

// The double exposure of a separate picture: the sampler scales "texture" to cover the
// photograph, rotates and moves it, and the result is blended over "inputImage".
class DoubleExposureTexture : public CombinedFilter {
public:
    explicit DoubleExposureTexture(bool cacheTiles);
    ~DoubleExposureTexture() override;

    static SharedFilter create(bool cacheTiles);

    void parameterChanged(int32_t pidx) override;

private:
    SharedFilter _blend;
    SharedFilter _sampler;
};

// Both double exposures fed with the same inputs, "double_exposure_type" choosing the result:
// 0 the zoom and rotation variant, anything else the texture variant.
class DoubleExposureCombined : public CombinedFilter {
public:
    explicit DoubleExposureCombined(bool cacheTiles);
    ~DoubleExposureCombined() override;

    void parameterChanged(int32_t pidx) override;

private:
    SharedFilter _zoomRotateFilter;
    SharedFilter _textureFilter;
};

}  // namespace filtering
}  // namespace lumo
