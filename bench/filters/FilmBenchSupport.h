#pragma once

#include <vips/vips.h>

#include <cmath>
#include <initializer_list>
#include <vector>

#include "filtering/Filter.h"
#include "filters/TileHistogramFilter.h"
#include "imaging/Image.h"
#include "plugin/sorrel/src/common/filtering/qby_filters/LscAndSinterLaneFilter.h"

// What the film product's benchmarks share: the tile histograms its basic adjustments read and
// the libvips radial falloff that stands beside its vignette.
namespace orvane {
namespace bench {

// The tile histograms the basic adjustments' lanes read, at the lanes' six tile sizes.
inline std::vector<lumo::filtering::ImagePtr> laneHistograms(
    const lumo::filtering::ImagePtr& image) {
    using lumo::filtering::Filter;
    using lumo::filtering::SharedFilter;
    std::vector<lumo::filtering::ImagePtr> out;
    for (float t : lumo::sorrel::LscAndSinterLaneFilter::kTileSizes) {
        const SharedFilter histogram =
            Filter::makeSharedFilter(new lumo::filtering::TileHistogramGSFilter(
                false, lumo::imaging::PfRGBA32F, nullptr, nullptr));
        histogram->writeLock()->setParameter(lumo::filtering::FilterData::String("tileSize"), t, t);
        out.push_back(histogram->readLock()->createResultImage({image}));
    }
    return out;
}

// The one-band float gain 1 - 0.5 * (r / corner)^2.3 of a `width` x `height` image, r the
// distance from its centre: the distance, its power and the gain, as libvips operations. The
// caller owns the result; false when an operation failed.
inline bool vipsRadialGain(int width, int height, VipsImage** gain) {
    const double half[2] = {width / 2.0, height / 2.0};
    const double corner = std::sqrt(half[0] * half[0] + half[1] * half[1]);
    const double minus[2] = {-half[0], -half[1]};
    const double ones[2] = {1.0, 1.0};
    const double scale = -0.5 / std::pow(corner * corner, 1.15);
    VipsImage *xy = nullptr, *centred = nullptr, *squared = nullptr, *sum = nullptr, *r2 = nullptr,
              *falloff = nullptr;
    const bool ok = vips_xyz(&xy, width, height, nullptr) == 0 &&
                    vips_linear(xy, &centred, ones, minus, 2, nullptr) == 0 &&
                    vips_multiply(centred, centred, &squared, nullptr) == 0 &&
                    vips_bandmean(squared, &sum, nullptr) == 0 &&
                    vips_linear1(sum, &r2, 2.0, 0.0, nullptr) == 0 &&
                    vips_math2_const1(r2, &falloff, VIPS_OPERATION_MATH2_POW, 1.15, nullptr) == 0 &&
                    vips_linear1(falloff, gain, scale, 1.0, nullptr) == 0;
    for (VipsImage* image : {xy, centred, squared, sum, r2, falloff}) {
        if (image) {
            g_object_unref(image);
        }
    }
    return ok;
}

// Computes `result` into memory, then releases `images` (the result among them); exits with
// `what` when libvips fails.
inline void vipsComputeAndRelease(VipsImage* result, std::initializer_list<VipsImage*> images,
                                  const char* what) {
    void* memory = vips_image_write_to_memory(result, nullptr);
    if (!memory) {
        vips_error_exit("%s", what);
    }
    g_free(memory);
    for (VipsImage* image : images) {
        g_object_unref(image);
    }
}

}  // namespace bench
}  // namespace orvane
