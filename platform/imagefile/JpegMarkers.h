#pragma once

// The APP1 markers that carry EXIF and XMP in JPEG files; included by the JPEG sources only.
#include <cstdio>

#include <jpeglib.h>

#include <cstddef>

#include "platform/imagefile/ImageFile.h"

namespace orvane::imagefile {

constexpr char kExifHeader[] = "Exif\0";  // with the array's own NUL: six bytes
constexpr std::size_t kExifHeaderSize = 6;
constexpr char kXmpHeader[] = "http://ns.adobe.com/xap/1.0/";  // followed by a NUL
constexpr std::size_t kXmpHeaderSize = sizeof kXmpHeader;

/// The EXIF block and XMP packet of the saved APP1 markers and the JFIF resolution.
void readJpegMarkers(jpeg_decompress_struct* jpeg, Metadata& metadata);

}  // namespace orvane::imagefile
