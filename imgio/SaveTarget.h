#pragma once

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "common/libs/stdlib/util/SharedPtr.h"
#include "imgio/ImageMetaData.h"
#include "platform/imagefile/PendingFile.h"

namespace lumo {
namespace imgio {

/// The file a saver writes: a file beside its destination, renamed over it only once the
/// whole image and its metadata were written. A save that fails leaves the destination as
/// it was.
class SaveTarget {
public:
    using Text = ImageMetaData::Text;

    /// Throws ImageIOException when `metaData` marks its image incomplete (decoded from a
    /// file that ended early) and the destination exists, so that such an image never
    /// replaces its original; orvane::imagefile::FileError when the file cannot be created.
    SaveTarget(const Text& url, const lumo::util::SharedPtr<ImageMetaData>& metaData);

    orvane::imagefile::PendingFile& file() { return *_file; }

    /// Writes `properties` into the file's XMP (logged when that fails: the pixels are kept),
    /// then renames the file over the destination; throws ImageIOException when it cannot.
    void commit(const ImageMetaData* properties);

private:
    std::unique_ptr<orvane::imagefile::PendingFile> _file;
};

/// A copy of `metaData` in which each named property that it holds gets the given value.
ImageMetaData withSavedValues(const ImageMetaData& metaData,
                              const std::vector<std::pair<const char*, long long>>& values);

}  // namespace imgio
}  // namespace lumo
