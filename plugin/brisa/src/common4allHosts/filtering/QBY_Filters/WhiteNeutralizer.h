#pragma once

#include "plugin/brisa/src/common4allHosts/filtering/QBY_Filters/ColourEffectFilterGPU.h"
#include "plugin/brisa/src/common4allHosts/filtering/QBY_Filters/IntLut.h"

namespace lumo {
namespace pluginfilter {

namespace whiteneutralizerfilter {

// The protection curve and the red, green and blue gain curves of one key (protections,
// neutralize and adjust in hundredths, the named white in 8-bit steps), and their lookup tile
// for the shader: 256 x 4, one 8-bit channel, row 0 the protection curve and rows 1 to 3 the
// gain curves at the 11-bit value of each 8-bit step, rounded to 8 bits.
class QBYPreprocessData : public ColourEffectData {
public:
    IntLut tone;
    IntLut gain[3];

    // `kernel` holds the neutralize percentage and the named white in 8-bit steps.
    void mapRow(int32_t* rgb, int count, const int32_t* kernel) const override;
};

// The channel gains X of the named white `white` (8-bit steps) at the adjust percentage `a`:
// the weaker a channel against the strongest, the larger its gain.
void channelGains(const int32_t white[3], int32_t a, int32_t gains[3]);

// The curves of a key, shared by both twins.
ColourEffectData* buildData(const std::vector<int32_t>& key);

}  // namespace whiteneutralizerfilter

// White Neutralizer: the channels in which the named white is weak lifted over the whole image
// ("adjust"), and pixels whose colour lies near that white pulled towards their grey
// ("neutralize"), after the shadow and highlight protection.
class WhiteNeutralizerFilterCPU : public ColourEffectTwinCPU {
public:
    explicit WhiteNeutralizerFilterCPU(bool cacheTiles);
};

// The GPU twin: the program "filters/WhiteNeutralizer", the curves read from their 8-bit lookup
// tile, so within 2 / 255 of the CPU twin.
class WhiteNeutralizerFilterGPU : public ColourEffectFilterGPU {
public:
    explicit WhiteNeutralizerFilterGPU(bool cacheTiles);
};

class WhiteNeutralizerFilter
    : public ColourEffectTwinFilter<WhiteNeutralizerFilterCPU, WhiteNeutralizerFilterGPU> {
public:
    using ColourEffectTwinFilter<WhiteNeutralizerFilterCPU,
                                 WhiteNeutralizerFilterGPU>::ColourEffectTwinFilter;
    static lumo::filtering::SharedFilter create(bool cacheTiles);
};

}  // namespace pluginfilter
}  // namespace lumo
