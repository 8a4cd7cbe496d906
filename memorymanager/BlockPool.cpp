/*
 * Serves requests up to kMaxBlock from three sources in turn: a free block that still holds its
 * pages, a free block whose pages went back, or the uncut rest of the newest mapping for that
 * size. give() and trim() decide which free blocks keep their pages; the others pass through
 * release(), which files them for reuse. One mutex guards the lists of all sizes, but it is not
 * held while a block is cleared or its pages are given back.
 */
#include "memorymanager/BlockPool.h"

#include <sys/mman.h>

#include <algorithm>
#include <cstring>
#include <new>

#include "common/libs/stdlib/memory/Memory.h"

namespace lumo::memorymanager {

namespace {

// A new mapping for one size holds this many bytes, and at least a few blocks.
constexpr size_t kSlabBytes = size_t(16) << 20;
constexpr size_t kLeastBlocksPerSlab = 4;

}  // namespace

BlockPool::BlockPool(size_t keptBytes) : _maxKept(keptBytes) {}

void* BlockPool::take(size_t size, bool zeroed) {
    if (size > kMaxBlock || size == 0) {
        return memory::MemVirtual::Alloc(size, memory::MemAccessReadWrite, zeroed);
    }
    std::unique_lock<std::mutex> lock(_mutex);
    SizeClass& sizeClass = _classes[size];
    if (!sizeClass.resident.empty()) {
        void* block = sizeClass.resident.back();
        sizeClass.resident.pop_back();
        // _kept changes only under the mutex, so a separate load and store lose no update; it is
        // atomic for those who read it without the lock.
        _kept.store(_kept.load() - size);
        lock.unlock();
        if (zeroed) {
            std::memset(block, 0, size);
        }
        return block;
    }
    // These blocks, like fresh ones from a mapping, already read as zeros, so `zeroed` needs no
    // memset.
    if (!sizeClass.released.empty()) {
        void* block = sizeClass.released.back();
        sizeClass.released.pop_back();
        return block;
    }
    if (sizeClass.slabLeft == 0) {
        // One mapping yields 256 blocks of 64 KB, or 4 blocks of 4 MB.
        const size_t blocks = std::max(kLeastBlocksPerSlab, kSlabBytes / size);
        void* slab = mmap(nullptr, blocks * size, PROT_READ | PROT_WRITE,
                          MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
        if (slab == MAP_FAILED) {
            throw std::bad_alloc();
        }
        sizeClass.slab = static_cast<char*>(slab);
        sizeClass.slabLeft = blocks;
    }
    void* block = sizeClass.slab;
    sizeClass.slab += size;
    --sizeClass.slabLeft;
    return block;
}

void BlockPool::give(void* block, size_t size, size_t room) {
    if (size > kMaxBlock || size == 0) {
        memory::MemVirtual::Free(block, size);
        return;
    }
    {
        std::lock_guard<std::mutex> guard(_mutex);
        const size_t kept = _kept.load();
        // With 6 MB kept and both limits at 8 MB, a 2 MB block keeps its pages and a 4 MB block
        // goes to release().
        if (kept + size <= std::min(_maxKept, room)) {
            _classes[size].resident.push_back(block);
            _kept.store(kept + size);
            return;
        }
    }
    release({block}, size);
}

void BlockPool::trim(size_t room) {
    const size_t target = std::min(_maxKept, room);
    if (_kept.load() <= target) {
        return;
    }
    std::vector<std::pair<size_t, std::vector<void*>>> surplus;
    {
        std::lock_guard<std::mutex> guard(_mutex);
        size_t kept = _kept.load();
        for (auto& [size, sizeClass] : _classes) {
            std::vector<void*> blocks;
            while (kept > target && !sizeClass.resident.empty()) {
                blocks.push_back(sizeClass.resident.back());
                sizeClass.resident.pop_back();
                kept -= size;
            }
            if (!blocks.empty()) {
                surplus.emplace_back(size, std::move(blocks));
            }
        }
        _kept.store(kept);
    }
    for (const auto& [size, blocks] : surplus) {
        release(blocks, size);
    }
}

void BlockPool::release(const std::vector<void*>& blocks, size_t size) {
    // Private anonymous pages read as zeros once given back.
    for (void* block : blocks) {
        // The pages must go before the block is filed below: once it is listed, another thread may
        // take it and write to it, and a late madvise would wipe that data.
        madvise(block, size, MADV_DONTNEED);
    }
    std::lock_guard<std::mutex> guard(_mutex);
    std::vector<void*>& released = _classes[size].released;
    released.insert(released.end(), blocks.begin(), blocks.end());
}

size_t BlockPool::keptBytes() const {
    return _kept.load();
}

}  // namespace lumo::memorymanager
