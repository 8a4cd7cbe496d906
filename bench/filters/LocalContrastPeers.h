#pragma once

#include <vips/vips.h>

#include <opencv2/core.hpp>
#include <opencv2/imgproc.hpp>

#include "bench/BenchTiming.h"
#include "bench/filters/FilmBenchSupport.h"

// The cost peers of the local-contrast filters on a 16-bit RGB image: OpenCV's CLAHE on the
// luminance over a grid of 50 x 33 tiles, its change added back to every channel at 0.7, and
// libvips' local histogram equalisation over 120-pixel windows of the 8-bit image.
namespace orvane {
namespace bench {

class ClaheOnLuminance {
public:
    explicit ClaheOnLuminance(const cv::Mat& image)
        : _image(image), _clahe(cv::createCLAHE(2.0, cv::Size(50, 33))) {}

    void operator()() {
        cv::Mat grey, equalised, diff, diff3, imageF, merged;
        cv::cvtColor(_image, grey, cv::COLOR_RGB2GRAY);
        _clahe->apply(grey, equalised);
        cv::subtract(equalised, grey, diff, cv::noArray(), CV_32F);
        cv::cvtColor(diff, diff3, cv::COLOR_GRAY2RGB);
        _image.convertTo(imageF, CV_32FC3);
        cv::addWeighted(imageF, 1.0, diff3, 0.7, 0.0, merged);
        merged.convertTo(_out, CV_16UC3);
    }

private:
    cv::Mat _image;
    cv::Ptr<cv::CLAHE> _clahe;
    cv::Mat _out;
};

// `in` is the 16-bit RGB image; every call computes the whole result.
inline void vipsHistLocal(VipsImage* in) {
    VipsImage* eight = nullptr;
    VipsImage* local = nullptr;
    if (vips_cast_uchar(in, &eight, "shift", TRUE, nullptr) != 0 ||
        vips_hist_local(eight, &local, 120, 120, "max_slope", 3, nullptr) != 0) {
        vips_error_exit("vips_hist_local");
    }
    vipsComputeAndRelease(local, {local, eight}, "vips_hist_local");
}

}  // namespace bench
}  // namespace orvane
