#include "common/libs/stdlib/filesystem/File.h"

#include <fcntl.h>
#include <strings.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstring>
#include <stdexcept>
#include <string>

#include "common/libs/stdlib/filesystem/Directory.h"

namespace lumo {
namespace filesystem {

namespace {

constexpr size_t kWritePiece = 65536;

bool statWithoutSlash(const char* path, struct stat* info) {
    return path && stat(normalizePath(path).c_str(), info) == 0;
}

template <class T>
int readLittleEndian(int fd, T* out) {
    uint8_t bytes[sizeof(T)];
    if (read(fd, bytes, sizeof(T)) != static_cast<ssize_t>(sizeof(T))) {
        return -1;
    }
    T value = 0;
    for (size_t i = 0; i < sizeof(T); ++i) {
        value |= static_cast<T>(static_cast<T>(bytes[i]) << (8 * i));
    }
    *out = value;
    return sizeof(T);
}

template <class T>
int writeLittleEndian(int fd, T value) {
    uint8_t bytes[sizeof(T)];
    for (size_t i = 0; i < sizeof(T); ++i) {
        bytes[i] = static_cast<uint8_t>(static_cast<uint64_t>(value) >> (8 * i));
    }
    return write(fd, bytes, sizeof(T)) == static_cast<ssize_t>(sizeof(T)) ? sizeof(T) : -1;
}

}  // namespace

int File::OpenRead(const char* path) {
    return open(path, O_RDONLY | O_CLOEXEC);
}

int File::OpenReadWrite(const char* path) {
    return open(path, O_RDWR | O_CLOEXEC);
}

int File::OpenWrite(const char* path) {
    return open(path, O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
}

int File::OpenAppend(const char* path) {
    return open(path, O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0600);
}

int File::Close(int fd) {
    return close(fd);
}

int File::Flush(int fd) {
    return fsync(fd);
}

int64_t File::Read(int fd, void* buffer, size_t count) {
    return read(fd, buffer, count);
}

int64_t File::Write(int fd, const void* data, size_t count) {
    const char* bytes = static_cast<const char*>(data);
    int64_t total = 0;
    for (size_t at = 0; at < count; at += kWritePiece) {
        const ssize_t written = write(fd, bytes + at, std::min(kWritePiece, count - at));
        if (written < 0) {
            return -1;
        }
        total += written;
    }
    return total;
}

int File::ReadInt32(int fd, int32_t* out) {
    uint32_t value = 0;
    if (readLittleEndian(fd, &value) < 0) {
        return -1;
    }
    *out = static_cast<int32_t>(value);
    return 4;
}

int File::ReadInt64(int fd, uint64_t* out) {
    return readLittleEndian(fd, out);
}

int File::WriteInt32(int fd, int32_t value) {
    return writeLittleEndian(fd, static_cast<uint32_t>(value));
}

int File::WriteInt64(int fd, uint64_t value) {
    return writeLittleEndian(fd, value);
}

uint64_t File::toUInt64(uint32_t high, uint32_t low) {
    return (static_cast<uint64_t>(high) << 32) | low;
}

int64_t File::Size(const char* path) {
    struct stat info;
    return path && stat(path, &info) == 0 ? info.st_size : 0;
}

int64_t File::Length(int fd) {
    struct stat info;
    return fstat(fd, &info) == 0 ? info.st_size : -1;
}

int64_t File::CurrentPostion(int fd) {
    return lseek(fd, 0, SEEK_CUR);
}

int64_t File::SeekOffset(int fd, int64_t offset, int whence) {
    return lseek(fd, offset, whence);
}

int64_t File::SeekOffset(int fd, int64_t offset) {
    return lseek(fd, offset, SEEK_SET);
}

int64_t File::Rewind(int fd) {
    return lseek(fd, 0, SEEK_SET);
}

int File::Erase(const char* path) {
    return unlink(path);
}

int File::fileRename(const char* from, const char* to) {
    return rename(from, to);
}

bool File::exists(const char* path) {
    struct stat info;
    return statWithoutSlash(path, &info);
}

bool File::isDirectory(const char* path) {
    return Directory::exists(path);
}

bool File::isProtected(const char* path) {
    if (!path) {
        throw std::runtime_error("first parameter invalid");
    }
    return access(path, W_OK) != 0;
}

bool File::matchExtension(const char* name, const char* pattern) {
    if (!name) {
        throw std::runtime_error("first parameter invalid");
    }
    if (!pattern) {
        throw std::runtime_error("second parameter invalid");
    }
    if (strcmp(pattern, "*") == 0) {
        return true;
    }
    if (*pattern == '*') {
        ++pattern;
    }
    const size_t nameLength = strlen(name);
    const size_t patternLength = strlen(pattern);
    return nameLength >= patternLength &&
           strcasecmp(name + nameLength - patternLength, pattern) == 0;
}

int64_t File::modTime(const char* path) {
    struct stat info;
    return path && stat(path, &info) == 0 ? info.st_mtime : 0;
}

int64_t File::createTime(const char* path) {
    struct statx info;
    if (!path || statx(AT_FDCWD, path, 0, STATX_BTIME | STATX_MTIME, &info) != 0) {
        return 0;
    }
    // Volumes without birth times give the modification time instead.
    const time_t created =
        (info.stx_mask & STATX_BTIME) ? info.stx_btime.tv_sec : info.stx_mtime.tv_sec;
    // The creation date's calendar fields in UTC, read back as local time, so the result is
    // off by the zone's offset: callers compare it with values made the same way.
    struct tm fields;
    gmtime_r(&created, &fields);
    fields.tm_isdst = 0;
    return mktime(&fields);
}

void File::fileTime(const char* path, int64_t* creation, int64_t* modification, int64_t* access) {
    struct stat info;
    const bool ok = path && stat(path, &info) == 0;
    if (creation) {
        *creation = createTime(path);
    }
    if (modification) {
        *modification = ok ? info.st_mtime : 0;
    }
    if (access) {
        *access = ok ? info.st_atime : 0;
    }
}

time_t File::now() {
    return time(nullptr);
}

}  // namespace filesystem
}  // namespace lumo
