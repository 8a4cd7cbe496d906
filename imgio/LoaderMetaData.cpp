/*
 * Helps a loader read a file's metadata in the middle of decoding, and turns the orientation
 * property into the index the scanline converter takes.
 */
#include "imgio/LoaderMetaData.h"

#include <cstdlib>

#include "common/libs/stdlib/debug/Log.h"
#include "common/libs/stdlib/filesystem/RandomAccessFile.h"

namespace lumo {
namespace imgio {
namespace detail {

bool loadFileMetaData(lumo::filesystem::RandomAccessFile& file, ImageMetaData& metaData) {
    int64_t position = 0;
    if (!file.Tell(&position)) {
        lumo::debug::log(__FILE__, __LINE__, lumo::debug::ERROR, "could not store file position");
        return false;
    }
    metaData.loadFromFile(file);
    // A decoder would go on reading from the wrong place, so a failed return is an error even
    // though the metadata was loaded.
    if (!file.Seek(position, lumo::filesystem::RandomAccessFile::OriginBegin)) {
        lumo::debug::log(__FILE__, __LINE__, lumo::debug::ERROR, "could not restore file position");
        return false;
    }
    return true;
}

uint16_t orientationIndex(const ImageMetaData& metaData) {
    ImageMetaData::Text value;
    if (!metaData.getProperty(ImageMetaData::Text("tiff:Orientation", lumo::text::MrmBorrow),
                              value)) {
        return 0;
    }
    // Text without a leading number counts as 0, so "6" gives 5 but "abc" gives -1, which wraps to
    // 65535.
    return static_cast<uint16_t>(std::atoi(value.c_str()) - 1);
}

}  // namespace detail
}  // namespace imgio
}  // namespace lumo
