#pragma once

// libjpeg's source and destination managers over the codec layer's byte source and sink.
#include <cstdio>

#include <jpeglib.h>

#include <csetjmp>
#include <cstdint>
#include <vector>

namespace orvane::imagefile {

class ByteSource;
class ByteSink;

/// libjpeg's error manager: a fatal error formats its message and jumps back to `jump`; so
/// does a warning (corrupt or truncated data) unless `warningsAreErrors` is off.
struct JpegErrors {
    jpeg_error_mgr base{};
    std::jmp_buf jump;
    char message[JMSG_LENGTH_MAX] = "";
    bool warningsAreErrors = true;

    /// Makes this the error manager of `jpeg`, before it is created.
    void attach(j_common_ptr jpeg);
};

/// Feeds a decompressor from `source`. When the data ends before the image does, it marks
/// `truncated`, hands libjpeg an end marker and emits libjpeg's warning JWRN_JPEG_EOF, so
/// that a caller may refuse the file or keep what was decoded.
struct JpegSource {
    jpeg_source_mgr manager{};
    const ByteSource* source = nullptr;
    std::uint64_t offset = 0;
    bool truncated = false;
    std::vector<JOCTET> buffer;

    JpegSource(j_decompress_ptr jpeg, const ByteSource& from);
};

/// Writes a compressor's output into `sink`; a refused write ends compression with
/// libjpeg's JERR_FILE_WRITE.
struct JpegSink {
    jpeg_destination_mgr manager{};
    ByteSink* sink = nullptr;
    std::vector<JOCTET> buffer;

    JpegSink(j_compress_ptr jpeg, ByteSink& to);
};

}  // namespace orvane::imagefile
