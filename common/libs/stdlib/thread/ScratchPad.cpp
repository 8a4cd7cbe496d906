#include "common/libs/stdlib/thread/ScratchPad.h"

#include <algorithm>

#include "common/libs/stdlib/thread/Mutex.h"
#include "common/libs/stdlib/thread/Thread.h"

namespace lumo::thread {

namespace {

// Guards every scratch pad and the process-wide pointer. Never destroyed: a
// worker that left its pool ends its thread object on its own, possibly while
// the process's static objects are being destroyed at exit.
Mutex& scratchMutex() {
    static Mutex* const s_scratchMutex = new Mutex;
    return *s_scratchMutex;
}

ScratchPad* s_globalScratchPad = nullptr;

}  // namespace

ScratchPad::~ScratchPad() {
    for (size_t i = 0; i < _count; ++i) {
        if (_slots[i]) {
            delete[] _slots[i]->heapBuffer;
            delete _slots[i];
        }
    }
    delete[] _slots;
}

// The caller's own slot first, so that a thread never holds two; else the first free or empty
// entry; else the table doubles.
ScratchPad::Slot* ScratchPad::slotOf(int threadId) {
    if (!_slots) {
        _slots = new Slot*[8]();
        _count = 8;
    }
    Slot** own = std::find_if(_slots, _slots + _count,
                              [&](Slot* slot) { return slot && slot->threadId == threadId; });
    if (own != _slots + _count) {
        return *own;
    }
    Slot** vacant = std::find_if(_slots, _slots + _count,
                                 [](Slot* slot) { return !slot || slot->threadId == 0; });
    if (vacant == _slots + _count) {
        Slot** grown = new Slot*[2 * _count]();
        std::copy(_slots, _slots + _count, grown);
        delete[] _slots;
        _slots = grown;
        vacant = _slots + _count;
        _count *= 2;
    }
    if (!*vacant) {
        *vacant = new Slot;
    }
    (*vacant)->threadId = threadId;
    return *vacant;
}

void* ScratchPad::getBuffer(size_t n) {
    const int threadId = getThreadId();
    Slot* slot;
    {
        ScopedLock<Mutex> lock(scratchMutex());
        slot = slotOf(threadId);
    }
    if (n < sizeof(slot->inlineBuffer)) {
        return slot->inlineBuffer;
    }
    if (slot->heapSize < n) {
        delete[] slot->heapBuffer;
        slot->heapBuffer = nullptr;
        slot->heapSize = 0;
        slot->heapBuffer = new char[n];
        slot->heapSize = n;
    }
    return slot->heapBuffer;
}

void ScratchPad::notifyThreadShutdown(int threadId) {
    ScopedLock<Mutex> lock(scratchMutex());
    for (size_t i = 0; i < _count; ++i) {
        Slot* slot = _slots[i];
        if (slot && slot->threadId == threadId) {
            delete[] slot->heapBuffer;
            slot->heapBuffer = nullptr;
            slot->heapSize = 0;
            slot->threadId = 0;
        }
    }
}

ScratchPad* globalScratchPad() {
    ScopedLock<Mutex> lock(scratchMutex());
    if (!s_globalScratchPad) {
        s_globalScratchPad = new ScratchPad;
    }
    return s_globalScratchPad;
}

void freeGlobalScratchPad() {
    ScratchPad* pad;
    {
        ScopedLock<Mutex> lock(scratchMutex());
        pad = s_globalScratchPad;
        s_globalScratchPad = nullptr;
    }
    delete pad;
}

void notifyScratchPadOfThreadShutdown(int threadId) {
    ScratchPad* pad;
    {
        ScopedLock<Mutex> lock(scratchMutex());
        pad = s_globalScratchPad;
    }
    if (pad) {
        pad->notifyThreadShutdown(threadId);
    }
}

}  // namespace lumo::thread
