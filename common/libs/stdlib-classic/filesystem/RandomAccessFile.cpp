/*
 * Implements random access over a C-library FILE that the object owns and closes on destruction. A
 * file is opened either by the constructor, which throws on failure, or by Open after default
 * construction, which returns false; both go through openFile. The other operations require an
 * open file and assert and return false or 0 without one.
 */
#include "common/libs/stdlib-classic/filesystem/RandomAccessFile.h"

#include <errno.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "common/libs/stdlib-classic/assert/Assert.h"

namespace lumo {
namespace filesystem {

RandomAccessFileStd::RandomAccessFileStd() : _file(nullptr) {}

RandomAccessFileStd::RandomAccessFileStd(const char* path, RFOpenMode mode) : _file(nullptr) {
    // When this throws, the destructor does not run, which leaks nothing because _file is still
    // null after a failed open.
    switch (openFile(path, mode)) {
        case AlreadyExists:
            throw RAFException("file already exists");
        case Failed:
            throw RAFException(std::string("failed to open file ") + (path ? path : ""));
        case Opened:
            break;
    }
}

RandomAccessFileStd::~RandomAccessFileStd() {
    if (_file) {
        fclose(_file);
    }
}

// Must be called with _file null, since it overwrites the pointer without closing it. The
// constructor starts from null and Open checks first.
RandomAccessFileStd::OpenResult RandomAccessFileStd::openFile(const char* path, RFOpenMode mode) {
    if (!path) {
        return Failed;
    }
    if (mode == RFCreateNew) {
        // One exclusive open both tests and creates: no other process can
        // slip a file in between.
        int fd = open(path, O_RDWR | O_CREAT | O_EXCL, 0666);
        if (fd < 0) {
            // errno is read right after open, before another call can change it, to tell an
            // existing file from other failures.
            return errno == EEXIST ? AlreadyExists : Failed;
        }
        _file = fdopen(fd, "w+b");
        if (!_file) {
            // Without a FILE nobody owns the descriptor, so it is closed here; the newly created
            // empty file stays on disk.
            close(fd);
            return Failed;
        }
        return Opened;
    }
    // "r+b" needs an existing file and keeps its content, while "w+b" creates or empties it. Any
    // other mode opens for reading.
    const char* cmode = mode == RFReadWrite ? "r+b" : mode == RFCreateAlways ? "w+b" : "rb";
    _file = fopen(path, cmode);
    return _file ? Opened : Failed;
}

bool RandomAccessFileStd::Open(const char* path, RFOpenMode mode) {
    if (_file) {
        LUMO_ASSERT_NOTE(false, "2. call to fopen. Used wrong constructor?");
        return false;
    }
    return openFile(path, mode) == Opened;
}

bool RandomAccessFileStd::Size(int64_t* size) const {
    if (!_file) {
        LUMO_ASSERT_NOTE(false, "No open file");
        return false;
    }
    if (!size) {
        LUMO_ASSERT_NOTE(false, "'size' pointer may not be null");
        return false;
    }
    struct stat info;
    // Asks the system, not the C library, so bytes still in the write buffer count only after
    // Flush.
    if (fstat(fileno(_file), &info) != 0) {
        return false;
    }
    *size = static_cast<int64_t>(info.st_size);
    return true;
}

bool RandomAccessFileStd::Flush() {
    if (!_file) {
        LUMO_ASSERT_NOTE(false, "No open file");
        return false;
    }
    // Hands the buffer to the operating system but does not wait for the disk.
    return fflush(_file) == 0;
}

uint64_t RandomAccessFileStd::Read(uint64_t n, void* dst) {
    if (!_file) {
        LUMO_ASSERT_NOTE(false, "No open file");
        return 0;
    }
    if (!dst) {
        LUMO_ASSERT_NOTE(false, "'dst' pointer may not be null");
        return 0;
    }
    // An element size of 1 makes the result a byte count. On a file open for both, C requires a
    // Seek or Flush between a write and a following read.
    return fread(dst, 1, n, _file);
}

uint64_t RandomAccessFileStd::Write(uint64_t n, const void* src) {
    if (!_file) {
        LUMO_ASSERT_NOTE(false, "No open file");
        return 0;
    }
    if (!src) {
        LUMO_ASSERT_NOTE(false, "'src' pointer may not be null");
        return 0;
    }
    return fwrite(src, 1, n, _file);
}

bool RandomAccessFileStd::Seek(int64_t offset, Origin origin) {
    if (!_file) {
        LUMO_ASSERT_NOTE(false, "No open file");
        return false;
    }
    // The unsigned cast turns a negative origin into a large number, so one comparison rejects
    // both sides.
    if (static_cast<unsigned>(origin) >= 3) {
        LUMO_ASSERT_NOTE(false, "Invalid origin");
        return false;
    }
    return fseeko(_file, offset, origin) == 0;
}

bool RandomAccessFileStd::Tell(int64_t* position) const {
    if (!_file) {
        LUMO_ASSERT_NOTE(false, "No open file");
        return false;
    }
    if (!position) {
        LUMO_ASSERT_NOTE(false, "'position' pointer may not be null");
        return false;
    }
    off_t at = ftello(_file);
    // The caller's position is left untouched when ftello fails.
    if (at == -1) {
        return false;
    }
    *position = static_cast<int64_t>(at);
    return true;
}

}  // namespace filesystem
}  // namespace lumo
