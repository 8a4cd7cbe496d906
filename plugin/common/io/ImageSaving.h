#pragma once

#include "common/libs/stdlib/text/FastString.h"
#include "common/libs/stdlib/util/Function.h"
#include "common/libs/stdlib/util/SharedPtr.h"
#include "icc/ColorProfile.h"
#include "imaging/Image.h"
#include "imgio/ImageMetaData.h"

namespace lumo::plugin_common {

// Writes an image with the user's save settings of the product configuration ("Save
// Settings": "JPG Quality", "Compression", "TiffSaveTiled"; their defaults without one):
// `fileKind` 0 is TIFF in `format`, anything else JPEG in 8-bit RGB. "TILE" writes the
// image's own tiles where a TIFF can take them and strips otherwise. A writer's failure
// reaches the caller: the writers' exceptions pass, and a file that cannot be created throws
// imgio::ImageIOException.
void saveImageWithSettings(const text::FastString<char>& path, int fileKind,
                           const util::SharedPtr<imaging::Image>& image,
                           const icc::ColorProfile::Ptr& profile,
                           const util::SharedPtr<imgio::ImageMetaData>& metaData,
                           imaging::RawPixelFormat format,
                           const util::Function1<void, double>& progress);

// The folder followed by "/" and the current time in seconds since 1970 (UTC).
text::FastString<char> timestampedPath(const text::FastString<char>& folder);

// Writes the image as an LZW TIFF in strips, in its own format, marked as stored bottom row
// first; ".tiff" is appended unless the path ends in ".tif" or ".tiff". Returns the path
// written; failures as for saveImageWithSettings.
text::FastString<char> saveScreenshotTiff(const util::SharedPtr<imaging::Image>& image,
                                          const text::FastString<char>& path);

}  // namespace lumo::plugin_common
