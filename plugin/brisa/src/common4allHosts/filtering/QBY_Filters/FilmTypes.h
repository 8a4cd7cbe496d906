#pragma once

#include "filters/CombinedFilter.h"
#include "plugin/brisa/src/common4allHosts/filtering/QBY_Filters/ColourEffectFilterCPU.h"
#include "plugin/brisa/src/common4allHosts/filtering/QBY_Filters/IntLut.h"

namespace lumo {
namespace pluginfilter {

namespace filmtypes {

// The twelve colour weights of the kernel, in the order red, yellow, green, cyan, blue,
// magenta: the saturations to 2^-24, then the sensitivities in percent.
constexpr float kSaturationScale = 16777216.0f;

// The shadow and highlight protection curve P and the contrast and brightness curve T of one
// (shadows, highlights, contrast, brightness) key.
class QBYPreprocessData : public ColourEffectData {
public:
    IntLut protection;
    IntLut tone;

    // Each channel through T(P(x)); then a gain by how far the pixel leans towards each of the
    // six hue directions (the sensitivities) and a saturation change weighted the same way.
    void mapRow(int32_t* rgb, int count, const int32_t* kernel) const override;
};

}  // namespace filmtypes

// The colour stage of Film Types, a per-pixel effect of the colour-effect frame. The rows
// "graintype" to "curves.channel" are declared for stored settings and change no pixel.
class FilmTypesFilterBaseCPU : public ColourEffectFilterCPU {
public:
    explicit FilmTypesFilterBaseCPU(bool cacheTiles);
    ColourEffectData* createData(const std::vector<int32_t>& key) const override;
};

// Film Types: the grain filter over the input, then the colour stage; every parameter of both
// under its own name.
class FilmTypesFilterCPU : public lumo::filtering::CombinedFilter {
public:
    explicit FilmTypesFilterCPU(bool cacheTiles);
    ~FilmTypesFilterCPU() override;

private:
    lumo::filtering::SharedFilter _base;
    lumo::filtering::SharedFilter _grain;
};

class FilmTypesFilter : public ColourEffectFilter<FilmTypesFilterCPU> {
public:
    using ColourEffectFilter<FilmTypesFilterCPU>::ColourEffectFilter;
    static lumo::filtering::SharedFilter create(bool cacheTiles);
};

}  // namespace pluginfilter
}  // namespace lumo
