#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

#include "host/image/StdioFile.h"

namespace orvane::host {

/// Reads `bytes` bytes at `offset` of an open file; false when it holds fewer.
bool readFully(int fd, std::uint64_t offset, void* to, std::size_t bytes);

/// A file opened for reading that is known to be a regular file: a FIFO, a device or a
/// folder is refused without blocking on it.
class InputFile {
public:
    /// Throws FileError "PATH: cannot be opened: REASON" or "PATH: is not a regular file".
    explicit InputFile(std::string path);
    ~InputFile();
    InputFile(const InputFile&) = delete;
    InputFile& operator=(const InputFile&) = delete;

    const std::string& path() const { return _path; }
    int fd() const { return _fd; }
    std::uint64_t size() const { return _size; }

    /// Reads `bytes` bytes at `offset`; false when the file holds fewer.
    bool readAt(std::uint64_t offset, void* to, std::size_t bytes) const;
    /// The whole file; throws FileError when it holds more than `limit` bytes.
    std::string readAll(std::size_t limit) const;
    /// A C stream of its own over the file, at its start, for the codec libraries.
    StdioFile stream() const;

private:
    std::string _path;
    int _fd = -1;
    std::uint64_t _size = 0;
};

}  // namespace orvane::host
