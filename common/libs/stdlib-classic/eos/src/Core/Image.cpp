#include "common/libs/stdlib-classic/eos/src/Core/Image.h"

#include <cstring>

namespace lumo {
namespace eos {

Image::Image(std::uint32_t width, std::uint32_t height, std::uint32_t bytesPerRow,
             std::uint32_t bitsPerPixel, const void* data)
    : _width(width),
      _height(height),
      _bytesPerRow(bytesPerRow != 0 ? bytesPerRow : width),
      _bitsPerPixel(bitsPerPixel) {
    if (data != nullptr) {
        const std::size_t size = static_cast<std::size_t>(_height) * _bytesPerRow;
        _data.reset(new std::uint8_t[size]);
        std::memcpy(_data.get(), data, size);
    }
}

Image::Image(const Image& other)
    : Image(other._width, other._height, other._bytesPerRow, other._bitsPerPixel,
            other._data.get()) {}

Image& Image::operator=(const Image& other) {
    if (this != &other) {
        Image copy(other);
        std::swap(_width, copy._width);
        std::swap(_height, copy._height);
        std::swap(_bytesPerRow, copy._bytesPerRow);
        std::swap(_bitsPerPixel, copy._bitsPerPixel);
        std::swap(_data, copy._data);
    }
    return *this;
}

}  // namespace eos
}  // namespace lumo
