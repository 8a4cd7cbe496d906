#pragma once

#include <cstdint>
#include <initializer_list>

#include "filtermodule/ParameterControlInfo.h"
#include "plugin/sorrel/src/common/filtering/TextureEffectModel.h"

namespace lumo {
namespace sorrel {

// The texture samplers behind the texture wrapper, without control points.
lumo::filtering::SharedFilter createBlendBorderSamplerPyramid(uint64_t maxHandleCount,
                                                              int cacheTiles);
lumo::filtering::SharedFilter createMultiscaleSamplerPyramid(uint64_t maxHandleCount,
                                                             int cacheTiles);

// Appends the 18 blend modes of the samplers, "normal" to "Flare", in index order.
void addBlendModeEntries(lumo::filtermodule::ComboBoxControlInfo& info);

// The generic texture samplers: a texture named by "TextureFileName" laid over the image
// with a chosen blend mode ("blendMode_") and "strength", and what each fits by itself.
class TextureSamplerModel : public TextureEffectModel {
protected:
    TextureSamplerModel(const lumo::filtering::SharedFilter& filter, int textureType);

    // A choice shown as `entries`, starting at `defaultIndex`, whose index goes into the
    // filter parameter `filterParameter`.
    void addChoice(const char* key, const char* filterParameter, const char* const* entries,
                   int count, int defaultIndex);
    // Filter sliders over the filter's own ranges, by key.
    void addFilterSliders(std::initializer_list<const char*> keys);
};

// Every fitting, border and position mode a choice; the position and scale free.
class TextureSamplerMultiscaleModel : public TextureSamplerModel {
public:
    TextureSamplerMultiscaleModel();
};

// Stretched over the image whatever its ratio.
class TextureSamplerIgnoreRatioModel : public TextureSamplerModel {
public:
    TextureSamplerIgnoreRatioModel();
};

// Tiled at 1024 pixels, with scale, angle and position.
class TextureSamplerRepeatModel : public TextureSamplerModel {
public:
    TextureSamplerRepeatModel();
};

// Covering the image, with scale and position.
class TextureSamplerScaleToCoverModel : public TextureSamplerModel {
public:
    TextureSamplerScaleToCoverModel();
};

// Two samplings of the texture blended across "blendWidth".
class TextureSamplerBlendBorderModel : public TextureSamplerModel {
public:
    TextureSamplerBlendBorderModel();
};

}  // namespace sorrel
}  // namespace lumo
