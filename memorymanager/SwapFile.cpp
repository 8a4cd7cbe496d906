/*
 * Stores the bytes of memory objects in one file and hands out block ranges within it. A write
 * takes a range on first use, transfers the bytes and sets the valid flag; a read goes back to the
 * same range, and dropping the copy returns it to the free list. _ioMutex serializes transfers,
 * while _allocMutex guards the file's opening, the free list and both size marks; a thread that
 * waits for both takes _ioMutex first. _endBlock bounds the ranges handed out, and
 * _capacityBlocks, never below it, is the length reserved on disk.
 */
#include "memorymanager/SwapFile.h"

#include <fcntl.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <limits>

#include "common/libs/stdlib/thread/Atomic.h"
#include "memorymanager/UnnamedFile.h"

namespace lumo::memorymanager {

namespace {

// Follows the sum of _endBlock over all living SwapFile objects, so free ranges below the end
// still count as allocated.
std::atomic<uint64_t> s_blocksAllocated{0};
std::atomic<uint32_t> s_readOperations{0};
std::atomic<uint32_t> s_writeOperations{0};
std::atomic<uint32_t> s_readKBytes{0};
std::atomic<uint32_t> s_writeKBytes{0};

uint64_t blocksFor(uint64_t bytes) {
    return bytes / SwapFile::kBlockSize + (bytes % SwapFile::kBlockSize != 0);
}

// Examples: 0 stays 0, 1 becomes 65536 and 65537 becomes 131072. A count too near the 64-bit
// maximum comes back unrounded instead of wrapping; allocateBlocks then refuses it as beyond the
// offset range.
uint64_t roundUpToGrowth(uint64_t blocks) {
    const uint64_t rest = blocks % SwapFile::kGrowthBlocks;
    if (rest == 0 || blocks > std::numeric_limits<uint64_t>::max() - SwapFile::kGrowthBlocks) {
        return blocks;
    }
    return blocks - rest + SwapFile::kGrowthBlocks;
}

// The file offset of the object's range, or -1 when it does not fit a signed 64-bit offset.
off_t byteOffset(const CacheItem* item) {
    const uint64_t limit = static_cast<uint64_t>(std::numeric_limits<off_t>::max());
    if (item->swapBlock > limit / SwapFile::kBlockSize) {
        return -1;
    }
    const uint64_t offset = item->swapBlock * SwapFile::kBlockSize;
    if (item->byteSize > limit - offset) {
        return -1;
    }
    return static_cast<off_t>(offset);
}

// Moves every byte or reports false; interrupted calls are resumed.
template <class Transfer>
bool transferAll(Transfer transfer, unsigned char* data, uint64_t size, off_t offset) {
    uint64_t done = 0;
    while (done < size) {
        const ssize_t n = transfer(data + done, size - done, offset + static_cast<off_t>(done));
        if (n < 0 && errno == EINTR) {
            continue;
        }
        // Zero bytes means, for a read, that the file ends before the range does; looping on would
        // never finish.
        if (n <= 0) {
            return false;
        }
        done += static_cast<uint64_t>(n);
    }
    return true;
}

}  // namespace

SwapFile::SwapFile(const std::string& directory) : _directory(directory) {}

SwapFile::~SwapFile() {
    // The file has no name: closing it gives all its blocks back.
    if (_fd >= 0) {
        close(_fd);
    }
    s_blocksAllocated -= _endBlock;
}

bool SwapFile::open() {
    thread::ScopedLock<thread::Mutex> guard(_allocMutex);
    return openLocked();
}

bool SwapFile::openLocked() {
    if (_fd < 0) {
        _fd = openUnnamedFile(_directory);
        if (_fd >= 0) {
            // Swapped data is read back once, whole: read-ahead would only waste memory.
            posix_fadvise(_fd, 0, 0, POSIX_FADV_RANDOM);
        }
    }
    return _fd >= 0;
}

bool SwapFile::readItem(CacheItem* item) {
    const off_t offset = byteOffset(item);
    if (offset < 0 || !item->data) {
        return false;
    }
    thread::ScopedLock<thread::Mutex> io(_ioMutex);
    if (!open()) {
        return false;
    }
    ++s_readOperations;
    s_readKBytes += static_cast<uint32_t>(item->byteSize / 1024);
    const int fd = _fd;
    const bool read =
        transferAll([fd](unsigned char* p, uint64_t n, off_t at) { return pread(fd, p, n, at); },
                    static_cast<unsigned char*>(item->data), item->byteSize, offset);
    posix_fadvise(_fd, offset, static_cast<off_t>(item->byteSize), POSIX_FADV_DONTNEED);
    return read;
}

bool SwapFile::writeItem(CacheItem* item) {
    thread::ScopedLock<thread::Mutex> io(_ioMutex);
    if (!open() || !item->data) {
        return false;
    }
    ++s_writeOperations;
    s_writeKBytes += static_cast<uint32_t>(item->byteSize / 1024);
    // An object keeps its range until dropItem, so a rewrite or a retry after a failed transfer
    // goes to the same blocks.
    if (item->swapBlock == kNoSwapBlock) {
        item->swapBlock = allocateBlocks(blocksFor(item->byteSize));
    }
    const off_t offset = item->swapBlock == kNoSwapBlock ? -1 : byteOffset(item);
    const int fd = _fd;
    const bool written =
        offset >= 0 &&
        transferAll([fd](unsigned char* p, uint64_t n, off_t at) { return pwrite(fd, p, n, at); },
                    static_cast<unsigned char*>(item->data), item->byteSize, offset);
    if (written) {
        posix_fadvise(_fd, offset, static_cast<off_t>(item->byteSize), POSIX_FADV_DONTNEED);
        thread::atomicOr(&item->flags, kSwapCopyValid);
    } else {
        // A failed transfer may have overwritten part of an older copy, so the flag must not
        // survive it.
        thread::atomicAnd(&item->flags, ~kSwapCopyValid);
    }
    return written;
}

void SwapFile::dropItem(CacheItem* item) {
    thread::atomicAnd(&item->flags, ~kSwapCopyValid);
    if (item->swapBlock != kNoSwapBlock) {
        // The range length is not stored but computed from byteSize, which therefore must not
        // change between writeItem and here.
        freeBlocks(item->swapBlock, blocksFor(item->byteSize));
        item->swapBlock = kNoSwapBlock;
    }
}

// Takes the first range of the exact size, else cuts from the front of the first larger one, else
// extends the end. With free ranges {0,8} and {20,4}, a request for 4 gets block 20; a request for
// 5 gets block 0 and leaves {5,3}.
uint64_t SwapFile::allocateBlocks(uint64_t count) {
    thread::ScopedLock<thread::Mutex> guard(_allocMutex);
    auto before = _freeRanges.before_begin();
    auto larger = _freeRanges.end();
    for (auto it = _freeRanges.begin(); it != _freeRanges.end(); before = it++) {
        if (it->count == count) {
            const uint64_t start = it->start;
            _freeRanges.erase_after(before);
            return start;
        }
        if (it->count > count && larger == _freeRanges.end()) {
            larger = it;
        }
    }
    if (larger != _freeRanges.end()) {
        const uint64_t start = larger->start;
        larger->start += count;
        larger->count -= count;
        return start;
    }
    if (_endBlock > std::numeric_limits<uint64_t>::max() - count) {
        return kNoSwapBlock;
    }
    const uint64_t newEnd = _endBlock + count;
    if (newEnd > _capacityBlocks) {
        const uint64_t capacity = roundUpToGrowth(newEnd);
        const uint64_t limit = static_cast<uint64_t>(std::numeric_limits<off_t>::max());
        // Only the part beyond the present capacity is reserved. Doing it before _endBlock moves
        // leaves both marks unchanged when the disk is full.
        if (!openLocked() || capacity > limit / kBlockSize ||
            posix_fallocate(_fd, static_cast<off_t>(_capacityBlocks * kBlockSize),
                            static_cast<off_t>((capacity - _capacityBlocks) * kBlockSize)) != 0) {
            return kNoSwapBlock;
        }
        _capacityBlocks = capacity;
    }
    const uint64_t start = _endBlock;
    _endBlock = newEnd;
    s_blocksAllocated += count;
    return start;
}

void SwapFile::freeBlocks(uint64_t start, uint64_t count) {
    thread::ScopedLock<thread::Mutex> guard(_allocMutex);
    auto before = _freeRanges.before_begin();
    for (auto it = _freeRanges.begin(); it != _freeRanges.end() && it->start < start;
         before = it++) {
    }
    _freeRanges.insert_after(before, Range{start, count});
    for (auto it = _freeRanges.begin(); it != _freeRanges.end();) {
        auto next = std::next(it);
        if (next != _freeRanges.end() && it->start + it->count == next->start) {
            // The iterator stays put after a merge so that one range can absorb several: freeing
            // {8,8} between {0,8} and {16,8} gives {0,24}.
            it->count += next->count;
            _freeRanges.erase_after(it);
        } else {
            it = next;
        }
    }
    // A free that comes while a read or write runs leaves the shrinking to a later free.
    if (_ioMutex.tryLock()) {
        // The mutex was tried, not waited for, because writeItem takes these two mutexes in the
        // opposite order and waiting could deadlock.
        shrink();
        _ioMutex.unlock();
    }
}

void SwapFile::shrink() {
    auto before = _freeRanges.before_begin();
    auto last = _freeRanges.begin();
    if (last == _freeRanges.end()) {
        return;
    }
    while (std::next(last) != _freeRanges.end()) {
        before = last++;
    }
    // Neighbouring free ranges are already merged, so cutting off the last one leaves no further
    // free range at the end.
    if (last->start + last->count == _endBlock) {
        _endBlock = last->start;
        s_blocksAllocated -= last->count;
        _freeRanges.erase_after(before);
    }
    // An end at block 70000 needs a capacity of 131072, so a file of 196608 blocks shrinks by one
    // step. If truncating fails, the capacity stands and a later free tries again.
    const uint64_t target = roundUpToGrowth(_endBlock);
    if (target < _capacityBlocks && _fd >= 0 &&
        ftruncate(_fd, static_cast<off_t>(target * kBlockSize)) == 0) {
        _capacityBlocks = target;
    }
}

uint64_t SwapFile::endBlock() {
    thread::ScopedLock<thread::Mutex> guard(_allocMutex);
    return _endBlock;
}

uint64_t SwapFile::capacityBlocks() {
    thread::ScopedLock<thread::Mutex> guard(_allocMutex);
    return _capacityBlocks;
}

SwapFile::Counters SwapFile::counters() {
    return Counters{s_blocksAllocated.load(), s_readOperations.load(), s_writeOperations.load(),
                    s_readKBytes.load(), s_writeKBytes.load()};
}

void SwapFile::resetCounters() {
    s_readOperations = 0;
    s_writeOperations = 0;
    s_readKBytes = 0;
    s_writeKBytes = 0;
}

}  // namespace lumo::memorymanager
