#pragma once

#include <cstdint>
#include <forward_list>
#include <string>

#include "common/libs/stdlib/thread/Mutex.h"
#include "memorymanager/CacheItem.h"

namespace lumo::memorymanager {

// The copies of memory objects whose pages were given back. One unnamed file in the swap
// folder, addressed in blocks of 512 bytes; each object with a copy owns one contiguous range.
// Free ranges are kept sorted and merged and are reused, exact sizes first. The file grows and
// shrinks in preallocated steps of 32 MB and bypasses the file cache.
class SwapFile {
public:
    static constexpr uint64_t kBlockSize = 512;
    static constexpr uint64_t kGrowthBlocks = 65536;

    // The process-wide use of all swap files.
    struct Counters {
        uint64_t blocksAllocated;
        uint32_t readOperations;
        uint32_t writeOperations;
        uint32_t readKBytes;
        uint32_t writeKBytes;
    };

    // Touches no file: the file is created by the first read or write.
    explicit SwapFile(const std::string& directory);
    ~SwapFile();
    SwapFile(const SwapFile&) = delete;
    SwapFile& operator=(const SwapFile&) = delete;

    // Reads the object's copy into its pages; the flags stay as they are.
    bool readItem(CacheItem* item);
    // Writes the object's pages to its range (allocated on the first write); marks the copy
    // valid on success and invalid on failure.
    bool writeItem(CacheItem* item);
    // Marks the copy invalid and frees its range.
    void dropItem(CacheItem* item);

    // The first of `count` new blocks, or kNoSwapBlock when the file cannot hold them.
    uint64_t allocateBlocks(uint64_t count);
    void freeBlocks(uint64_t start, uint64_t count);

    uint64_t endBlock();
    uint64_t capacityBlocks();

    static Counters counters();
    // Zeroes the operation and kilobyte counters; the block counter stays.
    static void resetCounters();

private:
    struct Range {
        uint64_t start;
        uint64_t count;
    };

    // Opens the file when it is not open yet; false when that fails.
    bool open();
    bool openLocked();
    // Gives the free tail back to the system; called holding both mutexes.
    void shrink();

    const std::string _directory;
    thread::Mutex _allocMutex;
    uint64_t _endBlock = 0;
    uint64_t _capacityBlocks = 0;
    std::forward_list<Range> _freeRanges;
    thread::Mutex _ioMutex;
    int _fd = -1;
};

}  // namespace lumo::memorymanager
