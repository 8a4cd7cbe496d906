#pragma once

#include "plugin/brisa/src/common4allHosts/filtering/QBY_Filters/BiColorGradient.h"
#include "plugin/brisa/src/common4allHosts/filtering/QBY_Filters/ColourEffectFilterCPU.h"

namespace lumo {
namespace pluginfilter {

namespace bicoloruser {

// The soft clip of the result and the gradient of the user's two colours.
class QBYPreprocessData : public ColourEffectData {
public:
    IntLut softClip;
    BiColorGradient gradient;

    // `kernel` holds the rotation and the opacity in hundredths.
    void mapRows(const ToneRows& rows, const int32_t* kernel) const override;
};

// The intensities of the first colour (end) and the second (start), in 8-bit steps, after the
// protections of shadows `p` and highlights `q` in percent.
BiColorGradient::Intensities userIntensities(const int32_t first[3], const int32_t second[3],
                                             int32_t p, int32_t q);

}  // namespace bicoloruser

// Bi-Color User: the bi-colour gradient between two colours of the user's, the first towards
// the end, the second towards the start, both blended in the transition; the result passes a
// soft clip that rounds off the ends of the tone range.
class BiColorUserFilterCPU : public ColourEffectFilterCPU {
public:
    explicit BiColorUserFilterCPU(bool cacheTiles);
    ColourEffectData* createData(const std::vector<int32_t>& key) const override;
};

class BiColorUserFilter : public ColourEffectFilter<BiColorUserFilterCPU> {
public:
    using ColourEffectFilter<BiColorUserFilterCPU>::ColourEffectFilter;
    static lumo::filtering::SharedFilter create(bool cacheTiles);
};

}  // namespace pluginfilter
}  // namespace lumo
