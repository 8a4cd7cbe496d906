#pragma once

#include <stdint.h>
#include <stdio.h>

#include "common/libs/stdlib-classic/exception/Exception.h"

namespace lumo {
namespace filesystem {

class RAFException : public CloneableException<RAFException> {
public:
    explicit RAFException(const std::string& description) : CloneableException(description) {}
};

class RandomAccessFile {
public:
    enum Origin { Begin = 0, Current = 1, End = 2 };

    virtual ~RandomAccessFile() = default;
    virtual bool Size(int64_t* size) const = 0;
    virtual bool Flush() = 0;
    // The counts read or written; fewer at the end of the file.
    virtual uint64_t Read(uint64_t n, void* dst) = 0;
    virtual uint64_t Write(uint64_t n, const void* src) = 0;
    virtual bool Seek(int64_t offset, Origin origin) = 0;
    virtual bool Tell(int64_t* position) const = 0;
};

enum RFOpenMode {
    RFRead = 0,
    RFReadWrite = 1,
    // Creates a file that must not exist yet.
    RFCreateNew = 2,
    RFCreateAlways = 3,
};

// A buffered C-library file.
class RandomAccessFileStd : public RandomAccessFile {
public:
    RandomAccessFileStd();
    // Throws RAFException when the file cannot be opened.
    RandomAccessFileStd(const char* path, RFOpenMode mode);
    ~RandomAccessFileStd() override;
    RandomAccessFileStd(const RandomAccessFileStd&) = delete;
    RandomAccessFileStd& operator=(const RandomAccessFileStd&) = delete;

    bool Open(const char* path, RFOpenMode mode);
    bool Size(int64_t* size) const override;
    bool Flush() override;
    uint64_t Read(uint64_t n, void* dst) override;
    uint64_t Write(uint64_t n, const void* src) override;
    bool Seek(int64_t offset, Origin origin) override;
    bool Tell(int64_t* position) const override;

private:
    enum OpenResult { Opened, AlreadyExists, Failed };
    OpenResult openFile(const char* path, RFOpenMode mode);

    FILE* _file;
};

}  // namespace filesystem
}  // namespace lumo
