/*
 * Wires two texture samplers and a blend into one filter node. The constructor connects the image
 * and texture to both samplers, feeds their results and the image to the blend, and exposes the
 * shared parameters. When a result pyramid is requested, the texture's size goes to the blend
 * before the base class builds the graph's result.
 */
#include "filters/TextureSamplerBlendBorder.h"

#include "common/libs/stdlib/debug/Report.h"
#include "filters/BlendTextures.h"
#include "filters/GPUAutoSwitchFilter.h"
#include "filters/StrengthBypass.h"
#include "filters/TextureSamplerMultiscaleFront.h"
#include "imaging/Image.h"
#include "imaging/ImagePyramid.h"

namespace lumo {
namespace filtering {

namespace {

using String = FilterData::String;

// The blending step behind a switch whose two sides both compute on the CPU.
class BlendTextures : public GPUAutoSwitchFilter {
public:
    explicit BlendTextures(bool cachesTiles)
        : GPUAutoSwitchFilter(Filter::makeSharedFilter(new BlendTexturesCPU(cachesTiles)),
                              Filter::makeSharedFilter(new BlendTexturesCPU(cachesTiles)), false) {}
    ~BlendTextures() override = default;
};

// Neither mode set here is mapped by the constructor below, so the pair stays fixed for the
// sampler's role; computeTexturePosition ignores posX and posY for these values.
SharedFilter makeSampler(bool cachesTiles, float posMode) {
    const SharedFilter sampler =
        Filter::makeSharedFilter(new TextureSamplerMultiscale(cachesTiles));
    const auto locked = sampler->writeLock();
    // Cover the image, laid against its start (1) or end (2) edge along the overflowing axis.
    locked->setParameter(String("scaleMode"), 1.0f);
    locked->setParameter(String("posMode"), posMode);
    return sampler;
}

}  // namespace

TextureSamplerBlendBorder::TextureSamplerBlendBorder(bool cachesTiles)
    : CombinedFilter(0, false),
      _upperSampler(makeSampler(cachesTiles, 1.0f)),
      _lowerSampler(makeSampler(cachesTiles, 2.0f)),
      _blend(Filter::makeSharedFilter(new BlendTextures(cachesTiles))) {
    // The order fixes the indices used below and elsewhere: 0 is the image, which followStrength
    // also selects for the bypass, and 1 is the texture.
    addSource(String("inputImage"));
    addSource(String("texture"));

    for (const SharedFilter& sampler : {_upperSampler, _lowerSampler}) {
        connectInput(sampler, String("inputImage"), 0);
        connectInput(sampler, String("texture"), 1);
    }
    connectInput(_blend, String("inputImage"), 0);
    connect(_blend, String("upper"), _upperSampler);
    connect(_blend, String("lower"), _lowerSampler);
    setResultFilter(_blend);

    mapParameter(String("post_scale_factor"), _upperSampler);
    mapParameter(String("post_scale_factor"), _lowerSampler);
    // One outer value drives all three filters, so the samplers and the blend work from the same
    // image size.
    for (const SharedFilter& target : {_upperSampler, _lowerSampler, _blend}) {
        mapParameter(String("originalWidth"), target);
        mapParameter(String("originalHeight"), target);
    }
    mapParameter(String("blendWidth"), _blend);
    mapParameter(String("blendMode"), _blend);
    mapParameter(String("strength"), _blend);
    // Applies the bypass for the initial strength, before anyone sets it. It must follow the
    // mapping, which makes the index available.
    parameterChanged(parameterIndex(String("strength")));
}

// The inner filters go before the combined part, the blend first.
TextureSamplerBlendBorder::~TextureSamplerBlendBorder() {
    _blend = SharedFilter();
    _lowerSampler = SharedFilter();
    _upperSampler = SharedFilter();
}

ImagePyramidPtr TextureSamplerBlendBorder::createResultImagePyramid(
    const std::vector<ImagePyramidPtr>& sources) {
    // The texture's level 0 must exist because its size is read next; otherwise the result is a
    // null pyramid.
    if (sources.size() != 2 || !sources[0] || !sources[1] || sources[1]->levelCount() == 0 ||
        !sources[1]->level(0)) {
        LUMO_FAIL("sources.size() == 2");
        return ImagePyramidPtr();
    }
    const lumo::math::Vec2i textureSize = sources[1]->level(0)->size();
    // These two sizes are not mapped outwards; they are refreshed from the texture pyramid on each
    // call.
    _blend->writeLock()->setParameter(String("originalWidthTexture"), float(textureSize.x));
    _blend->writeLock()->setParameter(String("originalHeightTexture"), float(textureSize.y));
    return CombinedFilter::createResultImagePyramid(sources);
}

void TextureSamplerBlendBorder::parameterChanged(int32_t pidx) {
    CombinedFilter::parameterChanged(pidx);
    // Indices other than that of strength leave the bypass as it was.
    followStrength(*this, pidx);
}

}  // namespace filtering
}  // namespace lumo
