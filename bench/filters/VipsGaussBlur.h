#pragma once

#include <vips/vips.h>

namespace orvane {
namespace bench {

// libvips' Gaussian blur of `in` at `sigma`, computed into memory and released: the peer run of
// the blur benchmarks. Exits when libvips fails.
inline void vipsGaussBlurIntoMemory(VipsImage* in, double sigma) {
    VipsImage* blurred = nullptr;
    if (vips_gaussblur(in, &blurred, sigma, "min_ampl", 1.0 / 256, nullptr)) {
        vips_error_exit(nullptr);
    }
    VipsImage* out = vips_image_new_memory();
    if (vips_image_write(blurred, out)) {
        vips_error_exit(nullptr);
    }
    g_object_unref(out);
    g_object_unref(blurred);
}

}  // namespace bench
}  // namespace orvane
