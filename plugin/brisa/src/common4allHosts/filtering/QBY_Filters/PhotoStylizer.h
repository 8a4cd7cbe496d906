#pragma once

#include <cstdint>

#include "plugin/brisa/src/common4allHosts/filtering/QBY_Filters/ColourEffectFilterCPU.h"
#include "plugin/brisa/src/common4allHosts/filtering/QBY_Filters/IntLut.h"

namespace lumo {
namespace pluginfilter {

namespace photostylizer {

// The looks of "style".
enum Look : int32_t { Varitone = 0, CoolIce = 1, CoolSilver = 2, Copper = 3, Russet = 4 };

// The kernel parameters of every look, in this order.
enum KernelIndex {
    kStrengthV,
    kVariantV,
    kStrengthCS,
    kWarmthC,
    kStrengthC,
    kStrengthR,
};

// The data of one key: only the chosen look's tables are built and held, and the look's pixel
// loop follows from the data.
class QBYPreprocessData : public ColourEffectData {
public:
    int32_t look = Varitone;
    int32_t variant = 0;
};

// Varitone: the tone table of the protections and the lift table, then one of seven variants
// of channel mixing through the lift.
class VaritoneData : public QBYPreprocessData {
public:
    IntLut tone;
    IntLut lift;

    void mapRow(int32_t* rgb, int count, const int32_t* kernel) const override;
};

// Cool Ice, Cool Silver, Copper and Russet: a tone table, three pre-tables and three
// post-tables.
class LookData : public QBYPreprocessData {
public:
    IntLut tone;
    IntLut pre[3];
    IntLut post[3];

    void mapRow(int32_t* rgb, int count, const int32_t* kernel) const override;
};

// The tables of the look `look` (1 to 4) with variant `variant`, shadows and highlights keys
// `ps` and `ph` and Cool Ice's brightness key `brightness`.
void buildLook(LookData& data, int32_t ps, int32_t ph, int32_t brightness);

}  // namespace photostylizer

// Photo Stylizer: one of five looks ("style": Varitone, Cool Ice, Cool Silver, Copper, Russet),
// each with its own sliders, tone table and pixel pipeline, all shaped by the two protections.
class PhotoStylizerFilterCPU : public ColourEffectFilterCPU {
public:
    explicit PhotoStylizerFilterCPU(bool cacheTiles);
    ColourEffectData* createData(const std::vector<int32_t>& key) const override;
};

class PhotoStylizerFilter : public ColourEffectFilter<PhotoStylizerFilterCPU> {
public:
    using ColourEffectFilter<PhotoStylizerFilterCPU>::ColourEffectFilter;
    static lumo::filtering::SharedFilter create(bool cacheTiles);
};

}  // namespace pluginfilter
}  // namespace lumo
