#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace orvane::imagefile {

class ByteSource;
class ByteSink;

/// The EXIF of a TIFF file as a self-contained TIFF-structured block, the form JPEG files
/// carry: the descriptive tags of the first directory (description, make, model, software,
/// date, artist, copyright) and the whole EXIF directory, in the file's byte order. Empty
/// when the file has no EXIF directory; entries that cannot be read whole are left out, and
/// so are those beyond 16 MiB of values altogether.
std::vector<std::uint8_t> readTiffExif(const ByteSource& file);

/// Adds the EXIF directory of such a block to the TIFF file being written, which has none:
/// appends it and a copy of the first directory that links to it. False, leaving the file as
/// it was, when the block holds no EXIF directory; throws FileError when the file cannot be
/// read or written, or would grow past the 4 GiB that its offsets reach.
bool appendTiffExif(ByteSink& file, const std::vector<std::uint8_t>& block);

}  // namespace orvane::imagefile
