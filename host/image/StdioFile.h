#pragma once

#include <cstdio>
#include <utility>

namespace orvane::host {

/// A C stream for the codec libraries, closed on every way out.
class StdioFile {
public:
    explicit StdioFile(FILE* file) : _file(file) {}
    ~StdioFile() {
        if (_file) {
            std::fclose(_file);
        }
    }
    StdioFile(StdioFile&& other) noexcept : _file(std::exchange(other._file, nullptr)) {}
    StdioFile(const StdioFile&) = delete;
    StdioFile& operator=(const StdioFile&) = delete;
    StdioFile& operator=(StdioFile&&) = delete;

    FILE* get() const { return _file; }
    /// Closes the stream; false when what it buffered could not be written.
    bool close() {
        const bool closed = std::fclose(_file) == 0;
        _file = nullptr;
        return closed;
    }

private:
    FILE* _file;
};

}  // namespace orvane::host
