#pragma once

#include "common/libs/stdlib/text/FastString.h"
#include "common/libs/stdlib/util/Function.h"
#include "common/libs/stdlib/util/SharedPtr.h"
#include "icc/ColorProfile.h"
#include "imaging/Image.h"
#include "imgio/ImageMetaData.h"

namespace lumo {
namespace imgio {

/// Writes a tiled image as an RGB or RGBA TIFF: uncompressed, LZW or Deflate, in strips of
/// one row or in tiles of the image's own tile size, with the colour profile, a few
/// descriptive tags of the metadata and the metadata as XMP. Strips come row by row from the
/// image saver; tiles are written as they are computed. The file is written beside its
/// destination and replaces it only when complete.
class TiffSaver {
public:
    using Text = lumo::text::FastString<char>;

    /// `compression`: 0 none, 1 LZW, 2 Deflate (others: none); `tiled` non-zero for tiles;
    /// `alphaMode` 1 when the image's alpha is straight, 0 to write it premultiplied.
    TiffSaver(const lumo::util::SharedPtr<lumo::imaging::Image>& image,
              const lumo::icc::ColorProfile::Ptr& colorProfile,
              const lumo::util::SharedPtr<ImageMetaData>& metaData, int compression, int tiled,
              int alphaMode = 0);

    /// 0 when the file was written; -1 when it cannot be created. Throws ImageIOException for
    /// a format it does not write (half floats among them), tiles it cannot lay out, an
    /// incomplete image over an existing file, a cancelled save or a failed write, and
    /// lumo::imaging::ImagingException when the tiles cannot be computed.
    [[nodiscard]] int save(const Text& url, lumo::imaging::RawPixelFormat format,
                           const lumo::util::Function1<void, double>& progress);

private:
    int _compression;
    int _tiled;
    int _alphaMode;
    lumo::util::SharedPtr<lumo::imaging::Image> _image;
    lumo::icc::ColorProfile::Ptr _colorProfile;
    lumo::util::SharedPtr<ImageMetaData> _metaData;
    lumo::imaging::RawPixelFormat _format = lumo::imaging::PfInvalid;
};

}  // namespace imgio
}  // namespace lumo
