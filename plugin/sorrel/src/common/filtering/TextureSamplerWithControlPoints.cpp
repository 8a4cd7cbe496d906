/*
 * Builds a small filter graph in which control points decide how strongly a texture shows on a
 * photo. The photo is blurred first; the set-up filter turns the handles and the blurred colours
 * into a parameter image, and the texture blend and the inking node both read that image together
 * with the blurred photo. Two switches choose the output. Inside the blend node, "handleCount"
 * selects the plain sampler or its blended result, and in the outer filter the inking state
 * selects the blend node or the inking node.
 */
#include "plugin/sorrel/src/common/filtering/TextureSamplerWithControlPoints.h"

#include "filters/SSBFilterOptimizedGPU.h"
#include "filters/TextureSamplerBlendBorder.h"
#include "filters/TextureSamplerMultiscaleFront.h"
#include "plugin/sorrel/src/common/filtering/InkingFilter.h"
#include "plugin/sorrel/src/common/filtering/TextureSamplerBlendFilter.h"
#include "plugin/sorrel/src/common/filtering/qby_filters/TextureSamplerCpSetupFilter.h"

namespace lumo {
namespace sorrel {

using lumo::filtering::CombinedFilter;
using lumo::filtering::Filter;
using lumo::filtering::SharedFilter;
using String = lumo::filtering::FilterData::String;

namespace {

// Type 0 gives the multi-scale sampler and any other value the bordered one; the file instantiates
// only 0 and 1.
SharedFilter makeSampler(int type, bool cacheTiles) {
    if (type == 0) {
        return Filter::makeSharedFilter(new lumo::filtering::TextureSamplerMultiscale(cacheTiles));
    }
    return Filter::makeSharedFilter(new lumo::filtering::TextureSamplerBlendBorder(cacheTiles));
}

// The sampler, or, while there are control points, the sampler's result blended with the photo
// by them. Sources: "inputImage", "texture", "denoisedImage", "cpParameterImage".
class TextureBlend : public CombinedFilter {
public:
    TextureBlend(int samplerType, bool cacheTiles) : CombinedFilter(0, false) {
        for (const char* name : {"inputImage", "texture", "denoisedImage", "cpParameterImage"}) {
            addSource(String(name));
        }
        _sampler = makeSampler(samplerType, cacheTiles);
        _blend = makeTextureSamplerBlendFilter(cacheTiles);
        connectInput(_sampler, String("inputImage"), 0);
        connectInput(_sampler, String("texture"), 1);
        connectInput(_blend, String("inputImage"), 0);
        // The blend takes the sampler's result as its own input, so switching the result node
        // changes what is shown without rewiring anything.
        connect(_blend, String("processedImage"), _sampler);
        connectInput(_blend, String("denoisedImage"), 2);
        connectInput(_blend, String("cpParameterImage"), 3);
        mapAllParameters(_sampler);
        mapAllParameters(_blend);
        // Starts in the state without control points; a change of "handleCount" moves it later.
        setResultFilter(_sampler);
    }
    ~TextureBlend() override = default;

    // Only "handleCount" touches the result node: 0 selects the bare sampler, 3 selects the blend.
    void parameterChanged(int32_t pidx) override {
        CombinedFilter::parameterChanged(pidx);
        if (pidx != parameterIndex(String("handleCount"))) {
            return;
        }
        // A NaN counts as points present.
        setResultFilter(parameterValues(pidx)[0] != 0.0f ? _blend : _sampler);
    }

private:
    SharedFilter _sampler;
    SharedFilter _blend;
};

}  // namespace

template <int T>
TextureSamplerWithControlPoints<T>::TextureSamplerWithControlPoints(bool cacheTiles)
    : InkingSwitchFilter(64) {
    addSource(String("inputImage"));
    addSource(String("texture"));
    // One blurred photo serves the set-up, blend and inking nodes, so a point's stored colour and
    // the pixels compared with it come from the same source.
    _structureBlur = Filter::makeSharedFilter(new lumo::filtering::SSBOptimizedFilter(cacheTiles));
    _setup = makeTextureSamplerCpSetupFilter(cacheTiles);
    _textureBlend = Filter::makeSharedFilter(new TextureBlend(T, cacheTiles));
    _inking = Filter::makeSharedFilter(new InkingFilter(cacheTiles));

    connectInput(_structureBlur, String("inputImage"), 0);
    connect(_setup, String("inputImage"), _structureBlur);
    connectInput(_textureBlend, String("inputImage"), 0);
    connectInput(_textureBlend, String("texture"), 1);
    connect(_textureBlend, String("denoisedImage"), _structureBlur);
    connect(_textureBlend, String("cpParameterImage"), _setup);
    connect(_inking, String("processedImage"), _textureBlend);
    connect(_inking, String("denoisedImage"), _structureBlur);
    connect(_inking, String("cpParameterImage"), _setup);
    setResultFilter(_textureBlend);
    for (const char* name : {"center", "diameter", "activated", "inking", "strength"}) {
        mapHandleParameter(String(name), _setup);
    }
    // "center" is mapped a second time because the inking node needs it as well as the set-up
    // filter.
    mapHandleParameter(String("center"), _inking);
    mapAllParameters(_textureBlend);
}

template <int T>
TextureSamplerWithControlPoints<T>::~TextureSamplerWithControlPoints() = default;

template <int T>
void* TextureSamplerWithControlPoints<T>::handleAdded(int64_t id) {
    // The count travels as an ordinary parameter down to TextureBlend, which compares it with zero
    // to pick its result.
    setParameter(String("handleCount"), float(handleCount()));
    return CombinedFilter::handleAdded(id);
}

template <int T>
void TextureSamplerWithControlPoints<T>::handleRemoved(int64_t id, void* data) {
    setParameter(String("handleCount"), float(handleCount()));
    CombinedFilter::handleRemoved(id, data);
    // The removed point may have been the inked one, so the choice between blend and inking is
    // made again once the base has dropped it.
    checkInkingResult(_textureBlend, _inking);
}

template <int T>
void TextureSamplerWithControlPoints<T>::handleParameterChanged(int64_t id, int32_t pidx) {
    CombinedFilter::handleParameterChanged(id, pidx);
    checkInkingResult(_textureBlend, _inking);
}

// The member templates are defined in this .cpp, so other sources can link only against the types
// instantiated here.
template class TextureSamplerWithControlPoints<0>;
template class TextureSamplerWithControlPoints<1>;

SharedFilter makeMultiscaleTextureWithControlPoints(bool cacheTiles) {
    return Filter::makeSharedFilter(new TextureSamplerWithControlPoints<0>(cacheTiles));
}

SharedFilter makeBorderTextureWithControlPoints(bool cacheTiles) {
    return Filter::makeSharedFilter(new TextureSamplerWithControlPoints<1>(cacheTiles));
}

}  // namespace sorrel
}  // namespace lumo
