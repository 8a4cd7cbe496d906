#pragma once

namespace lumo {
namespace thread {

// Per-thread reusable buffers: short temporary copies (up to 1023 bytes) need no
// allocation, and a larger buffer once grown is reused. A buffer belongs to the
// calling thread until that thread's next request on any pad.
class ScratchPad {
public:
    static constexpr unsigned long kInlineSize = 1024;

    ScratchPad();
    ~ScratchPad();
    ScratchPad(const ScratchPad&) = delete;
    ScratchPad& operator=(const ScratchPad&) = delete;

    void* getBuffer(unsigned long size);
    // Frees the heap buffer of that thread's slot and leaves the slot to the next thread.
    void notifyThreadShutdown(int threadId);

    unsigned long slotCount() const { return _slotCount; }

private:
    struct ThreadStorage {
        char inlineBuffer[kInlineSize];
        char* heapBuffer;
        unsigned long heapCapacity;
        int threadId;
    };

    ThreadStorage* storageOf(int threadId);

    ThreadStorage** _slots;
    unsigned long _slotCount;
};

ScratchPad* globalScratchPad();
void freeGlobalScratchPad();

}  // namespace thread
}  // namespace lumo
