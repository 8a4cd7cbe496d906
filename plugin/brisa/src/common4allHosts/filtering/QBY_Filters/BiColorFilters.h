#pragma once

#include "plugin/brisa/src/common4allHosts/filtering/QBY_Filters/BiColorGradient.h"
#include "plugin/brisa/src/common4allHosts/filtering/QBY_Filters/ColourEffectFilterCPU.h"

namespace lumo {
namespace pluginfilter {

namespace bicolorfilters {

// The gradient of one colour set, its protections applied.
class QBYPreprocessData : public ColourEffectData {
public:
    BiColorGradient gradient;

    // `kernel` holds the rotation and the opacity in hundredths.
    void mapRows(const ToneRows& rows, const int32_t* kernel) const override;
};

// The intensities of "colorSet" `set` (its fallback row outside 1 to 23) after the protections
// of shadows `p` and highlights `q` in percent.
BiColorGradient::Intensities protectedSet(int32_t set, int32_t p, int32_t q);

}  // namespace bicolorfilters

// Bi-Color Filters: a graduated two-colour tint across the image at an angle, from one of the
// twenty colour sets of five families.
class BiColorFiltersFilterCPU : public ColourEffectFilterCPU {
public:
    explicit BiColorFiltersFilterCPU(bool cacheTiles);
    ColourEffectData* createData(const std::vector<int32_t>& key) const override;
};

class BiColorFiltersFilter : public ColourEffectFilter<BiColorFiltersFilterCPU> {
public:
    using ColourEffectFilter<BiColorFiltersFilterCPU>::ColourEffectFilter;
    static lumo::filtering::SharedFilter create(bool cacheTiles);
};

}  // namespace pluginfilter
}  // namespace lumo
