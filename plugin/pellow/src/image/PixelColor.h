#pragma once

#include <cstdint>

#include "plugin/pellow/src/image/LumoImage.h"

// The mean colour of the (2r + 1)-pixel square around `point`, r = radius
// truncated, each plane's mean over its full scale (255 or 65535); positions
// outside the image count as the nearest edge pixel. A grey image gives its
// mean in all three components. 0, or 80 for a null argument and 83 for
// floating-point samples (the colour is then 0).
int32_t lumoImageGetPixelColor(_lumoImage* image, lumoPoint* point, double radius,
                               lumoColor* color);

struct _lumoHistogram;

struct lumoHistogramMethods {
    void (*release)(_lumoHistogram* histogram);
};

// Four histograms of relative frequencies: all three channels together, then
// planes 0, 1 and 2. Freed through `methods->release`.
struct _lumoHistogram {
    int32_t count;
    int32_t bins;
    double* values[4];
    lumoHistogramMethods* methods;
};

// Measured over the whole image in 256 bins (16-bit samples by their high
// byte); only 24-bit and 48-bit images are counted, others give empty bins.
_lumoHistogram* lumoImageGetHistogram(_lumoImage* image);
// A copy of the record's four arrays; null for null.
_lumoHistogram* lumoImageGetHistogram(_lumoHistogram* histogram);
void lumoHistogramRelease(_lumoHistogram* histogram);
