/*
 * Lets the codec layer read a framework file by absolute offset.
 */
#include "imgio/FileByteSource.h"

#include <limits>

namespace lumo {
namespace imgio {

std::uint64_t FileByteSource::size() const {
    int64_t size = 0;
    return _file.Size(&size) && size > 0 ? static_cast<std::uint64_t>(size) : 0;
}

bool FileByteSource::readAt(std::uint64_t offset, void* to, std::size_t bytes) const {
    // Seek takes a signed offset, so a value above the int64_t maximum is refused before the cast
    // could change its meaning.
    if (offset > static_cast<std::uint64_t>(std::numeric_limits<int64_t>::max()) ||
        !_file.Seek(static_cast<int64_t>(offset),
                    lumo::filesystem::RandomAccessFile::OriginBegin)) {
        return false;
    }
    return _file.Read(bytes, to) == bytes;
}

}  // namespace imgio
}  // namespace lumo
