/*
 * Holds a bitmap's sizes and its own copy of the bytes, made anew for each copied image.
 */
#include "eos/src/Core/Image.h"

#include <cstring>

namespace lumo::eos {

Image::Image(unsigned width, unsigned height, unsigned bytesPerRow, unsigned bitsPerPixel,
             const unsigned char* data)
    : width(width),
      height(height),
      bytesPerRow(bytesPerRow != 0 ? bytesPerRow : width),
      bitsPerPixel(bitsPerPixel) {
    // Needs the sizes set above, from which the byte count comes; `data` must hold that many: 4
    // rows of width 10 with bytesPerRow 0 take 40.
    copyData(data);
}

Image::Image(const Image& other)
    : width(other.width),
      height(other.height),
      bytesPerRow(other.bytesPerRow),
      bitsPerPixel(other.bitsPerPixel) {
    copyData(other.data.get());
}

Image& Image::operator=(const Image& other) {
    if (this != &other) {
        width = other.width;
        height = other.height;
        bytesPerRow = other.bytesPerRow;
        bitsPerPixel = other.bitsPerPixel;
        copyData(other.data.get());
    }
    return *this;
}

void Image::copyData(const unsigned char* from) {
    // Widened first, so the product is computed in size_t and not in unsigned.
    const std::size_t size = std::size_t(height) * bytesPerRow;
    if (from == nullptr || size == 0) {
        data.reset();
        return;
    }
    data.reset(new unsigned char[size]);
    std::memcpy(data.get(), from, size);
}

}  // namespace lumo::eos
