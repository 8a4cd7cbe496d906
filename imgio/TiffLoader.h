#pragma once

#include <memory>

#include "common/libs/stdlib/filesystem/RandomAccessFile.h"
#include "imgio/ImageLoaderInterface.h"
#include "imgio/PngLoader.h"

namespace lumo {
namespace imgio {

/// Reads the first image of a TIFF file: RGB, or YCbCr converted to RGB, of 8, 16 or 32 bits
/// per sample, integer or float, in strips (turned upright as "tiff:Orientation" says) or in
/// tiles (kept as the file tiles them, as stored), with at most one alpha channel, which is
/// un-premultiplied when the file declares it associated.
class TiffLoader : public ImageLoaderInterface {
public:
    /// Borrows `file`; reads nothing yet.
    explicit TiffLoader(lumo::filesystem::RandomAccessFile& file,
                        const LoaderLimits& limits = LoaderLimits());
    ~TiffLoader() override;

    /// Reads the first image's fields; false, with a logged reason, for a file that is no
    /// readable TIFF, lacks its size or photometric interpretation, uses old-style JPEG, signed
    /// samples or a photometric interpretation other than RGB or YCbCr, or exceeds the limits.
    bool readHeader();

    lumo::util::SharedPtr<ImageMetaData> getMetaData() override;
    lumo::icc::ColorProfile::Ptr getColorProfile() override;
    /// Null, with a logged reason, for a layout it does not read or a damaged file; throws
    /// ImageIOException "Unsupported image format" for samples it has no pixel format for.
    lumo::util::SharedPtr<lumo::imaging::ImageSource> loadImage(
        const lumo::util::Function1<void, double>& progress) override;

private:
    struct Private;
    std::unique_ptr<Private> _d;
};

}  // namespace imgio
}  // namespace lumo
