/*
 * Wraps POSIX descriptor and path calls as static functions, plus helpers for fixed-width
 * integers, file times and reading a whole file. Callers own the descriptors from the Open
 * functions and must hand them to Close; readFile opens and closes its own. Error values differ
 * between functions: descriptor calls give -1, while Size, createTime and modTime give 0, which a
 * caller cannot tell from a real zero.
 */
#include "common/libs/stdlib-classic/filesystem/File.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <time.h>
#include <unistd.h>

#include <climits>
#include <cstring>
#include <stdexcept>

#include "common/libs/stdlib-classic/filesystem/Directory.h"
#include "common/libs/stdlib-classic/text/CString.h"

namespace lumo {
namespace filesystem {

namespace {

const size_t kChunk = 65536;

template <typename T>
int writeLittleEndian(int fd, T value) {
    unsigned char bytes[sizeof(T)];
    for (size_t i = 0; i < sizeof(T); ++i) {
        // Shifting out the low byte first fixes the order whatever the machine: the 32-bit value
        // 0x01020304 is stored as 04 03 02 01.
        bytes[i] = static_cast<unsigned char>(static_cast<uint64_t>(value) >> (8 * i));
    }
    // A partial write also counts as failure, although some of the bytes may already be in the
    // file.
    return write(fd, bytes, sizeof bytes) == static_cast<ssize_t>(sizeof bytes)
               ? static_cast<int>(sizeof bytes)
               : -1;
}

template <typename T>
int readExactly(int fd, T* out) {
    // Fewer bytes than the integer needs, as near the end of the file, give -1, and the descriptor
    // has still moved past the bytes that were read.
    return read(fd, out, sizeof(T)) == static_cast<ssize_t>(sizeof(T)) ? static_cast<int>(sizeof(T))
                                                                       : -1;
}

bool birthTime(const char* path, uint64_t& seconds) {
    struct statx info;
    // The mask is checked because statx can succeed without a birth time; seconds then stays
    // untouched.
    if (statx(AT_FDCWD, path, 0, STATX_BTIME, &info) != 0 || !(info.stx_mask & STATX_BTIME)) {
        return false;
    }
    seconds = static_cast<uint64_t>(info.stx_btime.tv_sec);
    return true;
}

}  // namespace

int File::OpenRead(const char* path) {
    return open(path, O_RDONLY);
}

int File::OpenWrite(const char* path) {
    return open(path, O_WRONLY | O_CREAT | O_TRUNC, 0600);
}

int File::OpenAppend(const char* path) {
    // O_APPEND puts each write at the current end of the file, whatever position was set by a
    // seek.
    return open(path, O_WRONLY | O_CREAT | O_APPEND, 0600);
}

int File::OpenReadWrite(const char* path) {
    // Neither creates nor truncates, so the file must already exist.
    return open(path, O_RDWR);
}

int File::Read(int fd, void* buffer, uint32_t size) {
    // Returns 0 at the end of the file, -1 on an error, and possibly fewer bytes than asked for.
    return static_cast<int>(read(fd, buffer, size));
}

int File::ReadInt32(int fd, int32_t* out) {
    return readExactly(fd, out);
}

int File::ReadInt64(int fd, uint64_t* out) {
    return readExactly(fd, out);
}

int File::WriteInt32(int fd, int32_t value) {
    return writeLittleEndian(fd, static_cast<uint32_t>(value));
}

int File::WriteInt64(int fd, uint64_t value) {
    return writeLittleEndian(fd, value);
}

int File::Write(int fd, const void* data, size_t size) {
    const char* bytes = static_cast<const char*>(data);
    uint32_t total = 0;
    for (size_t offset = 0; offset < size; offset += kChunk) {
        const size_t chunk = size - offset < kChunk ? size - offset : kChunk;
        ssize_t written = write(fd, bytes + offset, chunk);
        if (written < 0) {
            return -1;
        }
        total += static_cast<uint32_t>(written);
    }
    return static_cast<int>(total);
}

int File::Close(int fd) {
    return close(fd);
}

int File::Flush(int fd) {
    // fsync waits until the system has passed the data to the storage device.
    return fsync(fd);
}

int64_t File::Size(const char* path) {
    struct stat info;
    return stat(path, &info) == 0 ? static_cast<int64_t>(info.st_size) : 0;
}

int64_t File::Length(int fd) {
    struct stat info;
    return fstat(fd, &info) == 0 ? static_cast<int64_t>(info.st_size) : -1;
}

int64_t File::CurrentPostion(int fd) {
    // Moving by 0 from the current position changes nothing and returns the offset.
    return lseek(fd, 0, SEEK_CUR);
}

int64_t File::SeekOffset(int fd, int64_t offset, int whence) {
    return lseek(fd, offset, whence);
}

int64_t File::SeekOffset(int fd, int64_t offset) {
    return SeekOffset(fd, offset, SEEK_SET);
}

int64_t File::Rewind(int fd) {
    return SeekOffset(fd, 0);
}

int File::Erase(const char* path) {
    // Removes the name only; a descriptor that is still open can go on using the data.
    return unlink(path);
}

bool File::exists(const char* path) {
    struct stat info;
    // The normalized copy lives until the end of this expression, so its c_str stays valid during
    // stat. Null answers false here, while isProtected throws on it.
    return path && stat(normalizePath(path).c_str(), &info) == 0;
}

bool File::isDirectory(const char* path) {
    return Directory::exists(path);
}

bool File::isProtected(const char* path) {
    if (!path) {
        throw std::runtime_error("first parameter invalid");
    }
    // Any failed check counts as protected, including a path that does not exist.
    return access(path, W_OK) != 0;
}

bool File::matchExtension(const char* name, const char* pattern) {
    if (!name) {
        throw std::runtime_error("first parameter invalid");
    }
    if (!pattern) {
        throw std::runtime_error("second parameter invalid");
    }
    if (std::strcmp(pattern, "*") == 0) {
        return true;
    }
    if (*pattern == '*') {
        ++pattern;
    }
    const size_t nameLength = std::strlen(name);
    const size_t patternLength = std::strlen(pattern);
    // Guards the pointer arithmetic below, which would otherwise start before the name. For
    // "photo.JPG" and "*.jpg" the lengths are 9 and 4, so the comparison starts at offset 5 with
    // ".JPG".
    if (nameLength < patternLength) {
        return false;
    }
    return str::caseequals(name + nameLength - patternLength, pattern);
}

int64_t File::createTime(const char* path) {
    uint64_t seconds = 0;
    return birthTime(path, seconds) ? static_cast<int64_t>(seconds) : 0;
}

bool File::fileTime(const char* path, uint64_t& created, uint64_t& modified, uint64_t& accessed) {
    created = modified = accessed = 0;
    struct stat info;
    if (stat(path, &info) != 0) {
        return false;
    }
    modified = static_cast<uint64_t>(info.st_mtime);
    accessed = static_cast<uint64_t>(info.st_atime);
    // A missing birth time does not fail the call: created stays 0 beside valid modified and
    // accessed times.
    if (!birthTime(path, created)) {
        created = 0;
    }
    return true;
}

int64_t File::modTime(const char* path) {
    struct stat info;
    return stat(path, &info) == 0 ? static_cast<int64_t>(info.st_mtime) : 0;
}

int64_t File::now() {
    return static_cast<int64_t>(::time(nullptr));
}

uint64_t toUInt64(int32_t high, uint32_t low) {
    // The high half moves up 32 bits and the low half fills the space: high 1 and low 2 give
    // 4294967298.
    return (static_cast<uint64_t>(static_cast<uint32_t>(high)) << 32) | low;
}

int fileRename(const char* from, const char* to) {
    return rename(from, to);
}

void readFile(const char* path, std::string& out) {
    int fd = File::OpenRead(path);
    if (fd < 0) {
        throw std::runtime_error("file could not open.");
    }
    int64_t size = File::Length(fd);
    if (size < 0 || size > INT_MAX) {
        close(fd);
        throw std::runtime_error("file could not read");
    }
    out.resize(static_cast<size_t>(size));
    // An empty file skips the read, and got is then 0 and matches size.
    ssize_t got = size > 0 ? read(fd, &out[0], static_cast<size_t>(size)) : 0;
    // Closed before the count is checked, so the throw below leaves no descriptor open. By then
    // out has already been resized, so its old content is gone.
    close(fd);
    if (got != size) {
        throw std::runtime_error("file could not read");
    }
}

}  // namespace filesystem
}  // namespace lumo
