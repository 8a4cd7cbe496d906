#pragma once

#include "common/libs/stdlib/util/Function.h"
#include "common/libs/stdlib/util/SharedPtr.h"
#include "icc/ColorProfile.h"
#include "imaging/ImageSource.h"
#include "imgio/ImageMetaData.h"

namespace lumo {
namespace imgio {

/// A reader of a whole image: its metadata, its colour profile and its pixels, wherever they
/// come from. File loaders add a constructor over the file and `readHeader`, which is called
/// once before anything else and must have answered true.
class ImageLoaderInterface {
public:
    ImageLoaderInterface() = default;
    virtual ~ImageLoaderInterface() = default;
    ImageLoaderInterface(const ImageLoaderInterface&) = delete;
    ImageLoaderInterface& operator=(const ImageLoaderInterface&) = delete;

    /// A new copy of the image's metadata; the caller may change it freely.
    virtual lumo::util::SharedPtr<ImageMetaData> getMetaData() = 0;
    /// Null when the image has none.
    virtual lumo::icc::ColorProfile::Ptr getColorProfile() = 0;
    /// Decodes the whole image; null, or an ImageIOException, when it cannot. `progress`, when
    /// set, receives the fraction done, from 0 towards 1.
    virtual lumo::util::SharedPtr<lumo::imaging::ImageSource> loadImage(
        const lumo::util::Function1<void, double>& progress) = 0;
};

}  // namespace imgio
}  // namespace lumo
