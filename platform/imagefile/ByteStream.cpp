/*
 * Copies ranges out of a memory block; subtracting in the bounds check avoids the overflow that
 * offset + bytes could have.
 */
#include "platform/imagefile/ByteStream.h"

#include <cstring>

namespace orvane::imagefile {

bool MemorySource::readAt(std::uint64_t offset, void* to, std::size_t bytes) const {
    if (offset > _size || bytes > _size - offset) {
        return false;
    }
    if (bytes) {
        std::memcpy(to, _data + offset, bytes);
    }
    return true;
}

}  // namespace orvane::imagefile
