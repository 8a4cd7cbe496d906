/* Single colours into YCbCr. */
#include "plugin/rinmoor/engine/rinmoor2_ycbcr.h"

/* Converts one colour at a time with the same weights as the image conversions. Grayscale and CMYK
   are first turned into RGB and go through the RGB function, which does the clamping; Lab bypasses
   it. */
static float limit01(float v) {
    return v < 0.0f ? 0.0f : (v < 1.0f ? v : 1.0f);
}

lbError rinmoor2_rgb2ycbcrPixel(float* y, float* cb, float* cr, float r, float g, float b) {
    *y = limit01(0.299f * r + 0.587f * g + 0.114f * b);
    *cb = limit01(-0.16873589f * r - 0.33126411f * g + 0.5f * b + 0.5f);
    *cr = limit01(0.5f * r - 0.41868758f * g - 0.08131241f * b + 0.5f);
    return LB_ERROR_NONE;
}

/* With equal components the Cb and Cr weights cancel, so 0.4 gives Y = 0.4 and both others 0.5,
   within rounding. */
lbError rinmoor2_grayscale2ycbcrPixel(float* y, float* cb, float* cr, float v) {
    return rinmoor2_rgb2ycbcrPixel(y, cb, cr, v, v, v);
}

/* No black code is produced, so the inks cannot be recovered. */
lbError rinmoor2_cmyk2ycbcrPixel(float* y, float* cb, float* cr, float c, float m, float ye,
                                 float k) {
    return rinmoor2_rgb2ycbcrPixel(y, cb, cr, 1.0f - (c * (1.0f - k) + k),
                                   1.0f - (m * (1.0f - k) + k), 1.0f - (ye * (1.0f - k) + k));
}

lbError rinmoor2_lab2ycbcrPixel(float* y, float* cb, float* cr, float l, float a, float b) {
    *y = l;
    *cb = a;
    *cr = b;
    return LB_ERROR_NONE;
}
