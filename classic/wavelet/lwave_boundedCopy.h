/* Bounded copies: a new tile that holds a source in its middle and, around it, a
 * border filled by a border treatment, so that the convolutions can compute up to
 * the source's edges. Also a decimated view, a clamp of floating-point tiles and a
 * fill of the colour slots. */
#ifndef CLASSIC_WAVELET_LWAVE_BOUNDEDCOPY_H
#define CLASSIC_WAVELET_LWAVE_BOUNDEDCOPY_H

#include <stdint.h>

#include "classic/tile/lbTile.h"

#ifdef __cplusplus
extern "C" {
#endif

typedef enum lwave_BorderTreatment {
    lwave_BorderZero = 1, /* also every value other than 2, 3 and 4 */
    lwave_BorderRepeatLast = 2,
    lwave_BorderReflect = 3, /* ... c b a | a b c ... | c b a ... */
    lwave_BorderWrapAround = 4
} lwave_BorderTreatment;

/* A new planar tile over the source's rectangle grown by the four widths, with the
 * source's sample type and channels, holding the source and the border that the
 * treatment gives, in every channel. The caller destroys it. Codes: those of tile
 * creation and of the copy; 513 for a source without samples under treatment 2, 3
 * or 4, which take the border from the source; 514 for edge repetition of a sample
 * type other than u8, u16, i32, float and double. `*out` is written only on success. */
lbError lwave_image_createBoundedCopy(const lbTile* source, int left, int top, int right,
                                      int bottom, lwave_BorderTreatment treatment, lbTile** out);

/* Writes s0, s1 and s2 to the colour slots 0, 1 and 2 (the accessor's red, green and
 * blue) of every pixel of `rect` inside the target; one-channel tiles end with s2. */
void lwave_image_fill3Channel_u8(const lbRect* rect, uint8_t s0, uint8_t s1, uint8_t s2,
                                 lbTile* target);
void lwave_image_fill3Channel_u16(const lbRect* rect, uint16_t s0, uint16_t s1, uint16_t s2,
                                  lbTile* target);
void lwave_image_fill3Channel_i32(const lbRect* rect, int32_t s0, int32_t s1, int32_t s2,
                                  lbTile* target);
void lwave_image_fill3Channel_f32(const lbRect* rect, float s0, float s1, float s2, lbTile* target);
void lwave_image_fill3Channel_f64(const lbRect* rect, double s0, double s1, double s2,
                                  lbTile* target);

/* Every colour slot of every target pixel becomes the source sample at the same
 * position (clamped into the source) clamped to [lower, upper]; NaN passes. Source
 * and target may be the same tile. */
void lwave_image_limitFloat32(const lbTile* source, float lower, float upper, lbTile* target);
void lwave_image_limitFloat64(const lbTile* source, double lower, double upper, lbTile* target);

/* A view of every xStep-th column and yStep-th row from the source's corner, keeping
 * the source's origin: width / xStep by height / yStep pixels. Its flags and release
 * function are left to the caller; it never owns the samples. 513 for a step below 1,
 * leaving the view untouched. */
lbError lwave_image_getScaledCutout(const lbTile* source, int xStep, int yStep, lbTile* view);

#ifdef __cplusplus
}
#endif

#endif
