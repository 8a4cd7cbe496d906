/*
 * Looks at the leading bytes of an open file, builds the loader for the format found and has it
 * read its header. The first matching test decides: when that header fails, no other format is
 * tried.
 */
#include "imgio/ImageLoaderFactory.h"

#include "imgio/FileTypes.h"
#include "imgio/JpegLoader.h"
#include "imgio/TiffLoader.h"

namespace lumo {
namespace imgio {
namespace {

template <class Loader>
lumo::util::SharedPtr<ImageLoaderInterface> headerRead(lumo::filesystem::RandomAccessFile& file,
                                                       const LoaderLimits& limits) {
    lumo::util::SharedPtr<Loader> loader(new Loader(file, limits));
    // On failure the only reference to the loader ends here, so a caller cannot get one whose
    // header was not read.
    if (!loader->readHeader()) {
        return lumo::util::SharedPtr<ImageLoaderInterface>();
    }
    return loader;
}

}  // namespace

lumo::util::SharedPtr<ImageLoaderInterface> createImageLoader(
    lumo::filesystem::RandomAccessFile& file, const LoaderLimits& limits) {
    if (isTiffFile(file)) {
        return headerRead<TiffLoader>(file, limits);
    }
    if (isJpegFile(file)) {
        return headerRead<JpegLoader>(file, limits);
    }
    if (isPngFile(file)) {
        return headerRead<PngLoader>(file, limits);
    }
    return lumo::util::SharedPtr<ImageLoaderInterface>();
}

}  // namespace imgio
}  // namespace lumo
