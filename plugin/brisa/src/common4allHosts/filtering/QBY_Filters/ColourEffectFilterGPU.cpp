/*
 * Runs a colour effect of one source as a shader, with its tables built on the CPU. The
 * constructor stores the builder function and declares the source and frame parameters; preprocess
 * hands the builder, the key parameters and the previous data to keyedEffectData. Effects connect
 * their parameters to the shader through addUniform.
 */
#include "plugin/brisa/src/common4allHosts/filtering/QBY_Filters/ColourEffectFilterGPU.h"

#include "common/libs/stdlib/debug/Report.h"
#include "imaging/Image.h"

namespace lumo {
namespace pluginfilter {

using lumo::filtering::FilterDataPtr;
using lumo::filtering::ImagePtr;
using String = FilterData::String;

// Builds the tables with the shared routine when the quantised key changed; the shader needs
// no input tiles for them.
class ColourEffectFilterGPU::ImageSource : public lumo::filtering::ShaderFilterGT::ImageSource {
public:
    using ShaderFilterGT::ImageSource::ImageSource;

    lumo::filtering::SourceTileSet preprocessInputTiles(const FilterDataPtr&) override {
        return lumo::filtering::SourceTileSet();
    }
    // Always true, so that preprocess gets to compare the key with the previous one.
    bool needsPreprocessing(const FilterDataPtr&) override { return true; }
    lumo::filtering::FilterPreprocessData* preprocess(
        const FilterDataPtr& data, const lumo::filtering::InputGrids&,
        lumo::filtering::FilterPreprocessData* previous,
        const lumo::filtering::SourceTileMap&) override {
        const auto* effect = dynamic_cast<const ColourEffectFilterGPU*>(filter()->unsafeGet());
        // Without the filter or its parameters no key can be formed, so the previous data is kept.
        if (!effect || !data) {
            LUMO_FAIL("false");
            return previous;
        }
        return keyedEffectData(*data, effect->keyParameters(), previous, effect->builder());
    }
};

ColourEffectFilterGPU::ColourEffectFilterGPU(const char* program, bool cacheTiles,
                                             ColourEffectDataBuilder build)
    : ShaderFilterGT(String(program), cacheTiles, lumo::imaging::PfRGBA16F, 0), _build(build) {
    addSource(String("inputImage"));
    // Same names, ranges and order as in ColourEffectFilterCPU, so both variants take the same
    // frame parameters.
    const lumo::filtering::ParameterSpec frame[] = {{"originalWidth", 0.0f, 0.0f, 1000000.0f},
                                                    {"originalHeight", 0.0f, 0.0f, 1000000.0f}};
    lumo::filtering::addParameters(*this, frame);
}

void ColourEffectFilterGPU::addUniform(const char* uniform, const char* parameter) {
    addShaderProperty(String(uniform), String(parameter), Conversion(), 0);
}

ImagePtr ColourEffectFilterGPU::createResultImage(const std::vector<ImagePtr>& sources) {
    // Exactly one source is accepted; tone sources exist only in the CPU filter.
    if (sources.size() != 1 || !sources[0]) {
        LUMO_FAIL("sources.size() == 1");
        return ImagePtr();
    }
    return lumo::filtering::createShaderImage<ImageSource>(*this, sources, outputFormat());
}

}  // namespace pluginfilter
}  // namespace lumo
