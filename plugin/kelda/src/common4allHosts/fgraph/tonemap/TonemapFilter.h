#pragma once
// The tone-mapping graph: from the merged HDR image, its fine luminance histograms, statistics
// and luminance images, the blur, the local structure contrast, structure and sinter lanes,
// the ULF stage scaled to the luminance, the black-and-white point and, as the result, the
// blend stage with the control points. It computes nothing itself: it sets the lanes' initial
// values, exposes 62 parameters and the blend stage's control-point parameters, and wires them.

#include "filters/CombinedFilter.h"

namespace lumo::kelda {

// Names of the graph's inputs that the HDR filter gives its own sources too.
extern const filtering::FilterData::String kDownscaledLumImage;        // "downscaledlumimage"
extern const filtering::FilterData::String kDownscaledLumImageForULF;  // "downscaledlumimageforulf"

class TonemapFilter : public filtering::CombinedFilter {
public:
    // `blurOnDownscaledImage`: the blur works on input 3 and is scaled up (else on the
    // luminance itself).
    TonemapFilter(const filtering::ImagePtr& fullResolutionImage, bool blurOnDownscaledImage);
    ~TonemapFilter() override;
    static filtering::SharedFilter create(const filtering::ImagePtr& fullResolutionImage,
                                          bool blurOnDownscaledImage);

private:
    filtering::SharedFilter _blur;
    filtering::SharedFilter _lscConverter;
    filtering::SharedFilter _structureConverter;
    filtering::SharedFilter _sinterConverter;
    filtering::SharedFilter _lscTransfer;
    filtering::SharedFilter _structureTransfer;
    filtering::SharedFilter _sinterTransfer;
    filtering::SharedFilter _lscWorker;
    filtering::SharedFilter _structureWorker;
    filtering::SharedFilter _sinterWorker;
    filtering::SharedFilter _ulf;
    filtering::SharedFilter _ulfScaler;
    filtering::SharedFilter _blackAndWhitePoint;
    filtering::SharedFilter _blend;
    filtering::ImagePtr _fullResolutionImage;
};

}  // namespace lumo::kelda
