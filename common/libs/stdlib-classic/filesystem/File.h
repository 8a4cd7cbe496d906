#pragma once

#include <stddef.h>
#include <stdint.h>

#include <string>

namespace lumo {
namespace filesystem {

// Thin functions over POSIX descriptors and C-string paths. Failures are -1
// or the system's result; nothing throws except on null arguments.
class File {
public:
    File() = delete;

    static int OpenRead(const char* path);
    // Creates with permission 0600 or truncates.
    static int OpenWrite(const char* path);
    static int OpenAppend(const char* path);
    static int OpenReadWrite(const char* path);
    static int Read(int fd, void* buffer, uint32_t size);
    // Little-endian fixed-width integers.
    static int ReadInt32(int fd, int32_t* out);
    static int ReadInt64(int fd, uint64_t* out);
    static int WriteInt32(int fd, int32_t value);
    static int WriteInt64(int fd, uint64_t value);
    // In chunks of at most 65,536 bytes; the total written or -1.
    static int Write(int fd, const void* data, size_t size);
    static int Close(int fd);
    static int Flush(int fd);
    static int64_t Size(const char* path);
    static int64_t Length(int fd);
    static int64_t CurrentPostion(int fd);
    static int64_t SeekOffset(int fd, int64_t offset, int whence);
    static int64_t SeekOffset(int fd, int64_t offset);
    static int64_t Rewind(int fd);
    static int Erase(const char* path);
    // Anything is there (one trailing "/" ignored).
    static bool exists(const char* path);
    static bool isDirectory(const char* path);
    static bool isProtected(const char* path);
    // "*" matches all; otherwise the name's end against the pattern without
    // one leading "*", ignoring case.
    static bool matchExtension(const char* name, const char* pattern);
    // Universal seconds since 1970; 0 when unknown.
    static int64_t createTime(const char* path);
    // False (all zero) when the status cannot be read.
    static bool fileTime(const char* path, uint64_t& created, uint64_t& modified,
                         uint64_t& accessed);
    static int64_t modTime(const char* path);
    static int64_t now();
};

uint64_t toUInt64(int32_t high, uint32_t low);
int fileRename(const char* from, const char* to);
// Throws std::runtime_error when the file cannot be opened or fully read.
void readFile(const char* path, std::string& out);

}  // namespace filesystem
}  // namespace lumo
