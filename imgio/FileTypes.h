#pragma once

#include "common/libs/stdlib/filesystem/RandomAccessFile.h"
#include "common/libs/stdlib/text/FastString.h"

namespace lumo {
namespace imgio {

/// Name tests, for files to be written: the extension, in any case, is ".tiff" or ".tif"
/// (".jpg" or ".jpeg").
bool IsTiff(const lumo::text::FastString<char>& fileName);
bool IsJpeg(const lumo::text::FastString<char>& fileName);

/// Content tests, for files to be read: the file starts with a TIFF header, the JPEG
/// start-of-image bytes or the PNG signature. Each seeks to the start and leaves the position
/// behind the bytes it read.
bool isTiffFile(lumo::filesystem::RandomAccessFile& file);
bool isJpegFile(lumo::filesystem::RandomAccessFile& file);
bool isPngFile(lumo::filesystem::RandomAccessFile& file);

}  // namespace imgio
}  // namespace lumo
