/*
 * Keeps objects in a doubly linked list whose nodes sit inside the objects, so putting one in or
 * taking one out allocates nothing. An item's listNode tells whether it is on a list and the
 * node's list pointer tells which. A push therefore first takes the item off its present list and
 * then links it here, each step under the mutex of the list concerned.
 */
#include "memorymanager/ObjectList.h"

#include "common/libs/stdlib/thread/Atomic.h"

namespace lumo::memorymanager {

void ObjectList::pushNewest(CacheItem* item) {
    remove(item);
    insert(item, true);
}

void ObjectList::pushOldest(CacheItem* item) {
    remove(item);
    insert(item, false);
}

void ObjectList::remove(CacheItem* item) {
    ListNode* node = item->listNode;
    if (!node) {
        return;
    }
    // The caller's hold on the object's mutex keeps node->list stable until that list's own mutex
    // is taken.
    ObjectList* list = node->list;
    thread::ScopedLock<thread::Mutex> guard(list->_mutex);
    list->unlink(node);
}

CacheItem* ObjectList::takeVictim() {
    thread::ScopedLock<thread::Mutex> guard(_mutex);
    for (ListNode* node = _oldest; node; node = node->newer) {
        CacheItem* item = node->item;
        // Waiting here could deadlock: other threads hold an object's mutex while they wait for
        // this list's.
        if (pthread_mutex_trylock(&item->mutex) != 0) {
            continue;
        }
        if (thread::atomicLoad(&item->lockCount) == 0) {
            unlink(node);
            return item;
        }
        pthread_mutex_unlock(&item->mutex);
    }
    return nullptr;
}

uint64_t ObjectList::lockedBytes() {
    thread::ScopedLock<thread::Mutex> guard(_mutex);
    uint64_t bytes = 0;
    for (ListNode* node = _oldest; node; node = node->newer) {
        if (thread::atomicLoad(&node->item->lockCount) != 0) {
            bytes += node->item->byteSize;
        }
    }
    return bytes;
}

void ObjectList::unlink(ListNode* node) {
    (node->older ? node->older->newer : _oldest) = node->newer;
    (node->newer ? node->newer->older : _newest) = node->older;
    node->older = nullptr;
    node->newer = nullptr;
    node->list = nullptr;
    node->item->listNode = nullptr;
    // Must subtract what insert added, so an object's page count may not change while it is
    // listed.
    _totalPages -= node->item->pageCount();
}

void ObjectList::insert(CacheItem* item, bool newest) {
    ListNode* node = &item->node;
    node->item = item;
    node->list = this;
    thread::ScopedLock<thread::Mutex> guard(_mutex);
    if (newest) {
        node->older = _newest;
        (_newest ? _newest->newer : _oldest) = node;
        _newest = node;
    } else {
        node->newer = _oldest;
        (_oldest ? _oldest->older : _newest) = node;
        _oldest = node;
    }
    item->listNode = node;
    _totalPages += item->pageCount();
}

}  // namespace lumo::memorymanager
