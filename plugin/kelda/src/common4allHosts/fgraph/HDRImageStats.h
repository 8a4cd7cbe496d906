#pragma once
// The statistics of a merged HDR image, measured once before tone mapping: colour and
// luminance minima and maxima, the mean and three percentiles of the luminance, and 256-bin
// histograms of the whole image and of every cell of a coarse grid. They travel on as two
// small images: "histdataimg" (256 columns, a row of sizes, the whole-image counts and one row
// per cell; four 32-bit counts per pixel, red, green, blue and luminance) and "miidataimg"
// (the 4 x 1 float record image).

#include <map>
#include <string>

#include "common/libs/stdlib/util/Function.h"
#include "common/libs/stdlib/util/SharedPtr.h"
#include "imaging/Image.h"

namespace lumo::kelda {

class HDRImageStats {
public:
    using ImagePtr = util::SharedPtr<imaging::Image>;
    using Result = std::map<std::string, ImagePtr>;
    using Progress = util::Function1<void, const double&>;

    HDRImageStats() = default;
    virtual ~HDRImageStats() = default;

    // Either image may be empty; both given, they must be of one size. Library failures are
    // thrown as lbwrap::LBException and leave the images of the last computation.
    Result computeStatistics(const ImagePtr& rgbImage, const ImagePtr& lumImage,
                             const Progress& progress);

private:
    ImagePtr _histimg;
    ImagePtr _miiimg;
};

HDRImageStats::Result computeHDRImageStatistics(const HDRImageStats::ImagePtr& rgbImage,
                                                const HDRImageStats::ImagePtr& lumImage,
                                                const HDRImageStats::Progress& progress);
HDRImageStats::Result computeHDRLuminanceStatistics(const HDRImageStats::ImagePtr& lumImage,
                                                    const HDRImageStats::Progress& progress);

}  // namespace lumo::kelda
