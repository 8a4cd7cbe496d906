#pragma once

#include <cstddef>
#include <cstdint>
#include <ctime>

// Functions over POSIX descriptors (plain ints) and C-string paths. Failures are
// their results (-1, 0, false); only null arguments where noted throw std::runtime_error.
namespace lumo {
namespace filesystem {

class File {
public:
    File() = delete;

    static int OpenRead(const char* path);
    static int OpenReadWrite(const char* path);
    // Creates (permission 0600) or truncates.
    static int OpenWrite(const char* path);
    // Creates (permission 0600) or appends.
    static int OpenAppend(const char* path);
    static int Close(int fd);
    static int Flush(int fd);
    // One read call.
    static int64_t Read(int fd, void* buffer, size_t count);
    // In pieces of at most 65,536 bytes; the sum written, or -1 at the first failing call.
    static int64_t Write(int fd, const void* data, size_t count);
    // Exactly 4 or 8 little-endian bytes; their count, or -1 with `out` untouched.
    static int ReadInt32(int fd, int32_t* out);
    static int ReadInt64(int fd, uint64_t* out);
    static int WriteInt32(int fd, int32_t value);
    static int WriteInt64(int fd, uint64_t value);
    static uint64_t toUInt64(uint32_t high, uint32_t low);
    // 0 when the path cannot be examined.
    static int64_t Size(const char* path);
    // -1 when the descriptor cannot be examined.
    static int64_t Length(int fd);
    static int64_t CurrentPostion(int fd);
    static int64_t SeekOffset(int fd, int64_t offset, int whence);
    static int64_t SeekOffset(int fd, int64_t offset);
    static int64_t Rewind(int fd);
    static int Erase(const char* path);
    static int fileRename(const char* from, const char* to);
    // Anything is there (one trailing "/" ignored).
    static bool exists(const char* path);
    static bool isDirectory(const char* path);
    // Not writable by this process; a null path throws "first parameter invalid".
    static bool isProtected(const char* path);
    // "*" matches all names; otherwise the name ends, ignoring case, with the pattern less one
    // leading "*". A null name or pattern throws "first"/"second parameter invalid".
    static bool matchExtension(const char* name, const char* pattern);
    // Seconds since 1970; 0 when the path cannot be examined.
    static int64_t modTime(const char* path);
    static int64_t createTime(const char* path);
    static void fileTime(const char* path, int64_t* creation, int64_t* modification,
                         int64_t* access);
    static time_t now();
};

}  // namespace filesystem
}  // namespace lumo
