#include "common/libs/stdlib/container/Allocators.h"

#include <cstdlib>

namespace lumo::container {

void* CustomAllocator::allocWrapper(size_t size, void*) {
    for (;;) {
        if (void* memory = std::malloc(size)) {
            return memory;
        }
        std::new_handler handler = std::get_new_handler();
        if (!handler) {
            throw std::bad_alloc();
        }
        handler();
    }
}

void CustomAllocator::deallocWrapper(void* memory, void*) {
    std::free(memory);
}

const CustomAllocator* CustomAllocator::defaultRecord() {
    static const CustomAllocator s_defaultRecord{&allocWrapper, &deallocWrapper, nullptr};
    return &s_defaultRecord;
}

}  // namespace lumo::container
