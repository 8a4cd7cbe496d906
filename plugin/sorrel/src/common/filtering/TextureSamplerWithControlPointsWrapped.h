#pragma once

#include "common/libs/stdlib/util/Signal.h"
#include "filters/TextureSamplerWrapper.h"

namespace lumo {
namespace sorrel {

// The control-point texture filter behind the texture wrapper, so that a new texture reaches
// the results already handed out; at most 64 control points. Its inking switch is announced
// on `inkingChanged` (true while a point is both activated and inking).
class TextureSamplerWithControlPointsWrappedBase
    : public lumo::filtering::TextureSamplerWrapperPyramid {
public:
    ~TextureSamplerWithControlPointsWrappedBase() override;

    lumo::util::Signal1<bool> inkingChanged;

protected:
    explicit TextureSamplerWithControlPointsWrappedBase(const lumo::filtering::SharedFilter& inner);

private:
    lumo::util::Connection _innerConnection;
};

// Over the multi-scale sampler for `TextureSamplerType` 0, the bordered blend for 1.
template <int TextureSamplerType>
class TextureSamplerWithControlPointsWrapped : public TextureSamplerWithControlPointsWrappedBase {
public:
    explicit TextureSamplerWithControlPointsWrapped(int cacheTiles);
};

template <>
TextureSamplerWithControlPointsWrapped<0>::TextureSamplerWithControlPointsWrapped(int cacheTiles);
template <>
TextureSamplerWithControlPointsWrapped<1>::TextureSamplerWithControlPointsWrapped(int cacheTiles);

template <int TextureSamplerType>
lumo::filtering::SharedFilter createTextureSamplerWithControlPointsWrapped(int cacheTiles) {
    return lumo::filtering::Filter::makeSharedFilter(
        new TextureSamplerWithControlPointsWrapped<TextureSamplerType>(cacheTiles));
}

}  // namespace sorrel
}  // namespace lumo
