#pragma once

#include <wx/gdicmn.h>

#include "classic/preview/ImageMode.h"

// Converts image data between colour modes: to RGB for showing it and from RGB
// back into the image's mode. Each image is described by its depth (1 for 8-bit
// samples, anything else for 16-bit samples from 0 to 32768), and the byte steps
// from one pixel, row and channel to the next, so that interleaved and planar
// data are both covered. Both images have `size`. A conversion that cannot run
// leaves the destination untouched.
class ColourConverter {
public:
    virtual ~ColourConverter() = default;

    // Monitor RGB, three bytes per pixel, rows packed without gaps. Only depths 1
    // and 2 are accepted.
    virtual void ToDisplayRGB(const wxSize& size, ColourMode mode, int depth, int pixelStride,
                              int rowStride, int channelStride, void* src, unsigned char* dst) = 0;
    // RGB, three bytes per pixel, rows packed without gaps.
    virtual void ToRGBImage(const wxSize& size, ColourMode mode, int depth, int pixelStride,
                            int rowStride, int channelStride, void* src, unsigned char* dst) = 0;
    // `src` in `mode` to RGB in the layout given for `dst`.
    virtual void ToRGB(const wxSize& size, ColourMode mode, int depth, int pixelStride,
                       int rowStride, int channelStride, void* src, int dstDepth,
                       int dstPixelStride, int dstRowStride, int dstChannelStride, void* dst) = 0;
    // `src` in RGB, in the first layout, to `dst` in `mode`, in the second.
    virtual void FromRGB(const wxSize& size, ColourMode mode, int depth, int pixelStride,
                         int rowStride, int channelStride, void* src, int dstDepth,
                         int dstPixelStride, int dstRowStride, int dstChannelStride, void* dst) = 0;
};
