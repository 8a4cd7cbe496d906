#pragma once

#include <memory>

#include "common/libs/stdlib/filesystem/RandomAccessFile.h"
#include "imgio/ImageLoaderInterface.h"
#include "platform/imagefile/ImageFile.h"

namespace lumo {
namespace imgio {

/// The largest image a loader decodes; the host's limits unless the caller sets others.
using LoaderLimits = orvane::imagefile::ImageLimits;

/// Reads a PNG file of any colour type as 8- or 16-bit RGB or RGBA rows (PfRGB8, PfRGB16,
/// PfRGBA8, PfRGBA16; palettes and grey expanded, transparency chunks as alpha, 16-bit samples
/// least significant byte first). Its metadata holds the image's size, samples per pixel and
/// orientation "1", and no colour profile.
class PngLoader : public ImageLoaderInterface {
public:
    /// Borrows `file`; reads nothing yet.
    explicit PngLoader(lumo::filesystem::RandomAccessFile& file,
                       const LoaderLimits& limits = LoaderLimits());
    ~PngLoader() override;

    /// Reads the header; false, with a logged reason, for a file that cannot be read, is no
    /// PNG, is damaged or exceeds the limits, and on a second call.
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
