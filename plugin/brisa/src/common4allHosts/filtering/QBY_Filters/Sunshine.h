#pragma once

#include "filters/CombinedFilter.h"
#include "plugin/brisa/src/common4allHosts/filtering/QBY_Filters/ColourEffectFilterCPU.h"

namespace lumo {
namespace pluginfilter {

namespace sunshine {

// The final stage has no tables: its data only maps the rows.
class QBYPreprocessData : public ColourEffectData {
public:
    // `kernel` holds the cold colour reduction, the saturation correction and the light
    // intensity in hundredths and the light mode.
    void mapRows(const ToneRows& rows, const int32_t* kernel) const override;
};

// The blur of the "blurRadius" slider, as a fraction of the level's diagonal: 40 / 4635.8618 at
// the default 0.4. Values outside the slider act as its nearest end.
float sunshineBlurRadius(float slider);

}  // namespace sunshine

// Sunshine's final stage: the blurred pre-filtered image ("blurredImage") laid over the
// pre-filtered one ("prefilteredImage") as light in one of four modes ("light"), warmed by
// raising red and green, the brightest pixels made more colourful.
class SunshineFilterBaseCPU : public ColourEffectFilterCPU {
public:
    explicit SunshineFilterBaseCPU(bool cacheTiles);
    ColourEffectData* createData(const std::vector<int32_t>& key) const override;
};

// Sunshine: the pre-filter, a blur of its result, and the final stage over both.
class SunshineFilterCPU : public lumo::filtering::CombinedFilter {
public:
    explicit SunshineFilterCPU(bool cacheTiles);
    ~SunshineFilterCPU() override;

private:
    lumo::filtering::SharedFilter _prefilter;
    lumo::filtering::SharedFilter _final;
    lumo::filtering::SharedFilter _blur;
};

class SunshineFilter : public ColourEffectFilter<SunshineFilterCPU> {
public:
    using ColourEffectFilter<SunshineFilterCPU>::ColourEffectFilter;
    static lumo::filtering::SharedFilter create(bool cacheTiles);
};

}  // namespace pluginfilter
}  // namespace lumo
