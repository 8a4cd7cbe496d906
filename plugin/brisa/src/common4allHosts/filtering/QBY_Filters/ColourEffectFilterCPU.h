#pragma once

#include <cstdint>
#include <vector>

#include "filtering/CPUFilter.h"
#include "filtering/KernelTask.h"
#include "filtering/ParameterTable.h"
#include "filters/GPUAutoSwitchFilter.h"
#include "filters/ShaderFilter.h"

namespace lumo {
namespace pluginfilter {

using lumo::filtering::FilterData;

// What a colour effect's preprocess step builds once per change of its quantised parameters:
// the key they form and the effect's lookup tables, shared read-only by every tile. One object
// may serve a GPU twin as well, whose lookup texture the shader base holds.
class ColourEffectData : public lumo::filtering::ShaderPreprocessData {
public:
    // The quantised key parameters in the order the effect lists them.
    std::vector<int32_t> key;

    // Maps `count` pixels of 11-bit (r, g, b) triples in place. `kernel` holds the quantised
    // values of the effect's kernel parameters, read once per tile. An effect over further
    // sources aligned with the first (a blurred copy, say) finds their rows of the same pixels
    // after the first, `count` triples each, in source order.
    virtual void mapRow(int32_t* rgb, int count, const int32_t* kernel) const = 0;
};

// Maps the tile's rectangle of source 0 through `effect` into the result, row by row in the
// 11-bit tone domain, in the result's format PF (RGB 8- or 16-bit). `kernel` is handed to
// every `mapRow` call. The first `aligned` sources are read at the same pixels.
template <lumo::imaging::RawPixelFormat PF>
void mapToneTile(const lumo::filtering::KernelTile& tile, const ColourEffectData& effect,
                 const int32_t* kernel, size_t aligned = 1);

// The CPU filter of a colour effect: the source "inputImage" (and any further sources the effect
// adds, each aligned with it and of its size), the parameters "originalWidth" and
// "originalHeight", then the effect's own. Its preprocess step quantises the key parameters (a
// float to the integer part of a hundred times its value, an integer-valued one to its integer
// part, each limited to its range first) and builds new tables only when one of them changed.
// Tiles of RGB 8-bit input are computed in 8 bits; any other input is read converted to RGB
// 16-bit and the result is declared so.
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
    const std::vector<FilterData::String>& kernelParameters() const { return _kernelParameters; }

    // The quantised value of parameter `name` of `data`.
    static int32_t quantised(const FilterData& data, const FilterData::String& name);

protected:
    // Declares the effect's parameters after the frame's, in table order.
    template <size_t N>
    void addEffectParameters(const ParameterSpec (&table)[N]) {
        lumo::filtering::addParameters(*this, table);
    }
    // The parameters the preprocess step keys its tables on, and those the kernel reads.
    void setKeyParameters(std::vector<FilterData::String> names) {
        _keyParameters = std::move(names);
    }
    void setKernelParameters(std::vector<FilterData::String> names) {
        _kernelParameters = std::move(names);
    }

private:
    std::vector<FilterData::String> _keyParameters;
    std::vector<FilterData::String> _kernelParameters;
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
