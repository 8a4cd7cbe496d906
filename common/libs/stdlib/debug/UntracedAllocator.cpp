/*
 * Supplies the debugging tables with memory through a static allocator record, whose two callbacks
 * forward to the untraced functions and from there to the container library's wrappers.
 */
#include "common/libs/stdlib/debug/UntracedAllocator.h"

namespace lumo::debug {

namespace {

void* allocate(size_t size, void*) {
    return UntracedAllocator::untracedMalloc(size);
}

void release(void* memory, void*) {
    UntracedAllocator::untracedFree(memory);
}

}  // namespace

void* UntracedAllocator::untracedMalloc(size_t size) {
    return container::CustomAllocator::allocWrapper(size, nullptr);
}

void UntracedAllocator::untracedFree(void* memory) {
    container::CustomAllocator::deallocWrapper(memory, nullptr);
}

const container::CustomAllocator* getUntracedAllocator() {
    // A static may use its own address in its initializer. Both callbacks ignore the user word
    // they receive.
    static container::CustomAllocator s_Memtraceallocator{&allocate, &release,
                                                          &s_Memtraceallocator};
    return &s_Memtraceallocator;
}

}  // namespace lumo::debug
