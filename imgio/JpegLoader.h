#pragma once

#include <memory>

#include "common/libs/stdlib/filesystem/RandomAccessFile.h"
#include "imgio/ImageLoaderInterface.h"
#include "imgio/PngLoader.h"

namespace lumo {
namespace imgio {

/// Reads a JPEG file as one-channel 8-bit rows (PfL8) for grey and PfRGB8 for every other
/// three-component file, decoded with the floating-point inverse DCT and without fancy
/// up-sampling or block smoothing, and turned upright as "tiff:Orientation" says. A file that
/// ends early still decodes, its missing rest as an end of image; its metadata is then marked
/// incomplete (from `loadImage` on), so that it is never saved over its original.
class JpegLoader : public ImageLoaderInterface {
public:
    /// Borrows `file`; reads nothing yet.
    explicit JpegLoader(lumo::filesystem::RandomAccessFile& file,
                        const LoaderLimits& limits = LoaderLimits());
    ~JpegLoader() override;

    /// Reads the header; false, with a logged reason, for a file that is no readable JPEG,
    /// has other than one or three components or exceeds the limits, and on a second call.
    bool readHeader();

    lumo::util::SharedPtr<ImageMetaData> getMetaData() override;
    lumo::icc::ColorProfile::Ptr getColorProfile() override;
    /// Null, with a logged reason, when the pixels cannot be decoded.
    lumo::util::SharedPtr<lumo::imaging::ImageSource> loadImage(
        const lumo::util::Function1<void, double>& progress) override;

private:
    struct Private;
    std::unique_ptr<Private> _d;
};

}  // namespace imgio
}  // namespace lumo
