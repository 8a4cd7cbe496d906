#pragma once

#include <cstdint>
#include <vector>

#include "filtering/ParameterTable.h"
#include "filters/GPUAutoSwitchFilter.h"
#include "filters/ShaderFilter.h"
#include "imaging/RawImageStorage.h"
#include "plugin/brisa/src/common4allHosts/filtering/QBY_Filters/ColourEffectFilterCPU.h"

namespace lumo {
namespace pluginfilter {

// The tables of a colour effect with a GPU twin, built for a quantised key by one routine that
// both twins call, with the lookup tile of the shader.
using ColourEffectDataBuilder = ColourEffectData* (*)(const std::vector<int32_t>& key);

// The CPU twin: the frame's filter whose tables come from the shared routine.
class ColourEffectTwinCPU : public ColourEffectFilterCPU {
public:
    ColourEffectTwinCPU(bool cacheTiles, ColourEffectDataBuilder build)
        : ColourEffectFilterCPU(cacheTiles), _build(build) {}
    ColourEffectData* createData(const std::vector<int32_t>& key) const override {
        return _build(key);
    }

private:
    ColourEffectDataBuilder _build;
};

// The GPU twin of a colour effect: its program over RGBA half-float tiles with the lookup tile
// of the shared routine's data bound after the image. It declares the CPU twin's source and
// parameters ("originalWidth", "originalHeight", then the effect's own) and quantises the same
// key, so that both build the same tables.
class ColourEffectFilterGPU : public lumo::filtering::ShaderFilterGT {
public:
    class ImageSource;

    ColourEffectFilterGPU(const char* program, bool cacheTiles, ColourEffectDataBuilder build);

    lumo::filtering::ImagePtr createResultImage(
        const std::vector<lumo::filtering::ImagePtr>& sources) override;

    const std::vector<KernelParameter>& keyParameters() const { return _keyParameters; }
    ColourEffectDataBuilder builder() const { return _build; }

protected:
    template <size_t N>
    void addEffectParameters(const lumo::filtering::ParameterSpec (&table)[N]) {
        lumo::filtering::addParameters(*this, table);
    }
    void setKeyParameters(std::vector<KernelParameter> parameters) {
        _keyParameters = std::move(parameters);
    }
    // Binds the float uniform `uniform` to the parameter `parameter`, unconverted.
    void addUniform(const char* uniform, const char* parameter);

private:
    ColourEffectDataBuilder _build;
    std::vector<KernelParameter> _keyParameters;
};

// The front filter of a colour effect with a GPU twin.
template <class CPU, class GPU>
class ColourEffectTwinFilter : public lumo::filtering::GPUAutoSwitchFilter {
public:
    explicit ColourEffectTwinFilter(bool cacheTiles)
        : GPUAutoSwitchFilter(lumo::filtering::Filter::makeSharedFilter(new CPU(cacheTiles)),
                              lumo::filtering::Filter::makeSharedFilter(new GPU(cacheTiles)),
                              false) {}
};

// A lookup tile of `rows` rows of 256 pixels of the format PF: channel c of pixel i of row r is
// `texel(r, c, v)`, v the 11-bit value of the 8-bit step i, truncated.
template <lumo::imaging::RawPixelFormat PF, class Texel>
lumo::util::SharedPtr<const lumo::imaging::ImageTile> lookupTile(int rows, const Texel& texel) {
    constexpr int channels = lumo::imaging::PixelFormatTraits<PF>::channels;
    const lumo::util::SharedPtr<lumo::imaging::ImageTile> tile =
        lumo::imaging::ImageTile::create(lumo::math::Vec2i(256, rows), PF, {});
    const auto data =
        tile->getTargetStorage<lumo::imaging::RawImageStorage>()->template getDataTarget<PF>();
    for (int row = 0; row < rows; ++row) {
        auto* line = data->line(row);
        for (int i = 0; i < 256; ++i) {
            const int32_t v = int32_t(float(i) * 8.027451f);
            for (int c = 0; c < channels; ++c) {
                line[i * channels + c] = texel(row, c, v);
            }
        }
    }
    return tile;
}

}  // namespace pluginfilter
}  // namespace lumo
