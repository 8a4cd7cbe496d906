/*
 * Builds small images for the tests and reaches their samples directly, without the cursors and
 * functions under test. MakeImage creates an image and fills its buffer with one byte value;
 * SetSample and Sample then store and fetch through the address that SampleAt works out from the
 * first tile's layout.
 */
#pragma once

#include <cstdint>
#include <cstring>
#include <memory>

#include "plugin/pellow/src/image/ImageCreation.h"
#include "plugin/pellow/src/image/ImageInPS.h"

namespace pellow_test {

struct ImageDeleter {
    void operator()(_lumoImage* image) const { DestroyLumoImage(image); }
};
using ImagePtr = std::unique_ptr<_lumoImage, ImageDeleter>;

inline _lumoImageInPS* PS(const ImagePtr& image) {
    // The cast is unchecked, so the image must really be a _lumoImageInPS.
    return static_cast<_lumoImageInPS*>(image.get());
}

inline bool operator==(const lumoRect& a, const lumoRect& b) {
    return a.x == b.x && a.y == b.y && a.width == b.width && a.height == b.height;
}

// Sample c of pixel (x, y) in the image's first tile, which must hold it.
inline unsigned char* SampleAt(const ImagePtr& image, int x, int y, int c) {
    // Planes follow one another, planeBytes apart. In a tile at (5, 5), pixel (6, 7) lies two rows
    // and one sample in. Nothing is bounds-checked, which lets a test look into the row padding.
    _lumoImageInPS* ps = PS(image);
    const int s = LumoBytesPerSample(image.get());
    return static_cast<unsigned char*>(ps->tileData[0]) +
           (y - ps->tileRects[0].y) * ps->rowBytes[0] + c * ps->planeBytes[0] +
           (x - ps->tileRects[0].x) * s;
}

inline uint32_t Sample(const ImagePtr& image, int x, int y, int c) {
    const unsigned char* p = SampleAt(image, x, y, c);
    if (LumoBytesPerSample(image.get()) == 1) {
        return *p;
    }
    uint16_t v;
    std::memcpy(&v, p, 2);
    return v;
}

inline void SetSample(const ImagePtr& image, int x, int y, int c, uint32_t v) {
    unsigned char* p = SampleAt(image, x, y, c);
    if (LumoBytesPerSample(image.get()) == 1) {
        *p = static_cast<unsigned char>(v);
    } else {
        // Values are cut to the sample's width, not clamped: 0x1FF becomes 0xFF in an 8-bit image.
        const uint16_t w = static_cast<uint16_t>(v);
        std::memcpy(p, &w, 2);
    }
}

// A whole image whose first tile covers `rect`, every byte of its buffer `fill`
// (padding included, so that stray stores show).
inline ImagePtr MakeImage(int width, int height, lumoColorMode mode, int bits, lumoRect rect,
                          unsigned char fill = 0xA5) {
    ImagePtr image(lumoImageCreate4Params(width, height, mode, bits, &rect));
    _lumoImageInPS* ps = PS(image);
    // One memset covers all channels because their planes share the first tile's buffer.
    std::memset(ps->tileData[0], fill, size_t(ps->planeBytes[0]) * size_t(image->channels));
    return image;
}

inline ImagePtr MakeImage(int width, int height, lumoColorMode mode, int bits,
                          unsigned char fill = 0xA5) {
    return MakeImage(width, height, mode, bits, lumoRect{0, 0, width, height}, fill);
}

}  // namespace pellow_test
