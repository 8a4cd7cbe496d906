/*
 * Serves bytes held in memory as a random access file, so that loaders can be run on fixtures
 * without a disk. Read and Seek share one position, and Write stores nothing and returns 0.
 */
#pragma once

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "common/libs/stdlib/filesystem/RandomAccessFile.h"

namespace lumo::imgio::test {

/// A read-only file over bytes in memory, for fixtures the tests make themselves.
class MemoryFile : public lumo::filesystem::RandomAccessFile {
public:
    explicit MemoryFile(std::vector<unsigned char> bytes) : _bytes(std::move(bytes)) {}
    explicit MemoryFile(const std::string& bytes) : _bytes(bytes.begin(), bytes.end()) {}

    bool Size(int64_t* size) const override {
        *size = static_cast<int64_t>(_bytes.size());
        return true;
    }
    bool Flush() override { return true; }
    // Gives what is left when less than count remains: at position 8 of 10 bytes, a read of 4
    // returns 2. The position is compared first because the unsigned subtraction would wrap past
    // the end.
    size_t Read(size_t count, void* dst) override {
        const size_t got =
            _position < _bytes.size() ? std::min(count, _bytes.size() - _position) : 0;
        if (got) {
            std::memcpy(dst, _bytes.data() + _position, got);
        }
        _position += got;
        reads += 1;
        return got;
    }
    size_t Write(size_t, const void*) override { return 0; }
    // A target before the start is refused and the position kept. One past the end is accepted,
    // and reads there return 0.
    bool Seek(int64_t offset, Origin origin) override {
        const int64_t base = origin == OriginBegin     ? 0
                             : origin == OriginCurrent ? static_cast<int64_t>(_position)
                                                       : static_cast<int64_t>(_bytes.size());
        if (base + offset < 0) {
            return false;
        }
        _position = static_cast<size_t>(base + offset);
        return true;
    }
    bool Tell(int64_t* position) const override {
        *position = static_cast<int64_t>(_position);
        return true;
    }

    int reads = 0;

private:
    std::vector<unsigned char> _bytes;
    size_t _position = 0;
};

}  // namespace lumo::imgio::test
