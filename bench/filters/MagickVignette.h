#pragma once

#include <cstddef>

// ImageMagick's vignette for the light effects' benchmark, in a file of its own: its headers
// declare a global `Image` that clashes with ours.
namespace orvane {
namespace bench {
namespace magickvignette {

struct Wand;

// A wand holding an RGB picture of 8- or 16-bit samples; `destroy` ends it.
Wand* fromPixels(const void* pixels, size_t width, size_t height, bool sixteen);
Wand* copy(const Wand* wand);
void destroy(Wand* wand);
// `-vignette 0x<sigma>`: a blurred black ellipse border, as the command line does it.
void vignette(Wand* wand, double sigma);
void start();
void stop();

}  // namespace magickvignette
}  // namespace bench
}  // namespace orvane
