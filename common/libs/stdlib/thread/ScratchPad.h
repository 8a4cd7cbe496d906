#pragma once

#include <cstddef>

namespace lumo::thread {

// Per-thread temporary buffers: a request below 1024 bytes never allocates after the thread's
// first request, a larger one only when it grows. A buffer belongs to the calling thread until
// its next getBuffer call; contents are neither kept nor zeroed.
class ScratchPad {
public:
    ScratchPad() = default;
    ~ScratchPad();
    ScratchPad(const ScratchPad&) = delete;
    ScratchPad& operator=(const ScratchPad&) = delete;

    void* getBuffer(size_t n);

    // Frees the slot of an ended thread so that another thread can take it.
    void notifyThreadShutdown(int threadId);

    struct Slot {
        char inlineBuffer[1024];
        char* heapBuffer = nullptr;
        size_t heapSize = 0;
        int threadId = 0;  // 0: free
    };

    size_t slotCount() const { return _count; }

private:
    Slot* slotOf(int threadId);

    Slot** _slots = nullptr;
    size_t _count = 0;
};

// The process-wide scratch pad, created on first use.
ScratchPad* globalScratchPad();
void freeGlobalScratchPad();
// Frees the thread's slot in the process-wide pad if that pad exists.
void notifyScratchPadOfThreadShutdown(int threadId);

}  // namespace lumo::thread
