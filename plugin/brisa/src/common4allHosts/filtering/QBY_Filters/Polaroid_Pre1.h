#pragma once

#include <array>
#include <cstdint>

#include "plugin/brisa/src/common4allHosts/filtering/QBY_Filters/ColourEffectFilterCPU.h"
#include "plugin/brisa/src/common4allHosts/filtering/QBY_Filters/EffectGraph.h"

namespace lumo {
namespace pluginfilter {

namespace polaroidpre1 {

using NoiseTable = std::array<int32_t, 16384>;

// The noise values -300 to 297, the same on every run and thread: made once for the process
// by a generator of its own with a fixed seed.
const NoiseTable& noiseTable();

class QBYPreprocessData : public ColourEffectData {
public:
    const NoiseTable& noise = noiseTable();

    // `kernel` holds "originalWidth".
    void mapRows(const ToneRows& rows, const int32_t* kernel) const override;
};

}  // namespace polaroidpre1

// The paper noise: a grey image whose value depends on the pixel's position alone, its
// amplitude scaled with the level against "originalWidth". The input only sets the geometry.
class Polaroid_Pre1BaseCPU : public ColourEffectFilterCPU {
public:
    explicit Polaroid_Pre1BaseCPU(bool cacheTiles);
    ColourEffectData* createData(const std::vector<int32_t>& key) const override;
};

class Polaroid_Pre1CPU : public SingleStageFilterCPU {
public:
    explicit Polaroid_Pre1CPU(bool cacheTiles);
};

class Polaroid_Pre1 : public ColourEffectFilter<Polaroid_Pre1CPU> {
public:
    using ColourEffectFilter<Polaroid_Pre1CPU>::ColourEffectFilter;
    static lumo::filtering::SharedFilter create(bool cacheTiles);
};

}  // namespace pluginfilter
}  // namespace lumo
