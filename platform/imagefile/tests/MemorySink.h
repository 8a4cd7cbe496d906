// What the codec tests write into: an encoded file kept in memory, which can be made to
// refuse writes past a limit.
#pragma once

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "platform/imagefile/ByteStream.h"

namespace orvane::imagefile {

class MemorySink : public ByteSink {
public:
    const std::string& name() const override { return _name; }
    std::uint64_t size() const override { return bytes.size(); }
    bool write(const void* data, std::size_t count) override {
        return writeAt(bytes.size(), data, count);
    }
    bool writeAt(std::uint64_t offset, const void* data, std::size_t count) override {
        // The first refusal is final: with a limit of 100 and 90 bytes held, a write of 20 is
        // refused, and so is a write of 5 after it, although that would fit.
        if (full || offset + count > limit) {
            full = true;
            return false;
        }
        // Overwriting earlier bytes, as when an offset is filled in later, keeps the size; a write
        // beyond the end leaves zeros in between.
        bytes.resize(std::max<std::size_t>(bytes.size(), offset + count));
        std::memcpy(bytes.data() + offset, data, count);
        return true;
    }
    bool readAt(std::uint64_t offset, void* to, std::size_t count) const override {
        // Made for each read, because growing the vector can move its bytes.
        return MemorySource(_name, bytes.data(), bytes.size()).readAt(offset, to, count);
    }
    FileError failure(const std::string& detail) const override {
        return FileError(_name + ": cannot be written" + (detail.empty() ? "" : ": " + detail));
    }

    std::vector<std::uint8_t> bytes;
    std::size_t limit = SIZE_MAX;
    bool full = false;

private:
    std::string _name = "memory";
};

}  // namespace orvane::imagefile
