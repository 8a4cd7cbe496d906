#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace orvane::host {

/// The EXIF of a TIFF file as a self-contained TIFF-structured block, the form JPEG files
/// carry: the descriptive tags of the first directory (description, make, model, software,
/// date, artist, copyright) and the whole EXIF directory, in the file's byte order. Empty
/// when the file has no EXIF directory; entries that cannot be read whole are left out.
std::vector<std::uint8_t> readTiffExif(const std::string& path);

/// Adds the EXIF directory of such a block to the TIFF file at `path`, which has none:
/// appends it and a copy of the first directory that links to it. False, leaving the file as
/// it was, when the block holds no EXIF directory; throws ImageFileError when the file
/// cannot be read or written.
bool appendTiffExif(const std::string& path, const std::vector<std::uint8_t>& block);

}  // namespace orvane::host
