#pragma once

#include <cstdint>
#include <memory>

namespace lumo {
namespace eos {

// A small pixel image (an icon) that owns a copy of its pixels.
class Image {
public:
    // A bytes-per-row of 0 stands for the width; data may be null.
    Image(std::uint32_t width, std::uint32_t height, std::uint32_t bytesPerRow,
          std::uint32_t bitsPerPixel, const void* data);
    Image(const Image& other);
    Image& operator=(const Image& other);

    std::uint32_t width() const { return _width; }
    std::uint32_t height() const { return _height; }
    std::uint32_t bytesPerRow() const { return _bytesPerRow; }
    std::uint32_t bitsPerPixel() const { return _bitsPerPixel; }
    const std::uint8_t* data() const { return _data.get(); }

private:
    std::uint32_t _width;
    std::uint32_t _height;
    std::uint32_t _bytesPerRow;
    std::uint32_t _bitsPerPixel;
    std::unique_ptr<std::uint8_t[]> _data;
};

}  // namespace eos
}  // namespace lumo
