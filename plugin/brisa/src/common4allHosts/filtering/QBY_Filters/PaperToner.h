#pragma once

#include "filters/CombinedFilter.h"
#include "plugin/brisa/src/common4allHosts/filtering/QBY_Filters/ColourEffectFilterCPU.h"
#include "plugin/brisa/src/common4allHosts/filtering/QBY_Filters/IntLut.h"

namespace lumo {
namespace pluginfilter {

namespace papertoner {

// The red, green and blue toning curves of one key (strength, method, protections).
class QBYPreprocessData : public ColourEffectData {
public:
    IntLut curves[3];

    // `kernel` holds the texture weight in percent.
    void mapRows(const ToneRows& rows, const int32_t* kernel) const override;
};

}  // namespace papertoner

// The per-pixel stage of the paper toner: the image's mean tone ("inputImage") through the
// three curves of the paper tone "method" at "strength", with the relief of the paper texture
// ("blurredImagePre1") added by "texture".
class PaperTonerFilterBaseCPU : public ColourEffectFilterCPU {
public:
    explicit PaperTonerFilterBaseCPU(bool cacheTiles);
    ColourEffectData* createData(const std::vector<int32_t>& key) const override;
};

// The paper toner graph: the noise pass, its slight blur and the per-pixel stage.
class PaperTonerFilterCPU : public lumo::filtering::CombinedFilter {
public:
    explicit PaperTonerFilterCPU(bool cacheTiles);
    ~PaperTonerFilterCPU() override;

private:
    lumo::filtering::SharedFilter _noise;
    lumo::filtering::SharedFilter _blur;
    lumo::filtering::SharedFilter _base;
};

class PaperTonerFilter : public ColourEffectFilter<PaperTonerFilterCPU> {
public:
    using ColourEffectFilter<PaperTonerFilterCPU>::ColourEffectFilter;
    static lumo::filtering::SharedFilter create(bool cacheTiles);
};

}  // namespace pluginfilter
}  // namespace lumo
