#pragma once

#include <cstddef>
#include <cstdint>

namespace lumo {
namespace filesystem {

// A binary file read and written at any position; every operation reports
// failure by its result.
class RandomAccessFile {
public:
    enum Origin { OriginBegin = 0, OriginCurrent = 1, OriginEnd = 2 };

    virtual ~RandomAccessFile() {}

    virtual bool Size(int64_t* size) const = 0;
    virtual bool Flush() = 0;
    // The number of bytes read, fewer than `count` at the end or on an error.
    virtual size_t Read(size_t count, void* dst) = 0;
    virtual size_t Write(size_t count, const void* src) = 0;
    virtual bool Seek(int64_t offset, Origin origin) = 0;
    virtual bool Tell(int64_t* position) const = 0;
};

}  // namespace filesystem
}  // namespace lumo
