/*
 * Sets up a shader program that computes the brightness changes: the constructor declares eight
 * sources and the parameters, then binds parameters to shader uniforms. Two of the uniforms take
 * their value from the size of the rendered source instead of from a parameter. The image source
 * tells the renderer which part of each input a patch needs, treating the two metadata records
 * differently from the pictures. Source order, the enum and the rectangle rules depend on each
 * other and must change together.
 */
#include "plugin/kelda/src/common4allHosts/fgraph/tonemap/BrightnessChangesFilterGPU.h"

#include <utility>

#include "common/libs/stdlib/debug/Report.h"
#include "filters/ShaderFilterTask.h"
#include "plugin/kelda/src/common4allHosts/backend/hdrToneMapParams.h"
#include "plugin/kelda/src/common4allHosts/fgraph/merge/MergeCommon.h"
#include "plugin/kelda/src/common4allHosts/fgraph/tonemap/ShaderStageImage.h"

namespace lumo::kelda {

using filtering::FilterDataPtr;
using filtering::ImagePtr;
using math::Recti;
using math::Vec2i;
using String = filtering::FilterData::String;
using Values = filtering::ShaderFilterBase::Values;
using Conversion = filtering::ShaderFilterBase::Conversion;

namespace {

// Internal parameters that only carry the level's image size.
const String kWidthAnchor("internal:brightnessChanges:gndImageWidthFromSourceZero");
// The value stored under this name is not used; the conversion bound to it supplies the height.
const String kHeightAnchor("_gndImgH");

// A component of the size of source 0 at the level the task renders.
Conversion levelSide(bool width) {
    // The conversion ignores the parameter values and asks the task for its source. For a 600 x
    // 400 source at the rendered level, levelSide(true) yields {600, 0, 0, 0} and levelSide(false)
    // yields {400, 0, 0, 0}. Without a source image the side is 0. Reading the size at render time
    // keeps the gradient in step with the level.
    return Conversion([width](const Values&, const filtering::ShaderFilterTask* const& task,
                              const FilterDataPtr&) {
        const auto& sources = task->info().sources;
        const Vec2i size =
            !sources.empty() && sources[0].img ? sources[0].img->size() : Vec2i(0, 0);
        return Values{float(width ? size.x : size.y), 0.0f, 0.0f, 0.0f};
    });
}

}  // namespace

class BrightnessChangesFilterGPU::ImageSource : public filtering::ShaderFilterGT::ImageSource {
public:
    using ShaderFilterGT::ImageSource::ImageSource;

    Recti sourceRect(const FilterDataPtr& data, const std::vector<Vec2i>& sizes, uint32_t index,
                     const Recti& rect) override {
        // The records are needed whole whatever patch is rendered, since their pixels are data
        // fields and not picture positions.
        if (index == MIIMetaImage || index == BAWMetaImage) {
            return Recti(sizes[index]);
        }
        return pictureRect(data, index, rect);
    }
    // Any tile of a record serves the whole output, so the records never cut a patch.
    Recti computableRect(const FilterDataPtr& data, const std::vector<Vec2i>& sizes, uint32_t index,
                         const Recti& rect) override {
        if (index == MIIMetaImage || index == BAWMetaImage) {
            // The size of the luminance input stands for the whole output here. Returning the
            // record's own small rectangle would limit the output to those few pixels.
            return Recti(sizes[LumImage]);
        }
        return pictureRect(data, index, rect);
    }

private:
    static Recti pictureRect(const FilterDataPtr& data, uint32_t index, const Recti& rect) {
        // Pictures map one to one: an output rectangle needs the same rectangle of input and no
        // border. Both callers have dealt with indices 1 and 2 before this point.
        if (index <= SinterImage) {
            return rect;
        }
        // Beyond the eight fixed sources only the two mask names are accepted. An index past the
        // source count gets an empty name, so it reaches the failure report too.
        const String name = index < data->sourceCount() ? data->sourceName(index) : String();
        if (name != String("cpmask0") && name != String("cpmask1")) {
            LUMO_FAIL("0");
        }
        return rect;
    }
};

BrightnessChangesFilterGPU::BrightnessChangesFilterGPU(bool cacheTiles)
    : ShaderFilterGT(String("filters/brightnessChanges"), cacheTiles, imaging::PfR32F, 0) {
    // The order gives the indices of the Source enum, with the luminance at 0. The size conversion
    // also reads source 0, so the luminance must stay first.
    for (const char* name : {"luminanceImage", "miidataimg", "bandwpointImage", "ulfImage",
                             "gaussImage", "lscImage", "strucImage", "sinterImage"}) {
        addSource(String(name));
    }
    hdrToneMapParams p;
    hdrToneMapParamsInit(&p);
    // These are the same fourteen names and default values as in the CPU filter, which lets one
    // set of parameters drive either of them.
    const std::pair<const char*, float> sliders[] = {
        {"strength", p.strength},
        {"strengthModifierDark", p.strengthModifierDark},
        {"strengthModifierBright", p.strengthModifierBright},
        {"surreal", p.surreal},
        {"structureStrength", p.structureStrength},
        {"weightReflum", p.lsc.weightReflum},
        {"ulfInfluence", p.ulfInfluence},
        {"ec", p.ec},
        {"gndRotation", p.gnd.gndRotation},
        {"gndBlend", p.gnd.gndBlend},
        {"gndVerticalShift", p.gnd.gndVerticalShift},
        {"gndAlpha0", p.gnd.gndAlpha0},
        {"gndAlpha1", p.gnd.gndAlpha1},
        {"gndActive", p.gnd.gndActive}};
    for (const auto& [name, value] : sliders) {
        merge::addScalar(*this, name, value, 0.0f, 1.0f, false);
    }
    merge::addScalar(*this, "disableAllControlPoints", 0.0f, 0.0f, 1.0f, true);
    // Default, minimum and maximum are all 0, as the number itself carries no meaning.
    merge::addScalar(*this, kWidthAnchor, 0.0f, 0.0f, 0.0f, true);
    merge::addScalar(*this, kHeightAnchor, 0.0f, 0.0f, 0.0f, true);
    merge::addScalar(*this, "debug", 0.5f, 0.0f, 1.0f, false);

    const Conversion copy;
    // Pairs are uniform first, parameter second. Only the first three differ, for instance the
    // parameter "strength" feeds the uniform "tonemapStrength"; the uniform names have to match
    // the shader program.
    const std::pair<const char*, const char*> copied[] = {
        {"tonemapStrength", "strength"},
        {"tonemapStrengthModifierDark", "strengthModifierDark"},
        {"tonemapStrengthModifierBright", "strengthModifierBright"},
        {"surreal", "surreal"},
        {"structureStrength", "structureStrength"},
        {"weightReflum", "weightReflum"},
        {"ulfInfluence", "ulfInfluence"},
        {"ec", "ec"},
        {"gndRotation", "gndRotation"},
        {"gndBlend", "gndBlend"}};
    for (const auto& [uniform, parameter] : copied) {
        addShaderProperty(String(uniform), String(parameter), copy, 1);
    }
    // Both uniforms hang on the anchor parameters but get their values from levelSide.
    addShaderProperty(String("gndImageWidth"), kWidthAnchor, levelSide(true), 1);
    addShaderProperty(String("gndImageHeight"), kHeightAnchor, levelSide(false), 1);
    for (const char* name : {"gndVerticalShift", "gndAlpha0", "gndAlpha1", "gndActive",
                             "disableAllControlPoints", "debug"}) {
        addShaderProperty(String(name), String(name), copy, 1);
    }
}

filtering::SharedFilter BrightnessChangesFilterGPU::create(bool cacheTiles) {
    return makeSharedFilter(new BrightnessChangesFilterGPU(cacheTiles));
}

ImagePtr BrightnessChangesFilterGPU::createResultImage(const std::vector<ImagePtr>& sources) {
    return tonemap::createShaderStageImage<ImageSource>(*this, sources, imaging::PfR32F);
}

}  // namespace lumo::kelda
