#pragma once

#include <cstdint>
#include <vector>

#include "host/image/ImageFiles.h"

namespace orvane::host {

enum class Layout { Interleaved, Planar };

/// The document as the host hands it to plug-ins: host-encoded samples (8-bit 0 to 255,
/// 16-bit 0 to 32768; CMYK inverted, 0 is full ink; Lab offset-encoded), colour planes then
/// the transparency plane, interleaved or one block per plane.
class HostImage {
public:
    HostImage() = default;
    HostImage(std::int32_t width, std::int32_t height, int planes, int bytesPerSample,
              Layout layout);

    /// Takes over `samples`, which must hold the image's bytes in this layout.
    HostImage(std::int32_t width, std::int32_t height, int planes, int bytesPerSample,
              Layout layout, SampleBuffer samples);

    /// Gives up the samples; the image is empty afterwards.
    SampleBuffer release();

    std::int32_t width() const { return _width; }
    std::int32_t height() const { return _height; }
    int planes() const { return _planes; }
    int bytesPerSample() const { return _bytes; }
    Layout layout() const { return _layout; }
    std::int64_t columnBytes() const { return _columnBytes; }
    std::int64_t rowBytes() const { return _rowBytes; }
    std::int64_t planeBytes() const { return _planeBytes; }

    std::uint8_t* at(std::int64_t x, std::int64_t y, int plane) {
        return _data.data() + y * _rowBytes + x * _columnBytes + plane * _planeBytes;
    }
    const std::uint8_t* at(std::int64_t x, std::int64_t y, int plane) const {
        return _data.data() + y * _rowBytes + x * _columnBytes + plane * _planeBytes;
    }

private:
    std::int32_t _width = 0;
    std::int32_t _height = 0;
    int _planes = 0;
    int _bytes = 1;
    Layout _layout = Layout::Interleaved;
    std::int64_t _columnBytes = 0;
    std::int64_t _rowBytes = 0;
    std::int64_t _planeBytes = 0;
    SampleBuffer _data;
};

/// File samples to host samples: 16-bit v becomes round(v * 32768 / 65535); CMYK inks are
/// inverted.
HostImage toHostImage(const ImageFile& file, Layout layout);
/// The same, for `rows` rows of `file`'s shape at `from` (`file.rowBytes()` apart) into the
/// image's rows from `intoRow` on. `from` may be the image's own storage of those rows.
void toHostRows(const ImageFile& file, const std::uint8_t* from, std::int64_t rows,
                HostImage& image, std::int64_t intoRow);
/// The document made of `file`'s samples, taken from it: converted where they lie for the
/// interleaved layout, so that only one copy of the image is held.
HostImage adoptAsHostImage(ImageFile& file, Layout layout);

/// Host samples back into `file`'s sample buffer (its size and mode must match): 16-bit h
/// becomes round(h * 65535 / 32768), so host values survive a round trip exactly. Returns
/// the number of 16-bit samples above 32768, which are not valid host samples and are
/// written as 65535.
std::int64_t fromHostImage(const HostImage& image, ImageFile& file);
/// The same into `file`'s samples, which it fills, taking over the image's storage and
/// converting where the samples lie when the layout is interleaved.
std::int64_t releaseToFile(HostImage&& image, ImageFile& file);

}  // namespace orvane::host
