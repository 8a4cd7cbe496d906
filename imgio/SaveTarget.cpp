/*
 * Puts a save on disk in two stages: the constructor opens a pending file, the saver writes
 * through file(), and commit adds the metadata and renames. withSavedValues makes an adjusted
 * metadata copy and leaves its argument untouched.
 */
#include "imgio/SaveTarget.h"

#include <sys/stat.h>

#include "common/libs/stdlib/debug/Log.h"
#include "imgio/ImageIOException.h"

namespace lumo {
namespace imgio {

SaveTarget::SaveTarget(const Text& url, const lumo::util::SharedPtr<ImageMetaData>& metaData) {
    struct stat existing {};
    // Checked before the pending file is made, so a refused save creates no file.
    if (metaData && metaData->incomplete() && stat(url.c_str(), &existing) == 0) {
        LUMO_LOGF(ERROR, "Not saving an incomplete image over the existing file %*") % url;
        throw ImageIOException(std::string(url.c_str()) +
                               ": the image is incomplete and is not saved over an existing file");
    }
    _file = std::make_unique<orvane::imagefile::PendingFile>(url.c_str());
}

void SaveTarget::commit(const ImageMetaData* properties) {
    // Written to the temporary path before the rename, so the destination never appears with its
    // metadata still to be written.
    if (properties && !properties->writeToFile(Text(_file->temporaryPath()))) {
        LUMO_LOGF(WARNING, "The metadata of %* could not be written") %
            _file->destination().c_str();
    }
    try {
        _file->commit();
    } catch (const orvane::imagefile::FileError& e) {
        throw ImageIOException(e.what());
    }
}

ImageMetaData withSavedValues(const ImageMetaData& metaData,
                              const std::vector<std::pair<const char*, long long>>& values) {
    ImageMetaData copy = metaData;
    for (const auto& value : values) {
        const ImageMetaData::Text name{std::string(value.first)};
        ImageMetaData::Text held;
        // Only asks whether the property is held: its old value is dropped, and absent properties
        // are not added.
        if (copy.getProperty(name, held)) {
            copy.setProperty(name, ImageMetaData::Text(std::to_string(value.second)));
        }
    }
    return copy;
}

}  // namespace imgio
}  // namespace lumo
