/*
 * Offers a handful of ImageMagick effects on an opaque picture handle that owns one wand. Each
 * effect overwrites the picture it is given, so a caller that repeats a run works on a new copy
 * and keeps the loaded picture as the source. The start call precedes every other, and stop
 * follows the last destroy.
 */
#include "bench/filters/MagickPeer.h"

#include <wand/MagickWand.h>

namespace orvane {
namespace bench {
namespace magick {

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

// Null is accepted, so a caller can release its previous copy before it has made one.
void destroy(Picture* picture) {
    if (picture) {
        DestroyMagickWand(picture->wand);
        delete picture;
    }
}

void solarize(Picture* picture) {
    MagickSolarizeImage(picture->wand, QuantumRange / 2.0);
}

void sepiaTone(Picture* picture) {
    MagickSepiaToneImage(picture->wand, QuantumRange * 0.8);
}

void toGrey(Picture* picture) {
    MagickTransformImageColorspace(picture->wand, GRAYColorspace);
}

void sigmoidalContrastPerChannel(Picture* picture) {
    MagickSigmoidalContrastImageChannel(picture->wand, RedChannel, MagickTrue, 4.0,
                                        QuantumRange * 0.45);
    MagickSigmoidalContrastImageChannel(picture->wand, GreenChannel, MagickTrue, 3.0,
                                        QuantumRange * 0.5);
    MagickSigmoidalContrastImageChannel(picture->wand, BlueChannel, MagickTrue, 5.0,
                                        QuantumRange * 0.55);
}

void vignette(Picture* picture, double sigma) {
    const size_t w = MagickGetImageWidth(picture->wand);
    const size_t h = MagickGetImageHeight(picture->wand);
    // The ellipse is inset by a tenth of each side, rounded down: 600 and 400 pixels for a 6000 x
    // 4000 picture.
    MagickVignetteImage(picture->wand, 0.0, sigma, ssize_t(w / 10), ssize_t(h / 10));
}

void start() {
    MagickWandGenesis();
    // The system policy's small limits would page a 24-megapixel picture to disk.
    MagickSetResourceLimit(MemoryResource, MagickSizeType(8) << 30);
    // The cast comes before the shift because 8 << 30 is 2^33, too large for a 32-bit int.
    MagickSetResourceLimit(MapResource, MagickSizeType(8) << 30);
    MagickSetResourceLimit(AreaResource, MagickSizeType(1) << 30);
}

void stop() {
    MagickWandTerminus();
}

}  // namespace magick
}  // namespace bench
}  // namespace orvane
