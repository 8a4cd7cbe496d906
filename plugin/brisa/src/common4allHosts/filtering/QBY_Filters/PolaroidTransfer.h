#pragma once

#include "filters/CombinedFilter.h"
#include "plugin/brisa/src/common4allHosts/filtering/QBY_Filters/ColourEffectFilterCPU.h"
#include "plugin/brisa/src/common4allHosts/filtering/QBY_Filters/IntLut.h"

namespace lumo {
namespace pluginfilter {

namespace polaroidtransfer {

// The protection curve of one key (protections).
class QBYPreprocessData : public ColourEffectData {
public:
    IntLut protection;

    // `kernel` holds texture, outer colour, saturation, smear and tear-off in percent.
    void mapRows(const ToneRows& rows, const int32_t* kernel) const override;
};

}  // namespace polaroidtransfer

// The per-pixel stage of the Polaroid transfer: the image ("inputImage") smeared with its
// blurred copy ("blurredImage") and re-saturated, the paper texture ("blurredImagePre1")
// embossed, faded into the outer tone and torn by the border map ("blurredImagePre2").
class PolaroidTransferFilterBaseCPU : public ColourEffectFilterCPU {
public:
    explicit PolaroidTransferFilterBaseCPU(bool cacheTiles);
    ColourEffectData* createData(const std::vector<int32_t>& key) const override;
};

// The Polaroid transfer graph: the noise pass and its texture blur, the border pass and its
// blur (whose radius "border" sets), the image blur and the per-pixel stage.
class PolaroidTransferFilterCPU : public lumo::filtering::CombinedFilter {
public:
    explicit PolaroidTransferFilterCPU(bool cacheTiles);
    ~PolaroidTransferFilterCPU() override;

private:
    lumo::filtering::SharedFilter _noise;
    lumo::filtering::SharedFilter _textureBlur;
    lumo::filtering::SharedFilter _border;
    lumo::filtering::SharedFilter _borderBlur;
    lumo::filtering::SharedFilter _imageBlur;
    lumo::filtering::SharedFilter _base;
};

class PolaroidTransferFilter : public ColourEffectFilter<PolaroidTransferFilterCPU> {
public:
    using ColourEffectFilter<PolaroidTransferFilterCPU>::ColourEffectFilter;
    static lumo::filtering::SharedFilter create(bool cacheTiles);
};

}  // namespace pluginfilter
}  // namespace lumo
