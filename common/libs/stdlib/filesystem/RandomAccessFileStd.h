#pragma once

#include <cstdio>

#include "common/libs/stdlib/filesystem/Path.h"
#include "common/libs/stdlib/filesystem/RAFException.h"
#include "common/libs/stdlib/filesystem/RandomAccessFile.h"

namespace lumo {
namespace filesystem {

enum RFOpenMode {
    RFRead = 0,       // an existing file
    RFReadWrite = 1,  // an existing file
    RFCreateNew = 2,  // a file that must not exist yet
    RFCreate = 3,     // a new or truncated file
};

// A random-access file over a C stream; closed when destroyed. Any unknown
// mode opens for reading.
class RandomAccessFileStd : public RandomAccessFile {
public:
    RandomAccessFileStd() = default;
    // Throws RAFException "file already exists" for RFCreateNew on an existing
    // path, and "failed to open file PATH" for any other failure.
    RandomAccessFileStd(const Path& path, RFOpenMode mode);
    ~RandomAccessFileStd() override;

    RandomAccessFileStd(const RandomAccessFileStd&) = delete;
    RandomAccessFileStd& operator=(const RandomAccessFileStd&) = delete;

    // The same without exceptions; false on a second call while a stream is open.
    bool Open(const Path& path, RFOpenMode mode);

    // The size as the file system reports it: flush first to count buffered writes.
    bool Size(int64_t* size) const override;
    bool Flush() override;
    size_t Read(size_t count, void* dst) override;
    size_t Write(size_t count, const void* src) override;
    bool Seek(int64_t offset, Origin origin) override;
    bool Tell(int64_t* position) const override;

private:
    // Opens the stream; errno tells why it failed.
    bool openStream(const Path& path, RFOpenMode mode);
    bool isOpen() const;

    std::FILE* _file = nullptr;
};

}  // namespace filesystem
}  // namespace lumo
