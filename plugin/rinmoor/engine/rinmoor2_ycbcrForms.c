/* The plain and adobe forms of the host conversions. */
#include "plugin/rinmoor/engine/rinmoor2_ycbcr.h"

/* Gives the workers two fixed entry points per conversion, one with full scale 65535 and one with
   32768. Nothing is computed here; the arguments are handed on and the worker's error code comes
   back unchanged. A 16-bit image must be read and written in the same form, or its values are off
   by a factor of about two. With 8 bits the RGB, grayscale and Lab pairs behave alike, because the
   workers then use 255, while the CMYK pair still differs by its inversion flag. */
enum { PLAIN = RINMOOR2_FULL_SCALE_PLAIN, ADOBE = RINMOOR2_FULL_SCALE_ADOBE };

lbError rinmoor2_rgb2ycbcr(const lbImage* image, lbTile* tile) {
    return rinmoor2_rgb2ycbcr_worker(image, PLAIN, tile);
}
/* A 16-bit grey of 16384 gives Y = 0.5 in this form and about 0.25 in the plain one. */
lbError rinmoor2_adobergb2ycbcr(const lbImage* image, lbTile* tile) {
    return rinmoor2_rgb2ycbcr_worker(image, ADOBE, tile);
}
lbError rinmoor2_ycbcr2rgb(const lbTile* tile, lbImage* image) {
    return rinmoor2_ycbcr2rgb_worker(tile, PLAIN, image);
}
lbError rinmoor2_ycbcr2adobergb(const lbTile* tile, lbImage* image) {
    return rinmoor2_ycbcr2rgb_worker(tile, ADOBE, image);
}
lbError rinmoor2_grayscale2ycbcr(const lbImage* image, lbTile* tile) {
    return rinmoor2_grayscale2ycbcr_worker(image, PLAIN, tile);
}
lbError rinmoor2_adobegrayscale2ycbcr(const lbImage* image, lbTile* tile) {
    return rinmoor2_grayscale2ycbcr_worker(image, ADOBE, tile);
}
lbError rinmoor2_ycbcr2grayscale(const lbTile* tile, lbImage* image) {
    return rinmoor2_ycbcr2grayscale_worker(tile, PLAIN, image);
}
lbError rinmoor2_ycbcr2adobegrayscale(const lbTile* tile, lbImage* image) {
    return rinmoor2_ycbcr2grayscale_worker(tile, ADOBE, image);
}
lbError rinmoor2_cmyk2ycbcr(const lbImage* image, lbTile* tile, lbTile* black) {
    return rinmoor2_cmyk2ycbcr_worker(image, tile, PLAIN, 0, black);
}
/* The flag 1 holds for 8-bit images too: a sample of 255 then means no ink and 0 means full ink. */
lbError rinmoor2_adobecmyk2ycbcr(const lbImage* image, lbTile* tile, lbTile* black) {
    return rinmoor2_cmyk2ycbcr_worker(image, tile, ADOBE, 1, black);
}
lbError rinmoor2_ycbcr2cmyk(const lbTile* tile, const lbTile* black, lbImage* image) {
    return rinmoor2_ycbcr2cmyk_worker(tile, black, PLAIN, 0, image);
}
/* The scale and the flag must match those of the adobe forward form, since the black codes do not
   record which form made them. */
lbError rinmoor2_ycbcr2adobecmyk(const lbTile* tile, const lbTile* black, lbImage* image) {
    return rinmoor2_ycbcr2cmyk_worker(tile, black, ADOBE, 1, image);
}
lbError rinmoor2_lab2ycbcr(const lbImage* image, lbTile* tile) {
    return rinmoor2_lab2ycbcr_worker(image, PLAIN, tile);
}
lbError rinmoor2_adobelab2ycbcr(const lbImage* image, lbTile* tile) {
    return rinmoor2_lab2ycbcr_worker(image, ADOBE, tile);
}
lbError rinmoor2_ycbcr2lab(const lbTile* tile, lbImage* image) {
    return rinmoor2_ycbcr2lab_worker(tile, PLAIN, image);
}
lbError rinmoor2_ycbcr2adobelab(const lbTile* tile, lbImage* image) {
    return rinmoor2_ycbcr2lab_worker(tile, ADOBE, image);
}
