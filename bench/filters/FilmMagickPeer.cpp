/*
 * Hides an ImageMagick wand behind an opaque handle, so callers load, copy, adjust and free
 * pictures without its headers. The adjustment changes the handle's picture in place, so repeated
 * runs need a fresh copy each. Call start before making a handle and stop after destroying the
 * last.
 */
#include "bench/filters/FilmMagickPeer.h"

#include <wand/MagickWand.h>

namespace orvane {
namespace bench {
namespace filmmagick {

struct Picture {
    MagickWand* wand;
};

Picture* fromPixels(const void* pixels, size_t width, size_t height, bool sixteen) {
    auto* p = new Picture{NewMagickWand()};
    MagickConstituteImage(p->wand, width, height, "RGB", sixteen ? ShortPixel : CharPixel, pixels);
    return p;
}

Picture* copy(const Picture* picture) {
    return new Picture{CloneMagickWand(picture->wand)};
}

void destroy(Picture* picture) {
    if (picture) {
        DestroyMagickWand(picture->wand);
        delete picture;
    }
}

void sigmoidalContrastPerChannel(Picture* picture) {
    // Midpoints are in quantum units, hence the scaling: 0.45 is about 29491 where QuantumRange is
    // 65535.
    MagickSigmoidalContrastImageChannel(picture->wand, RedChannel, MagickTrue, 4.0,
                                        QuantumRange * 0.45);
    MagickSigmoidalContrastImageChannel(picture->wand, GreenChannel, MagickTrue, 3.0,
                                        QuantumRange * 0.5);
    MagickSigmoidalContrastImageChannel(picture->wand, BlueChannel, MagickTrue, 5.0,
                                        QuantumRange * 0.55);
}

void start() {
    MagickWandGenesis();
}

void stop() {
    MagickWandTerminus();
}

}  // namespace filmmagick
}  // namespace bench
}  // namespace orvane
