/*
 * Puts the control-point texture filter behind the texture wrapper and passes its inking state on
 * as a bool. The base class subscribes to the inner filter and unsubscribes on destruction, while
 * the two specialised constructors choose that filter.
 */
#include "plugin/sorrel/src/common/filtering/TextureSamplerWithControlPointsWrapped.h"

#include "plugin/sorrel/src/common/filtering/TextureSamplerWithControlPoints.h"

namespace lumo {
namespace sorrel {

namespace {

constexpr uint64_t kMaxControlPoints = 64;

}  // namespace

TextureSamplerWithControlPointsWrappedBase::TextureSamplerWithControlPointsWrappedBase(
    const lumo::filtering::SharedFilter& inner)
    : TextureSamplerWrapperPyramid(kMaxControlPoints, inner) {
    // The cast is unchecked: `inner` must be an InkingSwitchFilter, as both factories used below
    // guarantee.
    const auto locked = inner->writeLock();
    _innerConnection = static_cast<InkingSwitchFilter&>(*locked).inkingStateChanged.connect(
        lumo::util::Function1<void, uint32_t>(
            [this](uint32_t inking) { inkingChanged.emit(inking != 0); }));
}

TextureSamplerWithControlPointsWrappedBase::~TextureSamplerWithControlPointsWrappedBase() {
    // The connected lambda captures `this`, so it must not be called once this object is gone.
    _innerConnection.disconnect();
}

template <>
TextureSamplerWithControlPointsWrapped<0>::TextureSamplerWithControlPointsWrapped(int cacheTiles)
    : TextureSamplerWithControlPointsWrappedBase(
          makeMultiscaleTextureWithControlPoints(cacheTiles != 0)) {}

template <>
TextureSamplerWithControlPointsWrapped<1>::TextureSamplerWithControlPointsWrapped(int cacheTiles)
    : TextureSamplerWithControlPointsWrappedBase(
          makeBorderTextureWithControlPoints(cacheTiles != 0)) {}

}  // namespace sorrel
}  // namespace lumo
