/*
 * Converts image samples between the file's encoding and the host's, in both directions. 16-bit
 * samples are rescaled, CMYK inks are inverted, and other 8-bit samples keep their values.
 * HostImage finds a sample through three strides, so the same loops serve both layouts. The work
 * is split into bands of rows, each writing only its own rows. For the interleaved layout the
 * buffer itself moves between file and image and is converted in place, which works because each
 * sample keeps its size and position.
 */
#include "host/image/HostImage.h"

#include <atomic>
#include <cstring>

#include "platform/imagefile/ParallelRows.h"

namespace orvane::host {
namespace {

constexpr std::uint32_t kHostMax = 32768;

// round(v * 32768 / 65535), exactly: a form that vectorises, unlike a table.
inline std::uint16_t hostOfFile16(std::uint32_t v) {
    return static_cast<std::uint16_t>((v + 1) >> 1);
}

// round(h * 65535 / 32768), exactly, for host samples; 65535 above 32768.
inline std::uint16_t fileOfHost16(std::uint32_t h) {
    return static_cast<std::uint16_t>(h > kHostMax ? 65535u : 2 * h - (h > kHostMax / 2));
}

// A row of plain 16-bit samples, to host samples and back; `to` may be `from` (converted
// where they lie), a case of its own so that the loops vectorise.
void hostRow16(const std::uint16_t* from, std::uint16_t* to, std::size_t count) {
    if (from == to) {
        for (std::size_t i = 0; i < count; ++i) {
            to[i] = hostOfFile16(to[i]);
        }
        return;
    }
    for (std::size_t i = 0; i < count; ++i) {
        to[i] = hostOfFile16(from[i]);
    }
}

// Returns the number of samples above 32768.
std::int64_t fileRow16(const std::uint16_t* from, std::uint16_t* to, std::size_t count) {
    std::uint32_t invalid = 0;
    if (from == to) {
        for (std::size_t i = 0; i < count; ++i) {
            // Counted before the conversion, which overwrites the host value when working in
            // place.
            invalid += to[i] > kHostMax;
            to[i] = fileOfHost16(to[i]);
        }
        return invalid;
    }
    for (std::size_t i = 0; i < count; ++i) {
        invalid += from[i] > kHostMax;
        to[i] = fileOfHost16(from[i]);
    }
    return invalid;
}

// Planes 0 to 3 are the inks; a transparency plane after them is not inverted.
bool invertsPlane(ColorMode mode, int plane) {
    return mode == ColorMode::CMYK && plane < 4;
}

}  // namespace

HostImage::HostImage(std::int32_t width, std::int32_t height, int planes, int bytesPerSample,
                     Layout layout)
    : HostImage(width, height, planes, bytesPerSample, layout, SampleBuffer()) {
    // The product is formed in 64 bits: 40000 x 30000 pixels of 4 planes at 2 bytes are 9600000000
    // bytes, too many for 32.
    _data.resize(static_cast<std::size_t>(std::int64_t(width) * height * planes * bytesPerSample));
}

HostImage::HostImage(std::int32_t width, std::int32_t height, int planes, int bytesPerSample,
                     Layout layout, SampleBuffer samples)
    : _width(width),
      _height(height),
      _planes(planes),
      _bytes(bytesPerSample),
      _layout(layout),
      _data(std::move(samples)) {
    // For 100 pixels a row of 3 planes at 2 bytes, interleaved strides are 6 bytes a column, 600 a
    // row and 2 a plane; planar ones are 2, 200 and 200 times the height.
    if (layout == Layout::Interleaved) {
        _columnBytes = std::int64_t(planes) * bytesPerSample;
        _rowBytes = _columnBytes * width;
        _planeBytes = bytesPerSample;
    } else {
        _columnBytes = bytesPerSample;
        _rowBytes = std::int64_t(width) * bytesPerSample;
        _planeBytes = _rowBytes * height;
    }
}

SampleBuffer HostImage::release() {
    // Moved out before the reset, which also clears the sizes and strides so that they don't
    // describe samples that are gone.
    SampleBuffer data = std::move(_data);
    *this = HostImage();
    return data;
}

// File and image must agree in width, planes and sample size, since the strides of both are used
// side by side. Working in place is possible only for the interleaved layout, where source and
// target addresses coincide.
void toHostRows(const ImageFile& file, const std::uint8_t* fileRows, std::int64_t rows,
                HostImage& image, std::int64_t intoRow) {
    const int planes = file.channels();
    const int bytes = file.bitsPerSample / 8;
    // Same sample order and nothing to invert, so a row can be handled as one run.
    const bool plain = image.layout() == Layout::Interleaved && file.mode != ColorMode::CMYK;
    for (std::int64_t y = 0; y < rows; ++y) {
        const std::uint8_t* row = fileRows + y * file.rowBytes();
        const std::int64_t into = intoRow + y;
        if (plain && bytes == 1) {
            // In place there is nothing to do for 8 bits, and memcpy must not be given overlapping
            // ranges.
            if (row != image.at(0, into, 0)) {
                std::memcpy(image.at(0, into, 0), row, file.rowBytes());
            }
            continue;
        }
        if (plain) {
            hostRow16(reinterpret_cast<const std::uint16_t*>(row),
                      reinterpret_cast<std::uint16_t*>(image.at(0, into, 0)),
                      std::size_t(file.width) * planes);
            continue;
        }
        // Counted in samples, as the pointers below are typed: 3 interleaved 16-bit planes give 6
        // / 2 = 3, a planar image gives 1.
        const std::int64_t step = image.columnBytes() / bytes;
        for (int p = 0; p < planes; ++p) {
            const bool invert = invertsPlane(file.mode, p);
            if (bytes == 1) {
                const std::uint8_t* from = row + p;
                std::uint8_t* to = image.at(0, into, p);
                for (std::int32_t x = 0; x < file.width; ++x, from += planes, to += step) {
                    *to = static_cast<std::uint8_t>(invert ? 255 - *from : *from);
                }
            } else {
                const auto* from = reinterpret_cast<const std::uint16_t*>(row) + p;
                auto* to = reinterpret_cast<std::uint16_t*>(image.at(0, into, p));
                for (std::int32_t x = 0; x < file.width; ++x, from += planes, to += step) {
                    // Scaled first, then inverted within the host's range: file 65535 becomes
                    // 32768 and then 0.
                    const std::uint16_t h = hostOfFile16(*from);
                    *to = static_cast<std::uint16_t>(invert ? kHostMax - h : h);
                }
            }
        }
    }
}

HostImage toHostImage(const ImageFile& file, Layout layout) {
    HostImage image(file.width, file.height, file.channels(), file.bitsPerSample / 8, layout);
    forRowBands(file.height, [&](std::int64_t firstRow, std::int64_t endRow) {
        toHostRows(file, file.samples.data() + firstRow * file.rowBytes(), endRow - firstRow, image,
                   firstRow);
    });
    return image;
}

HostImage adoptAsHostImage(ImageFile& file, Layout layout) {
    // Planar samples change position, so this needs a second buffer; both exist until the file's
    // is given up below.
    if (layout == Layout::Planar) {
        HostImage image = toHostImage(file, layout);
        SampleBuffer().swap(file.samples);
        return image;
    }
    HostImage image(file.width, file.height, file.channels(), file.bitsPerSample / 8, layout,
                    std::move(file.samples));
    file.samples = SampleBuffer();
    // The source rows now lie in the image. `file` has lost its samples but still supplies the
    // shape and mode.
    const std::uint8_t* samples = image.at(0, 0, 0);
    forRowBands(file.height, [&](std::int64_t firstRow, std::int64_t endRow) {
        toHostRows(file, samples + firstRow * file.rowBytes(), endRow - firstRow, image, firstRow);
    });
    return image;
}

namespace {

// Host rows into file rows at `samples` (`file.rowBytes()` apart), which may be the image's
// own storage.
std::int64_t fromHostRows(const HostImage& image, const ImageFile& file, std::uint8_t* samples) {
    const int planes = file.channels();
    const int bytes = file.bitsPerSample / 8;
    // Bands may run at the same time, so each counts on its own and adds its sum once at the end.
    std::atomic<std::int64_t> total{0};
    const bool plain = image.layout() == Layout::Interleaved && file.mode != ColorMode::CMYK;
    forRowBands(file.height, [&](std::int64_t firstRow, std::int64_t endRow) {
        std::int64_t invalid = 0;
        for (std::int64_t y = firstRow; y < endRow; ++y) {
            std::uint8_t* row = samples + y * file.rowBytes();
            if (plain && bytes == 1) {
                if (row != image.at(0, y, 0)) {
                    std::memcpy(row, image.at(0, y, 0), file.rowBytes());
                }
                continue;
            }
            if (plain) {
                invalid += fileRow16(reinterpret_cast<const std::uint16_t*>(image.at(0, y, 0)),
                                     reinterpret_cast<std::uint16_t*>(row),
                                     std::size_t(file.width) * planes);
                continue;
            }
            const std::int64_t step = image.columnBytes() / bytes;
            for (int p = 0; p < planes; ++p) {
                const bool invert = invertsPlane(file.mode, p);
                if (bytes == 1) {
                    const std::uint8_t* from = image.at(0, y, p);
                    std::uint8_t* to = row + p;
                    for (std::int32_t x = 0; x < file.width; ++x, from += step, to += planes) {
                        *to = static_cast<std::uint8_t>(invert ? 255 - *from : *from);
                    }
                } else {
                    const auto* from = reinterpret_cast<const std::uint16_t*>(image.at(0, y, p));
                    auto* to = reinterpret_cast<std::uint16_t*>(row) + p;
                    for (std::int32_t x = 0; x < file.width; ++x, from += step, to += planes) {
                        invalid += *from > kHostMax;
                        // Samples above 32768 skip the inversion, where 32768 - 40000 would wrap
                        // around; fileOfHost16 then writes them as 65535, as in the other modes.
                        const std::uint32_t h =
                            invert && *from <= kHostMax ? kHostMax - *from : *from;
                        *to = fileOfHost16(h);
                    }
                }
            }
        }
        total += invalid;
    });
    return total;
}

}  // namespace

// Writes into the file's buffer as it stands, so that must already have its full size.
std::int64_t fromHostImage(const HostImage& image, ImageFile& file) {
    return fromHostRows(image, file, file.samples.data());
}

std::int64_t releaseToFile(HostImage&& image, ImageFile& file) {
    if (image.layout() == Layout::Planar) {
        allocateSamples(file, "the result");
        const std::int64_t invalid = fromHostImage(image, file);
        // The returned buffer is dropped at once, which frees the planar samples.
        image.release();
        return invalid;
    }
    // Converts before the release, because release() clears the strides that the conversion reads.
    const std::int64_t invalid = fromHostRows(image, file, image.at(0, 0, 0));
    file.samples = image.release();
    return invalid;
}

}  // namespace orvane::host
