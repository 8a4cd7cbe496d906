#pragma once

#include <cstddef>
#include <mutex>
#include <unordered_map>
#include <vector>

namespace lumo::memorymanager {

// The pages of memory objects of tile size, carved from large mappings: a stream of tiles then
// maps and unmaps nothing (each mapping takes the process's mapping lock, which every page
// fault of every other thread waits on), and a block given back keeps its pages for the next
// object of its size, so that it faults none. Blocks hold their pages up to `keptBytes` in all;
// past that a returned block's pages go back to the system, its address range stays in the pool
// and reads as zeros again. Larger objects are mapped one by one. Every block comes out zeroed
// unless its taker is about to overwrite all of it. Thread-safe.
class BlockPool {
public:
    // The largest object served from the pool.
    static constexpr size_t kMaxBlock = size_t(4) << 20;

    explicit BlockPool(size_t keptBytes);
    BlockPool(const BlockPool&) = delete;
    BlockPool& operator=(const BlockPool&) = delete;

    // `size` bytes, a multiple of the page size, zeroed unless not `zeroed` (then a reused block
    // keeps what it held); throws std::bad_alloc.
    void* take(size_t size, bool zeroed = true);
    // Gives back what take(size) returned.
    void give(void* block, size_t size);
    // Bytes of free blocks that still hold their pages.
    size_t keptBytes() const;

private:
    struct SizeClass {
        std::vector<void*> resident;  // free, pages kept
        std::vector<void*> released;  // free, pages given back
        char* slab = nullptr;         // the rest of the newest mapping
        size_t slabLeft = 0;          // blocks left in it
    };

    const size_t _maxKept;
    mutable std::mutex _mutex;
    std::unordered_map<size_t, SizeClass> _classes;
    size_t _kept = 0;
};

}  // namespace lumo::memorymanager
