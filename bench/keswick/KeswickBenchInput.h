#pragma once

// What the sharpening benchmarks share: their input photo and the libvips peer.
#include <vips/vips.h>

#include <cstdio>
#include <string>

#include "platform/imagefile/ImageFile.h"

namespace keswick_bench {

// A checkered 16-bit RGB photo with noise.
inline orvane::imagefile::ImageFile Photo(int width, int height) {
    orvane::imagefile::ImageFile image;
    image.type = orvane::imagefile::FileType::Tiff;
    image.width = width;
    image.height = height;
    image.bitsPerSample = 16;
    image.samples.resize(image.rowBytes() * size_t(height));
    auto* samples = reinterpret_cast<uint16_t*>(image.samples.data());
    uint32_t seed = 7;
    for (size_t i = 0; i < image.samples.size() / 2; ++i) {
        seed = seed * 1664525u + 1013904223u;
        const size_t pixel = i / 3;
        const int x = int(pixel % size_t(width)), y = int(pixel / size_t(width));
        samples[i] = uint16_t(((x / 37 + y / 29) % 2) * 30000 + 12000 + (seed >> 21));
    }
    return image;
}

// libvips reading `in`, sharpening it (vips_sharpen) and writing `out`.
inline void VipsSharpen(const std::string& in, const std::string& out) {
    VipsImage* image =
        vips_image_new_from_file(in.c_str(), "access", VIPS_ACCESS_SEQUENTIAL, nullptr);
    VipsImage* sharp = nullptr;
    if (!image || vips_sharpen(image, &sharp, "sigma", 1.0, nullptr) ||
        vips_tiffsave(sharp, out.c_str(), nullptr)) {
        std::fprintf(stderr, "vips: %s\n", vips_error_buffer());
    }
    if (sharp) {
        g_object_unref(sharp);
    }
    if (image) {
        g_object_unref(image);
    }
}

}  // namespace keswick_bench
