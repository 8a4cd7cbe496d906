/*
 * Keeps a file's bytes in a vector and moves one signed position over them. The public Read and
 * Write check the pointer and the range, then pass an absolute offset to the private read and
 * write, which copy under the mutex and leave the position alone. The position moves only after
 * such a copy or in Seek, which never changes the data.
 */
#include "common/libs/stdlib-classic/filesystem/VirtualFile.h"

#include <cstring>
#include <limits>

#include "common/libs/stdlib-classic/assert/Assert.h"

namespace lumo {
namespace filesystem {

namespace {

const uint64_t kMaxSigned = static_cast<uint64_t>(std::numeric_limits<int64_t>::max());

// Testing n first keeps kMaxSigned - n from wrapping. A negative position turns into a huge
// unsigned value and counts as overflow too.
bool overflows(int64_t position, uint64_t n) {
    return n > kMaxSigned || static_cast<uint64_t>(position) > kMaxSigned - n;
}

// The capacity for a write that ends at `end`, grown in steps counted from the position.
size_t grownCapacity(size_t capacity, uint64_t position, uint64_t end) {
    // A capacity of 0 or 1 takes the fixed step, since its half would be 0 and divide by zero
    // below. Capacity 1000, position 900 and end 2000 give step 500, 3 steps and a new capacity of
    // 2400.
    const uint64_t step = capacity >= 2 && capacity <= 32385 ? capacity / 2 : 16192;
    const uint64_t steps = (end - position + step - 1) / step;
    return static_cast<size_t>(position + steps * step);
}

}  // namespace

// The argument is ignored: the file starts empty and reserves nothing.
VirtualFile::VirtualFile(uint64_t) : current_position_(0) {}

VirtualFile::VirtualFile(const std::vector<uint8_t>& bytes) : _data(bytes), current_position_(0) {}

bool VirtualFile::Size(int64_t* size) const {
    if (_data.size() > kMaxSigned) {
        return false;
    }
    *size = static_cast<int64_t>(_data.size());
    return true;
}

void VirtualFile::read(uint64_t offset, uint64_t num_bytes, void* dst) {
    LUMO_ASSERT(offset + num_bytes < std::numeric_limits<size_t>::max());
    thread::ScopedLock<thread::Mutex> lock(_mutex);
    if (offset + num_bytes > _data.size()) {
        throw RAFException("failed to read");
    }
    std::memcpy(dst, _data.data() + offset, static_cast<size_t>(num_bytes));
}

void VirtualFile::write(uint64_t offset, uint64_t num_bytes, const void* src) {
    LUMO_ASSERT(offset + num_bytes < std::numeric_limits<size_t>::max());
    thread::ScopedLock<thread::Mutex> lock(_mutex);
    const uint64_t end = offset + num_bytes;
    if (_data.capacity() < end) {
        _data.reserve(grownCapacity(_data.capacity(), offset, end));
    }
    // Only growth resizes, so a write inside the data never cuts the tail. The zeros also fill a
    // gap left by seeking past the end.
    if (end > _data.size()) {
        _data.resize(static_cast<size_t>(end), 0);
    }
    std::memcpy(_data.data() + offset, src, static_cast<size_t>(num_bytes));
}

uint64_t VirtualFile::Read(uint64_t n, void* dst) {
    if (!dst || overflows(current_position_, n)) {
        return 0;
    }
    // If Size fails, size stays 0 and the read ends as at the end of the file.
    int64_t size = 0;
    Size(&size);
    if (current_position_ >= size) {
        return 0;
    }
    const uint64_t count = n < static_cast<uint64_t>(size - current_position_)
                               ? n
                               : static_cast<uint64_t>(size - current_position_);
    try {
        read(static_cast<uint64_t>(current_position_), count, dst);
    } catch (const RAFException&) {
        return 0;
    }
    // Stops at the end when n asks for too much: size 10, position 7 and n 5 copy 3 bytes and
    // leave the position at 10, not 12.
    const int64_t moved = current_position_ + static_cast<int64_t>(n);
    current_position_ = moved < size ? moved : size;
    return count;
}

uint64_t VirtualFile::Write(uint64_t n, const void* src) {
    if (!src || overflows(current_position_, n)) {
        return 0;
    }
    write(static_cast<uint64_t>(current_position_), n, src);
    current_position_ += static_cast<int64_t>(n);
    return n;
}

bool VirtualFile::Seek(int64_t offset, Origin origin) {
    LUMO_ASSERT(current_position_ >= 0);
    int64_t base;
    switch (origin) {
        case Begin:
            base = 0;
            break;
        case Current:
            base = current_position_;
            break;
        case End:
            base = static_cast<int64_t>(_data.size());
            break;
        default:
            LUMO_ASSERT_NOTE(false, "Invalid origin");
            return false;
    }
    // The sum goes to a local first, so a failed Seek leaves the position as it was. From End with
    // size 10, offset -3 gives 7.
    int64_t target;
    if (__builtin_add_overflow(base, offset, &target) || target < 0) {
        return false;
    }
    current_position_ = target;
    return true;
}

bool VirtualFile::Tell(int64_t* position) const {
    *position = current_position_;
    return true;
}

}  // namespace filesystem
}  // namespace lumo
