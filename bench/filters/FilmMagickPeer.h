#pragma once

#include <cstddef>

// ImageMagick's sigmoidal contrast, per channel, for the film-look benchmark; in a file of its
// own because ImageMagick's headers declare a global `Image` that clashes with ours.
namespace orvane {
namespace bench {
namespace filmmagick {

struct Picture;

// An RGB picture of 8- or 16-bit samples; `destroy` ends it (null is allowed).
Picture* fromPixels(const void* pixels, size_t width, size_t height, bool sixteen);
Picture* copy(const Picture* picture);
void destroy(Picture* picture);
// -sigmoidal-contrast with a contrast and midpoint of each of red, green and blue.
void sigmoidalContrastPerChannel(Picture* picture);
void start();
void stop();

}  // namespace filmmagick
}  // namespace bench
}  // namespace orvane
