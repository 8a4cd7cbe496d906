/*
 * Wraps one C stream whose pointer stays null until openStream succeeds, be it for the throwing
 * constructor or for Open. Each operation first asks isOpen, which reports a closed file, and
 * checks a pointer or origin it was given before calling the C library. Failures come back as
 * false or a short count, and Size and Tell write their output only on success.
 */
#include "common/libs/stdlib/filesystem/RandomAccessFileStd.h"

#include <sys/stat.h>

#include <cerrno>

#include "common/libs/stdlib/debug/Report.h"
#include "common/libs/stdlib/filesystem/NativePath.h"

namespace lumo {
namespace filesystem {

namespace {

// A new file is created exclusively, so an existing one, readable or not, is never truncated
// and no other process can create it between a check and the open.
const char* streamMode(RFOpenMode mode) {
    switch (mode) {
        case RFReadWrite:
            return "r+b";
        case RFCreateNew:
            return "w+bx";
        case RFCreate:
            return "w+b";
        case RFRead:
        default:
            return "rb";
    }
}

}  // namespace

RandomAccessFileStd::RandomAccessFileStd(const Path& path, RFOpenMode mode) {
    if (openStream(path, mode)) {
        return;
    }
    // errno still holds the reason why fopen failed, so no other library call may be put before
    // this test.
    if (mode == RFCreateNew && errno == EEXIST) {
        throw RAFException("file already exists");
    }
    throw RAFException("failed to open file " + nativePath(path));
}

RandomAccessFileStd::~RandomAccessFileStd() {
    if (_file != nullptr) {
        // fclose also writes out buffered data, and a destructor cannot return its result; calling
        // Flush beforehand tells whether that data was handed over.
        std::fclose(_file);
    }
}

bool RandomAccessFileStd::Open(const Path& path, RFOpenMode mode) {
    // A failed open leaves the pointer null, so Open may be tried again after one.
    if (_file != nullptr) {
        LUMO_FAIL_MSG("false", "2. call to fopen. Used wrong constructor?");
        return false;
    }
    return openStream(path, mode);
}

bool RandomAccessFileStd::openStream(const Path& path, RFOpenMode mode) {
    _file = std::fopen(nativePath(path).c_str(), streamMode(mode));
    return _file != nullptr;
}

bool RandomAccessFileStd::isOpen() const {
    if (_file == nullptr) {
        LUMO_FAIL_MSG("false", "No open file");
        return false;
    }
    return true;
}

bool RandomAccessFileStd::Size(int64_t* size) const {
    if (!isOpen()) {
        return false;
    }
    if (size == nullptr) {
        LUMO_FAIL_MSG("false", "'size' pointer may not be null");
        return false;
    }
    struct stat info;
    // Asking the descriptor leaves the stream position alone, which seeking to the end would not.
    if (::fstat(fileno(_file), &info) != 0) {
        return false;
    }
    *size = info.st_size;
    return true;
}

bool RandomAccessFileStd::Flush() {
    // The short circuit matters: fflush on a null pointer would flush all open output streams.
    return isOpen() && std::fflush(_file) == 0;
}

size_t RandomAccessFileStd::Read(size_t count, void* dst) {
    if (!isOpen()) {
        return 0;
    }
    if (dst == nullptr) {
        LUMO_FAIL_MSG("false", "'dst' pointer may not be null");
        return 0;
    }
    // The element size of 1 makes the result a byte count.
    return std::fread(dst, 1, count, _file);
}

size_t RandomAccessFileStd::Write(size_t count, const void* src) {
    if (!isOpen()) {
        return 0;
    }
    if (src == nullptr) {
        LUMO_FAIL_MSG("false", "'src' pointer may not be null");
        return 0;
    }
    // On a stream open for both, C wants a Seek between a read that stopped before the end and a
    // following write, and a Seek or Flush between a write and a following read; callers have to
    // see to that.
    return std::fwrite(src, 1, count, _file);
}

bool RandomAccessFileStd::Seek(int64_t offset, Origin origin) {
    if (!isOpen()) {
        return false;
    }
    static const int kWhence[] = {SEEK_SET, SEEK_CUR, SEEK_END};
    // An enum variable can hold values outside its list, so the range is checked before the value
    // indexes the table, whose order follows Origin.
    if (origin < OriginBegin || origin > OriginEnd) {
        LUMO_FAIL_MSG("false", "Invalid origin");
        return false;
    }
    return ::fseeko(_file, static_cast<off_t>(offset), kWhence[origin]) == 0;
}

bool RandomAccessFileStd::Tell(int64_t* position) const {
    if (!isOpen()) {
        return false;
    }
    if (position == nullptr) {
        LUMO_FAIL_MSG("false", "'position' pointer may not be null");
        return false;
    }
    const off_t at = ::ftello(_file);
    if (at < 0) {
        return false;
    }
    *position = at;
    return true;
}

}  // namespace filesystem
}  // namespace lumo
