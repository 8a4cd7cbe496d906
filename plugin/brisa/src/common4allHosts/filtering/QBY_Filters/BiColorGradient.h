#pragma once

#include <array>
#include <cstdint>

#include "plugin/brisa/src/common4allHosts/filtering/QBY_Filters/ColourEffectFilterCPU.h"
#include "plugin/brisa/src/common4allHosts/filtering/QBY_Filters/IntLut.h"

namespace lumo {
namespace pluginfilter {

// The two-colour gradient of the bi-colour effects: the position across the image at an angle
// to a zone (start, second, transition, end), each zone's channel offsets in 1/16000 steps, and
// the tone weight that keeps the tint to the mid-tones.
class BiColorGradient {
public:
    // Intensities of the end zone (c0 to c2), the transition (c3 to c5) and the start (c6 to c8).
    using Intensities = std::array<int32_t, 9>;

    IntLut transition;
    IntLut toneWeight;
    IntLut shift[3];

    // Fills the tables: the transition's pivot and its blend key (percent), the intensities and
    // the zone multipliers.
    void build(int32_t pivot, int32_t blend, const Intensities& c, int32_t full, int32_t half);

    // Protects shadows (P) and highlights (Q), both in percent: each triple whose sum is not
    // negative loses Q / 8, every other one gains P / 8.
    static void protectTriples(Intensities& c, int32_t p, int32_t q);

    // Shifts the row's pixels by the gradient at rotation and opacity (hundredths) `kernel[0]`
    // and `kernel[1]`; the values are left unclamped.
    void shiftRow(const ToneRows& rows, const int32_t* kernel) const;
};

}  // namespace pluginfilter
}  // namespace lumo
