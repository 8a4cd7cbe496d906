#pragma once

#include "plugin/brisa/src/common4allHosts/filtering/QBY_Filters/ColourEffectFilterCPU.h"
#include "plugin/brisa/src/common4allHosts/filtering/QBY_Filters/IntLut.h"

namespace lumo {
namespace pluginfilter {

namespace sunshineprefilter {

// The protection table of one (shadows, highlights) key.
class QBYPreprocessData : public ColourEffectData {
public:
    IntLut protection;

    // `kernel` holds the style and the strength in percent.
    void mapRows(const ToneRows& rows, const int32_t* kernel) const override;
};

}  // namespace sunshineprefilter

// The first stage of Sunshine: every pixel moved towards a target colour of one of eight styles
// ("prefilter"; some light the upper part of the image differently from the lower), by
// "prefilter_strength", then through the shadow and highlight protection.
class SunshinePreFilter : public ColourEffectFilterCPU {
public:
    explicit SunshinePreFilter(bool cacheTiles);
    ColourEffectData* createData(const std::vector<int32_t>& key) const override;
};

}  // namespace pluginfilter
}  // namespace lumo
