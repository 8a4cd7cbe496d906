#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

#include "platform/imagefile/FileError.h"

namespace orvane::imagefile {

/// Where a codec reads an encoded file from: random access over a known number of bytes.
/// Readers of the codec layer take no other input, so a file, a memory block or a caller's
/// own file class serve alike.
class ByteSource {
public:
    virtual ~ByteSource() = default;
    /// The name that error messages give.
    virtual const std::string& name() const = 0;
    virtual std::uint64_t size() const = 0;
    /// Reads `bytes` bytes at `offset`; false when the source holds fewer or cannot be read.
    virtual bool readAt(std::uint64_t offset, void* to, std::size_t bytes) const = 0;
    /// Whether `readAt` may be called from several threads at once.
    virtual bool concurrentReads() const { return false; }
};

/// Where a codec writes an encoded file to. Writers append with `write`; TIFF also goes back
/// to patch and read what it wrote.
class ByteSink {
public:
    virtual ~ByteSink() = default;
    /// The name that error messages give.
    virtual const std::string& name() const = 0;
    /// The end of what was written so far, where `write` goes on.
    virtual std::uint64_t size() const = 0;
    /// Writes at the end of what was written, or at `offset`; false on a failure.
    virtual bool write(const void* data, std::size_t bytes) = 0;
    virtual bool writeAt(std::uint64_t offset, const void* data, std::size_t bytes) = 0;
    /// Reads back `bytes` bytes at `offset`; false when fewer were written.
    virtual bool readAt(std::uint64_t offset, void* to, std::size_t bytes) const = 0;
    /// The error of a failed write, naming the sink: the system's reason where it gave one,
    /// otherwise `detail`.
    virtual FileError failure(const std::string& detail = std::string()) const = 0;
};

/// A source over bytes in memory, which it does not own.
class MemorySource : public ByteSource {
public:
    MemorySource(std::string name, const void* data, std::size_t size)
        : _name(std::move(name)), _data(static_cast<const std::uint8_t*>(data)), _size(size) {}
    const std::string& name() const override { return _name; }
    std::uint64_t size() const override { return _size; }
    bool readAt(std::uint64_t offset, void* to, std::size_t bytes) const override;
    bool concurrentReads() const override { return true; }

private:
    std::string _name;
    const std::uint8_t* _data;
    std::size_t _size;
};

}  // namespace orvane::imagefile
