#pragma once

#include <pthread.h>

#include <cstdint>

struct CacheItem;

namespace lumo::memorymanager {

class ObjectList;

// The place of an object in one of the manager's lists.
struct ListNode {
    ObjectList* list = nullptr;
    ListNode* newer = nullptr;
    ListNode* older = nullptr;
    CacheItem* item = nullptr;
};

// Values of CacheItem::flags, changed only by atomic OR and AND.
enum : int {
    kSwapCopyValid = 1,
    kContentInMemory = 2,
    kTemporary = 4,
    kPinned = 8,
};

constexpr uint64_t kNoSwapBlock = ~0ull;

}  // namespace lumo::memorymanager

// One memory object of the manager.
struct CacheItem {
    // Guards the object against concurrent lock, unlock, clear, free and eviction.
    pthread_mutex_t mutex = PTHREAD_MUTEX_INITIALIZER;
    volatile int flags = 0;
    // Changed under `mutex`; read without it by the locked-bytes sum.
    volatile int lockCount = 0;
    uint64_t swapBlock = lumo::memorymanager::kNoSwapBlock;
    lumo::memorymanager::ListNode node;
    // `&node` while the object is on a list, else null.
    lumo::memorymanager::ListNode* listNode = nullptr;
    void* data = nullptr;
    uint64_t pages = 0;
    uint64_t byteSize = 0;

    uint64_t pageCount() const { return pages; }
};
