/* Conversions between the host's pixels (RGB, grayscale, CMYK, Lab at 8 or 16 bits)
 * and the engine's YCbCr tile, in a plain form (16-bit full scale 65535) and an adobe
 * form (32768, CMYK stored inverted), and of single colours into YCbCr. */
#ifndef PLUGIN_RINMOOR_ENGINE_RINMOOR2_YCBCR_H
#define PLUGIN_RINMOOR_ENGINE_RINMOOR2_YCBCR_H

#include "classic/tile/lbTile.h"

#ifdef __cplusplus
extern "C" {
#endif

/* Declares the host conversions at two levels: workers that take the 16-bit full scale as an
   argument, and fixed forms that pass one of these two constants. In both directions the tile is
   the engine's side and the image the host's, and a CMYK conversion carries a second, one-channel
   tile for the black ink. The scale matters for 16-bit samples only, since 8-bit ones are measured
   against 255 in either form. The single-colour functions need no scale and return their result
   through three pointers. */
enum { RINMOOR2_FULL_SCALE_PLAIN = 65535, RINMOOR2_FULL_SCALE_ADOBE = 32768 };

lbError rinmoor2_rgb2ycbcr_worker(const lbImage* image, int scale, lbTile* tile);
lbError rinmoor2_ycbcr2rgb_worker(const lbTile* tile, int scale, lbImage* image);
lbError rinmoor2_grayscale2ycbcr_worker(const lbImage* image, int scale, lbTile* tile);
lbError rinmoor2_ycbcr2grayscale_worker(const lbTile* tile, int scale, lbImage* image);
/* Writes two tiles: the colour the four inks produce goes into tile, and black gets one code per
   pixel, without which the inks could not be told apart again. */
lbError rinmoor2_cmyk2ycbcr_worker(const lbImage* image, lbTile* tile, int scale, int inverted,
                                   lbTile* black);
/* Needs the black tile that the forward conversion filled for the same pixels, because its codes
   decide how a colour is split into inks. */
lbError rinmoor2_ycbcr2cmyk_worker(const lbTile* tile, const lbTile* black, int scale, int inverted,
                                   lbImage* image);
lbError rinmoor2_lab2ycbcr_worker(const lbImage* image, int scale, lbTile* tile);
lbError rinmoor2_ycbcr2lab_worker(const lbTile* tile, int scale, lbImage* image);

lbError rinmoor2_rgb2ycbcr(const lbImage* image, lbTile* tile);
lbError rinmoor2_adobergb2ycbcr(const lbImage* image, lbTile* tile);
lbError rinmoor2_ycbcr2rgb(const lbTile* tile, lbImage* image);
lbError rinmoor2_ycbcr2adobergb(const lbTile* tile, lbImage* image);
lbError rinmoor2_grayscale2ycbcr(const lbImage* image, lbTile* tile);
lbError rinmoor2_adobegrayscale2ycbcr(const lbImage* image, lbTile* tile);
lbError rinmoor2_ycbcr2grayscale(const lbTile* tile, lbImage* image);
lbError rinmoor2_ycbcr2adobegrayscale(const lbTile* tile, lbImage* image);
lbError rinmoor2_cmyk2ycbcr(const lbImage* image, lbTile* tile, lbTile* black);
lbError rinmoor2_adobecmyk2ycbcr(const lbImage* image, lbTile* tile, lbTile* black);
lbError rinmoor2_ycbcr2cmyk(const lbTile* tile, const lbTile* black, lbImage* image);
lbError rinmoor2_ycbcr2adobecmyk(const lbTile* tile, const lbTile* black, lbImage* image);
lbError rinmoor2_lab2ycbcr(const lbImage* image, lbTile* tile);
lbError rinmoor2_adobelab2ycbcr(const lbImage* image, lbTile* tile);
lbError rinmoor2_ycbcr2lab(const lbTile* tile, lbImage* image);
lbError rinmoor2_ycbcr2adobelab(const lbTile* tile, lbImage* image);

/* Single colours with components in [0, 1]. */
lbError rinmoor2_rgb2ycbcrPixel(float* y, float* cb, float* cr, float r, float g, float b);
lbError rinmoor2_grayscale2ycbcrPixel(float* y, float* cb, float* cr, float v);
lbError rinmoor2_cmyk2ycbcrPixel(float* y, float* cb, float* cr, float c, float m, float ye,
                                 float k);
/* Passes the three values through as they are, without the clamping that the other single-colour
   functions apply. */
lbError rinmoor2_lab2ycbcrPixel(float* y, float* cb, float* cr, float l, float a, float b);

#ifdef __cplusplus
}
#endif

#endif
