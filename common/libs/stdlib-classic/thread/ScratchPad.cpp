/*
 * Hands each calling thread reusable memory, found by its thread id in a growing array of slots.
 * The lock covers only the slot search; the buffer is then used without it, since a slot belongs
 * to one thread. A Thread object gives its slot back when destroyed, and id 0 marks a slot as
 * free.
 */
#include "common/libs/stdlib-classic/thread/ScratchPad.h"

#include <mutex>

#include "common/libs/stdlib-classic/assert/Assert.h"
#include "common/libs/stdlib-classic/thread/Thread.h"

namespace lumo {
namespace thread {

namespace {

// Serialises the bookkeeping of every pad and the global pad's life. The
// buffers themselves need no lock: each belongs to one thread.
std::mutex& padMutex() {
    static std::mutex mutex;
    return mutex;
}

ScratchPad* s_globalPad = nullptr;

const unsigned long kFirstSlotCount = 8;

}  // namespace

ScratchPad::ScratchPad() : _slots(nullptr), _slotCount(0) {}

ScratchPad::~ScratchPad() {
    for (unsigned long i = 0; i < _slotCount; ++i) {
        if (_slots[i]) {
            delete[] _slots[i]->heapBuffer;
            delete _slots[i];
        }
    }
    delete[] _slots;
}

// Needs padMutex held. Slots fill from the left and are never set back to null, so the first null
// ends the search. When all are taken the array doubles: with 8 full slots the ninth lands at
// index 8 of 16. Only pointers move, so buffers already handed out stay where they are.
ScratchPad::ThreadStorage* ScratchPad::storageOf(int threadId) {
    if (!_slots) {
        _slots = new ThreadStorage*[kFirstSlotCount]();
        _slotCount = kFirstSlotCount;
    }
    for (unsigned long i = 0; i < _slotCount; ++i) {
        ThreadStorage*& slot = _slots[i];
        if (!slot) {
            slot = new ThreadStorage{{}, nullptr, 0, threadId};
            return slot;
        }
        if (slot->threadId == threadId) {
            return slot;
        }
        if (slot->threadId == 0) {
            slot->threadId = threadId;
            return slot;
        }
    }
    ThreadStorage** grown = new ThreadStorage*[_slotCount * 2]();
    for (unsigned long i = 0; i < _slotCount; ++i) {
        grown[i] = _slots[i];
    }
    ThreadStorage* storage = new ThreadStorage{{}, nullptr, 0, threadId};
    grown[_slotCount] = storage;
    delete[] _slots;
    _slots = grown;
    _slotCount *= 2;
    return storage;
}

void* ScratchPad::getBuffer(unsigned long size) {
    ThreadStorage* storageOfThread;
    {
        std::lock_guard<std::mutex> guard(padMutex());
        storageOfThread = storageOf(getThreadId());
    }
    LUMO_ASSERT(storageOfThread != 0);
    // 1023 bytes still fit here, while 1024 goes to the heap.
    if (size < kInlineSize) {
        return storageOfThread->inlineBuffer;
    }
    if (storageOfThread->heapCapacity < size) {
        delete[] storageOfThread->heapBuffer;
        // Cleared before the allocation, so that if new throws, the slot does not keep a pointer
        // to freed memory. Old contents are not carried over.
        storageOfThread->heapBuffer = nullptr;
        storageOfThread->heapCapacity = 0;
        storageOfThread->heapBuffer = new char[size];
        storageOfThread->heapCapacity = size;
    }
    return storageOfThread->heapBuffer;
}

void ScratchPad::notifyThreadShutdown(int threadId) {
    std::lock_guard<std::mutex> guard(padMutex());
    for (unsigned long i = 0; i < _slotCount; ++i) {
        ThreadStorage* storage = _slots[i];
        if (storage && storage->threadId == threadId) {
            storage->threadId = 0;
            delete[] storage->heapBuffer;
            storage->heapBuffer = nullptr;
            storage->heapCapacity = 0;
            return;
        }
    }
}

ScratchPad* globalScratchPad() {
    std::lock_guard<std::mutex> guard(padMutex());
    if (!s_globalPad) {
        s_globalPad = new ScratchPad;
    }
    return s_globalPad;
}

void freeGlobalScratchPad() {
    std::lock_guard<std::mutex> guard(padMutex());
    // The destructor takes no lock, so deleting under padMutex cannot deadlock.
    delete s_globalPad;
    s_globalPad = nullptr;
}

}  // namespace thread
}  // namespace lumo
