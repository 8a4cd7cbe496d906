/*
 * Serves a regular file in pages for cursors to read. getPage looks for the page in a short list
 * of recent ones and otherwise has readPage fetch it. The list is guarded by the mutex, while the
 * descriptor is shared without a lock because pread takes its position as an argument. Callers
 * keep a page alive through the holder they are given, even after it has left the list.
 */
#include "metadata/FileByteArray.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>

namespace lumo::binary_parse {

namespace {

constexpr size_t kRecentPages = 4;

}  // namespace

std::unique_ptr<FileByteArray> FileByteArray::open(const std::string& path) {
    const int descriptor = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (descriptor < 0) {
        return nullptr;
    }
    struct stat status;
    if (::fstat(descriptor, &status) != 0 || !S_ISREG(status.st_mode)) {
        ::close(descriptor);
        return nullptr;
    }
    return std::unique_ptr<FileByteArray>(new FileByteArray(descriptor, uint64_t(status.st_size)));
}

FileByteArray::~FileByteArray() {
    ::close(descriptor_);
}

std::shared_ptr<const FileByteArray::Page> FileByteArray::readPage(uint64_t pageIndex) const {
    const uint64_t start = pageIndex * kPageSize;
    // The page must start before the end of the file, which getPage checks, or the subtraction
    // would wrap. With 150,000 bytes, page 2 starts at 131,072 and is 18,928 bytes long.
    const uint64_t wanted = std::min(kPageSize, length_ - start);
    auto page = std::make_shared<Page>(wanted);
    uint64_t got = 0;
    while (got < wanted) {
        const ssize_t n =
            ::pread(descriptor_, page->data() + got, wanted - got, off_t(start + got));
        if (n < 0 && errno == EINTR) {
            continue;
        }
        if (n <= 0) {
            break;
        }
        got += uint64_t(n);
    }
    page->resize(got);
    return page;
}

void FileByteArray::getPage(uint64_t pageIndex, const uint8_t** begin, const uint8_t** end,
                            std::shared_ptr<const void>* pageHolder) const {
    *begin = nullptr;
    *end = nullptr;
    pageHolder->reset();
    if (pageIndex * kPageSize >= length_) {
        return;
    }
    std::shared_ptr<const Page> page;
    {
        std::lock_guard<std::mutex> lock(mutex_);
        const auto hit = std::find_if(recent_.begin(), recent_.end(),
                                      [&](const auto& entry) { return entry.first == pageIndex; });
        if (hit != recent_.end()) {
            // Moves the page to the front, so that the back is the one unused for longest.
            recent_.splice(recent_.begin(), recent_, hit);
            page = hit->second;
        }
    }
    if (!page) {
        // Read without the lock, so a slow read does not hold up other threads. Two threads may
        // fetch and insert the same page.
        page = readPage(pageIndex);
        std::lock_guard<std::mutex> lock(mutex_);
        recent_.emplace_front(pageIndex, page);
        if (recent_.size() > kRecentPages) {
            recent_.pop_back();
        }
    }
    *begin = page->data();
    *end = page->data() + page->size();
    *pageHolder = page;
}

}  // namespace lumo::binary_parse
