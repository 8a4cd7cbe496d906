#pragma once

#include <cstdio>
#include <string>

#include "host/image/ImageFile.h"

namespace orvane::host {

/// A C stream for the codec libraries, closed on every way out.
class StdioFile {
public:
    /// Throws ImageFileError "PATH: cannot be opened" (or created, for writing).
    StdioFile(const std::string& path, const char* mode) : _file(std::fopen(path.c_str(), mode)) {
        if (!_file) {
            throw ImageFileError(path +
                                 (mode[0] == 'r' ? ": cannot be opened" : ": cannot be created"));
        }
    }
    ~StdioFile() {
        if (_file) {
            std::fclose(_file);
        }
    }
    StdioFile(const StdioFile&) = delete;
    StdioFile& operator=(const StdioFile&) = delete;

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

/// The error of a write that failed, with the codec's message when it gave one.
inline ImageFileError writeFailure(const std::string& path, const char* message) {
    return ImageFileError(path + ": cannot be written" +
                          (message[0] ? std::string(" (") + message + ")" : std::string()));
}

}  // namespace orvane::host
