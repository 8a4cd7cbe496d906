#pragma once

#include "plugin/sorrel/src/common/filtering/InkingSwitchFilter.h"

namespace lumo {
namespace sorrel {

// A texture ("texture") laid over the photo ("inputImage") and weakened around control points
// by their "strength", within their diameter and colour range; while a point is inked the
// result is the inking mask. The sampler is the multi-scale one for `TextureSamplerType` 0 and
// the bordered blend for 1; its parameters are this filter's, with "handleCount" beside them.
// Without control points the sampler's result shows everywhere.
template <int TextureSamplerType>
class TextureSamplerWithControlPoints : public InkingSwitchFilter {
public:
    explicit TextureSamplerWithControlPoints(bool cacheTiles);
    ~TextureSamplerWithControlPoints() override;

    void* handleAdded(int64_t id) override;
    void handleRemoved(int64_t id, void* data) override;
    void handleParameterChanged(int64_t id, int32_t pidx) override;

    // The node that blends the texture: the normal result.
    const lumo::filtering::SharedFilter& textureBlend() const { return _textureBlend; }
    const lumo::filtering::SharedFilter& inking() const { return _inking; }

private:
    lumo::filtering::SharedFilter _structureBlur;
    lumo::filtering::SharedFilter _setup;
    lumo::filtering::SharedFilter _inking;
    lumo::filtering::SharedFilter _textureBlend;
};

lumo::filtering::SharedFilter makeMultiscaleTextureWithControlPoints(bool cacheTiles);
lumo::filtering::SharedFilter makeBorderTextureWithControlPoints(bool cacheTiles);

}  // namespace sorrel
}  // namespace lumo
