#pragma once

#include <cstdint>
#include <utility>
#include <vector>

#include "filtering/CPUFilter.h"
#include "filtering/KernelTask.h"
#include "filtering/ParameterTable.h"
#include "filters/GPUAutoSwitchFilter.h"
#include "filters/ShaderFilter.h"

namespace lumo {
namespace pluginfilter {

using lumo::filtering::FilterData;

// One row of a colour effect as its data maps it: source 0's 11-bit (r, g, b) triples, which the
// effect replaces by its result, the other tone sources' triples at the same pixels, and where
// the row lies in the level.
struct ToneRows {
    int32_t* rgb;
    int count;
    // The level position of the row's first pixel, and the level's size.
    lumo::math::Vec2i position;
    lumo::math::Vec2i levelSize;
    // Row `position.y - above` of tone source s (1 and up) from the row's first pixel. A source
    // with a context also holds that many columns before it and rows above it, held at the
    // level's first column and row.
    const int32_t* source(size_t s, int above = 0) const { return rows[(s - 1) * stride + above]; }

    const int32_t* const* rows;
    size_t stride;
};

// What a colour effect's preprocess step builds once per change of its quantised parameters:
// the key they form and the effect's lookup tables, shared read-only by every tile. One object
// may serve a GPU twin as well, whose lookup texture the shader base holds.
class ColourEffectData : public lumo::filtering::ShaderPreprocessData {
public:
    // The quantised key parameters in the order the effect lists them.
    std::vector<int32_t> key;

    // Maps `count` pixels of 11-bit (r, g, b) triples in place. `kernel` holds the quantised
    // values of the effect's kernel parameters, read once per tile. Effects of one source
    // override this, effects of several `mapRows`.
    virtual void mapRow(int32_t* rgb, int count, const int32_t* kernel) const;
    virtual void mapRows(const ToneRows& rows, const int32_t* kernel) const {
        mapRow(rows.rgb, rows.count, kernel);
    }
};

// Maps the tile's rectangle of source 0 through `effect` into the result, row by row in the
// 11-bit tone domain, in the result's format PF (RGB 8- or 16-bit). Sources 1 to
// `contexts.size()` are read as tone sources, each with its context (columns, rows) before the
// pixel. `kernel` is handed to every row.
template <lumo::imaging::RawPixelFormat PF>
void mapToneTile(const lumo::filtering::KernelTile& tile, const ColourEffectData& effect,
                 const int32_t* kernel,
                 const std::vector<lumo::math::Vec2i>& contexts = std::vector<lumo::math::Vec2i>());

// A parameter the kernel reads: a float as the integer part of `factor` times its value, an
// integer-valued one as its integer part, each limited to its range first.
struct KernelParameter {
    KernelParameter(FilterData::String parameter, float by = 100.0f)
        : name(std::move(parameter)), factor(by) {}
    FilterData::String name;
    float factor;
};

// The CPU filter of a colour effect: the source "inputImage", the parameters "originalWidth" and
// "originalHeight", then the effect's own. Its preprocess step quantises the key parameters (a
// float to the integer part of a hundred times its value, an integer-valued one to its integer
// part, each limited to its range first) and builds new tables only when one of them changed.
// Tiles of RGB 8-bit input are computed in 8 bits; any other input is read converted to RGB
// 16-bit and the result is declared so. Further tone sources (a blurred copy, a texture) are
// read in the same format and must have the size of the first; other sizes are refused.
class ColourEffectFilterCPU : public lumo::filtering::CPUFilter {
public:
    class ImageSource;
    class Task;
    using ParameterSpec = lumo::filtering::ParameterSpec;

    explicit ColourEffectFilterCPU(bool cacheTiles);

    lumo::filtering::ImagePtr createResultImage(
        const std::vector<lumo::filtering::ImagePtr>& sources) override;

    // A new data object for the quantised `key`, its tables filled; the frame stores the key.
    virtual ColourEffectData* createData(const std::vector<int32_t>& key) const = 0;

    const std::vector<FilterData::String>& keyParameters() const { return _keyParameters; }
    const std::vector<float>& keyFactors() const { return _keyFactors; }
    const std::vector<KernelParameter>& kernelParameters() const { return _kernelParameters; }
    // The context (columns, rows) of the tone sources after the first.
    const std::vector<lumo::math::Vec2i>& sourceContexts() const { return _sourceContexts; }

    // The quantised value of parameter `name` of `data`.
    static int32_t quantised(const FilterData& data, const FilterData::String& name,
                             float factor = 100.0f);

protected:
    // Declares the effect's parameters after the frame's, in table order.
    template <size_t N>
    void addEffectParameters(const ParameterSpec (&table)[N]) {
        lumo::filtering::addParameters(*this, table);
    }
    // The parameters the preprocess step keys its tables on, and those the kernel reads.
    void setKeyParameters(std::vector<FilterData::String> names) {
        _keyFactors.assign(names.size(), 100.0f);
        _keyParameters = std::move(names);
    }
    // Key parameters quantised by their own factors.
    void setScaledKeyParameters(const std::vector<KernelParameter>& parameters) {
        _keyParameters.clear();
        _keyFactors.clear();
        for (const KernelParameter& parameter : parameters) {
            _keyParameters.push_back(parameter.name);
            _keyFactors.push_back(parameter.factor);
        }
    }
    void setKernelParameters(std::vector<KernelParameter> parameters) {
        _kernelParameters = std::move(parameters);
    }
    // Declares a further tone source whose kernel reads `context` columns and rows before each
    // pixel.
    void addToneSource(const char* name, lumo::math::Vec2i context = lumo::math::Vec2i(0, 0));

private:
    std::vector<FilterData::String> _keyParameters;
    std::vector<float> _keyFactors;
    std::vector<KernelParameter> _kernelParameters;
    std::vector<lumo::math::Vec2i> _sourceContexts;
};

// The front filter of a colour effect without a GPU twin: two instances of its CPU filter
// behind the CPU/GPU switch, which exposes their parameters under the same names.
template <class CPU>
class ColourEffectFilter : public lumo::filtering::GPUAutoSwitchFilter {
public:
    explicit ColourEffectFilter(bool cacheTiles)
        : GPUAutoSwitchFilter(lumo::filtering::Filter::makeSharedFilter(new CPU(cacheTiles)),
                              lumo::filtering::Filter::makeSharedFilter(new CPU(cacheTiles)),
                              false) {}
};

}  // namespace pluginfilter
}  // namespace lumo
