#pragma once

// What the PNG reader and writer share; included by their sources only.
#include <png.h>

#include "platform/imagefile/ImageFile.h"

namespace orvane::imagefile {

constexpr const char* kPngXmpKeyword = "XML:com.adobe.xmp";

/// libpng's error pointer: the text of the error that ended a call.
struct PngFailure {
    char message[256] = "";
};

void onPngError(png_structp png, png_const_charp message);
void onPngWarning(png_structp png, png_const_charp message);

/// The ICC profile, EXIF block, XMP packet and resolution of a file read to its end.
void readPngMetadata(png_structp png, png_infop info, Metadata& metadata);

}  // namespace orvane::imagefile
