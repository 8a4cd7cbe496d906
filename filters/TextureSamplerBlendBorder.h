#pragma once

#include <cstdint>
#include <vector>

#include "filters/CombinedFilter.h"

namespace lumo {
namespace filtering {

// Lays a texture over an image so that both of its opposite edges stay visible: two texture
// samplers cover the image, one against its start edge and one against its end edge, and a
// blending filter shows the first over the first half of the image and the second over the
// second half, cross-fading around the middle, before it blends the result onto the image. A
// "strength" of zero passes the image through.
class TextureSamplerBlendBorder : public CombinedFilter {
public:
    // `cachesTiles` goes to every inner filter; the combined node itself caches nothing.
    explicit TextureSamplerBlendBorder(bool cachesTiles);
    ~TextureSamplerBlendBorder() override;

    // Sources: the image pyramid and the texture pyramid, whose full-resolution size the blend
    // is given before the result is built.
    ImagePyramidPtr createResultImagePyramid(const std::vector<ImagePyramidPtr>& sources) override;
    void parameterChanged(int32_t pidx) override;

private:
    SharedFilter _upperSampler;
    SharedFilter _lowerSampler;
    SharedFilter _blend;
};

}  // namespace filtering
}  // namespace lumo
