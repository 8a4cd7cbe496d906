#pragma once

#include <cstdint>
#include <list>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "metadata/PagedByteArray.h"

namespace lumo::binary_parse {

// The bytes of a file, read page by page with bounded `pread` calls as a cursor asks for
// them, with a few recent pages kept. The length is the file's size when it was opened;
// a file that shrinks afterwards yields short pages, which cursors refuse, so a read
// past the new end fails like any other read outside the data.
class FileByteArray : public PagedByteArray {
public:
    static constexpr uint64_t kPageSize = 64 * 1024;

    // Null when the file cannot be opened for reading or is not a regular file.
    static std::unique_ptr<FileByteArray> open(const std::string& path);
    ~FileByteArray() override;
    FileByteArray(const FileByteArray&) = delete;
    FileByteArray& operator=(const FileByteArray&) = delete;

    uint64_t length() const override { return length_; }
    uint64_t pageSize() const override { return kPageSize; }
    void getPage(uint64_t pageIndex, const uint8_t** begin, const uint8_t** end,
                 std::shared_ptr<const void>* pageHolder) const override;

private:
    using Page = std::vector<uint8_t>;

    FileByteArray(int descriptor, uint64_t length) : descriptor_(descriptor), length_(length) {}
    std::shared_ptr<const Page> readPage(uint64_t pageIndex) const;

    int descriptor_;
    uint64_t length_;
    mutable std::mutex mutex_;
    mutable std::list<std::pair<uint64_t, std::shared_ptr<const Page>>> recent_;
};

}  // namespace lumo::binary_parse
