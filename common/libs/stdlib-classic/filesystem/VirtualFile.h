#pragma once

#include <vector>

#include "common/libs/stdlib-classic/filesystem/RandomAccessFile.h"
#include "common/libs/stdlib-classic/thread/Mutex.h"

namespace lumo {
namespace filesystem {

// A growable file in memory. Bytes are copied under a mutex; the position is
// the caller's to guard when one object is shared between threads.
class VirtualFile : public RandomAccessFile {
public:
    explicit VirtualFile(uint64_t unused = 0);
    explicit VirtualFile(const std::vector<uint8_t>& bytes);

    bool Size(int64_t* size) const override;
    bool Flush() override { return true; }
    uint64_t Read(uint64_t n, void* dst) override;
    // Writing inside the data keeps the bytes after the written range, as a disk file does.
    uint64_t Write(uint64_t n, const void* src) override;
    // The position may stand beyond the end; a later write fills the gap with zeros.
    bool Seek(int64_t offset, Origin origin) override;
    bool Tell(int64_t* position) const override;

private:
    void read(uint64_t offset, uint64_t count, void* dst);
    void write(uint64_t offset, uint64_t count, const void* src);

    thread::Mutex _mutex;
    std::vector<uint8_t> _data;
    int64_t current_position_;
};

}  // namespace filesystem
}  // namespace lumo
