#include "common/libs/stdlib-classic/debug/UntracedAllocator.h"

#include <cstdlib>
#include <new>

namespace lumo {
namespace debug {

namespace {

void* allocate(std::size_t size, void*) {
    return UntracedAllocator::untracedMalloc(size);
}
void release(void* memory, void*) {
    UntracedAllocator::untracedFree(memory);
}

container::CustomAllocator s_Memtraceallocator = {allocate, release, nullptr};

}  // namespace

void* UntracedAllocator::untracedMalloc(std::size_t size) {
    for (;;) {
        if (void* memory = std::malloc(size)) {
            return memory;
        }
        std::new_handler handler = std::get_new_handler();
        if (handler == nullptr) {
            throw std::bad_alloc();
        }
        handler();
    }
}

void UntracedAllocator::untracedFree(void* pointer) {
    std::free(pointer);
}

container::CustomAllocator* getUntracedAllocator() {
    return &s_Memtraceallocator;
}

}  // namespace debug
}  // namespace lumo
