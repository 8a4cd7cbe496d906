#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>

#include "platform/imagefile/ImageFile.h"

namespace orvane::imagefile {

class ByteSink;

/// Compresses an 8-bit grey or RGB image into a sink a row at a time: a sequential JPEG at
/// the caller's quality, with libjpeg's default sampling and tables. Every failure, libjpeg's
/// or the sink's, throws ImageFileError naming the sink with libjpeg's message.
class JpegEncoder {
public:
    /// `components` is 1 (grey) or 3 (RGB); `quality` 0 to 100 (libjpeg limits it).
    JpegEncoder(ByteSink& sink, std::int32_t width, std::int32_t height, int components,
                int quality);
    ~JpegEncoder();
    JpegEncoder(const JpegEncoder&) = delete;
    JpegEncoder& operator=(const JpegEncoder&) = delete;

    /// Embeds an ICC profile in APP2 markers of 65519 profile bytes each, before the rows.
    void writeIccProfile(const std::uint8_t* data, std::size_t size);
    /// The row that `writeRow` writes next; the height once all are written.
    std::int32_t nextRow() const;
    void writeRow(const std::uint8_t* row);
    /// Writes the end of the file; throws unless every row was written.
    void finish();

private:
    struct State;
    std::unique_ptr<State> _state;
};

}  // namespace orvane::imagefile
