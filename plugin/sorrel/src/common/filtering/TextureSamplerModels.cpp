/*
 * Builds the generic texture samplers and the models that expose them. Two factory functions put a
 * sampler behind the texture wrapper, and the model constructors add choices and sliders on top. A
 * choice sends its index as a float to a filter parameter, so the name lists here double as the
 * numbering of the filter's modes. Modes that a model does not offer are written once as fixed
 * values.
 */
#include "plugin/sorrel/src/common/filtering/TextureSamplerModels.h"

#include "common/libs/stdlib/text/convert.h"
#include "filters/TextureSamplerBlendBorder.h"
#include "filters/TextureSamplerMultiscaleFront.h"
#include "filters/TextureSamplerWrapper.h"
#include "plugin/sorrel/src/common/filtering/SliderParameter.h"

namespace lumo {
namespace sorrel {

using lumo::filtering::Filter;
using lumo::filtermodule::String;

namespace {

// The index is what reaches the filter's "blendMode": "normal" is 0 and "Flare" 17.
// TextureEffectModels.cpp uses 6, 8 and 15 from this order as constants, so a new mode must not be
// inserted among them.
const char* const kBlendModes[] = {"normal",     "multiply",    "overlay",  "screen",  "softlight",
                                   "luminance",  "relighten",   "overlay2", "screen2", "screen4",
                                   "softlight2", "ColorDodge",  "lighten",  "darken",  "screenPow",
                                   "hardlight",  "AddExposure", "Flare"};
const char* const kScaleModes[] = {"inner fit", "outer fit", "texture"};
const char* const kBorderModes[] = {"anti aliasing", "continue", "tiled", "on black"};
const char* const kPositionModes[] = {"normal", "first part", "last part", "larger over",
                                      "multilens"};

// Takes the array by reference, so the count comes from its type. A plain pointer does not
// compile, which keeps a wrong count out of addChoice.
template <size_t N>
constexpr int countOf(const char* const (&)[N]) {
    return int(N);
}

}  // namespace

lumo::filtering::SharedFilter createBlendBorderSamplerPyramid(uint64_t maxHandleCount,
                                                              int cacheTiles) {
    return Filter::makeSharedFilter(new lumo::filtering::TextureSamplerWrapperPyramid(
        maxHandleCount,
        Filter::makeSharedFilter(new lumo::filtering::TextureSamplerBlendBorder(cacheTiles != 0))));
}

lumo::filtering::SharedFilter createMultiscaleSamplerPyramid(uint64_t maxHandleCount,
                                                             int cacheTiles) {
    return Filter::makeSharedFilter(new lumo::filtering::TextureSamplerWrapperPyramid(
        maxHandleCount,
        Filter::makeSharedFilter(new lumo::filtering::TextureSamplerMultiscale(cacheTiles != 0))));
}

void addBlendModeEntries(lumo::filtermodule::ComboBoxControlInfo& info) {
    for (const char* mode : kBlendModes) {
        info.items.push_back({String(mode), String(), String()});
    }
}

TextureSamplerModel::TextureSamplerModel(const lumo::filtering::SharedFilter& filter,
                                         int textureType)
    : TextureEffectModel(filter, false, textureType, Naming::ByFileName) {
    addChoice("blendMode_", "blendMode", kBlendModes, countOf(kBlendModes), 0);
    addFilterSliders({"strength"});
}

void TextureSamplerModel::addChoice(const char* key, const char* filterParameter,
                                    const char* const* entries, int count, int defaultIndex) {
    auto* info = new lumo::filtermodule::ComboBoxControlInfo();
    info->applyOnHighlight = true;
    info->defaultIndex = defaultIndex;
    for (int i = 0; i < count; ++i) {
        info->items.push_back({String(entries[i]), String(), String()});
    }
    auto* choice = new lumo::filtermodule::Parameter<int>(String(key), info, defaultIndex);
    const lumo::filtering::SharedFilter filter = getFilter();
    const String target(filterParameter);
    // Connected before the parameter is added, so a later change finds the handler in place. It
    // copies the filter handle and the parameter name, because both locals are gone when it runs.
    choice->value()->changed().connect(lumo::util::Function0<void>([choice, filter, target] {
        filter->writeLock()->setParameter(target, float(choice->value()->get()));
    }));
    choice->uiinfo().defaultValueAsString = lumo::text::itostr(defaultIndex, 10);
    addParameter(choice);
}

void TextureSamplerModel::addFilterSliders(std::initializer_list<const char*> keys) {
    for (const char* key : keys) {
        addPlainSliderParameter(*this, String(key));
    }
}

TextureSamplerMultiscaleModel::TextureSamplerMultiscaleModel()
    : TextureSamplerModel(createMultiscaleSamplerPyramid(0, 1), 1) {
    addChoice("scaleMode_", "scaleMode", kScaleModes, countOf(kScaleModes), 0);
    addFilterSliders({"scaleFactor"});
    addChoice("borderMode_", "borderMode", kBorderModes, countOf(kBorderModes), 1);
    addFilterSliders({"angle"});
    addChoice("posMode_", "posMode", kPositionModes, countOf(kPositionModes), 1);
    addFilterSliders({"posX", "posY"});
    // The start differs from the choices' defaults: outer fit, the texture at its place.
    setValue<int>(String("scaleMode_"), 1);
    setValue<int>(String("borderMode_"), 1);
    // "posMode_" was added with default 1, "first part"; this change to 0, "normal", passes
    // through the handler from addChoice and so reaches the filter as well.
    setValue<int>(String("posMode_"), 0);
}

// Writes the same fixed modes as TextureSamplerScaleToCoverModel; what sets the two apart is the
// texture type, 5 here and 3 there, and the sliders for scale and position.
TextureSamplerIgnoreRatioModel::TextureSamplerIgnoreRatioModel()
    : TextureSamplerModel(createMultiscaleSamplerPyramid(0, 1), 5) {
    writeFixedValues({{"scaleMode", 1.0f}, {"borderMode", 1.0f}});
}

// Mode 2 means something different in the two lists: "texture" for the scale and "tiled" for the
// border.
TextureSamplerRepeatModel::TextureSamplerRepeatModel()
    : TextureSamplerModel(createMultiscaleSamplerPyramid(0, 1), 2) {
    writeFixedValues({{"scaleMode", 2.0f}, {"borderMode", 2.0f}});
    addFilterSliders({"scaleFactor", "angle", "posX", "posY"});
}

TextureSamplerScaleToCoverModel::TextureSamplerScaleToCoverModel()
    : TextureSamplerModel(createMultiscaleSamplerPyramid(0, 1), 3) {
    writeFixedValues({{"scaleMode", 1.0f}, {"borderMode", 1.0f}});
    addFilterSliders({"scaleFactor", "posX", "posY"});
}

// The one model here built on the blend-border sampler instead of the multiscale one, so
// "blendWidth" is its only slider besides "strength".
TextureSamplerBlendBorderModel::TextureSamplerBlendBorderModel()
    : TextureSamplerModel(createBlendBorderSamplerPyramid(0, 1), 3) {
    addFilterSliders({"blendWidth"});
}

}  // namespace sorrel
}  // namespace lumo
