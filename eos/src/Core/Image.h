#pragma once

#include <memory>

namespace lumo::eos {

// A plain bitmap, as volume icons come: its sizes and an owned copy of height x bytesPerRow
// bytes, or no data.
class Image {
public:
    // A bytesPerRow of 0 means `width`. Without `data` the image holds none.
    Image(unsigned width, unsigned height, unsigned bytesPerRow, unsigned bitsPerPixel,
          const unsigned char* data = nullptr);
    Image(const Image& other);
    Image& operator=(const Image& other);

    unsigned width;
    unsigned height;
    unsigned bytesPerRow;
    unsigned bitsPerPixel;
    std::unique_ptr<unsigned char[]> data;

private:
    void copyData(const unsigned char* from);
};

}  // namespace lumo::eos
