#pragma once

// libtiff over the codec layer's byte sources and sinks; included by the TIFF sources only.
#include <tiffio.h>

#include <cstdint>
#include <memory>
#include <string>

#include "platform/imagefile/ImageFile.h"

namespace orvane::imagefile {

class ByteSource;
class ByteSink;

/// The text of libtiff's last error on this thread, cleared by each open.
extern thread_local std::string tiffError;

// libtiff reads and writes through these procedures: reading from the source, writing into
// the sink, which keeps the reason of a refused write. Nothing is memory-mapped, so that a
// file that shrinks while it is read gives a read error rather than a fault.
struct TiffIo {
    const ByteSource* input = nullptr;
    ByteSink* output = nullptr;
    std::uint64_t offset = 0;
};

struct TiffCloser {
    void operator()(TIFF* tiff) const { TIFFClose(tiff); }
};

// An open TIFF with the state its procedures use; the TIFF is closed first.
struct OpenTiff {
    std::unique_ptr<TiffIo> io;
    std::unique_ptr<TIFF, TiffCloser> tiff;
    TIFF* get() const { return tiff.get(); }
};

/// Opens a TIFF over `io` ("r" or "w"); a null TIFF when libtiff refuses.
OpenTiff openTiff(const std::string& name, const char* mode, TiffIo io);

/// Throws ImageFileError "PATH: the TIFF file is truncated or damaged" with `where` (such as
/// "in strip 3 of 8, rows 192 to 255") and libtiff's text.
[[noreturn]] void damaged(const std::string& path, const std::string& where = std::string());

/// The largest tile side taken for an image side: the side rounded up to 16, or 256 where
/// that is more, so that a tile buffer is bounded by the image rather than by the file.
std::uint32_t largestTileSide(std::int32_t imageSide);

}  // namespace orvane::imagefile
