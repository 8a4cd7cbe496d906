#pragma once

#include <cstddef>

// ImageMagick's operations the effect benchmarks compare with, in a file of their own: its
// headers declare a global `Image` that clashes with ours.
namespace orvane {
namespace bench {
namespace magick {

struct Picture;

// An RGB picture of 8- or 16-bit samples; `destroy` ends it.
Picture* fromPixels(const void* pixels, size_t width, size_t height, bool sixteen);
Picture* copy(const Picture* picture);
void destroy(Picture* picture);
void solarize(Picture* picture);
void sepiaTone(Picture* picture);
void toGrey(Picture* picture);
// -sigmoidal-contrast with a contrast and midpoint of each of red, green and blue.
void sigmoidalContrastPerChannel(Picture* picture);
// `-vignette 0x<sigma>`: a blurred black ellipse border, as the command line does it.
void vignette(Picture* picture, double sigma);
// Starts the library with limits that keep a 24-megapixel picture in memory, as ours is.
void start();
void stop();

}  // namespace magick
}  // namespace bench
}  // namespace orvane
