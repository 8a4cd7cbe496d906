// Conversions between host images (unsigned 8- or 16-bit grey, RGB, BGR, Lab or CMYK, one
// tile or a tile set) and the engine's working tile: 32-bit float Y, Cb, Cr in 0 .. 1
// (neutral colour 0.5), any bitmap format. Only the overlap of the image and the tile is
// read or written. 16-bit images span 0 .. 65535, or 0 .. 32768 through the host-range
// entries (`adobe`). Lab is carried without a colour transform; CMYK keeps its black in a
// one-channel float tile from the forward call to the reverse one.
//
// Codes: 33 for an image that is not 8- or 16-bit or a tile that is not float, 34 for a
// working tile that is not YCbCr, an image of another colour model or a black tile of
// another layout than one plain channel, 32 for an image of neither kind; nothing is
// written then. Reverse conversions clamp into the sample range (NaN gives 0); forward
// ones pass values through.
#ifndef PLUGIN_KESWICK_ENGINE_KSW3COLOURSPACE_H
#define PLUGIN_KESWICK_ENGINE_KSW3COLOURSPACE_H

#include "classic/tile/lbTile.h"

namespace keswick {

// The product's CMYK channel details.
enum : lbChannelDetails { ksw3_channelsCMYK = 0x40001 };

lbError ksw3_rgb2ycbcr(const lbImage* image, lbTile* tile);
lbError ksw3_adobergb2ycbcr(const lbImage* image, lbTile* tile);
lbError ksw3_grayscale2ycbcr(const lbImage* image, lbTile* tile);
lbError ksw3_adobegrayscale2ycbcr(const lbImage* image, lbTile* tile);
lbError ksw3_cmyk2ycbcr(const lbImage* image, lbTile* tile, lbTile* black);
lbError ksw3_adobecmyk2ycbcr(const lbImage* image, lbTile* tile, lbTile* black);
lbError ksw3_lab2ycbcr(const lbImage* image, lbTile* tile);
lbError ksw3_adobelab2ycbcr(const lbImage* image, lbTile* tile);

lbError ksw3_ycbcr2rgb(const lbTile* tile, lbImage* image);
lbError ksw3_ycbcr2adobergb(const lbTile* tile, lbImage* image);
lbError ksw3_ycbcr2grayscale(const lbTile* tile, lbImage* image);
lbError ksw3_ycbcr2adobegrayscale(const lbTile* tile, lbImage* image);
lbError ksw3_ycbcr2cmyk(const lbTile* tile, const lbTile* black, lbImage* image);
lbError ksw3_ycbcr2adobecmyk(const lbTile* tile, const lbTile* black, lbImage* image);
lbError ksw3_ycbcr2lab(const lbTile* tile, lbImage* image);
lbError ksw3_ycbcr2adobelab(const lbTile* tile, lbImage* image);

// The workers behind the entries; `maximum` is the 16-bit images' full scale (8-bit
// images always use 255). Grey writes and reads only Y.
lbError ksw3_rgb2ycbcr_worker(const lbImage* image, int maximum, lbTile* tile);
lbError ksw3_grayscale2ycbcr_worker(const lbImage* image, int maximum, lbTile* tile);
lbError ksw3_lab2ycbcr_worker(const lbImage* image, int maximum, lbTile* tile);
lbError ksw3_ycbcr2rgb_worker(const lbTile* tile, int maximum, lbImage* image);
lbError ksw3_ycbcr2grayscale_worker(const lbTile* tile, int maximum, lbImage* image);
lbError ksw3_ycbcr2lab_worker(const lbTile* tile, int maximum, lbImage* image);
// With `invertedInk` a stored sample s is the ink 1 - s/M. The black tile holds per pixel
// the black of full-black pixels' other inks packed as 8-bit values plus one (>= 1), the
// share of black in the grey component minus one (-1 .. 0), or the black itself.
lbError ksw3_cmyk2ycbcr_worker(const lbImage* image, lbTile* tile, int maximum, bool invertedInk,
                               lbTile* black);
lbError ksw3_ycbcr2cmyk_worker(const lbTile* tile, const lbTile* black, int maximum,
                               bool invertedInk, lbImage* image);

}  // namespace keswick

#endif
