/*
 * Loads RGB samples into an ImageMagick wand behind an opaque handle and converts them to grey in
 * place; start has to run before the first handle is made.
 */
#include "bench/filters/GreyMagickPeer.h"

#include <wand/MagickWand.h>

namespace orvane {
namespace bench {
namespace greymagick {

struct Picture {
    MagickWand* wand;
};

Picture* fromPixels(const void* pixels, size_t width, size_t height, bool sixteen) {
    auto* p = new Picture{NewMagickWand()};
    MagickConstituteImage(p->wand, width, height, "RGB", sixteen ? ShortPixel : CharPixel, pixels);
    return p;
}

// The colour picture is replaced, so a second call on the same handle starts from grey.
void toGrey(Picture* picture) {
    MagickTransformImageColorspace(picture->wand, GRAYColorspace);
}

void destroy(Picture* picture) {
    if (picture) {
        DestroyMagickWand(picture->wand);
        delete picture;
    }
}

void start() {
    MagickWandGenesis();
}

}  // namespace greymagick
}  // namespace bench
}  // namespace orvane
