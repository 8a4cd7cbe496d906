#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

#include "platform/imagefile/ByteStream.h"

namespace orvane::imagefile {

/// Reads `bytes` bytes at `offset` of an open file; false when it holds fewer.
bool readFully(int fd, std::uint64_t offset, void* to, std::size_t bytes);

/// A file opened for reading that is known to be a regular file: a FIFO, a device or a
/// folder is refused without blocking on it.
class InputFile : public ByteSource {
public:
    /// Throws FileError "PATH: cannot be opened: REASON" or "PATH: is not a regular file".
    explicit InputFile(std::string path);
    ~InputFile() override;
    InputFile(const InputFile&) = delete;
    InputFile& operator=(const InputFile&) = delete;

    const std::string& path() const { return _path; }
    const std::string& name() const override { return _path; }
    std::uint64_t size() const override { return _size; }

    /// Reads `bytes` bytes at `offset`; false when the file holds fewer. Reads from several
    /// threads at once are safe (each names its own offset).
    bool readAt(std::uint64_t offset, void* to, std::size_t bytes) const override;
    bool concurrentReads() const override { return true; }
    /// The whole file; throws FileError when it holds more than `limit` bytes.
    std::string readAll(std::size_t limit) const;

private:
    std::string _path;
    int _fd = -1;
    std::uint64_t _size = 0;
};

}  // namespace orvane::imagefile
