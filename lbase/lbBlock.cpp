/*
 * Hands out memory behind opaque handles: a block is allocated once, locked to get its address,
 * unlocked, and freed through the function table copied into it at allocation.
 */
#include "lbase/lbBlock.h"

#include <cstdlib>
#include <new>

struct lbBlock {
    lbBlockAllocator allocator;
    void* handle;
};

namespace {

void* heapAllocate(uint64_t size, const char*) {
    // A request for zero bytes is refused, since malloc(0) may return either null or a unique
    // pointer.
    return size > 0 ? std::malloc(size) : nullptr;
}
void heapFree(void* handle) {
    std::free(handle);
}
void* heapLock(void* handle) {
    return handle;
}
void heapUnlock(void*) {}

lbBlockAllocator s_allocator = {heapAllocate, heapFree, heapLock, heapUnlock};

}  // namespace

void lbSetBlockAllocator(const lbBlockAllocator* allocator) {
    s_allocator = *allocator;
}

lbBlockHandle lbAllocBlock(uint64_t size, const char* tag) {
    lbBlock* block = new (std::nothrow) lbBlock{s_allocator, nullptr};
    if (!block) {
        return nullptr;
    }
    block->handle = block->allocator.allocate(size, tag);
    // The record is released too, so a refusal leaves nothing for the caller to free.
    if (!block->handle) {
        delete block;
        return nullptr;
    }
    return block;
}

void* lbLockBlock(lbBlockHandle block) {
    return block ? block->allocator.lock(block->handle) : nullptr;
}

void lbUnlockBlock(lbBlockHandle block) {
    if (block) {
        block->allocator.unlock(block->handle);
    }
}

void lbFreeBlock(lbBlockHandle block) {
    if (block) {
        block->allocator.free(block->handle);
        delete block;
    }
}
