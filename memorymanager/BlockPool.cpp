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
        _kept -= size;
        lock.unlock();
        if (zeroed) {
            std::memset(block, 0, size);
        }
        return block;
    }
    if (!sizeClass.released.empty()) {
        void* block = sizeClass.released.back();
        sizeClass.released.pop_back();
        return block;
    }
    if (sizeClass.slabLeft == 0) {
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

void BlockPool::give(void* block, size_t size) {
    if (size > kMaxBlock || size == 0) {
        memory::MemVirtual::Free(block, size);
        return;
    }
    {
        std::lock_guard<std::mutex> guard(_mutex);
        if (_kept + size <= _maxKept) {
            _classes[size].resident.push_back(block);
            _kept += size;
            return;
        }
    }
    // Private anonymous pages read as zeros once given back.
    madvise(block, size, MADV_DONTNEED);
    std::lock_guard<std::mutex> guard(_mutex);
    _classes[size].released.push_back(block);
}

size_t BlockPool::keptBytes() const {
    std::lock_guard<std::mutex> guard(_mutex);
    return _kept;
}

}  // namespace lumo::memorymanager
