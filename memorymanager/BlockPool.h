#pragma once

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <mutex>
#include <unordered_map>
#include <vector>

namespace lumo::memorymanager {

// The pages of memory objects of tile size, carved from large mappings: a stream of tiles then
// maps and unmaps nothing (each mapping takes the process's mapping lock, which every page
// fault of every other thread waits on), and a block given back keeps its pages for the next
// object of its size, so that it faults none. Free blocks hold their pages up to `keptBytes` in
// all, and within the room their owner names when it gives a block back or trims the pool; past
// that a block's pages go back to the system, its address range stays in the pool and reads as
// zeros again. Larger objects are mapped one by one. Every block comes out zeroed unless its
// taker is about to overwrite all of it. Thread-safe.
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
    // Gives back what take(size) returned; its pages stay while the free blocks' pages, its own
    // included, fit into `room` bytes.
    void give(void* block, size_t size, size_t room = SIZE_MAX);
    // Gives free blocks' pages back to the system until the pages kept fit into `room` bytes.
    void trim(size_t room);
    // Bytes of free blocks that still hold their pages.
    size_t keptBytes() const;

private:
    struct SizeClass {
        std::vector<void*> resident;  // free, pages kept
        std::vector<void*> released;  // free, pages given back
        char* slab = nullptr;         // the rest of the newest mapping
        size_t slabLeft = 0;          // blocks left in it
    };

    // Gives the pages of blocks of `size` back and files the blocks as released.
    void release(const std::vector<void*>& blocks, size_t size);

    const size_t _maxKept;
    mutable std::mutex _mutex;
    std::unordered_map<size_t, SizeClass> _classes;
    std::atomic<size_t> _kept{0};
};

}  // namespace lumo::memorymanager
