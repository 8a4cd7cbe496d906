#pragma once

#include <atomic>
#include <cstdint>

#include "common/libs/stdlib/thread/Mutex.h"
#include "memorymanager/CacheItem.h"

namespace lumo::memorymanager {

// Objects in the order in which they were put in, oldest first, with the sum of their pages.
// Callers hold the mutex of every object they put in or take out; the victim search alone goes
// the other way round and therefore only tries the objects' mutexes.
class ObjectList {
public:
    ObjectList() = default;
    ObjectList(const ObjectList&) = delete;
    ObjectList& operator=(const ObjectList&) = delete;

    // Moves the object to this list's newest or oldest end, off any list it is on.
    void pushNewest(CacheItem* item);
    void pushOldest(CacheItem* item);
    // Takes the object off whatever list it is on.
    static void remove(CacheItem* item);

    // The oldest unlocked object whose mutex could be had without waiting, off the list and
    // with its mutex held; null when there is none.
    CacheItem* takeVictim();

    uint64_t totalPages() const { return _totalPages.load(); }
    // Bytes of the objects on the list that are locked now.
    uint64_t lockedBytes();

private:
    void unlink(ListNode* node);
    void insert(CacheItem* item, bool newest);

    thread::Mutex _mutex;
    ListNode* _oldest = nullptr;
    ListNode* _newest = nullptr;
    std::atomic<uint64_t> _totalPages{0};
};

}  // namespace lumo::memorymanager
