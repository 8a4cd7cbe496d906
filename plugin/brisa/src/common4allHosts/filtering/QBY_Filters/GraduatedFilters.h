#pragma once

#include "plugin/brisa/src/common4allHosts/filtering/QBY_Filters/ColourEffectFilterCPU.h"
#include "plugin/brisa/src/common4allHosts/filtering/QBY_Filters/IntLut.h"

namespace lumo {
namespace pluginfilter {

namespace graduatedfilters {

// The six numbers of a colour set: the red, green and blue gains in percent of its two passes
// (sets 1 to 15), or the offsets of its two bands (16 to 19).
struct ColourSet {
    int32_t first[3];
    int32_t second[3];
};
const ColourSet& colourSet(int32_t set);
constexpr int32_t kFirstBandSet = 16;

// The shadow and highlight protection curve the gain sets and the neutral density share.
void buildProtectCurve(IntLut& protect, int32_t shadows, int32_t highlights);

// The curves of one colour set: the protection and the two passes' gains for the gain sets,
// the tone weight and the bands for the two-band sets, the ramp for both.
class QBYPreprocessData : public ColourEffectData {
public:
    IntLut protect;
    IntLut ramp;
    IntLut gains[6];
    IntLut bands[3];
    IntLut weight;

    // `kernel` holds the rotation and the opacity in percent and the colour set.
    void mapRows(const ToneRows& rows, const int32_t* kernel) const override;
};

// The two-band tint of a row: every pixel moved by its band's step at the ramp's strength of
// its (dithered) position, weighted by its tone and by `opacity` in percent.
void tintRow(const ToneRows& rows, const IntLut& ramp, const IntLut (&bands)[3],
             const IntLut& weight, int32_t rotation, int32_t opacity);

}  // namespace graduatedfilters

// The graduated filters: one of sixteen colour sets ("colorSet"; 1 to 15 gain curves in two
// passes, 16 to 19 two tinted bands) laid over "inputImage" on the side "rotation" points to,
// across a transition placed by "vshift" and softened by "blend", at "opacity". A set of 0
// leaves the image as it is.
class GraduatedFiltersFilterCPU : public ColourEffectFilterCPU {
public:
    explicit GraduatedFiltersFilterCPU(bool cacheTiles);
    ColourEffectData* createData(const std::vector<int32_t>& key) const override;
};

class GraduatedFiltersFilter : public ColourEffectFilter<GraduatedFiltersFilterCPU> {
public:
    using ColourEffectFilter<GraduatedFiltersFilterCPU>::ColourEffectFilter;
};

}  // namespace pluginfilter
}  // namespace lumo
