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

}  // namespace orvane::host
