#pragma once

#include "common/libs/stdlib/text/FastString.h"
#include "common/libs/stdlib/util/Function.h"
#include "common/libs/stdlib/util/SharedPtr.h"
#include "icc/ColorProfile.h"
#include "imaging/Image.h"
#include "imgio/ImageMetaData.h"

namespace lumo {
namespace imgio {

/// Writes a tiled image as a sequential 8-bit RGB JPEG at the caller's quality, with the
/// colour profile in APP2 markers and the metadata as XMP. The file is written beside its
/// destination and replaces it only when complete.
class JpegSaver {
public:
    using Text = lumo::text::FastString<char>;

    /// `colorProfile` and `metaData` may be null; `quality` 0 to 100.
    JpegSaver(const lumo::util::SharedPtr<lumo::imaging::Image>& image,
              const lumo::icc::ColorProfile::Ptr& colorProfile,
              const lumo::util::SharedPtr<ImageMetaData>& metaData, int quality);

    /// 0 when the file was written; -1 when it cannot be created. Throws ImageIOException for
    /// a format other than PfRGB8, an incomplete image over an existing file or a failed
    /// write, and the image saver's exceptions when the tiles cannot be computed.
    [[nodiscard]] int save(const Text& url, lumo::imaging::RawPixelFormat format,
                           const lumo::util::Function1<void, double>& progress);

private:
    lumo::util::SharedPtr<lumo::imaging::Image> _image;
    lumo::icc::ColorProfile::Ptr _colorProfile;
    lumo::util::SharedPtr<ImageMetaData> _metaData;
    lumo::imaging::RawPixelFormat _format = lumo::imaging::PfRGB8;
    int _quality;
};

}  // namespace imgio
}  // namespace lumo
