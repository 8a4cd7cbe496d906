#pragma once

#include <cstddef>

// ImageMagick's conversion to grey ("-colorspace Gray"), the B/W benchmark's cost peer, in a
// file of its own: its headers declare a global `Image` that clashes with ours.
namespace orvane {
namespace bench {
namespace greymagick {

struct Picture;

// An RGB picture of 8- or 16-bit samples; `destroy` ends it.
Picture* fromPixels(const void* pixels, size_t width, size_t height, bool sixteen);
void toGrey(Picture* picture);
void destroy(Picture* picture);
void start();

}  // namespace greymagick
}  // namespace bench
}  // namespace orvane
