#include "bench/filters/MagickVignette.h"

#include <wand/MagickWand.h>

namespace orvane {
namespace bench {
namespace magickvignette {

struct Wand {
    MagickWand* wand;
};

Wand* fromPixels(const void* pixels, size_t width, size_t height, bool sixteen) {
    auto* w = new Wand{NewMagickWand()};
    MagickConstituteImage(w->wand, width, height, "RGB", sixteen ? ShortPixel : CharPixel, pixels);
    return w;
}

Wand* copy(const Wand* wand) {
    return new Wand{CloneMagickWand(wand->wand)};
}

void destroy(Wand* wand) {
    if (wand) {
        DestroyMagickWand(wand->wand);
        delete wand;
    }
}

void vignette(Wand* wand, double sigma) {
    const size_t w = MagickGetImageWidth(wand->wand);
    const size_t h = MagickGetImageHeight(wand->wand);
    MagickVignetteImage(wand->wand, 0.0, sigma, ssize_t(w / 10), ssize_t(h / 10));
}

void start() {
    MagickWandGenesis();
    // The system policy's small limits would page a 24-megapixel picture to disk: keep it in
    // memory, as our side is.
    MagickSetResourceLimit(MemoryResource, MagickSizeType(8) << 30);
    MagickSetResourceLimit(MapResource, MagickSizeType(8) << 30);
    MagickSetResourceLimit(AreaResource, MagickSizeType(1) << 30);
}

void stop() {
    MagickWandTerminus();
}

}  // namespace magickvignette
}  // namespace bench
}  // namespace orvane
