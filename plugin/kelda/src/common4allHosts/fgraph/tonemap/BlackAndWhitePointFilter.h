#pragma once
// Measures the tonal range of the small luminance for the blend stage: inside its own graph
// the luminance is blurred, mapped by local structure contrast and by sinter, and adjusted
// twice (by "strength" and by "strengthForPerceivedBrightnessCorr"); the root filter reports
// the percentiles and medians of three of these images as the black-and-white point record.

#include <cstdint>
#include <vector>

#include "filtering/CPUFilter.h"
#include "filters/CombinedFilter.h"

namespace lumo::kelda {

// The root filter's sources beside "miidataimg".
extern const filtering::FilterData::String kBawInputImage;  // "inputImage-bawpf"
extern const filtering::FilterData::String kLaf2Image;      // "laf2Image"
extern const filtering::FilterData::String kSinterImage;    // "sinterImage"

class BlackAndWhitePointFilter : public filtering::CombinedFilter {
public:
    class RootFilter;

    static constexpr int32_t IMAGE_DATA_SIZE = 10;
    // The most histogram bins the median takes; larger requests are refused.
    static constexpr uint64_t kMaxHistogramBins = uint64_t(1) << 20;

    BlackAndWhitePointFilter();
    ~BlackAndWhitePointFilter() override;
    static filtering::SharedFilter create();

private:
    filtering::SharedFilter _blur;
    filtering::SharedFilter _lscConverter;
    filtering::SharedFilter _sinterConverter;
    filtering::SharedFilter _lscTransfer;
    filtering::SharedFilter _sinterTransfer;
    filtering::SharedFilter _lscWorker;
    filtering::SharedFilter _sinterWorker;
    filtering::SharedFilter _adjust;
    filtering::SharedFilter _perceivedAdjust;
    filtering::SharedFilter _root;
};

class BlackAndWhitePointFilter::RootFilter : public filtering::CPUFilter {
public:
    class ImageSource;
    class Task;

    RootFilter();
    static filtering::SharedFilter create();

    filtering::ImagePtr createResultImage(const std::vector<filtering::ImagePtr>& sources) override;
    math::Vec2i resultSize(const std::vector<filtering::ImagePtr>& inputs) const override;
    math::Vec2i preferredTileSize() const override;
};

}  // namespace lumo::kelda
